#pragma once
// The command buttons of the main window's pages: a button on a page's toolbar, and its
// click run through the command wrapper (busy cursor, errors shown, never thrown on).
#include <QString>
#include <functional>

class QObject;
class QPushButton;
class TLxToolbar;

// A button named `name` on `bar`, sized to its caption; `hint` is its tool tip.
QPushButton* ToolButton(TLxToolbar* bar, const char* name, const QString& caption, const QString& hint = QString());

// Runs `handler` through the command wrapper when the button is clicked.
void OnClick(QPushButton* button, QObject* context, std::function<void()> handler);
