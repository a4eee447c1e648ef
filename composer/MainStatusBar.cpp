#include "composer/MainStatusBar.h"

// The hint panel takes the rest of the bar; the others keep their width (wider on high-DPI
// fonts so "Working..." is never cut).
TMainStatusBar::TMainStatusBar(QWidget* parent) : TPanelStatusBar({60 + 20, 60 + 20, 60 + 20, 50}, parent) {}
