// Page "7. Tag Analysis" on the real main window: the report of "Examine Meta Tags Now", the
// Setup page's save, the noise-word file and a settings row locked by another connection.
#include "composer/MainData.h"
#include "controls/edits/DBCheckBox.h"
#include "controls/edits/DBEdit.h"
#include "data/DaQuery.h"
#include "platform/HelpWindow.h"
#include "platform/db/Sqlite.h"
#include "tests/composer/TagPagesTestSupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <sqlite3.h>

using namespace tagpages_test;
using namespace widgettest;

TEST(TagAnalysisPage, ExamineMetaTagsNowWritesTheReportOfThePages)
{
    TagPages p;
    WriteFile(p.Web("a.html"), "<html><head><title>Garden</title></head><body><p>Garden tools for the garden.</p></body></html>\n");
    p.Add({"a.html"});
    p.Choose({"a.html"});
    p.TypeInto(p.form.DBEnterEdits[0], "garden");
    p.TypeInto(p.form.DBEnterEdits[1], "tools");
    p.form.edit1->setPlainText("All about garden tools");
    p.form.Titlebox->setText("Garden");
    p.Page(p.form.TabSheet12);
    EXPECT_EQ(p.form.Status(3), "Meta Tag analysis functions");
    p.form.PageControl3->setCurrentWidget(p.form.TabSheet14);
    EXPECT_EQ(p.form.Status(3), "Meta Tag analysis functions");
    p.form.PageControl3->setCurrentWidget(p.form.TabSheet13);
    EXPECT_EQ(p.form.Status(3), "Run meta tag analysis");
    EXPECT_EQ(p.form.Button31->text(), "Examine Meta Tags Now");
    EXPECT_EQ(p.form.Button31->toolTip(), "Perform Meta Tag Analysis Now");
    EXPECT_TRUE(p.form.Clearpost->isReadOnly());

    p.form.Button31->click();
    const QString report = p.form.Clearpost->toPlainText();
    const QString file = "'" + p.Web("a.html") + "'";
    EXPECT_TRUE(report.startsWith("               Brevin Clearpost Checker version 3.1\n\n[Current Domain/File]\n   site.org\n"
                                  "   Results are for the following file = " + file + "\n"))
        << report.toStdString();
    // The seeded 'Default' settings: 500 to 1000 keyword characters, 50 to 80 for the title.
    EXPECT_TRUE(report.contains("REPORT: Warning, You are not using the Keywords tag effectively\n"
                                "        You are using: 13 Characters"));
    EXPECT_TRUE(report.contains("        You are using:  6 Characters, the recommended length is 50"));
    EXPECT_TRUE(report.contains("Description Tag Passes: Keywords found in page description."));
    EXPECT_TRUE(report.contains("KeyWord: garden is used 2 times.\nKeyWord: tools is used 1 times."));
    EXPECT_TRUE(report.contains("REPORT: The Revisit Tag is being used"));   // "30 days"
    // The listing is the tag preview of page 6.
    EXPECT_TRUE(report.endsWith("[Listing Meta Contents from Brevin]\n\n" + p.form.TagLines->toPlainText() + "\n"))
        << report.toStdString();
    EXPECT_TRUE(p.form.TagLines->toPlainText().contains("content=\"garden, tools\""));
    EXPECT_EQ(p.form.Clearpost->textCursor().position(), 0);
    EXPECT_FALSE(p.form.Data()->qSRSettings->Active());
    // Nothing was written to the page.
    EXPECT_EQ(ReadFile(p.Web("a.html")),
              "<html><head><title>Garden</title></head><body><p>Garden tools for the garden.</p></body></html>\n");

    // A site row of its own takes precedence over 'Default'.
    p.Run("INSERT INTO SRCONFIG (ZazazaSite, KeyWords, KeyWordMin, KeyWordMax) VALUES ('site.org', 1, 5, 20)");
    p.form.Button31->click();
    EXPECT_TRUE(p.form.Clearpost->toPlainText().contains("REPORT: The Keywords tag is being used effectively"));
    EXPECT_FALSE(p.form.Clearpost->toPlainText().contains("[Body Text"));   // BodyChk null in the site's row

    // Entering page 6 clears the report.
    p.Page(p.form.TabSheet5);
    EXPECT_EQ(p.form.Clearpost->toPlainText(), "");
    p.form.mta->click();
    EXPECT_EQ(p.scope.S.HelpContexts.last(), 32);
}

