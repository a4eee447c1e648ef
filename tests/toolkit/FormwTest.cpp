// The toolkit window's frame: pages, status bar, help, the activation notice, the logon
// settings, the browser launch and the contact information of a domain.
#include "composer/MainData.h"
#include "platform/Settings.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/toolkit/support/ToolkitTestKit.h"
#include "toolkit/BrowserLaunch.h"
#include "toolkit/Formw.h"
#include "toolkit/LogonSettings.h"
#include "toolkit/SitePublisherPage.h"
#include "toolkit/TcpIpToolsPage.h"
#include "toolkit/ToolkitSettings.h"
#include "controls/PanelStatusBar.h"
#include "controls/richedit/DBRichEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Returns the tab captions in index order, so a whole page list can be compared at once.
QStringList Tabs(const QTabWidget* tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Each window test gets fresh Home, Scope and Database members, constructed in that order and
// destroyed in reverse.
struct ToolkitFixture : ::testing::Test {
    TTempHome Home;
    TScriptedScope Scope;
    TToolkitDatabase Database;
};
} // namespace

TEST_F(ToolkitFixture, FrameHasItsPagesStatusAndHelp)
{
    TFormw form;
    EXPECT_EQ(form.windowTitle(), "Wexa Webmaster ToolKit for Brevin 2.0");
    // The size is checked only as a minimum, so a larger layout still passes.
    EXPECT_GE(form.width(), 638);
    EXPECT_GE(form.height(), 461);
    EXPECT_EQ(Tabs(form.PageControl2), (QStringList{"Site Publisher", "TCP/IP Tools", "Search Engine Tools", "General  FTP"}));

    // Each row names a page object, lists its sub-tab captions and says whether each sub-tab
    // widget is enabled.
    struct { const char* page; QStringList subPages; QList<bool> enabled; } pages[] = {
        {"SitePublisherPage", {"Publisher", "Publish Log"}, {true, true}},
        {"TcpIpToolsPage", {"Basic Utils", "Host Lookup"}, {true, true}},
        {"SearchEngineToolsPage", {"Semi-Auto Search Engine Submit", "Manual Submission Tracker", "Robot Path Analysis"},
         {true, true, true}},
    };
    for (const auto& p : pages) {
        auto* page = form.findChild<TToolkitPage*>(QString::fromLatin1(p.page));
        ASSERT_TRUE(page) << p.page;
        ASSERT_TRUE(page->SubPages());
        // The sub-tabs sit along the bottom edge of each page.
        EXPECT_EQ(page->SubPages()->tabPosition(), QTabWidget::South) << p.page;
        EXPECT_EQ(Tabs(page->SubPages()), p.subPages) << p.page;
        for (int i = 0; i < page->SubPages()->count(); ++i)
            EXPECT_EQ(page->SubPages()->widget(i)->isEnabled(), p.enabled.value(i)) << p.page << " " << i;
    }
    EXPECT_EQ(Tabs(form.TcpIpTools->BasicUtilsPages), (QStringList{"Basic Whois", "Ping", "Server Finger"}));
    // The window has four status panels with these start texts. Panel 3 is the one the later tests
    // read for progress.
    EXPECT_EQ(form.StatusBar1->PanelCount(), 4);
    EXPECT_EQ(form.Status(0), "Ready");
    EXPECT_EQ(form.Status(1), "S=None");
    EXPECT_EQ(form.Status(2), "F=None");
    EXPECT_EQ(form.Status(3), "No Connection Established");
    EXPECT_TRUE(form.TcpIpTools->mresponse->isReadOnly());
    // The whois host box starts on the first configured whois server.
    EXPECT_EQ(form.TcpIpTools->luh->currentText(), ToolkitSettings::WhoisServers().value(0));
    EXPECT_EQ(form.TcpIpTools->tInterval->text(), "1000");
    EXPECT_FALSE(form.TcpIpTools->PingStop->isEnabled());

    // Help buttons open their context numbers; every one has a page of its own.
    const struct { const char* button; int context; } help[] = {
        {"WhoisHelp", 60}, {"PingHelp", 64}, {"FingerHelp", 67}, {"HostLookupHelp", 63}, {"button13", 69},
        {"button29", 72}, {"helpftp", 71}, {"Button25", 73}, {"TrackerHelp", 81}};
    // Each click must append its context number to the recorded help requests. value(size - 1)
    // reads the newest one and gives 0 on an empty list, so a click that records nothing fails.
    for (const auto& h : help) {
        QAbstractButton* b = form.findChild<QAbstractButton*>(QString::fromLatin1(h.button));
        ASSERT_TRUE(b) << h.button;
        EXPECT_TRUE(b->isEnabled()) << h.button;
        b->click();
        EXPECT_EQ(Scope.S.HelpContexts.value(Scope.S.HelpContexts.size() - 1), h.context) << h.button;
    }
    // Each context number used above must have its own HTML page in the resources.
    for (int context : {60, 63, 64, 67, 69, 71, 72, 73, 81})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/%1.html").arg(context))) << context;
    // No push button in the window may be auto-default; in a dialog, an auto-default button can
    // become the one that Return presses.
    for (QPushButton* b : form.findChildren<QPushButton*>())
        EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
}

