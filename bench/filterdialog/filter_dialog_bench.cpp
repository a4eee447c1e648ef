// The filter dialog's two ways of applying two criteria (Name starts with "smi", ignoring
// case; Qty from 10 to 20) on one 100,000-row SQLite file, each against the same
// hand-written parameterised statement:
//  - the query rewrite (fdByQueryModify): criteria turned into a WHERE with bound values,
//    the query closed and opened again, against a TdaQuery opening the statement;
//  - the local record test (fdByFilter, OnFilter on the open query, the view built again),
//    against the same statement opened, and against SQLite stepping it alone.
#include "bench/support/BenchMain.h"
#include "controls/filter/FilterDialog.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
constexpr int kRows = 100000;
const char* kHandWritten = "SELECT * FROM People WHERE Name LIKE ? ESCAPE '\\' AND Qty >= ? AND Qty <= ?";

struct TBenchDb {
    QTemporaryDir Dir;
    TSession Session;
    TDatabase Db;
    TBenchDb()
    {
        TDatabase::SetAliasPath(QStringLiteral("fdbench"), Dir.path() + QStringLiteral("/fdbench.db"));
        Session.SetSessionName(QStringLiteral("FdBenchSession"));
        Db.SetAliasName(QStringLiteral("fdbench"));
        Db.SetDatabaseName(QStringLiteral("fdbench"));
        Db.SetSessionName(QStringLiteral("FdBenchSession"));
        Db.Open();
        Db.Connection().Exec(QStringLiteral(
            "CREATE TABLE People (Id INTEGER PRIMARY KEY, Name VARCHAR(40), City VARCHAR(20), Qty INTEGER, Price FLOAT);"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
            "INSERT INTO People SELECT i, CASE i % 10 WHEN 0 THEN 'Smith ' || i WHEN 1 THEN 'smithers ' || i "
            "ELSE 'Jones ' || i END, 'City ' || (i % 50), (i * 7919) % 40, ((i * 104729) % 10000) / 100.0 FROM c;")
                                 .arg(kRows));
    }
};

TBenchDb& Bench()
{
    static TBenchDb db;
    return db;
}

std::unique_ptr<TdaQuery> OpenQuery(const QString& sql)
{
    Bench();
    auto q = std::make_unique<TdaQuery>();
    q->SetSessionName(QStringLiteral("FdBenchSession"));
    q->SetDatabaseName(QStringLiteral("fdbench"));
    q->SetSQLText(sql);
    return q;
}

QList<TdaFieldInfo> Criteria()
{
    TdaFieldInfo name;
    name.FieldName = QStringLiteral("Name");
    name.MatchType = fdMatchStart;
    name.FilterValue = QStringLiteral("smi");
    TdaFieldInfo qty;
    qty.FieldName = QStringLiteral("Qty");
    qty.MatchType = fdMatchRange;
    qty.MinValue = QStringLiteral("10");
    qty.MaxValue = QStringLiteral("20");
    return {name, qty};
}

void BindHandWritten(TQuery& q)
{
    q.Params().Unnamed(0)->SetAsString(QStringLiteral("smi%"));
    q.Params().Unnamed(1)->SetAsInteger(10);
    q.Params().Unnamed(2)->SetAsInteger(20);
}

int HandWrittenCount()
{
    auto q = OpenQuery(QString::fromLatin1(kHandWritten));
    BindHandWritten(*q);
    q->Open();
    return q->RecordCount();
}
}  // namespace

static void BM_QueryRewrite_Dialog(benchmark::State& state)
{
    auto q = OpenQuery(QStringLiteral("SELECT * FROM People"));
    q->Open();
    TdaDataSource source;
    source.SetDataSet(q.get());
    TdaFilterDialog dialog;
    dialog.SetDataSource(&source);
    dialog.SetFilterMethod(fdByQueryModify);
    dialog.SetCriteria(Criteria());
    for (auto _ : state) {
        if (!dialog.ApplyCriteria())
            state.SkipWithError("the rewrite failed");
        benchmark::DoNotOptimize(q->RecordCount());
    }
    if (q->RecordCount() != HandWrittenCount())
        state.SkipWithError("the rewritten query and the statement disagree");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QueryRewrite_Dialog)->Unit(benchmark::kMillisecond);

