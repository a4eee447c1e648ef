// The rich-text control's Print of a 200-page document into a PDF against QTextDocument::print
// of the same document to the same printer; and Replace All of a word in a 1 MB text against
// a QTextDocument::find + insertText loop over the same text.
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richedit/FindReplaceDialog.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& Folder()
{
    // Function-local static: one folder shared by both printers, created on first use and removed
    // at program exit.
    static QTemporaryDir dir;
    return dir;
}

// About 45 lines of 12-point text to a Letter page with inch margins.
QString LongText(int lines)
{
    // One numbered line per paragraph, since setPlainText makes each newline a new block.
    QStringList l;
    for (int i = 0; i < lines; ++i)
        l << QStringLiteral("Line %1 of the long document: some words to fill the line with text.").arg(i + 1);
    return l.join(QLatin1Char('\n'));
}

void SetUpPrinter(QPrinter& printer, const QString& name)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Folder().filePath(name));
    printer.setPageSize(QPageSize(QPageSize::Letter));
}

void SetUpDocument(QTextEdit& edit, int lines)
{
    // The 12-point default is set before the text goes in, so the whole document uses it.
    QFont f = edit.document()->defaultFont();
    f.setPointSize(12);
    edit.document()->setDefaultFont(f);
    edit.setPlainText(LongText(lines));
}

// 200 × 47 gives 9,400 lines.
constexpr int kLines = 200 * 47;   // 200 pages

void BM_PrintControl(benchmark::State& state)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, QStringLiteral("control.pdf"));
    TdaCustomRichEdit edit;
    edit.SetPrinter(&printer);
    // The margins QTextDocument::print gives a document of its own: 2 cm all round.
    const double twoCm = 2.0 / 2.54;
    // Margins are given in inches: 2 / 2.54 ≈ 0.787 inch, which is 2 cm.
    edit.PrintMargins() = {twoCm, twoCm, twoCm, twoCm};
    SetUpDocument(edit, kLines);
    int pages = 0;
    for (auto _ : state)
        pages = edit.Print(QStringLiteral("bench"));
    state.counters["pages"] = pages;
}
// Fixed at three iterations because each one prints the whole document.
BENCHMARK(BM_PrintControl)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintQTextDocument(benchmark::State& state)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, QStringLiteral("qt.pdf"));
    QTextEdit edit;
    SetUpDocument(edit, kLines);
    for (auto _ : state)
        edit.document()->print(&printer);
}
BENCHMARK(BM_PrintQTextDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1 MB of text with "alpha" every ninth word.
QString MegabyteText()
{
    // Nine words with "alpha" last. i counts the words written, so alpha is every ninth word, and
    // a newline follows every twelfth (after the 12th word, ++i gives 12 and 12 % 12 is 0).
    static const QStringList words{"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit", "alpha"};
    QString text;
    text.reserve(1 << 20);
    int i = 0;
    // Stops once the text reaches 1 << 20 = 1,048,576 characters; the last word may run slightly
    // past that.
    while (text.size() < (1 << 20)) {
        text += words[i % words.size()];
        text += (++i % 12 == 0) ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return text;
}

void BM_ReplaceAllControl(benchmark::State& state)
{
    const QString text = MegabyteText();
    TdaCustomRichEdit edit;
    TdaFindReplaceDialog* dialog = edit.ReplaceDialog();
    dialog->SetFindText(QStringLiteral("alpha"));
    dialog->SetReplaceText(QStringLiteral("omega"));
    dialog->SetOptions(frHideUpDown | frReplace | frReplaceAll);
    // The end of the round is reported with a message box: answered at once.
    for (auto _ : state) {
        // Reloading the text and moving the cursor to the start are not timed. Each round needs
        // fresh text because the previous round replaced every alpha.
        state.PauseTiming();
        edit.setPlainText(text);
        QTextCursor c = edit.textCursor();
        c.setPosition(0);
        edit.setTextCursor(c);
        state.ResumeTiming();
        edit.FindReplace(dialog, true, QStringLiteral("omega"));
    }
    // Checked once after the loop: any alpha left marks the run as failed.
    if (edit.toPlainText().contains(QStringLiteral("alpha")))
        state.SkipWithError("not every word replaced");
}

void BM_ReplaceAllQTextDocument(benchmark::State& state)
{
    const QString text = MegabyteText();
    QTextEdit edit;
    for (auto _ : state) {
        state.PauseTiming();
        edit.setPlainText(text);
        state.ResumeTiming();
        QTextDocument* doc = edit.document();
        QTextCursor edits(doc);
        // The edit block groups every insertion into one undo step.
        edits.beginEditBlock();
        QTextCursor c = doc->find(QStringLiteral("alpha"), 0);
        while (!c.isNull()) {
            c.insertText(QStringLiteral("omega"));
            // The next search starts from c, which sits after the inserted "omega", so the text
            // just written is not searched again.
            c = doc->find(QStringLiteral("alpha"), c);
        }
        edits.endEditBlock();
    }
    if (edit.toPlainText().contains(QStringLiteral("alpha")))
        state.SkipWithError("not every word replaced");
}

}  // namespace

#include "platform/Services.h"

namespace {
// Messages are not shown while measuring.
class TQuietServices : public IServices {
public:
    // Every prompt returns at once: MessageDlg answers mrOk, InputQuery reports cancel and the
    // file dialogs return empty results.
    void ErrorBox(const QString&) override {}
    void ShowMessage(const QString&) override {}
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, int) override { return mrOk; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    // The clock always reads 0.
    TDateTime Now() override { return 0; }
    void ProcessMessages() override {}
};
}  // namespace

BENCHMARK(BM_ReplaceAllControl)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplaceAllQTextDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // Uses the offscreen platform when none is set, so the benchmarks run without a display; an
    // explicit setting is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TQuietServices quiet;
    // The quiet services are installed for the lifetime of scope, which covers every benchmark run
    // below.
    TServicesScope scope(&quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
