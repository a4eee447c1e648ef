#include "app/Startup.h"
#include "composer/MainForm.h"
#include "composer/dialogs/HtmlEditorForm.h"
#include "platform/ProgramHome.h"
#include "platform/QtServices.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Startup, FreshHomeGetsItsFilesAndTheMainWindowShows)
{
    TTempHome home;
    TScriptedScope scope;
    TStartedWindows w = StartBrevin();
    ASSERT_TRUE(w.Main);
    ASSERT_TRUE(w.HtmlEditor);
    EXPECT_TRUE(w.Main->isVisible());
    EXPECT_FALSE(w.HtmlEditor->isVisible());
    EXPECT_EQ(w.Main->HtmlEditor(), w.HtmlEditor.get());
    // "Brevin 2.5" captions the message boxes; no display name is set, so the platform
    // appends nothing to the windows' own captions.
    EXPECT_EQ(ApplicationTitle(), "Brevin 2.5");
    EXPECT_EQ(w.Main->windowTitle(), "Brevin - Not Selected");
    QApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QApplication::applicationDisplayName(), "probe"); // follows the name: never set
    QApplication::setApplicationName(QStringLiteral("Brevin"));
    EXPECT_TRUE(QFile::exists(home.File("brevin.ini")));
    EXPECT_TRUE(QFile::exists(home.File("cache")));
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();

    // The window stays up in the event loop until it is closed.
    bool stillUp = false;
    QTimer::singleShot(50, [&] { stillUp = w.Main->isVisible(); w.Main->close(); });
    QTimer::singleShot(2000, [] { QApplication::exit(1); });
    QObject::connect(qApp, &QApplication::lastWindowClosed, qApp, [] { QApplication::exit(0); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(stillUp);
    EXPECT_FALSE(w.Main->isVisible());
}

TEST(Startup, UnwritableHomeIsReportedOnceAndTheDomainCommandsWait)
{
    TScriptedScope scope;
    ProgramHome::SetPath("/proc/brevin-cannot-be-here");
    TStartedWindows w = StartBrevin();
    ProgramHome::SetPath(QString());
    EXPECT_TRUE(w.Main->isVisible());
    EXPECT_EQ(scope.S.Errors.size(), 1) << scope.S.Errors.join("; ").toStdString();
    // Nothing that needs the database can be started, by button or pop-up entry.
    for (const char* name : {"Button25", "Button35", "Button26", "Button27", "Button28"}) {
        auto* b = w.Main->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        EXPECT_FALSE(b->isEnabled()) << name;
    }
    for (const char* name : {"Add1", "Properties1", "Remove1", "Refresh1", "Next1"}) {
        auto* a = w.Main->PopupMenu1->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(a) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
    }
    EXPECT_TRUE(w.Main->findChild<QPushButton*>(QStringLiteral("Button29"))->isEnabled()); // Help
}
