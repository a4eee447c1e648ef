// The filter dialog without its window: field information, the query rewrite and its
// failures, the local filter and the handler it replaces.
#include "FilterFixture.h"
#include "platform/db/Table.h"

namespace {

using FilterDialogTest = FilterTest;

// Under query modification, field information comes from each table in the FROM list, tagged with
// that table's alias. A name already offered by an earlier table is skipped in a later one.
TEST_F(FilterDialogTest, FieldInfoFromTheTablesOfTheQuery)
{
    Exec("CREATE TABLE Orders (Id INTEGER PRIMARY KEY, PersonId INTEGER, \"Last Name\" VARCHAR(30), Total FLOAT)");
    // The second table name is quoted and a newline comes before WHERE; both forms must still be
    // read as a table list.
    Bind(QStringLiteral("SELECT p.Id, o.Total FROM People p, \"Orders\" o\nWHERE o.PersonId = p.Id"), fdByQueryModify);
    Dialog->BuildFieldInfo();
    QStringList got;
    for (const TdaDBFieldInfo& f : Dialog->FieldInfo())
        got << f.TableAlias + QLatin1Char('.') + f.TableFieldName + QLatin1Char('=') + f.FieldName;
    // Orders' Id and "Last Name" are People's already: only the first table's are offered.
    EXPECT_EQ(got, (QStringList{"p.Id=Id", "p.Last Name=Last Name", "p.City=City", "p.Qty=Qty", "p.Price=Price",
                                "p.Born=Born", "p.Notes=Notes", "p.Flag=Flag", "p.Odd \"Col=Odd \"Col",
                                "o.PersonId=PersonId", "o.Total=Total"}));
    // The lookup ignores case: "TOTAL" finds Total.
    const TdaDBFieldInfo* total = Dialog->FindFieldInfo(QStringLiteral("TOTAL"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->DataType, ftFloat);
    // 20 is the People column's size, not Orders' VARCHAR(30), because the first table's "Last
    // Name" is the one kept.
    EXPECT_EQ(Dialog->FindFieldInfo(QStringLiteral("Last Name"))->Size, 20);

    // A criterion on the second table's field rewrites with its alias.
    Dialog->SetCriteria({Range("Total", "1", "")});
    // Rows are added after the field information is built; applying re-runs the query. Only order
    // 1 has Total >= 1, and its PersonId of 2 joins to p.Id 2, giving {2}.
    Exec("INSERT INTO Orders VALUES (1, 2, 'x', 5.0), (2, 3, 'y', 0.5)");
    ASSERT_TRUE(Dialog->ApplyCriteria());
    EXPECT_TRUE(People->SQLText().contains(QStringLiteral("o.\"Total\" >= ?")));
    EXPECT_EQ(Ids(People.get()), QList<qint64>{2});
}

// Local filtering takes the dataset's own fields, with their display labels and no table alias.
TEST_F(FilterDialogTest, FieldInfoOfADataSetIsItsFields)
{
    Bind(QStringLiteral("SELECT Id, \"Last Name\" FROM People"), fdByFilter);
    People->FieldByName(QStringLiteral("Last Name"))->SetDisplayLabel(QStringLiteral("Family~Name"));
    Dialog->BuildFieldInfo();
    ASSERT_EQ(Dialog->FieldInfo().size(), 2);
    EXPECT_EQ(Dialog->FieldInfo()[1].DisplayLabel, QStringLiteral("Family~Name"));
    EXPECT_TRUE(Dialog->FieldInfo()[1].TableAlias.isEmpty());
}

// The base query already has WHERE, a :lo parameter and ORDER BY. Each apply rewrites from the
// unfiltered text, so a second criterion replaces the first instead of stacking.
TEST_F(FilterDialogTest, RunningTwiceLeavesOneSetOfConditionsAndKeepsParameters)
{
    People = Query(QStringLiteral("SELECT * FROM People\nWHERE Qty >= :lo\nORDER BY Id"));
    People->ParamByName(QStringLiteral("lo")).SetAsInteger(10);
    People->Open();
    Source.SetDataSet(People.get());
    Dialog = std::make_unique<TdaFilterDialog>();
    Dialog->SetDataSource(&Source);
    Dialog->SetFilterMethod(fdByQueryModify);
    const QString unfiltered = People->SQLText();
    Dialog->SetCriteria({Value("City", fdMatchExact, "boston")});
    ASSERT_TRUE(Dialog->ApplyCriteria());
    // Boston rows with Qty >= 10 (the lo parameter still applies).
    EXPECT_EQ(Ids(People.get()), (QList<qint64>{1, 2, 6, 8}));
    Dialog->SetCriteria({Value("Last Name", fdMatchStart, "z")});
    ASSERT_TRUE(Dialog->ApplyCriteria());
    EXPECT_EQ(Ids(People.get()), QList<qint64>{8});
    EXPECT_EQ(People->SQLText().count(QStringLiteral("WHERE"), Qt::CaseInsensitive), 1);
    EXPECT_FALSE(People->SQLText().contains(QStringLiteral("City")));
    // The parameter value set before filtering survives the rewrites.
    EXPECT_EQ(People->ParamByName(QStringLiteral("lo")).AsInteger(), 10);
    EXPECT_EQ(Dialog->UnfilteredSQL(), unfiltered);

    // Clearing the criteria puts the unfiltered text back.
    Dialog->ClearCriteria();
    EXPECT_EQ(People->SQLText(), unfiltered);
    EXPECT_TRUE(People->Active());
    // The unfiltered query with lo=10 again: {1,2,5,6,8}, which shows the parameter is still bound
    // after restoring.
    EXPECT_EQ(Ids(People.get()), (QList<qint64>{1, 2, 5, 6, 8}));
}

// Each case breaks the rewrite in its own way. After the failure the query must be back on its
// unfiltered text, open with all 8 rows, and the first message must start with the case's text.
TEST_F(FilterDialogTest, AFailedRewritePutsTheUnfilteredQueryBackOpen)
{
    struct Case {
        const char* Name;
        std::function<void(TdaFilterDialog&)> Break;
        const char* Message;
    };
    const Case cases[] = {
        {"a field missing from the field list",
         [](TdaFilterDialog& d) { d.SetCriteria({Value("Gone", fdMatchStart, "x")}); },
         "TdaFilterDialog: Field not found (Gone)"},
        {"SQL the database refuses",
         [](TdaFilterDialog& d) {
             d.SetCriteria({Value("City", fdMatchStart, "b")});
             // OnExecuteSQL runs on the rewritten query before it executes; appending GARBAGE
             // makes the database refuse the text.
             d.OnExecuteSQL = [](TdaFilterDlg*, TQuery* q) { q->SQL().Add(QStringLiteral("GARBAGE")); };
         },
         "Unable to Execute SQL:\r"},
    };
    for (const Case& c : cases) {
        // Rebinding gives each case a fresh query and dialog.
        Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByQueryModify);
        const QString unfiltered = People->SQLText();
        // Cleared so that Messages[0] belongs to this case.
        Scripted.S.Messages.clear();
        c.Break(*Dialog);
        EXPECT_FALSE(Dialog->ApplyCriteria()) << c.Name;
        EXPECT_TRUE(People->Active()) << c.Name;
        EXPECT_EQ(People->SQLText(), unfiltered) << c.Name;
        EXPECT_EQ(People->RecordCount(), 8) << c.Name;
        ASSERT_FALSE(Scripted.S.Messages.isEmpty()) << c.Name;
        EXPECT_TRUE(Scripted.S.Messages[0].startsWith(QString::fromUtf8(c.Message))) << c.Name;
    }
    // The refused text is listed line by line.
    EXPECT_TRUE(Scripted.S.Messages[0].contains(QStringLiteral("GARBAGE\r")));
    // The refused execution also leaves an entry in Errors.
    EXPECT_FALSE(Scripted.S.Errors.isEmpty());
}

// The query names a table that does not exist. Execute fails before opening a window, with one
// error, and applying leaves the SQL text as it was.
TEST_F(FilterDialogTest, AQueryOverAMissingTableFailsWithoutHarm)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByQueryModify);
    Dialog.reset();
    Source.SetDataSet(nullptr);
    People = Query(QStringLiteral("SELECT * FROM Nowhere"));
    Source.SetDataSet(People.get());
    Dialog = std::make_unique<TdaFilterDialog>();
    Dialog->SetDataSource(&Source);
    Dialog->SetFilterMethod(fdByQueryModify);
    // A snapshot of People, compared at the end to show nothing was written.
    const QStringList before = Rows(QStringLiteral("People"));
    EXPECT_FALSE(Dialog->Execute());   // the field list cannot be read: no window
    EXPECT_EQ(Scripted.S.Errors.size(), 1);
    Dialog->SetCriteria({Value("Name", fdMatchStart, "x")});
    EXPECT_FALSE(Dialog->ApplyCriteria());
    EXPECT_EQ(People->SQLText().trimmed(), QStringLiteral("SELECT * FROM Nowhere"));
    EXPECT_EQ(Rows(QStringLiteral("People")), before);
}

