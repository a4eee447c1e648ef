/*
 * Builds the "Search Engine Tools" page with three sub-pages, and one controller per sub-page that
 * gets the form and its sheet.
 */
#include "toolkit/SearchEngineToolsPage.h"
#include "platform/Command.h"
#include "toolkit/RobotPathAnalysis.h"
#include "toolkit/SearchEngineSubmit.h"
#include "toolkit/SubmissionTracker.h"

TSearchEngineToolsPage::TSearchEngineToolsPage(TFormw& form)
    : TToolkitPage(form, QStringLiteral("SearchEngineToolsPage"), QStringLiteral("Search Engine Tools"))
{
    SubmitSheet = AddSubPage(QStringLiteral("SubmitSheet"), QStringLiteral("Semi-Auto Search Engine Submit"), false);
    TrackerSheet = AddSubPage(QStringLiteral("TrackerSheet"), QStringLiteral("Manual Submission Tracker"), false);
    RobotPathSheet = AddSubPage(QStringLiteral("RobotPathSheet"), QStringLiteral("Robot Path Analysis"), false);
    Submit = new TSearchEngineSubmit(form, SubmitSheet);
    Tracker = new TSubmissionTracker(form, TrackerSheet);
    RobotPath = new TRobotPathAnalysis(form, RobotPathSheet);
}

void TSearchEngineToolsPage::FormCreate()
{
    // The tracker table opens under RunCommand. Its result is not checked, so Submit->FormCreate
    // runs next either way.
    RunCommand([this] { Tracker->OpenTable(); });
    Submit->FormCreate();
}

// Of the three controllers, only the robot path analysis has closing work.
void TSearchEngineToolsPage::FormClose() { RobotPath->FormClose(); }
