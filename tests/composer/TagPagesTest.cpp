// Pages "3. Key Words && Desc", "4. Options" and "5. Other" on the real main window, driven by
// object name with scripted services over a temporary program home, checked through SQLite.
#include "composer/KeywordGeneratorRun.h"
#include "composer/MainData.h"
#include "composer/pages/OptionsCommands.h"
#include "controls/edits/DBEdit.h"
#include "data/DaQuery.h"
#include "data/DaDataSource.h"
#include "spell/SpellDlg.h"
#include "tests/composer/TagPagesTestSupport.h"
#include "tests/support/ScriptedSpellDialog.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>

using namespace tagpages_test;
using namespace widgettest;

namespace {
// A bare file name; p.Web gives its path in the site folder.
const QString FileA = QStringLiteral("a.html");
const QString FileB = QStringLiteral("b.html");
}

// Which pages show, the toolbar captions and tooltips, the keyword edit bindings, the status texts
// and the help contexts of pages 3 to 5.
TEST(TagPages, PagesAndToolbarsInTheirOrder)
{
    TagPages p;
    p.Add({FileA});
    p.Choose({FileA});
    TForm1& f = p.form;
    // Pages 3, 4, 5, 6 and 7 are all visible once a file is chosen.
    for (QWidget* sheet : {f.TabSheet1, f.TabSheet2, f.TabSheet3, f.TabSheet5, f.TabSheet12})
        EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(sheet)));
    // Choosing a file opens on page 3.
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);
    // Collects the captions of the given buttons in the order given.
    auto captions = [](std::initializer_list<QPushButton*> buttons) {
        QStringList out;
        for (QPushButton* b : buttons)
            out << b->text();
        return out;
    };
    EXPECT_EQ(captions({f.Button16, f.Button18, f.BitBtn11, f.Button15, f.SpeedButton8, f.savekeywds, f.KeyWordsHelp, f.SpeedButton9}),
              (QStringList{"Load Defaults", "Write Defaults", "Description", "Read Html", "Clear All", "Next", "Help", "Key Words"}));
    // Left to right, in that order.
    EXPECT_LT(f.Button16->x(), f.Button18->x());
    // Next and Key Words sit in that order on the toolbar, as Load Defaults and Write Defaults do.
    EXPECT_LT(f.savekeywds->x(), f.SpeedButton9->x());
    EXPECT_EQ(captions({f.ldefopt, f.wdefopt, f.rhtmlopt, f.SpeedButton7, f.saveopt, f.OptionsHelp}),
              (QStringList{"Load Defaults", "Write Defaults", "Read Html", "Clear All", "Next", "Help"}));
    EXPECT_EQ(captions({f.Button11, f.SpeedButton5, f.SpeedButton6, f.OtherHelp, f.SpeedButton10}),
              (QStringList{"Click here if your page is \"Safe for Kids\" ", "Clear All", "Next", "Help", "Custom"}));
    // The ten keyword edits are bound through descws to "Key Word 1" to "Key Word 10", each with
    // its numbered button.
    for (int i = 1; i <= 10; ++i) {
        auto* edit = f.findChild<TDBEnterEdit*>(QStringLiteral("DBEnterEdit%1").arg(i));
        ASSERT_TRUE(edit) << i;
        EXPECT_EQ(edit->DataField(), QStringLiteral("Key Word %1").arg(i));
        EXPECT_EQ(edit->DataSource(), reinterpret_cast<TDataSource*>(f.descws));
        EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("Button%1").arg(i)));
    }
    // The slot labels of the keyword group: "1) " carries a trailing space and "10)" does not.
    QStringList labels;
    for (QLabel* l : f.GroupBox2->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("1) ") && labels.contains("10)")) << labels.join("|").toStdString();
    EXPECT_EQ(f.edit1->toolTip(), "Document Abstract");
    EXPECT_EQ(f.Titlebox->toolTip(), "Title of the document");
    // Status panel 3 tells what each page expects.
    EXPECT_EQ(f.Status(3), "Complete Key Words, Description and Title");
    p.Page(f.TabSheet2);
    EXPECT_EQ(f.Status(3), "Please select your options");
    p.Page(f.TabSheet3);
    EXPECT_EQ(f.Status(3), "Add PICS and Other tags");
    // Custom stays enabled here because this domain has no DCORE page.
    EXPECT_TRUE(f.SpeedButton10->isEnabled());   // no DCORE page for this domain
    f.OptionsHelp->click();
    f.OtherHelp->click();
    f.KeyWordsHelp->click();
    // The help contexts come in click order: Options 5, Other 0, Key Words 4.
    EXPECT_EQ(p.scope.S.HelpContexts, (QList<int>{5, 0, 4}));
}

