// Filters on the extended datasets end to end: daFilter against SQLite as the oracle, bad
// filter texts, OnFilter with its options, the value reader and the Escape poll.
#include "data/DaQBE.h"
#include "data/DaStoredProc.h"
#include "data/FilterInstall.h"
#include "data/Intl.h"
#include "data/RecordFilter.h"
#include "tests/data/DaFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <deque>

namespace {

// Fixture adding a Stock table to DaTest's data. Its ten rows hold a null in every column but Id,
// an empty Name, names that differ only in case, repeated dates and negative codes. Ids reads the
// Id at each position of the current view, and SqlIds asks SQLite for the matching rows through a
// WHERE clause. Settings keeps a format-settings guard alive for the fixture's lifetime.
class RecordFilterTest : public DaTest {
protected:
    void SetUp() override
    {
        DaTest::SetUp();
        // The CREATE and the INSERT run under one transaction, committed before any test body
        // starts.
        TTransaction t(Db->Connection());
        Exec("CREATE TABLE Stock (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Qty INTEGER, Price FLOAT, Born DATE, "
             "Paid BOOLEAN, Code SMALLINT)");
        Exec("INSERT INTO Stock VALUES "
             "(1, 'apple', 10, 1.5, '2026-01-02', 1, 5), (2, 'Apple', 20, 2.25, '2025-12-31', 0, -3),"
             "(3, 'banana', 30, 3.0, NULL, 1, 7), (4, NULL, 40, 1.75, '2024-02-29', 0, 12),"
             "(5, 'cherry', NULL, 4.5, '2020-05-05', NULL, 13), (6, 'date', 60, NULL, '2021-06-06', 0, NULL),"
             "(7, 'b', 5, 6.0, '2026-01-02', 1, -3), (8, 'zeta one', 80, 0.5, NULL, 1, 16),"
             "(9, '', 15, 2.5, '2025-01-01', 0, 0), (10, 'fig', 0, 0.0, '2019-09-09', 1, 1)");
        t.Commit();
    }

    // The Ids the view shows, in order.
    static QList<qint64> Ids(TDataSet* ds)
    {
        QList<qint64> ids;
        TField* id = ds->FieldByName(QStringLiteral("Id"));
        // Walks view positions 0 to ViewCount - 1 and reads Id by position with FieldDataAt, so
        // the list follows the filtered view's order.
        for (int p = 0; p < ds->ViewCount(); ++p)
            ids << ds->FieldDataAt(id, p).toLongLong();
        return ids;
    }
    QList<qint64> SqlIds(const QString& where, const QVariantList& params)
    {
        // The WHERE text is spliced into the statement, and params bind to its '?' markers by
        // 1-based index. The result is ordered by Id, as the view is.
        TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT Id FROM Stock WHERE %1 ORDER BY Id").arg(where));
        for (int i = 0; i < params.size(); ++i)
            st.Bind(i + 1, params[i]);
        QList<qint64> ids;
        while (st.Step())
            ids << st.Column(0).toLongLong();
        return ids;
    }
    static QList<qint64> AllIds() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }
    // A member, so the guard lives exactly as long as each test's fixture.
    TFormatSettingsGuard Settings;
};

