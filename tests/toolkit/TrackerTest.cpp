// "Manual Submission Tracker": the table "manurls.DB" made on first open, the edits under
// the form's labels, insert / edit / post / delete through the navigator, the True/False
// fields, and addresses opened by a double click.
#include "composer/MainData.h"
#include "controls/edits/DBEdit.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/navigator/NavButton.h"
#include "data/DaTable.h"
#include "platform/Services.h"
#include "platform/db/Field.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/support/WidgetEvents.h"
#include "tests/toolkit/support/ToolkitTestKit.h"
#include "toolkit/Formw.h"
#include "toolkit/SearchEngineToolsPage.h"
#include "toolkit/SubmissionTracker.h"
#include "toolkit/TrackerTable.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace widgettest;

namespace {
struct Tracker : ::testing::Test {
    TTempHome Home;
    TScriptedScope Scope;
    TToolkitDatabase Database;
    TUrlCatcher Catcher;
    std::unique_ptr<TFormw> Form;
    TSubmissionTracker* T = nullptr;

    void Open()
    {
        Form = std::make_unique<TFormw>();
        T = Form->SearchEngineTools->Tracker;
    }
    void Show()
    {
        Form->ShowPage(Form->SearchEngineTools);
        Form->SearchEngineTools->SubPages()->setCurrentWidget(Form->SearchEngineTools->TrackerSheet);
        Form->show();
        Form->activateWindow();
        QApplication::processEvents();
    }
    // The navigator's button of a style ("TrackerNavigatorPost"), found by its name.
    TdaNavButton* Button(TdaNavButtonStyle style)
    {
        auto* b = Form->findChild<TdaNavButton*>(QStringLiteral("TrackerNavigator") + NavButtonStyleShortName(style));
        EXPECT_NE(b, nullptr) << NavButtonStyleShortName(style).toStdString();
        return b;
    }
    // Clicks the button with the mouse, as the user does.
    void Press(TdaNavButtonStyle style) { Click(Button(style), QPoint(5, 5)); }
    // Types into an edit as the user does: focus, select all, type.
    void TypeInto(TdaDBEdit* edit, const QString& text)
    {
        edit->EditWidget()->setFocus();
        QApplication::processEvents();
        edit->SelectAll();
        Type(edit->EditWidget(), text);
    }
    QString Stored(const QString& field) { return T->manurls->FieldByName(field)->AsString(); }
};
} // namespace

TEST_F(Tracker, TableIsMadeOnFirstOpenWithTheFormsLabels)
{
    EXPECT_FALSE(QFile::exists(Home.Path() + "manurls.DB"));
    Open();
    EXPECT_TRUE(QFile::exists(Home.Path() + "manurls.DB"));
    EXPECT_TRUE(T->manurls->Active());
    EXPECT_EQ(T->manurls->FieldCount(), 10);
    EXPECT_EQ(T->manurls->FieldByName("Adult Sites")->DataType(), ftBoolean);
    EXPECT_EQ(T->manurls->FieldByName("Last Submit Date")->DataType(), ftDate);
    EXPECT_EQ(T->manurls->FieldByName("Other Comments")->DataType(), ftMemo);
    QStringList labels;
    for (QLabel* l : Form->SearchEngineTools->TrackerSheet->findChildren<QLabel*>())
        labels << l->text();
    for (const char* label : {"Name", "Url", "Url For Submissipn", "Site Desctiption", "Adult Sites Allowed",
                              "Commercial Only", "Last Submited", "UserName", "Password", "Comments"})
        EXPECT_TRUE(labels.contains(QLatin1String(label))) << label;
    EXPECT_EQ(T->eSubmitUrl->DataField(), "URL For Submission");
    EXPECT_TRUE(T->eComments->WordWrap());
    T->TrackerHelp->click();
    EXPECT_EQ(Scope.S.HelpContexts.value(Scope.S.HelpContexts.size() - 1), 81);
    // A second window opens the same file and keeps what is in it.
    Form.reset();
    Open();
    EXPECT_TRUE(T->manurls->Active());
}

