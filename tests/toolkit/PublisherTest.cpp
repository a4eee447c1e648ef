// The site publisher in the toolkit window against pyftpdlib and vsftpd on 127.0.0.1: the
// domain and its files, logon, publishing the selected files in selection order, the
// trace and "taglog.pub", a failing upload, same-named files, Abort and the transfer mode.
#include "composer/MainData.h"
#include "controls/RadioGroup.h"
#include "controls/grid/DBGrid.h"
#include "data/DaQuery.h"
#include "net/SkFTP.h"
#include "platform/db/Query.h"
#include "tests/net/support/FtpServers.h"
#include "tests/net/support/FtpTestKit.h"
#include "tests/net/support/LoopbackPeer.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/toolkit/support/ToolkitTestKit.h"
#include "toolkit/Formw.h"
#include "toolkit/GeneralFtpPage.h"
#include "toolkit/SearchEngineSubmit.h"
#include "toolkit/SearchEngineToolsPage.h"
#include "toolkit/SitePublisherPage.h"
#include "toolkit/StandInLookupCombo.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
const QString kSite = QStringLiteral("www.example.org");

// Runs one parameterised statement on the toolkit database. Values bind by position to :p0, :p1
// and so on, and each value goes in as a string through toString(). Because values are bound, text
// such as "Bob's site.example.org" needs no quoting.
void Exec(const QString& sql, const QVariantList& values)
{
    TQuery q;
    q.SetSessionName("ZazazaSession");
    q.SetDatabaseName("zazaza");
    q.SetSQLText(sql);
    for (int i = 0; i < values.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i)).SetAsString(values[i].toString());
    q.ExecSQL();
}

void AddSite(const QString& site) { Exec("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:p0)", {site}); }

// Links a local file path to a site. The publisher grid lists exactly these rows for the chosen
// domain.
void AddFile(const QString& site, const QString& path)
{
    Exec("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:p0, :p1)", {site, path});
}

// Creates the parent folders first, so nested paths such as site/sub/about.htm can be written. In
// a void helper a failed ASSERT only leaves the helper; the calling test still runs on, with the
// failure recorded.
void WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

// An unreadable or absent file yields the marker "<missing>" rather than an empty array. A
// comparison against expected content then fails with readable output, and never matches an empty
// page by accident.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Any name other than "vsftpd" starts the pyftpdlib server.
std::unique_ptr<TFtpServerProcess> StartServer(const std::string& name)
{
    if (name == "vsftpd")
        return std::make_unique<TVsftpdServer>();
    return std::make_unique<TPyFtpServer>();
}

// Members are built in declaration order and destroyed in reverse. Form therefore goes first,
// before Local, Dog, Database, Scope and Home it may still use. P stays null until Open(), so
// every helper below needs Open() first; tests insert their rows before calling it.
struct PublisherFixture {
    TTempHome Home;
    TScriptedScope Scope;
    TToolkitDatabase Database;
    TWaitWatchdog Dog{120000};
    QTemporaryDir Local;
    std::unique_ptr<TFormw> Form;
    TSitePublisherPage* P = nullptr;

