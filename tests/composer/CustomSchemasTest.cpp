// Page "Custom": the schema commands over the database, administration, the custom read, and
// what page 6 composes from the working copy.
#include "composer/Schema.h"
#include "composer/schemas/SchemaCommands.h"
#include "controls/grid/DBGrid.h"
#include "controls/lookup/DBLookupCombo.h"
#include "data/DaDataSource.h"
#include "data/DaTable.h"
#include "layout/LxToolbar.h"
#include "platform/Settings.h"
#include "platform/db/Sqlite.h"
#include "tests/composer/SitesTestSupport.h"

#include <QCheckBox>
#include <QToolButton>

using namespace sites_test;

namespace {

// Every schema row, ordered by schema name and then tag, in the form Rows gives them. A null Value
// appears as an empty last part.
QStringList SchemaRows()
{
    return Rows(QStringLiteral("SELECT SchemaName, Tag, Value FROM sctplate ORDER BY SchemaName, Tag"));
}

// One row per tag with Value left null. An ASSERT failing inside this void helper only leaves the
// helper. The calling test carries on, already marked as failed.
void AddSchemaRows(TForm1& form, const QString& schema, const QStringList& tags)
{
    for (const QString& tag : tags)
        ASSERT_TRUE(form.Data()->RunStatement(*form.Data()->qafile, "INSERT INTO sctplate (SchemaName, Tag) VALUES (:s, :t)",
                                              {{"s", schema}, {"t", tag}}));
}

// The names the chooser's drop-down list offers.
QStringList ChooserItems(const TForm1& form)
{
    QStringList items;
    // When the lookup table is not active, the list is empty rather than an error.
    TDataSet* t = form.daDBComboBox1->LookupTable();
    if (!t->Active())
        return items;
    for (t->First(); !t->Eof(); t->Next())
        items << t->FieldByName("SchemaName")->AsString();
    // Sorted, so the comparisons do not depend on the order of the lookup table's rows.
    items.sort();
    return items;
}

// Choosing a name as a user does: the list drops down on the name and closes with it taken.
void Choose(TForm1& form, const QString& schema)
{
    ASSERT_TRUE(ChooserItems(form).contains(schema)) << schema.toStdString();
    // Sets the value, drops the list and closes it with the choice accepted, the way a user's pick
    // does. The last line confirms that the form took the name as its current choice.
    form.daDBComboBox1->SetLookupValue(schema);
    form.daDBComboBox1->DropDown();
    form.daDBComboBox1->CloseUp(true);
    ASSERT_EQ(form.SchemaChoice(), schema);
}

// The working copy as "tag=value" lines.
QStringList WorkingCopy(TForm1& form)
{
    QStringList out;
    // The rows are read through TSchemaCommands over the form's data, not from the grid.
    for (const auto& [tag, value] : TSchemaCommands(*form.Data()).WorkingCopyRows())
        out << tag + u'=' + value;
    return out;
}

// Locate moves SQUE to the tag's row, and Edit/Post write the value. The post goes through SQUE's
// BeforePost hook, which one test below makes throw.
void SetValue(TForm1& form, const QString& tag, const QString& value)
{
    TdaTable* work = form.Data()->SQUE;
    ASSERT_TRUE(work->Locate("Tag", tag)) << tag.toStdString();
    work->Edit();
    work->FieldByName("Value")->SetAsString(value);
    work->Post();
}

QStringList CustomLines(const TForm1& form)
{
    QStringList lines;
    // Only lines that start a meta element named "x-…" are kept, so the description meta of a.htm
    // and the other composed lines are ignored.
    for (const QString& l : form.TagLines->toPlainText().split(u'\n'))
        if (l.startsWith("<meta name=\"x-"))
            lines << l;
    return lines;
}

// A Standard domain with pages a.htm and b.htm, schemas "staff" (x-owner, x-team, x-room)
// and "shop" (x-price), file a.htm selected and the custom page entered. A schema's rows
// come in the order of their key, by tag.
struct CustomPage : FilePage {
    // a.htm carries a value for x-owner, a value of one blank for x-team, no x-room, and an
    // unrelated description meta. The log is cleared last, so each test sees only what it causes
    // itself.
    explicit CustomPage(bool admin = true)
    {
        form.AdminAllowed = admin;
        WriteFile(Web("a.htm"), "<html><head><title>A</title>\n<meta name=\"x-owner\" content=\"Ann\">\n"
                                "<meta name=\"x-team\" content=\" \">\n<meta name=\"description\" content=\"d\">\n"
                                "</head><body>a</body></html>\n");
        Add({"a.htm", "b.htm"});
        AddSchemaRows(form, "staff", {"x-owner", "x-team", "x-room"});
        AddSchemaRows(form, "shop", {"x-price"});
        form.show();
        SelectFile("a.htm");
        scope.S.Log.clear();
    }
    void SelectFile(const QString& name)
    {
        Select({name});
        // The file is picked with Button24 before the Custom page is entered.
        form.Button24->click();
        form.PageControl1->setCurrentWidget(form.CustomTab);
    }
    void Administration(bool on)
    {
        // Clicked only when the state differs, because a click toggles it. The click goes through
        // the form's handler, which may refuse.
        if (form.CheckBox3->isChecked() != on)
            form.CheckBox3->click();
    }
    // TabSheet5 is the page numbered 6.
    void EnterPage6() { form.PageControl1->setCurrentWidget(form.TabSheet5); }
};

} // namespace

