// Page "1. Select Domain": adding, changing, removing, sorting and selecting domains.
#include "composer/MainStatusBar.h"
#include "composer/dialogs/ModSiteForm.h"
#include "composer/sites/DomainName.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace sites_test;

// Drives the domain page of the main form end to end against a temporary home folder and a
// scripted service scope whose S member collects errors, messages and help contexts and feeds
// dialog answers in place of real dialogs. Each test declares a TTempHome, a TScriptedScope and a
// TForm1 in that order, then acts through buttons, popup actions, the add dialog TForm2, the
// properties dialog Tmodsite and the helpers AddDomain, SelectDomain and Focus. Results are
// checked on three sides: database rows through Rows and Count, folders under the home path, and
// what the list views, status panels and captured texts show. Rows returns one string per row with
// the selected columns joined by "|", so a single expected string pins every column at once.
TEST(DomainPage, AddCreatesBothFoldersAndThreeRowsAndShowsTheDomain)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    EXPECT_FALSE(form.Button28->isEnabled()); // no domains yet: Next and Remove wait
    EXPECT_FALSE(form.Button26->isEnabled());

    // The name is padded with blanks on both sides; the stored row, the folder names and the list
    // entry all show it without them, so the name is trimmed before it is used anywhere. Passing
    // true here ends up as Image 2, the same value the properties dialog writes when its radio
    // group is set to index 1.
    AddDomain(form, QStringLiteral("  www.example.org  "), QStringLiteral("Ann Lee"), true,
              QStringLiteral("Company pages\nsecond line"));
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
    EXPECT_TRUE(scope.S.Messages.isEmpty()) << scope.S.Messages.join("; ").toStdString();
    // Description gains one trailing line break ("second line" becomes "second line\n"), matching
    // what the memo hands back; Added carries the date text the add dialog presets, checked in the
    // dialog test below.
    EXPECT_EQ(Rows(QStringLiteral("SELECT \"Zazaza Site\", Description, Owner, Added, Image FROM TagSite")),
              QStringList{"www.example.org|Company pages\nsecond line\n|Ann Lee|1/2/2026|2"});
    // Adding a domain also creates exactly one default row in each settings table, keyed by the
    // trimmed name.
    EXPECT_EQ(Count(QStringLiteral("DefaultTagSettings"), QStringLiteral("www.example.org")), 1);
    EXPECT_EQ(Count(QStringLiteral("DefaultKeySettings"), QStringLiteral("www.example.org")), 1);
    // Two folders are made under the home path: one named after the domain and one with a "P."
    // prefix, which the messages of the next test call the backup and Pointer directories.
    EXPECT_TRUE(QFileInfo(home.File(QStringLiteral("www.example.org"))).isDir());
    EXPECT_TRUE(QFileInfo(home.File(QStringLiteral("P.www.example.org"))).isDir());
    EXPECT_EQ(form.DBListView1->ItemCount(), 1);
    EXPECT_EQ(form.DBListView1->ItemText(0, 0), "www.example.org");
    EXPECT_TRUE(form.Button28->isEnabled());
    EXPECT_TRUE(form.Button26->isEnabled());
}

TEST(DomainPage, AddingWhereTheFoldersExistReportsBothAndStillAddsTheRows)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    // Creating both folders beforehand makes both directory steps fail while the database steps
    // still run.
    QDir().mkdir(home.File(QStringLiteral("site.net")));
    QDir().mkdir(home.File(QStringLiteral("P.site.net")));
    AddDomain(form, QStringLiteral("site.net"));
    // Each failed folder yields its own message, backup first and pointer second, and neither
    // stops the add.
    ASSERT_EQ(scope.S.Messages.size(), 2);
    EXPECT_EQ(scope.S.Messages[0], "Unable to create backup directory: " + home.File("site.net") + "\nDirectory already exists!");
    EXPECT_EQ(scope.S.Messages[1], "Unable to create Pointer directory: " + home.File("P.site.net") + "\nDirectory already exists!");
    EXPECT_EQ(Count(QStringLiteral("TagSite"), QStringLiteral("site.net")), 1);
    EXPECT_EQ(Count(QStringLiteral("DefaultTagSettings"), QStringLiteral("site.net")), 1);
    EXPECT_EQ(Count(QStringLiteral("DefaultKeySettings"), QStringLiteral("site.net")), 1);
}