TEST_F(RecordFilterTest, FilterLinesAreJoined)
{
    struct Case {
        const char* lines;
        const char* text;
    };
    // The joining rule the cases expect: trailing blanks are trimmed, blank lines dropped, the
    // first line kept bare and each later line added as " AND (line)". An empty list gives an
    // empty text.
    const Case cases[] = {
        {"Qty > 10   \t", "Qty > 10"},
        {"Qty > 10\n   ", "Qty > 10"},
        {"A\nB\nC", "A AND (B) AND (C)"},
        {"\nA\n\nB", "A AND (B)"},
        {"A OR B\nC", "A OR B AND (C)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A table that is never opened: joining lines into the filter text needs no connection.
        TdaTable t;
        TStringList lines;
        lines.SetText(QString::fromUtf8(c.lines));
        t.SetdaFilter(lines);
        EXPECT_EQ(t.GetFilterText(), QString::fromUtf8(c.text));
    }
}

// For each filter the rows the table keeps are the rows SQLite's WHERE gives (blank values
// compare false, except "<>", which keeps them).
TEST_F(RecordFilterTest, KeptRowsEqualSqliteWhere)
{
    struct Case {
        const char* filter;
        const char* where;
        QVariantList params;
    };
    // Filter and WHERE side by side. Dates in the filter are written month first, so "1/2/2026" is
    // 2026-01-02. Booleans accept true and F. A division by zero yields a blank, which keeps no
    // rows, matched by '0 = 1'.
    const Case cases[] = {
        {"Qty > 10", "Qty > ?", {10}},
        {"Qty >= 10", "Qty >= ?", {10}},
        {"Qty < 10", "Qty < ?", {10}},
        {"Qty <> 10", "(Qty <> ? OR Qty IS NULL)", {10}},
        {"Qty = 0", "Qty = ?", {0}},
        {"Name = \"apple\"", "Name = ?", {"apple"}},                       // with case
        {"Name <> \"apple\"", "(Name <> ? OR Name IS NULL)", {"apple"}},
        {"Name >= \"b\"", "Name >= ?", {"b"}},
        {"Name < \"b\"", "Name < ?", {"b"}},
        {"Name = zeta one", "Name = ?", {"zeta one"}},
        {"Name = \"\"", "Name = ?", {""}},
        {"Price < 2.5 AND Qty >= 20", "Price < ? AND Qty >= ?", {2.5, 20}},
        {"Qty < 15 OR Price > 4", "Qty < ? OR Price > ?", {15, 4}},
        {"Qty > 10 AND (Name = \"date\" OR Price < 2)", "Qty > ? AND (Name = ? OR Price < ?)", {10, "date", 2}},
        {"Born >= \"1/1/2025\"", "Born >= ?", {"2025-01-01"}},
        {"Born = \"1/2/2026\"", "Born = ?", {"2026-01-02"}},
        {"Born <> \"1/2/2026\"", "(Born <> ? OR Born IS NULL)", {"2026-01-02"}},
        {"Paid = true", "Paid = 1", {}},
        {"Paid = F", "Paid = 0", {}},
        {"Code = -3", "Code = ?", {-3}},
        {"Code <= 5", "Code <= ?", {5}},
        {"(Qty) * (2) > (Price)", "Qty * 2 > Price", {}},
        {"(Price) / (0) < (Qty)", "0 = 1", {}},                            // division by zero: blank
        {"Qty > 1000", "0 = 1", {}},
    };
    auto t = Table(QStringLiteral("Stock"));
    t->Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // Each new text replaces the previous case's filter on the same open table.
        t->SetdaFilterText(QString::fromUtf8(c.filter));
        // Every text here compiles, so a filter handle is installed.
        EXPECT_NE(t->CompiledFilterHandle(), 0);
        EXPECT_EQ(Ids(t.get()), SqlIds(QString::fromUtf8(c.where), c.params));
        // RecordCount follows the filtered view, not the whole table.
        EXPECT_EQ(t->RecordCount(), t->ViewCount());
    }
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
    // Several lines: the first one's OR binds before the added conditions.
    t->SetdaFilterText(QStringLiteral("Qty < 15 OR Qty > 50\nPrice > 1"));
    EXPECT_EQ(Ids(t.get()), SqlIds(QStringLiteral("(Qty < ? OR Qty > ?) AND Price > ?"), {15, 50, 1}));
    // Closing drops the filter with the cursor; opening installs it again.
    t->Close();
    EXPECT_EQ(t->CompiledFilterHandle(), 0);
    t->Open();
    EXPECT_NE(t->CompiledFilterHandle(), 0);
    EXPECT_EQ(Ids(t.get()), SqlIds(QStringLiteral("(Qty < ? OR Qty > ?) AND Price > ?"), {15, 50, 1}));
    // While a filter is installed the table is not sequenced. Clearing the text brings back all
    // ten rows and sequencing.
    EXPECT_FALSE(t->IsSequenced());
    t->SetdaFilterText(QString());
    EXPECT_EQ(Ids(t.get()), AllIds());
    EXPECT_TRUE(t->IsSequenced());
}

