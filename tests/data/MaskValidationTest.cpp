// The picture check before a post, on live queries and tables.
#include "data/MaskValidation.h"
#include "tests/data/DaFixture.h"

namespace {

// Adds nothing to DaTest; each test sets its own masks and handlers.
class MaskValidationTest : public DaTest {};

TEST_F(MaskValidationTest, RefusedPostNamesTheFieldAndLeavesTheRowAlone)
{
    const QStringList before = Rows(QStringLiteral("Items"));
    auto q = Query(QStringLiteral("SELECT * FROM Items"), true);
    // Mask lines are tab-separated: field name, picture, then two T/F flags. Name must be all
    // digits under '*#', and Sub must be a single digit.
    q->PictureMasks().SetText(QStringLiteral("Name\t*#\tF\tF\nSub\t#\tT\tF"));
    QStringList log;
    q->BeforePost = [&](TDataSet*) { log << QStringLiteral("BeforePost"); };
    q->OnInvalidValue = [&](TDataSet* ds, TField* f) {
        EXPECT_EQ(ds, q.get());
        log << QStringLiteral("invalid ") + f->FieldName();
    };
    q->Open();
    // The display label set here is the name the refusal message carries.
    q->FieldByName(QStringLiteral("Name"))->SetDisplayLabel(QStringLiteral("Item name"));
    ASSERT_TRUE(q->Locate(QStringLiteral("Id"), 1));
    q->Edit();
    // The 'x' breaks '*#', so Post is refused.
    q->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("1x"));
    try {
        q->Post();
        ADD_FAILURE() << "posted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid characters. Field : Item name"));
    }
    // BeforePost first, then the handler once, for the first failing field only.
    EXPECT_EQ(log, QStringList({"BeforePost", "invalid Name"}));
    // The refused post leaves the record in edit, so Cancel can drop the change and the stored
    // rows stay as they were.
    EXPECT_EQ(q->State(), dsEdit);
    q->Cancel();
    EXPECT_EQ(Rows(QStringLiteral("Items")), before);
}

TEST_F(MaskValidationTest, EmptyValuesReadOnlyFieldsAndTheSwitch)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items"), true);
    q->PictureMasks().SetText(QStringLiteral("Name\t*#\nSub\t#"));
    QStringList invalid;
    q->OnInvalidValue = [&](TDataSet*, TField* f) { invalid << f->FieldName(); };
    q->Open();
    ASSERT_TRUE(q->Locate(QStringLiteral("Id"), 1));
    q->Edit();
    q->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("123"));
    // A cleared field is not checked against its picture.
    q->FieldByName(QStringLiteral("Sub"))->Clear();   // empty passes
    q->Post();
    // The second '|'-separated column of the first stored row is Name, now "123".
    EXPECT_EQ(Rows(QStringLiteral("Items")).first().section(QLatin1Char('|'), 1, 1), QStringLiteral("123"));

    // A read-only field is not checked; the next failing one is.
    q->Edit();
    q->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("abc"));
    q->FieldByName(QStringLiteral("Sub"))->SetAsString(QStringLiteral("x"));
    // Made read-only after the values are set, so both assignments take effect; the check then
    // passes over Name and reports Sub.
    q->FieldByName(QStringLiteral("Name"))->SetReadOnly(true);
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(invalid, QStringList{QStringLiteral("Sub")});
    // Without ValidateWithMask the post goes through.
    q->SetValidateWithMask(false);
    // The same pending edit that just failed posts unchanged once ValidateWithMask is off.
    q->Post();
    EXPECT_EQ(q->State(), dsBrowse);
}

TEST_F(MaskValidationTest, TablesCheckToo)
{
    auto t = Table(QStringLiteral("Items"));
    t->PictureMasks().SetText(QStringLiteral("Qty\t##\tT\tT"));
    t->Open();
    t->Edit();
    // Three digits overflow '##'. The refused Post keeps the edit open, so a fitting value can be
    // tried next.
    t->FieldByName(QStringLiteral("Qty"))->SetAsInteger(123);
    EXPECT_THROW(t->Post(), EDatabaseError);
    t->FieldByName(QStringLiteral("Qty"))->SetAsInteger(12);
    t->Post();
    EXPECT_EQ(t->FieldByName(QStringLiteral("Qty"))->AsInteger(), 12);
}

TEST_F(MaskValidationTest, DateMaskFollowsTheShortDateFormat)
{
    // The guard restores the format settings when the test ends, since the test changes them.
    TFormatSettingsGuard guard;
    auto q = Query(QStringLiteral("SELECT * FROM Items"), true);
    q->PictureMasks().SetText(QStringLiteral("Born\t#[#]/#[#]/##[##]\tT\tF"));
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("Born"))->SetAsString(QStringLiteral("3/4/2026"));
    q->Post();
    // Under a year-first format the date's text no longer fits the slash picture, so posting the
    // unchanged record is refused.
    FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    FormatSettings().DateSeparator = QLatin1Char('-');
    q->Edit();
    EXPECT_THROW(q->Post(), EDatabaseError);
    q->Cancel();
}

}  // namespace