// With one file chosen, Next posts that file's page and moves on. With both chosen, the pages keep
// showing what they showed, but Next and leaving page 5 store nothing.
TEST(TagPages, NextPostsForOneFileAndNothingForSeveral)
{
    TagPages p;
    // Two files are added, but only a is chosen for now.
    p.Add({FileA, FileB});
    p.Choose({FileA});
    p.TypeInto(p.form.DBEnterEdits[0], "rose");
    p.form.edit1->setPlainText("Roses\nhere");
    // Next on page 3 stores the description and keyword, then moves to page 4.
    p.form.savekeywds->click();
    EXPECT_EQ(p.form.PageControl1->currentWidget(), p.form.TabSheet2);
    EXPECT_EQ(p.Stored("SELECT Description FROM TagMain WHERE \"Zazaza HTM File\" LIKE '%a.html'"), "Roses\nhere");
    EXPECT_EQ(p.Stored("SELECT \"Key Word 1\" FROM TagKeyWords WHERE \"Zazaza HTM File\" LIKE '%a.html'"), "rose");
    // daDBEdit3 is the Generator field of TagSettings.
    p.TypeInto(p.form.daDBEdit3, "Gen A");
    // Next on page 4 stores the option values, then moves to page 5.
    p.form.saveopt->click();
    EXPECT_EQ(p.form.PageControl1->currentWidget(), p.form.TabSheet3);
    EXPECT_EQ(p.Stored("SELECT Generator FROM TagSettings WHERE \"Zazaza HTM File\" LIKE '%a.html'"), "Gen A");

    // Several files: the pages still show what they showed, typing goes nowhere, and Next
    // moves on without posting.
    p.Choose({FileA, FileB});
    // "MULT" marks a selection of several files.
    EXPECT_EQ(p.form.CurrentFile, "MULT");
    for (QWidget* sheet : {p.form.TabSheet1, p.form.TabSheet2, p.form.TabSheet3, p.form.TabSheet5, p.form.TabSheet12})
        EXPECT_TRUE(p.form.PageControl1->isTabVisible(p.form.PageControl1->indexOf(sheet)));
    // The pages still show file a's values after both files are chosen.
    EXPECT_EQ(p.form.DBEnterEdits[0]->Text(), "rose");
    EXPECT_EQ(p.form.edit1->toPlainText(), "Roses\nhere");
    EXPECT_EQ(p.form.daDBEdit3->Text(), "Gen A");
    // A snapshot of every file row, to compare against after typing and pressing Next.
    const QStringList before = p.FileRows();
    // Typed while several files are chosen, so it must never be stored.
    p.TypeInto(p.form.DBEnterEdits[1], "tulip");
    p.form.edit1->setPlainText("For all");
    // Next still moves to page 4, but posts nothing.
    p.form.savekeywds->click();
    EXPECT_EQ(p.form.PageControl1->currentWidget(), p.form.TabSheet2);
    // Typed for both files; this must not be stored either.
    p.TypeInto(p.form.daDBEdit3, "Gen Both");
    // Next moves to page 5, again without posting.
    p.form.saveopt->click();
    EXPECT_EQ(p.form.PageControl1->currentWidget(), p.form.TabSheet3);
    // Typed on page 5 before leaving it.
    p.TypeInto(p.form.daDBEdit12, "(PICS-1.1 x)");
    // Leaving page 5 with several files chosen saves nothing.
    p.Page(p.form.TabSheet5);   // leaving page 5 saves nothing either
    // The file rows are unchanged after all of the above.
    EXPECT_EQ(p.FileRows(), before);
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();

    // One file again: its own rows show.
    p.Choose({FileB});
    // File b's own rows are empty.
    EXPECT_EQ(p.form.DBEnterEdits[0]->Text(), "");
    EXPECT_EQ(p.form.daDBEdit3->Text(), "");
    EXPECT_EQ(p.form.edit1->toPlainText(), "");
    // Choosing file a again shows only what was posted for it.
    p.Choose({FileA});
    // "tulip" was typed while both files were chosen and never stored.
    EXPECT_EQ(p.form.DBEnterEdits[1]->Text(), "");
    // The value posted while file a alone was chosen is still there.
    EXPECT_EQ(p.form.daDBEdit3->Text(), "Gen A");
}