// Each hostile value is tried with both base queries (the second with its own WHERE and LIMIT) and
// all three text matches. It is applied to a case-insensitive field and to a case-sensitive field
// whose name has a quote. Every apply must succeed without writing the value into the SQL, change
// no rows and raise no message.
TEST_F(FilterDialogTest, BadInputStaysAValue)
{
    const QStringList values = {QStringLiteral("x' OR '1'='1"), QStringLiteral("%"),  QStringLiteral("_"),
                                QStringLiteral("\\"),           QStringLiteral("\""), QString(10000, QLatin1Char('y')),
                                QStringLiteral("'; DROP TABLE People; --")};
    const QStringList before = Rows(QStringLiteral("People"));
    for (const QString& sql : {QStringLiteral("SELECT * FROM People ORDER BY Id"),
                               QStringLiteral("SELECT * FROM People WHERE Qty > 0 ORDER BY Id LIMIT 100")}) {
        for (const QString& v : values) {
            for (TdaFilterMatchType m : {fdMatchExact, fdMatchStart, fdMatchAny}) {
                Bind(sql, fdByQueryModify);
                TdaFieldInfo a = Value("Last Name", m, "");
                a.FilterValue = v;
                TdaFieldInfo b = Value("Odd \"Col", m, "");
                b.FilterValue = v;
                b.CaseSensitive = true;
                Dialog->SetCriteria({a, b});
                EXPECT_TRUE(Dialog->ApplyCriteria()) << v.left(20).toStdString();
                EXPECT_TRUE(People->Active());
                // The first 20 characters are checked, so the 10000-character value is tested by
                // its start. Values of two characters or fewer are exempt.
                EXPECT_FALSE(People->SQLText().contains(v.left(20)) && v.size() > 2) << People->SQLText().toStdString();
            }
        }
    }
    EXPECT_EQ(Rows(QStringLiteral("People")), before);
    EXPECT_TRUE(Scripted.S.Messages.isEmpty()) << Scripted.S.Messages.join(QLatin1Char('|')).toStdString();
}

