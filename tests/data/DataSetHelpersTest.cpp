// Field helpers, Selected lists, settings of datasets and controls.
#include "data/DaDataSource.h"
#include "data/DataSetHelpers.h"
#include "data/SelectedLists.h"
#include "tests/data/DaFixture.h"

#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <QWidget>

namespace {

// Fixture alias over DaTest, which supplies the Query, Table and Scripted helpers used below.
class HelpersTest : public DaTest {};

// Each Selected line holds a field name, a width and a display label, separated by tabs. Applying
// the list matches names in any case ("name" becomes Name), skips unknown fields such as "Missing"
// and hides fields not listed, like Qty. Reading it back writes only the visible fields, in list
// order and with their real names.
TEST_F(HelpersTest, SelectedRoundTripAndBadWidth)
{
    auto q = Query(QStringLiteral("SELECT Id, Name, Qty, Price FROM Items"));
    q->Open();
    TStringList selected;
    selected.SetText(QStringLiteral("Price\t8\tCost\nMissing\t5\tx\nname\t12\tThe~Name"));
    ApplySelectedToFields(q.get(), selected);
    TStringList back;
    SelectedFromFields(q.get(), back);
    EXPECT_EQ(back.Text(), QStringLiteral("Price\t8\tCost\nName\t12\tThe~Name\n"));
    EXPECT_FALSE(q->FieldByName(QStringLiteral("Qty"))->Visible());
    int index = -1;
    // FindSelectedLine matches the name in any case and gives the line's 0-based index. It returns
    // false for an absent field or a null list.
    EXPECT_TRUE(FindSelectedLine(&back, QStringLiteral("NAME"), index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(FindSelectedLine(&back, QStringLiteral("Qty"), index));
    EXPECT_FALSE(FindSelectedLine(nullptr, QStringLiteral("Name"), index));
    QString field;
    // The label stored as "The~Name" is found by "The Name", but "the name" is not found, so the
    // label comparison keeps letter case.
    GetFieldNameForDisplayLabel(q.get(), QStringLiteral("The Name"), field);
    EXPECT_EQ(field, QStringLiteral("Name"));
    GetFieldNameForDisplayLabel(q.get(), QStringLiteral("the name"), field);
    EXPECT_EQ(field, QString());

    TStringList bad;
    bad.SetText(QStringLiteral("Id\twide\tNumber"));
    // A width that is not a number throws EConvertError. Afterwards ControlsDisabled must be
    // false, so controls are enabled again even when the apply fails.
    EXPECT_THROW(ApplySelectedToFields(q.get(), bad), EConvertError);
    EXPECT_FALSE(q->ControlsDisabled());
}

// ClassNameInChain compares class names in any case along the whole inheritance chain and returns
// false for null. DataSetHasField also ignores case and returns false for a null dataset.
TEST_F(HelpersTest, ClassesAndFieldTypes)
{
    TdaTable table;
    EXPECT_TRUE(ClassNameInChain(&table, QStringLiteral("ttable")));
    EXPECT_TRUE(ClassNameInChain(&table, QStringLiteral("TDataSet")));
    EXPECT_FALSE(ClassNameInChain(&table, QStringLiteral("TQuery")));
    EXPECT_FALSE(ClassNameInChain(static_cast<QObject*>(nullptr), QStringLiteral("TQuery")));
    auto q = Query(QStringLiteral("SELECT * FROM Items"));
    q->AddCalcField(QStringLiteral("Calc"), ftString, 5);
    q->Open();
    EXPECT_TRUE(IsCalcOrLookupField(q->FieldByName(QStringLiteral("Calc"))));
    EXPECT_TRUE(IsCalcLookupOrNonBDEField(q->FieldByName(QStringLiteral("Calc"))));
    EXPECT_FALSE(IsCalcLookupOrNonBDEField(q->FieldByName(QStringLiteral("Name"))));
    EXPECT_TRUE(DataSetHasField(q.get(), QStringLiteral("PRICE")));
    EXPECT_FALSE(DataSetHasField(q.get(), QStringLiteral("Nope")));
    EXPECT_FALSE(DataSetHasField(nullptr, QStringLiteral("Name")));
    // Smallint and Currency count as numeric, but BCD does not. Memo fields are searchable, but
    // Graphic fields are not.
    EXPECT_TRUE(IsNumericFieldType(ftSmallint));
    EXPECT_TRUE(IsNumericFieldType(ftCurrency));
    EXPECT_FALSE(IsNumericFieldType(ftBCD));
    EXPECT_FALSE(IsSearchableFieldType(ftGraphic));
    EXPECT_TRUE(IsSearchableFieldType(ftMemo));
    // Empty text is valid for a string field but not for the integer Qty, unless the plain
    // IsValidTextForField is used, which accepts it.
    EXPECT_TRUE(IsValidNonEmptyTextForField(q->FieldByName(QStringLiteral("Name")), QString()));
    EXPECT_FALSE(IsValidNonEmptyTextForField(q->FieldByName(QStringLiteral("Qty")), QString()));
    EXPECT_FALSE(IsValidNonEmptyTextForField(nullptr, QStringLiteral("1")));
    EXPECT_TRUE(IsValidTextForField(q->FieldByName(QStringLiteral("Qty")), QString()));
    // The mask "##" accepts empty text but not a single digit. The set mask accepts one of its
    // listed words.
    EXPECT_TRUE(IsTextValidForMask(QStringLiteral("##"), QString()));
    EXPECT_FALSE(IsTextValidForMask(QStringLiteral("##"), QStringLiteral("1")));
    EXPECT_TRUE(IsTextValidForMask(QStringLiteral("{True,False}"), QStringLiteral("False")));
    auto t = Table(QStringLiteral("Items"));
    t->Open();
    // A table with a primary index counts as indexed, but a query does not. FieldsMapToIndex
    // compares field names without case. With true as the third argument, the case-insensitive
    // ByName no longer maps Name.
    EXPECT_TRUE(IsIndexedTable(t.get()));
    EXPECT_FALSE(IsIndexedTable(q.get()));
    EXPECT_TRUE(FieldsMapToIndex(t.get(), QStringLiteral("id"), false));
    t->SetIndexName(QStringLiteral("ByName"));
    EXPECT_TRUE(FieldsMapToIndex(t.get(), QStringLiteral("Name"), false));
    EXPECT_FALSE(FieldsMapToIndex(t.get(), QStringLiteral("Name"), true));
    EXPECT_FALSE(FieldsMapToIndex(t.get(), QStringLiteral("Qty"), false));
}

// SetParamFromField takes the parameter type from the field. Integers and booleans arrive as
// qint64, dates as ISO text and memos as plain strings.
TEST_F(HelpersTest, ParametersFromFields)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    q->Open();
    struct Case {
        const char* field;
        TFieldType type;
        QVariant value;
    };
    const Case cases[] = {
        {"Name", ftString, QVariant(QStringLiteral("apple"))}, {"Code", ftSmallint, QVariant(qint64(5))},
        {"Flag", ftBoolean, QVariant(qint64(1))},               {"Price", ftFloat, QVariant(1.5)},
        {"Born", ftDate, QVariant(QStringLiteral("2026-01-02"))}, {"Notes", ftMemo, QVariant(QStringLiteral("red fruit"))},
    };
    for (const Case& c : cases) {
        TParam p;
        SetParamFromField(q->FieldByName(QString::fromUtf8(c.field)), p);
        EXPECT_EQ(p.DataType(), c.type) << c.field;
        EXPECT_EQ(p.Value(), c.value) << c.field;
    }
    // The last row holds nulls, so its Price gives an empty string, not a null value.
    q->Last();   // nulls give ''
    TParam p;
    SetParamFromField(q->FieldByName(QStringLiteral("Price")), p);
    EXPECT_EQ(p.Value(), QVariant(QString()));
    TStringList lines;
    lines.SetText(QStringLiteral("Select *\nfrom Items"));
    // With true the lines are joined by single spaces, and with false by CRLF with no trailing
    // break.
    EXPECT_EQ(JoinLinesToPChar(lines, true), QStringLiteral("Select * from Items"));
    EXPECT_EQ(JoinLinesToPChar(lines, false), QStringLiteral("Select *\r\nfrom Items"));
    // IndexOfTextNoCase matches whole lines in any case, so the partial "from" gives -1.
    EXPECT_EQ(IndexOfTextNoCase(lines, QStringLiteral("FROM ITEMS")), 1);
    EXPECT_EQ(IndexOfTextNoCase(lines, QStringLiteral("from")), -1);
}

// A data-aware control for the DataSource / DataField accessors.
class TFakeDataControl : public QWidget, public IDataControl {
public:
    TDataSource* DataSource() const override { return FSource; }
    void SetDataSource(TDataSource* Value) override { FSource = Value; }
    QString DataField() const override { return FField; }
    void SetDataField(const QString& Value) override { FField = Value; }
private:
    // Plain storage behind the IDataControl accessors, which lets the test read back what the
    // helpers set.
    TDataSource* FSource = nullptr;
    QString FField;
};

// The dataset getters and setters work on any dataset type that has the property and fail or give
// empty otherwise. The ":id" in the query text yields one parameter.
TEST_F(HelpersTest, SettingsOfDataSetsAndControls)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items WHERE Id = :id"));
    QString name;
    GetDataSetDatabaseName(q.get(), name);
    EXPECT_EQ(name, QStringLiteral("dadb"));
    GetDataSetSessionName(q.get(), name);
    EXPECT_EQ(name, QStringLiteral("DaSession"));
    SetDataSetDatabaseName(q.get(), QStringLiteral("other"));
    EXPECT_EQ(q->DatabaseName(), QStringLiteral("other"));
    ASSERT_NE(GetDataSetParams(q.get()), nullptr);
    EXPECT_EQ(GetDataSetParams(q.get())->Count(), 1);
    TStringList sql;
    sql.Add(QStringLiteral("SELECT 1"));
    EXPECT_TRUE(SetDataSetSQL(q.get(), sql));
    EXPECT_EQ(q->SQL().Text(), QStringLiteral("SELECT 1\n"));
    TQuery plain;
    // SetDataSetSQL also accepts the engine's own TQuery. A TdaTable has no SQL or parameters, so
    // both setters return false and the parameter getter returns null.
    EXPECT_TRUE(SetDataSetSQL(&plain, sql));   // the engine's queries have SQL too
    TdaTable table;
    EXPECT_FALSE(SetDataSetSQL(&table, sql));
    EXPECT_EQ(GetDataSetParams(&table), nullptr);
    TParams params;
    EXPECT_FALSE(SetDataSetParams(&table, params));
    TdaDataSource master;
    table.SetMasterSource(&master);
    EXPECT_EQ(GetDataSetMasterSource(&table), &master);
    table.SetMasterSource(nullptr);
    EXPECT_EQ(GetDataSetDataSource(q.get()), nullptr);
    QObject notADataSet;
    // For an object that is not a dataset, the output name is cleared, not left at "other".
    GetDataSetDatabaseName(&notADataSet, name);
    EXPECT_EQ(name, QString());

    TFakeDataControl control;
    TdaDataSource source;
    QString field;
    // The control helpers work through IDataControl. A plain QWidget does not implement it, so
    // they return false and the output field is emptied.
    EXPECT_TRUE(SetControlDataField(&control, QStringLiteral("Name")));
    EXPECT_TRUE(SetControlDataSource(&control, &source));
    EXPECT_TRUE(GetControlDataField(&control, field));
    EXPECT_EQ(field, QStringLiteral("Name"));
    EXPECT_EQ(control.DataSource(), &source);
    QWidget plainWidget;
    EXPECT_FALSE(SetControlDataField(&plainWidget, QStringLiteral("Name")));
    EXPECT_FALSE(GetControlDataField(&plainWidget, field));
    EXPECT_EQ(field, QString());
}

// GetOwnerForm walks up parent widgets to the top window. For a component with no window it gives
// the topmost owner, and for null it gives null.
TEST_F(HelpersTest, OwnerForm)
{
    QWidget form;
    auto* panel = new QWidget(&form);
    auto* inner = new QWidget(panel);
    TComponent loose;
    auto* child = new TComponent(&loose);
    EXPECT_EQ(GetOwnerForm(inner), &form);
    EXPECT_EQ(GetOwnerForm(child), &loose);   // no window: the topmost owner
    EXPECT_EQ(GetOwnerForm(nullptr), nullptr);
}

}  // namespace