TEST_F(Tracker, InsertEditPostAndDeleteThroughTheNavigator)
{
    Open();
    Show();
    EXPECT_FALSE(Button(nbsDelete)->isEnabled());
    Press(nbsInsert);
    EXPECT_EQ(T->manurls->State(), dsInsert);
    TypeInto(T->eSiteName, "Open Directory");
    TypeInto(T->eSiteUrl, "http://dir.example.org/");
    TypeInto(T->eAdultSites, "F");
    EXPECT_EQ(T->eAdultSites->Text(), "False");   // the picture completes it
    TypeInto(T->eLastSubmit, "3/4/2026");
    Press(nbsPost);
    EXPECT_EQ(T->manurls->State(), dsBrowse);
    EXPECT_EQ(T->manurls->RecordCount(), 1);
    EXPECT_EQ(Stored("Site Name"), "Open Directory");
    EXPECT_EQ(Stored("Site Url"), "http://dir.example.org/");
    EXPECT_FALSE(T->manurls->FieldByName("Adult Sites")->AsBoolean());
    EXPECT_EQ(Stored("Last Submit Date"), "3/4/2026");

    // Edit and post; the row is stored in the file.
    Press(nbsEdit);
    TypeInto(T->eSiteName, "Open Dir");
    TypeInto(T->eCommercialOnly, "T");
    Press(nbsPost);
    Form.reset();
    Open();
    ASSERT_EQ(T->manurls->RecordCount(), 1);
    EXPECT_EQ(Stored("Site Name"), "Open Dir");
    EXPECT_TRUE(T->manurls->FieldByName("Commercial Sites Only")->AsBoolean());

    // Delete asks first: Cancel keeps the row, OK removes it.
    Show();
    Scope.S.DialogAnswers = {mrCancel};
    Press(nbsDelete);
    EXPECT_EQ(T->manurls->RecordCount(), 1);
    EXPECT_TRUE(Scope.S.Messages.contains("Delete record?"));
    Scope.S.DialogAnswers = {mrOk};
    Press(nbsDelete);
    EXPECT_EQ(T->manurls->RecordCount(), 0);
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();
}

TEST_F(Tracker, AdultSitesTakesOnlyTrueOrFalse)
{
    Open();
    Show();
    Press(nbsInsert);
    TypeInto(T->eSiteName, "Somewhere");
    // Letters the picture does not take are refused as they are typed.
    TypeInto(T->eAdultSites, "maybe");
    EXPECT_NE(T->eAdultSites->Text(), "maybe");
    // Text that is neither value cannot be posted.
    TypeInto(T->eAdultSites, "t");
    Key(T->eAdultSites->EditWidget(), Qt::Key_Backspace);
    EXPECT_EQ(T->eAdultSites->Text(), "Tru");
    Press(nbsPost);
    EXPECT_FALSE(Scope.S.Errors.isEmpty());
    EXPECT_NE(T->manurls->State(), dsBrowse);
    Press(nbsCancel);
    EXPECT_EQ(T->manurls->RecordCount(), 0);
    // "T" completes to True and is stored as such.
    Scope.S.Errors.clear();
    Press(nbsInsert);
    TypeInto(T->eAdultSites, "t");
    EXPECT_EQ(T->eAdultSites->Text(), "True");
    Press(nbsPost);
    EXPECT_TRUE(T->manurls->FieldByName("Adult Sites")->AsBoolean());
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();
}

TEST_F(Tracker, DoubleClickOnAnAddressOpensOnlyWebAddresses)
{
    Open();
    const struct { const char* text; bool opens; } rows[] = {
        {"http://dir.example.org/add", true},
        {"https://secure.example.org/", true},
        {"C:\\Windows\\calc.exe", false},
        {"/usr/bin/xterm", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& row : rows) {
        for (TdaDBEdit* edit : {T->eSiteUrl, T->eSubmitUrl}) {
            Catcher.Opened.clear();
            const int messages = int(Scope.S.Messages.size());
            T->manurls->Append();
            T->manurls->FieldByName(edit->DataField())->SetAsString(QString::fromLatin1(row.text));
            T->manurls->Post();
            ASSERT_TRUE(edit->OnDblClick);
            edit->OnDblClick(edit);
            EXPECT_EQ(Catcher.Opened.size(), row.opens ? 1 : 0) << row.text;
            if (row.opens) {
                EXPECT_EQ(Catcher.Opened[0].toString(), QString::fromLatin1(row.text));
            } else {
                EXPECT_EQ(Scope.S.Messages.size(), messages + 1) << row.text;
            }
        }
    }
    // The other edits open nothing.
    EXPECT_FALSE(T->eSiteName->OnDblClick);
}
