// The pointer type window: adding and deleting types, their folders, the server path and the
// body-text tag, and the main window's menu entry that opens it.
#include "composer/dialogs/PtrConfigForm.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include "layout/LxToolbar.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace sites_test;

namespace {
// Each pointer row of a site as "FileType|BodyTextTag|HTTPPath", ordered by FileType so results do
// not depend on insert order. The site is bound to the named parameter :s.
QStringList Types(const QString& site = QStringLiteral("ptr.org"))
{
    return Rows("SELECT FileType, BodyTextTag, HTTPPath FROM TagSitePtrs WHERE \"Zazaza Site\" = :s ORDER BY FileType",
                {{"s", site}});
}
}

TEST(PtrConfigForm, AddFileTypeInsertsTheRowAndMakesItsFolder)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("ptr.org"));
    TPtrConfigForm dialog(form.Data(), form.ProgramDir);
    EXPECT_EQ(dialog.windowTitle(), "File Pointer Configuration");
    dialog.ShowForSite(QStringLiteral("ptr.org"));
    // With no types yet there is nothing to delete, so "Delete File Type" starts disabled.
    EXPECT_FALSE(dialog.Button2->isEnabled());

    // The answer has blanks around it, yet the row and the folder are both named "pdf", so the
    // name is trimmed before use. The folder is made under the temporary home as P.<site>/<type>.
    scope.S.InputAnswers = {QStringLiteral("  pdf ")};
    dialog.Button1->click();
    // One click asks for exactly one name.
    EXPECT_EQ(scope.S.Log.filter("input:"), QStringList{"input: Enter Name for the New Extension"});
    EXPECT_EQ(Types(), QStringList{"pdf|Description|"});
    EXPECT_TRUE(QFileInfo(home.File("P.ptr.org/pdf")).isDir());
    EXPECT_TRUE(scope.S.Messages.isEmpty()) << scope.S.Messages.join("; ").toStdString();
    // The new row becomes current, with the first radio button checked and the other-tag edit
    // disabled.
    EXPECT_EQ(dialog.DBGrid1->ItemCount(), 1);
    EXPECT_TRUE(dialog.RadioButton1->isChecked());
    EXPECT_FALSE(dialog.DBEdit2->isEnabled());

    // The same type again: the key refuses it; its folder exists already.
    scope.S.InputAnswers = {QStringLiteral("pdf")};
    // A second "pdf" is refused by the table's key, and creating its folder reports that the
    // folder already exists.
    dialog.Button1->click();
    EXPECT_EQ(scope.S.Errors, QStringList{"Key violation."});
    EXPECT_EQ(scope.S.Messages, QStringList{"Unable to create Pointer Extension directory: Directory already exists!"});

    // Blank, cancelled and unsafe names add nothing.
    scope.S.Errors.clear();
    // Each click uses up one answer. A blank name and the Escape answer add nothing and report
    // nothing. "../x" and "a.b" both fail the dot rule, and "elevenchars" has 11 characters, one
    // over the limit of 10, so three errors in all.
    scope.S.InputAnswers = {QStringLiteral("   "), QStringLiteral("\x1b"), QStringLiteral("../x"), QStringLiteral("a.b"),
                            QStringLiteral("elevenchars")};
    for (int i = 0; i < 5; ++i)
        dialog.Button1->click();
    EXPECT_EQ(scope.S.Errors, (QStringList{"Invalid Character in File Type ( . ), please reenter",
                                           "Invalid Character in File Type ( . ), please reenter",
                                           "File Type is longer than 10 characters, please reenter"}));
    EXPECT_EQ(Types(), QStringList{"pdf|Description|"});
}

TEST(PtrConfigForm, ToolbarHoldsItsCommandsInOrder)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    TPtrConfigForm dialog(form.Data(), form.ProgramDir);
    auto* bar = dialog.findChild<TLxToolbar*>(QStringLiteral("Toolbar"));
    ASSERT_TRUE(bar);
    QStringList captions;
    // Walks the toolbar's control list and keeps the captions of buttons only, so any non-button
    // control is skipped without breaking the order check.
    for (int i = 0; i < bar->ControlList().Count(); ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(bar->ControlList().Items(i).Control.data()))
            captions << b->text();
    EXPECT_EQ(captions, (QStringList{"&Close", "&Help", "Add File Type", "Delete File Type"}));
}

