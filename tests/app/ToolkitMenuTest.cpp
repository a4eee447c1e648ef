// Tools > "Webmasters Toolkit" opens the toolkit window modally; closing it returns.
#include "app/Startup.h"
#include "composer/MainForm.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "toolkit/Formw.h"
#include "toolkit/TcpIpToolsPage.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

// The Tools menu entry is found by object name and must be enabled before it is triggered. The
// dialog itself is inspected from inside its own modal loop, because trigger() does not return
// while the window is open.
TEST(ToolkitMenu, ToolsMenuOpensTheToolkitModally)
{
    TTempHome home;
    TScriptedScope scope;
    TStartedWindows w = StartBrevin();
    QAction* entry = w.Main->findChild<QAction*>(QStringLiteral("WebmastersToolkit1"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->text(), "Webmasters Toolkit");

    QString caption;
    QStringList pages;
    bool modal = false;
    bool tcpIpShown = false;
    // Polled every 10 ms. Timers keep firing inside the modal loop that trigger() enters. Until
    // the toolkit form is the active modal widget, each tick returns without doing anything.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* form = qobject_cast<TFormw*>(QApplication::activeModalWidget());
        if (!form)
            return;
        // Stopped first, so that the form is read and closed exactly once. Later ticks can then
        // never touch another modal widget.
        poll.stop();
        caption = form->windowTitle();
        modal = form->isModal();
        // Every tab caption is collected, so the check below needs no fixed page order.
        for (int i = 0; i < form->PageControl2->count(); ++i)
            pages << form->PageControl2->tabText(i);
        // ShowPage is asked for the TCP/IP page. Whether it became current is read back from the
        // tab widget itself.
        form->ShowPage(form->TcpIpTools);
        tcpIpShown = form->PageControl2->currentWidget() == form->TcpIpTools;
        form->close();
    });
    poll.start(10);
    // A guard against hanging. If the form never shows, or never closes, whatever modal widget is
    // up is closed after 10 s, and the expectations below then fail.
    QTimer::singleShot(10000, [] {
        if (auto* m = QApplication::activeModalWidget())
            m->close();
    });
    entry->trigger();   // returns once the window has closed
    EXPECT_EQ(caption, "Wexa Webmaster ToolKit for Brevin 2.0");
    EXPECT_TRUE(modal);
    EXPECT_TRUE(pages.contains("TCP/IP Tools"));
    EXPECT_TRUE(tcpIpShown);
    // Once trigger() returns, no modal widget may be left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
}
