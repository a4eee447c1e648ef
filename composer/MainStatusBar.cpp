#include "composer/MainStatusBar.h"
#include "platform/Exception.h"

#include <QLabel>

TMainStatusBar::TMainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    const int widths[PanelCount] = {60, 60, 60, 50};
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The hint panel takes the rest of the bar; the others keep their width (wider on
        // high-DPI fonts so "Working..." is never cut).
        if (i < PanelCount - 1) {
            label->setMinimumWidth(widths[i] + 20);
            addWidget(label, 0);
        } else {
            label->setMinimumWidth(widths[i]);
            addWidget(label, 1);
        }
        FPanels[size_t(i)] = label;
    }
}

void TMainStatusBar::SetPanel(int index, const QString& text)
{
    if (index < 0 || index >= PanelCount)
        throw Exception(QStringLiteral("Status panel index out of range (%1)").arg(index));
    FPanels[size_t(index)]->setText(text);
}

QString TMainStatusBar::Panel(int index) const
{
    if (index < 0 || index >= PanelCount)
        return {};
    return FPanels[size_t(index)]->text();
}
