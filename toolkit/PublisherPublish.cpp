// "Publish": the selected files of the chosen domain go to the server (PublishRun.h); the
// trace is saved as "taglog.pub" in the program home after every run, however it ended.
#include "controls/grid/DBGrid.h"
#include "data/DaQuery.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "toolkit/Formw.h"
#include "toolkit/GridSelection.h"
#include "toolkit/PublishRun.h"
#include "toolkit/SitePublisherPage.h"

namespace {
// The grid takes no clicks while a run goes on, and is given back on every way out.
class TGridHeld {
public:
    explicit TGridHeld(QWidget* grid) : FGrid(grid) { FGrid->setEnabled(false); }
    ~TGridHeld() { FGrid->setEnabled(true); }
    TGridHeld(const TGridHeld&) = delete;
    TGridHeld& operator=(const TGridHeld&) = delete;

private:
    QWidget* FGrid;
};
} // namespace

void TSitePublisherPage::button12Click()
{
    if (button8->isEnabled()) {
        Services().ShowMessage(QStringLiteral("You must login to publish files!"));
        return;
    }
    if (FPublishing.IsBusy())
        return;
    TBusyFlag::Hold busy(FPublishing);
    FAbortRequested = false;

    Form.PublishList.Clear();
    for (const QString& path : SelectedFieldValues(*daDBGrid1, QStringLiteral("Zazaza HTM File")))
        Form.PublishList.Add(path);
    QStringList paths;
    for (int i = 0; i < Form.PublishList.Count(); ++i)
        paths << Form.PublishList[i];

    TPublishResult result;
    {
        TGridHeld held(daDBGrid1);
        TPublishSinks sinks;
        sinks.Trace = [this](const QString& line) { Trace(line); };
        sinks.Status = [this](int panel, const QString& text) { Form.SetStatus(panel, text); };
        sinks.ProcessMessages = [] { Services().ProcessMessages(); };
        sinks.AbortRequested = [this] { return FAbortRequested; };
        result = RunPublish(*TagFtp, paths, sinks);
    }
    // The log of every run, also of one that failed, in the program home.
    QString logError;
    try {
        WritePublishLog(Form.ProgramDir, TraceLines());
    } catch (const Exception& e) {
        logError = e.Message();
    }
    if (result.Refused)
        Services().ShowMessage(result.Error);
    else if (!result.Succeeded())
        Services().ErrorBox(result.Error);
    if (!logError.isEmpty())
        Services().ErrorBox(QStringLiteral("The publish log could not be saved: ") + logError);
}
