// Rich text in and out: a 1 MB RTF document loaded into a QTextDocument and saved again with
// the program's reader and writer, against setHtml / toHtml of the same content; and 10,000
// short rich-text blobs turned into plain text (the grid's cell preview) against setHtml +
// toPlainText of the same texts.
#include "bench/support/BenchMain.h"
#include "controls/richedit/RichTextFormats.h"
#include "data/RtfDocument.h"
#include "data/RtfText.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

// About 1 MB of formatted paragraphs: fonts, colours, styles, indents, tabs, bullets.
const QByteArray& LargeRtf()
{
    // Built once, on first call: a header with two fonts and a colour table, then paragraphs until
    // the data reaches 1024 × 1024 bytes, then the closing brace.
    static const QByteArray rtf = [] {
        QByteArray r = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                       "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";
        int i = 0;
        while (r.size() < 1024 * 1024) {
            // i++ % 4 cycles through the four kinds of paragraph: 0, 1, 2, 3, 0, and so on.
            switch (i++ % 4) {
            case 0: r += "\\pard\\qc\\sb120\\f1\\fs32\\b A heading of the page\\b0\\par\r\n"; break;
            case 1:
                r += "\\pard\\li360\\fi-360\\tx1440\\f0\\fs20 Plain, \\b bold\\b0 , \\i italic\\i0 , \\cf1 red\\cf0 "
                     "and \\ul underlined\\ulnone  words\\tab in a paragraph of some length that wraps\\par\r\n";
                break;
            case 2:
                // Exercises the reader's hex and Unicode escapes inside a bulleted paragraph.
                r += "\\pard{\\*\\pn\\pnlvlblt}\\fi-720\\li720 A bulleted line with caf\\'e9 and \\u8364?\\par\r\n";
                break;
            default: r += "\\pard\\qj\\cf2 Justified navy text for the remaining part of the paragraph.\\par\r\n"; break;
            }
        }
        return r + "}";
    }();
    return rtf;
}

const QString& LargeHtml()
{
    // The HTML is made once from the same RTF through the program's reader, so both load
    // benchmarks hold the same content.
    static const QString html = [] {
        QTextDocument doc;
        QTextCursor c(&doc);
        InsertRtfDocument(c, ReadRtf(LargeRtf()));
        return doc.toHtml();
    }();
    return html;
}

void BM_LoadRtf(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument doc;
        // Undo is off in both load loops so that neither one records undo steps.
        doc.setUndoRedoEnabled(false);
        QTextCursor c(&doc);
        InsertRtfDocument(c, ReadRtf(LargeRtf()));
        benchmark::DoNotOptimize(doc.blockCount());
    }
    // Bytes processed is iterations × the RTF size, which gives a throughput figure.
    state.SetBytesProcessed(state.iterations() * LargeRtf().size());
}
BENCHMARK(BM_LoadRtf)->Unit(benchmark::kMillisecond);

void BM_LoadHtmlPeer(benchmark::State& state)
{
    const QString& html = LargeHtml();
    for (auto _ : state) {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.blockCount());
    }
}
BENCHMARK(BM_LoadHtmlPeer)->Unit(benchmark::kMillisecond);

void BM_SaveRtf(benchmark::State& state)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    // The document is loaded once outside the loop; each iteration only converts it back and
    // writes the RTF.
    InsertRtfDocument(c, ReadRtf(LargeRtf()));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRtf(RtfDocumentOf(doc)));
}
BENCHMARK(BM_SaveRtf)->Unit(benchmark::kMillisecond);

void BM_SaveHtmlPeer(benchmark::State& state)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    InsertRtfDocument(c, ReadRtf(LargeRtf()));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.toHtml());
}
BENCHMARK(BM_SaveHtmlPeer)->Unit(benchmark::kMillisecond);

QList<QByteArray> ShortBlobs()
{
    QList<QByteArray> blobs;
    // Ten thousand short blobs that differ only in the note number.
    for (int i = 0; i < 10000; ++i)
        blobs.append("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Note " + QByteArray::number(i)
                     + " about \\b page\\b0  keywords\\par}");
    return blobs;
}

void BM_PreviewTexts(benchmark::State& state)
{
    const QList<QByteArray> blobs = ShortBlobs();
    for (auto _ : state)
        for (const QByteArray& b : blobs)
            benchmark::DoNotOptimize(RichTextToPlainText(b));
}
BENCHMARK(BM_PreviewTexts)->Unit(benchmark::kMillisecond);

void BM_PreviewTextsHtmlPeer(benchmark::State& state)
{
    QStringList html;
    // The peer's HTML is made from the same blobs outside the timed loop, so only setHtml and
    // toPlainText are measured.
    for (const QByteArray& b : ShortBlobs()) {
        QTextDocument doc;
        QTextCursor c(&doc);
        InsertRtfDocument(c, ReadRtf(b));
        html.append(doc.toHtml());
    }
    for (auto _ : state)
        for (const QString& h : html) {
            QTextDocument doc;
            doc.setHtml(h);
            benchmark::DoNotOptimize(doc.toPlainText());
        }
}
BENCHMARK(BM_PreviewTextsHtmlPeer)->Unit(benchmark::kMillisecond);

}  // namespace

BREVIN_BENCHMARK_MAIN();