// Moving from page 5 to page 6 saves page 5 and still lands on page 6.
TEST(TagPages, LeavingPageFiveSavesItAndThePageChangeGoesAhead)
{
    TagPages p;
    p.Add({FileA});
    p.Choose({FileA});
    p.Page(p.form.TabSheet3);
    // daDBEdit13 is the LINK field.
    p.TypeInto(p.form.daDBEdit13, "help.html");
    // Leaving page 5 is what stores the value.
    p.Page(p.form.TabSheet5);
    EXPECT_EQ(p.form.PageControl1->currentWidget(), p.form.TabSheet5);
    EXPECT_EQ(p.Stored("SELECT LINK FROM TagSettings"), "help.html");
    // The page 6 preview already includes the new link tag.
    EXPECT_TRUE(p.form.TagLines->toPlainText().contains("<LINK REL=help.html>"));
}

// The menu entries are enabled only while a single file is chosen.
TEST(TagPages, MenuEntriesSaveTheirPages)
{
    TagPages p;
    p.Add({FileA, FileB});
    // No file is chosen yet, so both entries are disabled.
    EXPECT_FALSE(p.form.SaveKeywords1->isEnabled());
    EXPECT_FALSE(p.form.SaveOptions1->isEnabled());
    p.Choose({FileA});
    // Choosing one file enables them.
    ASSERT_TRUE(p.form.SaveKeywords1->isEnabled());
    ASSERT_TRUE(p.form.SaveOptions1->isEnabled());
    EXPECT_EQ(p.form.SaveKeywords1->text(), "Save &Keywords");
    p.TypeInto(p.form.DBEnterEdits[2], "menu");
    // Triggering the entry saves page 3's keyword.
    p.form.SaveKeywords1->trigger();
    EXPECT_EQ(p.Stored("SELECT \"Key Word 3\" FROM TagKeyWords WHERE \"Zazaza HTM File\" LIKE '%a.html'"), "menu");
    p.TypeInto(p.form.daDBEdit5, "Ann");
    // Saving the options also moves to page 5, as Next on page 4 does.
    p.form.SaveOptions1->trigger();
    EXPECT_EQ(p.Stored("SELECT Author FROM TagSettings WHERE \"Zazaza HTM File\" LIKE '%a.html'"), "Ann");
    // The current page after saving options through the menu.
    EXPECT_EQ(p.form.PageControl1->currentWidget(), p.form.TabSheet3);
    // Several files chosen disables both entries again.
    p.Choose({FileA, FileB});
    EXPECT_FALSE(p.form.SaveKeywords1->isEnabled());
    EXPECT_FALSE(p.form.SaveOptions1->isEnabled());
}