TEST(DomainPage, BadNamesAreRefusedOnEveryAddPathAndCreateNothing)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    // The home listing is taken before any attempt so the final comparison proves no folder or
    // file was created by a refused name.
    const QStringList before = QDir(home.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    struct Case { QString name; QString message; };
    // Empty and blank names share one message, so blanks are stripped before the emptiness test;
    // quotes, slashes and backslashes are named in the message, "." and ".." are refused as whole
    // names, and a tab gets a message without a character.
    const Case cases[] = {
        {"", "Please enter a Domain Name"},
        {"   ", "Please enter a Domain Name"},
        {"a'b", "Invalid Character in Domain Name ( ' ), please reenter"},
        {"a\"b", "Invalid Character in Domain Name ( \" ), please reenter"},
        {"a/b", "Invalid Character in Domain Name ( / ), please reenter"},
        {"..", "Invalid Domain Name ( .. ), please reenter"},
        {".", "Invalid Domain Name ( . ), please reenter"},
        {"a\\b", "Invalid Character in Domain Name ( \\ ), please reenter"},
        {"tab\there", "Invalid Character in Domain Name, please reenter"},
    };
    for (const Case& c : cases) {
        for (bool viaEnter : {false, true}) {
            // Errors are cleared on each pass so the expectation sees only the message of this one
            // attempt.
            scope.S.Errors.clear();
            // A fresh dialog per attempt keeps a refusal from one case out of the next.
            TForm2 dialog(form.Data(), form.ProgramDir);
            dialog.Edit1->setText(c.name);
            if (viaEnter)
                emit dialog.Edit4->returnPressed(); // Enter in "Date Created" takes the same road
            else
                dialog.Button1Click();
            EXPECT_EQ(scope.S.Errors, QStringList{c.message}) << c.name.toStdString();
            // A refused name leaves the dialog unaccepted on both paths, which is why no rows or
            // folders appear.
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        }
    }
    // 51 characters cannot be typed (the edit stops at 50) and are refused when set anyway.
    EXPECT_FALSE(DomainNameError(QString(51, QLatin1Char('x'))).isEmpty());
    // Nothing reached the database: neither the site table nor the default settings table holds a
    // row after all the refused attempts.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM TagSite")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM DefaultTagSettings")).isEmpty());
    EXPECT_EQ(QDir(home.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST(DomainPage, AddButtonWaitsForANameAndLeavingTheNameRefusesQuotes)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    TForm2 dialog(form.Data(), form.ProgramDir);
    EXPECT_EQ(dialog.windowTitle(), "Add a new site");
    EXPECT_EQ(dialog.Edit4->text(), "1/2/2026");
    // The add button stays disabled for an empty or blank-only name and enables as soon as real
    // text is present.
    EXPECT_FALSE(dialog.Button1->isEnabled());
    dialog.Edit1->setText(QStringLiteral("  "));
    EXPECT_FALSE(dialog.Button1->isEnabled());
    dialog.Edit1->setText(QStringLiteral("ok.org"));
    EXPECT_TRUE(dialog.Button1->isEnabled());
    // Edit1Exit reports acceptance as a bool; a plain name passes without logging any error.
    EXPECT_TRUE(dialog.Edit1Exit());
    dialog.Edit1->setText(QStringLiteral("it's"));
    EXPECT_FALSE(dialog.Edit1Exit());
    dialog.Edit1->setText(QStringLiteral("say \"hi\""));
    EXPECT_FALSE(dialog.Edit1Exit());
    // Each refused quote logged exactly one error, in the order the two checks ran.
    EXPECT_EQ(scope.S.Errors, (QStringList{"Invalid Character in Domain Name ( ' ), please reenter",
                                           "Invalid Character in Domain Name ( \" ), please reenter"}));
    dialog.Button3->click();
    // The help button asks for help context 16.
    EXPECT_EQ(scope.S.HelpContexts, QList<int>{16});
}

TEST(DomainPage, FiftyCharacterNameWorksThroughout)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    // 46 letters plus ".org" give exactly 50 characters, the longest name the edit allows.
    const QString name = QString(46, QLatin1Char('a')) + QStringLiteral(".org");
    ASSERT_EQ(name.size(), 50);
    AddDomain(form, name);
    EXPECT_EQ(Count(QStringLiteral("TagSite"), name), 1);
    // Selecting the longest name still makes it the current site without any error.
    SelectDomain(form, name);
    EXPECT_EQ(form.CurrentSite, name);
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
}

TEST(DomainPage, RemoveDeletesTheDomainFromAllSevenTablesAndKeepsItsFolders)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("keep.org"));
    AddDomain(form, QStringLiteral("gone.org"));
    TMainData* d = form.Data();
    // Four more tables get one row per site here; together with the three rows AddDomain writes,
    // each of the seven tables holds one row for each site.
    for (const QString& site : {QStringLiteral("keep.org"), QStringLiteral("gone.org")}) {
        const TSqlArgs key{{"site", site}, {"file", "/x/" + site + ".html"}};
        d->RunStatement(*d->qafile, "INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:site, :file)", key);
        d->RunStatement(*d->qafile, "INSERT INTO TagKeyWords (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:site, :file)", key);
        d->RunStatement(*d->qafile, "INSERT INTO TagSettings (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:site, :file)", key);
        d->RunStatement(*d->qafile, "INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType) VALUES (:site, 'pdf')", {{"site", site}});
    }
    const QStringList tables{"TagSite", "TagMain", "TagKeyWords", "DefaultTagSettings", "DefaultKeySettings",
                             "TagSettings", "TagSitePtrs"};

    // Only the focused row is removed, so focusing "gone.org" decides which site the removal acts
    // on.
    Focus(form.DBListView1, ItemOf(form.DBListView1, "gone.org"));
    // The first answer is No: the warning is shown once and every table still holds the row.
    scope.S.DialogAnswers = {mrNo};
    form.Button26->click();
    ASSERT_EQ(scope.S.Messages.size(), 1);
    EXPECT_EQ(scope.S.Messages[0], "Warning:  The Domain will be removed from the management system. This process cannot "
                                   "be undone!  Continue?");
    for (const QString& t : tables)
        EXPECT_EQ(Count(t, "gone.org"), 1) << t.toStdString();

    // With Yes the focused site disappears from all seven tables while "keep.org" keeps its row in
    // each one.
    scope.S.DialogAnswers = {mrYes};
    form.Button26->click();
    for (const QString& t : tables) {
        EXPECT_EQ(Count(t, "gone.org"), 0) << t.toStdString();
        EXPECT_EQ(Count(t, "keep.org"), 1) << t.toStdString();
    }
    // Removal touches only the database; both folders of the removed site stay on disk.
    EXPECT_TRUE(QFileInfo(home.File("gone.org")).isDir());
    EXPECT_TRUE(QFileInfo(home.File("P.gone.org")).isDir());
    EXPECT_EQ(form.DBListView1->ItemCount(), 1);
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
}

