// Update from what pages 3 to 5 show: blank removal after a read on selection, and several
// selected files written from the working set while no file's records change.
#include "composer/dialogs/HtmlEditorForm.h"
#include "tests/composer/TagPagesTestSupport.h"

#include <QAction>

using namespace tagpages_test;
using namespace widgettest;

namespace {

const QByteArray TaggedPage = "<html>\n<head>\n<title>Old title</title>\n"
                              "<meta name=\"description\" content=\"Garden tools\">\n"
                              "<meta name=\"keywords\" content=\"rake, spade\">\n"
                              "<meta name=\"generator\" content=\"Brevin\">\n"
                              "<meta name=\"author\" content=\"Ann\">\n"
                              "<meta name=\"copyright\" content=\"(c) Ann\">\n"
                              "</head>\n<body>x</body>\n</html>\n";

} // namespace

TEST(TagPagesUpdate, BlankRemovalKeepsEveryValueThePagesHoldAndRemovesOnlyTheEmptied)
{
    TagPages p;
    // The editor form receives the log report after Update, which is why the test checks its text
    // for the file's Success line.
    TForm4 editor;
    p.form.SetHtmlEditor(&editor);
    WriteFile(p.Web("a.html"), TaggedPage);
    p.Add({"a.html"});
    p.form.GetMetaTagsonFileSelect1->setChecked(true);
    p.Choose({"a.html"});
    // The pages show what was read.
    EXPECT_EQ(p.form.Titlebox->text(), "Old title");
    EXPECT_EQ(p.form.edit1->toPlainText(), "Garden tools");
    // The keywords content "rake, spade" is split at the commas into one edit per entry, so "rake"
    // lands in slot 0 and "spade" in slot 1.
    EXPECT_EQ(p.form.DBEnterEdits[1]->Text(), "spade");
    EXPECT_EQ(p.form.daDBEdit5->Text(), "Ann");
    // The author is emptied; nothing else is touched.
    p.Page(p.form.TabSheet2);
    // Empty text makes TypeInto select all and press Delete. The edit keeps the focus until the
    // next page switch moves it away.
    p.TypeInto(p.form.daDBEdit5, QString());
    p.Page(p.form.TabSheet5);
    // CheckBox4 ticks blank removal and Button34 runs Update, the same pair UpdateCommandTest
    // drives.
    p.form.CheckBox4->setChecked(true);
    p.form.Button34->click();
    // The scripted scope gathers error dialogs, so an empty list means Update reported no error
    // for this file.
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    // Existing tags are rewritten in place, new ones follow them; only the author is gone.
    EXPECT_EQ(ReadFile(p.Web("a.html")), QByteArray("<html>\n<head>\n<title>Old title</title>\n"
                                                    "<meta name=\"description\" content=\"Garden tools\">\n"
                                                    "<meta name=\"keywords\" content=\"rake, spade\">\n"
                                                    "<meta name=\"generator\" content=\"Brevin\">\n"
                                                    "<meta name=\"copyright\" content=\"(c) Ann\">\n"
                                                    "<meta http-equiv=\"title\" content=\"Old title\">\n"
                                                    "<meta name=\"resource-type\" content=\"document\">\n"
                                                    "<meta name=\"revisit-after\" content=\"30 days\">\n"
                                                    "\n</head>\n<body>x</body>\n</html>\n"))
        << ReadFile(p.Web("a.html")).constData();
    // The log report names each file with its outcome, here "<path> : Success".
    EXPECT_TRUE(editor.Text().contains(p.Web("a.html") + " : Success")) << editor.Text().toStdString();
}

