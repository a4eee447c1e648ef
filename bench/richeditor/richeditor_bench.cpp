// Opening the editor window on a 1 MB document: the window built, the text copied in, laid out
// and painted for the first time, against a QTextEdit of the editing area's size shown over a
// clone of the same document and painted. Both end with the whole document laid out.
#include "bench/support/BenchMain.h"
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richeditor/RichEditForm.h"
#include "platform/Services.h"

#include <QAbstractTextDocumentLayout>
#include <QTextEdit>

namespace {

// About 1 MB of formatted paragraphs: fonts, colours, styles, indents, tabs, bullets.
QByteArray LargeRtf()
{
    QByteArray r = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                   "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";
    int i = 0;
    while (r.size() < 1024 * 1024) {
        switch (i++ % 4) {
        case 0: r += "\\pard\\qc\\sb120\\f1\\fs32\\b A heading of the page\\b0\\par\r\n"; break;
        case 1:
            r += "\\pard\\li360\\fi-360\\tx1440\\f0\\fs20 Plain, \\b bold\\b0 , \\i italic\\i0 , \\cf1 red\\cf0 "
                 "and \\ul underlined\\ulnone  words\\tab in a paragraph of some length that wraps\\par\r\n";
            break;
        case 2: r += "\\pard{\\*\\pn\\pnlvlblt}\\fi-720\\li720 A bulleted line with caf\\'e9 and \\u8364?\\par\r\n"; break;
        default: r += "\\pard\\qj\\cf2 Justified navy text for the remaining part of the paragraph.\\par\r\n"; break;
        }
    }
    return r + "}";
}

TdaCustomRichEdit& Source()
{
    static TdaCustomRichEdit* edit = [] {
        auto* e = new TdaCustomRichEdit;
        e->SetRichText(LargeRtf());
        e->resize(602, 330);
        return e;
    }();
    return *edit;
}

void LayOutAll(QTextEdit* edit)
{
    // The document's height forces the layout of every block, as the scroll bar needs it.
    benchmark::DoNotOptimize(edit->document()->documentLayout()->documentSize().height());
}

void BM_OpenEditor(benchmark::State& state)
{
    TdaCustomRichEdit& source = Source();
    for (auto _ : state) {
        TdaRichEditForm form(&source);
        form.resize(602, 428);
        form.show();
        LayOutAll(form.RichEdit1());
        benchmark::DoNotOptimize(form.grab());
        form.Exit1Click();
    }
    state.counters["blocks"] = source.document()->blockCount();
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

void BM_OpenQTextEditPeer(benchmark::State& state)
{
    TdaCustomRichEdit& source = Source();
    for (auto _ : state) {
        QTextEdit edit;
        edit.setDocument(source.document()->clone(&edit));
        edit.resize(602, 330);
        edit.show();
        LayOutAll(&edit);
        benchmark::DoNotOptimize(edit.grab());
    }
}
BENCHMARK(BM_OpenQTextEditPeer)->Unit(benchmark::kMillisecond);

}  // namespace

BREVIN_BENCHMARK_MAIN();