TEST(CustomSchemas, PageStartsWithItsToolbarAndTheSchemaNames)
{
    CustomPage p;
    QStringList order;
    // Only controls that are buttons are listed. Any other toolbar control, such as the chooser,
    // is skipped by the cast.
    for (int i = 0; i < p.form.CustomToolbar->ControlList().Count(); ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(p.form.CustomToolbar->ControlList().Items(i).Control.data()))
            order << b->objectName() + ':' + b->text();
    EXPECT_EQ(order, (QStringList{"newtag:New Tag", "SpeedButton2:Read Html", "SpeedButton3:Delete Schema", "CustomHelp:Help",
                                  "Button38:Save As", "Button41:New Schema", "CheckBox3:Administration"}));
    // Out of administration mode, the four schema-editing buttons start disabled and Read Html
    // starts enabled.
    for (QToolButton* off : {p.form.newtag, p.form.SpeedButton3, p.form.Button38, p.form.Button41})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(p.form.SpeedButton2->isEnabled());
    EXPECT_EQ(p.form.daDBComboBox1->Style(), csDropDownList);
    EXPECT_EQ(ChooserItems(p.form), (QStringList{"shop", "staff"}));
    EXPECT_EQ(p.form.SchemaChoice(), QString());
    EXPECT_EQ(p.form.Status(3), "Complete custom meta data elements as required");
    p.form.CustomHelp->click();
    // The Help button asks for help context 7, and only that.
    EXPECT_EQ(p.scope.S.HelpContexts, QList<int>{7});
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}

TEST(CustomSchemas, ChoosingASchemaFillsTheWorkingCopy)
{
    CustomPage p;
    Choose(p.form, "staff");
    EXPECT_EQ(p.form.daDBGrid1->DataSource(), p.form.daDataSource7);
    // Choosing a schema lists its tags with empty values. Nothing is read from a.htm until Read
    // Html is used, and the rows come in tag order.
    EXPECT_EQ(WorkingCopy(p.form), (QStringList{"x-owner=", "x-room=", "x-team="}));
    EXPECT_FALSE(p.form.Data()->SQUE->FieldByName("SchemaName")->Visible());
    EXPECT_TRUE(QFileInfo::exists(p.home.File("cache/tempsch.db")));
    // Four rows: one more than the three tags.
    EXPECT_EQ(p.form.daDBGrid1->RowCount(), 4);
    Choose(p.form, "shop");
    // A second choice replaces the working copy; it does not add to it.
    EXPECT_EQ(WorkingCopy(p.form), QStringList{"x-price="});
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}

