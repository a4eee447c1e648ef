// "Semi-Auto Search Engine Submit" in the toolkit window: the chosen domain's files in
// daDBGrid3, the engine and subdirectory, the contact's e-mail, the site's own address for
// HotBot, and the requests opened in turn (caught before any browser runs).
#include "composer/MainData.h"
#include "controls/RadioGroup.h"
#include "controls/grid/DBGrid.h"
#include "data/DaQuery.h"
#include "net/HostResolver.h"
#include "net/SkIPInfo.h"
#include "platform/Settings.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/toolkit/support/ToolkitTestKit.h"
#include "toolkit/Formw.h"
#include "toolkit/SearchEngineSubmit.h"
#include "toolkit/SearchEngineToolsPage.h"
#include "toolkit/SitePublisherPage.h"
#include "toolkit/StandInLookupCombo.h"
#include "toolkit/SubmissionAddress.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
const QString kSite = QStringLiteral("www.example.org");

// Same as the publisher test's helper, but the values are already strings and are bound to :p0,
// :p1 and so on in order.
void Exec(const QString& sql, const QStringList& values)
{
    TQuery q;
    q.SetSessionName("ZazazaSession");
    q.SetDatabaseName("zazaza");
    q.SetSQLText(sql);
    for (int i = 0; i < values.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i)).SetAsString(values[i]);
    q.ExecSQL();
}

// Answers kSite with one fixed address and returns the nonzero code 11001 for every other lookup.
// It records each name asked, so the test can prove the site's address was looked up.
class TSiteResolver : public IHostResolver {
public:
    QStringList Asked;   // touched on worker threads one at a time in these tests
    int HostByName(const QString& name, THostEntry& entry) override
    {
        Asked << name;
        if (name != kSite)
            return 11001;
        entry.Name = name;
        entry.Addresses = {QStringLiteral("192.0.2.7")};
        return 0;
    }
    int HostByAddress(uint32_t, THostEntry&) override { return 11001; }
    int ServiceByName(const QString&, const QString&, TServiceEntry&) override { return 11001; }
    int ServiceByPort(quint16, const QString&, TServiceEntry&) override { return 11001; }
};

struct SubmissionPage : ::testing::Test {
    TTempHome Home;
    TScriptedScope Scope;
    TToolkitDatabase Database;
    TUrlCatcher Catcher;
    std::unique_ptr<TFormw> Form;
    TSearchEngineSubmit* S = nullptr;
    std::shared_ptr<TSiteResolver> Resolver = std::make_shared<TSiteResolver>();
    const QStringList Paths{"C:\\Sites\\example\\a&b c.htm", "/srv/www/x#1+2.htm", "D:\\web\\caf\u00e9.htm"};

    void SetUp() override
    {
        TRegistry reg;
        reg.OpenKey(QStringLiteral("Pellucor/Webmoor"), true);
        for (const char* name : {"Altavista Host", "HotBot Host", "Lycos Host"})
            reg.WriteString(QString::fromLatin1(name), QStringLiteral("127.0.0.1:8081"));
        reg.Flush();
        Exec("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:p0)", {kSite});
        for (const QString& p : Paths)
            Exec("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:p0, :p1)", {kSite, p});
        Form = std::make_unique<TFormw>();
        S = Form->SearchEngineTools->Submit;
        // The stub resolver is installed on the page's site lookup, so no real name lookup
        // happens.
        S->SiteLookup->SetResolver(Resolver);
    }
    void ChooseDomain()
    {
        TSitePublisherPage* p = Form->SitePublisher;
        p->tsluDropDown();
        p->tslu->RefreshItems();
        p->tslu->setCurrentIndex(p->tslu->findText(kSite));
        emit p->tslu->activated(p->tslu->currentIndex());
    }
    // Unselects everything first, so each call replaces the selection, and the selection order is
    // the order of `which`.
    void Select(const QList<int>& which)
    {
        S->daDBGrid3->UnselectAll();
        for (int i : which) {
            ASSERT_TRUE(S->daDBGrid3->DataSet()->Locate("Zazaza HTM File", Paths[i]));
            S->daDBGrid3->SelectRecord();
        }
    }
    // toEncoded keeps the percent-encoding, so comparisons check the exact escaped bytes that were
    // opened.
    QStringList Opened() const
    {
        QStringList out;
        for (const QUrl& u : Catcher.Opened)
            out << QString::fromLatin1(u.toEncoded());
        return out;
    }
    // Deleting first leaves exactly one contact row for the site.
    void SetEmail(const QString& email)
    {
        Exec("DELETE FROM ainfo WHERE \"Zazaza Site\" = :p0", {kSite});
        Exec("INSERT INTO ainfo (\"Zazaza Site\", Email) VALUES (:p0, :p1)", {kSite, email});
    }
};
} // namespace

