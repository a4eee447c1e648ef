// The Update command over real pages, as the main window runs it (backups, the tags written
// into every page, each written page's record stamped in the program's database), against
// the I/O floor: a run that only reads each page and writes it back unchanged in the same
// atomic way (and, with backups, copies it to its backup first).
//
// Pages: every HTML file under a folder (`--pages=DIR`, default /usr/share/doc), cycled into
// 1,000 or 10,000 files. Before each timed run every page is put back as it was, so each run
// does the same work. Arguments: pages, backups (0/1), where (0 on disk under $TMPDIR or
// /tmp, 1 in memory under /dev/shm). Pages that fail are counted apart ("failed"); the rate
// counts written pages only.
#include "bench/support/BenchPages.h"
#include "composer/MainData.h"
#include "composer/reader/MainDataStores.h"
#include "composer/writer/UpdateRun.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

class TQuietServices : public IServices {
public:
    void ErrorBox(const QString&) override { ++Errors; }
    void ShowMessage(const QString&) override {}
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, int) override { return mrOk; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    TDateTime Now() override { return 46000.5; }
    void ProcessMessages() override {}
    int Errors = 0;
};

const QList<BenchPages::TPage>& Pages()
{
    static const QList<BenchPages::TPage> pages = [] {
        QList<BenchPages::TPage> out = BenchPages::Load();
        if (out.isEmpty())
            out.append({QString(), QByteArray("<html>\n<head>\n<title>Page</title>\n<meta name=\"description\" content=\"x\">\n"
                                              "</head>\n<body>\n") + QByteArray(8000, 'x') + "\n</body>\n</html>\n"});
        return out;
    }();
    return pages;
}

QString Base(bool inMemory)
{
    if (inMemory)
        return QStringLiteral("/dev/shm");
    const QByteArray tmp = qgetenv("TMPDIR");
    return tmp.isEmpty() ? QStringLiteral("/tmp") : QString::fromLocal8Bit(tmp);
}

// The pages in folders of 500, a program home with its database and a record for each page.
struct TFixture {
    QTemporaryDir Dir;
    QStringList Files;
    qint64 Bytes = 0;
    std::unique_ptr<TMainData> Data;
    QString Home() const { return Dir.path() + QStringLiteral("/home/"); }
    TFixture(int count, bool inMemory) : Dir(Base(inMemory) + QStringLiteral("/update-bench-XXXXXX"))
    {
        QDir().mkpath(Home() + QStringLiteral("site"));
        for (int i = 0; i < count; ++i) {
            const QString folder = Dir.path() + QStringLiteral("/pages/%1/").arg(i / 500);
            if (i % 500 == 0)
                QDir().mkpath(folder);
            Files << folder + QStringLiteral("p%1.html").arg(i);
        }
        Restore();
        ProgramHome::SetPath(Home());
        Data = std::make_unique<TMainData>(nullptr);
        Data->Open();
        TTransaction tx(Data->Connection());
        TSqlStatement insert(Data->Connection().Handle(),
                             QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES ('site', ?1)"));
        for (const QString& f : Files) {
            insert.Reset();
            insert.Bind(1, f);
            insert.Step();
        }
        insert.Reset();
        tx.Commit();
    }
    ~TFixture()
    {
        Data.reset();
        ProgramHome::SetPath(QString());
    }
    // Every page as it was before any run.
    void Restore()
    {
        const auto& pages = Pages();
        Bytes = 0;
        for (int i = 0; i < Files.size(); ++i) {
            const QByteArray& bytes = pages[i % pages.size()].Bytes;
            QFile f(Files[i]);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(bytes);
            Bytes += bytes.size();
        }
    }
};

TUpdateRequest Request(const TFixture& fx, bool backups)
{
    TUpdateRequest rq;
    rq.Site = QStringLiteral("site");
    rq.ProgramDir = fx.Home();
    rq.SelectedFiles = fx.Files;
    rq.CurrentFile = QStringLiteral("MULT");
    rq.CreateBackups = backups;
    rq.Sources.MultipleFiles = true;
    rq.Sources.Description = QStringLiteral("A description of the page");
    rq.Sources.KeyWords = {QStringLiteral("alpha"), QStringLiteral("beta")};
    rq.Sources.Generator = QStringLiteral("Wexa Brevin");
    rq.Tags = ComposeTags(rq.Sources);
    return rq;
}

void BM_Update(benchmark::State& state)
{
    TQuietServices services;
    TServicesScope scope(&services);
    TFixture fx(int(state.range(0)), state.range(2) != 0);
    const TUpdateRequest rq = Request(fx, state.range(1) != 0);
    TPageFileSystem fs;
    int64_t written = 0, failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fx.Restore();
        state.ResumeTiming();
        TMainDataUpdateStamp stamp(*fx.Data);
        const auto r = RunUpdate(rq, fs, &stamp, nullptr);
        written += r.Succeeded;
        failed += r.Failed;
    }
    state.SetItemsProcessed(written);
    state.counters["failed"] = double(failed) / double(state.iterations());
    state.counters["MB"] = double(fx.Bytes) / 1e6;
    if (services.Errors > 0)
        state.counters["error_boxes"] = services.Errors;
}

void BM_ReadWriteFloor(benchmark::State& state)
{
    TFixture fx(int(state.range(0)), state.range(2) != 0);
    TPageFileSystem fs;
    const QString root = fx.Home() + QStringLiteral("site");
    for (auto _ : state) {
        state.PauseTiming();
        fx.Restore();
        state.ResumeTiming();
        for (const auto& f : fx.Files) {
            if (state.range(1))
                fs.Backup(f, BackupPathFor(fx.Home(), QStringLiteral("site"), f), root);
            fs.WriteFile(f, fs.ReadFile(f));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["MB"] = double(fx.Bytes) / 1e6;
}

}

BENCHMARK(BM_ReadWriteFloor)->ArgsProduct({{1000, 10000}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Update)->ArgsProduct({{1000, 10000}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    BenchPages::TakePagesArgument(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