TEST(CustomSchemas, AdministrationNeedsTheRight)
{
    struct Case {
        std::optional<QString> noadmin;
        bool allowed;
    };
    // The registry value "noadmin": when absent or "1", administration is refused; when "0" or
    // empty, it is allowed.
    const Case cases[] = {{std::nullopt, false}, {"1", false}, {"0", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noadmin.value_or("(absent)").toStdString());
        TTempHome home;
        TScriptedScope scope;
        if (c.noadmin) {
            TRegistry reg;
            reg.OpenKey("Wexa/Brevin", true);
            reg.WriteString("noadmin", *c.noadmin);
            // Flushed before the form is built, so the form reads the value when it starts.
            reg.Flush();
        }
        TForm1 form;
        // One click asks to turn administration on. A refusal leaves the box unchecked and shows a
        // message.
        form.CheckBox3->click();
        EXPECT_EQ(form.CheckBox3->isChecked(), c.allowed);
        EXPECT_EQ(scope.S.Messages, c.allowed ? QStringList() : QStringList{"You do not have admin rights!"});
        for (QToolButton* b : {form.newtag, form.SpeedButton3, form.Button38, form.Button41})
            EXPECT_EQ(b->isEnabled(), c.allowed) << b->objectName().toStdString();
        // Read Html is usable exactly when administration is off.
        EXPECT_EQ(form.SpeedButton2->isEnabled(), !c.allowed);
        // In administration mode the grid edits the schema rows (schemasrc) instead of the working
        // copy.
        EXPECT_EQ(form.daDBGrid1->DataSource(), c.allowed ? form.schemasrc : form.daDataSource7);
    }
}

TEST(CustomSchemas, NewTagTwiceShowsOneKeyViolation)
{
    CustomPage p;
    p.Administration(true);
    p.form.newtag->click();
    // With no schema chosen, New Tag refuses with a message and adds nothing.
    EXPECT_EQ(p.scope.S.Messages, QStringList{"You must select a scheme to add tags to"});
    Choose(p.form, "shop");
    EXPECT_EQ(p.form.daDBGrid1->DataSource(), p.form.schemasrc);
    p.form.newtag->click();
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    // The second New Tag inserts "new" again into "shop", which collides with the key on
    // (SchemaName, Tag). One "Key violation." error results, and the first row stays.
    p.form.newtag->click();
    EXPECT_EQ(p.scope.S.Errors, QStringList{"Key violation."});
    EXPECT_EQ(Rows("SELECT Tag FROM sctplate WHERE SchemaName = 'shop' ORDER BY Tag"), (QStringList{"new", "x-price"}));
    // The grid shows the schema's rows, the new tag among them.
    EXPECT_EQ(p.form.Data()->schemaquery->RecordCount(), 2);
    EXPECT_EQ(p.form.daDBGrid1->RowCount(), 3);
}

TEST(CustomSchemas, NewSchemaAddsItsFirstTag)
{
    CustomPage p;
    p.Administration(true);
    // One answer is used per click. Per the Save As test, the first answer cancels and the second
    // is blank, so neither adds a schema. The third is stored trimmed, as "events", with a first
    // tag "new".
    p.scope.S.InputAnswers = {"\x1b", "   ", "  events "};
    for (int i = 0; i < 3; ++i)
        p.form.Button41->click();
    EXPECT_EQ(p.scope.S.Log.filter("input:").size(), 3);
    EXPECT_EQ(Rows("SELECT SchemaName, Tag FROM sctplate WHERE Tag = 'new'"), QStringList{"events|new"});
    EXPECT_EQ(ChooserItems(p.form), (QStringList{"events", "shop", "staff"}));
    EXPECT_EQ(p.form.SchemaChoice(), "events");
    EXPECT_EQ(p.form.Data()->schemaquery->RecordCount(), 1);
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}