// Every value of pages 3 and 4 is written from file a as defaults, loaded into file b and saved
// there. File b's bulletin survives the load.
TEST(TagPages, WriteThenLoadDefaultsOnAnotherFileRoundTripsPagesThreeAndFour)
{
    TagPages p;
    p.Add({FileA, FileB});
    // File b's own bulletin, which loading the defaults must not replace.
    p.Run("UPDATE TagSettings SET BullDate = '2025-12-24', BullText = 'Sale' WHERE \"Zazaza HTM File\" LIKE '%b.html'");
    p.Choose({FileA});
    // Fills all ten keyword slots with kw1 to kw10.
    for (int i = 0; i < 10; ++i)
        p.TypeInto(p.form.DBEnterEdits[i], QStringLiteral("kw%1").arg(i + 1));
    p.form.edit1->setPlainText("The default description");
    // The option combos' values (their lookup controls store the chosen text in these fields).
    TDataSet* settings = p.form.Data()->tssq;
    // The combos are set through their fields, put into editing first.
    settings->Edit();
    settings->FieldByName("Sbots")->SetAsString("index,follow");
    settings->FieldByName("Rating")->SetAsString("General");
    settings->FieldByName("Distribution")->SetAsString("Global");
    settings->FieldByName("Site Classification")->SetAsString("Arts");
    // Pairs each option edit with the text typed into it, used both to type and to check.
    const struct {
        TdaDBEdit* Edit;
        const char* Text;
    } typed[] = {{p.form.daDBEdit3, "Brevin"},         {p.form.daDBEdit4, "(c) Ann"},      {p.form.daDBEdit5, "Ann"},
                 {p.form.daDBEdit8, "en"},             {p.form.daDBEdit1, "ann@site.org"}, {p.form.daDBEdit2, "60"},
                 {p.form.daDBEdit9, "never"},          {p.form.daDBEdit10, "(PICS-1.1 r)"}, {p.form.daDBEdit11, "(PICS-1.1 s)"},
                 {p.form.daDBEdit12, "(PICS-1.1 w)"}, {p.form.daDBEdit13, "help.html"},   {p.form.daDBEdit14, "toc.html"}};
    // Types each text into its edit.
    for (const auto& t : typed)
        p.TypeInto(t.Edit, t.Text);
    // Button18 writes page 3's defaults and wdefopt writes page 4's.
    p.form.Button18->click();
    p.form.wdefopt->click();
    // No messages are expected from writing the defaults.
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    // Nothing of file A was saved by writing defaults.
    EXPECT_EQ(p.Stored("SELECT count(*) FROM TagSettings WHERE Generator IS NOT NULL"), "0");

    // File b is chosen to receive the defaults.
    p.Choose({FileB});
    // Button16 loads page 3's defaults and ldefopt loads page 4's.
    p.form.Button16->click();
    p.form.ldefopt->click();
    // Each slot shows the loaded keyword.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p.form.DBEnterEdits[i]->Text(), QStringLiteral("kw%1").arg(i + 1));
    // The loaded description shows in the memo.
    EXPECT_EQ(p.form.edit1->toPlainText(), "The default description");
    // Each option edit shows its loaded text.
    for (const auto& t : typed)
        EXPECT_EQ(t.Edit->Text(), QString::fromUtf8(t.Text)) << t.Edit->objectName().toStdString();
    // OptionTexts reads the combos' current texts.
    const TOptionTexts combos = p.form.OptionTexts();
    EXPECT_EQ(combos.Robots, "index,follow");
    EXPECT_EQ(combos.Rating, "General");
    EXPECT_EQ(combos.Distribution, "Global");
    EXPECT_EQ(combos.Classification, "Arts");
    // Loading alone stores nothing; these two Next presses post file b's pages.
    p.form.savekeywds->click();
    p.form.saveopt->click();
    // File b's stored description and keywords match the defaults.
    EXPECT_EQ(p.Stored("SELECT Description, \"Key Word 1\", \"Key Word 10\" FROM TagMain JOIN TagKeyWords "
                       "USING (\"Zazaza Site\", \"Zazaza HTM File\") WHERE \"Zazaza HTM File\" LIKE '%b.html'"),
              "The default description|kw1|kw10");
    // File b's stored options match the defaults, and its bulletin stays as it was.
    EXPECT_EQ(p.Stored("SELECT Generator, Sbots, Rating, Distribution, \"Site Classification\", Copyright, Author, "
                       "Language, Replyto, refresh, Expires, RSAC, SSURF, WEBURBIA, LINK, REL, BullDate, BullText "
                       "FROM TagSettings WHERE \"Zazaza HTM File\" LIKE '%b.html'"),
              "Brevin|index,follow|General|Global|Arts|(c) Ann|Ann|en|ann@site.org|60|never|(PICS-1.1 r)|(PICS-1.1 s)|"
              "(PICS-1.1 w)|help.html|toc.html|12/24/2025|Sale");
}

