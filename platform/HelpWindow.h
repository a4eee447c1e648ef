#pragma once
// The help window: shows the help page of a context number (":/help/<n>.html"), with
// links between pages. One window serves the whole program.
#include <QWidget>

class QTextBrowser;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);
    // Shows (creating when needed) the shared help window at `context`.
    static THelpWindow* ShowContext(int context);
    void SetContext(int context);
    int Context() const { return FContext; }
    // The page's HTML for a context; the contents page (1) when there is no such page.
    static QString PageFor(int context);

private:
    QTextBrowser* FBrowser;
    int FContext = 0;
};
