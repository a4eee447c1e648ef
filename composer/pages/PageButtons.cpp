/*
 * Makes page toolbar buttons with names, captions and tool tips, and runs each click handler
 * through RunCommand; the connection ends when `context` is destroyed.
 */
#include "composer/pages/PageButtons.h"
#include "layout/LxToolbar.h"
#include "platform/Command.h"

#include <QPushButton>

QPushButton* ToolButton(TLxToolbar* bar, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    b->resize(b->sizeHint());
    return b;
}

void OnClick(QPushButton* button, QObject* context, std::function<void()> handler)
{
    QObject::connect(button, &QPushButton::clicked, context, [handler] { RunCommand(handler); });
}
