// The help window: pages by context number, and usable while a modal window runs.
#include "platform/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

TEST(HelpWindow, BelongsToTheModalWindowWhileOneRuns)
{
    THelpWindow* plain = THelpWindow::ShowContext(1);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->parentWidget(), nullptr);
    EXPECT_EQ(plain->Context(), 1);

    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    THelpWindow* help = THelpWindow::ShowContext(60);
    ASSERT_TRUE(help);
    // A window of the modal one is not blocked by it.
    EXPECT_EQ(help->parentWidget(), &modal);
    EXPECT_TRUE(help->isWindow());
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(THelpWindow::PageFor(60).contains("Whois"));
    EXPECT_EQ(THelpWindow::ShowContext(63), help) << "the same window serves the next page";
    modal.hide();
    QApplication::processEvents();
    THelpWindow* after = THelpWindow::ShowContext(1);
    EXPECT_EQ(after->parentWidget(), nullptr);
    after->close();
    QApplication::processEvents();
}