// The results box is the unbound rich-text control in plain use: answers show as the text
// they are (never read as markup), one paragraph a line, and typing changes nothing.
TEST_F(ToolkitFixture, ResultsBoxShowsAnswersAsPlainText)
{
    TFormw form;
    TdaDBRichEdit* box = form.TcpIpTools->mresponse;
    // The box is plain text, does not wrap, and is bound to no field.
    EXPECT_TRUE(box->PlainText());
    EXPECT_FALSE(box->WordWrap());
    EXPECT_FALSE(box->DataLink()->Field());

    struct Case {
        QString added;
        QStringList lines;   // the box's paragraphs afterwards
    };
    // The cases run in order on the same box, so each expected list also holds what earlier cases
    // added. Markup and RTF stay literal, an empty answer adds one empty paragraph, and "a\nb"
    // adds two.
    const Case cases[] = {
        {QStringLiteral("<b>Registrar:</b> &amp; {\\rtf1 x}"), {QStringLiteral("<b>Registrar:</b> &amp; {\\rtf1 x}")}},
        {QString(), {QStringLiteral("<b>Registrar:</b> &amp; {\\rtf1 x}"), QString()}},
        {QStringLiteral("a\nb"), {QStringLiteral("<b>Registrar:</b> &amp; {\\rtf1 x}"), QString(), QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added.toStdString());
        form.TcpIpTools->AddResponse(c.added);
        QStringList lines;
        for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
            lines << b.text();
            // No paragraph may turn bold, which shows the "<b>" text was not applied as markup.
            EXPECT_FALSE(b.charFormat().font().bold());
        }
        EXPECT_EQ(lines, c.lines);
    }

    // In an editable box, select-all followed by a character, Delete and Backspace would replace
    // or erase the text. The unchanged text shows the keyboard cannot edit this box.
    const QString before = box->toPlainText();
    box->selectAll();
    const struct { int key; const char* text; } keys[] = {{Qt::Key_T, "t"}, {Qt::Key_Delete, ""}, {Qt::Key_Backspace, ""}};
    for (const auto& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, QString::fromLatin1(k.text));
        QApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->toPlainText(), before);
    form.TcpIpTools->ClearResponses();
    EXPECT_EQ(box->toPlainText(), QString());
}

TEST_F(ToolkitFixture, ActivationNoticeOncePerShowingAndCloseWritesSettings)
{
    TFormw form;
    // Counts how many of the messages so far are the activation notice.
    auto notices = [&] { return Scope.S.Messages.count(TFormw::ActivationNotice()); };
    form.show();
    // The notice arrives some time after show(), so the test waits up to two seconds for it.
    WaitUntil([&] { return notices() > 0; }, 2000);
    form.activateWindow();
    QApplication::processEvents();
    // This 50 ms wait never ends early; it gives a second notice time to appear after activation,
    // and the count must still be one.
    WaitUntil([] { return false; }, 50);
    EXPECT_EQ(notices(), 1);
    // Hiding and showing again counts as a new showing, which brings exactly one more notice.
    form.hide();
    form.show();
    WaitUntil([&] { return notices() > 1; }, 2000);
    EXPECT_EQ(notices(), 2);

    // The publisher toolbar's "Close" closes the window, and closing writes the settings.
    QLineEdit user;
    // Closing writes the user name from the line edit that LogonBoxes.Edit1 points to. The local
    // box is destroyed before the window, so the pointer is reset to null at the end.
    form.LogonBoxes.Edit1 = &user;
    user.setText(QStringLiteral("ann"));
    form.SitePublisher->SpeedButton1->click();
    EXPECT_FALSE(form.isVisible());
    TRegistry reg;
    reg.OpenKey(QStringLiteral("Pellucor/Webmoor"), true);
    EXPECT_EQ(reg.ReadString(QStringLiteral("User Name")), "ann");
    form.LogonBoxes.Edit1 = nullptr;
}

