// FTP transfers on loopback: 100 MB up and down through TskFTP against pyftpdlib, compared
// in the same run with curl against the same server. Wall time is the iteration time;
// the counters give the CPU seconds of our client (this process) and of curl (its child).
#include "net/NestedWait.h"
#include "net/SkFTP.h"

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
constexpr qint64 kSize = 100LL << 20;

struct TServer {
    QTemporaryDir root;
    QProcess process;
    quint16 port = 0;
    QString bigFile;

    TServer()
    {
        // The file to download, written once.
        bigFile = root.filePath("big.bin");
        QFile f(bigFile);
        f.open(QIODevice::WriteOnly);
        std::mt19937_64 gen(42);
        std::vector<quint64> block(1 << 17);
        for (qint64 done = 0; done < kSize; done += qint64(block.size() * 8)) {
            for (auto& v : block)
                v = gen();
            f.write(reinterpret_cast<const char*>(block.data()), qint64(block.size() * 8));
        }
        f.close();
        process.start("/usr/bin/python3", {QStringLiteral(BREVIN_SOURCE_DIR "/tests/data/ftp/ftpd.py"), root.path()});
        if (!process.waitForStarted(5000))
            return;
        QByteArray out;
        for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
            process.waitForReadyRead(100);
            out += process.readAllStandardOutput();
        }
        port = quint16(out.trimmed().toInt());
    }
    ~TServer()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(3000);
    }
    QString Url(const QString& name) const
    {
        return QStringLiteral("ftp://alice:secret@127.0.0.1:%1/%2").arg(port).arg(name);
    }
};

TServer& Server()
{
    static TServer server;
    return server;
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
        const double c0 = CpuSeconds(who);
        const auto t0 = std::chrono::steady_clock::now();
        if (!body()) {
            state.SkipWithError("transfer failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        cpu += CpuSeconds(who) - c0;
    }
    state.SetBytesProcessed(state.iterations() * kSize);
    state.counters["cpu_s"] = benchmark::Counter(cpu / double(state.iterations()));
}

bool Client(bool upload, bool passive)
{
    TServer& s = Server();
    TskFTP ftp;
    ftp.SetRaiseErrors(false);
    ftp.SetWinsockLoaded(true);
    ftp.SetRemoteHost("127.0.0.1");
    ftp.SetRemotePort(s.port);
    ftp.SetUser("alice");
    ftp.SetPassword("secret");
    ftp.SetPassive(passive);
    ftp.SetTransferMode(tmBinary);
    ftp.SetAction(ftpLogon);
    if (ftp.LastErrorCode() != 0)
        return false;
    if (upload) {
        ftp.SetLocalFile(s.bigFile);
        ftp.SetRemoteFile("client_up.bin");
        ftp.SetAction(ftpUpload);
    } else {
        ftp.SetLocalFile(s.root.filePath("client_down.bin"));
        ftp.SetRemoteFile("big.bin");
        ftp.SetAction(ftpDownload);
    }
    const bool ok = ftp.LastErrorCode() == 0;
    ftp.SetAction(ftpLogoff);
    return ok && (upload || QFileInfo(s.root.filePath("client_down.bin")).size() == kSize);
}

bool Curl(bool upload, bool passive)
{
    TServer& s = Server();
    QStringList args{"-s", "-S"};
    if (!passive)
        args << "--ftp-port" << "127.0.0.1";
    if (upload)
        args << "-T" << s.bigFile << s.Url("curl_up.bin");
    else
        args << "-o" << s.root.filePath("curl_down.bin") << s.Url("big.bin");
    return QProcess::execute("curl", args) == 0;
}

void BM_TskFTP_Upload(benchmark::State& st) { Measure(st, RUSAGE_SELF, [&] { return Client(true, st.range(0)); }); }
void BM_TskFTP_Download(benchmark::State& st) { Measure(st, RUSAGE_SELF, [&] { return Client(false, st.range(0)); }); }
void BM_Curl_Upload(benchmark::State& st) { Measure(st, RUSAGE_CHILDREN, [&] { return Curl(true, st.range(0)); }); }
void BM_Curl_Download(benchmark::State& st) { Measure(st, RUSAGE_CHILDREN, [&] { return Curl(false, st.range(0)); }); }
} // namespace

// Argument: 1 passive, 0 active.
BENCHMARK(BM_TskFTP_Upload)->Arg(1)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Curl_Upload)->Arg(1)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TskFTP_Download)->Arg(1)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Curl_Download)->Arg(1)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (Server().port == 0) {
        fprintf(stderr, "pyftpdlib did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
