#pragma once
// A status bar of fixed text panels ("Panel0", "Panel1", ...): every panel but the last
// keeps its width, the last takes the rest of the bar.
#include <QStatusBar>
#include <vector>

class QLabel;

class TPanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    // One panel per width (in pixels).
    TPanelStatusBar(const std::vector<int>& widths, QWidget* parent = nullptr);
    int PanelCount() const { return int(FPanels.size()); }
    // Throws for an index outside the panels.
    void SetPanel(int index, const QString& text);
    // Empty for an index outside the panels.
    QString Panel(int index) const;

private:
    std::vector<QLabel*> FPanels;
};