TEST_F(ToolkitFixture, LogonSettingsFillTheBoxesAndClosingWritesOnlyExistingValues)
{
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;  // values in the file before
        // After reading: the six boxes (publisher user, path, host; FTP user, path, host).
        QStringList boxes;
        // After closing with the publisher boxes "U", "D", "H": the file's values ("-" = none).
        QStringList written;
    };
    // A fresh file gets all three written values. When the stored file lacks only Dir Name, the
    // publisher path box keeps "form path" and the FTP path box becomes empty. Dir Name is then
    // still absent after closing, shown as "-".
    const Row rows[] = {
        {"fresh file", {}, {"", "", "", "", "", ""}, {"U", "D", "H"}},
        {"values present", {{"User Name", "ann"}, {"Dir Name", "/www"}, {"Host", "ftp.example.org"}},
         {"ann", "/www", "ftp.example.org", "ann", "/www", "ftp.example.org"}, {"U", "D", "H"}},
        {"dir name absent", {{"User Name", "ann"}, {"Host", "ftp.example.org"}},
         {"ann", "form path", "ftp.example.org", "ann", "", "ftp.example.org"}, {"U", "-", "H"}},
    };
    for (const Row& row : rows) {
        // Each row gets its own temporary home, so no row sees values stored by another.
        TTempHome home;
        if (!row.stored.empty()) {
            TRegistry reg;
            reg.OpenKey(QStringLiteral("Pellucor/Webmoor"), true);
            for (const auto& [name, value] : row.stored)
                reg.WriteString(QString::fromLatin1(name), QString::fromLatin1(value));
            // The values are flushed so that LogonSettings::Read finds them.
            reg.Flush();
        }
        QLineEdit boxes[6];
        TLogonBoxes b{&boxes[0], &boxes[1], &boxes[2], &boxes[3], &boxes[4], &boxes[5]};
        // The boxes are pre-filled with form text, so the expected values show which boxes Fill
        // overwrote and which it left alone.
        for (int i = 0; i < 3; ++i)
            boxes[i].setText(QStringList{"form user", "form path", "form host"}[i]);
        for (int i = 3; i < 6; ++i)
            boxes[i].setText(QStringLiteral("ftp form text"));
        b.Fill(LogonSettings::Read());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(boxes[i].text(), row.boxes[i]) << row.name << " box " << i;

        // Only the three publisher boxes are changed before the values are written.
        boxes[0].setText(QStringLiteral("U"));
        boxes[1].setText(QStringLiteral("D"));
        boxes[2].setText(QStringLiteral("H"));
        LogonSettings::Write(b.Values());
        TRegistry reg;
        reg.OpenKey(QStringLiteral("Pellucor/Webmoor"), true);
        const QString names[] = {"User Name", "Dir Name", "Host"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(reg.ValueExists(names[i]) ? reg.ReadString(names[i]) : QStringLiteral("-"), row.written[i])
                << row.name << " " << names[i].toStdString();
    }
}

TEST_F(ToolkitFixture, BrowserOpensOnlyWebAddresses)
{
    // The catcher collects in Opened the URLs that would be handed to a browser; nothing is
    // launched.
    TUrlCatcher catcher;
    TFormw form;
    // Both the window's method and the free function accept http and https. The "%26" encoding is
    // kept as is, and the surrounding spaces are trimmed, so the host comes out as "example.org".
    EXPECT_TRUE(form.OpenURLInBrowser(QStringLiteral("http://www.example.org/add?url=a%26b&x=1")));
    EXPECT_TRUE(OpenURLInBrowser(QStringLiteral(" https://example.org/ ")));
    ASSERT_EQ(catcher.Opened.size(), 2);
    EXPECT_EQ(catcher.Opened[0].toString(), "http://www.example.org/add?url=a%26b&x=1");
    EXPECT_EQ(catcher.Opened[1].host(), "example.org");

    // Local paths, commands, other schemes, an http address without a host and empty text are all
    // refused. Each refusal adds exactly one message and opens nothing.
    const QString refused[] = {"C:\\Windows\\calc.exe", "/usr/bin/xterm", "xterm -e sh", "ftp://example.org/",
                               "file:///etc/passwd", "javascript:alert(1)", "http://", "", "mailto:a@example.org"};
    for (const QString& text : refused) {
        const int before = int(Scope.S.Messages.size());
        EXPECT_FALSE(OpenURLInBrowser(text)) << text.toStdString();
        EXPECT_EQ(Scope.S.Messages.size(), before + 1) << text.toStdString();
    }
    EXPECT_EQ(catcher.Opened.size(), 2);
}

