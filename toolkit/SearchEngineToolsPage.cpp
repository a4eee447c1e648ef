#include "toolkit/SearchEngineToolsPage.h"
#include "toolkit/RobotPathAnalysis.h"

TSearchEngineToolsPage::TSearchEngineToolsPage(TFormw& form)
    : TToolkitPage(form, QStringLiteral("SearchEngineToolsPage"), QStringLiteral("Search Engine Tools"))
{
    // The submission, the tracker and the link tree fill these sub-pages.
    SubmitSheet = AddSubPage(QStringLiteral("SubmitSheet"), QStringLiteral("Semi-Auto Search Engine Submit"), false);
    TrackerSheet = AddSubPage(QStringLiteral("TrackerSheet"), QStringLiteral("Manual Submission Tracker"), false);
    RobotPathSheet = AddSubPage(QStringLiteral("RobotPathSheet"), QStringLiteral("Robot Path Analysis"), false);
    RobotPath = new TRobotPathAnalysis(form, RobotPathSheet);
}

void TSearchEngineToolsPage::FormClose() { RobotPath->FormClose(); }
