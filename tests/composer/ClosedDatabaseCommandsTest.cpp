// A database that failed to open: every command of the main window, reached by any path
// (button, menu, pop-up entry, page change, list double click), refuses with a message and
// leaves the database file as it was.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "layout/DBListView.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(ClosedDatabaseCommands, EveryCommandRefusesCleanlyAndTheFileStaysAsItWas)
{
    TTempHome home;
    const QString db = home.File(QStringLiteral("zazaza.db"));
    const QByteArray corrupt(8192, 'x');
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(corrupt);
    }
    TScriptedScope scope;
    TForm1 form;
    ASSERT_FALSE(form.Data()->IsOpen());
    scope.S.Errors.clear();

    // Answers for anything that still asks: Yes to questions, a file for the file dialogs.
    for (int i = 0; i < 50; ++i) {
        scope.S.DialogAnswers.push_back(mrYes);
        scope.S.OpenAnswers.push_back({home.File(QStringLiteral("page.html"))});
        scope.S.InputAnswers.push_back(QStringLiteral("x"));
    }

    // Every page shows and is entered.
    for (int i = 0; i < form.PageControl1->count(); ++i)
        form.PageControl1->setTabVisible(i, true);
    for (int i = 0; i < form.PageControl1->count(); ++i)
        form.PageControl1->setCurrentIndex(i);
    form.PageControl1->setCurrentIndex(0);

    const QStringList skipActions{QStringLiteral("About1"), QStringLiteral("Exit1")}; // a modal box; the end
    int commands = 0;
    for (QPushButton* b : form.findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        b->setEnabled(true);
        b->click();
        ++commands;
    }
    for (QAction* a : form.findChildren<QAction*>()) {
        if (a->objectName().isEmpty() || skipActions.contains(a->objectName()))
            continue;
        SCOPED_TRACE(a->objectName().toStdString());
        a->setEnabled(true);
        a->trigger();
        ++commands;
    }
    for (TDBListView* view : {form.DBListView1, form.DBListView2})
        if (view->OnDblClick)
            view->OnDblClick(view);
    EXPECT_GT(commands, 20);

    // The refusals are the clear "not open" message (or a page's own refusal), nothing else.
    EXPECT_FALSE(scope.S.Errors.isEmpty());
    for (const QString& e : scope.S.Errors)
        EXPECT_TRUE(e == QLatin1String("The database is not open.") || e == QLatin1String("You must select a file to continue")
                    || e == QLatin1String("The HTML editor is not available."))
            << e.toStdString();
    EXPECT_EQ(ReadAll(db), corrupt);
    EXPECT_TRUE(form.isEnabled());
}
