// The toolkit's TCP/IP tools on loopback, each next to a peer in the same run:
// - a whois answer of about 1 MB shown line by line in the window's results, against curl's
//   telnet client reading the same answer from the same responder;
// - 200 host lookups of "localhost" through the window (reply lines in its list) and
//   through the lookup component alone (worker threads, results queued back), against the
//   same resolver calls made one after another in place.
// Wall time is the iteration time.
#include "controls/richedit/DBRichEdit.h"
#include "net/HostResolver.h"
#include "net/NestedWait.h"
#include "net/SkIPInfo.h"
#include "net/SkIPPort.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "toolkit/Formw.h"
#include "toolkit/TcpIpToolsPage.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
// Each line is 14 bytes of prefix, 6 digits, 58 w and CR LF, which makes 80 bytes.
constexpr int kLines = 12500;          // 80 bytes each: 1,000,000 bytes
// The lookups are issued in batches of 50, so 200 makes four batches.
constexpr int kLookups = 200;

// Errors and dialogs go to standard error, plain messages are dropped, and every MessageDlg gets
// mrOk.
class TQuietServices : public IServices {
public:
    void ErrorBox(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void ShowMessage(const QString&) override {}
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons, int) override
    {
        std::fprintf(stderr, "dialog: %s\n", qPrintable(text));
        return mrOk;
    }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    TDateTime Now() override { return 0; }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
};

// Answers every connection's first line with the same text, then hangs up.
class TResponder {
public:
    // The answer is built once and sent whole to each connection. The listener binds port 0 on
    // loopback, and getsockname gives the port the system chose.
    TResponder()
    {
        for (int i = 0; i < kLines; ++i)
            FAnswer += QByteArray("registry line ") + QByteArray::number(i).rightJustified(6, '0')
                       + QByteArray(58, 'w') + "\r\n";
        FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FListen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(FListen, 8);
        socklen_t len = sizeof a;
        ::getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len);
        FPort = ntohs(a.sin_port);
        FThread = std::thread([this] {
            for (;;) {
                // Serves one connection at a time. The destructor's shutdown makes accept fail,
                // and FStop catches a connection accepted during it.
                const int c = ::accept(FListen, nullptr, nullptr);
                if (c < 0 || FStop)
                    return;
                char ch = 0;
                while (::recv(c, &ch, 1, 0) == 1 && ch != '\n') {
                }
                ::send(c, FAnswer.constData(), size_t(FAnswer.size()), MSG_NOSIGNAL);
                ::close(c);
            }
        });
    }
    ~TResponder()
    {
        FStop = true;
        ::shutdown(FListen, SHUT_RDWR);
        ::close(FListen);
        FThread.join();
    }
    quint16 Port() const { return FPort; }
    qint64 Size() const { return FAnswer.size(); }

private:
    QByteArray FAnswer;
    int FListen = -1;
    quint16 FPort = 0;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

// One responder for the whole run, built on first use and shared by both whois benchmarks and the
// window.
TResponder& Responder()
{
    static TResponder r;
    return r;
}

// The statics are built in order: home, services and scope before the form, so the program home is
// set before the TFormw exists. The form is built once, with luh given the responder's address and
// tDomain the name to query.
TFormw& Window()
{
    static QTemporaryDir home;
    static TQuietServices quiet;
    static TServicesScope scope(&quiet);
    static TFormw* form = [] {
        ProgramHome::SetPath(home.path());
        auto* f = new TFormw;
        f->TcpIpTools->luh->setEditText(QStringLiteral("127.0.0.1:%1").arg(Responder().Port()));
        f->TcpIpTools->tDomain->setText(QStringLiteral("example.test"));
        return f;
    }();
    return *form;
}

// Passes on the result of Run, with a limit of 60000 ms.
bool Wait(const std::function<bool()>& done)
{
    NestedWait wait(nullptr);
    return wait.Run(done, 60000);
}