// Bad filter texts: the rows are untouched, the old filter is gone (never left under a text
// the table no longer holds), the view is whole.
TEST_F(RecordFilterTest, BadFilterTextsLeaveRowsAndAWholeView)
{
    struct Case {
        QString text;
        QStringList messages;
        bool raises;
    };
    const QStringList fail{QStringLiteral("Fail to set filter")};
    // Fifty Name comparisons against 38 'x' characters. Each comparison is 47 characters, and 49 "
    // OR " join them, 2546 characters in all, which the table refuses as too long.
    QString constants;
    for (int i = 0; i < 50; ++i)
        constants += (i ? QStringLiteral(" OR ") : QString()) + QStringLiteral("Name = \"") + QString(38, QLatin1Char('x'))
            + QLatin1Char('"');
    // "10 < Qty" fails because the left side is looked up as a field, and the message names "10".
    // 100000 '(' characters fail to compile. The last two texts raise EConvertError instead of
    // posting messages.
    const Case cases[] = {
        {QString(), {}, false},
        {QStringLiteral("("), fail, false},
        {QStringLiteral("Qty >"), fail, false},
        {QStringLiteral("Qty => 5"), fail, false},
        {QStringLiteral("Name = \"apple"), fail, false},
        {QStringLiteral("10 < Qty"), {QStringLiteral("Field not found in Table. \r10"), fail[0]}, false},
        {QString(100000, QLatin1Char('(')), fail, false},
        {constants, {QStringLiteral("Filter text too long."), fail[0]}, false},
        {QStringLiteral("Price > Qty * 2"), {}, true},
        {QStringLiteral("Born = \"13/45/2020\""), {}, true},
    };
    const QStringList before = Rows(QStringLiteral("Stock"));
    auto t = Table(QStringLiteral("Stock"));
    t->Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        // Each case starts from a working filter: Qty > 10 keeps Ids 2, 3, 4, 6, 8 and 9, six
        // rows, so the checks below show that this filter is gone.
        t->SetdaFilterText(QStringLiteral("Qty > 10"));
        ASSERT_EQ(t->RecordCount(), 6);
        // Cleared for each case, so only the messages this text posts are compared.
        Scripted.S.Messages.clear();
        if (c.raises)
            EXPECT_THROW(t->SetdaFilterText(c.text), EConvertError);
        else
            EXPECT_NO_THROW(t->SetdaFilterText(c.text));
        EXPECT_EQ(Scripted.S.Messages, c.messages);
        EXPECT_EQ(t->CompiledFilterHandle(), 0);
        EXPECT_EQ(Ids(t.get()), AllIds());
        // The text is kept, trimmed, even when it failed, but no compiled filter sits behind it.
        EXPECT_EQ(t->GetFilterText(), c.text.trimmed());
        EXPECT_TRUE(t->Active());
    }
    EXPECT_EQ(Rows(QStringLiteral("Stock")), before);

    // At open: a text that does not compile opens the table unfiltered by it; a constant that
    // does not convert makes the open fail.
    t->Close();
    Scripted.S.Messages.clear();
    // At open, a text that fails to compile leaves the view whole.
    t->SetdaFilterText(QStringLiteral("Qty =>"));
    t->Open();
    EXPECT_EQ(Ids(t.get()), AllIds());
    t->Close();
    t->SetdaFilterText(QStringLiteral("Qty > x"));
    // A constant that fails to convert makes Open itself throw and leaves the table closed.
    EXPECT_THROW(t->Open(), EConvertError);
    EXPECT_FALSE(t->Active());
    EXPECT_EQ(Rows(QStringLiteral("Stock")), before);
}

