// The combo box over 10,000 items against an editable QComboBox with an inline QCompleter
// (case-insensitive) over the same items, in the same run:
// - type-ahead: one keystroke whose only match is the last item, from an empty text;
// - dropping the list down (and closing it again).
#include "bench/support/BenchMain.h"
#include "controls/combo/DBComboBox.h"
#include "controls/combo/PopupListbox.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// The offscreen platform warns at every raise of a window; neither side's time should be
// spent writing that.
const bool Quiet = [] {
    // A handler that drops every Qt message; the lambda runs at static initialisation, so it is in
    // place before any window exists.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return true;
}();

// The minimum of the repetitions' times, added as an extra statistic to each benchmark.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

constexpr int ItemCount = 10000;

QStringList ItemTexts()
{
    // 9,999 numbered items padded to five digits, then one starting with Z, so typing z matches
    // only the last item; e.g. i = 7 gives "Item number 00007".
    QStringList texts;
    for (int i = 0; i < ItemCount - 1; ++i)
        texts << QStringLiteral("Item number %1").arg(i, 5, 10, QLatin1Char('0'));
    texts << QStringLiteral("Zulu, the last item");
    return texts;
}

// A press and a release of z sent directly to the target, bypassing the event queue, so each step
// handles the keystroke completely.
void TypeZ(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(target, &release);
}

// A shown window holding the control, focused.
struct TWindow {
    QWidget Form;
    explicit TWindow(QWidget* control)
    {
        auto* layout = new QVBoxLayout(&Form);
        layout->addWidget(control);
        Form.resize(300, 80);
        Form.show();
        Form.activateWindow();
        QApplication::setActiveWindow(&Form);
        // Pending show and activation events are processed before the control is used.
        QApplication::processEvents();
    }
};

struct TOurCombo {
    // Member order matters: Combo is created first, then handed to the window, whose layout
    // reparents it to the form, which deletes it.
    TdaDBComboBox* Combo = new TdaDBComboBox;
    TWindow Window{Combo};
    TOurCombo()
    {
        TStringList items;
        for (const QString& s : ItemTexts())
            items.Add(s);
        Combo->SetItems(items);
        // The check after the type-ahead loop expects the text to read the last item once z is
        // typed; this setting is turned on for that.
        Combo->SetShowMatchText(true);
        Combo->EditWidget()->setFocus();
        QApplication::processEvents();
    }
};

struct TPeerCombo {
    QComboBox* Combo = new QComboBox;
    TWindow Window{Combo};
    TPeerCombo()
    {
        Combo->setEditable(true);
        Combo->setInsertPolicy(QComboBox::NoInsert);
        Combo->addItems(ItemTexts());
        // An inline, case-insensitive completer over the combo's own model, with no insertion of
        // typed text, so both sides complete in place over the same 10,000 items.
        auto* completer = new QCompleter(Combo->model(), Combo);
        completer->setCompletionMode(QCompleter::InlineCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        Combo->setCompleter(completer);
        Combo->setMaxVisibleItems(8);
        Combo->lineEdit()->setFocus();
        QApplication::processEvents();
    }
};

void BM_TypeAhead_Combo(benchmark::State& state)
{
    TOurCombo c;
    for (auto _ : state) {
        // Resetting the text is untimed, so each timed step starts from an empty text.
        state.PauseTiming();
        c.Combo->SetItemIndex(-1);
        state.ResumeTiming();
        TypeZ(c.Combo->EditWidget());
    }
    // Checked once after the loop; a wrong text marks the run as failed instead of reporting a
    // time for something else.
    if (c.Combo->Text() != QStringLiteral("Zulu, the last item"))
        state.SkipWithError("no completion");
}
BENCHMARK(BM_TypeAhead_Combo)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

void BM_TypeAhead_QComboBoxCompleter(benchmark::State& state)
{
    TPeerCombo c;
    for (auto _ : state) {
        state.PauseTiming();
        c.Combo->lineEdit()->clear();
        state.ResumeTiming();
        TypeZ(c.Combo->lineEdit());
    }
    // Compared ignoring case, so either case of the leading letter passes.
    if (c.Combo->lineEdit()->text().compare(QStringLiteral("Zulu, the last item"), Qt::CaseInsensitive) != 0)
        state.SkipWithError("no completion");
}
BENCHMARK(BM_TypeAhead_QComboBoxCompleter)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

void BM_DropDown_Combo(benchmark::State& state)
{
    TOurCombo c;
    // Both drop-down benchmarks start with the middle item, index 5000, current.
    c.Combo->SetItemIndex(5000);
    for (auto _ : state) {
        c.Combo->DropDown();
        c.Combo->CloseUp(false);
    }
    // After the loop the popup list must exist and hold all 10,000 items, or the run is marked as
    // failed.
    if (!c.Combo->PopupList() || c.Combo->PopupList()->Count() != ItemCount)
        state.SkipWithError("list not filled");
}
BENCHMARK(BM_DropDown_Combo)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

void BM_DropDown_QComboBox(benchmark::State& state)
{
    TPeerCombo c;
    c.Combo->setCurrentIndex(5000);
    for (auto _ : state) {
        c.Combo->showPopup();
        c.Combo->hidePopup();
    }
}
BENCHMARK(BM_DropDown_QComboBox)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

} // namespace

BREVIN_BENCHMARK_MAIN();
