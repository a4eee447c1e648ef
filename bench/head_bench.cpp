// Shaping and reading page heads: the normaliser and the META reader over real pages (the
// HTML pages under /usr/share/doc, cycled; the golden test pages when there are none), for
// 1,000 and 10,000 pages. Pages are in memory, so this measures the work, not the disk.
#include "composer/head/HeadExceptions.h"
#include "composer/head/HeadNormaliser.h"
#include "composer/reader/MetaReader.h"

#include <QDirIterator>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Loads the page set once, on the first call; every later call returns the same list, and the
// benchmarks only read it.
const QList<QByteArray>& Pages()
{
    static const QList<QByteArray> pages = [] {
        QList<QByteArray> out;
        // The roots are tried in order, and the loop stops at the first root that yields any
        // readable page, so the golden pages are read only when no HTML file could be opened under
        // the first root.
        for (const QString root : {QStringLiteral("/usr/share/doc"), QStringLiteral(BREVIN_SOURCE_DIR "/tests/data/head/golden")}) {
            QDirIterator it(root, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                if (f.open(QIODevice::ReadOnly)) out << f.readAll();
            }
            if (!out.isEmpty()) break;
        }
        return out;
    }();
    return pages;
}

void ShapeAndRead(benchmark::State& state, bool read)
{
    const auto& pages = Pages();
    // With no pages the benchmark is marked as an error before the modulo below could divide by a
    // size of zero.
    if (pages.isEmpty()) { state.SkipWithError("no pages"); return; }
    const int count = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        int shaped = 0;
        for (int i = 0; i < count; ++i) {
            // Cycles through the pages: with 300 pages and a count of 1000, page 0 is used for i =
            // 0, 300, 600 and 900.
            const QByteArray& page = pages[i % pages.size()];
            // bytes keeps growing across every pass of the state loop, so it holds the total that
            // SetBytesProcessed is given at the end.
            bytes += page.size();
            // A fresh context, buffer and normaliser for each page, so nothing carries over from
            // one page to the next.
            THeadContext ctx;
            TPageBuffer buf;
            buf.LoadFromBytes(page);
            THeadNormaliser n(buf, ctx);
            try {
                // The three shaping steps run in this order on the buffer; a page that throws an
                // Exception at any step is skipped and not counted in shaped.
                n.ExtractHeadSection();
                n.SetCRLFLineBreaks();
                n.SetUpMetaLines();
                if (read) {
                    const TPageCodec codec = TPageCodec::Detect(page);
                    TMetaReader reader(buf, codec);
                    TMetaReadResult r;
                    // Builds and reads the tag list for modes 1, 2 and 3, all into the one result.
                    for (int mode : {1, 2, 3}) {
                        QStringList list = TMetaReader::BuildTagList(mode);
                        reader.ReadTags(mode, list, r);
                    }
                } else {
                    benchmark::DoNotOptimize(n.ReplaceHeadSection(page, QString()));
                }
                ++shaped;
            } catch (const Exception&) {
            }
        }
        benchmark::DoNotOptimize(shaped);
    }
    // Items are the pages attempted, including those that threw.
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(bytes);
}

void BM_ShapeHeads(benchmark::State& s) { ShapeAndRead(s, false); }
void BM_ShapeAndReadHeads(benchmark::State& s) { ShapeAndRead(s, true); }

}

BENCHMARK(BM_ShapeHeads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeAndReadHeads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
