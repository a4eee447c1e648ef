// Page "2. Select File": adding files (pointer pages included), selecting, removing,
// restoring from backups, sorting and choosing the files to work on.
#include "composer/MainStatusBar.h"
#include "composer/files/PointerFiles.h"
#include "composer/writer/PageFileSystem.h"
#include "platform/db/Table.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sites_test;

// Add runs one scripted "Select Files" dialog for the whole batch. Index pages in two folders stay
// separate rows, the PDF is listed as its pointer page under the home folder instead of itself,
// and each of the three gets a row in TagMain, TagKeyWords and TagSettings; lists are compared
// sorted.
TEST(FilePage, AddFilesInsertsThreeRowsPerFileAndWritesPointerPages)
{
    FilePage p(false, true);
    EXPECT_FALSE(p.form.Button24->isEnabled()); // no files yet
    p.Add({"index.html", "docs/report.pdf", "about/index.html"});
    ASSERT_EQ(p.scope.S.Log.filter("open:").size(), 1);
    EXPECT_EQ(p.scope.S.Log.filter("open:")[0], "open: Select Files");
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();

    const QString page = p.home.Path() + "P.site.org/pdf/report.htm";
    const QStringList expected = QStringList{p.Web("about/index.html"), p.Web("index.html"), page};
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(p.Files("TagMain"), sorted);
    EXPECT_EQ(p.Files("TagKeyWords"), sorted);
    EXPECT_EQ(p.Files("TagSettings"), sorted);
    // Rows joins a row's columns with "|"; the pointer page's row carries a fixed update time and
    // Image 1, an ordinary page Image 0.
    EXPECT_EQ(Rows("SELECT \"Last Updated\", Timeu, Image FROM TagMain WHERE \"Zazaza HTM File\" = :f", {{"f", page}}),
              QStringList{"1/2/2026|3:04:05|1"});
    EXPECT_EQ(Rows("SELECT Image FROM TagMain WHERE \"Zazaza HTM File\" = :f", {{"f", p.Web("index.html")}}), QStringList{"0"});
    // A new pointer page is written as the CR LF skeleton.
    EXPECT_EQ(ReadFile(page),
              "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n"
              "<!-- Start Brevin Pointer File Description - Do Not Modify Here -->\r\n"
              "<!-- End Brevin Pointer File Description - Do Not Modify Here -->\r\n"
              "<!-- Start Brevin Pointer File Link - Do Not Modify Here -->\r\n"
              "<!-- End Brevin Pointer File Link - Do Not Modify Here -->\r\n"
              "</BODY>\r\n</HTML>\r\n");
    EXPECT_EQ(p.form.DBListView2->ItemCount(), 3);
    // Once files are listed, select all, clear, remove and next are enabled.
    for (QPushButton* b : {p.form.Button20, p.form.Button21, p.form.Button23, p.form.Button24})
        EXPECT_TRUE(b->isEnabled());
}

// An existing pointer page is never rewritten: its filled bytes survive adding the same PDF again
// and adding another REPORT.pdf from a different folder that maps to the same page; each gets a
// message and no row.
TEST(FilePage, PointerPagesAreNeverOverwrittenOrShared)
{
    FilePage p(false, true);
    p.Add({"REPORT.PDF"}); // the type compares without regard to case
    const QString page = p.home.Path() + "P.site.org/pdf/REPORT.htm";
    ASSERT_TRUE(QFileInfo::exists(page));
    WriteFile(page, "filled page");

    // The same document again, and another document that maps to the same page.
    p.scope.S.Messages.clear();
    p.Add({"REPORT.PDF", "other/REPORT.pdf"});
    EXPECT_EQ(ReadFile(page), "filled page");
    ASSERT_EQ(p.scope.S.Messages.size(), 2);
    EXPECT_EQ(p.scope.S.Messages[0], "The pointer page " + page + " is already in use; " + p.Web("REPORT.PDF") + " was not added.");
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    EXPECT_EQ(p.Files("TagMain"), QStringList{page});

    // Two documents of one name in one batch: the first gets the page, the second is refused.
    p.scope.S.Messages.clear();
    // Within one batch the first x.pdf takes x.htm and only the second is refused, so two pages
    // are listed in all.
    p.Add({"a/x.pdf", "b/x.pdf"});
    EXPECT_EQ(p.scope.S.Messages, QStringList{"The pointer page " + p.home.Path() + "P.site.org/pdf/x.htm is already in use; "
                                              + p.Web("b/x.pdf") + " was not added."});
    EXPECT_EQ(p.Files("TagMain").size(), 2);
}