TEST_F(ToolkitFixture, ContactInfoAddsTheDomainsRowBeforeTheDialog)
{
    TFormw form;
    struct Seen { QString site, email, company; int rows; };
    std::vector<Seen> seen;
    // The dialog is replaced by a callback that receives the row query, so the test sees what the
    // dialog would get and can post to it.
    form.ShowContactDialog = [&](TQuery& row) {
        seen.push_back({row.FieldByName("Zazaza Site")->AsString(), row.FieldByName("Email")->AsString(),
                        row.FieldByName("Company")->AsString(), row.RecordCount()});
        // The dialog works on the live row: what it posts is stored.
        row.Edit();
        row.FieldByName("Email")->SetAsString(QStringLiteral("bob@example.org"));
        row.Post();
    };
    // With no current site, the click adds nothing and shows nothing.
    form.CurrentSite.clear();
    form.Button19Click();
    EXPECT_TRUE(seen.empty());

    // The site name contains a quote, and it must be stored and read back unchanged.
    form.CurrentSite = QStringLiteral("Bob's shop.example.org");
    form.Button19Click();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].site, "Bob's shop.example.org");
    EXPECT_EQ(seen[0].email, "");
    EXPECT_EQ(seen[0].company, "");
    // The new row holds the site with the other columns empty, and it is the query's only record.
    EXPECT_EQ(seen[0].rows, 1);

    // The second time the row is there: nothing is added, the posted value shows.
    form.Button19Click();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].email, "bob@example.org");
    TQuery count;
    count.SetSessionName("ZazazaSession");
    count.SetDatabaseName("zazaza");
    count.SetSQLText("SELECT COUNT(*) AS n FROM ainfo");
    count.Open();
    // The table still holds one row after two clicks, so the second click inserted nothing.
    EXPECT_EQ(count.Fields(0)->AsInteger(), 1);
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join("; ").toStdString();
}

// A ":port" suffix is split off only when it is a valid port; 0, 70000 and non-digits keep the
// whole text as the host with the fallback port. "::1" is kept as a host, and the text is trimmed
// first.
TEST(ToolkitSettings, HostPortTextsAndSeededDefaults)
{
    const struct { const char* text; quint16 fallback; const char* host; quint16 port; } rows[] = {
        {"whois.example.org", 43, "whois.example.org", 43},
        {"127.0.0.1:4343", 43, "127.0.0.1", 4343},
        {" host:79 ", 43, "host", 79},
        {"host:0", 79, "host:0", 79},
        {"host:70000", 79, "host:70000", 79},
        {"host:abc", 79, "host:abc", 79},
        {"::1", 43, "::1", 43},
        {"", 43, "", 43},
    };
    for (const auto& row : rows) {
        const THostPort hp = SplitHostPort(QString::fromLatin1(row.text), row.fallback);
        EXPECT_EQ(hp.Host, row.host) << row.text;
        EXPECT_EQ(hp.Port, row.port) << row.text;
    }

    TTempHome home;
    // In a fresh home, reading seeds the defaults and writes them back, which is why WhoisServer4
    // exists afterwards.
    EXPECT_EQ(ToolkitSettings::LookupHost(), "localhost");
    EXPECT_EQ(ToolkitSettings::WhoisServers().size(), 4);
    TRegistry reg;
    reg.OpenKey(QStringLiteral("Wexa/BrevinToolkit"), true);
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("WhoisServer4")));
    // Values written to the store are picked up on the next read, so the settings are not held in
    // memory between reads.
    reg.WriteString(QStringLiteral("WhoisServer1"), QStringLiteral("127.0.0.1:4343"));
    reg.WriteString(QStringLiteral("LookupHost"), QStringLiteral("127.0.0.1"));
    reg.Flush();
    EXPECT_EQ(ToolkitSettings::WhoisServers().value(0), "127.0.0.1:4343");
    EXPECT_EQ(ToolkitSettings::LookupHost(), "127.0.0.1");
}