// Local filtering replaces the dataset's own OnFilter handler instead of combining with it: Id 8,
// which the handler hides, is shown while the dialog's criterion is active.
TEST_F(FilterDialogTest, TheDataSetsOwnOnFilterComesBack)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    People->SetOnFilter([](TdaQuery* q, bool& accept) { accept = q->FieldByName(QStringLiteral("Id"))->AsInteger() != 8; });
    EXPECT_EQ(Ids(People.get()).size(), 7);
    Dialog->SetCriteria({Value("City", fdMatchExact, "boston")});
    ASSERT_TRUE(Dialog->ApplyCriteria());
    EXPECT_EQ(Ids(People.get()), (QList<qint64>{1, 2, 6, 8}));
    // Cleared criteria: the dataset's own handler again.
    Dialog->ClearCriteria();
    // Clearing the criteria restores the handler, so Id 8 is hidden again.
    EXPECT_EQ(Ids(People.get()), (QList<qint64>{1, 2, 3, 4, 5, 6, 7}));
    // A dialog that goes puts it back too.
    Dialog->SetCriteria({Value("City", fdMatchExact, "paris")});
    ASSERT_TRUE(Dialog->ApplyCriteria());
    EXPECT_EQ(Ids(People.get()), QList<qint64>{4});
    Dialog.reset();
    EXPECT_EQ(Ids(People.get()), (QList<qint64>{1, 2, 3, 4, 5, 6, 7}));
    // A dataset that goes first leaves nothing to put back.
    Dialog = std::make_unique<TdaFilterDialog>();
    Dialog->SetDataSource(&Source);
    Dialog->SetCriteria({Value("City", fdMatchExact, "paris")});
    ASSERT_TRUE(Dialog->ApplyCriteria());
    // The dataset is destroyed before the dialog, so the dialog's destruction has no handler to
    // restore.
    Source.SetDataSet(nullptr);
    People.reset();
    Dialog.reset();
}

