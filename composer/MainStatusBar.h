#pragma once
// The main window's status bar: four fixed panels (state, site, file count, hint).
#include "controls/PanelStatusBar.h"

class TMainStatusBar : public TPanelStatusBar {
    Q_OBJECT
public:
    explicit TMainStatusBar(QWidget* parent = nullptr);
};
