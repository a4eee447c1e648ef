/*
 * Shows help pages from the program's Qt resources in one shared window. ShowContext keeps that
 * window in a static guarded pointer and rebuilds it whenever the active modal widget changes, so
 * it is always parented to that modal. SetContext loads a page through PageFor, and clicked links
 * are turned back into SetContext calls.
 */
#include "platform/HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), FBrowser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Brevin Help"));
    FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    // The browser does not follow links itself; anchorClicked turns a link such as "12.html" into
    // context 12, which is then loaded from the resources.
    FBrowser->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    resize(560, 480);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        const QString s = url.toString();
        bool ok = false;
        // Only the text before the first dot counts: "7.html" gives 7. A link whose first part is
        // not a number is ignored.
        int ctx = s.section(QLatin1Char('.'), 0, 0).toInt(&ok);
        if (ok)
            SetContext(ctx);
    });
}

QString THelpWindow::PageFor(int context)
{
    QFile f(QStringLiteral(":/help/%1.html").arg(context));
    if (!f.open(QIODevice::ReadOnly)) {
        f.setFileName(QStringLiteral(":/help/1.html"));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<p>No help is available for this topic.</p>");
    }
    return QString::fromUtf8(f.readAll());
}

void THelpWindow::SetContext(int context)
{
    FContext = context;
    FBrowser->setHtml(PageFor(context));
}

THelpWindow* THelpWindow::ShowContext(int context)
{
    // QPointer turns null once the window is deleted, for example after the user closes it
    // (WA_DeleteOnClose), so the next call builds a new one.
    static QPointer<THelpWindow> window;
    // While a modal window runs, every other window is blocked: the help window then
    // belongs to the modal one, so the user can read and scroll it.
    QWidget* modal = QApplication::activeModalWidget();
    if (window && window->parentWidget() != modal) {
        window->hide();
        window->deleteLater();
        window = nullptr;
    }
    if (!window) {
        window = new THelpWindow(modal);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->SetContext(context);
    window->show();
    window->raise();
    return window;
}