// After Clear All on pages 3 to 5, Write Defaults stores empty texts over the old values instead
// of nulls.
TEST(TagPages, WriteDefaultsWithEveryFieldEmptyWritesEmptyTexts)
{
    TagPages p;
    p.Add({FileA});
    // Old values the empty defaults must overwrite.
    p.Run("UPDATE DefaultKeySettings SET \"Key Word 1\" = 'old', \"Key Word 10\" = 'old', Description = 'old'");
    p.Run("UPDATE DefaultTagSettings SET Generator = 'old', Expires = 'old', WEBURBIA = 'old'");
    p.Choose({FileA});
    // SpeedButton8, 7 and 5 are Clear All on pages 3, 4 and 5.
    p.form.SpeedButton8->click();
    p.form.SpeedButton7->click();
    p.form.SpeedButton5->click();
    // Writes page 3's and page 4's defaults after everything was cleared.
    p.form.Button18->click();
    p.form.wdefopt->click();
    // A count of one means all eleven keyword columns hold '' rather than null.
    EXPECT_EQ(p.Stored("SELECT count(*) FROM DefaultKeySettings WHERE \"Key Word 1\" = '' AND \"Key Word 2\" = '' "
                       "AND \"Key Word 3\" = '' AND \"Key Word 4\" = '' AND \"Key Word 5\" = '' AND \"Key Word 6\" = '' "
                       "AND \"Key Word 7\" = '' AND \"Key Word 8\" = '' AND \"Key Word 9\" = '' AND \"Key Word 10\" = '' "
                       "AND Description = ''"),
              "1");
    // Stored shows null and '' alike as empty, so the next check is what proves the values are ''
    // rather than null.
    EXPECT_EQ(p.Stored("SELECT Generator, Sbots, Expires, WEBURBIA, LINK FROM DefaultTagSettings"), "||||");
    // The previously filled columns now hold '' rather than null.
    EXPECT_EQ(p.Stored("SELECT count(*) FROM DefaultTagSettings WHERE Generator = '' AND Expires = '' AND WEBURBIA = ''"), "1");
}

// Clear All on each page empties only that page's controls and stores nothing until the page is
// saved. The page 6 preview then shows none of the cleared values.
TEST(TagPages, ClearAllEmptiesEachPage)
{
    TagPages p;
    p.Add({FileA});
    p.Run("UPDATE TagSettings SET Generator = 'g', Sbots = 'all', Rating = 'General', Distribution = 'Global', "
          "\"Site Classification\" = 'Arts', BullDate = '2025-12-24', BullText = 't', SSURF = 's', REL = 'r'");
    p.Run("UPDATE TagKeyWords SET \"Key Word 1\" = 'k'");
    p.Run("UPDATE TagMain SET Description = 'd'");
    p.Choose({FileA});
    // The stored description shows once the file is chosen.
    EXPECT_EQ(p.form.edit1->toPlainText(), "d");
    // A title is set so that Clear All on page 3 can be seen to empty it.
    p.form.Titlebox->setText("A title");

    // Clear All on page 3 empties the keywords, description and title.
    p.form.SpeedButton8->click();
    EXPECT_EQ(p.form.DBEnterEdits[0]->Text(), "");
    EXPECT_EQ(p.form.edit1->toPlainText(), "");
    EXPECT_EQ(p.form.Titlebox->text(), "");
    // The stored keyword is still there, because nothing has been saved yet.
    EXPECT_EQ(p.Stored("SELECT \"Key Word 1\" FROM TagKeyWords"), "k");   // until saved

    p.Page(p.form.TabSheet2);
    // Clear All on page 4.
    p.form.SpeedButton7->click();
    EXPECT_EQ(p.form.daDBEdit3->Text(), "");
    // daDBEdit6 and daDBEdit7 are emptied as well.
    EXPECT_EQ(p.form.daDBEdit6->Text(), "");
    EXPECT_EQ(p.form.daDBEdit7->Text(), "");
    // All four option combos are emptied.
    const TOptionTexts combos = p.form.OptionTexts();
    EXPECT_EQ(combos.Robots + combos.Rating + combos.Distribution + combos.Classification, "");
    // daDBEdit11 shows SSURF, a page 5 value.
    EXPECT_EQ(p.form.daDBEdit11->Text(), "s");   // page 5 keeps its values

    p.Page(p.form.TabSheet3);
    // Checked first so that Clear All can be seen to uncheck it.
    p.form.CheckBox1->setChecked(true);
    // Clear All on page 5 also clears Edit2 and unchecks CheckBox1.
    p.form.SpeedButton5->click();
    EXPECT_EQ(p.form.daDBEdit11->Text(), "");
    EXPECT_EQ(p.form.daDBEdit14->Text(), "");
    EXPECT_EQ(p.form.Edit2->text(), "");
    EXPECT_FALSE(p.form.CheckBox1->isChecked());
    // Page 6 then offers no revisit line (nor any of the cleared values).
    p.Page(p.form.TabSheet5);
    // Only the fixed resource-type line is left in the page 6 preview.
    const QString preview = p.form.TagLines->toPlainText();
    EXPECT_FALSE(preview.contains("revisit-after")) << preview.toStdString();
    EXPECT_EQ(preview, "<meta name=\"resource-type\" content=\"document\">");
}

