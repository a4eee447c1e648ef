// The main window and its data at start: the queries open with the window, and a database
// that cannot be read gives one error box, a window that opens all the same, and data
// commands that refuse.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(MainFormData, OpensTheDatabaseAndItsQueriesWithTheWindow)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    TMainData* data = form.Data();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->IsOpen());
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
    for (TQuery* q : data->StartupQueries())
        EXPECT_TRUE(q->Active()) << q->Name().toStdString();
    EXPECT_FALSE(data->tssq2->Active());   // opened by the pages that use it
    EXPECT_EQ(form.findChild<TQuery*>(QStringLiteral("sfileq")), data->sfileq);
    EXPECT_TRUE(QFile::exists(home.File(QStringLiteral("zazaza.db"))));
}

TEST(MainFormData, CorruptDatabaseShowsAnErrorAndCommandsRefuse)
{
    TTempHome home;
    {
        QFile f(home.File(QStringLiteral("zazaza.db")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    TScriptedScope scope;
    TForm1 form;
    ASSERT_EQ(scope.S.Errors.size(), 1);
    EXPECT_FALSE(scope.S.Errors[0].isEmpty());
    TMainData* data = form.Data();
    EXPECT_FALSE(data->IsOpen());
    EXPECT_FALSE(data->sitess->Active());
    EXPECT_THROW(data->RequireOpen(), EDatabaseError);
    EXPECT_THROW(data->RunStatement(*data->dsite, QStringLiteral("DELETE FROM TagSite")), EDatabaseError);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brevin - Not Selected"));
}
