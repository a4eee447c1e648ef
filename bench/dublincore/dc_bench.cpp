// Dublin Core: the exchange file (export, import with "Add New Only") over 3 x 10,000 lookup
// rows, each next to the same work done with plain SQLite statements (ATTACH plus
// INSERT ... SELECT in one transaction), and the DCORE page's load of a block of 500 and 2,000
// entries next to reading the same block without the window.
#include "bench/support/BenchMain.h"
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dublincore/DcExchange.h"
#include "composer/dublincore/DcFileRead.h"
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/ProgramHome.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {
// Each of the three lookup tables gets this many rows, so one export or import handles 3 x 10,000
// = 30,000 rows. That is the figure given to SetItemsProcessed.
constexpr int kRowsPerKind = 10000;

// This shared fixture is built once, on first use. Home is declared before Form, so members are
// destroyed in reverse order: the form is destroyed before its temporary home folder is removed.
// The form's database file, home/zazaza.db, is the one the plain SQLite benchmarks open directly.
struct TBench {
    QTemporaryDir Home;
    std::unique_ptr<TForm1> Form;
    QString Page;
    TBench()
    {
        // The program home must be set before the form is created, so that the form's data ends up
        // in the temporary folder.
        ProgramHome::SetPath(Home.path());
        Form = std::make_unique<TForm1>();
        TMainData* d = Form->Data();
        // Each recursive CTE counts i from 1 to kRowsPerKind. The element name is 'Element' joined
        // with i mod 15, so rows spread over Element0..Element14. For example, i = 16 gives
        // Element1.
        d->Connection().Exec(QStringLiteral(
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
            "INSERT INTO DCModifiers SELECT 'Element' || (i % 15), 'Modifier ' || i, 'Description of modifier ' || i FROM c;"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
            "INSERT INTO DCSchemes SELECT 'Element' || (i % 15), 'Scheme ' || i, 'Description of scheme ' || i FROM c;"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
            "INSERT INTO DCWeblinks SELECT 'Element' || (i % 15), 'REL=DC.x HREF=\"http://example.org/' || i || '\"', "
            "'Link ' || i FROM c;").arg(kRowsPerKind));
        Page = Home.path() + QStringLiteral("/page.html");
        // A site row and a file row that points at Page let the click sequence below select this
        // page as the current file.
        d->RunStatement(*d->dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Image) VALUES ('dc.example', 1)"));
        d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\", Image) VALUES ('dc.example', :f, 0)"),
                        {{QStringLiteral("f"), Page}});
        // The page file must exist before the clicks. It starts with 500 entries, and each page
        // benchmark rewrites it for its own argument.
        WritePage(500);
        // This order is required: the first click, then the current row set to the first row of
        // the first list, then the second click, then the first item of the second list selected,
        // then the third click.
        Form->Button27Click();
        Form->DBListView1->View()->selectionModel()->setCurrentIndex(Form->DBListView1->Model()->index(0, 0),
                                                                     QItemSelectionModel::ClearAndSelect);
        Form->Button28Click();
        Form->DBListView2->SetItemSelected(0, true);
        Form->Button24Click();
    }
    // A page whose block holds `entries` entries spread over the fifteen elements.
    void WritePage(int entries)
    {
        QByteArray page = "<html>\n<head>\n<title>Bench</title>\n<!-- Start Dublin Core - Do Not Modify Tags in This Block -->\n";
        static const char* const names[] = {"Title", "Subject", "Description", "Creator", "Publisher", "Contributor", "Date", "Type",
                                            "Format", "Identifier", "Relation", "Source", "Rights", "Language", "Coverage"};
        // Entry i goes to element names[i % 15]. With 500 entries, Title gets i = 0, 15, ..., 495,
        // which is 34 entries. BM_PageLoad checks this count.
        for (int i = 0; i < entries; ++i) {
            const QByteArray n = QByteArray::number(i);
            page += "<meta name=\"DC." + QByteArray(names[i % 15]) + "\" content=\"Value number " + n + " of the bench page\">\n";
        }
        page += "<!-- End Dublin Core - Do Not Modify This Block -->\n</head>\n<body>x</body>\n</html>\n";
        QFile f(Page);
        // Truncate matters because the same file is rewritten with 8000, then 500, then 2000
        // entries across benchmarks. A shorter page must not keep the tail of a longer one.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(page);
    }
};

