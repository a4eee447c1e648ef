// The main window as a user first meets it: boxes that fit the screen, every page's tab in
// view, one-line rows in the domain list, Open File only for one file, Add Files starting
// where the domain's pages are, and one box for a domain that exists.
#include "composer/dialogs/HtmlEditorForm.h"
#include "layout/ListViewModel.h"
#include "platform/Command.h"
#include "platform/MessageDialog.h"
#include "tests/composer/SitesTestSupport.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTreeView>

using namespace sites_test;

namespace {

TEST(MessageDialog, ALongListScrollsAndTheButtonsStayOnTheScreen)
{
    QStringList paths;
    for (int i = 0; i < 200; ++i) paths << QStringLiteral("/srv/www/example.org/section/page-%1.html").arg(i);
    const QString text = QStringLiteral("Warning:  The Following File(s) will be removed from the management system. "
                                        "This process cannot be undone! \n")
        + paths.join(u'\n') + QStringLiteral(" Continue?");
    const QRect screen(0, 0, 1024, 768);
    TMessageDialog box(QStringLiteral("Confirm"), text, TMsgDlgType::mtConfirmation, mbYesNo, nullptr, screen);
    box.show();
    QApplication::processEvents();
    EXPECT_LE(box.height(), screen.height() - 40); // room for the window frame
    EXPECT_LE(box.width(), screen.width());
    EXPECT_EQ(box.MessageText->text(), text); // the whole text is kept
    EXPECT_TRUE(box.MessageScroll->verticalScrollBar()->isVisible());
    EXPECT_GT(box.MessageScroll->verticalScrollBar()->maximum(), 0);
    for (auto which : {QDialogButtonBox::Yes, QDialogButtonBox::No}) {
        QPushButton* b = box.MessageButtons->button(which);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isVisible());
        const QRect at(b->mapTo(&box, QPoint(0, 0)), b->size());
        EXPECT_TRUE(box.rect().contains(at));
    }
    box.MessageButtons->button(QDialogButtonBox::No)->click();
    EXPECT_EQ(box.Result(), mrNo);

    // A short message does not scroll.
    TMessageDialog small(QStringLiteral("Brevin 2.5"), QStringLiteral("No file(s) selected."), TMsgDlgType::mtError,
                         mbOK, nullptr, screen);
    small.show();
    QApplication::processEvents();
    EXPECT_FALSE(small.MessageScroll->verticalScrollBar()->isVisible());
    EXPECT_LT(small.height(), 250);
}

TEST(MainWindowRepairs, EveryTabOfASelectedFileIsInViewAtTheDefaultSize)
{
    for (bool dublinCore : {false, true}) {
        SCOPED_TRACE(dublinCore);
        FilePage p(dublinCore);
        p.Add({"a.html"});
        p.Select({"a.html"});
        p.form.Button24->click();
        p.form.show();
        QApplication::processEvents();
        QTabBar* bar = p.form.PageControl1->tabBar();
        int shown = 0;
        for (int i = 0; i < p.form.PageControl1->count(); ++i) {
            if (!p.form.PageControl1->isTabVisible(i)) continue;
            ++shown;
            const QRect r = bar->tabRect(i);
            EXPECT_TRUE(bar->rect().contains(r)) << p.form.PageControl1->tabText(i).toStdString();
            EXPECT_LE(bar->mapTo(&p.form, r.topRight()).x(), p.form.width());
            EXPECT_EQ(bar->tabText(i), p.form.PageControl1->tabText(i)); // captions are not shortened
        }
        EXPECT_EQ(shown, 8);
        for (auto* scroll : bar->findChildren<QToolButton*>()) EXPECT_FALSE(scroll->isVisible());
    }
}

