// Page "6. Generate Tags" in the main window: composing the preview from the current file's
// values and the Update button writing them, with backups, stamps and the log report.
#include "composer/dialogs/HtmlEditorForm.h"
#include "composer/writer/PageFileSystem.h"
#include "tests/composer/SitesTestSupport.h"

#include <QCheckBox>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace sites_test;

namespace {
const QByteArray kPage = "<html>\n<head>\n<title>Read Me</title>\n"
                         "<meta name=\"description\" content=\"Old words\">\n"
                         "<meta name=\"keywords\" content=\"one,two\">\n"
                         "</head>\n<body>Body stays.</body>\n</html>\n";

// "page.html" added, read on selection and chosen as the current file.
void SelectReadPage(FilePage& p)
{
    WriteFile(p.Web("page.html"), kPage);
    p.Add({"page.html"});
    p.form.GetMetaTagsonFileSelect1->setChecked(true);
    p.Select({"page.html"});
    p.form.Button24->click();
}
}

TEST(UpdateCommand, WritesTheFilesValuesWithBackupStampAndLogReport)
{
    FilePage p;
    TForm4 editor;
    p.form.SetHtmlEditor(&editor);
    SelectReadPage(p);
    ASSERT_EQ(p.form.Titlebox->text(), "Read Me");

    // The page shows what was read; a description typed over it reaches the page.
    EXPECT_EQ(p.form.edit1->toPlainText(), "Old words");
    p.form.edit1->setPlainText("New words");

    p.form.PageControl1->setCurrentWidget(p.form.TabSheet5);
    const QString preview = p.form.TagLines->toPlainText();
    EXPECT_TRUE(preview.contains("Read Me")) << preview.toStdString();
    EXPECT_TRUE(preview.contains("New words")) << preview.toStdString();

    p.form.Button34->click();
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    const QByteArray written = ReadFile(p.Web("page.html"));
    EXPECT_TRUE(written.contains("New words")) << written.constData();
    EXPECT_FALSE(written.contains("Old words"));
    EXPECT_TRUE(written.endsWith("</head>\n<body>Body stays.</body>\n</html>\n")) << written.constData();
    EXPECT_EQ(ReadFile(BackupPathFor(p.form.ProgramDir, "site.org", p.Web("page.html"))), kPage);

    EXPECT_EQ(editor.windowTitle(), "Log Report");
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.Text().startsWith("[ Transaction/Update Report ]")) << editor.Text().toStdString();
    EXPECT_TRUE(editor.Text().contains(p.Web("page.html") + " : Success")) << editor.Text().toStdString();
    EXPECT_FALSE(editor.Save1->isEnabled());
    EXPECT_EQ(Rows("SELECT \"Last Updated\", Timeu FROM TagMain"), QStringList{"1/2/2026|3:04:05"});

    // A second Update with the same values leaves the page as it is.
    p.form.Button34->click();
    EXPECT_EQ(ReadFile(p.Web("page.html")), written);
}

TEST(UpdateCommand, AFileThatCannotBeWrittenStaysAsItWas)
{
    FilePage p;
    TForm4 editor;
    p.form.SetHtmlEditor(&editor);
    SelectReadPage(p);
    p.form.PageControl1->setCurrentWidget(p.form.TabSheet5);
    // The page loses its head's end before the update runs.
    QByteArray broken = kPage;
    broken.replace("</head>", "");
    WriteFile(p.Web("page.html"), broken);
    p.form.Button34->click();
    EXPECT_EQ(ReadFile(p.Web("page.html")), broken);
    EXPECT_TRUE(editor.Text().contains(p.Web("page.html") + " : fail")) << editor.Text().toStdString();
}

TEST(UpdateCommand, BlankRemovalIsRefusedForSeveralFilesBeforeAnythingIsWritten)
{
    FilePage p;
    TForm4 editor;
    p.form.SetHtmlEditor(&editor);
    p.Add({"a.html", "b.html"});
    p.Select({"a.html", "b.html"});
    p.form.Button24->click();
    p.form.CheckBox4->setChecked(true);
    p.form.PageControl1->setCurrentWidget(p.form.TabSheet5);
    const QByteArray before = ReadFile(p.Web("a.html"));
    p.form.Button34->click();
    ASSERT_FALSE(p.scope.S.Messages.isEmpty());
    EXPECT_TRUE(p.scope.S.Messages.last().startsWith("Brevin cannot remove meta tags when multiple files are selected"));
    EXPECT_EQ(ReadFile(p.Web("a.html")), before);
    EXPECT_EQ(editor.windowTitle(), "Brevin HTML Editor");
}