TEST(CustomSchemas, SaveAsCopiesTheTagsNotTheValues)
{
    CustomPage p;
    // Every "staff" value is set to 'v', so the copy can be seen to carry tags only.
    p.form.Data()->RunStatement(*p.form.Data()->qafile, "UPDATE sctplate SET Value = 'v' WHERE SchemaName = 'staff'");
    p.Administration(true);
    // Nothing chosen: only the box.
    p.form.Button38->click();
    EXPECT_EQ(p.scope.S.Log, QStringList{"message: Choose a schema to copy first."});
    Choose(p.form, "staff");
    // Cancelled or blank: nothing changes, the chooser stays.
    p.scope.S.Log.clear();
    p.scope.S.InputAnswers = {"\x1b", "  "};
    p.form.Button38->click();
    p.form.Button38->click();
    EXPECT_EQ(p.scope.S.Log.filter("message:"), QStringList());
    EXPECT_EQ(p.form.SchemaChoice(), "staff");
    // Four rows, as before: three for "staff" and one for "shop".
    EXPECT_EQ(SchemaRows().size(), 4);

    p.scope.S.InputAnswers = {"team"};
    p.form.Button38->click();
    EXPECT_EQ(p.scope.S.Messages.last(), "Schema \"staff\" copied to \"team\" (tags only).");
    // coalesce turns the null values of the copy into '-', so a copied 'v' would show here.
    EXPECT_EQ(Rows("SELECT Tag, coalesce(Value, '-') FROM sctplate WHERE SchemaName = 'team' ORDER BY Tag"),
              (QStringList{"x-owner|-", "x-room|-", "x-team|-"}));
    EXPECT_EQ(Rows("SELECT Value FROM sctplate WHERE SchemaName = 'staff'"), (QStringList{"v", "v", "v"}));
    EXPECT_EQ(p.form.SchemaChoice(), "team");
    EXPECT_EQ(ChooserItems(p.form), (QStringList{"shop", "staff", "team"}));
    // Copying onto a schema that has those tags already is refused whole.
    Choose(p.form, "staff");
    p.scope.S.InputAnswers = {"team"};
    // The message count is kept, to show that a refused copy adds no success message.
    const int messages = p.scope.S.Messages.size();
    p.form.Button38->click();
    EXPECT_EQ(p.scope.S.Errors, QStringList{"Key violation."});
    EXPECT_EQ(p.scope.S.Messages.size(), messages);
    // "team" still has three rows. The refused copy added none of its tags.
    EXPECT_EQ(Rows("SELECT Tag FROM sctplate WHERE SchemaName = 'team'").size(), 3);
}

TEST(CustomSchemas, DeleteSchemaRemovesEveryRow)
{
    CustomPage p;
    p.Administration(true);
    Choose(p.form, "staff");
    // The first click is answered No and the second Cancel. Both leave all four rows in place.
    p.scope.S.DialogAnswers = {mrNo, mrCancel};
    p.form.SpeedButton3->click();
    p.form.SpeedButton3->click();
    EXPECT_EQ(SchemaRows().size(), 4);
    EXPECT_EQ(p.scope.S.Messages.first(),
              "Warning:  The meta data schema will be removed from the system. This process cannot be undone,  Continue?");
    p.scope.S.DialogAnswers = {mrYes};
    p.form.SpeedButton3->click();
    // Only the "shop" row remains. Its null Value appears as an empty last part.
    EXPECT_EQ(SchemaRows(), QStringList{"shop|x-price|"});
    EXPECT_EQ(ChooserItems(p.form), QStringList{"shop"});
    // The deleted schema is no longer chosen, and the schema query holds no rows.
    EXPECT_EQ(p.form.SchemaChoice(), QString());
    EXPECT_EQ(p.form.Data()->schemaquery->RecordCount(), 0);
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}

TEST(CustomSchemas, ReadHtmlFillsTheWorkingCopy)
{
    CustomPage p;
    Choose(p.form, "staff");
    // x-room is given a value the page does not have, to show that the read leaves it alone.
    SetValue(p.form, "x-room", "12");
    p.form.SpeedButton2->click();
    // The page's value is read; a value of one blank, and a tag the page lacks, leave
    // the working copy's value as it was.
    EXPECT_EQ(WorkingCopy(p.form), (QStringList{"x-owner=Ann", "x-room=12", "x-team="}));
    EXPECT_EQ(p.form.Status(3), "Files Read Successfully");
    EXPECT_EQ(p.form.Status(0), "Ready");
    // After reading, the cursor is back on the first row of the working copy.
    EXPECT_EQ(p.form.Data()->SQUE->RecNo(), 1);
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();

    // A page that cannot be read ends with the failure, never with success.
    QFile::remove(p.Web("a.htm"));
    p.form.SpeedButton2->click();
    // A missing page gives exactly one error naming the file, and the status reports failure.
    ASSERT_EQ(p.scope.S.Errors.size(), 1);
    EXPECT_TRUE(p.scope.S.Errors[0].startsWith("File : " + p.Web("a.htm") + " Could Not be Opened"));
    EXPECT_EQ(p.form.Status(3), "File Read Failed");

    // Several files: refused.
    p.Select({"a.htm", "b.htm"});
    p.form.Button24->click();
    p.form.SpeedButton2->click();
    // With two files selected, Read Html is refused with its own error.
    EXPECT_EQ(p.scope.S.Errors.last(), "Cannot Perform Action on Multiple Files.");
}

