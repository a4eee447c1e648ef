// The pointer type window closed by Escape or its close box keeps what was typed, the way
// "&Close" does; a row that cannot be stored still lets the user leave, after asking.
#include "composer/dialogs/PtrConfigForm.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace sites_test;

namespace {
// Returns the HTTPPath of each pointer row of site ptr.org, one entry per row. The fixture makes
// exactly one row, so a one-entry list shows both the stored value and that no row was added or
// lost.
QStringList Paths()
{
    return Rows("SELECT HTTPPath FROM TagSitePtrs WHERE \"Zazaza Site\" = 'ptr.org'");
}

// setText alone does not emit textEdited, because Qt emits that signal only for user edits.
// Emitting it by hand makes the dialog see the change as if it were typed.
void TypePath(TPtrConfigForm& dialog, const QString& path)
{
    dialog.DBEdit1->setText(path);
    emit dialog.DBEdit1->textEdited(path);
}

// Only a key press is sent, with no release. sendEvent delivers it synchronously, so whatever the
// dialog does on Escape has finished when this returns.
void PressEscape(QWidget& w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

// Members are built in declaration order and destroyed in reverse, so home and scope exist before
// the main window is constructed and outlive it.
struct PtrSite {
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    PtrSite()
    {
        // The domain gets one 'doc' pointer row with body tag 'Description' and no HTTPPath, which
        // every test here starts from.
        AddDomain(form, QStringLiteral("ptr.org"));
        form.Data()->RunStatement(*form.Data()->qafile, "INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType, BodyTextTag) "
                                                        "VALUES ('ptr.org', 'doc', 'Description')");
    }
};
} // namespace

TEST(PtrConfigClose, EscapeAndTheCloseBoxPostTheTypedPath)
{
    // Escape (trace 0) and the close box (trace 1) must behave the same as "&Close". Each one runs
    // against its own fresh site, so the second never sees the path the first stored.
    const std::function<void(TPtrConfigForm&)> ways[] = {
        [](TPtrConfigForm& d) { PressEscape(d); },
        [](TPtrConfigForm& d) { d.close(); },
    };
    int way = 0;
    for (const auto& closeIt : ways) {
        SCOPED_TRACE(way++);
        PtrSite site;
        TPtrConfigForm dialog(site.form.Data(), site.form.ProgramDir);
        dialog.ShowForSite(QStringLiteral("ptr.org"));
        dialog.show();
        TypePath(dialog, QStringLiteral("http://ptr.org/docs/"));
        // The path is only typed, never posted by hand, so a stored value can only come from the
        // close itself.
        closeIt(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(Paths(), QStringList{"http://ptr.org/docs/"});
        // Closing with a valid path must raise no error message at all.
        EXPECT_TRUE(site.scope.S.Errors.isEmpty()) << site.scope.S.Errors.join("; ").toStdString();
    }
}

TEST(PtrConfigClose, AWrongPathKeepsTheWindowOpenLikeClose)
{
    PtrSite site;
    TPtrConfigForm dialog(site.form.Data(), site.form.ProgramDir);
    dialog.ShowForSite(QStringLiteral("ptr.org"));
    dialog.show();
    // The path lacks the trailing '/', so Escape is refused by the same check "&Close" applies,
    // and the window stays shown.
    TypePath(dialog, QStringLiteral("http://ptr.org/docs"));
    PressEscape(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(site.scope.S.Errors.last(), "HTTP Path must end in '/'.");
    // An empty path passes the trailing-slash rule, so the next Escape closes the window.
    TypePath(dialog, QString());
    PressEscape(dialog);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(PtrConfigClose, ARowThatCannotBeStoredAsksBeforeLeaving)
{
    PtrSite site;
    // The trigger aborts every update of TagSitePtrs, so posting the typed path fails inside
    // SQLite.
    ASSERT_TRUE(site.form.Data()->RunStatement(*site.form.Data()->qafile,
                                               "CREATE TRIGGER refuse BEFORE UPDATE ON TagSitePtrs "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    TPtrConfigForm dialog(site.form.Data(), site.form.ProgramDir);
    dialog.ShowForSite(QStringLiteral("ptr.org"));
    dialog.show();
    TypePath(dialog, QStringLiteral("http://ptr.org/docs/"));

    // The queued answer No declines "Close anyway?". The window stays open and the typed path is
    // still in the edit.
    site.scope.S.DialogAnswers = {mrNo};
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_FALSE(site.scope.S.Errors.isEmpty());
    EXPECT_EQ(site.scope.S.Messages.last(), "The changes could not be saved. Close anyway?");
    EXPECT_EQ(dialog.DBEdit1->text(), "http://ptr.org/docs/");

    // Answering Yes leaves without storing. The row's HTTPPath reads back as the empty value it
    // held before the failed post.
    site.scope.S.DialogAnswers = {mrYes};
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Paths(), QStringList{""});
}

TEST(PtrConfigClose, MovingToAnotherTypeStoresTheRowByTheSameRulesAsClose)
{
    PtrSite site;
    // A second type, 'pdf', gives the grid two rows to move between.
    site.form.Data()->RunStatement(*site.form.Data()->qafile, "INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType, BodyTextTag) "
                                                              "VALUES ('ptr.org', 'pdf', 'Description')");
    TPtrConfigForm dialog(site.form.Data(), site.form.ProgramDir);
    dialog.ShowForSite(QStringLiteral("ptr.org"));
    dialog.show();
    ASSERT_EQ(dialog.DBGrid1->ItemCount(), 2);
    // "Use Another Tag" left empty on the first type, then the other type is chosen.
    dialog.RadioButton2->click();
    ASSERT_TRUE(dialog.DBEdit2->text().isEmpty());
    // Moving the grid to row 1 posts the 'doc' row. Its empty other tag falls back to
    // "Description", just as it does on close, and no error is shown.
    Focus(dialog.DBGrid1, 1);
    EXPECT_EQ(Rows("SELECT FileType, BodyTextTag FROM TagSitePtrs WHERE \"Zazaza Site\" = 'ptr.org' ORDER BY rowid"),
              (QStringList{"doc|Description", "pdf|Description"}));
    EXPECT_TRUE(site.scope.S.Errors.isEmpty()) << site.scope.S.Errors.join("; ").toStdString();
}
