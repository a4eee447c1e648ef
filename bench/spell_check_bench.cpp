// The spell check of a whole edit control: CheckEdit over a 1 MB English text and a 1 MB page
// source (markup skipped) in a QPlainTextEdit, with a scripted dialog that answers Ignore All
// at every unknown word, and a 4 MB text to show the time grows linearly. Next to each, in the
// same run, "hunspell -l" (-H for the page) on the same text. Counters: the distinct unknown
// words each reports (ignoring case), hunspell's unknown occurrences, and hunspell's start-up
// time on an empty input. The text is the license texts of /usr/share/common-licenses.
#include "bench/support/BenchMain.h"
#include "platform/ProgramHome.h"
#include "platform/QtServices.h"
#include "spell/SpellDlg.h"
#include "tests/support/ScriptedSpellDialog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {
// Message boxes would wait for a user: they go to the console.
class TQuietServices : public TQtServices {
public:
    void ErrorBox(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void ShowMessage(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons, int) override {
        std::fprintf(stderr, "dialog: %s\n", qPrintable(text));
        return mrOk;
    }
};

struct THome {
    QTemporaryDir dir;
    TQuietServices quiet;
    TServicesScope scope{&quiet};
    THome() {
        ProgramHome::SetPath(dir.path());
        ProgramHome::Ensure();
    }
    QString File(const QString& name) const { return dir.filePath(name); }
};

THome& Home() {
    static THome home;
    return home;
}

QString Licenses() {
    static const QString text = [] {
        QString all;
        QSet<QString> seen;
        const QDir dir(QStringLiteral("/usr/share/common-licenses"));
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name)) {
            const QString real = f.canonicalFilePath();
            if (seen.contains(real)) continue;
            seen.insert(real);
            QFile in(real);
            if (in.open(QIODevice::ReadOnly)) all += QString::fromUtf8(in.readAll()) + QLatin1Char('\n');
        }
        if (all.isEmpty()) {
            QFile words(QStringLiteral(BREVIN_SOURCE_DIR "/tools/dictbuilder/words-en.txt"));
            if (words.open(QIODevice::ReadOnly)) all = QString::fromUtf8(words.readAll()).replace('\n', ' ');
        }
        return all;
    }();
    return text;
}

QString Repeated(const QString& text, qsizetype size) {
    QString out;
    out.reserve(size + text.size());
    while (out.size() < size) out += text;
    out.truncate(size);
    return out;
}

// The license texts as a page: each paragraph a <p> with attributes, sections with headings
// and links, the text's own "&", "<" and ">" as character references.
QString PageSource(qsizetype size) {
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\">"
                                  "<title>Licenses</title></head>\n<body class=\"licenses\">\n");
    const QStringList paragraphs = Licenses().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    int n = 0;
    while (page.size() < size) {
        for (const QString& p : paragraphs) {
            if (n % 8 == 0)
                page += QStringLiteral("<div class=\"section\" id=\"s%1\"><h2 class=\"title\">Section&nbsp;%1</h2>"
                                       "<a href=\"https://example.org/licenses/section-%1.html\" title=\"permalink\">#</a></div>\n")
                            .arg(n / 8);
            QString body = p;
            body.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
            page += QStringLiteral("<p class=\"para\" id=\"p%1\" data-hash=\"%2\">").arg(n).arg(qHash(p), 0, 16) + body +
                    QStringLiteral("</p>\n");
            ++n;
            if (page.size() >= size) break;
        }
    }
    return page + QStringLiteral("</body>\n</html>\n");
}

const QString& Text(int which) {
    static const QString english1 = Repeated(Licenses(), 1 << 20);
    static const QString page1 = PageSource(1 << 20);
    static const QString english4 = Repeated(Licenses(), 4 << 20);
    return which == 0 ? english1 : which == 1 ? page1 : english4;
}

QString TextFile(int which) {
    const QString path = Home().File(QStringLiteral("text%1.txt").arg(which));
    if (!QFileInfo::exists(path)) {
        QFile out(path);
        if (out.open(QIODevice::WriteOnly)) out.write(Text(which).toUtf8());
    }
    return path;
}

void BM_CheckEdit(benchmark::State& state) {
    const int which = int(state.range(0));
    Home();
    QWidget window;
    auto* edit = new QPlainTextEdit(&window);
    int distinct = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit->setPlainText(Text(which));
        // A new checker each round: its Ignore All list starts empty.
        auto spell = std::make_unique<TSpellDlg>(&window);
        spell->SetDictionaryName(QStringLiteral("brevin.dct"));
        spell->SetUserDictionary(QStringLiteral("CUSTOM.DCT"));
        spell->SetAutoCorrectList(QStringLiteral("autofix.txt"));
        spell->SetSupportHTML(which == 1);
        spell->SetAutoSuggest(false);
        spell->SetShowCompletedDialog(false);
        TScriptedSpellDialog* dialog = TScriptedSpellDialog::Install(*spell);
        dialog->DefaultAction = saSkipAll;
        dialog->FillSuggestions = false;
        state.ResumeTiming();
        spell->CheckEdit(edit);
        state.PauseTiming();
        distinct = int(dialog->Shown.size());
        if (qEnvironmentVariableIsSet("SPELL_BENCH_WORDS"))
            std::fprintf(stderr, "unknown: %s\n", qPrintable(dialog->Shown.join(' ')));
        spell.reset();
        state.ResumeTiming();
    }
    state.counters["unknown_distinct"] = distinct;
    state.counters["MB"] = double(Text(which).size()) / (1 << 20);
    state.SetBytesProcessed(int64_t(state.iterations()) * Text(which).size());
}

// hunspell -l on the same text: the misspelt words of the input, one a line.
void BM_Hunspell(benchmark::State& state) {
    const int which = int(state.range(0));
    const QString file = TextFile(which);
    QStringList args = {QStringLiteral("-l"), QStringLiteral("-d"), QStringLiteral("en_US")};
    if (which == 1) args << QStringLiteral("-H");
    auto run = [&](const QString& input, QByteArray* output) {
        QProcess hun;
        hun.setStandardInputFile(input);
        hun.start(QStringLiteral("hunspell"), args);
        if (!hun.waitForFinished(600000)) return false;
        if (output) *output = hun.readAllStandardOutput();
        return hun.exitStatus() == QProcess::NormalExit;
    };
    QByteArray out;
    if (!run(file, &out)) {
        state.SkipWithError("hunspell with en_US is not installed");
        return;
    }
    for (auto _ : state) run(file, &out);
    QSet<QString> distinct;
    int occurrences = 0;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty()) {
            ++occurrences;
            distinct.insert(QString::fromUtf8(line).toLower());
        }
    if (qEnvironmentVariableIsSet("SPELL_BENCH_WORDS"))
        std::fprintf(stderr, "hunspell: %s\n", qPrintable(QStringList(distinct.begin(), distinct.end()).join(' ')));
    QElapsedTimer start;
    start.start();
    run(QStringLiteral("/dev/null"), nullptr);
    state.counters["startup_ms"] = double(start.nsecsElapsed()) / 1e6;
    state.counters["unknown_distinct"] = int(distinct.size());
    state.counters["unknown_occurrences"] = occurrences;
    state.counters["MB"] = double(Text(which).size()) / (1 << 20);
    state.SetBytesProcessed(int64_t(state.iterations()) * Text(which).size());
}

// 0: English 1 MB, 1: page source 1 MB, 2: English 4 MB.
BENCHMARK(BM_CheckEdit)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Hunspell)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BREVIN_BENCHMARK_MAIN()