TEST(CustomSchemas, PageSixComposesTheValuesAndUpdateWritesThem)
{
    CustomPage p;
    Choose(p.form, "staff");
    // The values are trimmed when page 6 composes: "  Ann " becomes "Ann". The x-team value of one
    // blank, and the empty x-room, compose no line.
    SetValue(p.form, "x-owner", "  Ann ");
    SetValue(p.form, "x-team", " ");
    p.EnterPage6();
    EXPECT_EQ(CustomLines(p.form), QStringList{"<meta name=\"x-owner\" content=\"Ann\">"});
    // Button34 writes the composed lines into a.htm.
    p.form.Button34->click();
    EXPECT_TRUE(ReadFile(p.Web("a.htm")).contains("<meta name=\"x-owner\" content=\"Ann\">"));
}

TEST(CustomSchemas, ValuesOfOneFileNeverReachAnother)
{
    CustomPage p;
    Choose(p.form, "staff");
    SetValue(p.form, "x-owner", "Ann");
    p.EnterPage6();
    EXPECT_EQ(CustomLines(p.form).size(), 1);
    p.SelectFile("b.htm");
    // The page shows the schema chosen last, without a's values.
    EXPECT_EQ(p.form.SchemaChoice(), "staff");
    EXPECT_EQ(WorkingCopy(p.form), (QStringList{"x-owner=", "x-room=", "x-team="}));
    p.EnterPage6();
    EXPECT_EQ(CustomLines(p.form), QStringList());
    // Straight from the file page to page 6 as well.
    p.SelectFile("a.htm");
    SetValue(p.form, "x-owner", "Ann");
    // This time b.htm is picked from the file page and page 6 is entered directly, without passing
    // through the Custom page. a's value must still not be composed.
    p.Select({"b.htm"});
    p.form.Button24->click();
    p.EnterPage6();
    EXPECT_EQ(CustomLines(p.form), QStringList());
}

TEST(CustomSchemas, AdministrationModeComposesNoCustomLine)
{
    CustomPage p;
    Choose(p.form, "staff");
    SetValue(p.form, "x-owner", "Ann");
    p.Administration(true);
    p.EnterPage6();
    // In administration mode, page 6 warns once and composes no custom line.
    EXPECT_EQ(p.scope.S.Messages, QStringList{"Tags from Admin Mode of Custom are not being added"});
    EXPECT_EQ(CustomLines(p.form), QStringList());
    // Leaving administration keeps the values typed for the tags still there, and shows
    // the tags added meanwhile.
    p.form.PageControl1->setCurrentWidget(p.form.CustomTab);
    // Adds tag "new" to "staff" while in administration mode.
    p.form.newtag->click();
    p.Administration(false);
    EXPECT_EQ(p.form.daDBGrid1->DataSource(), p.form.daDataSource7);
    // The working copy gains the tag added meanwhile, "new" with an empty value, and keeps "Ann"
    // for x-owner.
    EXPECT_EQ(WorkingCopy(p.form), (QStringList{"new=", "x-owner=Ann", "x-room=", "x-team="}));
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}