    void Open()
    {
        Form = std::make_unique<TFormw>();
        P = Form->SitePublisher;
    }
    // Chooses the domain in the combo as the user does: drop down, pick, close up.
    void ChooseDomain(const QString& site)
    {
        // Follows the user's sequence so the page's own drop-down handling runs before the items
        // are refreshed and searched.
        P->tsluDropDown();
        P->tslu->RefreshItems();
        const int index = P->tslu->findText(site);
        // findText answers -1 when the domain is not listed; the assert then stops the helper
        // instead of selecting nothing.
        ASSERT_GE(index, 0) << site.toStdString();
        P->tslu->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run
        // the handlers tied to a user's pick.
        emit P->tslu->activated(index);
    }
    // Selects the files in this order (the grid's selection keeps it).
    void SelectFiles(const QStringList& paths)
    {
        for (const QString& path : paths) {
            // Locate makes the row current and SelectRecord marks the current row. Calling them
            // pair by pair is what makes the selection order equal the list order.
            ASSERT_TRUE(P->daQuery2->Locate("Zazaza HTM File", path)) << path.toStdString();
            P->daDBGrid1->SelectRecord();
        }
    }
    void LogOn(const TFtpServerProcess& server, const QString& dir)
    {
        // The test servers listen on their own port, so the client's remote port is set before
        // logon. Edit1 to Edit4 take user, password, host and remote folder, and button8 logs on.
        P->TagFtp->SetRemotePort(server.Port());
        P->Edit1->setText(server.User());
        P->Edit2->setText(server.Password());
        P->Edit3->setText("127.0.0.1");
        P->Edit4->setText(dir);
        P->button8->click();
    }
    QByteArray Log() const { return ReadAll(Home.Path() + "taglog.pub"); }
    // Adds an LF after every line, the last one included; this is the exact byte form "taglog.pub"
    // is expected to have.
    QByteArray TraceAsFile() const
    {
        QByteArray out;
        for (const QString& line : Items(P->ltrace))
            out += line.toUtf8() + '\n';
        return out;
    }
};

// Each page differs by its number, mixes CRLF with LF, and carries high bytes. Any line-ending or
// text conversion in transit would therefore change the uploaded bytes. The random tail is 2000 +
// 300*i bytes seeded by i; for example, i = 2 gives 2600 bytes from seed 2.
QByteArray Page(int i)
{
    return "<html>\r\n<head><title>" + QByteArray::number(i) + "</title></head>\n<body>\xC3\xA9\x80\xFF\r\n"
           + RandomBytes(2000 + 300 * i, unsigned(i)) + "</body></html>\n";
}
} // namespace

class PublisherServers : public ::testing::TestWithParam<std::string>, public PublisherFixture {};

