// Push parser throughput over the HTML pages under /usr/share/doc, fed whole and in 1 KB
// pieces, next to libxml2's HTML push parser (SAX callbacks only, no tree) on the same pages.
#include "net/TickXMLp.h"

#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Pages()
{
    static const std::vector<std::string> pages = [] {
        std::vector<std::string> out;
        QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html"), QStringLiteral("*.htm")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly))
                out.push_back(f.readAll().toStdString());
        }
        return out;
    }();
    return pages;
}

int64_t TotalBytes()
{
    int64_t n = 0;
    for (const auto& p : Pages())
        n += int64_t(p.size());
    return n;
}

void Ours(benchmark::State& state)
{
    const size_t piece = size_t(state.range(0));
    if (Pages().empty()) {
        state.SkipWithError("no pages under /usr/share/doc");
        return;
    }
    TickXMLp parser;
    int64_t events = 0;
    parser.OnBeginElement = [&](TickXMLp*, std::string_view) { ++events; };
    parser.OnEmptyElement = [&](TickXMLp*, std::string_view) { ++events; };
    parser.OnEndElement = [&](TickXMLp*, std::string_view) { ++events; };
    parser.OnText = [&](TickXMLp*, std::string_view) { ++events; };
    parser.OnComment = [&](TickXMLp*, std::string_view) { ++events; };
    for (auto _ : state) {
        for (const auto& page : Pages()) {
            parser.Reset(true);
            const std::string_view all(page);
            if (piece == 0)
                parser.Input(all);
            else
                for (size_t i = 0; i < all.size(); i += piece)
                    parser.Input(all.substr(i, piece));
            parser.Reset(true);
        }
    }
    benchmark::DoNotOptimize(events);
    state.SetBytesProcessed(int64_t(state.iterations()) * TotalBytes());
}

struct TCounter {
    int64_t events = 0;
};

void CountElement(void* ctx, const xmlChar*, const xmlChar**) { ++static_cast<TCounter*>(ctx)->events; }
void CountEnd(void* ctx, const xmlChar*) { ++static_cast<TCounter*>(ctx)->events; }
void CountText(void* ctx, const xmlChar*, int) { ++static_cast<TCounter*>(ctx)->events; }
void CountComment(void* ctx, const xmlChar*) { ++static_cast<TCounter*>(ctx)->events; }
void Silent(void*, const char*, ...) {}

void Libxml2(benchmark::State& state)
{
    const size_t piece = size_t(state.range(0));
    if (Pages().empty()) {
        state.SkipWithError("no pages under /usr/share/doc");
        return;
    }
    htmlSAXHandler sax{};
    sax.startElement = CountElement;
    sax.endElement = CountEnd;
    sax.characters = CountText;
    sax.comment = CountComment;
    sax.error = Silent;
    sax.warning = Silent;
    TCounter counter;
    for (auto _ : state) {
        for (const auto& page : Pages()) {
            htmlParserCtxtPtr ctxt = htmlCreatePushParserCtxt(&sax, &counter, nullptr, 0, nullptr, XML_CHAR_ENCODING_NONE);
            htmlCtxtUseOptions(ctxt, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
            const size_t step = piece == 0 ? page.size() : piece;
            for (size_t i = 0; i < page.size(); i += step)
                htmlParseChunk(ctxt, page.data() + i, int(std::min(step, page.size() - i)), 0);
            htmlParseChunk(ctxt, nullptr, 0, 1);
            htmlFreeParserCtxt(ctxt);
        }
    }
    benchmark::DoNotOptimize(counter.events);
    state.SetBytesProcessed(int64_t(state.iterations()) * TotalBytes());
}

}

BENCHMARK(Ours)->Arg(0)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Libxml2)->Arg(0)->Arg(1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
