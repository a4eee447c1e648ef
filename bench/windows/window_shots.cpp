// Renders to PNG files, over a temporary program home:
//  - main_window.png: the main window at its default size with every page's tab shown (a
//    domain and one file selected);
//  - domains_report.png: the domain list in report view, descriptions typed over two lines
//    or stored with a line break at their end;
//  - remove_200_files.png: the confirmation for removing 200 files, laid out for a
//    1024 x 768 screen (its size is printed);
//  - generate_tags.png: page "6. Generate Tags" with the preview of a file's tags;
//  - menu_file.png, menu_tools.png, menu_reports.png, menu_help.png: the main window with
//    each menu of the menu bar open; popup_domains.png, popup_files.png: the two lists'
//    pop-up menus open over their lists (each menu's entries are printed too);
//  - add_site.png, modify_site.png, pointer_config.png, html_editor.png, about.png: the
//    dialogs of the domain and file pages, the HTML editor with a page and the about box
//    (each window's caption is printed).
// window_shots <folder>
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dialogs/AboutBox.h"
#include "composer/dialogs/AddSiteForm.h"
#include "composer/dialogs/HtmlEditorForm.h"
#include "composer/dialogs/ModSiteForm.h"
#include "composer/dialogs/PtrConfigForm.h"
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/MessageDialog.h"
#include "platform/ProgramHome.h"
#include "platform/QtServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {
QString Out;

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void Save(QWidget& w, const QString& name)
{
    Settle();
    const QString file = Out + QLatin1Char('/') + name;
    w.grab().save(file);
    std::printf("%s (%d x %d)\n", qPrintable(file), w.width(), w.height());
}

// Saves `w` with `menu` open at `at` (in w's coordinates): an open menu is a window of its
// own, so it is drawn into the picture where it shows on the screen. Prints its entries.
void SaveWithMenu(QWidget& w, QMenu* menu, QPoint at, const QString& name)
{
    menu->popup(w.mapToGlobal(at));
    Settle();
    QPixmap picture = w.grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(at, menu->grab());
    }
    menu->hide();
    const QString file = Out + QLatin1Char('/') + name;
    picture.save(file);
    std::printf("%s:", qPrintable(file));
    for (QAction* a : menu->actions())
        std::printf(a->isSeparator() ? " |" : " [%s%s%s]", qPrintable(a->text()), a->isEnabled() ? "" : " (disabled)",
                    a->isChecked() ? " (checked)" : "");
    std::printf("\n");
}

void SaveWindow(QWidget& w, const QString& name)
{
    w.show();
    Save(w, name);
    std::printf("  caption: \"%s\"\n", qPrintable(w.windowTitle()));
    w.hide();
}

