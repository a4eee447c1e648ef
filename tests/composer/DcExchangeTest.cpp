// The exchange file "DCExport.db": export and import over real SQLite files.
#include "composer/dublincore/DcExchange.h"
#include "platform/db/Sqlite.h"
#include "tests/composer/DcTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dc_test;

namespace {

// The three import switches in the order Modifiers, Schemes, Web Links, which is the order the
// import summaries list them in; all three true imports every kind.
const bool kAll[3] = {true, true, true};

// Gives the three lookup tables rows to exchange: two modifiers, two schemes and one web link. The
// scheme 'Created' repeats a modifier's text, so only the kind letter in the exchange file keeps
// the two apart.
void Fill(Db& db)
{
    db.Run("INSERT INTO DCModifiers VALUES ('Date', 'Created', 'made'), ('Creator', 'Corporate', '')");
    db.Run("INSERT INTO DCSchemes VALUES ('Date', 'W3CDTF', 'ISO dates'), ('Date', 'Created', 'same text as a modifier')");
    db.Run("INSERT INTO DCWeblinks VALUES ('Creator', 'REL=author HREF=\"http://a.example/\"', 'home page')");
}

// The rows of the exchange file, in file order.
QStringList ExchangeRows(const QString& path)
{
    // Opens the exchange file with a connection of its own, apart from the program database. Each
    // row's fields are joined by '|', so an empty last field leaves a trailing bar, as in
    // "M|Creator|Corporate|".
    TSqliteConnection c;
    c.Open(path);
    TSqlStatement st(c.Handle(), "SELECT * FROM DCExport");
    QStringList rows;
    while (st.Step()) {
        QStringList f;
        for (int i = 0; i < st.ColumnCount(); ++i)
            f << st.Column(i).toString();
        rows << f.join(u'|');
    }
    return rows;
}

// An exchange file written by hand (to make files the export never makes).
void WriteExchange(const QString& path, const QString& createSql, const QStringList& inserts)
{
    // Removing the file first means the table below is created in a new database rather than added
    // beside whatever an earlier case left there.
    QFile::remove(path);
    TSqliteConnection c;
    c.Open(path);
    c.Exec(createSql);
    for (const QString& sql : inserts)
        c.Exec(sql);
}

// Reads the whole file so a later export can be compared with it byte for byte.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Export writes every modifier, then every scheme, then every web link, each tagged with its kind
// letter. Within a kind, rows keep the order they were inserted.
TEST(DcExchange, ExportWritesModifiersThenSchemesThenWebLinksAndImportBringsThemBack)
{
    QTemporaryDir out;
    const QString file = out.path() + "/DCExport.db";
    QStringList exported;
    {
        // The first database lives only inside this block, so it is closed before the second
        // installation below is opened on a fresh temp home.
        Db db;
        Fill(db);
        ExportDcLookups(file);
        exported = LookupRows();
    }
    EXPECT_EQ(ExchangeRows(file), (QStringList{"M|Date|Created|made", "M|Creator|Corporate|", "S|Date|W3CDTF|ISO dates",
                                               "S|Date|Created|same text as a modifier",
                                               "W|Creator|REL=author HREF=\"http://a.example/\"|home page"}));
    // After the export only the exchange file is in the folder; no journal or side file is left
    // next to it.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"DCExport.db"});

    Db other; // a new installation
    EXPECT_TRUE(LookupRows().isEmpty());
    const TDcImportResult r = ImportDcLookups(file, kAll, false);
    EXPECT_TRUE(r.Errors.isEmpty()) << r.Errors.join("; ").toStdString();
    // The summary text is pinned exactly: the Modifiers line ends with a full stop and the others
    // do not, and "Schemes" is padded with three spaces.
    EXPECT_EQ(r.Summary, "\nModifiers - 2 records imported.\nSchemes   - 2 records imported\nWeb Links - 1 records imported");
    EXPECT_EQ(LookupRows(), exported);
    // The content lookups are not exchanged: the new database keeps its own.
    EXPECT_EQ(Rows("SELECT * FROM DCTypeVals").size(), 12);

    // The same file again adds nothing.
    const TDcImportResult again = ImportDcLookups(file, kAll, false);
    // Importing rows that are already present counts 0 for each kind and leaves the tables
    // unchanged, so duplicates are skipped rather than added again.
    EXPECT_EQ(again.Summary, "\nModifiers - 0 records imported.\nSchemes   - 0 records imported\nWeb Links - 0 records imported");
    EXPECT_EQ(LookupRows(), exported);
}

TEST(DcExchange, EmptyTablesGiveAnEmptyExchangeTable)
{
    Db db;
    QTemporaryDir out;
    ExportDcLookups(out.path() + "/DCExport.db");
    EXPECT_TRUE(ExchangeRows(out.path() + "/DCExport.db").isEmpty());
    TSqliteConnection c;
    c.Open(out.path() + "/DCExport.db");
    TSqlStatement st(c.Handle(), "SELECT name, type FROM pragma_table_info('DCExport')");
    QStringList cols;
    while (st.Step())
        cols << st.Column(0).toString() + ' ' + st.Column(1).toString();
    EXPECT_EQ(cols, (QStringList{"DCAttrib VARCHAR(1)", "DCTagName VARCHAR(255)", "DCAttribVal VARCHAR(255)",
                                 "DCAttribDesc VARCHAR(255)"}));
}

// The file holds a row of each kind, but with only Schemes checked and Replace All on, only
// DCSchemes is emptied and refilled; Fill's modifiers and web link stay.
TEST(DcExchange, ReplaceAllTouchesOnlyTheCheckedKinds)
{
    QTemporaryDir out;
    const QString file = out.path() + "/DCExport.db";
    WriteExchange(file, "CREATE TABLE DCExport (DCAttrib, DCTagName, DCAttribVal, DCAttribDesc)",
                  {"INSERT INTO DCExport VALUES ('M', 'Title', 'from file', ''), ('S', 'Date', 'ISO8601', 'new'), "
                   "('W', 'Rights', 'REL=x HREF=\"y\"', '')"});
    Db db;
    Fill(db);
    const bool schemesOnly[3] = {false, true, false};
    const TDcImportResult r = ImportDcLookups(file, schemesOnly, true);
    EXPECT_EQ(r.Summary, "\nSchemes   - 1 records imported");
    // LookupRows sorts each table by tag and then by value, which is why Creator comes before Date
    // here although Fill inserted Date first.
    EXPECT_EQ(LookupRows(), (QStringList{"DCModifiers|Creator|Corporate|", "DCModifiers|Date|Created|made",
                                         "DCSchemes|Date|ISO8601|new",
                                         "DCWeblinks|Creator|REL=author HREF=\"http://a.example/\"|home page"}));
}

TEST(DcExchange, AKindThatFailsLeavesItsTableAsItWasAndTheNextKindIsImported)
{
    QTemporaryDir out;
    const QString file = out.path() + "/DCExport.db";
    // A value of 300 characters, which the test expects to make the Schemes import fail on its
    // second row.
    const QString tooLong(300, u'x');
    // The table is created empty and filled through bound parameters below, so the long value goes
    // in as built in code.
    WriteExchange(file, "CREATE TABLE DCExport (DCAttrib, DCTagName, DCAttribVal, DCAttribDesc)", {});
    {
        TSqliteConnection c;
        c.Open(file);
        const QList<QStringList> rows = {
            {"S", "Date", "fine", ""}, {"S", "Date", tooLong, ""}, {"M", "Date", "Issued", ""}, {"W", "Title", "REL=a HREF=\"b\"", ""}};
        for (const QStringList& r : rows) {
            TSqlStatement insert(c.Handle(), "INSERT INTO DCExport VALUES (?, ?, ?, ?)");
            for (int i = 0; i < r.size(); ++i)
                insert.Bind(i + 1, r[i]);
            insert.Step();
        }
    }
    Db db;
    Fill(db);
    // With Replace All, the Modifiers and Web Links imports replace Fill's rows with the file's
    // single row each. Schemes fails on its second row, so even the valid 'fine' row is not kept
    // and Fill's two schemes remain.
    const TDcImportResult r = ImportDcLookups(file, kAll, true);
    ASSERT_EQ(r.Errors.size(), 1);
    EXPECT_TRUE(r.Errors[0].startsWith("Error Importing Schemes\n"));
    EXPECT_TRUE(r.Errors[0].endsWith("\nContact System Support."));
    // A failed kind puts its error heading in the summary where its count would have gone, and the
    // kinds after it are still imported.
    EXPECT_EQ(r.Summary, "\nModifiers - 1 records imported.\nError Importing Schemes\nWeb Links - 1 records imported");
    EXPECT_EQ(Rows("SELECT * FROM DCSchemes ORDER BY DCTagScheme"), (QStringList{"Date|Created|same text as a modifier", "Date|W3CDTF|ISO dates"}));
    EXPECT_EQ(Rows("SELECT * FROM DCModifiers"), QStringList{"Date|Issued|"});
    EXPECT_EQ(Rows("SELECT * FROM DCWeblinks"), QStringList{"Title|REL=a HREF=\"b\"|"});
}

// Three broken files are tried: the wrong table, a missing column, and a file that is not a
// database. Each checked kind reports its own error, and with Replace All on nothing in the
// database changes.
TEST(DcExchange, FilesOfAnotherShapeAreRefusedForEveryCheckedKind)
{
    QTemporaryDir out;
    const QString file = out.path() + "/DCExport.db";
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"another table", [&] { WriteExchange(file, "CREATE TABLE Other (DCAttrib, DCTagName, DCAttribVal, DCAttribDesc)", {}); }},
        {"a field missing",
         [&] {
             WriteExchange(file, "CREATE TABLE DCExport (DCAttrib, DCTagName, DCAttribVal)",
                           {"INSERT INTO DCExport VALUES ('M', 'Date', 'x')"});
         }},
        {"not a database",
         [&] {
             QFile f(file);
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             // A file of filler bytes that SQLite cannot open as a database.
             f.write(QByteArray(4096, 'P'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new database and a fresh snapshot, so one case's outcome cannot hide
        // another's.
        Db db;
        Fill(db);
        const QStringList before = LookupRows();
        c.make();
        const bool twoKinds[3] = {true, false, true};
        const TDcImportResult r = ImportDcLookups(file, twoKinds, true);
        ASSERT_EQ(r.Errors.size(), 2);
        EXPECT_TRUE(r.Errors[0].startsWith("Error Importing Modifiers\n"));
        EXPECT_TRUE(r.Errors[1].startsWith("Error Importing Web Links\n"));
        EXPECT_EQ(r.Summary, "\nError Importing Modifiers\nError Importing Web Links");
        EXPECT_EQ(LookupRows(), before);
    }
}

TEST(DcExchange, AFailedExportLeavesTheOldFileAsItWas)
{
    QTemporaryDir out;
    const QString file = out.path() + "/DCExport.db";
    Db db;
    Fill(db);
    ExportDcLookups(file);
    // Keeps the first export's bytes to prove the failed export below does not overwrite or
    // truncate the file.
    const QByteArray old = Bytes(file);
    db.Run("DROP TABLE DCWeblinks"); // the union fails at its last part
    EXPECT_THROW(ExportDcLookups(file), EDatabaseError);
    EXPECT_EQ(Bytes(file), old);
    // No partial or temporary file is left beside the kept one.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"DCExport.db"});
    // A folder that does not exist.
    EXPECT_THROW(ExportDcLookups(out.path() + "/missing/DCExport.db"), EInOutError);
}

}