TEST(TagPagesUpdate, SeveralFilesTypingChangesNoRecordAndUpdateWritesEveryFile)
{
    TagPages p;
    TForm4 editor;
    p.form.SetHtmlEditor(&editor);
    WriteFile(p.Web("a.html"), TaggedPage);
    WriteFile(p.Web("b.html"), "<html><head><title>B page</title></head><body>b</body></html>\n");
    p.Add({"a.html", "b.html"});
    p.form.GetMetaTagsonFileSelect1->setChecked(true);
    // Choosing a.html alone first fills the pages with its values. Choosing both files next keeps
    // those values but clears the title box, since a title is written only for a single file.
    p.Choose({"a.html"});
    p.Choose({"a.html", "b.html"});
    const QStringList stored = p.FileRows();
    // What the pages showed for a.html carries over; the title box is cleared.
    EXPECT_EQ(p.form.DBEnterEdits[0]->Text(), "rake");
    EXPECT_EQ(p.form.Titlebox->text(), "");
    // A third keyword slot, empty before, gets "shared", which is appended as "rake, spade,
    // shared" in both files.
    p.TypeInto(p.form.DBEnterEdits[2], "shared");
    p.Page(p.form.TabSheet2);
    p.TypeInto(p.form.daDBEdit3, "Multi");
    // The author is emptied but blank removal stays off, so a.html keeps its author line and
    // b.html simply gets none.
    p.TypeInto(p.form.daDBEdit5, QString());
    p.Page(p.form.TabSheet3);
    p.TypeInto(p.form.daDBEdit13, "help.html");
    // SpeedButton6 opens page 6, which first leaves page 5. The rows are checked again after this
    // point because leaving a page is where typed values could be committed.
    p.form.SpeedButton6->click();   // page 6, through leaving page 5
    EXPECT_EQ(p.FileRows(), stored);
    p.form.Button34->click();
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    // FileRows puts the TagMain rows first, one per file ordered by name. With two files, entries
    // 0 and 1 are those rows and change only by their stamps, while every TagKeyWords and
    // TagSettings row from index 2 on must stay equal.
    EXPECT_EQ(p.FileRows().mid(2), stored.mid(2));   // only the stamps of TagMain change

    // No title lines with several files; no blank removal either (the author stays).
    EXPECT_EQ(ReadFile(p.Web("a.html")), QByteArray("<html>\n<head>\n<title>Old title</title>\n"
                                                    "<meta name=\"description\" content=\"Garden tools\">\n"
                                                    "<meta name=\"keywords\" content=\"rake, spade, shared\">\n"
                                                    "<meta name=\"generator\" content=\"Multi\">\n"
                                                    "<meta name=\"author\" content=\"Ann\">\n"
                                                    "<meta name=\"copyright\" content=\"(c) Ann\">\n"
                                                    "<meta name=\"resource-type\" content=\"document\">\n"
                                                    "<meta name=\"revisit-after\" content=\"30 days\">\n"
                                                    "\n<LINK REL=help.html>\n</head>\n<body>x</body>\n</html>\n"))
        << ReadFile(p.Web("a.html")).constData();
    // b.html had no meta tags, so every tag is inserted after its title, in an order different
    // from the in-place rewrite of a.html.
    EXPECT_EQ(ReadFile(p.Web("b.html")), QByteArray("<html>\n<head>\n<title>B page</title>\n"
                                                    "<meta name=\"resource-type\" content=\"document\">\n"
                                                    "<meta name=\"generator\" content=\"Multi\">\n"
                                                    "<meta name=\"revisit-after\" content=\"30 days\">\n"
                                                    "<meta name=\"description\" content=\"Garden tools\">\n"
                                                    "<meta name=\"keywords\" content=\"rake, spade, shared\">\n"
                                                    "<meta name=\"copyright\" content=\"(c) Ann\">\n"
                                                    "\n<LINK REL=help.html>\n</head><body>b</body></html>\n"))
        << ReadFile(p.Web("b.html")).constData();

    // Back to one file (without reading it): its own rows, unchanged.
    p.form.GetMetaTagsonFileSelect1->setChecked(false);
    p.Choose({"b.html"});
    // CurrentFile holds the path wrapped in single quotes.
    EXPECT_EQ(p.form.CurrentFile, "'" + p.Web("b.html") + "'");
    // b.html's own rows hold no keyword or generator, since updating several files wrote no values
    // into any record.
    EXPECT_EQ(p.form.DBEnterEdits[2]->Text(), "");
    EXPECT_EQ(p.form.daDBEdit3->Text(), "");
}
