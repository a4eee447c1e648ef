/*
 * Builds one sunken label per requested width, named by its position, with every width taken as a
 * minimum. Only the last label gets stretch 1, so it takes any extra width; with widths {100, 80,
 * 50} the first two hold their widths and the third grows. SetPanel throws for a bad index, while
 * Panel returns an empty string for one.
 */
#include "controls/PanelStatusBar.h"
#include "platform/Exception.h"

#include <QLabel>

TPanelStatusBar::TPanelStatusBar(const std::vector<int>& widths, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    const int count = int(widths.size());
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(widths[size_t(i)]);
        addWidget(label, i < count - 1 ? 0 : 1);
        FPanels.push_back(label);
    }
}

void TPanelStatusBar::SetPanel(int index, const QString& text)
{
    if (index < 0 || index >= PanelCount())
        throw Exception(QStringLiteral("Status panel index out of range (%1)").arg(index));
    FPanels[size_t(index)]->setText(text);
}

QString TPanelStatusBar::Panel(int index) const
{
    if (index < 0 || index >= PanelCount())
        return {};
    return FPanels[size_t(index)]->text();
}
