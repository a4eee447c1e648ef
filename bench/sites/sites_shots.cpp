// Renders the main window's domain page in its four view styles and the file page to PNG
// files, over a temporary program home with a few domains and files: sites_shots <folder>.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dialogs/AddSiteForm.h"
#include "composer/dialogs/PtrConfigForm.h"
#include "controls/RadioGroup.h"
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/ProgramHome.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Runs the event loop five times so the new view style or page is laid out and painted, then grabs
// the whole form and prints the path.
void Save(TForm1& form, const QString& file)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    form.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    // The program home is set before TForm1 is built, so what the form creates under it lands in
    // the temporary directory.
    ProgramHome::SetPath(home.path());
    TForm1 form;
    form.resize(820, 520);
    TMainData* d = form.Data();
    const struct { const char* site; const char* description; const char* owner; const char* added; int image; } sites[] = {
        {"www.example.org", "Company pages", "Ann Lee", "2026-01-12", 0},
        {"shop.example.org", "Online shop", "Bob Stone", "2026-02-03", 0},
        {"library.example.net", "Catalogue with Dublin Core", "Cy Park", "2026-02-20", 2},
        {"blog.example.com", "Weekly notes", "Di Moss", "2026-03-01", 0},
        {"archive.example.net", "Old reports", "Ed Fox", "2026-03-15", 2},
    };
    // Each domain is inserted through the dsite query with named parameters. The Latin-1 literals
    // become strings, and the image stays an int.
    for (const auto& s : sites)
        d->RunStatement(*d->dsite,
                        QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Description, Owner, Added, Image) "
                                       "VALUES (:s, :d, :o, :a, :i)"),
                        {{"s", QString::fromLatin1(s.site)}, {"d", QString::fromLatin1(s.description)},
                         {"o", QString::fromLatin1(s.owner)}, {"a", QString::fromLatin1(s.added)}, {"i", s.image}});
    const struct { const char* file; const char* date; const char* time; int image; } files[] = {
        {"/srv/www/example.org/index.html", "2026-03-02", "9:15:02", 0},
        {"/srv/www/example.org/about/index.html", "2026-03-02", "9:15:03", 0},
        {"/srv/www/example.org/products.html", "2026-02-27", "16:40:11", 0},
        {"/srv/www/example.org/contact.htm", "2026-02-27", "16:40:12", 0},
        {"/home/ann/.local/share/Brevin/P.www.example.org/pdf/annual-report.htm", "2026-03-05", "11:02:45", 1},
    };
    // Every file row names the first domain inserted above, so all five show up when that domain's
    // files are listed.
    for (const auto& f : files)
        d->RunStatement(*d->qafile,
                        QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\", \"Last Updated\", Timeu, Image) "
                                       "VALUES ('www.example.org', :f, :d, :t, :i)"),
                        {{"f", QString::fromLatin1(f.file)}, {"d", QString::fromLatin1(f.date)},
                         {"t", QString::fromLatin1(f.time)}, {"i", f.image}});
    form.Button27Click();
    form.show();
    // Row 4 of the model becomes the current and only selected row, so each of the four view
    // styles is shot with the same highlighted item.
    form.DBListView1->View()->selectionModel()->setCurrentIndex(form.DBListView1->Model()->index(4, 0),
                                                                QItemSelectionModel::ClearAndSelect);
    // Index i of names is the style passed to ApplyDomainViewStyle, so this order must follow the
    // style numbering.
    const char* names[] = {"large", "small", "list", "details"};
    for (int style = 0; style < 4; ++style) {
        form.ApplyDomainViewStyle(style);
        Save(form, out + QStringLiteral("/domains_%1.png").arg(QString::fromLatin1(names[style])));
    }
    form.Button28Click();
    form.DBListView2->SetItemSelected(0, true);
    // Rows 0 and 2 are selected, leaving row 1 clear between them, so the picture shows a
    // selection that is not one block.
    form.DBListView2->SetItemSelected(2, true);
    Save(form, out + QStringLiteral("/files.png"));

    // The pointer rows are inserted before the dialog is built, so ShowForSite has two rows to
    // list for the site.
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType, BodyTextTag, HTTPPath) "
                                               "VALUES ('www.example.org', 'pdf', 'Description', 'http://www.example.org/files/')"));
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType, BodyTextTag, HTTPPath) "
                                               "VALUES ('www.example.org', 'doc', 'Keywords', 'http://www.example.org/docs/')"));
    // The dialog is parented to the form and uses the same data module and program folder.
    TPtrConfigForm pointers(d, form.ProgramDir, &form);
    pointers.ShowForSite(QStringLiteral("www.example.org"));
    pointers.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    pointers.grab().save(out + QStringLiteral("/pointer_types.png"));
    pointers.hide();
    TForm2 add(d, form.ProgramDir, &form);
    // The site name is filled in before show, so the first paint already has it.
    add.Edit1->setText(QStringLiteral("news.example.org"));
    add.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    add.grab().save(out + QStringLiteral("/add_site.png"));
    return 0;
}
