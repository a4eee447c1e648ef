// Renders the data-aware list view in its four view styles over a few rows to PNG files,
// for a look at how it appears: listview_shots <folder>.
#include "composer/pages/ListGlyphs.h"
#include "layout/DBListView.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>


int main(int argc, char** argv)
{
    // The offscreen platform is set only when none is given, so the tool runs without a display
    // while a caller can still choose a real one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The temporary directory lives until main returns, so the database file inside it stays in
    // place for every grab below.
    QTemporaryDir dir;
    {
        // The raw connection lives only in this block, so it is gone before the session and
        // database below open the same file by its alias.
        TSqliteConnection c;
        c.Open(dir.filePath(QStringLiteral("shots.db")));
        // The quoted column name holds a space. Image holds the picture index read through
        // SetLargeImagesField and SetSmallImagesField, 0 or 2 in these rows.
        c.Exec(QStringLiteral("CREATE TABLE TagSite (\"Zazaza Site\" VARCHAR(50), Description VARCHAR(80), "
                              "Owner VARCHAR(30), Added DATE, Image INTEGER)"));
        c.Exec(QStringLiteral(
            "INSERT INTO TagSite VALUES "
            "('www.example.org', 'Company pages', 'Ann Lee', '2026-01-12', 0),"
            "('shop.example.org', 'Online shop', 'Bob Stone', '2026-02-03', 0),"
            "('library.example.net', 'Catalogue with Dublin Core', 'Cy Park', '2026-02-20', 2),"
            "('blog.example.com', 'Weekly notes', 'Di Moss', '2026-03-01', 0),"
            "('archive.example.net', 'Old reports', 'Ed Fox', '2026-03-15', 2),"
            "('intranet.example.org', 'Staff only', 'Flo Hart', '2026-04-02', 0)"));
    }
    // Database and query find each other through the session name "S" and the alias "shots", so
    // these strings must match.
    TDatabase::SetAliasPath(QStringLiteral("shots"), dir.filePath(QStringLiteral("shots.db")));
    TSession session;
    session.SetSessionName(QStringLiteral("S"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("shots"));
    db.SetDatabaseName(QStringLiteral("shots"));
    db.SetSessionName(QStringLiteral("S"));
    db.SetLoginPrompt(false);
    db.Open();
    TQuery q;
    q.SetDatabaseName(QStringLiteral("shots"));
    q.SetSessionName(QStringLiteral("S"));
    q.SetSQLText(QStringLiteral("SELECT * FROM TagSite ORDER BY \"Zazaza Site\""));
    TDataSource src;
    src.SetDataSet(&q);

    // The domain list's own pictures.
    TImageList* large = NewSiteImages(32, &app);
    TImageList* small = NewSiteImages(16, &app);
    TDBListView view;
    view.setWindowTitle(QStringLiteral("Domains"));
    view.resize(520, 260);
    view.SetLargeImages(large);
    view.SetSmallImages(small);
    view.SetDataField(QStringLiteral("Zazaza Site"));
    view.SetLargeImagesField(QStringLiteral("Image"));
    view.SetSmallImagesField(QStringLiteral("Image"));
    view.SetLoadAllRecords(true);
    view.SetMultiSelect(true);
    view.SetHideSelection(false);
    // Each tuple is data field, header caption and width. The widths add up to 150 + 170 + 80 + 90
    // = 490, which fits the 520-wide window.
    for (auto [field, caption, width] : {std::tuple{"Zazaza Site", "Domain", 150}, std::tuple{"Description", "Description", 170},
                                         std::tuple{"Owner", "Site Owner", 80}, std::tuple{"Added", "Date Created", 90}}) {
        TDBListColumn* c = view.DBColumns().Add();
        c->SetDataField(QString::fromLatin1(field));
        c->SetCaption(QString::fromLatin1(caption));
        c->SetWidth(width);
    }
    // The query's ORDER BY uses the same field, so the rows already arrive in the order this
    // ascending mark shows.
    view.DBColumns().Items(0)->SetSorted(lcsUp);
    view.SetDataSource(&src);
    q.Open();
    view.show();
    // Both rows are selected after show and before any style change; the printed SelCount shows
    // whether the selection survives each change of style.
    view.SetItemSelected(1, true);
    view.SetItemSelected(3, true);
    // names[style] relies on vsIcon, vsSmallIcon, vsList and vsReport converting to 0 to 3 in this
    // order; reordering either list gives files the wrong names.
    const char* names[] = {"icon", "smallicon", "list", "report"};
    for (TViewStyle style : {vsIcon, vsSmallIcon, vsList, vsReport}) {
        view.SetViewStyle(style);
        // The view lays itself out in the new style before grab renders it.
        QApplication::processEvents();
        const QString file = out + QStringLiteral("/listview_%1.png").arg(QString::fromLatin1(names[style]));
        view.grab().save(file);
        std::printf("%s (%d selected)\n", qPrintable(file), view.SelCount());
    }
    return 0;
}
