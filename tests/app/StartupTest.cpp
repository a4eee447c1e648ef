#include "app/Startup.h"
#include "composer/MainForm.h"
#include "composer/dialogs/HtmlEditorForm.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QApplication>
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
    EXPECT_EQ(QApplication::applicationDisplayName(), "Brevin 2.5");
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

TEST(Startup, UnwritableHomeIsReportedAndTheWindowStillOpens)
{
    TScriptedScope scope;
    ProgramHome::SetPath("/proc/brevin-cannot-be-here");
    TStartedWindows w = StartBrevin();
    ProgramHome::SetPath(QString());
    EXPECT_TRUE(w.Main->isVisible());
    EXPECT_FALSE(scope.S.Errors.isEmpty());
}