TEST(DomainPage, TheActiveSiteCannotBeRemovedAndTheLastRemovalDisablesNext)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("only.org"));
    SelectDomain(form, QStringLiteral("only.org"));
    // Returning to the domain page after selecting leaves "only.org" as the active site.
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    // Messages from the earlier steps are dropped so the check sees only the refusal.
    scope.S.Messages.clear();
    form.Button26->click();
    // Removing the active site is refused with a message before any confirmation is asked, and the
    // row stays.
    EXPECT_EQ(scope.S.Messages, QStringList{"You cannot delete the Active Site"});
    EXPECT_EQ(Count("TagSite", "only.org"), 1);

    // Setting CurrentSite to "Not Selected" leaves no site active, so the same click now asks and,
    // on Yes, removes.
    form.CurrentSite = QStringLiteral("Not Selected");
    scope.S.DialogAnswers = {mrYes};
    form.Button26->click();
    EXPECT_EQ(Count("TagSite", "only.org"), 0);
    // With the last domain gone, both Next and Remove are disabled again.
    EXPECT_FALSE(form.Button28->isEnabled());
    EXPECT_FALSE(form.Button26->isEnabled());
}

TEST(DomainPage, ColumnClicksSortUpThenDown)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("b.org"), QStringLiteral("Zed"));
    AddDomain(form, QStringLiteral("a.org"), QStringLiteral("Amy"));
    AddDomain(form, QStringLiteral("c.org"), QStringLiteral("Max"));
    auto shown = [&] {
        QStringList items;
        for (int i = 0; i < form.DBListView1->ItemCount(); ++i)
            items << form.DBListView1->ItemText(i, 0);
        return items;
    };
    // The domains were added as b, a, c but show as a, b, c, so the list starts sorted by the name
    // column.
    EXPECT_EQ(shown(), (QStringList{"a.org", "b.org", "c.org"}));
    // Column index 2 is the Owner column, the same column whose text the properties test reads
    // back.
    TDBListColumn* owner = form.DBListView1->DBColumns().Items(2);
    form.DBListView1ColumnClick(owner);
    // The first click sorts the clicked column ascending and clears the sort mark on the name
    // column.
    EXPECT_EQ(owner->Sorted(), lcsUp);
    EXPECT_EQ(form.DBListView1->DBColumns().Items(0)->Sorted(), lcsNone);
    // The sort is applied by rewriting the third SQL line of the sitess query; owners Amy, Max,
    // Zed put the sites in the order a, c, b.
    EXPECT_EQ(form.Data()->sitess->SQL().Strings(2), "Order by tagsite.\"Owner\"");
    EXPECT_EQ(shown(), (QStringList{"a.org", "c.org", "b.org"}));
    // A second click on the same column flips it to descending, adding DESC and giving b, c, a.
    form.DBListView1ColumnClick(owner);
    EXPECT_EQ(owner->Sorted(), lcsDown);
    EXPECT_EQ(form.Data()->sitess->SQL().Strings(2), "Order by tagsite.\"Owner\" DESC");
    EXPECT_EQ(shown(), (QStringList{"b.org", "c.org", "a.org"}));
}