// Times each run itself with steady_clock and reports it through SetIterationTime, which the
// manual-time registrations use. A failed run skips the benchmark with an error and ends the loop.
template <class F> void Measure(benchmark::State& st, F&& run)
{
    for (auto _ : st) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = run();
        const auto t1 = std::chrono::steady_clock::now();
        if (!ok) {
            st.SkipWithError("run failed");
            return;
        }
        st.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

void BM_Whois_Window(benchmark::State& st)
{
    TTcpIpToolsPage* tools = Window().TcpIpTools;
    const QString last = QStringLiteral("registry line %1").arg(kLines - 1, 6, 10, QLatin1Char('0'));
    Measure(st, [&] {
        tools->WhoisLookup->click();
        return Wait([&] {
            // The wait ends only when the socket has closed and the last block of the results
            // starts with the final answer line.
            return !tools->IPPort1->SocketOpen() && tools->mresponse->document()->lastBlock().text().startsWith(last);
        });
    });
    // Counts the answer's size, 1,000,000 bytes, for each iteration.
    st.SetBytesProcessed(st.iterations() * Responder().Size());
}

void BM_Whois_Curl(benchmark::State& st)
{
    Measure(st, [&] {
        QProcess curl;
        // curl's telnet scheme opens a plain TCP connection to the responder. The query line goes
        // in on curl's standard input.
        curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("telnet://127.0.0.1:%1").arg(Responder().Port())});
        if (!curl.waitForStarted(5000))
            return false;
        curl.write("example.test\r\n");
        // Closing the write channel ends curl's input after the one line.
        curl.closeWriteChannel();
        QByteArray all;
        // Reads until curl has exited and nothing is left unread. The run counts only if exactly
        // the answer's size arrived.
        while (curl.state() != QProcess::NotRunning || curl.bytesAvailable() > 0) {
            curl.waitForReadyRead(1000);
            all += curl.readAllStandardOutput();
        }
        return all.size() == Responder().Size();
    });
    st.SetBytesProcessed(st.iterations() * Responder().Size());
}

void BM_HostLookup_Window(benchmark::State& st)
{
    TTcpIpToolsPage* tools = Window().TcpIpTools;
    tools->THOST22->setText(QStringLiteral("localhost"));
    Measure(st, [&] {
        // Each run starts from a reset page, then sends 4 batches of 50 clicks, waiting after each
        // batch until PendingList is empty. A timed-out wait fails the run.
        tools->ResetAllClick();
        for (int i = 0; i < kLookups; i += 50) {
            for (int j = 0; j < 50; ++j)
                tools->HostLookupClick();
            if (!Wait([&] { return tools->PendingList.isEmpty(); }))
                return false;
        }
        return true;
    });
}

void BM_HostLookup_Component(benchmark::State& st)
{
    TskIPInfo info;
    info.SetWinsockLoaded(true);
    // The completion callback counts replies. done is reset at the start of each run and must
    // reach 200 for the run to count.
    int done = 0;
    info.OnRequestComplete = [&](QObject*, int, int, const QString&) { ++done; };
    Measure(st, [&] {
        done = 0;
        for (int i = 0; i < kLookups; i += 50) {
            for (int j = 0; j < 50; ++j)
                info.SetHostName(QStringLiteral("localhost"));
            // Each batch of 50 must drain within the wait's limit before the next batch is queued.
            if (!Wait([&] { return info.PendingRequests() == 0; }))
                return false;
        }
        return done == kLookups;
    });
}

void BM_HostLookup_InPlace(benchmark::State& st)
{
    // The same resolver calls are made one after another on this thread, and any nonzero result
    // fails the run.
    const std::shared_ptr<IHostResolver> resolver = SystemHostResolver();
    Measure(st, [&] {
        for (int i = 0; i < kLookups; ++i) {
            THostEntry entry;
            if (resolver->HostByName(QStringLiteral("localhost"), entry) != 0)
                return false;
        }
        return true;
    });
}
} // namespace

// Manual time means the reported time is what Measure passed to SetIterationTime, over exactly 5
// iterations.
BENCHMARK(BM_Whois_Window)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Whois_Curl)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostLookup_Window)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostLookup_Component)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostLookup_InPlace)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Offscreen is used unless QT_QPA_PLATFORM is already set, so the window needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