TEST(CustomSchemas, AValueThatCannotBePostedAbandonsTheComposition)
{
    CustomPage p;
    Choose(p.form, "staff");
    SetValue(p.form, "x-owner", "Ann");
    TdaTable* work = p.form.Data()->SQUE;
    // Every post of the working copy now throws. The unposted edit to "Bob" is then left for page
    // 6 to post when it is entered.
    work->BeforePost = [](TDataSet*) { throw EDatabaseError("Record locked by another user."); };
    work->Edit();
    work->FieldByName("Value")->SetAsString("Bob");
    p.form.Data()->tssq->Edit();
    p.form.Data()->tssq->FieldByName("Generator")->SetAsString("Wexa Brevin");
    p.form.Data()->tssq->Post();
    p.EnterPage6();
    // The post failure is reported as one error, with the thrown text on a second line.
    EXPECT_EQ(p.scope.S.Errors, QStringList{"Could Not Post Changes to Current Tag.\nRecord locked by another user."});
    EXPECT_EQ(CustomLines(p.form), QStringList());
    // The whole composition is dropped, not only the custom lines.
    EXPECT_FALSE(p.form.TagLines->toPlainText().contains("Tags generated by Brevin"));
    EXPECT_EQ(p.form.Status(0), "Ready");
    // The hook is removed and the pending edit cancelled, so the table is not left in edit mode
    // when the test ends.
    work->BeforePost = nullptr;
    work->Cancel();
}

TEST(CustomSchemas, AnOlderDatabaseGetsTheSchemaKey)
{
    // Builds sctplate the older way, with no key on (SchemaName, Tag), and fills it with the given
    // rows before any form opens the database.
    const auto oldTable = [](const QString& home, const QList<QVariantList>& rows) {
        TSqliteConnection c;
        c.Open(home + "zazaza.db");
        c.Exec("CREATE TABLE sctplate (SchemaName VARCHAR(100), Tag VARCHAR(255), Value VARCHAR(255))");
        for (const QVariantList& r : rows) {
            TSqlStatement insert(c.Handle(), "INSERT INTO sctplate VALUES (?, ?, ?)");
            for (int i = 0; i < r.size(); ++i)
                insert.Bind(i + 1, r[i]);
            insert.Step();
        }
    };
    // Counts the indexes that sqlite_master records for sctplate.
    const auto indexCount = [] {
        return Rows("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'sctplate'").size();
    };
    {
        TTempHome home;
        TScriptedScope scope;
        oldTable(home.Path(), {{"staff", "x-owner", QVariant()}, {"staff", "x-team", QVariant()}, {"shop", "x-owner", QVariant()}});
        {
            TForm1 form;
            EXPECT_TRUE(scope.S.Messages.isEmpty());
            // With no duplicate key pairs, opening adds one index without any message. From then
            // on a repeated pair is refused with "Key violation.".
            EXPECT_EQ(indexCount(), 1);
            EXPECT_FALSE(form.Data()->RunStatement(*form.Data()->qafile,
                                                   "INSERT INTO sctplate (SchemaName, Tag) VALUES ('staff', 'x-team')"));
            EXPECT_EQ(scope.S.Errors, QStringList{"Key violation."});
        }
        TForm1 again;
        // Opening the same database a second time does not add another index.
        EXPECT_EQ(indexCount(), 1);
    }
    {
        TTempHome home;
        TScriptedScope scope;
        // Repeated pairs: "staff"/"new" twice (a differing Value still repeats the key) and
        // "shop"/"new" three times.
        oldTable(home.Path(), {{"staff", "new", QVariant()}, {"staff", "new", "x"}, {"staff", "x-team", QVariant()},
                               {"shop", "new", QVariant()}, {"shop", "new", QVariant()}, {"shop", "new", QVariant()}});
        TForm1 form;
        // A single message lists each repeated pair with its row count, "shop" before "staff". No
        // index is added, all six rows are kept, and the database still opens.
        ASSERT_EQ(scope.S.Messages.size(), 1);
        EXPECT_TRUE(scope.S.Messages[0].endsWith("(Custom page, Administration):\nshop: new (3 rows)\nstaff: new (2 rows)"))
            << scope.S.Messages[0].toStdString();
        EXPECT_EQ(indexCount(), 0);
        EXPECT_EQ(Rows("SELECT * FROM sctplate").size(), 6);
        EXPECT_TRUE(form.Data()->IsOpen());
    }
    // A new database has the key in its table definition.
    EXPECT_TRUE(Schema::CreateStatement("sctplate").contains("PRIMARY KEY (\"SchemaName\", \"Tag\")"));
}