TEST(PtrConfigForm, PathAndBodyTagAreEditedAndPostedOnClose)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("ptr.org"));
    // An empty body tag is stored, to show how the dialog presents it.
    form.Data()->RunStatement(*form.Data()->qafile,
                              "INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType, BodyTextTag) VALUES ('ptr.org', 'doc', '')");
    TPtrConfigForm dialog(form.Data(), form.ProgramDir);
    dialog.ShowForSite(QStringLiteral("ptr.org"));
    // An empty body tag becomes the description.
    EXPECT_EQ(dialog.DBEdit2->text(), "Description");
    EXPECT_TRUE(dialog.RadioButton1->isChecked());

    dialog.DBEdit1->setText(QStringLiteral("http://ptr.org/docs"));
    emit dialog.DBEdit1->textEdited(dialog.DBEdit1->text());
    // DBEdit1Exit returns false for a path that does not end in '/', and reports the error once.
    EXPECT_FALSE(dialog.DBEdit1Exit());
    EXPECT_EQ(scope.S.Errors, QStringList{"HTTP Path must end in '/'."});
    // The close handler runs the same check, so a second identical error appears. The row is still
    // 'doc||': neither the path nor the displayed "Description" was written.
    dialog.BitBtn1Click(); // refused while the path is wrong
    EXPECT_EQ(scope.S.Errors.size(), 2);
    EXPECT_EQ(Types(), QStringList{"doc||"});

    dialog.DBEdit1->setText(QStringLiteral("http://ptr.org/docs/"));
    emit dialog.DBEdit1->textEdited(dialog.DBEdit1->text());
    // With the trailing '/' added, the exit check passes.
    EXPECT_TRUE(dialog.DBEdit1Exit());
    // Choosing "Use Another Tag" enables its edit and shows it empty rather than "Description".
    dialog.RadioButton2->click();
    EXPECT_TRUE(dialog.DBEdit2->isEnabled());
    EXPECT_EQ(dialog.DBEdit2->text(), "");
    dialog.DBEdit2->setText(QStringLiteral("Keywords"));
    emit dialog.DBEdit2->textEdited(dialog.DBEdit2->text());
    // "&Close" posts both the new tag and the path, then accepts the dialog.
    dialog.BitBtn1->click();
    EXPECT_EQ(Types(), QStringList{"doc|Keywords|http://ptr.org/docs/"});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // "Use Another Tag" left empty falls back to the description.
    TPtrConfigForm again(form.Data(), form.ProgramDir);
    // A stored tag other than "Description" reopens with "Use Another Tag" selected.
    again.ShowForSite(QStringLiteral("ptr.org"));
    EXPECT_TRUE(again.RadioButton2->isChecked());
    again.DBEdit2->clear();
    emit again.DBEdit2->textEdited(QString());
    // Clearing the other tag and closing stores "Description" in its place.
    again.BitBtn1->click();
    EXPECT_EQ(Types(), QStringList{"doc|Description|http://ptr.org/docs/"});

    TPtrConfigForm third(form.Data(), form.ProgramDir);
    third.ShowForSite(QStringLiteral("ptr.org"));
    // Switching to the other tag and back restores "Description" and disables the edit again.
    third.RadioButton2->click();
    third.RadioButton1->click();
    EXPECT_EQ(third.DBEdit2->text(), "Description");
    EXPECT_FALSE(third.DBEdit2->isEnabled());
    // The help button records help context 17.
    third.BitBtn2->click();
    EXPECT_EQ(scope.S.HelpContexts, QList<int>{17});
}

TEST(PtrConfigForm, DeleteFileTypeAsksAndKeepsTheFolder)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("ptr.org"));
    TPtrConfigForm dialog(form.Data(), form.ProgramDir);
    dialog.ShowForSite(QStringLiteral("ptr.org"));
    scope.S.InputAnswers = {QStringLiteral("pdf")};
    dialog.Button1->click();
    // The answer No to "Delete File Type?" keeps the row.
    scope.S.DialogAnswers = {mrNo};
    dialog.Button2->click();
    EXPECT_EQ(scope.S.Messages.last(), "Delete File Type?");
    EXPECT_EQ(Types().size(), 1);
    scope.S.DialogAnswers = {mrYes};
    // Yes deletes the row, but the type's folder stays on disk.
    dialog.Button2->click();
    EXPECT_TRUE(Types().isEmpty());
    EXPECT_TRUE(QFileInfo(home.File("P.ptr.org/pdf")).isDir());
}

TEST(PtrConfigForm, MenuEntryOpensTheWindowAndReloadsTheTypes)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("ptr.org"));
    SelectDomain(form, QStringLiteral("ptr.org"));
    // The menu entry is enabled only after a domain is selected.
    ASSERT_TRUE(form.PointerFileConfiguration1->isEnabled());
    EXPECT_EQ(form.OpenDialog1Filter, "Web Documents|*.htm;*.html;*.asp|All Files|*.*");
    // OnNextModal runs this callback on the dialog once it is shown modally. The callback adds
    // "pdf" and closes, so trigger() returns after the window has closed.
    OnNextModal<TPtrConfigForm>([&](TPtrConfigForm* d) {
        scope.S.InputAnswers = {QStringLiteral("pdf")};
        d->Button1->click();
        d->BitBtn1->click();
    });
    form.PointerFileConfiguration1->trigger();
    // After the window closes, the main window rebuilds its open-file filter with a "Pointer
    // Files" entry for each type, placed between the web documents and all files. It also rebuilds
    // PointerPaths with a "pdf" name.
    EXPECT_EQ(form.OpenDialog1Filter, "Web Documents|*.htm;*.html;*.asp|Pointer Files|*.pdf|All Files|*.*");
    EXPECT_TRUE(form.PointerPaths.IndexOfName("pdf") >= 0);
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
}
