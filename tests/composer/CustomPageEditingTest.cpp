// Page "Custom": the grid of custom tags edits the working copy. A tag typed into the grid,
// Tab to "Value", typed, Enter: the row is in the working-copy file; Ctrl+Delete asks first.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "controls/grid/DaInplaceEdit.h"
#include "controls/grid/DBGrid.h"
#include "data/DaTable.h"
#include "platform/db/Sqlite.h"
#include "platform/widgets/FontMeasurer.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
// The working copy's rows as the file holds them, read through SQLite.
QStringList WorkingCopyRows(TForm1& form)
{
    TSqliteConnection c;
    c.Open(QDir(form.Data()->PrivDir()).filePath(QStringLiteral("tempsch.db")));
    TSqlStatement st(c.Handle(), QStringLiteral("SELECT Tag, Value FROM tempsch ORDER BY rowid"));
    QStringList rows;
    while (st.Step())
        rows << st.Column(0).toString() + QLatin1Char('|') + st.Column(1).toString();
    return rows;
}

void Keys(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    widgettest::KeyToFocus(key, mods);
    QApplication::processEvents();
}
}

TEST(CustomPage, GridEditsTheWorkingCopy)
{
    TTempHome home;
    TScriptedScope scope;
    TFixedFontMeasurer measure(7, 13);
    TFontMeasurerScope measuring(measure);
    TForm1 form;
    auto* grid = form.findChild<TdaDBGrid*>(QStringLiteral("daDBGrid1"));
    ASSERT_NE(grid, nullptr);

    // An empty working copy, as the schema chooser leaves it for a new file.
    TdaTable* work = form.Data()->SQUE;
    work->CreateTable({{"Tag", ftString, 255, false, {}}, {"Value", ftString, 255, false, {}},
                       {"SchemaName", ftString, 100, false, {}}});
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    form.PageControl1->setTabVisible(form.PageControl1->indexOf(form.CustomTab), true);
    form.PageControl1->setCurrentWidget(form.CustomTab);
    work->Open();
    QApplication::processEvents();
    ASSERT_EQ(grid->DataColumnCount(), 2);
    widgettest::FocusTo(grid);
    ASSERT_TRUE(grid->hasFocus());

    widgettest::Type(grid, "x-owner");
    ASSERT_NE(grid->InplaceEdit(), nullptr);
    EXPECT_EQ(grid->InplaceEdit()->Text(), "x-owner");
    Keys(Qt::Key_Tab);
    EXPECT_EQ(grid->GetColumnField(grid->Col() - grid->IndicatorOffset())->FieldName(), "Value");
    widgettest::Type(grid, "Ann Example");
    Keys(Qt::Key_Return);   // Enter moves on: past the last column the row is posted
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
    EXPECT_EQ(WorkingCopyRows(form), QStringList{"x-owner|Ann Example"});

    // Back on the row (Up drops the untouched new one), Ctrl+Delete asks.
    Keys(Qt::Key_Up);
    EXPECT_EQ(work->State(), dsBrowse);
    scope.S.DialogAnswers = {mrCancel};
    Keys(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(scope.S.Messages, QStringList{"Delete record?"});
    EXPECT_EQ(WorkingCopyRows(form), QStringList{"x-owner|Ann Example"});
    scope.S.DialogAnswers = {mrOk};
    Keys(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(WorkingCopyRows(form).isEmpty());
    work->Close();
}