static void BM_QueryRewrite_HandWritten(benchmark::State& state)
{
    auto q = OpenQuery(QString::fromLatin1(kHandWritten));
    BindHandWritten(*q);
    for (auto _ : state) {
        q->Close();
        q->Open();
        benchmark::DoNotOptimize(q->RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QueryRewrite_HandWritten)->Unit(benchmark::kMillisecond);

namespace {
void RunHandWrittenUpper(benchmark::State& state, const QString& sql, int patternParam)
{
    auto q = OpenQuery(sql);
    const int bounds[] = {10, 20};
    for (int k = 0, b = 0; k < 3; ++k) {
        if (k == patternParam)
            q->Params().Unnamed(k)->SetAsString(QStringLiteral("SMI%"));
        else
            q->Params().Unnamed(k)->SetAsInteger(bounds[b++]);
    }
    for (auto _ : state) {
        q->Close();
        q->Open();
        benchmark::DoNotOptimize(q->RecordCount());
    }
    if (q->RecordCount() != HandWrittenCount())
        state.SkipWithError("the statement and the plain LIKE disagree");
    state.SetItemsProcessed(state.iterations() * kRows);
}
}  // namespace

// The statement exactly as the dialog writes it for a criterion that ignores case: the value
// comparisons first, then upper() on the field (the letter-aware one of our connections)
// against the upper-cased value.
static void BM_QueryRewrite_HandWrittenUpper(benchmark::State& state)
{
    RunHandWrittenUpper(state,
                        QStringLiteral("SELECT * FROM People WHERE (People.\"Qty\" >= ?) AND (People.\"Qty\" <= ?) AND "
                                       "(upper(People.\"Name\") LIKE ? ESCAPE '\\')"),
                        2);
}
BENCHMARK(BM_QueryRewrite_HandWrittenUpper)->Unit(benchmark::kMillisecond);

// The same terms in the order a user would type them: upper() then runs on every row.
static void BM_QueryRewrite_HandWrittenUpperFirst(benchmark::State& state)
{
    RunHandWrittenUpper(
        state, QStringLiteral("SELECT * FROM People WHERE upper(Name) LIKE ? ESCAPE '\\' AND Qty >= ? AND Qty <= ?"), 0);
}
BENCHMARK(BM_QueryRewrite_HandWrittenUpperFirst)->Unit(benchmark::kMillisecond);

static void BM_LocalRecordTest_Dialog(benchmark::State& state)
{
    auto q = OpenQuery(QStringLiteral("SELECT * FROM People"));
    q->Open();
    TdaDataSource source;
    source.SetDataSet(q.get());
    TdaFilterDialog dialog;
    dialog.SetDataSource(&source);
    dialog.SetCriteria(Criteria());
    for (auto _ : state) {
        // The record test made and installed: the view is built again through it.
        if (!dialog.ApplyCriteria())
            state.SkipWithError("the local filter failed");
        benchmark::DoNotOptimize(q->RecordCount());
    }
    if (q->RecordCount() != HandWrittenCount())
        state.SkipWithError("the record test and the statement disagree");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LocalRecordTest_Dialog)->Unit(benchmark::kMillisecond);

// The floor of any local filter: the view built again through a handler that reads the
// same two fields and decides by hand-written C++ (no criteria to interpret).
static void BM_LocalHandWrittenHandler(benchmark::State& state)
{
    auto q = OpenQuery(QStringLiteral("SELECT * FROM People"));
    q->Open();
    TField* name = q->FieldByName(QStringLiteral("Name"));
    TField* qty = q->FieldByName(QStringLiteral("Qty"));
    int flip = 0;
    for (auto _ : state) {
        // A new handler each time, so the view is built again as the dialog's is.
        q->SetOnFilter([name, qty, flip](TdaQuery* d, bool& accept) {
            const QVariant* n = d->StoredFieldData(name);
            const QVariant* k = d->StoredFieldData(qty);
            const qint64 v = k ? k->toLongLong() : -1;
            accept = n && k && !k->isNull() && n->toString().startsWith(QLatin1String("smi"), Qt::CaseInsensitive)
                     && v >= 10 && v <= 20 + flip * 0;
        });
        ++flip;
        benchmark::DoNotOptimize(q->RecordCount());
    }
    if (q->RecordCount() != HandWrittenCount())
        state.SkipWithError("the handler and the statement disagree");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LocalHandWrittenHandler)->Unit(benchmark::kMillisecond);

static void BM_HandWritten_SQLiteAlone(benchmark::State& state)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(Bench().Db.Connection().Handle(), kHandWritten, -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, "smi%", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 2, 10);
        sqlite3_bind_int(st, 3, 20);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++n;
        sqlite3_reset(st);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_HandWritten_SQLiteAlone)->Unit(benchmark::kMillisecond);

BREVIN_BENCHMARK_MAIN();
