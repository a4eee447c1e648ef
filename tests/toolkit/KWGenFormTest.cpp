// The keyword generator window: the main window's contract, the list, the buttons and their
// messages, the noise-word file and the "kwgcount" setting.
#include "platform/Settings.h"
#include "platform/StringList.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "toolkit/KWGenForm.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Fixture for the form tests. Home.File gives the path of each file a test writes. Through S,
// tests read the messages the form shows, the wait-cursor depth and the help contexts it opens,
// and they queue answers in S.DialogAnswers for the next question the form asks.
class KWGenFormTest : public ::testing::Test {
protected:
    TTempHome Home;
    TScriptedScope Scripted;
    // S is a reference into Scripted. Members are built in declaration order, so Scripted is
    // constructed before this reference binds to it.
    TScriptedServices& S = Scripted.S;

    // Opening with WriteOnly truncates, so a second write of the same name replaces the file. The
    // path is returned even if opening failed: EXPECT_TRUE records the failure but lets the test
    // go on. The file is closed when f leaves scope, before the caller uses the path.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = Home.File(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // srexclude.txt is the name the form reports in its status text when it finds no noise file.
    void WriteNoise(const QByteArray& lines) { WriteFile(QStringLiteral("srexclude.txt"), lines); }

    // Flattens each top-level row of ListView1, in list order, to "word|count|percent" (columns 0
    // to 2). A whole list can then be compared with one QStringList. An empty list gives an empty
    // result.
    static QStringList Rows(TKWGenForm& form)
    {
        QStringList rows;
        auto* list = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            auto* item = list->topLevelItem(i);
            rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
        }
        return rows;
    }
    // Ticks the column-0 box of every row whose word is in words, matched with case. Rows that are
    // not named keep their check state.
    static void Check(TKWGenForm& form, const QStringList& words)
    {
        auto* list = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (words.contains(list->topLevelItem(i)->text(0)))
                list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // Presses the named tool button. The name must exist, or findChild returns null.
    static void Click(TKWGenForm& form, const char* name)
    {
        form.findChild<QToolButton*>(QLatin1String(name))->click();
    }
};

// The title words lie outside the body. &nbsp; and &#8217; split words, and the link text GARDEN
// counts as body text.
const QByteArray GardenPage =
    "<html><head><title>title words</title></head>\n"
    "<body>\n<h1>Garden tools</h1>\n<p>The garden&nbsp;tools for the Garden. "
    "Tools&#8217;s garden: <a href=\"g.html\">GARDEN</a>, a spade</p>\n</body></html>\n";

TEST_F(KWGenFormTest, ContractRanksTheBodyWithNoiseWordsFromTheFile)
{
    WriteNoise("the\nfor\na\n");
    const QString page = WriteFile(QStringLiteral("garden.html"), GardenPage);
    TKWGenForm form;
    form.GenerateKeyWords(page);
    EXPECT_EQ(form.ActiveFile, page);
    EXPECT_EQ(form.NoiseWords.ToQStringList(), (QStringList{"the", "for", "a"}));
    // Garden x5, tools x3, s, spade: 10 words counted.
    EXPECT_EQ(Rows(form), (QStringList{"Garden|5|50.000", "tools|3|30.000", "spade|1|10.000", "s|1|10.000"}));
    // After the run, the check count equals the body length from "<body>" through "</body>" (7
    // characters). The count was shrunk to the body it examined.
    EXPECT_EQ(form.BodyCheckCount, GardenPage.indexOf("</body>") + 7 - GardenPage.indexOf("<body>"));
    EXPECT_TRUE(S.Messages.isEmpty()) << S.Messages.join("; ").toStdString();
    // The wait cursor was pushed exactly once (maximum depth 1) and popped again by the end.
    EXPECT_EQ(S.WaitCursorDepth, 0);
    EXPECT_EQ(S.MaxWaitCursorDepth, 1);
    EXPECT_TRUE(form.StatusText().isEmpty());
    EXPECT_EQ(form.KeyWordCount(), 0);
}