// The Safe for Kids label goes into WEBURBIA, is written into the page as a PICS-Label meta tag
// and is read back from the page into WEBURBIA only.
TEST(TagPages, SafeForKidsLabelReadsBackIntoWeburbia)
{
    TagPages p;
    p.Add({FileA});
    p.Choose({FileA});
    p.Page(p.form.TabSheet3);
    // Button11 is the Safe for Kids button on page 5.
    p.form.Button11->click();
    const QString label = "(PICS-1.1 \"http://www.weburbia.com/safe/ratings.htm\" l r (s 0))";
    EXPECT_EQ(p.form.daDBEdit12->Text(), label);
    // Leaving page 5 stores the label.
    p.Page(p.form.TabSheet5);   // leaving page 5 saved it
    EXPECT_EQ(p.Stored("SELECT WEBURBIA FROM TagSettings"), label);
    // Button34 writes the tags into the page file.
    p.form.Button34->click();
    const QByteArray page = ReadFile(p.Web(FileA));
    // The label appears inside single quotes, since it contains double quotes.
    EXPECT_TRUE(page.contains("<meta http-equiv=\"PICS-Label\" content='" + label.toUtf8() + "'>")) << page.constData();

    // Cleared, then read back from the page: it lands in WEBURBIA again, and nowhere else.
    p.Run("UPDATE TagSettings SET WEBURBIA = NULL");
    // Read Html is used from page 4.
    p.Page(p.form.TabSheet2);
    // Reads the tags back from the page file.
    p.form.rhtmlopt->click();
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    // RSAC and SSURF stay empty, so the label went into WEBURBIA alone.
    EXPECT_EQ(p.Stored("SELECT WEBURBIA, RSAC, SSURF FROM TagSettings"), label + "||");
    EXPECT_EQ(p.form.daDBEdit12->Text(), label);
    // The status is page 4's own, set when page 4 was entered.
    EXPECT_EQ(p.form.Status(3), "Please select your options");
}

// Read Html fills the title box, the description memo and the keyword slots from the page file.
TEST(TagPages, ReadHtmlFillsTitleDescriptionAndKeywords)
{
    TagPages p;
    // A page with a title, a description and a keywords meta tag.
    WriteFile(p.Web(FileA), "<html><head><title>Garden Shop</title>\n<meta name=\"description\" content=\"Tools\">\n"
                            "<meta name=\"keywords\" content=\"rake, spade\">\n</head><body>x</body></html>\n");
    p.Add({FileA});
    p.Choose({FileA});
    // Choosing the file does not read the page.
    EXPECT_EQ(p.form.Titlebox->text(), "");   // read-on-select is off
    // Button15 is Read Html on page 3.
    p.form.Button15->click();
    EXPECT_EQ(p.form.Titlebox->text(), "Garden Shop");
    EXPECT_EQ(p.form.edit1->toPlainText(), "Tools");
    // "rake, spade" is split into the first two slots.
    EXPECT_EQ(p.form.DBEnterEdits[0]->Text(), "rake");
    EXPECT_EQ(p.form.DBEnterEdits[1]->Text(), "spade");
    EXPECT_EQ(p.form.Status(3), "Files Read Successfully");
    // Selecting the file again clears the title box.
    p.Choose({FileA});
    // Choosing the file again empties the title box.
    EXPECT_EQ(p.form.Titlebox->text(), "");
    // The description memo is left as it was.
    EXPECT_EQ(p.form.edit1->toPlainText(), "Tools");
}

