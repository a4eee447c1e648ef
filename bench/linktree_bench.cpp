// The link tree (Robot Path Analysis) expanding every node of a local 1,000-page site, each
// page linked once (page i links pages 2i+1 and 2i+2), served by http.server
// (tests/data/http/http_peer.py); compared in the same run with wget --spider -r over the
// same site (which asks for every page twice, HEAD and GET). Wall time is the iteration time; cpu_s is the CPU seconds of this process (the
// toolkit window, its HTTP worker and parser) or of wget (its child process).
#include "net/TickHTTP.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "toolkit/Formw.h"
#include "toolkit/RobotPathAnalysis.h"
#include "toolkit/SearchEngineToolsPage.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

namespace {
// Pages p0.htm to p999.htm; a run passes only when every one of them is reached.
constexpr int kPages = 1000;

// Services that collect every error text instead of showing it, so a run can fail on any error
// without a dialog.
class TQuietServices : public IServices {
public:
    void ErrorBox(const QString& text) override { Errors << text; }
    void ShowMessage(const QString&) override {}
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, int) override { return mrOk; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    TDateTime Now() override { return 0; }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
    QStringList Errors;
};

struct TSite {
    QTemporaryDir root;
    QProcess process;
    quint16 port = 0;

    TSite()
    {
        // The filler is placed before and after the links, so each page carries some text besides
        // its links.
        const QByteArray filler = QByteArray("<p>Some text of the page, as pages have. ").repeated(40) + "</p>\n";
        for (int i = 0; i < kPages; ++i) {
            QByteArray page = "<html><head><title>Page " + QByteArray::number(i) + "</title></head><body>\n" + filler;
            // A binary tree: page 0 links pages 1 and 2, page 499 links only page 999 because 1000
            // is out of range, and pages 500 to 999 link nothing.
            for (const int child : {2 * i + 1, 2 * i + 2})
                if (child < kPages)
                    page += "<p><a href=\"p" + QByteArray::number(child) + ".htm\">page " + QByteArray::number(child) + "</a></p>\n";
            page += filler + "</body></html>\n";
            QFile f(root.filePath(QStringLiteral("p%1.htm").arg(i)));
            f.open(QIODevice::WriteOnly);
            f.write(page);
        }
        process.start("/usr/bin/python3", {QStringLiteral(BREVIN_SOURCE_DIR "/tests/data/http/http_peer.py"), root.path(),
                                           root.filePath("access.log")});
        if (!process.waitForStarted(5000))
            return;
        QByteArray out;
        // Reads the server's output until a whole line has come, for up to about 100 waits of 100
        // ms each; a "PORT " line sets the port.
        for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
            process.waitForReadyRead(100);
            out += process.readAllStandardOutput();
        }
        if (out.startsWith("PORT "))
            port = quint16(out.mid(5).trimmed().toInt());
    }
    ~TSite()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(3000);
    }
    QString Start() const { return QStringLiteral("http://127.0.0.1:%1/p0.htm").arg(port); }
    // Counts one request per line of the access log; a missing log counts as zero.
    int Requests() const
    {
        QFile f(root.filePath("access.log"));
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }
    // Removing the log before each iteration makes Requests count only that iteration.
    void ClearLog() const { QFile::remove(root.filePath("access.log")); }
};

TSite& Site()
{
    // Built on the first call, in main after the QApplication, and torn down at exit.
    static TSite site;
    return site;
}

double CpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

template <class F> void Measure(benchmark::State& state, int who, F&& body)
{
    double cpu = 0;
    for (auto _ : state) {
        Site().ClearLog();
        const double c0 = CpuSeconds(who);
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = body();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        // The CPU difference is added up over the iterations and averaged into cpu_s below.
        cpu += CpuSeconds(who) - c0;
        // Checks only a lower bound: wget asks for each page twice, so its log reaches 2000 lines,
        // while the link tree must reach at least 1000.
        if (!ok || Site().Requests() < kPages) {
            state.SkipWithError("not every page was fetched");
            return;
        }
    }
    state.counters["pages"] = benchmark::Counter(kPages);
    state.counters["cpu_s"] = benchmark::Counter(cpu / double(state.iterations()));
}

void BM_LinkTree_ExpandAll(benchmark::State& state)
{
    // The program home and the services are set once for all iterations, while each iteration
    // builds a new form and so starts from an empty tree.
    QTemporaryDir home;
    ProgramHome::SetPath(home.path());
    TQuietServices quiet;
    TServicesScope scope(&quiet);
    Measure(state, RUSAGE_SELF, [&] {
        TFormw form;
        TRobotPathAnalysis& robot = *form.SearchEngineTools->RobotPath;
        robot.tURL->setText(Site().Start());
        // The browse click fetches p0 and fills the tree with its links, to be found below as
        // unfetched nodes.
        robot.btnbrowseClick();
        int nodes = 1;
        // Sweeps the whole tree again until a sweep finds no unfetched node, because each
        // expansion adds new children that are themselves unfetched.
        for (bool more = true; more;) {
            more = false;
            // Nodes are collected first and expanded afterwards, because expanding changes the
            // tree the iterator walks.
            QList<QTreeWidgetItem*> unfetched;
            for (QTreeWidgetItemIterator it(robot.TreeView1); *it; ++it)
                if (TRobotPathAnalysis::IsUnfetched(*it))
                    unfetched << *it;
            for (QTreeWidgetItem* node : unfetched) {
                robot.TreeView1Expanded(node);
                // nodes counts p0 plus one per expanded node, so reaching kPages means that the
                // 999 other pages were each expanded once.
                ++nodes;
                more = true;
            }
        }
        // Any error collected by the services fails the run, even when every node was expanded.
        return quiet.Errors.isEmpty() && nodes == kPages;
    });
    ProgramHome::SetPath(QString());
}

void BM_Wget_SpiderRecursive(benchmark::State& state)
{
    QTemporaryDir work;
    Measure(state, RUSAGE_CHILDREN, [&] {
        QProcess wget;
        // The working directory is a scratch folder for wget.
        wget.setWorkingDirectory(work.path());
        // The server closes every connection (HTTP/1.0): keep-alive attempts would only stall wget.
        wget.start("wget", {"--spider", "-r", "-l", "inf", "-np", "-nv", "-nd", "--no-proxy", "--no-http-keep-alive",
                            "-e", "robots=off",
                            "-o", "/dev/null", Site().Start()});
        // Allows up to ten minutes for the crawl; a timeout or a nonzero exit code is a failure.
        return wget.waitForFinished(600000) && wget.exitCode() == 0;
    });
}
} // namespace

BENCHMARK(BM_LinkTree_ExpandAll)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wget_SpiderRecursive)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already set, so the toolkit window needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Port 0 means the server never reported a port, so main exits before running any benchmark.
    if (Site().port == 0) {
        fprintf(stderr, "http_peer.py did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