// The real services, except that a question is rendered as it would show on a 1024 x 768
// screen and answered No.
class TShotServices : public TQtServices {
public:
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int) override
    {
        TMessageDialog box(QStringLiteral("Confirm"), text, type, buttons, nullptr, QRect(0, 0, 1024, 768));
        box.show();
        Save(box, QStringLiteral("remove_200_files.png"));
        const QRect buttonsAt = box.MessageButtons->geometry();
        std::printf("buttons at y %d..%d of %d\n", buttonsAt.top(), buttonsAt.bottom(), box.height());
        return mrNo;
    }
    void ErrorBox(const QString& text) override { std::printf("error: %s\n", qPrintable(text)); }
    void ShowMessage(const QString& text) override { std::printf("message: %s\n", qPrintable(text)); }
    void SetWaitCursor(bool) override {}
};
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    ProgramHome::SetPath(home.path());
    TShotServices services;
    TServicesScope scope(&services);

    TForm1 form;
    TMainData* d = form.Data();
    const struct { const char* site; const char* description; const char* owner; const char* added; int image; } sites[] = {
        {"www.example.org", "Company pages\nsecond line of the description", "Ann Lee", "2026-12-28", 0},
        {"shop.example.org", "Online shop\n", "Bob Stone", "2026-11-23", 0},
        {"library.example.net", "Catalogue with Dublin Core", "Cy Park", "2026-10-20", 2},
        {"blog.example.com", "Weekly notes\r\n", "Di Moss", "2026-03-01", 0},
    };
    for (const auto& s : sites)
        d->RunStatement(*d->dsite,
                        QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Description, Owner, Added, Image) "
                                       "VALUES (:s, :d, :o, :a, :i)"),
                        {{"s", QString::fromLatin1(s.site)}, {"d", QString::fromLatin1(s.description)},
                         {"o", QString::fromLatin1(s.owner)}, {"a", QString::fromLatin1(s.added)}, {"i", s.image}});
    for (int i = 0; i < 200; ++i)
        d->RunStatement(*d->qafile,
                        QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\", \"Last Updated\", Timeu, Image) "
                                       "VALUES ('www.example.org', :f, '2026-12-28', '23:59:58', 0)"),
                        {{"f", QStringLiteral("/srv/www/example.org/section-%1/page-%2.html").arg(i / 20).arg(i, 3, 10, QLatin1Char('0'))}});
    form.Button27Click();
    form.show();

    // The domain list in report view.
    form.ApplyDomainViewStyle(3);
    Save(form, QStringLiteral("domains_report.png"));

    // A domain and one file selected: every page of a standard domain shows.
    const QModelIndex www = form.DBListView1->Model()->index(3, 0); // sorted by name: www is last
    form.DBListView1->View()->selectionModel()->setCurrentIndex(www, QItemSelectionModel::ClearAndSelect);
    form.Button28Click();
    form.DBListView2->SetItemSelected(0, true);
    form.Button24Click();
    std::printf("tabs shown:");
    for (int i = 0; i < form.PageControl1->count(); ++i)
        if (form.PageControl1->isTabVisible(i))
            std::printf(" [%s]", qPrintable(form.PageControl1->tabText(i)));
    std::printf("\n");
    Save(form, QStringLiteral("main_window.png"));
    std::printf("caption: \"%s\"\n", qPrintable(form.windowTitle()));

    // Page 6 with a title, a description and key words typed.
    form.Titlebox->setText(QStringLiteral("Example Ltd. - Garden tools"));
    form.edit1->setPlainText(QStringLiteral("Garden tools for every season."));
    form.PageControl1->setCurrentWidget(form.TabSheet5);
    Save(form, QStringLiteral("generate_tags.png"));

    // The menu bar's menus, each open under its title.
    const struct { const char* menu; const char* file; } menus[] = {
        {"File1", "menu_file.png"}, {"Tools1", "menu_tools.png"}, {"Reports1", "menu_reports.png"}, {"Help1", "menu_help.png"}};
    for (const auto& m : menus) {
        auto* menu = form.findChild<QMenu*>(QLatin1String(m.menu));
        const QRect title = form.menuBar()->actionGeometry(menu->menuAction());
        SaveWithMenu(form, menu, form.menuBar()->mapTo(&form, title.bottomLeft()), QLatin1String(m.file));
    }

    // The lists' pop-up menus over their lists.
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    SaveWithMenu(form, form.PopupMenu1, form.DBListView1->mapTo(&form, QPoint(120, 60)), QStringLiteral("popup_domains.png"));
    form.PageControl1->setCurrentWidget(form.FileSelection);
    SaveWithMenu(form, form.PopupMenu2, form.DBListView2->mapTo(&form, QPoint(200, 60)), QStringLiteral("popup_files.png"));

    // The domain dialogs: adding one (a name typed) and the properties of the current one.
    {
        TForm2 add(d, ProgramHome::Path(), &form);
        add.Edit1->setText(QStringLiteral("news.example.org"));
        add.Edit2->setText(QStringLiteral("Eve North"));
        add.Memo1->setPlainText(QStringLiteral("Press releases and news"));
        SaveWindow(add, QStringLiteral("add_site.png"));
    }
    {
        Tmodsite modify(d, d->sitess, [] {}, &form);
        SaveWindow(modify, QStringLiteral("modify_site.png"));
    }
    // The pointer types of the domain: two types, the first with its server folder.
    d->RunStatement(*d->qafile,
                    QStringLiteral("INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType, HTTPPath, BodyTextTag) VALUES "
                                   "('www.example.org', 'pdf', 'http://www.example.org/docs/', 'Description'), "
                                   "('www.example.org', 'doc', '', 'abstract')"));
    {
        TPtrConfigForm pointers(d, ProgramHome::Path(), &form);
        pointers.ShowForSite(form.CurrentSite);
        SaveWindow(pointers, QStringLiteral("pointer_config.png"));
    }
    // The HTML editor with a small page, and the about box.
    {
        const QString page = home.path() + QStringLiteral("/index.html");
        QFile f(page);
        if (f.open(QIODevice::WriteOnly))
            f.write("<html>\n<head>\n<title>Example Ltd.</title>\n<meta name=\"keywords\" content=\"garden, tools\">\n"
                    "</head>\n<body>\n<h1>Garden tools</h1>\n</body>\n</html>\n");
        f.close();
        TForm4 editor;
        editor.resize(640, 400);
        editor.OpenFile(page);
        SaveWindow(editor, QStringLiteral("html_editor.png"));
    }
    {
        TAboutBox about(&form);
        SaveWindow(about, QStringLiteral("about.png"));
    }

    // Removing 200 files: the confirmation (answered No).
    form.PageControl1->setCurrentWidget(form.FileSelection);
    form.DBListView2->SelectedRows().SelectAll();
    form.Button23Click();
    return 0;
}