// Noise words set before the call are kept: the file's "garden" is never loaded, as the check on
// NoiseWords below shows. With a count of 17, the cut is 6 + 6 + 5 characters. beta is noise, so
// alpha is 1 of 1 = 100.000, and the count stays 17 because the body is longer.
TEST_F(KWGenFormTest, NoiseWordsGivenByTheCallerAreKeptAndTheBodyIsCut)
{
    WriteNoise("garden\n");
    const QString page = WriteFile(QStringLiteral("p.html"), "<body>alpha beta gamma delta</body>");
    TKWGenForm form;
    form.NoiseWords.Assign(TStringList(QStringList{"beta"}));
    form.BodyCheckCount = 17;   // "<body>alpha beta " : gamma and delta are not examined
    form.GenerateKeyWords(page);
    EXPECT_EQ(Rows(form), (QStringList{"alpha|1|100.000"}));
    EXPECT_EQ(form.BodyCheckCount, 17);
    EXPECT_EQ(form.NoiseWords.ToQStringList(), (QStringList{"beta"}));
}

// With no noise file, "the" is ranked: 2 of 3 = 66.667. The missing file is only named in the
// status text, with no dialog.
TEST_F(KWGenFormTest, MissingNoiseFileMeansNoNoiseWords)
{
    const QString page = WriteFile(QStringLiteral("p.html"), "<body>the cat the</body>");
    TKWGenForm form;
    form.GenerateKeyWords(page);
    EXPECT_EQ(Rows(form), (QStringList{"the|2|66.667", "cat|1|33.333"}));
    EXPECT_TRUE(form.StatusText().contains("srexclude.txt"));
    EXPECT_TRUE(S.Messages.isEmpty());
}