TEST_F(RecordFilterTest, OnFilterAndItsEnabledOption)
{
    auto t = Table(QStringLiteral("Stock"));
    // Keeps rows with Qty of 30 or more: Ids 3, 4, 6 and 8. Id 5's blank Qty is not kept.
    t->SetOnFilter([](TdaTable* table, bool& accept) { accept = table->FieldByName(QStringLiteral("Qty"))->AsInteger() >= 30; });
    // Nothing is installed while the table is closed.
    EXPECT_EQ(t->RecordFilterHandle(), 0);
    t->Open();   // installed while the cursor was prepared
    EXPECT_EQ(Ids(t.get()), (QList<qint64>{3, 4, 6, 8}));
    EXPECT_FALSE(t->IsSequenced());
    t->SetOnFilterOptions(DefaultOnFilterOptions & ~ofoEnabled);
    EXPECT_EQ(Ids(t.get()), AllIds());
    t->SetOnFilterOptions(DefaultOnFilterOptions);
    EXPECT_EQ(Ids(t.get()), AllIds());   // only after the next refresh
    t->Refresh();
    EXPECT_EQ(Ids(t.get()), (QList<qint64>{3, 4, 6, 8}));
    // Both filters at once.
    t->SetdaFilterText(QStringLiteral("Price > 1"));
    EXPECT_EQ(Ids(t.get()), (QList<qint64>{3, 4}));
    // Only Price > 1 remains: Ids 1, 2, 3, 4, 5, 7 and 9. Id 6 is blank, 8 is 0.5 and 10 is 0.0.
    t->SetOnFilter(nullptr);
    EXPECT_EQ(Ids(t.get()), (QList<qint64>{1, 2, 3, 4, 5, 7, 9}));
    EXPECT_EQ(t->RecordFilterHandle(), 0);
    // The hourglass came and went.
    EXPECT_EQ(Scripted.S.MaxWaitCursorDepth, 1);
    EXPECT_EQ(Scripted.S.WaitCursorDepth, 0);
}

TEST_F(RecordFilterTest, HandlerReadingOtherRecordsDoesNotDisturbThePass)
{
    auto t = Table(QStringLiteral("Stock"));
    t->Open();
    TField* qty = t->FieldByName(QStringLiteral("Qty"));
    TField* id = t->FieldByName(QStringLiteral("Id"));
    // The current record before the pass is Id 6, which must still be current afterwards.
    ASSERT_TRUE(t->Locate(QStringLiteral("Id"), 6));
    int calls = 0, depth = 0, deepest = 0;
    QList<qint64> seen;
    // Setting the handler on an open table runs a pass within this call, so every check below sees
    // its results.
    t->SetOnFilter([&](TdaTable* table, bool& accept) {
        ++calls;
        deepest = std::max(deepest, ++depth);
        // Id is read before the handler moves, to compare against once the moves are done.
        const qint64 underTest = id->AsInteger();
        seen << underTest;
        // Move through the table and read other records from inside the handler.
        table->First();
        const QVariant firstQty = table->FieldDataAt(qty, 0);
        table->Next();
        table->Last();
        EXPECT_EQ(firstQty.toLongLong(), 10);
        EXPECT_EQ(id->AsInteger(), underTest);                                    // still the record under test
        EXPECT_EQ(table->GetFilterFieldValue(QStringLiteral("Id")).AsInteger(), underTest);
        // The refresh asked for mid-pass is why a second full pass follows: 20 calls in all, with
        // depth never above 1.
        table->Refresh();                                                          // a new view: after this pass
        accept = qty->AsInteger() > 20;
        --depth;
    });
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(seen.mid(0, 10), AllIds());   // each record once, in order, then the pass once more
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(Ids(t.get()), (QList<qint64>{3, 4, 6, 8}));
    EXPECT_EQ(id->AsInteger(), 6);          // the current record stayed
    // RecNo 3: Id 6 is third in the filtered view of Ids 3, 4, 6 and 8.
    EXPECT_EQ(t->RecNo(), 3);
}