std::unique_ptr<TBench> gBench;

// The fixture is created lazily, on the first benchmark that runs. By then main has created the
// QApplication that the form needs.
TBench& Bench()
{
    if (!gBench)
        gBench = std::make_unique<TBench>();
    return *gBench;
}

// A failing statement only prints SQLite's message and frees it. The benchmark carries on and
// still counts the iteration.
void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        sqlite3_free(error);
    }
}

// Bench() is called here only so that the fixture and its 30,000 rows exist before timing. Each
// iteration writes the same output path again.
void BM_Export(benchmark::State& state)
{
    TBench& b = Bench();
    QTemporaryDir out;
    for (auto _ : state)
        ExportDcLookups(out.path() + QStringLiteral("/DCExport.db"));
    state.SetItemsProcessed(state.iterations() * 3 * kRowsPerKind);
    Q_UNUSED(b);
}

// The same file made with plain statements: a new file, the union copied in, renamed.
void BM_ExportPlainSqlite(benchmark::State& state)
{
    TBench& b = Bench();
    // Each iteration builds new.db and renames it onto DCExport.db, so new.db no longer exists at
    // the next start. Without the rename, CREATE TABLE would hit the table left from the previous
    // run.
    QTemporaryDir out;
    const QByteArray made = (out.path() + QStringLiteral("/new.db")).toUtf8();
    const QByteArray target = (out.path() + QStringLiteral("/DCExport.db")).toUtf8();
    const QByteArray attach = "ATTACH DATABASE '" + (b.Home.path() + QStringLiteral("/zazaza.db")).toUtf8() + "' AS src";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open(made.constData(), &db);
        Exec(db, attach.constData());
        // The three SELECTs are joined with UNION ALL, so duplicates are kept. The letters M, S
        // and W record which table each row came from. Everything runs in one transaction.
        Exec(db, "BEGIN; CREATE TABLE DCExport (DCAttrib VARCHAR(1), DCTagName VARCHAR(255), DCAttribVal VARCHAR(255), "
                 "DCAttribDesc VARCHAR(255)); INSERT INTO DCExport "
                 "SELECT 'M', DCTagName, DCTagModifier, DCTagModifierDesc FROM src.DCModifiers UNION ALL "
                 "SELECT 'S', DCTagName, DCTagScheme, DCTagSchemeDesc FROM src.DCSchemes UNION ALL "
                 "SELECT 'W', DCTagName, DCTagWebLink, DCTagWebLinkDesc FROM src.DCWeblinks; COMMIT;");
        sqlite3_close(db);
        std::rename(made.constData(), target.constData());
    }
    state.SetItemsProcessed(state.iterations() * 3 * kRowsPerKind);
}

// Import "Add New Only" into empty tables (emptied between runs, outside the timing).
void BM_ImportAddNew(benchmark::State& state)
{
    TBench& b = Bench();
    QTemporaryDir out;
    const QString file = out.path() + QStringLiteral("/DCExport.db");
    // The exchange file is exported once, outside the loop, and every iteration imports that same
    // file.
    ExportDcLookups(file);
    TSqliteConnection& c = b.Form->Data()->Connection();
    const bool all[3] = {true, true, true};
    for (auto _ : state) {
        state.PauseTiming();
        c.Exec(QStringLiteral("DELETE FROM DCModifiers; DELETE FROM DCSchemes; DELETE FROM DCWeblinks;"));
        state.ResumeTiming();
        const TDcImportResult r = ImportDcLookups(file, all, false);
        // Only the first error is reported. Skipping marks the benchmark as failed and ends its
        // run.
        if (!r.Errors.isEmpty())
            state.SkipWithError(qPrintable(r.Errors.first()));
    }
    state.SetItemsProcessed(state.iterations() * 3 * kRowsPerKind);
}

