// Exit: from closing the main window to every window and the database gone, with a new
// program home and with homes of some use (domains with thousands of files, a domain and all
// its files selected, an Update run whose log shows in the HTML editor).
#include "bench/support/BenchMain.h"
#include "app/Startup.h"
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dialogs/HtmlEditorForm.h"
#include "layout/DBListView.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Answers every box at once (the update's failures are not what is measured).
class TSilentServices : public IServices {
public:
    void ErrorBox(const QString&) override {}
    void ShowMessage(const QString&) override {}
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, int) override { return mrYes; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    TDateTime Now() override { return 46000.5; }
    void ProcessMessages() override {}
};

void Fill(TForm1& form, int domains, int files)
{
    TMainData* d = form.Data();
    TTransaction t(d->Connection());
    for (int s = 0; s < domains; ++s) {
        const QString site = QStringLiteral("site%1.example").arg(s);
        d->RunStatement(*d->dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Description, Image) VALUES (:s, 'd', 0)"),
                        {{"s", site}});
        for (int f = 0; f < files; ++f) {
            const TSqlArgs key{{"s", site}, {"f", QStringLiteral("/srv/www/%1/page%2.html").arg(site).arg(f)}};
            d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\", Image) VALUES (:s, :f, 0)"), key);
            d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagKeyWords (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:s, :f)"), key);
            d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagSettings (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:s, :f)"), key);
        }
    }
    t.Commit();
}
}

static void BM_Exit(benchmark::State& state)
{
    const int domains = int(state.range(0)), files = int(state.range(1));
    TSilentServices silent;
    TServicesScope services(&silent);
    QTemporaryDir dir;
    ProgramHome::SetPath(dir.path());
    {
        TStartedWindows w = StartBrevin();
        if (domains) Fill(*w.Main, domains, files);
    }
    for (auto _ : state) {
        state.PauseTiming();
        TStartedWindows w = StartBrevin();
        if (domains) {
            w.Main->Button27Click();
            w.Main->Button28Click();
            w.Main->DBListView2->SelectedRows().SelectAll();
            w.Main->Button24Click();
            w.Main->PageControl1->setCurrentWidget(w.Main->TabSheet5);
            w.Main->Button34Click(); // the pages are not there: every file fails, the log shows
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.Main->close();
        w = TStartedWindows();
    }
    ProgramHome::SetPath(QString());
}
// {domains, files per domain}: a new home, then homes of some use.
BENCHMARK(BM_Exit)->Args({0, 0})->Args({20, 500})->Args({1, 20000})->Unit(benchmark::kMillisecond)->Iterations(5);

BREVIN_BENCHMARK_MAIN()