TEST_F(RecordFilterTest, FilterFieldValuesOfTheRecordUnderTest)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    q->AddCalcField(QStringLiteral("CatTitle"), ftString, 30);
    q->AddCalcField(QStringLiteral("Plain"), ftString, 30);   // calculated, with no lookup line
    q->LookupFields().SetText(QStringLiteral("CatTitle;dadb;Cats;Title;"));
    q->LookupLinks().SetText(QStringLiteral("CatId;CatId;Sub;Sub"));
    auto cats = Table(QStringLiteral("Cats"));
    cats->Open();
    TField* lookup = q->AddField(TField::Create(ftString, 30), QStringLiteral("CatLookup"), fkLookup);
    lookup->SetLookupDataSet(cats.get());
    lookup->SetKeyFields(QStringLiteral("CatId;Sub"));
    lookup->SetLookupKeyFields(QStringLiteral("CatId;Sub"));
    lookup->SetLookupResultField(QStringLiteral("Title"));
    const int savedSize = GlobalIntl()->FilterMemoSize;
    // Lowered only for the pass, which runs inside SetOnFilter, and restored right after that call
    // returns.
    GlobalIntl()->FilterMemoSize = 6;
    struct Seen {
        QString name, notes, cat, plain, catLookup;
        TFieldType catType, qtyType, idType;
        bool priceBlank;
    };
    QList<Seen> seen;
    // Reads the filter values of the record under test: plain fields, a memo, calculated fields
    // with and without a lookup line, and a platform lookup field. It also checks that an unknown
    // name throws.
    auto handler = [&](TdaQuery* ds, bool& accept) {
        Seen s;
        s.name = ds->GetFilterFieldValue(QStringLiteral("Name")).AsString();
        s.notes = ds->GetFilterFieldValue(QStringLiteral("Notes")).AsString();
        s.qtyType = ds->GetFilterFieldValue(QStringLiteral("Qty")).DataType();
        s.idType = ds->GetFilterFieldValue(QStringLiteral("Id")).DataType();
        s.priceBlank = ds->GetFilterFieldValue(QStringLiteral("Price")).IsNull();
        const TParam& cat = ds->GetFilterFieldValue(QStringLiteral("CatTitle"));
        s.cat = cat.IsNull() ? QStringLiteral("<blank>") : cat.AsString();
        s.catType = cat.DataType();
        const TParam& catLookup = ds->GetFilterFieldValue(QStringLiteral("CatLookup"));
        s.catLookup = catLookup.IsNull() ? QStringLiteral("<blank>") : catLookup.AsString();
        ds->GetFilterFieldValue(QStringLiteral("Name"));
        const TParam& plain = ds->GetFilterFieldValue(QStringLiteral("Plain"));
        s.plain = plain.IsNull() ? QStringLiteral("<blank>") : plain.AsString();
        seen << s;
        // The throw is caught by EXPECT_THROW inside the handler, so the pass still visits all
        // eight rows.
        EXPECT_THROW(ds->GetFilterFieldValue(QStringLiteral("Nope")), EDatabaseError);
        accept = true;
    };
    q->Open();
    // The lookup tables open when the calculated fields are first shown.
    EXPECT_EQ(q->FieldByName(QStringLiteral("CatTitle"))->AsString(), QStringLiteral("Fruit A"));
    q->SetOnFilter(handler);
    GlobalIntl()->FilterMemoSize = savedSize;
    // One call per Items row: eight.
    ASSERT_EQ(seen.size(), 8);
    struct Row {
        const char* name;
        const char* notes;   // FilterMemoSize - 1 bytes
        const char* cat;
        bool priceBlank;
    };
    const Row rows[] = {
        {"apple", "red f", "Fruit A", false}, {"Banana", "{\\rtf", "Tropical", false},
        {"cherry", "small", "Fruit B", false}, {"ABC", "", "<blank>", false},   // no Cats row: blank, not "ABC"
        {"abc", "plain", "Fruit A", false}, {"ab\u0100", "", "Tropical", false},
        {"abd", "", "Fruit B", false}, {"zeta~one", "", "<blank>", true},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].name, QString::fromUtf8(rows[i].name));
        EXPECT_EQ(seen[i].notes, QString::fromUtf8(rows[i].notes));
        EXPECT_EQ(seen[i].cat, QString::fromUtf8(rows[i].cat));
        EXPECT_EQ(seen[i].catType, ftString);
        EXPECT_EQ(seen[i].catLookup, QString::fromUtf8(rows[i].cat));   // a lookup field, through its dataset
        EXPECT_EQ(seen[i].plain, QStringLiteral("<blank>"));   // not the Name read just before
        EXPECT_EQ(seen[i].qtyType, ftInteger);
        EXPECT_EQ(seen[i].idType, ftInteger);
        EXPECT_EQ(seen[i].priceBlank, rows[i].priceBlank);
    }
}

