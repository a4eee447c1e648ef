// Page "Custom": the grid of custom tags shows the working copy of the chosen schema.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DaTable.h"
#include "platform/widgets/FontMeasurer.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

// Checks how the Custom page's grid is wired, then that it shows a two-row working copy with its
// own column widths and row count.
TEST(CustomPage, GridShowsTheWorkingCopy)
{
    TTempHome home;
    TScriptedScope scope;
    // A fixed measurer, installed for the duration of the scope, keeps the width checks
    // independent of the fonts the machine has. Its 7 is the factor in the expected widths below.
    TFixedFontMeasurer measure(7, 13);
    TFontMeasurerScope measuring(measure);
    TForm1 form;
    auto* grid = form.findChild<TdaDBGrid*>(QStringLiteral("daDBGrid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->parentWidget(), form.CustomTab);
    EXPECT_EQ(grid->toolTip(), QStringLiteral("Data Entry Area for custom tags"));
    // The grid reads daDataSource7, whose data set is the working-copy table SQUE.
    EXPECT_EQ(grid->DataSource(), form.daDataSource7);
    EXPECT_EQ(form.daDataSource7->DataSet(), form.Data()->SQUE);
    // The key options are compared as one whole set, so any extra or missing flag fails the check.
    EXPECT_EQ(grid->KeyOptions(), unsigned(dgEnterToTab | dgAllowDelete | dgAllowInsert));
    EXPECT_TRUE(grid->Options() & dgEditing);
    EXPECT_TRUE(grid->Options() & dgConfirmDelete);

    // A working copy of two tags, with its hidden schema name.
    TdaTable* work = form.Data()->SQUE;
    // Three string fields. SchemaName is the hidden schema name, so the grid shows only the two
    // data columns.
    work->CreateTable({{"Tag", ftString, 255, false, {}}, {"Value", ftString, 255, false, {}},
                       {"SchemaName", ftString, 100, false, {}}});
    work->Open();
    // Each pair is appended and posted as its own record, all under the schema name "staff".
    for (auto [tag, value] : {std::pair{"x-owner", "Ann"}, std::pair{"x-team", "Web"}}) {
        work->Append();
        work->FieldByName("Tag")->SetAsString(QString::fromLatin1(tag));
        work->FieldByName("Value")->SetAsString(QString::fromLatin1(value));
        work->FieldByName("SchemaName")->SetAsString(QStringLiteral("staff"));
        work->Post();
    }
    form.show();
    form.PageControl1->setTabVisible(form.PageControl1->indexOf(form.CustomTab), true);
    form.PageControl1->setCurrentWidget(form.CustomTab);
    // The table is closed and opened again once the Custom page is current. processEvents then
    // lets the queued updates run before the grid is inspected.
    work->Close();
    work->Open();
    QApplication::processEvents();
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
    ASSERT_TRUE(grid->DataLink()->Active());
    // Two columns, not three: SchemaName is not among them.
    ASSERT_EQ(grid->DataColumnCount(), 2);
    EXPECT_EQ(grid->GetColumnField(0)->FieldName(), QStringLiteral("Tag"));
    EXPECT_EQ(grid->GetColumnField(1)->FieldName(), QStringLiteral("Value"));
    // Grid column 0 is not a data column, so Tag is at 1 and Value at 2. With the measurer's 7,
    // Tag is 25 × 7 + 4 = 179 and Value is 55 × 7 + 4 = 389.
    EXPECT_EQ(grid->ColWidths(1), 25 * 7 + 4);
    EXPECT_EQ(grid->ColWidths(2), 55 * 7 + 4);
    // One row more than the two records.
    EXPECT_EQ(grid->RowCount(), 3);
    work->Close();
}