// The second add hits the existing key in each of the three tables, one "Key violation." per
// table, and the row edited in between keeps its Description.
TEST(FilePage, AddingAFileTwiceShowsThreeErrorsAndKeepsItsRows)
{
    FilePage p;
    p.Add({"a.html"});
    p.form.Data()->RunStatement(*p.form.Data()->qafile, "UPDATE TagMain SET Description = 'kept'");
    p.Add({"a.html"});
    EXPECT_EQ(p.scope.S.Errors, (QStringList{"Key violation.", "Key violation.", "Key violation."}));
    EXPECT_EQ(Rows("SELECT Description FROM TagMain"), QStringList{"kept"});
}

TEST(FilePage, CancelledDialogAddsNothing)
{
    FilePage p;
    // An empty scripted answer is a cancelled dialog, so nothing is added and no error shows.
    p.scope.S.OpenAnswers.push_back({});
    p.form.Button19->click();
    EXPECT_TRUE(p.Files("TagMain").isEmpty());
    EXPECT_TRUE(p.scope.S.Errors.isEmpty());
}

// Button20 selects every row and Button21 clears them; SelectedRows and SelCount must agree after
// each.
TEST(FilePage, SelectAllAndClearAll)
{
    FilePage p;
    p.Add({"a.html", "b.html", "c.html", "d.html", "e.html"});
    p.form.Button20->click();
    EXPECT_EQ(p.form.DBListView2->SelectedRows().Count(), 5);
    EXPECT_EQ(p.form.DBListView2->SelCount(), 5);
    p.form.Button21->click();
    EXPECT_EQ(p.form.DBListView2->SelectedRows().Count(), 0);
    // Clear All clears a partial selection too; it never selects the rest.
    p.Select({"b.html", "d.html"});
    EXPECT_EQ(p.form.DBListView2->SelectedRows().Count(), 2);
    p.form.Button21->click();
    EXPECT_EQ(p.form.DBListView2->SelectedRows().Count(), 0);
    EXPECT_EQ(p.form.DBListView2->SelCount(), 0);
}

// Removing with nothing selected is an error. With a and c selected the warning lists them one per
// line; No keeps all three rows, Yes removes both from all three tables, leaves the files on disk
// and hides the later tabs.
TEST(FilePage, RemoveDeletesExactlyTheSelectedFilesRows)
{
    FilePage p;
    p.Add({"a.html", "b.html", "c.html"});
    p.form.Button21->click();
    p.form.Button23->click();
    EXPECT_EQ(p.scope.S.Errors, QStringList{"No file(s) selected."});

    p.Select({"a.html", "c.html"});
    p.scope.S.DialogAnswers = {mrNo};
    p.form.Button23->click();
    EXPECT_EQ(p.scope.S.Messages.last(),
              "Warning:  The Following File(s) will be removed from the management system. This process cannot be undone! \n"
                  + p.Web("a.html") + "\n" + p.Web("c.html") + " Continue?");
    EXPECT_EQ(p.Files("TagMain").size(), 3);

    p.Select({"a.html", "c.html"});
    p.scope.S.DialogAnswers = {mrYes};
    p.form.Button23->click();
    for (const char* t : {"TagMain", "TagKeyWords", "TagSettings"})
        EXPECT_EQ(p.Files(t), QStringList{p.Web("b.html")}) << t;
    EXPECT_EQ(p.Shown(), QStringList{p.Web("b.html")});
    EXPECT_TRUE(QFileInfo::exists(p.Web("a.html"))); // files on disk stay
    for (QWidget* later : {p.form.TabSheet1, p.form.TabSheet2, p.form.TabSheet12})
        EXPECT_FALSE(p.form.PageControl1->isTabVisible(p.form.PageControl1->indexOf(later)));
}

