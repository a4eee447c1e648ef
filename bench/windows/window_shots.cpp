// Renders to PNG files, over a temporary program home:
//  - main_window.png: the main window at its default size with every page's tab shown (a
//    domain and one file selected);
//  - domains_report.png: the domain list in report view, descriptions typed over two lines
//    or stored with a line break at their end;
//  - remove_200_files.png: the confirmation for removing 200 files, laid out for a
//    1024 x 768 screen (its size is printed).
// window_shots <folder>
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/MessageDialog.h"
#include "platform/ProgramHome.h"
#include "platform/QtServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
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

    // Removing 200 files: the confirmation (answered No).
    form.PageControl1->setCurrentWidget(form.FileSelection);
    form.DBListView2->SelectedRows().SelectAll();
    form.Button23Click();
    return 0;
}