// Each case first fills the list from good.html. An empty list afterwards therefore shows that a
// failing run clears the earlier rows. A missing closing tag clears the list without any message.
TEST_F(KWGenFormTest, FailuresAreReportedAndTheListStaysEmpty)
{
    WriteNoise("the\n");
    const QString vanished = Home.File("gone.html");
    // A directory with an .html name: it exists but cannot be read as a file.
    const QString folder = Home.File("folder.html");
    QDir().mkpath(folder);
    const QString noBody = WriteFile(QStringLiteral("nobody.html"), "<html><p>words words</p></html>");
    const QString unclosed = WriteFile(QStringLiteral("unclosed.html"), "<body>words words");
    struct TCase {
        QString file;
        QStringList messages;
    } cases[] = {
        {QString(), {"ENoFile\rERROR: Cannot Load Active File\rFile Name Missing\r1"}},
        {vanished, {"ENoFile\rERROR: Cannot Load Active File: " + vanished + " because it no longer exists!\r1"}},
        {noBody, {"Body or FrameSet tag not found, cannot generate key words"}},
        {unclosed, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString good = WriteFile(QStringLiteral("good.html"), "<body>listed</body>");
        TKWGenForm form;
        form.GenerateKeyWords(good);
        ASSERT_EQ(Rows(form).size(), 1);
        S.Messages.clear();
        form.GenerateKeyWords(c.file);
        EXPECT_EQ(S.Messages, c.messages);
        EXPECT_TRUE(Rows(form).isEmpty());
        // The wait cursor must be popped on every failure path too.
        EXPECT_EQ(S.WaitCursorDepth, 0);
    }
    // A file that cannot be read: an error dialog, and the analysis goes on with no text.
    S.Messages.clear();
    TKWGenForm form;
    form.GenerateKeyWords(folder);
    ASSERT_EQ(S.Messages.size(), 1);
    // Only the start of the message is fixed: the path, then "\r\n", then the reason.
    EXPECT_TRUE(S.Messages[0].startsWith("ERROR: Cannot Load Active File: " + folder + "\r\n"));
    EXPECT_TRUE(Rows(form).isEmpty());
}

// A body holding only an image yields no words. Showing the form then gives the notice. The
// default caption says 25, tabs 2 and 3 are hidden, and the key words page is current.
TEST_F(KWGenFormTest, ShowingWithAnEmptyListGivesTheNotice)
{
    WriteNoise("the\n");
    const QString page = WriteFile(QStringLiteral("empty.html"), "<body><img src=x></body>");
    TKWGenForm form;
    form.GenerateKeyWords(page);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Brevin Key word Generator - " + page);
    EXPECT_EQ(S.Messages,
              (QStringList{"No unique words were found in the number of characters that you specified in the body "
                           "check count, go to '7.Tag Analysis' to change settings if you wish"}));
    EXPECT_EQ(form.findChild<QGroupBox*>("GroupBox1")->title(), "These are the top 25 word occurences in the active file");
    auto* pages = form.findChild<QTabWidget*>("PageControl1");
    EXPECT_EQ(pages->currentWidget()->objectName(), "KeyWordsPage");
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_FALSE(pages->isTabVisible(3));
    form.close();
}

// "Page" is already chosen, so "page" is left out and the total is 5: site 3/5 = 60.000 and web
// 2/5 = 40.000. Adding web removes its row and gives a count of 2 (Page and web). The second press
// has nothing checked, so nothing is added.
TEST_F(KWGenFormTest, AddCheckedToKeyWordsOnceAndNotListedAgain)
{
    WriteNoise("the\n");
    const QString page = WriteFile(QStringLiteral("p.html"), "<body>web web site site site page</body>");
    TKWGenForm form;
    form.ChosenWords.Add("Page");
    form.GenerateKeyWords(page);
    EXPECT_EQ(Rows(form), (QStringList{"site|3|60.000", "web|2|40.000"}));
    Check(form, {"web"});
    Click(form, "SpeedButton1");
    EXPECT_EQ(S.Messages.last(), "Key Words words were added to the keywords tag");
    EXPECT_EQ(Rows(form), (QStringList{"site|3|60.000"}));
    EXPECT_EQ(form.KeyWordCount(), 2);
    Click(form, "SpeedButton1");
    EXPECT_EQ(S.Messages.last(), "No words were added to the keywords tag");

    Click(form, "SpeedButton2");   // refresh: chosen words are not listed
    // The refresh ranks without both chosen words, so the total is 3 and site 3/3 = 100.000.
    EXPECT_EQ(Rows(form), (QStringList{"site|3|100.000"}));
    Check(form, {"site"});
    form.ChosenWords.Add("SITE");
    Click(form, "SpeedButton1");   // already chosen (any case): removed, not added
    EXPECT_EQ(S.Messages.last(), "No words were added to the keywords tag");
    EXPECT_TRUE(Rows(form).isEmpty());
    // The list keeps the spelling "SITE" as it was added. The checked "site" is not appended.
    EXPECT_EQ(form.ChosenWords.ToQStringList(), (QStringList{"Page", "web", "SITE"}));
}

// Adding web to the noise words removes its row. The other rows keep their old percentages: site
// stays 1/3 = 33.333. The word is appended to both the file and the memo. A second press finds
// nothing checked.
TEST_F(KWGenFormTest, AddCheckedToNoiseWordsSavesTheFile)
{
    WriteNoise("the\n");
    const QString page = WriteFile(QStringLiteral("p.html"), "<body>web web site</body>");
    TKWGenForm form;
    form.GenerateKeyWords(page);
    auto* memo = form.findChild<QPlainTextEdit*>("nwMemo");
    memo->setPlainText("the");
    Check(form, {"web"});
    Click(form, "SpeedButton3");
    EXPECT_EQ(S.Messages.last(), "Words were added to the Noise Words list.");
    EXPECT_EQ(Rows(form), (QStringList{"site|1|33.333"}));
    TStringList saved;
    saved.LoadFromFile(form.NoiseFileName());
    EXPECT_EQ(saved.ToQStringList(), (QStringList{"the", "web"}));
    EXPECT_EQ(memo->toPlainText().split('\n', Qt::SkipEmptyParts), (QStringList{"the", "web"}));
    Click(form, "SpeedButton3");
    EXPECT_EQ(S.Messages.last(), "No words were added to the Noise Words list.");
}

// Loading fills the memo from the file and leaves it unmodified. A modified memo makes loading ask
// first. mrNo keeps the edits, and saving then writes the memo to NoiseWords and the file and
// clears the modified flag.
TEST_F(KWGenFormTest, LoadAndSaveNoiseWordsThroughTheMemo)
{
    WriteNoise("the\nand\n");
    TKWGenForm form;
    auto* memo = form.findChild<QPlainTextEdit*>("nwMemo");
    Click(form, "SpeedButton4");
    EXPECT_EQ(memo->toPlainText().split('\n', Qt::SkipEmptyParts), (QStringList{"the", "and"}));
    EXPECT_FALSE(memo->document()->isModified());

    memo->setPlainText("of\nto");
    memo->document()->setModified(true);
    S.DialogAnswers.push_back(mrNo);
    Click(form, "SpeedButton4");   // declined: the edits stay
    EXPECT_EQ(S.Messages.last(), "Noise Words have been modified.\rOverwrite these values with the saved ones?");
    EXPECT_EQ(memo->toPlainText(), "of\nto");

    Click(form, "SpeedButton5");
    EXPECT_EQ(form.NoiseWords.ToQStringList(), (QStringList{"of", "to"}));
    TStringList saved;
    saved.LoadFromFile(form.NoiseFileName());
    EXPECT_EQ(saved.ToQStringList(), (QStringList{"of", "to"}));
    EXPECT_FALSE(memo->document()->isModified());

    memo->document()->setModified(true);
    S.DialogAnswers.push_back(mrYes);
    memo->setPlainText("changed");
    // The flag is set again after setPlainText, so the load sees an edited memo, asks, and gets
    // the queued mrYes.
    memo->document()->setModified(true);
    Click(form, "SpeedButton4");
    EXPECT_EQ(memo->toPlainText().split('\n', Qt::SkipEmptyParts), (QStringList{"of", "to"}));
}

// Each case writes or deletes kwgcount and flushes before the form is built, which is when the
// form reads it. A missing, empty, non-numeric or out-of-int value gives 25. Blanks are trimmed,
// and parsed values are held to 0..300 ("999" and "70000" give 300, "-5" gives 0). accept() writes
// the resulting position back.
TEST_F(KWGenFormTest, TopCountIsReadWithAFallbackAndAlwaysWritten)
{
    struct TCase {
        const char* stored;   // nullptr: no value
        int position;
    } cases[] = {
        {nullptr, 25}, {"", 25}, {"40", 40}, {" 7 ", 7}, {"abc", 25}, {"999", 300},
        {"-5", 0}, {"70000", 300}, {"99999999999999999999", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        {
            TRegistry reg;
            reg.OpenKey("Wexa/Brevin", true);
            if (c.stored)
                reg.WriteString("kwgcount", c.stored);
            else
                reg.DeleteValue("kwgcount");
            reg.Flush();
        }
        TKWGenForm form;
        EXPECT_EQ(form.findChild<QSpinBox*>("UpDown1")->value(), c.position);
        EXPECT_EQ(form.TopCount, c.position);
        form.accept();
        TRegistry reg;
        reg.OpenKey("Wexa/Brevin", false);
        EXPECT_EQ(reg.ReadString("kwgcount"), QString::number(c.position));
    }
}

// The spin box drives TopCount and the caption at once. With a top count of 2, c is not listed but
// still counts in the total of 6: a 3/6 = 50.000 and b 2/6 = 33.333. Button1 accepts and stores
// "2".
TEST_F(KWGenFormTest, UpDownSetsTheNumberListedAndTheCaption)
{
    WriteNoise("x\n");
    const QString page = WriteFile(QStringLiteral("p.html"), "<body>a a a b b c</body>");
    TKWGenForm form;
    auto* upDown = form.findChild<QSpinBox*>("UpDown1");
    ASSERT_NE(form.findChild<QLineEdit*>("Edit1"), nullptr);
    upDown->setValue(2);
    EXPECT_EQ(form.TopCount, 2);
    EXPECT_EQ(form.findChild<QGroupBox*>("GroupBox1")->title(), "These are the top 2 word occurences in the active file");
    form.GenerateKeyWords(page);
    EXPECT_EQ(Rows(form), (QStringList{"a|3|50.000", "b|2|33.333"}));
    form.findChild<QPushButton*>("Button1")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    TRegistry reg;
    reg.OpenKey("Wexa/Brevin", false);
    EXPECT_EQ(reg.ReadString("kwgcount"), "2");
}

// Button2 opens help context 21, exactly once.
TEST_F(KWGenFormTest, HelpOpensContext21)
{
    TKWGenForm form;
    form.findChild<QPushButton*>("Button2")->click();
    EXPECT_EQ(S.HelpContexts, QList<int>{21});
}

}

// Saving before the memo was ever loaded asks before the saved list is replaced. Answering no
// keeps the file as it was.
TEST_F(KWGenFormTest, SavingTheMemoBeforeItWasLoadedAsksBeforeReplacingTheList)
{
    WriteNoise("the\nand\n");
    TKWGenForm form;
    auto* memo = form.findChild<QPlainTextEdit*>("nwMemo");
    // Reads the file again on each call, so each check sees what is on disk at that point.
    const auto saved = [&] {
        TStringList list;
        list.LoadFromFile(form.NoiseFileName());
        return list.ToQStringList();
    };

    // Declined (or an empty, untouched memo): the saved list stays whole.
    S.DialogAnswers.push_back(mrNo);
    Click(form, "SpeedButton5");
    EXPECT_EQ(S.Messages.last(), "The Noise Words were not loaded.\rReplace the saved Noise Words with the words in the editor?");
    EXPECT_EQ(saved(), (QStringList{"the", "and"}));

    memo->setPlainText("of");
    S.DialogAnswers.push_back(mrYes);
    Click(form, "SpeedButton5");
    EXPECT_EQ(saved(), (QStringList{"of"}));

    // Once loaded or saved, the memo is the list: no question.
    const qsizetype asked = S.Messages.size();
    memo->setPlainText("of\nto");
    Click(form, "SpeedButton5");
    // After a save, no further question is asked: the message count is unchanged.
    EXPECT_EQ(S.Messages.size(), asked);
    EXPECT_EQ(saved(), (QStringList{"of", "to"}));
}

// Button1 with a typed memo asks "Save them?". Cancel keeps the form open and the file as it was,
// No closes without saving, and Yes saves and closes. The file is rewritten in each pass so each
// case starts from "the".
TEST_F(KWGenFormTest, ClosingWithTypedNoiseWordsAsksToSaveThem)
{
    WriteNoise("the\n");
    const auto saved = [&](TKWGenForm& form) {
        TStringList list;
        list.LoadFromFile(form.NoiseFileName());
        return list.ToQStringList();
    };
    struct Case {
        int answer;
        bool closes;
        QStringList file;
    };
    const Case cases[] = {
        {mrCancel, false, {"the"}},
        {mrNo, true, {"the"}},
        {mrYes, true, {"the", "and"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        WriteNoise("the\n");
        TKWGenForm form;
        form.show();
        Click(form, "SpeedButton4");
        auto* memo = form.findChild<QPlainTextEdit*>("nwMemo");
        memo->setPlainText("the\nand");
        memo->document()->setModified(true);   // typed
        S.DialogAnswers.push_back(c.answer);
        form.findChild<QPushButton*>("Button1")->click();
        EXPECT_EQ(S.Messages.last(), "Noise Words have been modified.\rSave them?");
        EXPECT_EQ(form.isVisible(), !c.closes);
        EXPECT_EQ(saved(form), c.file);
    }

    // Nothing typed: no question.
    TKWGenForm form;
    form.show();
    const qsizetype asked = S.Messages.size();
    form.findChild<QPushButton*>("Button1")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(S.Messages.size(), asked);
}

// Added noise words are appended after the typed text, and the memo stays modified. The file gets
// its saved list plus the added word, without the unsaved "mine".
TEST_F(KWGenFormTest, AddingNoiseWordsKeepsWordsTypedIntoTheMemo)
{
    WriteNoise("the\n");
    const QString page = WriteFile(QStringLiteral("p.html"), "<body>web web site</body>");
    TKWGenForm form;
    form.GenerateKeyWords(page);
    auto* memo = form.findChild<QPlainTextEdit*>("nwMemo");
    Click(form, "SpeedButton4");
    memo->setPlainText("the\nmine");
    memo->document()->setModified(true);   // typed, not saved
    Check(form, {"web"});
    Click(form, "SpeedButton3");
    EXPECT_EQ(memo->toPlainText().split('\n', Qt::SkipEmptyParts), (QStringList{"the", "mine", "web"}));
    EXPECT_TRUE(memo->document()->isModified());
    TStringList saved;
    saved.LoadFromFile(form.NoiseFileName());
    EXPECT_EQ(saved.ToQStringList(), (QStringList{"the", "web"}));   // the file gets the added word only
}
