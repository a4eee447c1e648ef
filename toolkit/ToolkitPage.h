#pragma once
// A page of the toolkit window. Each page is a class of its own, in its own files, and
// builds its sub-pages (tabs at the bottom) and controls; the window calls its creation and
// closing steps in the window's order. A sub-page whose controls are not there yet stays
// disabled until its page fills it.
//
// Filling a page: give the page class its controls as members named as the window names
// them, build each sub-page in a file of its own (the TCP/IP Tools page is the example:
// TcpIpToolsPage.cpp builds the frame, WhoisTool.cpp, PingTool.cpp, FingerTool.cpp and
// HostLookupTool.cpp one inner page each), and put the page's creation steps in FormCreate.
#include <QWidget>

class QTabWidget;
class QVBoxLayout;
class TFormw;

class TToolkitPage : public QWidget {
    Q_OBJECT
public:
    // name: the page's object name; caption: its tab text on the window's page control.
    TToolkitPage(TFormw& form, const QString& name, const QString& caption);

    QString Caption() const { return FCaption; }
    // The sub-page tab control (tabs at the bottom), created by the first AddSubPage.
    QTabWidget* SubPages() const { return FSubPages; }
    // Adds an empty sub-page and answers it; `enabled` false keeps it disabled.
    QWidget* AddSubPage(const QString& name, const QString& caption, bool enabled = true);
    // The sub-page of that object name, or null.
    QWidget* SubPage(const QString& name) const;

    // The page's steps of the window's creation (called in page order after the frame's
    // own steps that precede them) and of its closing.
    virtual void FormCreate() {}
    virtual void FormClose() {}

protected:
    TFormw& Form;
    // The page's layout: controls above the sub-pages go in first.
    QVBoxLayout* PageLayout;

private:
    QString FCaption;
    QTabWidget* FSubPages = nullptr;
};