TEST_F(RecordFilterTest, QueryInstallsItsRecordFilterAfterOpen)
{
    auto q = Query(QStringLiteral("SELECT * FROM Stock ORDER BY Id"));
    // Keeps rows whose Paid is true: Ids 1, 3, 7, 8 and 10. Id 5's blank Paid is not kept.
    q->SetOnFilter([](TdaQuery* ds, bool& accept) { accept = ds->FieldByName(QStringLiteral("Paid"))->AsBoolean(); });
    EXPECT_EQ(q->RecordFilterHandle(), 0);   // closed: nothing installed
    // The query installs its record filter at Open and removes it at Close, as the handle checks
    // around here show.
    q->Open();
    EXPECT_NE(q->RecordFilterHandle(), 0);
    EXPECT_EQ(Ids(q.get()), (QList<qint64>{1, 3, 7, 8, 10}));
    q->Close();
    EXPECT_EQ(q->RecordFilterHandle(), 0);
    q->Open();
    EXPECT_EQ(Ids(q.get()), (QList<qint64>{1, 3, 7, 8, 10}));
    // Clearing ofoEnabled shows every record of a query.
    SetOnFilterEnabled(q.get(), false);
    // Clearing the enabled flag leaves only ofoShowHourGlass, so the defaults are ofoEnabled
    // together with ofoShowHourGlass, as the check after re-enabling confirms.
    EXPECT_EQ(GetOnFilterOptions(q.get()), ofoShowHourGlass);
    EXPECT_EQ(Ids(q.get()), AllIds());
    SetOnFilterEnabled(q.get(), true);
    EXPECT_EQ(GetOnFilterOptions(q.get()), DefaultOnFilterOptions);
    q->SetOnFilter(nullptr);
    EXPECT_EQ(q->RecordFilterHandle(), 0);
    // Db does not carry filter options, so it reports 0.
    EXPECT_EQ(GetOnFilterOptions(Db.get()), 0);   // a component without them
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
}

TEST_F(RecordFilterTest, StoredProcedureFilterIgnoresTheOptions)
{
    // None of the three is opened. RecordFilterCallback is called directly and returns the
    // handler's accept value.
    TdaStoredProc sp;
    TdaQuery q;
    TdaQBE qbe;
    sp.SetOnFilter([](TdaStoredProc*, bool& accept) { accept = false; });
    q.SetOnFilter([](TdaQuery*, bool& accept) { accept = false; });
    qbe.SetOnFilter([](TdaQBE*, bool& accept) { accept = false; });
    EXPECT_FALSE(sp.RecordFilterCallback());
    EXPECT_FALSE(q.RecordFilterCallback());
    EXPECT_FALSE(qbe.RecordFilterCallback());
    // Every host gets options without ofoEnabled.
    for (IFilterOptionsHost* h : std::initializer_list<IFilterOptionsHost*>{&sp, &q, &qbe})
        h->SetOnFilterOptions(ofoShowHourGlass);
    // The stored procedure still runs its handler, while the query and the QBE now accept every
    // record.
    EXPECT_FALSE(sp.RecordFilterCallback());   // still filtered
    EXPECT_TRUE(q.RecordFilterCallback());
    EXPECT_TRUE(qbe.RecordFilterCallback());
    EXPECT_FALSE(sp.HourGlassShown());
    // The query and QBE callbacks ran under ofoShowHourGlass; restoring their cursors must bring
    // the wait-cursor depth back to zero.
    q.RestoreFilterCursor();
    qbe.RestoreFilterCursor();
    EXPECT_EQ(Scripted.S.WaitCursorDepth, 0);
}

// A keyboard queue the test fills: Escape is taken, every other key stays.
class TScriptedKeys : public IKeyboardQueue {
public:
    // Keys as typed, front first.
    std::deque<int> Keys;
    bool TakeEscapePress() override
    {
        // Takes only the first Escape and returns right after erase, which invalidates the
        // iterator; every other key keeps its place.
        for (auto it = Keys.begin(); it != Keys.end(); ++it)
            if (*it == Qt::Key_Escape) {
                Keys.erase(it);
                return true;
            }
        return false;
    }
};

