#pragma once
// The "Search Engine Tools" page: sub-pages "Semi-Auto Search Engine Submit"
// (SearchEngineSubmit.cpp), "Manual Submission Tracker" (SubmissionTracker.cpp) and "Robot
// Path Analysis" (RobotPathAnalysis.cpp).
#include "toolkit/ToolkitPage.h"

class TRobotPathAnalysis;
class TSearchEngineSubmit;
class TSubmissionTracker;

class TSearchEngineToolsPage : public TToolkitPage {
    Q_OBJECT
public:
    explicit TSearchEngineToolsPage(TFormw& form);

    QWidget* SubmitSheet;
    QWidget* TrackerSheet;
    QWidget* RobotPathSheet;
    TSearchEngineSubmit* Submit;
    TSubmissionTracker* Tracker;
    TRobotPathAnalysis* RobotPath;

    // The window's creation: the tracker table opens, the submission grid is bound.
    void FormCreate() override;
    void FormClose() override;
};