// The generator run receives the chosen file, the noise words from Memo2 and the body check
// amount. Its chosen words are merged into the keyword slots and its noise words replace the memo.
TEST(TagPages, KeywordGeneratorHandOver)
{
    TagPages p;
    p.Add({FileA, FileB});
    TKeywordGeneratorRun seen;
    int runs = 0;
    QStringList chosen{"b", "c"};
    // Stands in for the generator: it records what it was handed and returns chosen words and
    // three noise words.
    p.form.SetKeywordGenerator([&](QWidget* owner, TKeywordGeneratorRun& run) {
        EXPECT_EQ(owner, &p.form);
        seen = run;
        ++runs;
        run.ChosenWords = chosen;
        run.NoiseWords = QStringList{"the", "a", "new"};
    });
    p.Choose({FileA});
    // Slots 1 and 3 are filled and slot 2 is left empty.
    p.TypeInto(p.form.DBEnterEdits[0], "a");
    p.TypeInto(p.form.DBEnterEdits[2], "b");
    // The Setup page's settings dataset, whose CkAmt feeds the body check amount.
    TdaQuery* settings = p.form.Data()->daQuery4;
    // DBEdit4 shows CkAmt.
    auto* ckAmt = p.form.findChild<TDBEdit*>("DBEdit4");
    ASSERT_TRUE(ckAmt);
    settings->Edit();
    // A null CkAmt falls back to 5000.
    settings->FieldByName("CkAmt")->Clear();
    // Noise words handed to the generator.
    p.form.Memo2->setPlainText("the\na");
    // SpeedButton9 is Key Words on page 3, which runs the generator.
    p.form.SpeedButton9->click();
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(seen.BodyCheckCount, 5000);
    EXPECT_EQ(seen.FileName, p.Web(FileA));
    // The memo's lines are handed over as the noise words.
    EXPECT_EQ(seen.NoiseWords, (QStringList{"the", "a"}));
    // "a, b" and the new "c": three slots, the rest empty.
    QStringList slotTexts;
    for (TDBEnterEdit* e : p.form.DBEnterEdits)
        slotTexts << e->Text();
    // Merging "a", "", "b" with "b", "c" adds only "c", and the gap is closed.
    EXPECT_EQ(slotTexts, (QStringList{"a", "b", "c", "", "", "", "", "", "", ""}));
    // The memo is replaced with the noise words the generator returned.
    EXPECT_EQ(p.form.Memo2->toPlainText(), "the\na\nnew");

    // A CkAmt of 0 also falls back to 5000.
    settings->FieldByName("CkAmt")->SetAsInteger(0);
    p.form.Memo2->clear();
    // The generator returns no chosen words on the next run.
    chosen.clear();
    p.form.SpeedButton9->click();
    EXPECT_EQ(seen.BodyCheckCount, 5000);
    // An empty memo hands over no noise words.
    EXPECT_TRUE(seen.NoiseWords.isEmpty());   // an empty memo hands nothing over ...
    EXPECT_EQ(p.form.Memo2->toPlainText(), "");   // ... and takes nothing back
    // A non-zero CkAmt is passed on as given.
    settings->FieldByName("CkAmt")->SetAsInteger(1200);
    p.form.SpeedButton9->click();
    EXPECT_EQ(seen.BodyCheckCount, 1200);

    // Not a number: the conversion error, nothing runs, nothing breaks.
    ckAmt->SetText("abc");
    p.form.SpeedButton9->click();
    // Still three runs: the failed conversion stopped the fourth before the generator was called.
    EXPECT_EQ(runs, 3);
    // The conversion error is the only message shown.
    EXPECT_EQ(p.scope.S.Errors, QStringList{"'abc' is not a valid integer value"});

    // Several files: refused.
    p.Choose({FileA, FileB});
    // The earlier conversion error is cleared so that only the refusal is counted.
    p.scope.S.Errors.clear();
    // Pressed with several files chosen.
    p.form.SpeedButton9->click();
    // Still three runs: the generator is refused for several files.
    EXPECT_EQ(runs, 3);
    // The refusal is the only message shown.
    EXPECT_EQ(p.scope.S.Errors, QStringList{"Cannot Perform Action on Multiple Files."});
}

// Checks the description memo with the spell dialog.
TEST(TagPages, DescriptionButtonChecksTheMemo)
{
    TagPages p;
    p.Add({FileA});
    p.Choose({FileA});
    // Replaces the dialog with a scripted one that records each word it is shown.
    auto* dialog = TScriptedSpellDialog::Install(*p.form.SpellDlg1);
    // The first word shown is answered with a replacement, "Gardens".
    dialog->Script = {{saReplace, "Gardens"}};
    // "thsi" is on the auto-correct list: corrected without asking.
    p.form.edit1->setPlainText("Thsi Gardnes page");
    // BitBtn11 is the Description button.
    p.form.BitBtn11->click();
    // Only "Gardnes" reaches the dialog; "Thsi" is corrected without it.
    EXPECT_EQ(dialog->Shown, QStringList{"Gardnes"}) << p.scope.S.Log.join("; ").toStdString();
    // Both corrections land in the memo, with the capital kept.
    EXPECT_EQ(p.form.edit1->toPlainText(), "This Gardens page");
    // No messages are expected from the check.
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}
