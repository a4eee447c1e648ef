// The file page with many files: "Add Files" (three inserts per file and the list reload)
// and selecting every file then pressing Next over them (the selection walk and the page switch).
#include "bench/support/BenchMain.h"
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "layout/DBListView.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Answers the open dialog with a fixed list; everything else is silent.
class TBenchServices : public IServices {
public:
    // Returned as is by every OpenFiles call; the fixture fills it before any click that opens
    // files.
    QStringList Files;
    // Counts ErrorBox calls; BM_AddFiles fails the run when this is not zero.
    int Errors = 0;
    void ErrorBox(const QString&) override { ++Errors; }
    void ShowMessage(const QString&) override {}
    // Every question is answered yes, so prompts never stop a click.
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, int) override { return mrYes; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return Files; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    // A fixed time keeps whatever is stamped with Now the same in every run.
    TDateTime Now() override { return 46000.5; }
    void ProcessMessages() override {}
};

struct TFixture {
    QTemporaryDir home;
    TBenchServices services;
    // The scope is declared after services, so it is built after it and ends before it. The form,
    // declared last, is destroyed before both.
    TServicesScope scope{&services};
    std::unique_ptr<TForm1> form;
    explicit TFixture(int files)
    {
        ProgramHome::SetPath(home.path());
        form = std::make_unique<TForm1>();
        form->Data()->RunStatement(*form->Data()->dsite,
                                   QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Image) VALUES ('bench.org', 0)"));
        form->Button27Click();
        form->Button28Click();
        // Paths are spread over 37 folders; for example, i = 40 gives dir3/page40.html.
        for (int i = 0; i < files; ++i)
            services.Files << QStringLiteral("/srv/www/bench.org/dir%1/page%2.html").arg(i % 37).arg(i);
    }
    ~TFixture() { ProgramHome::SetPath(QString()); }
};
}

static void BM_AddFiles(benchmark::State& state)
{
    for (auto _ : state) {
        // Only Button19Click is timed. Building the fixture, the check and the form's teardown all
        // run while timing is paused.
        state.PauseTiming();
        TFixture f(int(state.range(0)));
        state.ResumeTiming();
        f.form->Button19Click();
        state.PauseTiming();
        // The list must hold exactly the requested number of files, with no error box raised.
        if (f.form->DBListView2->ItemCount() != state.range(0) || f.services.Errors)
            state.SkipWithError("files missing");
        f.form.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
// Complexity() fits the time against the N given by SetComplexityN, here the file count.
BENCHMARK(BM_AddFiles)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_SelectAllAndNext(benchmark::State& state)
{
    TFixture f(int(state.range(0)));
    // Files are added once, outside the loop, so only the selection and page switch are timed.
    f.form->Button19Click();
    for (auto _ : state) {
        // Each iteration repeats the same three clicks in this order, so together they must bring
        // the form back to a state the next iteration can start from.
        f.form->Button20Click();
        f.form->Button24Click();
        benchmark::DoNotOptimize(f.form->SelectedFiles.Count());
        f.form->Button21Click();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelectAllAndNext)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

BREVIN_BENCHMARK_MAIN()