// Closing the dataset empties the dialog's criteria and turns off the filter option. On reopening,
// all 8 rows show.
TEST_F(FilterDialogTest, ClosingTheDataSetClearsLocalCriteria)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    Dialog->SetCriteria({Value("City", fdMatchExact, "boston")});
    ASSERT_TRUE(Dialog->ApplyCriteria());
    People->Close();
    EXPECT_TRUE(Dialog->Criteria().isEmpty());
    EXPECT_FALSE(GetOnFilterOptions(People.get()) & ofoEnabled);
    People->Open();
    EXPECT_EQ(People->RecordCount(), 8);
}

// A plain TQuery is filtered through Filtered and OnFilterRecord. "RED" anywhere, ignoring case,
// matches Notes in rows 1 and 3.
TEST_F(FilterDialogTest, OtherDataSetsUseOnFilterRecord)
{
    auto plain = Connect(std::make_unique<TQuery>());
    plain->SetSQLText(QStringLiteral("SELECT * FROM People ORDER BY Id"));
    plain->Open();
    Source.SetDataSet(plain.get());
    Dialog = std::make_unique<TdaFilterDialog>();
    Dialog->SetDataSource(&Source);
    Dialog->SetCriteria({Value("Notes", fdMatchAny, "RED")});
    ASSERT_TRUE(Dialog->ApplyCriteria());
    EXPECT_TRUE(plain->Filtered());
    EXPECT_EQ(Ids(plain.get()), (QList<qint64>{1, 3}));
    Dialog->ClearCriteria();
    EXPECT_FALSE(plain->Filtered());
    // The dialog goes before the source is detached, while its dataset still exists.
    Dialog.reset();
    Source.SetDataSet(nullptr);
}

// With no data source, the filter method is stored as given. A table forces fdByFilter and refuses
// a later change with a message. The dialog height has a floor of 267: 200 is raised to it, and
// 300 is kept.
TEST_F(FilterDialogTest, SettersAndExecuteGuards)
{
    auto table = Table(QStringLiteral("People"));
    table->Open();
    TdaDataSource tableSource;
    tableSource.SetDataSet(table.get());
    TdaFilterDialog d;
    d.SetFilterMethod(fdByQueryModify);   // no data source yet: stored
    EXPECT_EQ(d.FilterMethod(), fdByQueryModify);
    d.SetDataSource(&tableSource);        // a table forces local filtering
    EXPECT_EQ(d.FilterMethod(), fdByFilter);
    d.SetFilterMethod(fdByQueryModify);
    EXPECT_EQ(d.FilterMethod(), fdByFilter);
    EXPECT_EQ(Scripted.S.Messages.value(0),
              QStringLiteral("Invalid FilterMethod for Dataset. \rOnly fdByFilter is supported for this type of Dataset"));
    d.SetDlgHeight(200);
    EXPECT_EQ(d.DlgHeight(), 267);
    d.SetDlgHeight(300);
    EXPECT_EQ(d.DlgHeight(), 300);

    // Execute refuses a closed dataset under local filtering with one message, and also fails when
    // there is no data source.
    table->Close();
    Scripted.S.Messages.clear();
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(Scripted.S.Messages,
              QStringList{QStringLiteral("Dataset must be active to perform local filtering (FilterMethod=fdByFilter).")});
    d.SetDataSource(nullptr);
    EXPECT_FALSE(d.Execute());
}

} // namespace
