// HTTP downloads on loopback: a 100 MB file from http.server (tests/data/http/http_peer.py)
// through TickHTTP (worker thread) and TskHTTP (command-reply layer), each writing the body
// to a local file, compared in the same run with curl -o against the same server. Wall time
// is the iteration time; cpu_s is the CPU seconds of our client (this process, all its
// threads) or of curl (its child process).
#include "net/SkHTTP.h"
#include "net/TickHTTP.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <sys/resource.h>

namespace {
// 100 << 20 is 104,857,600 bytes; every download must leave a file of exactly this size.
constexpr qint64 kSize = 100LL << 20;

// Writes the payload and starts the Python server in a temporary folder; port stays 0 when the
// server never reports one, which main checks.
struct TServer {
    QTemporaryDir root;
    QProcess process;
    quint16 port = 0;

    TServer()
    {
        QFile f(root.filePath("big.bin"));
        f.open(QIODevice::WriteOnly);
        // A fixed seed gives the same payload bytes on every run.
        std::mt19937_64 gen(42);
        std::vector<quint64> block(1 << 17);
        // Each pass writes one block of 1 << 17 quint64 values, which is 1 MiB, so the loop runs
        // 100 times to reach kSize.
        for (qint64 done = 0; done < kSize; done += qint64(block.size() * 8)) {
            for (auto& v : block)
                v = gen();
            f.write(reinterpret_cast<const char*>(block.data()), qint64(block.size() * 8));
        }
        f.close();
        process.start("/usr/bin/python3", {QStringLiteral(BREVIN_SOURCE_DIR "/tests/data/http/http_peer.py"), root.path(),
                                           root.filePath("access.log")});
        if (!process.waitForStarted(5000))
            return;
        QByteArray out;
        // Reads the server's output for up to about 100 waits of 100 ms each, stopping once a
        // whole line has arrived.
        for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
            process.waitForReadyRead(100);
            out += process.readAllStandardOutput();
        }
        // Only a line starting with "PORT " sets the port; any other output leaves it at 0.
        if (out.startsWith("PORT "))
            port = quint16(out.mid(5).trimmed().toInt());
    }
    // Asks the server to stop, kills it if it has not stopped within 3 s, then waits again so the
    // process is reaped.
    ~TServer()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(3000);
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/big.bin").arg(port); }
    QString Target(const char* name) const { return root.filePath(QLatin1String(name)); }
};

TServer& Server()
{
    // Built on the first call, in main after the QCoreApplication, and destroyed at exit, which
    // stops the server.
    static TServer server;
    return server;
}

double CpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    // Adds user and system time, seconds and microseconds, for this process or for its waited-for
    // children, depending on who.
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

template <class F> void Measure(benchmark::State& state, int who, const QString& target, F&& body)
{
    double cpu = 0;
    for (auto _ : state) {
        // The target is removed first, so the size check below sees only this iteration's file.
        QFile::remove(target);
        const double c0 = CpuSeconds(who);
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = body();
        // Manual time: only the body call is timed, not the removal of the file or the size check.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        cpu += CpuSeconds(who) - c0;
        // A failed or short download ends the whole benchmark with an error at once.
        if (!ok || QFileInfo(target).size() != kSize) {
            state.SkipWithError("download failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kSize);
    // cpu_s is the mean CPU seconds per iteration.
    state.counters["cpu_s"] = benchmark::Counter(cpu / double(state.iterations()));
}

void BM_TickHTTP_Get(benchmark::State& state)
{
    const QString target = Server().Target("tick.bin");
    Measure(state, RUSAGE_SELF, target, [&] {
        TickHTTP http;
        http.LocalFile = target;
        qint64 seen = 0;
        // Keeps the last byte count reported; success needs it to reach kSize as well as the file
        // size check in Measure.
        http.OnTransfer = [&](TickWinInet*, qint64 bytes, const QByteArray&) { seen = bytes; };
        try {
            // The check on seen after SetAction relies on the transfer being over when SetAction
            // returns; an exception from either call counts as a failure.
            http.SetURL(Server().Url());
            http.SetAction(ickhttpGet);
        } catch (const std::exception&) {
            return false;
        }
        return seen == kSize;
    });
}

void BM_TskHTTP_Get(benchmark::State& state)
{
    const QString target = Server().Target("sk.bin");
    Measure(state, RUSAGE_SELF, target, [&] {
        TskHTTP http;
        // With errors not raised, failure is read from LastErrorCode in the return value.
        http.SetRaiseErrors(false);
        http.SetWinsockLoaded(true);
        http.LocalFile = target;
        http.SetURL(Server().Url());
        http.SetAction(httpGet);
        return http.LastErrorCode() == 0;
    });
}

void BM_Curl_Get(benchmark::State& state)
{
    const QString target = Server().Target("curl.bin");
    // RUSAGE_CHILDREN counts only children that have been waited for, and QProcess::execute waits
    // for curl before it returns.
    Measure(state, RUSAGE_CHILDREN, target, [&] {
        return QProcess::execute("curl", {"-s", "-S", "-o", target, Server().Url()}) == 0;
    });
}
} // namespace

BENCHMARK(BM_TickHTTP_Get)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TskHTTP_Get)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Curl_Get)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The QCoreApplication is created before the server's QProcess, which the first Server() call
    // below creates.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (Server().port == 0) {
        fprintf(stderr, "http_peer.py did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
