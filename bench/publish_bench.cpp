// Publishing a site on loopback: a flat folder of 500 pages and images uploaded to
// pyftpdlib, compared in the same run with lftp and curl against the same server.
//   (a) every file into an empty remote folder: our publish run (window-free, and through
//       the publisher window's "Publish"), `lftp mirror -R`, and curl once per file;
//   (b) 25 changed files: our run over the 25 selected files, and
//       `lftp mirror -R --only-newer` over the whole folder.
// Wall time is the iteration time; the counter cpu_s is the CPU seconds of our client (this
// process) or of the peer's processes (its children). Every client works in passive mode.
#include "composer/MainData.h"
#include "controls/grid/DBGrid.h"
#include "data/DaQuery.h"
#include "net/SkFTP.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "platform/db/Query.h"
#include "toolkit/Formw.h"
#include "toolkit/PublishRun.h"
#include "toolkit/SitePublisherPage.h"
#include "toolkit/StandInLookupCombo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <sys/resource.h>
#include <utime.h>

namespace {
constexpr int kFiles = 500;
constexpr int kChanged = 25;
const QString kSite = QStringLiteral("www.example.org");

class TQuietServices : public IServices {
public:
    void ErrorBox(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void ShowMessage(const QString&) override {}
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, int) override { return mrYes; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    TDateTime Now() override { return 0; }
    void ProcessMessages() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
};

struct TSetup {
    QTemporaryDir work;
    QString site;     // the local folder
    QString remote;   // the server's root
    QStringList files;
    qint64 bytes = 0;
    QProcess server;
    quint16 port = 0;

    TSetup()
    {
        site = work.filePath("site");
        remote = work.filePath("remote");
        QDir().mkpath(site);
        QDir().mkpath(remote);
        std::mt19937 gen(7);
        for (int i = 0; i < kFiles; ++i) {
            // Four pages to one image; pages 4-40 KB of text, images 10-120 KB of noise.
            const bool page = i % 5 != 4;
            const QString name = page ? QStringLiteral("page%1.htm").arg(i, 3, 10, QLatin1Char('0'))
                                      : QStringLiteral("image%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
            const int size = page ? 4000 + int(gen() % 36000) : 10000 + int(gen() % 110000);
            QByteArray data;
            data.reserve(size);
            if (page) {
                data = "<html>\r\n<head><title>Page " + QByteArray::number(i) + "</title></head>\n<body>\n";
                while (data.size() < size)
                    data += "<p>Fresh bread and cakes, baked every morning in the old town.</p>\r\n";
            } else {
                while (data.size() < size)
                    data += char(gen() & 0xFF);
            }
            QFile f(site + "/" + name);
            f.open(QIODevice::WriteOnly);
            f.write(data);
            files << site + "/" + name;
            bytes += data.size();
        }
        server.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(BREVIN_SOURCE_DIR "/tests/data/ftp/ftpd.py"), remote});
        if (!server.waitForStarted(5000))
            return;
        QByteArray out;
        for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
            server.waitForReadyRead(100);
            out += server.readAllStandardOutput();
        }
        port = quint16(out.trimmed().toInt());
    }
    ~TSetup()
    {
        server.terminate();
        if (!server.waitForFinished(3000))
            server.kill();
        server.waitForFinished(3000);
    }
    QString Target() const { return remote + "/www"; }
    // An empty remote folder "www".
    void EmptyRemote() const
    {
        QDir(Target()).removeRecursively();
        QDir().mkpath(Target());
    }
    // The remote folder holds every file, older than the local ones; 25 local files are newer.
    QStringList PrepareChanged() const
    {
        EmptyRemote();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        for (const QString& f : files) {
            const QString copy = Target() + "/" + QFileInfo(f).fileName();
            QFile::copy(f, copy);
            utimbuf old{time_t(now - 7200), time_t(now - 7200)};
            ::utime(QFile::encodeName(copy).constData(), &old);
            utimbuf local{time_t(now - 3600), time_t(now - 3600)};
            ::utime(QFile::encodeName(f).constData(), &local);
        }
        QStringList changed;
        for (int i = 0; i < kChanged; ++i) {
            const QString& f = files[i * (kFiles / kChanged)];
            utimbuf fresh{time_t(now), time_t(now)};
            ::utime(QFile::encodeName(f).constData(), &fresh);
            changed << f;
        }
        return changed;
    }
};