TEST_P(PublisherServers, PublishesTheSelectedFilesInSelectionOrderAndSavesTheLog)
{
    // A server that cannot start skips the test instead of failing it, with the reason taken from
    // Failure().
    auto server = StartServer(GetParam());
    if (!server->Running())
        GTEST_SKIP() << server->Failure().toStdString();
    // Four files are registered but only three get selected, so unchosen.htm must never reach the
    // server.
    const QStringList paths{Local.filePath("site/index.htm"), Local.filePath("site/sub/about.htm"),
                            Local.filePath("site/img/logo.gif"), Local.filePath("site/unchosen.htm")};
    AddSite(kSite);
    // The second site and its file check that the grid shows only the chosen domain's files: 4
    // rows, not 5.
    AddSite("other.example.org");
    for (int i = 0; i < paths.size(); ++i) {
        WriteFile(paths[i], Page(i));
        AddFile(kSite, paths[i]);
    }
    AddFile("other.example.org", Local.filePath("other/x.htm"));
    Open();
    // Before a domain is chosen, and before logon.
    for (QToolButton* b : {P->Button9, P->button10, P->button11, P->button14, P->button12})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Before any choice the client is in binary mode, and the radio group shows its third item.
    EXPECT_EQ(P->TagFtp->TransferMode(), tmBinary);
    EXPECT_EQ(P->rgTransfMode->ItemIndex(), 2);

    ChooseDomain(kSite);
    EXPECT_EQ(Form->CurrentSite, kSite);
    EXPECT_EQ(P->daQuery2->RecordCount(), 4);
    // Choosing the domain also fills the host field with the domain name.
    EXPECT_EQ(P->Edit3->text(), kSite);
    EXPECT_TRUE(P->button11->isEnabled());
    EXPECT_TRUE(Form->SearchEngineTools->Submit->Button19->isEnabled());
    EXPECT_EQ(Form->Status(0), "Ready");
    EXPECT_EQ(Form->Status(1), "S=OK");

    // Publish before Logon (a double click in the grid; the button is disabled): the
    // message, and nothing changes.
    SelectFiles({paths[2], paths[0], paths[1]});
    // This marker line proves a refused publish neither clears the trace nor writes the log.
    P->ltrace->addItem("earlier line");
    // button12 is still disabled, so the grid's double-click handler is called directly.
    P->daDBGrid1->OnDblClick(P->daDBGrid1);
    EXPECT_EQ(Scope.S.Messages.value(Scope.S.Messages.size() - 1), "You must login to publish files!");
    EXPECT_EQ(Items(P->ltrace), QStringList{"earlier line"});
    EXPECT_FALSE(QFile::exists(Home.Path() + "taglog.pub"));
    EXPECT_EQ(Form->Status(0), "Ready");

    LogOn(*server, server->WritableDir());
    EXPECT_TRUE(P->LoggedOn());
    EXPECT_EQ(Scope.S.Messages.value(Scope.S.Messages.size() - 1), "Logon Execution completed");
    EXPECT_EQ(Items(P->ltrace).value(0), "Loading Winsock");
    for (QToolButton* b : {P->Button9, P->button10, P->button14, P->button12})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    P->button12->click();
    const QStringList trace = Items(P->ltrace);
    const QStringList processing = trace.filter(QRegularExpression("^Processing "));
    // Lines are numbered in selection order (logo.gif, index.htm, about.htm), with two spaces
    // around "of" and after the count.
    ASSERT_EQ(processing, (QStringList{"Processing 1  of  3  " + paths[2], "Processing 2  of  3  " + paths[0],
                                       "Processing 3  of  3  " + paths[1]}))
        << trace.join('\n').toStdString();
    // The protocol lines of each upload come between its line and the next.
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = trace.indexOf(processing[i]);
        const qsizetype next = i < 2 ? trace.indexOf(processing[i + 1]) : trace.size();
        const QStringList between = trace.mid(at + 1, next - at - 1);
        EXPECT_FALSE(between.filter(QRegularExpression("^CLIENT: STOR ")).isEmpty()) << i;
        EXPECT_FALSE(between.filter(QRegularExpression("^TRANSFER: \\d+ Bytes$")).isEmpty()) << i;
        EXPECT_FALSE(between.filter(QRegularExpression("^SERVER: 226")).isEmpty()) << i;
    }
    EXPECT_TRUE(trace.filter("secret").isEmpty());
    // "taglog.pub": the trace, line by line with LF, in the program home.
    EXPECT_EQ(Log(), TraceAsFile());
    EXPECT_TRUE(Log().startsWith("Loading Winsock\nINFO: Connecting to FTP server.\n")) << Log().left(200).toStdString();
    // Files land under the remote folder by base name only, and each must match Page(i) byte for
    // byte.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadAll(server->Root() + server->WritableDir() + "/" + QFileInfo(paths[i]).fileName()), Page(i)) << i;
    EXPECT_FALSE(QFile::exists(server->Root() + server->WritableDir() + "/unchosen.htm"));
    EXPECT_EQ(Form->Status(0), "Ready");
    EXPECT_EQ(Form->Status(3), "Completed Upload");
    // After a run the grid and its query controls are enabled again.
    EXPECT_TRUE(P->daDBGrid1->isEnabled());
    EXPECT_FALSE(P->daQuery2->ControlsDisabled());
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();

    // Select All / Clear All.
    P->button11->click();
    EXPECT_EQ(P->button11->text(), "Clear All");
    EXPECT_EQ(P->daDBGrid1->SelectedCount(), 4);
    EXPECT_EQ(Form->Status(2), "F=OK");
    P->button11->click();
    EXPECT_EQ(P->button11->text(), "Select All");
    EXPECT_EQ(P->daDBGrid1->SelectedCount(), 0);
    EXPECT_EQ(Form->Status(2), "F=NONE");

    // Button9 logs off and disables every action button again.
    P->Button9->click();
    EXPECT_FALSE(P->LoggedOn());
    for (QToolButton* b : {P->Button9, P->button10, P->button11, P->button14, P->button12})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// The name generator uses the parameter as the test-name suffix. gtest accepts only letters,
