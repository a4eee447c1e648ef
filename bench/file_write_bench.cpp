// The program's one file writer against Qt's QSaveFile (which it replaced) and a plain
// overwrite (no temporary file, no flush to disk: the floor): 1,000 pages of 8 KB written
// whole, and 100 MB written as the FTP download does it, in 64 KiB pieces. Also the first
// write into a folder of 10,000 files, which looks for stale temporary files once.
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
const QByteArray& Page()
{
    // Built once on first use; every write in BM_WritePages uses the same bytes, a little over
    // 8,000.
    static const QByteArray page = "<html>\n<head>\n<title>Page</title>\n</head>\n<body>\n" + QByteArray(8000, 'x') + "\n</body>\n</html>\n";
    return page;
}

// These values are the benchmark arguments that select the writer.
enum TWriter { kAtomic = 0, kQSaveFile = 1, kPlain = 2 };

// Each Qt path aborts on any failure, so a write that went wrong cannot pass for a fast one. The
// default branch covers kPlain and any other value.
void WriteWith(int writer, const QString& path, const QByteArray& bytes)
{
    switch (writer) {
    case kAtomic:
        TAtomicFile::WriteWhole(path, bytes);
        break;
    case kQSaveFile: {
        QSaveFile f(path);
        // QSaveFile writes to a temporary file and puts it in place only on commit.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            std::abort();
        break;
    }
    default: {
        QFile f(path);
        // Overwrites in place with no temporary file and no flush to disk.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            std::abort();
    }
    }
}

void BM_WritePages(benchmark::State& state)
{
    QTemporaryDir dir;
    QStringList paths;
    // The paths are made once, outside timing; from the second iteration on, each write replaces
    // an existing file.
    for (int i = 0; i < 1000; ++i)
        paths << dir.filePath(QStringLiteral("p%1.html").arg(i));
    for (auto _ : state)
        for (const QString& p : paths)
            WriteWith(int(state.range(0)), p, Page());
    state.SetItemsProcessed(state.iterations() * paths.size());
    state.SetLabel(state.range(0) == kAtomic ? "TAtomicFile" : state.range(0) == kQSaveFile ? "QSaveFile" : "plain overwrite");
}

void BM_WriteStream(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("download.bin"));
    const QByteArray piece(65536, 'd');
    // 1,600 pieces of 64 KiB make 102,400 KiB, which is 100 MiB.
    constexpr int kPieces = 1600;   // 100 MiB
    for (auto _ : state) {
        if (state.range(0) == kAtomic) {
            TAtomicFile f(path);
            f.Open();
            for (int i = 0; i < kPieces; ++i)
                f.Write(piece);
            // The file is committed only after all the pieces are written.
            f.Commit();
        } else {
            QSaveFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                std::abort();
            for (int i = 0; i < kPieces; ++i)
                if (f.write(piece) != piece.size())
                    std::abort();
            // The QSaveFile path flushes before committing.
            if (!f.flush() || !f.commit())
                std::abort();
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(kPieces) * piece.size());
    state.SetLabel(state.range(0) == kAtomic ? "TAtomicFile" : "QSaveFile");
}

void BM_StaleScanOfALargeFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    // Opening for writing creates each empty file, and the file is closed when f goes out of
    // scope.
    for (int i = 0; i < 10000; ++i) {
        QFile f(dir.filePath(QStringLiteral("p%1.html").arg(i)));
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
    }
    // The whole 10,000-file folder is scanned again on each iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(RemoveStaleTemporaryFiles(dir.path()));
}
}

// A fixed three iterations, since each one writes 1,000 files.
BENCHMARK(BM_WritePages)->Arg(kAtomic)->Arg(kQSaveFile)->Arg(kPlain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteStream)->Arg(kAtomic)->Arg(kQSaveFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StaleScanOfALargeFolder)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
