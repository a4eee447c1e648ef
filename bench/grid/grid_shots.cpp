// Renders the data grid to PNG files for a look at how it appears: titles with images and a
// pressed title button, the indicator in browse, edit and insert state, word-wrapped cells,
// check boxes in both looks, an image-index column and a footer; then the main window's
// Custom page with its grid over a working copy: grid_shots <folder>.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/pages/ListGlyphs.h"
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "data/Intl.h"
#include "platform/ImageList.h"
#include "platform/ProgramHome.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// A grid whose title can be shown held down, as a click on a title button leaves it.
class TShotGrid : public TdaDBGrid {
public:
    // This sets the grid's pressed-cell fields directly, so the next paint shows the title of
    // column col held down without any mouse press.
    void PressTitle(int col)
    {
        FPressedColumn = col;
        FPressedRow = 0;
    }
};

// Three rounds of event processing let queued paints run before the grab. The path is then
// printed.
void Save(QWidget& w, const QString& file)
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    w.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The output folder defaults to ".".
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir dir;
    {
        TSqliteConnection c;
        c.Open(dir.filePath(QStringLiteral("shots.db")));
        // Published holds the text True or False, and Site holds 0 to 2, which is used as an image
        // index.
        c.Exec(QStringLiteral("CREATE TABLE Pages (N INTEGER PRIMARY KEY, Page VARCHAR(40), Summary VARCHAR(120), "
                              "Published VARCHAR(5), Site INTEGER)"));
        c.Exec(QStringLiteral(
            "INSERT INTO Pages VALUES "
            "(1, 'index.html', 'Home page of the company with the latest news and a short tour', 'True', 0),"
            "(2, 'about/team.html', 'Who we are', 'False', 0),"
            "(3, 'products.html', 'All products, with prices and the order form for the shop', 'True', 2),"
            "(4, 'contact.htm', 'Addresses and opening hours', 'True', 1),"
            "(5, 'reports/2025.html', 'Annual report', 'False', 2),"
            "(6, 'jobs.html', 'Open positions', 'True', 0)"));
    }
    // The alias, database and query all use the names "shots" and "S", so they must agree.
    TDatabase::SetAliasPath(QStringLiteral("shots"), dir.filePath(QStringLiteral("shots.db")));
    TSession session;
    session.SetSessionName(QStringLiteral("S"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("shots"));
    db.SetDatabaseName(QStringLiteral("shots"));
    db.SetSessionName(QStringLiteral("S"));
    db.SetLoginPrompt(false);
    db.Open();

    TdaQuery q;
    q.SetDatabaseName(QStringLiteral("shots"));
    q.SetSessionName(QStringLiteral("S"));
    q.SetSQLText(QStringLiteral("SELECT * FROM Pages ORDER BY N"));
    q.SetRequestLive(true);
    // Published is shown as a check box and Site through the grid's image list, which gives the
    // check-box and image-index columns in the shots.
    q.ControlType().Add(QStringLiteral("Published;CheckBox;True;False"));
    q.ControlType().Add(QStringLiteral("Site;ImageIndex;Stretch"));
    TdaDataSource src;
    src.SetDataSet(&q);

    TImageList* siteImages = NewSiteImages(16, &app);
    TImageList* titleImages = NewFileImages(16, &app);
    TShotGrid grid;
    grid.setWindowTitle(QStringLiteral("Pages"));
    grid.resize(640, 300);
    grid.SetRowHeightPercent(200);   // two lines a row: long summaries wrap
    // The footer row is needed for the footer values set below.
    grid.SetOptions(grid.Options() | dgShowFooter | dgFooter3DCells);
    grid.SetTitleButtons(true);
    grid.SetImageList(siteImages);
    grid.SetTitleImageList(titleImages);
    // The Page title gets image 0 with alignment 0, and Summary gets image 1. This handler leaves
    // every other title unchanged.
    grid.OnCalcTitleImage = [](TdaCustomDBGrid*, TField* f, TdaTitleImageAttributes& a) {
        if (f->FieldName() == QLatin1String("Page")) {
            a.ImageIndex = 0;
            a.Alignment = 0;
        } else if (f->FieldName() == QLatin1String("Summary")) {
            a.ImageIndex = 1;
        }
    };
    grid.SetDataSource(&src);
    grid.show();
    q.Open();
    // The widths are set after Open, and LayoutChanged then applies them.
    q.FieldByName(QStringLiteral("N"))->SetDisplayWidth(3);
    q.FieldByName(QStringLiteral("Page"))->SetDisplayWidth(16);
    q.FieldByName(QStringLiteral("Summary"))->SetDisplayWidth(34);
    q.FieldByName(QStringLiteral("Site"))->SetDisplayWidth(3);
    grid.LayoutChanged();
    // The footer texts are fixed, not computed. They match the data: six rows, of which four (N =
    // 1, 3, 4, 6) have Published 'True'.
    grid.ColumnByName(QStringLiteral("Page"))->SetFooterValue(QStringLiteral("6 pages"));
    grid.ColumnByName(QStringLiteral("Published"))->SetFooterValue(QStringLiteral("4"));
    grid.PressTitle(3);
    // From the first record this moves two on to N = 3, because the query orders by N.
    q.MoveBy(2);
    Save(grid, out + QStringLiteral("/grid_browse.png"));

    grid.SetIndicatorColor(icYellow);
    // The record is changed but not posted, so the indicator shows edit state and the cell shows
    // the new Summary. Cancel then restores it.
    q.Edit();
    q.FieldByName(QStringLiteral("Summary"))->SetAsString(QStringLiteral("All products and prices"));
    // The shots show both check-box looks: the cross here and the check mark in the insert shot.
    GlobalIntl()->SetCheckBoxInGridStyle(cbStyleXmark);
    Save(grid, out + QStringLiteral("/grid_edit_xmark.png"));
    q.Cancel();

    // A blank new record is inserted to show the indicator in insert state. It is cancelled before
    // the query closes.
    q.Insert();
    GlobalIntl()->SetCheckBoxInGridStyle(cbStyleCheckmark);
    Save(grid, out + QStringLiteral("/grid_insert.png"));
    q.Cancel();
    q.Close();

    // The main window's Custom page over a working copy of a schema.
    QTemporaryDir home;
    // A temporary program home is used. It is cleared again before the folder is removed.
    ProgramHome::SetPath(home.path());
    {
        TForm1 form;
        form.resize(760, 520);
        TdaTable* work = form.Data()->SQUE;
        work->CreateTable({{"Tag", ftString, 255, false, {}}, {"Value", ftString, 255, false, {}},
                           {"SchemaName", ftString, 100, false, {}}});
        work->Open();
        // Four records, all with SchemaName "staff", are posted before the form is shown. One of
        // them has an empty Value.
        for (auto [tag, value] : {std::pair{"x-owner", "Ann Lee"}, std::pair{"x-department", "Web team"},
                                  std::pair{"x-review-date", "2026-06-30"}, std::pair{"x-audience", ""}}) {
            work->Append();
            work->FieldByName(QStringLiteral("Tag"))->SetAsString(QString::fromLatin1(tag));
            work->FieldByName(QStringLiteral("Value"))->SetAsString(QString::fromLatin1(value));
            work->FieldByName(QStringLiteral("SchemaName"))->SetAsString(QStringLiteral("staff"));
            work->Post();
        }
        form.show();
        form.PageControl1->setTabVisible(form.PageControl1->indexOf(form.CustomTab), true);
        form.PageControl1->setCurrentWidget(form.CustomTab);
        work->Close();
        work->Open();
        // The current record moves to the second one, so the current-row mark in the shot is not
        // on the first row.
        work->Next();
        Save(form, out + QStringLiteral("/custom_page.png"));
        work->Close();
    }
    ProgramHome::SetPath(QString());
    return 0;
}
