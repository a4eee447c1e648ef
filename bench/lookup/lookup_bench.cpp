// The lookup combo over a 10,000-row lookup query: dropping the list down on a key near the
// end (locate the key, lay the grid out, show it) and one incremental-search keystroke with
// the list open (the key, and the search when its delay ends). The yardstick in the same
// run: an editable QComboBox over a QStringListModel of the same 10,000 values with a
// popup-mode QCompleter (showPopup; one prefix update). Arg 1 adds the first paint of what
// opened or changed (grabbing the list), which the event loop would do next: the lookup
// grid paints eight rows and its bar, the completer's popup the one row that matches.
#include "controls/lookup/DBLookupCombo.h"
#include "data/DaQuery.h"
#include "platform/Timers.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"
#include "tests/support/ManualTimers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {
constexpr int kRows = 10000;

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString DbFile() { return Dir().filePath(QStringLiteral("lookup.db")); }

QString Value(int i) { return QStringLiteral("entry %1 of the list").arg(i, 5, 10, QLatin1Char('0')); }

void MakeDatabase()
{
    TSqliteConnection c;
    c.Open(DbFile());
    c.Exec(QStringLiteral("CREATE TABLE Texts (Name VARCHAR(50))"));
    c.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO Texts SELECT 'entry ' || printf('%05d', i) || ' of the list' FROM n")
               .arg(kRows));
}

QStringList Values()
{
    QStringList v;
    for (int i = 1; i <= kRows; ++i)
        v << Value(i);
    return v;
}

// The combo on a shown window over the 10,000-row query, unbound, its key near the end.
struct TLookup {
    TManualTimers Timers;
    TSession Session;
    TDatabase Db;
    TdaQuery Query;
    QWidget Window;
    TdaDBLookupCombo* Combo;
    TLookup()
    {
        TDatabase::SetAliasPath(QStringLiteral("lookupdb"), DbFile());
        Session.SetSessionName(QStringLiteral("LookupSession"));
        Db.SetAliasName(QStringLiteral("lookupdb"));
        Db.SetDatabaseName(QStringLiteral("lookupdb"));
        Db.SetSessionName(QStringLiteral("LookupSession"));
        Db.SetLoginPrompt(false);
        Db.Open();
        Query.SetDatabaseName(QStringLiteral("lookupdb"));
        Query.SetSessionName(QStringLiteral("LookupSession"));
        Query.SetSQLText(QStringLiteral("SELECT * FROM Texts"));
        Query.Open();
        auto* layout = new QVBoxLayout(&Window);
        Combo = new TdaDBLookupCombo(&Window);
        layout->addWidget(Combo);
        layout->addStretch(1);
        Combo->SetLookupTable(&Query);
        Combo->SetLookupField(QStringLiteral("Name"));
        Window.resize(320, 240);
        Window.show();
        Combo->EditWidget()->setFocus();
        QApplication::processEvents();
        Combo->SetLookupValue(Value(9876));
    }
    ~TLookup() { Combo->CloseUp(false); }
};

void BM_LookupCombo_DropDown(benchmark::State& state)
{
    TLookup l;
    for (auto _ : state) {
        l.Combo->DropDown();
        if (state.range(0))
            benchmark::DoNotOptimize(l.Combo->Grid()->grab());
        state.PauseTiming();
        if (!l.Combo->GridShown() || l.Query.FieldByName(QStringLiteral("Name"))->AsString() != Value(9876))
            state.SkipWithError("not dropped down on the key");
        l.Combo->CloseUp(false);
        state.ResumeTiming();
    }
}

void BM_LookupCombo_SearchKeystroke(benchmark::State& state)
{
    TLookup l;
    TManualTimer* search = l.Timers.Of(l.Combo->Core().SearchTimer());
    l.Combo->DropDown();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The text typed so far, searched for: all of a value but its last digit.
        const QString whole = Value(9000 + (i++ % 900));
        l.Combo->SetEditText(whole.left(10));
        l.Combo->SetSel(10, 0);
        l.Combo->Core().IncrementalSearch();
        const QString digit = whole.mid(10, 1);
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit.toInt(), Qt::NoModifier, digit);
        QApplication::sendEvent(l.Combo->EditWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + digit.toInt(), Qt::NoModifier, digit);
        QApplication::sendEvent(l.Combo->EditWidget(), &release);
        search->Fire();
        if (state.range(0))
            benchmark::DoNotOptimize(l.Combo->Grid()->grab());
        state.PauseTiming();
        if (l.Query.FieldByName(QStringLiteral("Name"))->AsString().left(11) != whole.left(11))
            state.SkipWithError("the search did not find the row");
        state.ResumeTiming();
    }
}

// The yardstick: an editable QComboBox over the same values with a popup QCompleter.
struct TQtCombo {
    QStringListModel Model{Values()};
    QWidget Window;
    QComboBox* Combo;
    QCompleter* Completer;
    TQtCombo()
    {
        auto* layout = new QVBoxLayout(&Window);
        Combo = new QComboBox(&Window);
        Combo->setEditable(true);
        Combo->setModel(&Model);
        Completer = new QCompleter(&Model, Combo);
        Completer->setCompletionMode(QCompleter::PopupCompletion);
        Combo->setCompleter(Completer);
        layout->addWidget(Combo);
        layout->addStretch(1);
        Window.resize(320, 240);
        Window.show();
        Combo->setFocus();
        QApplication::processEvents();
        Combo->setCurrentIndex(9875);
    }
};

void BM_QComboBox_ShowPopup(benchmark::State& state)
{
    TQtCombo q;
    for (auto _ : state) {
        q.Combo->showPopup();
        if (state.range(0))
            benchmark::DoNotOptimize(q.Combo->view()->grab());
        state.PauseTiming();
        if (q.Combo->view()->currentIndex().row() != 9875)
            state.SkipWithError("not on the current item");
        q.Combo->hidePopup();
        state.ResumeTiming();
    }
}

void BM_QCompleter_PrefixUpdate(benchmark::State& state)
{
    // The same key typed into the combo's edit: the completer takes the new beginning.
    TQtCombo q;
    QLineEdit* edit = q.Combo->lineEdit();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString whole = Value(9000 + (i++ % 900));
        edit->setText(whole.left(10));
        edit->setCursorPosition(10);
        q.Completer->setCompletionPrefix(whole.left(10));
        q.Completer->complete();
        const QString digit = whole.mid(10, 1);
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit.toInt(), Qt::NoModifier, digit);
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + digit.toInt(), Qt::NoModifier, digit);
        QApplication::sendEvent(edit, &release);
        if (state.range(0))
            benchmark::DoNotOptimize(q.Completer->popup()->grab());
        state.PauseTiming();
        if (q.Completer->completionPrefix() != whole.left(11) || !q.Completer->currentCompletion().startsWith(whole.left(11)))
            state.SkipWithError("no completion");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LookupCombo_DropDown)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QComboBox_ShowPopup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupCombo_SearchKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QCompleter_PrefixUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    MakeDatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
