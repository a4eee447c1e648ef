/*
 * Builds TForm1 in a temporary home and checks its start state: nine pages with only the first
 * shown, the status bar panels, menu captions, shortcuts and help contexts, and the toolbar
 * buttons in page order. The remaining tests cover the settings stored under one registry key.
 * WriteIni puts values there before the form is built, the form reads them at start, and both
 * SetDefaults and its menu action write them back. Each test creates its home and scripted scope
 * before the form, so the form reads and writes only inside that home.
 */
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/MainStatusBar.h"
#include "controls/RadioGroup.h"
#include "layout/LxToolbar.h"
#include "platform/Settings.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include "controls/lookup/DBLookupCombo.h"
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {
// Opens the key, creating it if needed, writes every pair as a string and flushes, so a form built
// afterwards sees the values.
void WriteIni(const std::map<QString, QString>& values)
{
    TRegistry reg;
    reg.OpenKey("Wexa/Brevin", true);
    for (const auto& [k, v] : values)
        reg.WriteString(k, v);
    reg.Flush();
}
}

TEST(MainForm, StartsOnTheDomainPageWithItsStatusAndCaption)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    EXPECT_EQ(form.windowTitle(), "Brevin - Not Selected");
    EXPECT_EQ(form.CurrentSite, "Not Selected");
    EXPECT_EQ(form.ProgramDir, home.Path());

    auto* pages = form.findChild<QTabWidget*>("PageControl1");
    ASSERT_TRUE(pages);
    const QStringList names{"TabSheet4", "FileSelection", "TabSheet1", "TabSheet2", "TabSheet3",
                            "CustomTab", "TabSheet6", "TabSheet5", "TabSheet12"};
    // A doubled ampersand is a literal '&' in Qt text, so the third tab shows a single ampersand.
    const QStringList captions{"1. Select Domain", "2. Select File", "3. Key Words && Desc", "4. Options", "5. Other",
                               "Custom", "DCORE", "6. Generate Tags", "7. Tag Analysis"};
    ASSERT_EQ(pages->count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
        EXPECT_EQ(pages->tabText(i), captions[i]);
        // Only the first page, the domain choice, is visible before a site is selected.
        EXPECT_EQ(pages->isTabVisible(i), i == 0) << names[i].toStdString();
    }

    auto* status = form.findChild<TMainStatusBar*>("StatusBar1");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->Panel(0), "Ready");
    EXPECT_EQ(status->Panel(1), "S=NONE");
    EXPECT_EQ(status->Panel(2), "F=NONE");
    EXPECT_EQ(status->Panel(3), "Please select a site");

    auto* html = form.findChild<QAction*>("HTMLEditor1");
    ASSERT_TRUE(html);
    EXPECT_FALSE(html->isEnabled());
    auto* pointer = form.findChild<QAction*>("PointerFileConfiguration1");
    ASSERT_TRUE(pointer);
    EXPECT_TRUE(pointer->isVisible());
    EXPECT_FALSE(pointer->isEnabled());
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
}