// One selected file makes Next load it: CurrentFile is its path as a quoted SQL literal with the
// apostrophe doubled ("it's.html" gives '…/it''s.html'), the keyword set beforehand shows in
// descw, every tag tab but TabSheet6 is shown, and the first is current.
TEST(FilePage, NextWithOneFileLoadsItsRowsAndShowsTheTagPages)
{
    FilePage p;
    p.Add({"it's.html", "b.html"});
    p.form.Data()->RunStatement(*p.form.Data()->qafile,
                                "UPDATE TagKeyWords SET \"Key Word 1\" = 'alpha' WHERE \"Zazaza HTM File\" = :f",
                                {{"f", p.Web("it's.html")}});
    p.Select({"it's.html"});
    p.form.Button24->click();
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    EXPECT_EQ(p.form.SelectionMode, "single");
    EXPECT_EQ(p.form.CurrentFile, "'" + p.web.path() + "/it''s.html'");
    EXPECT_EQ(p.form.windowTitle(), "Brevin - site.org, File= " + p.Web("it's.html"));
    EXPECT_EQ(p.form.Data()->descw->FieldByName("Key Word 1")->AsString(), "alpha");
    EXPECT_EQ(p.form.Data()->tssq->RecordCount(), 1);
    EXPECT_EQ(p.form.Data()->descg->RecordCount(), 1);
    EXPECT_TRUE(p.form.HTMLEditor1->isEnabled());
    EXPECT_TRUE(p.form.SaveKeywords1->isEnabled());
    EXPECT_EQ(p.form.PageControl1->currentWidget(), p.form.TabSheet1);
    for (QWidget* shown : {p.form.TabSheet1, p.form.TabSheet2, p.form.TabSheet3, p.form.CustomTab, p.form.TabSheet5,
                           p.form.TabSheet12})
        EXPECT_TRUE(p.form.PageControl1->isTabVisible(p.form.PageControl1->indexOf(shown)));
    EXPECT_FALSE(p.form.PageControl1->isTabVisible(p.form.PageControl1->indexOf(p.form.TabSheet6)));
    EXPECT_EQ(p.form.Status(0), "Ready");
    EXPECT_EQ(p.form.Status(2), "F=OK");
    EXPECT_TRUE(p.form.DCNeedsReload);

    // Back on the file page the hint says how to change the selection.
    p.form.PageControl1->setCurrentWidget(p.form.FileSelection);
    // Returning to the file page puts the selection hint in status panel 3.
    EXPECT_EQ(p.form.Status(3), "Double Click on a file to change selection");
}

// Two selected files switch to "mult": CurrentFile is "MULT", SelectedFiles keeps the selection in
// order, single-file commands are disabled, and the Dublin Core tab replaces CustomTab.
TEST(FilePage, NextWithSeveralFilesWorksOnAllOfThem)
{
    FilePage p(true);
    p.Add({"a.html", "b.html"});
    p.Select({"a.html", "b.html"});
    p.form.GetMetaTagsonFileSelect1->setChecked(true); // read-on-select does not run for several files
    p.form.Button24->click();
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    EXPECT_EQ(p.form.SelectionMode, "mult");
    EXPECT_EQ(p.form.CurrentFile, "MULT");
    EXPECT_EQ(p.form.SelectedFiles.ToQStringList(), (QStringList{p.Web("a.html"), p.Web("b.html")}));
    EXPECT_EQ(p.form.windowTitle(), "Brevin - site.org, File= MULT");
    EXPECT_FALSE(p.form.SaveKeywords1->isEnabled());
    EXPECT_FALSE(p.form.HTMLEditor1->isEnabled());
    EXPECT_TRUE(p.form.PageControl1->isTabVisible(p.form.PageControl1->indexOf(p.form.TabSheet6))); // Dublin Core
    EXPECT_FALSE(p.form.PageControl1->isTabVisible(p.form.PageControl1->indexOf(p.form.CustomTab)));
    EXPECT_TRUE(p.form.PageControl1->isTabVisible(p.form.PageControl1->indexOf(p.form.TabSheet5)));
}

// Next with nothing selected only shows a message; the tag tabs stay hidden.
TEST(FilePage, NextWithoutASelectionAsksForOne)
{
    FilePage p;
    p.Add({"a.html"});
    p.form.Button21->click();
    p.form.Button24->click();
    EXPECT_EQ(p.scope.S.Messages, QStringList{"You must select a file to continue"});
    EXPECT_FALSE(p.form.PageControl1->isTabVisible(p.form.PageControl1->indexOf(p.form.TabSheet1)));
}