TEST_F(SubmissionPage, ControlsAndContactInfoFollowTheDomain)
{
    EXPECT_EQ(S->RadioGroup1->title(), "1. Select Search Engine");
    EXPECT_EQ(S->RadioGroup1->Count(), 4);
    EXPECT_EQ(S->RadioGroup1->Columns(), 4);
    EXPECT_EQ(S->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(S->button22->text(), "3. Submit the selected URL(s) to the Engine (#1)");
    // Entering the sub-page with no domain: no contact information to edit.
    Form->ShowPage(Form->SearchEngineTools);
    // Switching to another sheet and back makes the change to the Submit sheet a real one. Setting
    // a tab that is already current emits no change signal.
    Form->SearchEngineTools->SubPages()->setCurrentWidget(Form->SearchEngineTools->TrackerSheet);
    Form->SearchEngineTools->SubPages()->setCurrentWidget(Form->SearchEngineTools->SubmitSheet);
    EXPECT_FALSE(S->Button19->isEnabled());
    ChooseDomain();
    EXPECT_TRUE(S->Button19->isEnabled());
    EXPECT_EQ(S->daDBGrid3->DataSet()->RecordCount(), 3);
    // Contact Info edits the domain's row.
    int shown = 0;
    // Replaces the dialog with a counter that checks the row handed over belongs to the chosen
    // domain.
    Form->ShowContactDialog = [&](TQuery& row) {
        ++shown;
        EXPECT_EQ(row.FieldByName("Zazaza Site")->AsString(), kSite);
    };
    S->Button19->click();
    EXPECT_EQ(shown, 1);
    S->Button25->click();
    EXPECT_EQ(Scope.S.HelpContexts.value(Scope.S.HelpContexts.size() - 1), 73);
}

TEST_F(SubmissionPage, SubmitOpensTheEnginesRequestsInTurn)
{
    ChooseDomain();
    S->Edit6->setText("test");
    const QString P = "http://127.0.0.1:8081";
    const QString page = "http%3A%2F%2Fwww.example.org%2Ftest%2F";

    // Engine 0, three files in the order chosen: three requests.
    Select({2, 0, 1});
    S->button22->click();
    // "a&b c.htm" appears as a%26b%20c.htm, and "x#1+2.htm" as x%231%2B2.htm.
    EXPECT_EQ(Opened(), (QStringList{P + "/cgi-bin/newurl?ad=1&q=" + page + "caf%C3%A9.htm",
                                     P + "/cgi-bin/newurl?ad=1&q=" + page + "a%26b%20c.htm",
                                     P + "/cgi-bin/newurl?ad=1&q=" + page + "x%231%2B2.htm"}));
    // Edit5 is left showing the last request opened.
    EXPECT_EQ(S->Edit5->text(), Opened().last());
    EXPECT_EQ(Form->Status(3), "Done");
    EXPECT_EQ(Form->SubmitList.Count(), 3);

    // HotBot with two files stops before opening anything.
    Catcher.Opened.clear();
    // HotBot with two selected files stops before opening anything.
    S->RadioGroup1->SetItemIndex(Submission::HotBot);
    Select({0, 1});
    S->button22->click();
    EXPECT_TRUE(Catcher.Opened.isEmpty());
    EXPECT_EQ(Form->Status(3), "Multi File Submitting Not Supported on HotBot...");

    // One file, no e-mail in the contact row.
    Select({0});
    S->button22->click();
    EXPECT_TRUE(Catcher.Opened.isEmpty());
    EXPECT_EQ(Form->Status(3), "You must fill in your email address in Contact Info!");

    // With the e-mail: the site's own address goes into ip=.
    SetEmail("web&master@example.org");
    S->button22->click();
    ASSERT_EQ(Catcher.Opened.size(), 1) << Form->Status(3).toStdString();
    // ip= carries the stub resolver's address for the site, and the redirect address is
    // percent-encoded as a whole.
    EXPECT_EQ(Opened()[0], P + "/addurl.html?ip=192.0.2.7&redirect=http%3A%2F%2F127.0.0.1%3A8081%2Faddurl2.html&newurl="
                               + page + "a%26b%20c.htm&email=web%26master%40example.org&send.x=19&send.y=9");
    EXPECT_TRUE(Resolver->Asked.contains(kSite));

    // Infoseek has no host set: nothing opens, and the user is told.
    Catcher.Opened.clear();
    // Infoseek has no host in the registry, so nothing opens and a message is shown as well as the
    // status.
    S->RadioGroup1->SetItemIndex(Submission::Infoseek);
    S->button22->click();
    EXPECT_TRUE(Catcher.Opened.isEmpty());
    EXPECT_EQ(Form->Status(3), "No submission address is set for this engine.");
    EXPECT_TRUE(Scope.S.Messages.contains("No submission address is set for this engine."));

    // A double click in the grid submits too (Lycos: e-mail, any number of files).
    S->RadioGroup1->SetItemIndex(Submission::Lycos);
    Select({1, 2});
    S->daDBGrid3->OnDblClick(S->daDBGrid3);
    EXPECT_EQ(Catcher.Opened.size(), 2);
    // The expected request ends with two ampersands before opt-in=on.
    EXPECT_TRUE(Opened().value(0).endsWith("&email=web%26master%40example.org&&opt-in=on"));
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();
}