TEST(MainForm, MenusCarryTheirCaptionsShortcutsAndHelpContexts)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    struct Entry { const char* name; const char* caption; int context; };
    // Each entry holds an action's object name, its caption and the help context that triggering
    // it must record.
    const Entry help[] = {
        {"HelpContents1", "Help &Contents", 1},          {"OverviewFeatures1", "Overview && Features", 12},
        {"MetaTagsSupportedByBrevin1", "Meta Tags Supported By Brevin", 9},
        {"GettingStartedExample1", "Getting Started Example", 8}, {"WebSitePromotion1", "Web Site Promotion", 10},
        {"TheMainMenu1", "The Main Menu", 100},          {"GettingSupport1", "Getting Support", 11},
    };
    for (const auto& e : help) {
        auto* a = form.findChild<QAction*>(e.name);
        ASSERT_TRUE(a) << e.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(e.caption));
        a->trigger();
    }
    QList<int> expected;
    for (const auto& e : help)
        expected << e.context;
    // Triggering the actions in table order must record their contexts in the same order.
    EXPECT_EQ(scope.S.HelpContexts, expected);
    EXPECT_EQ(form.HelpContents1->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(form.About1->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    EXPECT_FALSE(form.SaveKeywords1->isEnabled());
    EXPECT_FALSE(form.SaveOptions1->isEnabled());

    QStringList popup1, popup2;
    // Separators are skipped, so only the command captions are compared.
    for (QAction* a : form.PopupMenu1->actions())
        if (!a->isSeparator()) popup1 << a->text();
    for (QAction* a : form.PopupMenu2->actions())
        if (!a->isSeparator()) popup2 << a->text();
    EXPECT_EQ(popup1, (QStringList{"Add ...", "Properties", "Remove", "Refresh", "Large Icons", "Small Icons", "List",
                                   "Details", "Next"}));
    EXPECT_EQ(popup2, (QStringList{"Add Files ...", "Select All", "Clear All", "Restore", "Refresh", "Remove", "Next"}));

    form.ShowDatabaseSettings1->trigger();
    ASSERT_EQ(scope.S.Messages.size(), 1);
    // The message is built from the net directory and the private directory, which is the home
    // path with "cache" appended.
    EXPECT_EQ(scope.S.Messages[0],
              "DB Settings, NET DIR: " + home.Path() + " PRIV DIR: " + home.Path() + "cache");
}

// Every page's commands sit on a toolbar, in the order the user meets them, with their
// captions as the pages show them.
TEST(MainForm, PageToolbarsHoldTheirCommandsInOrder)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    // The captions are compared exactly, including trailing spaces such as the one after "Add".
    const struct { const char* toolbar; QStringList captions; } toolbars[] = {
        {"DomainToolbar", {"Add ", "Properties", "Remove", "Refresh", "Next", "Help"}},
        {"FileToolbar", {"Add Files", "Select All", "Clear All", "Remove", "Next", "Help", "Restore", "Refresh"}},
        {"KeyWordsToolbar", {"Load Defaults", "Write Defaults", "Description", "Read Html", "Clear All", "Next", "Help", "Key Words"}},
        {"OptionsToolbar", {"Load Defaults", "Write Defaults", "Read Html", "Clear All", "Next", "Help"}},
        {"OtherToolbar", {"Click here if your page is \"Safe for Kids\" ", "Clear All", "Next", "Help", "Custom"}},
        {"CustomToolbar", {"New Tag", "Read Html", "Delete Schema", "Help", "Save As", "New Schema", "Administration"}},
        {"GenerateTagsToolbar", {"Update", "Clipboard", "Open File", "Help"}},
        {"AnalysisToolbar", {"Examine Meta Tags Now", "Help"}},
        {"SetupToolbar", {"Save Policy Settings", "Help", "Load Noise Words", "Save Noise Words"}},
    };
    for (const auto& t : toolbars) {
        auto* bar = form.findChild<TLxToolbar*>(QLatin1String(t.toolbar));
        ASSERT_TRUE(bar) << t.toolbar;
        QStringList captions;
        // Only controls that are QAbstractButton contribute a caption; any other control on a
        // toolbar is skipped.
        for (int i = 0; i < bar->ControlList().Count(); ++i)
            if (auto* b = qobject_cast<QAbstractButton*>(bar->ControlList().Items(i).Control.data()))
                captions << b->text();
        EXPECT_EQ(captions, t.captions) << t.toolbar;
    }
}

TEST(MainForm, StartUpReadsTheSettingsFile)
{
    struct Case {
        std::map<QString, QString> ini;
        bool backup, blanks, readhtml;
        int view;
        QString schema;
        bool admin;
    };
    // The cases trace the parsing. A dview outside 0 to 3, such as "7", gives 0. backup is checked
    // when absent or "1", so "0" and "yes" clear it. Admin is allowed only when noadmin exists and
    // is not "1", so "0" or "" allow it and an absent value does not.
    const Case cases[] = {
        {{}, true, false, false, 0, "", false},
        {{{"dview", "0"}}, true, false, false, 0, "", false},
        {{{"dview", "1"}}, true, false, false, 1, "", false},
        {{{"dview", "2"}}, true, false, false, 2, "", false},
        {{{"dview", "3"}}, true, false, false, 3, "", false},
        {{{"dview", "7"}}, true, false, false, 0, "", false},
        {{{"backup", "0"}, {"removeblanks", "1"}}, false, true, false, 0, "", false},
        {{{"backup", "1"}, {"readhtml", "1"}}, true, false, true, 0, "", false},
        {{{"backup", "yes"}}, false, false, false, 0, "", false},
        {{{"custom", "Shop"}, {"noadmin", "1"}}, true, false, false, 0, "Shop", false},
        {{{"noadmin", "0"}}, true, false, false, 0, "", true},
        {{{"noadmin", ""}}, true, false, false, 0, "", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n++);
        TTempHome home;
        TScriptedScope scope;
        // An empty map writes nothing, so the key does not exist and the form starts as on a fresh
        // install.
        if (!c.ini.empty())
            WriteIni(c.ini);
        TForm1 form;
        EXPECT_EQ(form.CheckBox2->isChecked(), c.backup);
        EXPECT_EQ(form.CheckBox4->isChecked(), c.blanks);
        EXPECT_EQ(form.GetMetaTagsonFileSelect1->isChecked(), c.readhtml);
        EXPECT_EQ(form.DomainViewStyle(), c.view);
        EXPECT_EQ(form.RadioGroup1->ItemIndex(), c.view);
        QAction* checks[] = {form.LargeIcons1, form.SmallIcons1, form.List1, form.Details1};
        // Exactly one of the four view actions is checked, the one whose index is the view style.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(checks[i]->isChecked(), i == c.view);
        EXPECT_EQ(form.LastSchema, c.schema);
        EXPECT_EQ(form.AdminAllowed, c.admin);
    }
}

