// The Update run over real pages (the HTML pages under /usr/share/doc of at most 64 KiB,
// cycled into 1,000 or 10,000 files), with and without backups, against the I/O floor: a
// run that only reads each page and writes it back unchanged in the same atomic way.
#include "composer/writer/UpdateRun.h"
#include "platform/Services.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class TQuietServices : public IServices {
public:
    void ErrorBox(const QString&) override {}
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
};

const QList<QByteArray>& Pages()
{
    static const QList<QByteArray> pages = [] {
        QList<QByteArray> out;
        QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.size() <= 65536 && f.open(QIODevice::ReadOnly)) out << f.readAll();
        }
        if (out.isEmpty())
            out << QByteArray("<html>\n<head>\n<title>Page</title>\n<meta name=\"description\" content=\"x\">\n</head>\n<body>\n")
                       + QByteArray(8000, 'x') + "\n</body>\n</html>\n";
        return out;
    }();
    return pages;
}

struct TFixture {
    QTemporaryDir Dir;
    QStringList Files;
    QString Home() const { return Dir.path() + QStringLiteral("/home/"); }
    explicit TFixture(int count)
    {
        QDir().mkpath(Home() + QStringLiteral("site"));
        const auto& pages = Pages();
        for (int i = 0; i < count; ++i) {
            const QString folder = Dir.path() + QStringLiteral("/pages/%1/").arg(i / 500);
            if (i % 500 == 0) QDir().mkpath(folder);
            const QString path = folder + QStringLiteral("p%1.html").arg(i);
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write(pages[i % pages.size()]);
            Files << path;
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
    TFixture fx(int(state.range(0)));
    const TUpdateRequest rq = Request(fx, state.range(1) != 0);
    TPageFileSystem fs;
    for (auto _ : state) {
        const auto r = RunUpdate(rq, fs, nullptr, nullptr);
        benchmark::DoNotOptimize(r.Succeeded);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadWriteFloor(benchmark::State& state)
{
    TFixture fx(int(state.range(0)));
    TPageFileSystem fs;
    const QString root = fx.Home() + QStringLiteral("site");
    for (auto _ : state) {
        for (const auto& f : fx.Files) {
            if (state.range(1)) fs.Backup(f, BackupPathFor(fx.Home(), QStringLiteral("site"), f), root);
            fs.WriteFile(f, fs.ReadFile(f));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}

BENCHMARK(BM_ReadWriteFloor)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Update)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