// With read-on-select checked, Next reads the file's head: title into Titlebox, description into
// TagMain, the comma-separated keywords into Key Word 1 and 2, and author into TagSettings.
TEST(FilePage, ReadOnSelectFillsTheFilesRecords)
{
    FilePage p;
    WriteFile(p.Web("meta.html"), "<html>\n<head>\n<title>Read Me</title>\n"
                                  "<meta name=\"description\" content=\"A page read on select\">\n"
                                  "<meta name=\"keywords\" content=\"one,two\">\n"
                                  "<meta name=\"author\" content=\"Ann\">\n"
                                  "</head>\n<body>x</body>\n</html>\n");
    p.Add({"meta.html"});
    p.form.GetMetaTagsonFileSelect1->setChecked(true);
    p.Select({"meta.html"});
    p.form.Button24->click();
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    EXPECT_EQ(p.form.Titlebox->text(), "Read Me");
    EXPECT_EQ(Rows("SELECT Description FROM TagMain"), QStringList{"A page read on select"});
    EXPECT_EQ(Rows("SELECT \"Key Word 1\", \"Key Word 2\" FROM TagKeyWords"), QStringList{"one|two"});
    EXPECT_EQ(Rows("SELECT Author FROM TagSettings"), QStringList{"Ann"});
}

// SQUE is built here with one row for a.html; choosing b.html and pressing Next must leave it
// empty when reopened.
TEST(FilePage, FileSelectionEmptiesTheCustomWorkingCopy)
{
    FilePage p;
    p.Add({"a.html", "b.html"});
    TTable* work = p.form.Data()->SQUE;
    work->CreateTable({{"Tag", ftString, 255}, {"Value", ftString, 255}, {"SchemaName", ftString, 100}});
    work->Open();
    work->Append();
    work->FieldByName("Tag")->SetAsString("x-owner");
    work->FieldByName("Value")->SetAsString("value of a.html");
    work->Post();
    ASSERT_EQ(work->RecordCount(), 1);
    p.Select({"b.html"});
    p.form.Button24->click();
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    work->Close();
    work->Open();
    EXPECT_EQ(work->RecordCount(), 0);
}

// The name column starts as lcsDown and each click flips it, the first giving ascending a, b, c
// and the second descending.
TEST(FilePage, ColumnClicksSortTheFiles)
{
    FilePage p;
    p.Add({"b.html", "c.html", "a.html"});
    TDBListColumn* name = p.form.DBListView2->DBColumns().Items(0);
    EXPECT_EQ(name->Sorted(), lcsDown);
    p.form.DBListView2ColumnClick(name);
    EXPECT_EQ(name->Sorted(), lcsUp);
    EXPECT_EQ(p.Shown(), (QStringList{p.Web("a.html"), p.Web("b.html"), p.Web("c.html")}));
    p.form.DBListView2ColumnClick(name);
    EXPECT_EQ(name->Sorted(), lcsDown);
    EXPECT_EQ(p.Shown(), (QStringList{p.Web("c.html"), p.Web("b.html"), p.Web("a.html")}));
    // Leaving the page drops the sort order.
    p.form.PageControl1->setCurrentWidget(p.form.TabSheet4);
    // Leaving the page for TabSheet4 must drop the Order clause from the file query's SQL.
    EXPECT_FALSE(p.form.Data()->sfileq->SQL().Text().contains("Order", Qt::CaseInsensitive));
}