// digits and underscores there, which both names satisfy.
INSTANTIATE_TEST_SUITE_P(Servers, PublisherServers, testing::Values("pyftpdlib", "vsftpd"),
                         [](const auto& i) { return i.param; });

class Publisher : public ::testing::Test, public PublisherFixture {};

TEST_F(Publisher, UploadIntoAReadOnlyFolderFailsAndLeavesTheGridAndLogRight)
{
    TPyFtpServer server;
    if (!server.Running())
        GTEST_SKIP() << server.Failure().toStdString();
    AddSite(kSite);
    const QStringList paths{Local.filePath("a.htm"), Local.filePath("b.htm")};
    for (const QString& p : paths) {
        WriteFile(p, "page\n");
        AddFile(kSite, p);
    }
    Open();
    ChooseDomain(kSite);
    SelectFiles(paths);
    // Logs on into the server's "readonly" folder, where the store command is refused.
    LogOn(server, "readonly");
    ASSERT_TRUE(P->LoggedOn());
    P->button12->click();
    EXPECT_TRUE(P->daDBGrid1->isEnabled());
    EXPECT_FALSE(P->daQuery2->ControlsDisabled());
    EXPECT_EQ(Form->Status(0), "Ready");
    EXPECT_TRUE(Form->Status(3).startsWith("Upload failed: ")) << Form->Status(3).toStdString();
    // The run stops at the first refusal, so only a.htm is tried. The log still reports both files
    // as not sent.
    ASSERT_EQ(Scope.S.Errors.size(), 1);
    EXPECT_TRUE(Scope.S.Errors[0].contains("550")) << Scope.S.Errors[0].toStdString();
    const QByteArray log = Log();
    EXPECT_EQ(log, TraceAsFile());
    // The error shown to the user is also written to the log on its own EXCEPTION line.
    EXPECT_TRUE(log.contains("\nEXCEPTION: " + Scope.S.Errors[0].toUtf8() + "\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("\nFAILED: " + paths[0].toUtf8() + "\n"));
    EXPECT_TRUE(log.endsWith("SUMMARY: 0 of 2 files sent.\nSUMMARY: Not sent: " + paths[0].toUtf8()
                             + "\nSUMMARY: Not sent: " + paths[1].toUtf8() + "\n"))
        << log.toStdString();
    EXPECT_FALSE(QFile::exists(server.Root() + "/readonly/a.htm"));
    // The grid still follows the data: the next domain choice shows its files.
    ChooseDomain(kSite);
    EXPECT_EQ(P->daQuery2->RecordCount(), 2);
}

TEST_F(Publisher, SameNamedFilesAreRefusedBeforeAnyUpload)
{
    TPyFtpServer server;
    if (!server.Running())
        GTEST_SKIP() << server.Failure().toStdString();
    AddSite(kSite);
    // Two files share the base name index.htm. Since uploads go by base name, both would land on
    // the same remote path.
    const QStringList paths{Local.filePath("one/index.htm"), Local.filePath("two/index.htm"), Local.filePath("a.htm")};
    for (const QString& p : paths) {
        WriteFile(p, p.toUtf8());
        AddFile(kSite, p);
    }
    Open();
    ChooseDomain(kSite);
    SelectFiles({paths[2], paths[0], paths[1]});
    // An empty folder logs on into the server root.
    LogOn(server, QString());
    P->button12->click();
    ASSERT_FALSE(Scope.S.Messages.filter("index.htm: " + paths[0] + ", " + paths[1]).isEmpty())
        << Scope.S.Messages.join('\n').toStdString();
    // Not even a.htm, which clashes with nothing, is stored: the check runs before any upload
    // begins.
    EXPECT_TRUE(Items(P->ltrace).filter(QRegularExpression("^CLIENT: STOR")).isEmpty());
    EXPECT_FALSE(QFile::exists(server.Root() + "/a.htm"));
    EXPECT_FALSE(QFile::exists(server.Root() + "/index.htm"));
    EXPECT_TRUE(Log().contains("\nREFUSED: files with the same name: index.htm: "));
    EXPECT_TRUE(P->daDBGrid1->isEnabled());
}

TEST_F(Publisher, AbortDuringALargeUploadStopsTheRun)
{
    TPyFtpServer server;
    if (!server.Running())
        GTEST_SKIP() << server.Failure().toStdString();
    AddSite(kSite);
    const QStringList paths{Local.filePath("big.bin"), Local.filePath("next.htm")};
    // 30 << 20 is 31457280 bytes, large enough that Abort can be pressed mid-transfer.
    WriteFile(paths[0], RandomBytes(30 << 20, 5));
    WriteFile(paths[1], "next\n");
    for (const QString& p : paths)
        AddFile(kSite, p);
    Open();
    ChooseDomain(kSite);
    SelectFiles(paths);
    LogOn(server, QString());
    // The user presses Abort while the big file is on its way.
    const TTransferDataEvent trace = P->TagFtp->OnTransfer;
    bool pressed = false;
    P->TagFtp->OnTransfer = [&](QObject* s, qint64 n, const QByteArray& t) {
        trace(s, n, t);
        // Abort is pressed once, when n first reaches 2 << 20 (2097152). The flag stops later
        // callbacks from clicking again.
        if (n >= (2 << 20) && !pressed) {
            pressed = true;
            P->button10->click();
        }
    };
    P->button12->click();
    EXPECT_TRUE(pressed);
    const QStringList lines = Items(P->ltrace);
    // A single Processing line shows next.htm was never started after the abort.
    EXPECT_EQ(lines.filter(QRegularExpression("^Processing ")).size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("ABORTED: " + paths[0]));
    EXPECT_EQ(Form->Status(3), "Upload aborted");
    EXPECT_EQ(Form->Status(0), "Ready");
    EXPECT_FALSE(QFile::exists(server.Root() + "/next.htm"));
    ASSERT_EQ(Scope.S.Errors.size(), 1);
    EXPECT_TRUE(Scope.S.Errors[0].contains("Aborted."));
    EXPECT_EQ(Log(), TraceAsFile());
    // The session is still usable: the next run sends the small file.
    P->TagFtp->OnTransfer = trace;
    // Clearing the selection first makes next.htm the only selected file.
    P->daDBGrid1->UnselectAll();
    SelectFiles({paths[1]});
    P->button12->click();
    EXPECT_EQ(ReadAll(server.Root() + "/next.htm"), "next\n");
    EXPECT_EQ(Form->Status(3), "Completed Upload");
}

TEST_F(Publisher, TransferModeSetsThePublishersOwnClient)
{
    Open();
    // The general FTP page's client is a separate object; changing the publisher's mode must leave
    // it binary.
    EXPECT_EQ(Form->GeneralFtp->FTP1->TransferMode(), tmBinary);
    // Radio items map as 0 = default, 1 = ASCII, 2 = binary.
    P->rgTransfMode->Button(1)->click();
    EXPECT_EQ(P->TagFtp->TransferMode(), tmASCII);
    EXPECT_EQ(Form->GeneralFtp->FTP1->TransferMode(), tmBinary);
    P->rgTransfMode->Button(0)->click();
    EXPECT_EQ(P->TagFtp->TransferMode(), tmDefault);
    P->rgTransfMode->Button(2)->click();
    EXPECT_EQ(P->TagFtp->TransferMode(), tmBinary);
    // A domain's files can hold an apostrophe: the query binds it.
    AddSite("Bob's site.example.org");
    AddFile("Bob's site.example.org", "/x/a.htm");
    ChooseDomain("Bob's site.example.org");
    EXPECT_EQ(P->daQuery2->RecordCount(), 1);
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();
}
