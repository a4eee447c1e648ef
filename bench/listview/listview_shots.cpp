// Renders the data-aware list view in its four view styles over a few rows to PNG files,
// for a look at how it appears: listview_shots <folder>.
#include "layout/DBListView.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// A globe for a site: blue for a standard site, green for a Dublin Core one.
QPixmap Globe(int size, QColor color)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size - 2, size - 2);
    p.setPen(QPen(color.darker(160), size / 16.0 + 0.5));
    p.setBrush(color.lighter(130));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(size * 0.28, 0, -size * 0.28, 0));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    return pm;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir dir;
    {
        TSqliteConnection c;
        c.Open(dir.filePath(QStringLiteral("shots.db")));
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

    TImageList large(32, 32), small(16, 16);
    for (QColor c : {QColor(40, 110, 200), QColor(140, 140, 140), QColor(40, 160, 80)}) {
        large.Add(Globe(32, c));
        small.Add(Globe(16, c));
    }
    TDBListView view;
    view.setWindowTitle(QStringLiteral("Domains"));
    view.resize(520, 260);
    view.SetLargeImages(&large);
    view.SetSmallImages(&small);
    view.SetDataField(QStringLiteral("Zazaza Site"));
    view.SetLargeImagesField(QStringLiteral("Image"));
    view.SetSmallImagesField(QStringLiteral("Image"));
    view.SetLoadAllRecords(true);
    view.SetMultiSelect(true);
    view.SetHideSelection(false);
    for (auto [field, caption, width] : {std::tuple{"Zazaza Site", "Domain", 150}, std::tuple{"Description", "Description", 170},
                                         std::tuple{"Owner", "Site Owner", 80}, std::tuple{"Added", "Date Created", 90}}) {
        TDBListColumn* c = view.DBColumns().Add();
        c->SetDataField(QString::fromLatin1(field));
        c->SetCaption(QString::fromLatin1(caption));
        c->SetWidth(width);
    }
    view.DBColumns().Items(0)->SetSorted(lcsUp);
    view.SetDataSource(&src);
    q.Open();
    view.show();
    view.SetItemSelected(1, true);
    view.SetItemSelected(3, true);
    const char* names[] = {"icon", "smallicon", "list", "report"};
    for (TViewStyle style : {vsIcon, vsSmallIcon, vsList, vsReport}) {
        view.SetViewStyle(style);
        QApplication::processEvents();
        const QString file = out + QStringLiteral("/listview_%1.png").arg(QString::fromLatin1(names[style]));
        view.grab().save(file);
        std::printf("%s (%d selected)\n", qPrintable(file), view.SelCount());
    }
    return 0;
}