// Adds three files, backs up the two index pages, changes them, removes index.html and the pointer
// page, then restores twice.
TEST(FilePage, RoundTripAddSelectRemoveAndRestore)
{
    FilePage p(false, true);
    p.Add({"index.html", "about/index.html", "report.pdf"});
    const QString pointerPage = p.home.Path() + "P.site.org/pdf/report.htm";
    EXPECT_EQ(ReadFile(pointerPage), PointerSkeletonBytes());

    // Backups as the update writes them: two pages of one name keep separate backups.
    TPageFileSystem fs;
    const QString root = BackupFolderFor(p.form.ProgramDir, "site.org");
    // The backups go under the site's root from BackupFolderFor; the later restores read them
    // back.
    for (const char* n : {"index.html", "about/index.html"})
        fs.Backup(p.Web(n), BackupPathFor(p.form.ProgramDir, "site.org", p.Web(n)), root);
    const QByteArray top = ReadFile(p.Web("index.html")), about = ReadFile(p.Web("about/index.html"));
    WriteFile(p.Web("index.html"), "changed top");
    WriteFile(p.Web("about/index.html"), "changed about");

    // Two files selected, one of them removed from the list.
    p.Select({"index.html", pointerPage});
    EXPECT_EQ(p.form.DBListView2->SelectedRows().Count(), 2);
    p.scope.S.DialogAnswers = {mrYes};
    // Yes removes both selected rows, so about/index.html is the only listed file.
    p.form.Button23->click();
    EXPECT_EQ(p.Files("TagMain"), QStringList{p.Web("about/index.html")});

    // Restore what is left, and the two pages of one name again (one has no backup here).
    p.Select({"about/index.html"});
    p.scope.S.Messages.clear();
    // BitBtn23 restores only the selected about/index.html; unselected index.html keeps its
    // changed bytes, and the summary counts one file.
    p.form.BitBtn23->click();
    EXPECT_EQ(ReadFile(p.Web("about/index.html")), about);
    EXPECT_EQ(ReadFile(p.Web("index.html")), "changed top"); // not selected: untouched
    EXPECT_EQ(p.scope.S.Messages, QStringList{"Total Files To Restore Tags to : 1\nSuccessfully Restored 1 Files\n"
                                              "Failed To Restore 0 Files"});
    EXPECT_EQ(p.form.Status(0), "Ready");
    EXPECT_EQ(p.form.Status(2), "F=OK");
    EXPECT_EQ(p.form.Status(3), "Completed HTML Restore");

    // index.html can be added again after removal; new.html has no backup, so of three selected
    // files two are restored and one fails, with its own message before the summary.
    p.Add({"index.html", "new.html"});
    p.Select({"index.html", "new.html", "about/index.html"});
    WriteFile(p.Web("about/index.html"), "changed again");
    p.scope.S.Messages.clear();
    p.form.BitBtn23->click();
    EXPECT_EQ(ReadFile(p.Web("index.html")), top);
    EXPECT_EQ(ReadFile(p.Web("about/index.html")), about);
    EXPECT_EQ(p.scope.S.Messages, (QStringList{"Selected File does not exist to restore from",
                                               "Total Files To Restore Tags to : 3\nSuccessfully Restored 2 Files\n"
                                               "Failed To Restore 1 Files"}));
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    // Events must be processed during the restores, at least three times across both.
    EXPECT_GE(p.scope.S.ProcessMessagesCalls, 3);
}

TEST(FilePage, RestoreWithoutASelectionAsksForOne)
{
    FilePage p;
    p.Add({"a.html"});
    p.form.Button21->click();
    p.form.BitBtn23->click();
    EXPECT_EQ(p.scope.S.Messages, QStringList{"You must select a file to continue"});
}

// Popup entries are found by object name and run the page commands: select all, clear, add the
// scripted c.html and refresh to three rows; Button30 asks for help context 3.
TEST(FilePage, PopupEntriesRunThePageCommands)
{
    FilePage p;
    p.Add({"a.html", "b.html"});
    auto entry = [&](const char* name) { return p.form.PopupMenu2->findChild<QAction*>(QString::fromLatin1(name)); };
    entry("SelectAll1")->trigger();
    EXPECT_EQ(p.form.DBListView2->SelectedRows().Count(), 2);
    entry("ClearAll1")->trigger();
    EXPECT_EQ(p.form.DBListView2->SelectedRows().Count(), 0);
    WriteFile(p.Web("c.html"), "c");
    p.scope.S.OpenAnswers.push_back({p.Web("c.html")});
    entry("AddFiles1")->trigger();
    EXPECT_EQ(p.Files("TagMain").size(), 3);
    entry("Refresh2")->trigger();
    EXPECT_EQ(p.form.DBListView2->ItemCount(), 3);
    p.form.Button30->click();
    EXPECT_EQ(p.scope.S.HelpContexts, QList<int>{3});
}
