#pragma once
// The main window's status bar: four fixed panels (state, site, file count, hint).
#include <QStatusBar>
#include <array>

class QLabel;

class TMainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TMainStatusBar(QWidget* parent = nullptr);
    void SetPanel(int index, const QString& text);
    QString Panel(int index) const;
    static constexpr int PanelCount = 4;

private:
    std::array<QLabel*, PanelCount> FPanels{};
};