TEST(DomainPage, NextSelectsTheDomainAndOpensTheFilePage)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("one.org"));
    AddDomain(form, QStringLiteral("two.org"));
    TMainData* d = form.Data();
    // Each site gets one file so the file list can be checked to show only the selected site's
    // entry.
    d->RunStatement(*d->qafile, "INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES ('two.org', '/w/a.html')");
    d->RunStatement(*d->qafile, "INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES ('one.org', '/w/b.html')");
    // "two.org" gets two pointer types: pdf with a padded body tag and a path, and doc with
    // neither.
    d->RunStatement(*d->qafile, "INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType, BodyTextTag, HTTPPath) "
                                "VALUES ('two.org', 'pdf', ' Description ', 'http://two.org/docs/')");
    d->RunStatement(*d->qafile, "INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType) VALUES ('two.org', 'doc')");

    SelectDomain(form, QStringLiteral("two.org"));
    EXPECT_EQ(form.CurrentSite, "two.org");
    EXPECT_EQ(form.windowTitle(), "Brevin - Site = two.org");
    // The pointer folder is the home path plus "P.", the name and a trailing slash.
    EXPECT_EQ(form.PointerFolder, home.Path() + "P.two.org/");
    EXPECT_TRUE(form.PointerFileConfiguration1->isEnabled());
    // The filter gets a middle "Pointer Files" entry listing one wildcard per pointer type of the
    // site.
    EXPECT_EQ(form.OpenDialog1Filter, "Web Documents|*.htm;*.html;*.asp|Pointer Files|*.pdf;*.doc|All Files|*.*");
    EXPECT_EQ(form.PointerPaths.Values("pdf"), "http://two.org/docs/");
    // The stored body tag " Description " comes back trimmed.
    EXPECT_EQ(form.PointerBodyTags.Values("pdf"), "Description");
    EXPECT_EQ(form.PageControl1->currentWidget(), form.FileSelection);
    EXPECT_TRUE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.FileSelection)));
    // After Next only the file selection page is visible; every page listed here stays hidden
    // until a file is chosen.
    for (QWidget* later : {form.TabSheet1, form.TabSheet2, form.TabSheet3, form.CustomTab, form.TabSheet6, form.TabSheet5,
                           form.TabSheet12})
        EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(later)));
    EXPECT_EQ(form.Status(0), "Ready");
    EXPECT_EQ(form.Status(1), "S=OK");
    EXPECT_EQ(form.Status(2), "F=NONE");
    EXPECT_EQ(form.Status(3), "Please select a file");
    // The file list holds only the selected site's file, not the one added for "one.org".
    ASSERT_EQ(form.DBListView2->ItemCount(), 1);
    EXPECT_EQ(form.DBListView2->ItemText(0, 0), "/w/a.html");
    // Saving keywords and the editor stay disabled because no file is selected yet.
    EXPECT_FALSE(form.SaveKeywords1->isEnabled());
    EXPECT_FALSE(form.HTMLEditor1->isEnabled());

    // Back on page 1 the hint tells how to change the selection.
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    EXPECT_EQ(form.Status(3), "Double Click on a site to change selection");

    // Without pointer types, the filter has two entries.
    SelectDomain(form, QStringLiteral("one.org"));
    // Reselecting a site with no pointer rows drops the middle filter entry and empties
    // PointerPaths, so nothing of the previous site carries over.
    EXPECT_EQ(form.OpenDialog1Filter, "Web Documents|*.htm;*.html;*.asp|All Files|*.*");
    EXPECT_TRUE(form.PointerPaths.IsEmpty());
    EXPECT_EQ(form.DBListView2->ItemText(0, 0), "/w/b.html");
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
}

