#pragma once
// The "Search Engine Tools" page: sub-pages "Semi-Auto Search Engine Submit", "Manual
// Submission Tracker" and "Robot Path Analysis".
#include "toolkit/ToolkitPage.h"

class TRobotPathAnalysis;

class TSearchEngineToolsPage : public TToolkitPage {
    Q_OBJECT
public:
    explicit TSearchEngineToolsPage(TFormw& form);

    QWidget* SubmitSheet;
    QWidget* TrackerSheet;
    QWidget* RobotPathSheet;
    // "Robot Path Analysis" (RobotPathAnalysis.cpp).
    TRobotPathAnalysis* RobotPath;

    void FormClose() override;
};