TEST(MainWindowRepairs, DomainRowsAreOneLineAndDatesFit)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("a.example"), QStringLiteral("Ann"), false, QStringLiteral("First line\nsecond line"));
    AddDomain(form, QStringLiteral("b.example"), QStringLiteral("Bob"), false, QStringLiteral("One line"));
    TMainData* d = form.Data();
    d->RunStatement(*d->dsite, QStringLiteral("UPDATE TagSite SET Added = '2088-12-28'"));
    form.Button27Click();
    form.ApplyDomainViewStyle(3);
    form.show();
    QApplication::processEvents();
    auto* tree = qobject_cast<QTreeView*>(form.DBListView1->View());
    ASSERT_TRUE(tree);
    const int a = ItemOf(form.DBListView1, QStringLiteral("a.example"));
    const int b = ItemOf(form.DBListView1, QStringLiteral("b.example"));
    QAbstractItemModel* model = form.DBListView1->Model();
    // The stored text keeps its breaks (two lines and the one added after each line).
    EXPECT_EQ(form.DBListView1->ItemText(a, 1), "First line\nsecond line\n");
    EXPECT_EQ(model->data(model->index(a, 1)).toString(), "First line second line");
    EXPECT_EQ(tree->visualRect(model->index(a, 1)).height(), tree->visualRect(model->index(b, 1)).height());
    // A click on the second row selects the second row.
    const QRect second = tree->visualRect(model->index(1, 0));
    EXPECT_EQ(tree->indexAt(second.center()).row(), 1);
    // "Date Created" shows its whole date.
    const QString date = model->data(model->index(a, 3)).toString();
    EXPECT_EQ(date, "12/28/2088");
    EXPECT_GE(tree->header()->sectionSize(3), tree->fontMetrics().horizontalAdvance(date) + 8);
    EXPECT_GE(tree->header()->sectionSize(3), tree->fontMetrics().horizontalAdvance(QStringLiteral("Date Created")) + 8);
    EXPECT_GE(tree->header()->sectionSize(4), tree->fontMetrics().horizontalAdvance(QStringLiteral("Type")) + 8);
    // The file list's dates and times too.
    const TDBListColumns& files = form.DBListView2->DBColumns();
    EXPECT_GE(files.Items(1)->Width(), tree->fontMetrics().horizontalAdvance(QStringLiteral("12/28/2088")) + 8);
    EXPECT_GE(files.Items(2)->Width(), tree->fontMetrics().horizontalAdvance(QStringLiteral("23:59:58")) + 8);
}

TEST(MainWindowRepairs, OpenFileOnlyForOneFile)
{
    FilePage p;
    TForm4 editor;
    p.form.SetHtmlEditor(&editor);
    p.Add({"a.html", "b.html"});
    p.Select({"a.html", "b.html"});
    p.form.Button24->click();
    p.form.PageControl1->setCurrentWidget(p.form.TabSheet5);
    EXPECT_FALSE(p.form.Button33->isEnabled());
    EXPECT_FALSE(p.form.HTMLEditor1->isEnabled());
    RunCommand([&] { p.form.Button33Click(); }); // reached anyway: refused, nothing opens
    EXPECT_EQ(p.scope.S.Errors, QStringList{"Cannot Perform Action on Multiple Files."});

    p.form.PageControl1->setCurrentWidget(p.form.FileSelection);
    p.Select({"b.html"});
    p.form.Button24->click();
    p.form.PageControl1->setCurrentWidget(p.form.TabSheet5);
    EXPECT_TRUE(p.form.Button33->isEnabled());
    p.form.Button33->click();
    EXPECT_EQ(editor.FileName(), p.Web("b.html"));
    editor.hide();
}

TEST(MainWindowRepairs, AddFilesStartsWhereTheDomainsPagesAre)
{
    FilePage p;
    // No pages yet, no folder used yet: the user's home folder (never the working folder).
    p.form.Button19->click();
    ASSERT_EQ(p.scope.S.OpenDirs.size(), 1);
    EXPECT_EQ(p.scope.S.OpenDirs[0], QDir::homePath());
    // The deepest folder holding the domain's pages.
    p.Add({"shop/a.html", "shop/deep/b.html", "blog/c.html"});
    p.form.Button19->click();
    EXPECT_EQ(p.scope.S.OpenDirs.last(), p.web.path());
    // Once they are gone, the folder files were last added from.
    p.Select({"shop/a.html", "shop/deep/b.html", "blog/c.html"});
    p.scope.S.DialogAnswers.push_back(mrYes);
    p.form.Button23->click();
    ASSERT_TRUE(p.Shown().isEmpty());
    p.form.Button19->click();
    EXPECT_EQ(p.scope.S.OpenDirs.last(), p.web.path() + QStringLiteral("/shop"));
}

TEST(MainWindowRepairs, AddingADomainThatExistsShowsOneBox)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("site.net"));
    scope.S.Errors.clear();
    scope.S.Messages.clear();
    AddDomain(form, QStringLiteral("site.net"));
    EXPECT_EQ(scope.S.Errors, QStringList{"The Domain site.net already exists, please enter another name"});
    EXPECT_TRUE(scope.S.Messages.isEmpty()) << scope.S.Messages.join("; ").toStdString();
    EXPECT_EQ(Count(QStringLiteral("TagSite"), QStringLiteral("site.net")), 1);
}

}