TEST(DomainPage, PropertiesShowTheRowAndUpdateWritesIt)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("props.org"), QStringLiteral("Old Owner"), false, QStringLiteral("Old"));
    // The stored date is set to a different value so the check after the update can show that
    // Added is rewritten.
    form.Data()->RunStatement(*form.Data()->dsite, "UPDATE TagSite SET Added = '2020-05-06'");
    form.Button27->click();
    Focus(form.DBListView1, 0);

    bool checked = false;
    // OnNextModal registers the handler before the button opens the dialog; it runs while the
    // dialog is modal, and checked proves it ran.
    OnNextModal<Tmodsite>([&](Tmodsite* d) {
        EXPECT_EQ(d->windowTitle(), "Modify Site Properties");
        EXPECT_EQ(d->Edit1->text(), "props.org");
        // The domain name is shown but cannot be edited in the properties dialog.
        EXPECT_FALSE(d->Edit1->isEnabled());
        EXPECT_EQ(d->Edit2->text(), "Old Owner");
        // The description comes back with the trailing line break it was stored with.
        EXPECT_EQ(d->Memo1->toPlainText(), "Old\n");
        // The date field shows the preset date, not the value stored in the row.
        EXPECT_EQ(d->Edit4->text(), "1/2/2026");
        EXPECT_EQ(d->RadioGroup1->ItemIndex(), 0);
        // Quotes go into owner and description here, which names refuse; the row shows they are
        // stored unchanged.
        d->Edit2->setText(QStringLiteral("New \"Owner\""));
        d->Memo1->setPlainText(QStringLiteral("Owner's pages"));
        d->RadioGroup1->SetItemIndex(1);
        checked = true;
        d->Button1->click();
    });
    form.Button35->click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(Rows("SELECT Description, Owner, Added, Image FROM TagSite"),
              QStringList{"Owner's pages|New \"Owner\"|1/2/2026|2"});
    EXPECT_EQ(scope.S.Messages, QStringList{"Modification of Domain Properties was Successful - Refreshing Data and "
                                            "Returning to Brevin!"});
    // The list view is refreshed, showing the new owner in column 2.
    EXPECT_EQ(form.DBListView1->ItemText(0, 2), "New \"Owner\"");
}