TEST_F(RecordFilterTest, EscapeCancelsALongFilterAfterThePass)
{
    {
        // 300 more rows make 310, enough for the pass to reach its hundredth record.
        TTransaction t(Db->Connection());
        for (int i = 0; i < 300; ++i)
            Db->Connection().Exec(QStringLiteral("INSERT INTO Stock (Name, Qty) VALUES ('n', %1)").arg(i));
        t.Commit();
    }
    TScriptedKeys keys;
    // The scope makes the scripted queue the one the filter pass polls.
    TKeyboardQueueScope keyScope(&keys);
    auto t = Table(QStringLiteral("Stock"));
    int calls = 0, escapes = 0;
    t->OnFilterEscape = [&](TDataSet*) { ++escapes; };
    t->SetOnFilterOptions(ofoEnabled | ofoShowHourGlass | ofoCancelOnEscape);
    t->SetOnFilter([&](TdaTable*, bool& accept) {
        if (++calls == 50 && escapes == 0)
            keys.Keys = {Qt::Key_A, Qt::Key_Escape, Qt::Key_B, Qt::Key_Escape};   // typed meanwhile
        // Keeps every second record.
        accept = calls % 2 == 0;
    });
    t->Open();
    EXPECT_EQ(calls, 100);                          // the poll on the hundredth record saw Escape
    EXPECT_EQ(escapes, 1);
    // Escape clears ofoEnabled and leaves the other options set.
    EXPECT_EQ(t->OnFilterOptions(), ofoShowHourGlass | ofoCancelOnEscape);
    EXPECT_EQ(t->RecordCount(), 310);               // built again, unfiltered, after the pass
    // Only the first Escape was taken; A, B and the second Escape stay in order.
    EXPECT_EQ(keys.Keys, (std::deque<int>{Qt::Key_A, Qt::Key_B, Qt::Key_Escape}));
    EXPECT_EQ(Scripted.S.WaitCursorDepth, 0);
    // Without ofoCancelOnEscape nothing is polled.
    t->SetOnFilterOptions(DefaultOnFilterOptions);
    calls = 0;
    t->Refresh();
    EXPECT_EQ(calls, 310);
    EXPECT_EQ(keys.Keys.size(), 3u);
}


// A view built again after a posted change puts the changed record where the order says,
// though the order was found sorted before.
TEST_F(RecordFilterTest, ViewsBuiltAgainFollowPostedChanges)
{
    // Opened on the ByQty index, and the view is built once before the change.
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByQty"));
    t->Open();
    t->RefilterView();
    ASSERT_TRUE(t->Locate(QStringLiteral("Id"), 2));   // Qty 20
    t->Edit();
    // Id 2 moves from Qty 20 to 75, past the rows with Qty 30 to 70.
    t->FieldByName(QStringLiteral("Qty"))->SetAsInteger(75);
    t->Post();
    t->SetdaFilterText(QStringLiteral("Qty > 15"));
    QList<qint64> qtys;
    for (t->First(); !t->Eof(); t->Next())
        qtys << t->FieldByName(QStringLiteral("Qty"))->AsInteger();
    // With Qty > 15, the rebuilt view places 75 between 70 and 80.
    EXPECT_EQ(qtys, (QList<qint64>{30, 40, 50, 60, 70, 75, 80}));
}


// The program's queue notes Escape on its way to a window and takes nothing else.
TEST(EscapeKeyQueueTest, NotesEscapeAndLeavesKeysToTheirWindow)
{
    // The program's own queue, drained first so that an Escape noted earlier cannot answer the
    // checks below.
    IKeyboardQueue& queue = KeyboardQueue();
    while (queue.TakeEscapePress()) {
    }
    // Counts the key presses that reach the window.
    struct TCounting : QWidget {
        int Keys = 0;
        void keyPressEvent(QKeyEvent*) override { ++Keys; }
    } window;
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&window, &a);
    EXPECT_FALSE(queue.TakeEscapePress());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &esc);
    // Both keys reach the window, Escape included.
    EXPECT_EQ(window.Keys, 2);
    // The Escape is noted once and then gone.
    EXPECT_TRUE(queue.TakeEscapePress());
    EXPECT_FALSE(queue.TakeEscapePress());
}

}