TEST(MainForm, FreshInstallIsSeededWithTheFormDefaults)
{
    TTempHome home;
    TScriptedScope scope;
    { TForm1 form; }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Wexa/Brevin", false));
    EXPECT_EQ(reg.ReadString("backup"), "1");
    EXPECT_EQ(reg.ReadString("removeblanks"), "0");
    EXPECT_EQ(reg.ReadString("readhtml"), "0");
    EXPECT_TRUE(reg.ValueExists("custom"));
    EXPECT_FALSE(reg.ValueExists("noadmin"));
    EXPECT_FALSE(reg.ValueExists("dview"));
}

TEST(MainForm, SetDefaultsWritesOnlyValuesThatExist)
{
    TTempHome home;
    TScriptedScope scope;
    WriteIni({{"dview", "1"}});
    TForm1 form;
    form.RadioGroup1->SetItemIndex(3);
    form.CheckBox2->setChecked(false);
    form.daDBComboBox1->SetLookupValue("Shop");
    // Only dview existed before, so the action writes dview alone; the changed backup box and
    // chooser value are not stored.
    form.Setcurrentsettingsasdefault1->trigger();
    TRegistry reg;
    reg.OpenKey("Wexa/Brevin", false);
    EXPECT_EQ(reg.ReadString("dview"), "3");
    for (const char* absent : {"backup", "removeblanks", "readhtml", "custom", "noadmin"})
        EXPECT_FALSE(reg.ValueExists(absent)) << absent;
}

TEST(MainForm, SetDefaultsSavesTheCurrentChoices)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form; // seeds the defaults
    form.RadioGroup1->SetItemIndex(2);
    form.CheckBox2->setChecked(false);
    form.CheckBox4->setChecked(true);
    form.GetMetaTagsonFileSelect1->setChecked(true);
    // daTable1 is opened so the chooser has its list to look values up in.
    form.Data()->daTable1->Open();   // the chooser's list
    form.daDBComboBox1->SetLookupValue("");
    form.SetDefaults();
    TRegistry reg;
    reg.OpenKey("Wexa/Brevin", false);
    EXPECT_EQ(reg.ReadString("dview"), "2");
    EXPECT_EQ(reg.ReadString("backup"), "0");
    EXPECT_EQ(reg.ReadString("removeblanks"), "1");
    EXPECT_EQ(reg.ReadString("readhtml"), "1");
    EXPECT_EQ(reg.ReadString("custom"), ""); // an empty chooser keeps the stored schema
    form.daDBComboBox1->SetLookupValue("News");
    form.SetDefaults();
    // A non-empty chooser value replaces the stored schema.
    EXPECT_EQ(reg.ReadString("custom"), "News");
}

TEST(MainForm, ViewStyleFromRadioGroupAndPopupStayInStep)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    std::optional<int> seen;
    QObject::connect(&form, &TForm1::DomainViewStyleChanged, [&](int s) { seen = s; });
    // Details1 is the fourth view action: it selects index 3 in the radio group and emits the
    // change.
    form.Details1->trigger();
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 3);
    EXPECT_EQ(seen, 3);
    // The other direction: a radio click sets the style and moves the check from Details1 to
    // SmallIcons1.
    form.RadioGroup1->Button(1)->click();
    EXPECT_EQ(form.DomainViewStyle(), 1);
    EXPECT_TRUE(form.SmallIcons1->isChecked());
    EXPECT_FALSE(form.Details1->isChecked());
}