TEST(DomainPage, ViewStyleFollowsTheRadioGroupAndThePopup)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("view.org"));
    // A new form shows the domains as large icons.
    EXPECT_EQ(form.DBListView1->ViewStyle(), vsIcon);
    // Radio index 3 selects the report view once the group's Click signal fires.
    form.RadioGroup1->SetItemIndex(3);
    emit form.RadioGroup1->Click();
    EXPECT_EQ(form.DBListView1->ViewStyle(), vsReport);
    // The popup action switches to small icons and moves the radio group to index 1 and the check
    // mark from Details1 to SmallIcons1, so both controls stay in step.
    form.SmallIcons1->trigger();
    EXPECT_EQ(form.DBListView1->ViewStyle(), vsSmallIcon);
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 1);
    EXPECT_TRUE(form.SmallIcons1->isChecked());
    EXPECT_FALSE(form.Details1->isChecked());
    form.List1->trigger();
    EXPECT_EQ(form.DBListView1->ViewStyle(), vsList);
}

TEST(DomainPage, PopupEntriesRunThePageCommands)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    AddDomain(form, QStringLiteral("pop.org"));
    // Popup entries are looked up by object name; a missing one yields null, which the first
    // assertion catches.
    auto entry = [&](const char* name) { return form.PopupMenu1->findChild<QAction*>(QString::fromLatin1(name)); };
    ASSERT_TRUE(entry("Next1"));
    EXPECT_TRUE(entry("Next1")->isEnabled());
    Focus(form.DBListView1, 0);
    // Next from the popup selects the focused domain just as the Next button does.
    entry("Next1")->trigger();
    EXPECT_EQ(form.CurrentSite, "pop.org");
    form.Button29->click();
    // Button29 asks for help context 2.
    EXPECT_EQ(scope.S.HelpContexts, QList<int>{2});
    form.CurrentSite = QStringLiteral("Not Selected");
    scope.S.DialogAnswers = {mrYes};
    // Remove from the popup follows the same rules as the button: no active site and a Yes answer
    // remove the row.
    entry("Remove1")->trigger();
    EXPECT_EQ(Count("TagSite", "pop.org"), 0);
    // Once the last domain is gone, the popup's Next entry is disabled like the button.
    EXPECT_FALSE(entry("Next1")->isEnabled());
}

TEST(DomainPage, NamesWithBlanksAndAccentsRoundTripExactly)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    // Blanks, accents and a dash test that the name reaches folders, the current site and the
    // database without change.
    const QString name = QStringLiteral("Café Münster – Blog");
    AddDomain(form, name, QStringLiteral("Zoë O’Neil"));
    EXPECT_TRUE(QFileInfo(home.File(name)).isDir());
    EXPECT_TRUE(QFileInfo(home.File("P." + name)).isDir());
    SelectDomain(form, name);
    EXPECT_EQ(form.CurrentSite, name);
    EXPECT_EQ(form.PointerFolder, home.Path() + "P." + name + "/");
    // The owner is read back through a bound parameter, and both its accent and its curly
    // apostrophe survive.
    EXPECT_EQ(Rows("SELECT Owner FROM TagSite WHERE \"Zazaza Site\" = :s", {{"s", name}}), QStringList{"Zoë O’Neil"});
    EXPECT_TRUE(scope.S.Errors.isEmpty()) << scope.S.Errors.join("; ").toStdString();
}