void BM_ImportPlainSqlite(benchmark::State& state)
{
    TBench& b = Bench();
    QTemporaryDir out;
    const QString file = out.path() + QStringLiteral("/DCExport.db");
    ExportDcLookups(file);
    TSqliteConnection& c = b.Form->Data()->Connection();
    sqlite3* db = nullptr;
    // A second connection is opened on the form's database file, while deleting goes through the
    // form's own connection. Both connections stay open for the whole benchmark.
    sqlite3_open((b.Home.path() + QStringLiteral("/zazaza.db")).toUtf8().constData(), &db);
    Exec(db, ("ATTACH DATABASE '" + file.toUtf8() + "' AS x").constData());
    for (auto _ : state) {
        state.PauseTiming();
        c.Exec(QStringLiteral("DELETE FROM DCModifiers; DELETE FROM DCSchemes; DELETE FROM DCWeblinks;"));
        state.ResumeTiming();
        // INSERT OR IGNORE drops any row that would break a uniqueness constraint and inserts the
        // rest. Each kind runs in its own transaction, filtered by its M, S or W letter.
        Exec(db, "BEGIN; INSERT OR IGNORE INTO DCModifiers SELECT DCTagName, DCAttribVal, DCAttribDesc FROM x.DCExport "
                 "WHERE DCAttrib = 'M'; COMMIT;");
        Exec(db, "BEGIN; INSERT OR IGNORE INTO DCSchemes SELECT DCTagName, DCAttribVal, DCAttribDesc FROM x.DCExport "
                 "WHERE DCAttrib = 'S'; COMMIT;");
        Exec(db, "BEGIN; INSERT OR IGNORE INTO DCWeblinks SELECT DCTagName, DCAttribVal, DCAttribDesc FROM x.DCExport "
                 "WHERE DCAttrib = 'W'; COMMIT;");
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * 3 * kRowsPerKind);
}

// The DCORE page's load: read, shape, parse and show in the 44 lists.
void BM_PageLoad(benchmark::State& state)
{
    TBench& b = Bench();
    b.WritePage(int(state.range(0)));
    for (auto _ : state) {
        // DCNeedsReload is raised before every TabSheet6Enter call, so each iteration times a full
        // load of the page.
        b.Form->DCNeedsReload = true;
        b.Form->TabSheet6Enter();
    }
    // Title's expected count is the number of entries rounded up after dividing by 15. For 500
    // that is 34, for 2000 it is 134 and for 8000 it is 534. Any other count means the page was
    // not read.
    if (b.Form->DcLists.Entries[0].size() != state.range(0) / 15 + (state.range(0) % 15 ? 1 : 0))
        state.SkipWithError("the page was not read");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same block read without the window.
void BM_ReadDcFile(benchmark::State& state)
{
    TBench& b = Bench();
    b.WritePage(int(state.range(0)));
    for (auto _ : state) {
        // Using a fresh TDcLists in each iteration keeps entries from piling up across reads, so
        // each read starts empty like the page load.
        TDcLists lists;
        ReadDcFile(b.Page, lists, {}, QString());
        benchmark::DoNotOptimize(lists);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
}

BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPlainSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportAddNew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPlainSqlite)->Unit(benchmark::kMillisecond);
// Both page benchmarks run on blocks of 500, 2000 and 8000 entries, given through state.range(0).
BENCHMARK(BM_PageLoad)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDcFile)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // As with the other tools, the offscreen platform is used unless the caller has set one. This
    // must happen before QApplication exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gBench.reset(); // the window goes before the application
    return 0;
}