TSetup& Setup()
{
    static TSetup s;
    return s;
}

double CpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

template <class Prepare, class Body>
void Measure(benchmark::State& state, int who, Prepare&& prepare, Body&& body)
{
    double cpu = 0;
    for (auto _ : state) {
        prepare();
        const double c0 = CpuSeconds(who);
        const auto t0 = std::chrono::steady_clock::now();
        if (!body()) {
            state.SkipWithError("publish failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        cpu += CpuSeconds(who) - c0;
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu / double(state.iterations()));
}

bool SameAsLocal(const QStringList& files)
{
    for (const QString& f : files)
        if (QFileInfo(Setup().Target() + "/" + QFileInfo(f).fileName()).size() != QFileInfo(f).size())
            return false;
    return true;
}

// Our publish run over `paths`, with the trace the window keeps.
bool OurRun(const QStringList& paths)
{
    TSetup& s = Setup();
    TskFTP ftp;
    QStringList trace;
    ftp.OnFirePITrail = [&](QObject*, TPIDirections d, const QString& m) {
        static const char* const kPrefix[] = {"CLIENT: ", "SERVER: ", "INFO: "};
        trace << QString::fromLatin1(kPrefix[int(d)]) + m;
    };
    ftp.OnTransfer = [&](QObject*, qint64 n, const QByteArray&) {
        trace << QStringLiteral("TRANSFER: ") + QString::number(n) + QStringLiteral(" Bytes");
    };
    ftp.SetRaiseErrors(false);
    ftp.SetWinsockLoaded(true);
    ftp.SetRemoteHost("127.0.0.1");
    ftp.SetRemotePort(s.port);
    ftp.SetUser("alice");
    ftp.SetPassword("secret");
    ftp.SetPassive(true);
    ftp.SetTransferMode(tmBinary);
    ftp.SetAction(ftpLogon);
    ftp.SetRemotePath("www");
    TPublishSinks sinks;
    sinks.Trace = [&](const QString& l) { trace << l; };
    const TPublishResult r = RunPublish(ftp, paths, sinks);
    WritePublishLog(s.work.path() + "/", trace);
    ftp.SetAction(ftpLogoff);
    return r.Succeeded() && SameAsLocal(paths);
}

// The publisher window: the domain's files all selected, "Logon", "Publish".
struct TWindow {
    QTemporaryDir home;
    TQuietServices quiet;
    TServicesScope scope{&quiet};
    std::unique_ptr<TMainData> data;
    std::unique_ptr<TFormw> form;
    TWindow()
    {
        ProgramHome::SetPath(home.path());
        data = std::make_unique<TMainData>(nullptr);
        data->Open();
        TQuery q;
        q.SetSessionName("ZazazaSession");
        q.SetDatabaseName("zazaza");
        q.SetSQLText("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:s)");
        q.ParamByName("s").SetAsString(kSite);
        q.ExecSQL();
        q.SetSQLText("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:s, :f)");
        for (const QString& f : Setup().files) {
            q.ParamByName("s").SetAsString(kSite);
            q.ParamByName("f").SetAsString(f);
            q.ExecSQL();
        }
        form = std::make_unique<TFormw>();
        TSitePublisherPage* p = form->SitePublisher;
        p->tsluDropDown();
        p->tslu->RefreshItems();
        p->tslu->setCurrentIndex(p->tslu->findText(kSite));
        emit p->tslu->activated(p->tslu->currentIndex());
        p->TagFtp->SetRemotePort(Setup().port);
        p->TagFtp->SetPassive(true);
        p->Edit1->setText("alice");
        p->Edit2->setText("secret");
        p->Edit3->setText("127.0.0.1");
        p->Edit4->setText("www");
        form->show();
    }
    ~TWindow() { ProgramHome::SetPath(QString()); }
    bool Publish()
    {
        TSitePublisherPage* p = form->SitePublisher;
        p->button8->click();   // a fresh session, as a user starts one
        p->daDBGrid1->SelectAll();
        p->button12->click();
        const bool ok = form->Status(3) == QLatin1String("Completed Upload");
        if (!ok)
            std::fprintf(stderr, "publish: %s\n", qPrintable(form->Status(3)));
        p->Button9->click();
        return ok && SameAsLocal(Setup().files);
    }
};

TWindow& Window()
{
    static TWindow w;
    return w;
}

bool Lftp(bool onlyNewer)
{
    TSetup& s = Setup();
    const QString mirror = QStringLiteral("mirror -R %1 %2 %3; quit")
                               .arg(onlyNewer ? QStringLiteral("--only-newer") : QString(), s.site, QStringLiteral("www"));
    const int rc = QProcess::execute(
        "lftp", {"-u", "alice,secret", "-e", "set ftp:passive-mode true; set net:max-retries 1; " + mirror,
                 QStringLiteral("ftp://127.0.0.1:%1").arg(s.port)});
    return rc == 0 && SameAsLocal(s.files);
}

bool CurlLoop()
{
    TSetup& s = Setup();
    for (const QString& f : s.files)
        if (QProcess::execute("curl", {"-s", "-S", "-T", f,
                                       QStringLiteral("ftp://alice:secret@127.0.0.1:%1/www/").arg(s.port)})
            != 0)
            return false;
    return SameAsLocal(s.files);
}

void Counters(benchmark::State& state, int files, qint64 bytes)
{
    state.counters["files"] = files;
    state.SetBytesProcessed(state.iterations() * bytes);
}

// (a) all 500 files into an empty folder.
void BM_All_PublishRun(benchmark::State& st)
{
    Measure(st, RUSAGE_SELF, [] { Setup().EmptyRemote(); }, [] { return OurRun(Setup().files); });
    Counters(st, kFiles, Setup().bytes);
}
void BM_All_PublisherWindow(benchmark::State& st)
{
    Window();
    Measure(st, RUSAGE_SELF, [] { Setup().EmptyRemote(); }, [] { return Window().Publish(); });
    Counters(st, kFiles, Setup().bytes);
}
void BM_All_LftpMirror(benchmark::State& st)
{
    Measure(st, RUSAGE_CHILDREN, [] { Setup().EmptyRemote(); }, [] { return Lftp(false); });
    Counters(st, kFiles, Setup().bytes);
}
void BM_All_CurlPerFile(benchmark::State& st)
{
    Measure(st, RUSAGE_CHILDREN, [] { Setup().EmptyRemote(); }, [] { return CurlLoop(); });
    Counters(st, kFiles, Setup().bytes);
}

// (b) 25 changed files.
QStringList gChanged;
void BM_Changed_PublishRun(benchmark::State& st)
{
    Measure(st, RUSAGE_SELF, [] { gChanged = Setup().PrepareChanged(); }, [] { return OurRun(gChanged); });
    st.counters["files"] = kChanged;
}
void BM_Changed_LftpOnlyNewer(benchmark::State& st)
{
    Measure(st, RUSAGE_CHILDREN, [] { gChanged = Setup().PrepareChanged(); }, [] { return Lftp(true); });
    st.counters["files"] = kChanged;
}
} // namespace

BENCHMARK(BM_All_PublishRun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_All_PublisherWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_All_LftpMirror)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_All_CurlPerFile)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Changed_PublishRun)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Changed_LftpOnlyNewer)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (Setup().port == 0) {
        std::fprintf(stderr, "pyftpdlib did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
