// Renders pages "4. Options" and "5. Other" with a file's tag settings (an edit focused and
// one not, a disabled edit) and the "Setup" sub-page of "7. Tag Analysis" to PNG files, over
// a temporary program home: edits_shots <folder>.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "controls/edits/DBEdit.h"
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/ProgramHome.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Five rounds of event processing let pending layout, focus and paint events run before the window
// is grabbed into an image.
void Save(QWidget& window, const QString& file)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    window.grab().save(file);
    // Prints each written path so the caller can see which files were produced.
    std::printf("%s\n", qPrintable(file));
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an argument, the images go to the current folder.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    // Points the program's data at an empty temporary folder before the form is built, so the
    // shots never touch a real home; the folder is removed when main returns.
    ProgramHome::SetPath(home.path());
    TForm1 form;
    // A fixed size keeps the images the same size from run to run.
    form.resize(820, 560);
    TMainData* d = form.Data();
    const QString site = QStringLiteral("www.example.org");
    const QString file = QStringLiteral("/srv/www/example.org/index.html");
    // The inserts give one site, one file and that file's keyword and settings rows; the settings
    // row supplies the values the pictured edits show.
    d->RunStatement(*d->dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Description, Owner, Added, Image) "
                                              "VALUES (:s, 'Company pages', 'Ann Lee', '2026-01-12', 0)"),
                    {{"s", site}});
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:s, :f)"),
                    {{"s", site}, {"f", file}});
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagKeyWords (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:s, :f)"),
                    {{"s", site}, {"f", file}});
    d->RunStatement(*d->qafile,
                    QStringLiteral("INSERT INTO TagSettings (\"Zazaza Site\", \"Zazaza HTM File\", Generator, Copyright, "
                                   "Author, Language, Replyto, refresh, BullDate, BullText, Expires, RSAC, SSURF, WEBURBIA, "
                                   "LINK, REL) VALUES (:s, :f, 'Brevin 2.5', 'Example Ltd.', 'Ann Lee', 'en-us', "
                                   "'webmaster@example.org', '300', '2026-03-15', 'Spring catalogue is out', "
                                   "'Tue, 30 Jun 2026 12:00:00 GMT', '(PICS-1.1 \"http://www.rsac.org/ratingsv01.html\" l r (n 0 s 0 v 0 l 0))', "
                                   "'(PICS-1.1 \"http://www.classify.org/safesurf/\" l r (SS~~000 1))', '', "
                                   "'/help/index.html', '/contents.html')"),
                    {{"s", site}, {"f", file}});
    form.Button27Click();
    form.show();
    // The first row of the first list view becomes current before Button28Click runs.
    form.DBListView1->View()->selectionModel()->setCurrentIndex(form.DBListView1->Model()->index(0, 0),
                                                                QItemSelectionModel::ClearAndSelect);
    form.Button28Click();
    // The first item of the second list view is selected before Button24Click runs.
    form.DBListView2->SetItemSelected(0, true);
    form.Button24Click();

    form.PageControl1->setCurrentWidget(form.TabSheet2);
    form.activateWindow();
    // Making the form the active window lets the focused edit draw as focused in the grab.
    QApplication::setActiveWindow(&form);
    form.daDBEdit3->setFocus();
    Save(form, out + QStringLiteral("/options.png"));
    form.daDBEdit6->setFocus();
    // The second shot shows daDBEdit6 focused and daDBEdit2 disabled; daDBEdit2 is enabled again
    // afterwards so later shots are unaffected.
    form.daDBEdit2->setEnabled(false);
    Save(form, out + QStringLiteral("/options_date_focused_refresh_disabled.png"));
    form.daDBEdit2->setEnabled(true);

    form.PageControl1->setCurrentWidget(form.TabSheet3);
    form.daDBEdit13->setFocus();
    Save(form, out + QStringLiteral("/other.png"));

    form.PageControl1->setCurrentWidget(form.TabSheet12);
    form.PageControl3->setCurrentWidget(form.TabSheet14);
    // findChild returns null when no child has that object name; the Setup shot is then taken with
    // focus left where it was.
    if (auto* edit = form.findChild<TDBEdit*>(QStringLiteral("DBEdit5")))
        edit->setFocus();
    Save(form, out + QStringLiteral("/setup.png"));
    // No event loop is entered; Save has already processed the events each image needs.
    return 0;
}
