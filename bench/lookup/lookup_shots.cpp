// Renders page "4. Options" with the rating chooser's list open and the custom page with the
// schema chooser's list open, to PNG files, over a temporary program home with a domain, a
// file and a few schemas: lookup_shots <folder>. The open list is a window of its own; each
// picture is the main window with the list drawn where it shows on the screen.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "controls/lookup/DBLookupCombo.h"
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/ProgramHome.h"
#include "platform/widgets/DropDownWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The window with the combo's open list drawn over it, as the screen shows them.
void Save(TForm1& form, TdaDBLookupCombo* combo, const QString& file)
{
    Settle();
    QImage shot = form.grab().toImage();
    TDropDownWindow* list = combo->DropDownWindow();
    if (list->isVisible()) {
        const QPoint at = list->mapToGlobal(QPoint(0, 0)) - form.mapToGlobal(QPoint(0, 0));
        const QImage drop = list->grab().toImage();
        // Room below the window when the list reaches past it.
        if (at.y() + drop.height() > shot.height() || at.x() + drop.width() > shot.width()) {
            QImage larger(std::max(shot.width(), at.x() + drop.width()), std::max(shot.height(), at.y() + drop.height()),
                          QImage::Format_ARGB32);
            larger.fill(Qt::white);
            QPainter p(&larger);
            p.drawImage(0, 0, shot);
            shot = larger;
        }
        QPainter p(&shot);
        p.drawImage(at, drop);
    }
    shot.save(file);
    std::printf("%s\n", qPrintable(file));
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    ProgramHome::SetPath(home.path());
    TForm1 form;
    form.resize(820, 600);
    TMainData* d = form.Data();
    d->RunStatement(*d->dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Description, Owner, Added, Image) "
                                              "VALUES ('www.example.org', 'Company pages', 'Ann Lee', '2026-01-12', 0)"));
    const QString page = QStringLiteral("/srv/www/example.org/index.html");
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\", \"Last Updated\", "
                                               "Timeu, Image) VALUES ('www.example.org', :f, '2026-03-02', '9:15:02', 0)"),
                    {{"f", page}});
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagSettings (\"Zazaza Site\", \"Zazaza HTM File\", Generator, "
                                               "Sbots, Rating, Distribution, Author) VALUES ('www.example.org', :f, "
                                               "'Brevin', 'index,follow', 'Mature', 'Global', 'Ann Lee')"),
                    {{"f", page}});
    for (const char* row : {"('Shop', 'price')", "('Shop', 'brand')", "('News', 'author')", "('Library', 'isbn')"})
        d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO sctplate (SchemaName, Tag) VALUES %1").arg(QLatin1String(row)));

    form.Button27Click();
    form.show();
    form.DBListView1->View()->selectionModel()->setCurrentIndex(form.DBListView1->Model()->index(0, 0),
                                                                QItemSelectionModel::ClearAndSelect);
    form.Button28Click();
    form.DBListView2->SetItemSelected(0, true);
    form.Button24Click();
    Settle();

    form.PageControl1->setCurrentWidget(form.TabSheet2);
    Settle();
    form.sratc->setFocus();
    form.sratc->DropDown();
    Save(form, form.sratc, out + QStringLiteral("/options_rating_open.png"));
    form.sratc->CloseUp(false);

    form.PageControl1->setCurrentWidget(form.CustomTab);
    Settle();
    form.daDBComboBox1->setFocus();
    form.daDBComboBox1->SetLookupValue(QStringLiteral("News"));
    form.daDBComboBox1->DropDown();
    Save(form, form.daDBComboBox1, out + QStringLiteral("/custom_schema_open.png"));
    form.daDBComboBox1->CloseUp(false);
    Save(form, form.daDBComboBox1, out + QStringLiteral("/custom_schema_closed.png"));
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    Save(form, form.sratc, out + QStringLiteral("/options_closed.png"));
    return 0;
}
