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