TEST(TagAnalysisPage, SetupSavesPolicySettingsAndNoiseWords)
{
    TagPages p;
    p.Add({"a.html"});
    p.Choose({"a.html"});
    p.Page(p.form.TabSheet12);
    p.form.PageControl3->setCurrentWidget(p.form.TabSheet14);
    QCoreApplication::processEvents();
    auto* minimum = p.form.findChild<TDBEdit*>("DBEdit1");
    ASSERT_TRUE(minimum);
    p.TypeInto(minimum, "600");
    FocusTo(p.form.Memo2);
    p.form.saveset->click();
    EXPECT_EQ(p.Stored("SELECT KeyWordMin FROM SRCONFIG WHERE ZazazaSite = 'Default'"), "600");
    EXPECT_EQ(p.form.Data()->daQuery4->State(), dsBrowse);
    p.form.saveset->click();   // nothing to post: nothing happens
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();

    // Noise words: saved whole, loaded back whole.
    const QString path = p.home.File("srexclude.txt");
    p.form.Memo2->setPlainText("the\nand\nof");
    p.form.savepol->click();
    EXPECT_EQ(ReadFile(path), "the\nand\nof\n");
    p.form.Memo2->setPlainText("something else");
    p.form.loadpol->click();
    EXPECT_EQ(p.form.Memo2->toPlainText(), "the\nand\nof");
    EXPECT_EQ(p.form.savepol->toolTip(), "Saves the Noise words.");
    EXPECT_EQ(p.form.loadpol->toolTip(), "Loads the Noise Words into the above editor");

    // A missing file: the error, and the memo keeps its text.
    QFile::remove(path);
    p.form.Memo2->setPlainText("kept");
    p.form.loadpol->click();
    ASSERT_EQ(p.scope.S.Errors.size(), 1);
    EXPECT_TRUE(p.scope.S.Errors[0].startsWith("Cannot open file \"" + path + "\"")) << p.scope.S.Errors[0].toStdString();
    EXPECT_EQ(p.form.Memo2->toPlainText(), "kept");
    p.form.Button37->click();
    EXPECT_EQ(p.scope.S.HelpContexts.last(), 92);
    // The help pages of the two sub-pages are our own, not the contents page.
    EXPECT_TRUE(THelpWindow::PageFor(32).contains("<h2>7. Tag Analysis</h2>"));
    EXPECT_TRUE(THelpWindow::PageFor(92).contains("<h2>Tag Analysis Setup</h2>"));
}

TEST(TagAnalysisPage, ALockedSettingsRowGivesTheLockMessageAndAbandonsTheEdit)
{
    TagPages p;
    p.Add({"a.html"});
    p.Choose({"a.html"});
    p.Page(p.form.TabSheet12);
    p.form.PageControl3->setCurrentWidget(p.form.TabSheet14);
    QCoreApplication::processEvents();
    // Another program holds the database: no wait before giving up.
    sqlite3_busy_timeout(p.form.Data()->Connection().Handle(), 0);
    TSqliteConnection other;
    other.Open(p.home.File("zazaza.db"));
    other.Exec("BEGIN EXCLUSIVE");

    auto* generator = p.form.findChild<TDBCheckBox*>("DBCheckBox5");
    ASSERT_TRUE(generator);
    generator->click();
    ASSERT_EQ(p.form.Data()->daQuery4->State(), dsEdit);
    p.form.saveset->click();
    ASSERT_EQ(p.scope.S.Errors.size(), 1);
    EXPECT_TRUE(p.scope.S.Errors[0].startsWith("Another user is currently editing the Tag Analysis Settings file.\n"
                                               "Changes cannot be made at this time.\n\n"))
        << p.scope.S.Errors[0].toStdString();
    EXPECT_GT(p.scope.S.Errors[0].size(), 100);   // the engine's own text follows
    EXPECT_EQ(p.form.Data()->daQuery4->State(), dsBrowse);
    EXPECT_EQ(generator->checkState(), Qt::Unchecked);   // the stored value shows again
    other.Exec("ROLLBACK");
    EXPECT_EQ(p.Stored("SELECT Generator FROM SRCONFIG WHERE ZazazaSite = 'Default'"), "False");
}
