// A domain name read back from the database becomes folder names (backups, pointer pages):
// a stored name that would leave the program home is refused when the domain is selected.
#include "composer/sites/DomainName.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QAction>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace sites_test;

TEST(StoredDomainName, NamesThatWouldLeaveTheHomeAreRefusedOnSelect)
{
    const QString names[] = {QStringLiteral("../outside"), QStringLiteral("a/b"), QStringLiteral(".."),
                             QStringLiteral("x\\y"), QStringLiteral("tab\there"), QStringLiteral(" ")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        TTempHome home;
        TScriptedScope scope;
        TForm1 form;
        // Written by another program: the add dialog's checks never saw it.
        ASSERT_TRUE(form.Data()->RunStatement(*form.Data()->qafile,
                                              QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:site)"),
                                              {{QStringLiteral("site"), name}}));
        form.Button27->click();
        ASSERT_EQ(form.DBListView1->ItemCount(), 1);
        Focus(form.DBListView1, 0);
        form.Button28->click();

        EXPECT_EQ(scope.S.Errors,
                  QStringList{"The Domain Name ( " + name + " ) cannot be used as a folder name; the domain was not selected."});
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Brevin - Not Selected"));
        EXPECT_EQ(form.CurrentSite, QStringLiteral("Not Selected"));
        EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.FileSelection)));
        EXPECT_FALSE(form.PointerFileConfiguration1->isEnabled());
    }
}

TEST(StoredDomainName, PlainNamesPass)
{
    for (const char* name : {"www.example.org", "Site with blanks", "caf\xc3\xa9.fr", "a..b"})
        EXPECT_EQ(DomainFolderError(QString::fromUtf8(name)), QString()) << name;
}

// A domain's backups live under its name, its pointer pages under "P." + its name: a domain
// "P.x" beside a domain "x" would mix the two. A new name beginning with "P." is refused, so
// is a name whose pointer folder a stored "P." domain already uses; a stored pair is refused
// when either is selected.
TEST(StoredDomainName, BackupAndPointerFoldersNeverMeet)
{
    const auto none = [](const QString&) { return false; };
    const auto storedPx = [](const QString& n) { return n == QLatin1String("P.x"); };
    const auto storedX = [](const QString& n) { return n == QLatin1String("x"); };
    EXPECT_EQ(DomainFolderClash("x", true, none), QString());
    EXPECT_EQ(DomainFolderClash("p.example.org", true, none), QString());   // only the exact prefix
    EXPECT_EQ(DomainFolderClash("P.x", true, none),
              "Invalid Domain Name ( P.x ): names beginning with \"P.\" are kept for the pointer folders of other "
              "domains, please reenter");
    EXPECT_EQ(DomainFolderClash("x", true, storedPx),
              "Invalid Domain Name ( x ): its pointer folder would be the backup folder of the domain P.x, please reenter");
    EXPECT_EQ(DomainFolderClash("P.x", false, none), QString());   // stored alone: no other domain to meet
    EXPECT_EQ(DomainFolderClash("P.x", false, storedX),
              "The Domain Name ( P.x ) uses the pointer folder of the domain x as its backup folder; the domain was not selected.");
    EXPECT_EQ(DomainFolderClash("x", false, storedPx),
              "The Domain Name ( x ) uses the backup folder of the domain P.x as its pointer folder; the domain was not selected.");

    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    // "P.x" written by an earlier version, then "x" typed into the add dialog.
    ASSERT_TRUE(form.Data()->RunStatement(*form.Data()->qafile,
                                          QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES ('P.x')")));
    for (const char* typed : {"x", "P.y"}) {
        OnNextModal<TForm2>([&](TForm2* d) {
            d->Edit1->setText(QString::fromLatin1(typed));
            d->Button1->click();
            d->reject();
        });
        form.Button25->click();
    }
    ASSERT_EQ(scope.S.Errors.size(), 2);
    EXPECT_TRUE(scope.S.Errors[0].contains("backup folder of the domain P.x"));
    EXPECT_TRUE(scope.S.Errors[1].contains("names beginning with \"P.\""));
    EXPECT_EQ(Count(QStringLiteral("TagSite"), QStringLiteral("x")), 0);
    EXPECT_FALSE(QFileInfo::exists(home.File("x")));
    EXPECT_FALSE(QFileInfo::exists(home.File("P.P.y")));

    // Both stored (another program wrote them): neither can be selected.
    ASSERT_TRUE(form.Data()->RunStatement(*form.Data()->qafile,
                                          QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES ('x')")));
    form.Button27->click();
    ASSERT_EQ(form.DBListView1->ItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
        scope.S.Errors.clear();
        Focus(form.DBListView1, row);
        form.Button28->click();
        ASSERT_EQ(scope.S.Errors.size(), 1);
        EXPECT_TRUE(scope.S.Errors[0].endsWith("the domain was not selected.")) << scope.S.Errors[0].toStdString();
        EXPECT_EQ(form.CurrentSite, QStringLiteral("Not Selected"));
    }
}
