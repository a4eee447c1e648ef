// The lookup combo's value as the windows read and set it, and its use bound to a field.
#include "tests/controls/lookup/LookupFixture.h"

#include "platform/Exception.h"

// Each case builds a fresh combo. Whatever was set stays as the key value, even a name that is
// missing from Ratings.
TEST_F(LookupTest, GetAndSetLookupValuePerStyle)
{
    // GetLookupValue: the edit text where the text is editable (csDropDown, AutoDropDown),
    // else the key held; a value missing from the table is kept as key and shown.
    struct Case { TdaDBLookupComboStyle style; bool autoDropDown; QString set; QString text; QString value; };
    // csDropDownList still shows a missing name as its text; an empty value leaves the text, the
    // value and the key all empty.
    const Case cases[] = {
        {csDropDown, false, QStringLiteral("Mature"), QStringLiteral("Mature"), QStringLiteral("Mature")},
        {csDropDown, false, QStringLiteral("Unknown"), QStringLiteral("Unknown"), QStringLiteral("Unknown")},
        {csDropDownList, false, QStringLiteral("Restricted"), QStringLiteral("Restricted"), QStringLiteral("Restricted")},
        {csDropDownList, false, QStringLiteral("Unknown"), QStringLiteral("Unknown"), QStringLiteral("Unknown")},
        {csDropDownList, true, QStringLiteral("General"), QStringLiteral("General"), QStringLiteral("General")},
        {csDropDown, false, QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        TFakeLookupCombo& combo = RatingCombo(c.style, c.autoDropDown);
        combo.Core.SetLookupValue(c.set);
        EXPECT_EQ(combo.Text, c.text) << c.set.toStdString() << " " << int(c.style);
        EXPECT_EQ(combo.Core.GetLookupValue(), c.value) << c.set.toStdString() << " " << int(c.style);
        EXPECT_EQ(combo.Core.GetKeyValue(), c.set);
    }
}

TEST_F(LookupTest, LookupValueFollowsTheTextOnlyWhereTheTextIsEditable)
{
    struct Case { TdaDBLookupComboStyle style; bool autoDropDown; QString value; };
    const Case cases[] = {
        {csDropDown, false, QStringLiteral("typed")},
        {csDropDownList, true, QStringLiteral("typed")},
        {csDropDownList, false, QStringLiteral("Mature")},
    };
    for (const Case& c : cases) {
        TFakeLookupCombo& combo = RatingCombo(c.style, c.autoDropDown);
        combo.Core.SetLookupValue(QStringLiteral("Mature"));
        // Assigning Text directly skips Core.Change, so no search runs and the key stays Mature;
        // only csDropDown or AutoDropDown returns the typed text.
        combo.Text = QStringLiteral("typed");   // as typing leaves it, before any search
        EXPECT_EQ(combo.Core.GetLookupValue(), c.value) << int(c.style) << c.autoDropDown;
    }
    // Shown, the list's edit text is the value in every style.
    TFakeLookupCombo& combo = RatingCombo(csDropDownList);
    combo.Core.SetLookupValue(QStringLiteral("Mature"));
    combo.AltDown();
    ASSERT_TRUE(combo.Shown);
    // Once the drop-down is open, even csDropDownList returns the edit text, here a partial Ma.
    combo.Text = QStringLiteral("Ma");
    EXPECT_EQ(combo.Core.GetLookupValue(), QStringLiteral("Ma"));
}

TEST_F(LookupTest, SetLookupValueWithoutAnActiveTable)
{
    // No lookup table: the value becomes the text (the list has no key to hold).
    Combo = std::make_unique<TFakeLookupCombo>();
    Combo->Core.SetLookupValue(QStringLiteral("plain"));
    EXPECT_EQ(Combo->Text, QStringLiteral("plain"));
    // An inactive table: the same.
    TFakeLookupCombo& combo = RatingCombo();
    Lookup->Close();
    combo.Core.SetLookupValue(QStringLiteral("closed"));
    EXPECT_EQ(combo.Text, QStringLiteral("closed"));
}

TEST_F(LookupTest, BoundComboShowsTheFieldAndAPickIsPosted)
{
    // Bound, the combo takes Tags.Rating (Mature) as both its text and its key on entry.
    TFakeLookupCombo& combo = BoundRatingCombo();
    EXPECT_EQ(combo.Text, QStringLiteral("Mature"));
    EXPECT_EQ(combo.Core.GetKeyValue(), QStringLiteral("Mature"));

    combo.AltDown();
    ASSERT_TRUE(combo.Shown);
    // The grid's current record is the field's.
    EXPECT_EQ(Lookup->FieldByName(QStringLiteral("Ratext"))->AsString(), QStringLiteral("Mature"));
    // Restricted follows Mature in Ratings, so Down moves there and the text follows. Enter closes
    // the drop-down and writes the pick into the edited field and into EntryText; only Post puts
    // it in SQLite.
    combo.Down();
    EXPECT_EQ(combo.Text, QStringLiteral("Restricted"));
    combo.Enter();
    EXPECT_FALSE(combo.Shown);
    EXPECT_EQ(Data->FieldByName(QStringLiteral("Rating"))->AsString(), QStringLiteral("Restricted"));
    EXPECT_EQ(combo.Core.EntryText, QStringLiteral("Restricted"));
    Data->Post();
    EXPECT_EQ(StoredTag(QStringLiteral("Rating")), QStringLiteral("Restricted"));
}

TEST_F(LookupTest, ReadOnlyComboTakesNoPick)
{
    TFakeLookupCombo& combo = BoundRatingCombo();
    // Read-only, the drop-down still opens and closes, but navigation, typing and Enter all leave
    // the text and the stored Rating at Mature.
    combo.Core.SetReadOnly(true);
    combo.AltDown();
    ASSERT_TRUE(combo.Shown);
    combo.Down();
    combo.Type(QStringLiteral("Gen"));
    combo.Enter();
    EXPECT_FALSE(combo.Shown);
    EXPECT_EQ(combo.Text, QStringLiteral("Mature"));
    Data->Post();
    EXPECT_EQ(StoredTag(QStringLiteral("Rating")), QStringLiteral("Mature"));
}

TEST_F(LookupTest, RefreshDisplayKeepsTheKey)
{
    TFakeLookupCombo& combo = BoundRatingCombo();
    // The stale text is set without Change, so the key is still Mature and RefreshDisplay restores
    // the text from it. Once the field holds a value that has no Ratings record, the text is
    // cleared.
    combo.Text = QStringLiteral("stale");
    combo.Core.RefreshDisplay();
    EXPECT_EQ(combo.Text, QStringLiteral("Mature"));
    EXPECT_EQ(combo.Core.GetKeyValue(), QStringLiteral("Mature"));
    Data->FieldByName(QStringLiteral("Rating"))->SetAsString(QStringLiteral("gone"));
    combo.Core.RefreshDisplay();
    EXPECT_EQ(combo.Text, QString());
}

TEST_F(LookupTest, DuplicateSourcesAreRefused)
{
    TFakeLookupCombo& combo = BoundRatingCombo();
    try {
        // Using the bound data set as the lookup table raises with this message. The reverse, a
        // data source over the lookup query, raises too, and neither attempt is expected to
        // replace the lookup table or touch the stored row.
        combo.Core.SetLookupTable(Data.get());
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Unable to use duplicate DataSource and LookupSource"));
    }
    TdaDataSource lookupSource;
    lookupSource.SetDataSet(Lookup.get());
    EXPECT_THROW(combo.Core.SetDataSource(&lookupSource), EInvalidOperation);
    EXPECT_EQ(combo.Core.LookupTable(), Lookup.get());
    EXPECT_EQ(StoredTag(QStringLiteral("Rating")), QStringLiteral("Mature"));
}
