// The "General  FTP" page against pyftpdlib and a scripted hostile server on 127.0.0.1:
// logon, listing, change directory, downloads into a chosen and the default folder,
// uploads, byte-exact binary transfers, a failed logon, and names from a hostile listing.
#include "net/SkFTP.h"
#include "platform/Services.h"
#include "tests/net/support/FtpServers.h"
#include "tests/net/support/FtpTestKit.h"
#include "tests/net/support/HostileFtp.h"
#include "tests/net/support/LoopbackPeer.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/toolkit/support/ToolkitTestKit.h"
#include "toolkit/Formw.h"
#include "toolkit/GeneralFtpPage.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMutex>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Returns the item texts in list order.
QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Gives "<missing>" when the file cannot be opened, so a failed comparison shows a readable value
// instead of an empty array.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Parent folders are created first. A failed ASSERT here ends only this helper, not the calling
// test.
void WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

// Every file below `dir`, relative to it.
QStringList FilesBelow(const QString& dir)
{
    QStringList out;
    // Hidden and system files are counted too, so an unexpected file from a download shows up. The
    // list is sorted so the comparison does not depend on directory order.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Binary content: both kinds of line end and bytes above 0x7F.
QByteArray BinaryContent()
{
    // A lone "\n", "\r\r\n" and bytes above 0x7F would change in a text-mode transfer. The tests
    // build this content twice and compare the results, so it must be the same each time.
    QByteArray b("line one\nline two\r\nline three\r\r\n\n");
    for (int i = 0; i < 256; ++i)
        b += char(i);
    return b + RandomBytes(70000, 4) + "\r\n";
}

struct GeneralFtp : ::testing::Test {
    TTempHome Home;
    TScriptedScope Scope;
    TToolkitDatabase Database;
    std::unique_ptr<TFormw> Form;
    TGeneralFtpPage* Page = nullptr;
    TWaitWatchdog Dog{120000};

    // Open is separate from SetUp so that a test can skip before the window is built when its
    // server is not running.
    void Open()
    {
        Form = std::make_unique<TFormw>();
        Page = Form->GeneralFtp;
    }
    // The port is set on the control directly, because only the host goes into Edit9. An empty
    // password means the server's own password is used.
    void LogOn(const TFtpServerProcess& server, const QString& password = QString())
    {
        Page->FTP1->SetRemotePort(server.Port());
        Page->Edit9->setText("127.0.0.1");
        Page->tUser->setText(server.User());
        Page->tPasswd->setText(password.isEmpty() ? server.Password() : password);
        Page->Button23->click();
    }
    void SelectEntries(const QStringList& names)
    {
        // Entries are matched by the entry kept on each item rather than its shown text, since
        // shown text can be cleaned up, as the last test shows.
        Page->lFiles->clearSelection();
        for (int i = 0; i < Page->lFiles->count(); ++i)
            if (names.contains(TGeneralFtpPage::EntryOf(Page->lFiles->item(i))))
                Page->lFiles->item(i)->setSelected(true);
    }
    QList<bool> WorkingButtons() const
    {
        QList<bool> out;
        // The button order matches kLoggedOff and kLoggedOn.
        for (QToolButton* b : {Page->Button23, Page->Button24, Page->Button28, Page->button20, Page->Button27, Page->Button26})
            out << b->isEnabled();
        return out;
    }
};

// Before logon, only the first button works. After logon it is disabled and the other five are
// enabled.
const QList<bool> kLoggedOff{true, false, false, false, false, false};
const QList<bool> kLoggedOn{false, true, true, true, true, true};
} // namespace

TEST_F(GeneralFtp, ListChangeDirDownloadAndUploadAgainstPyftpdlib)
{
    TPyFtpServer server;
    // The test is skipped, not failed, when the server process could not start, and the reason is
    // printed.
    if (!server.Running())
        GTEST_SKIP() << server.Failure().toStdString();
    WriteFile(server.Root() + "/site/a.htm", "<p>a</p>\n");
    WriteFile(server.Root() + "/site/b.gif", BinaryContent());
    WriteFile(server.Root() + "/top.txt", "top\n");
    Open();
    EXPECT_EQ(WorkingButtons(), kLoggedOff);
    EXPECT_TRUE(Page->isEnabled());
    EXPECT_TRUE(Page->FtpUtilityGroup->isEnabled());

    // Entering the page takes the publisher's logon values for empty boxes.
    Form->LogonBoxes.Edit3->setText("ftp.example.org");
    Form->LogonBoxes.Edit1->setText("ann");
    Page->tUser->setText("kept");
    Form->ShowPage(Page);
    EXPECT_EQ(Page->Edit9->text(), "ftp.example.org");
    EXPECT_EQ(Page->tUser->text(), "kept");

    LogOn(server);
    EXPECT_EQ(WorkingButtons(), kLoggedOn);
    EXPECT_EQ(Page->eRemotePath->text(), "/");
    QStringList listed = Items(Page->lFiles);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"readonly", "site", "top.txt"}));
    const QStringList console = Items(Page->ListBox1);
    // The console records the session. The password is shown as stars, no line contains "secret",
    // and binary type is requested.
    EXPECT_EQ(console.value(0), "Loading Winsock");
    EXPECT_TRUE(console.contains("CLIENT: PASS ****")) << console.join('\n').toStdString();
    EXPECT_TRUE(console.filter("secret").isEmpty());
    EXPECT_TRUE(console.contains("CLIENT: TYPE I"));

    // A click takes the entry; Change Dir goes to path + "/" + entry.
    Page->lFilesClick(Page->lFiles->findItems("site", Qt::MatchExactly).value(0));
    EXPECT_EQ(Page->eRemoteFile->text(), "site");
    EXPECT_EQ(Page->FTP1->RemoteFile(), "site");
    // Change Dir also clears the remote-file box and lists the new folder.
    Page->button20->click();
    EXPECT_EQ(Page->eRemotePath->text(), "/site");
    EXPECT_TRUE(Page->eRemoteFile->text().isEmpty());
    listed = Items(Page->lFiles);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"a.htm", "b.gif"}));
    EXPECT_EQ(Form->Status(3), "Process Completed");
    // With an empty remote-file box the path goes out followed by "/".
    Page->button20->click();
    EXPECT_TRUE(Items(Page->ListBox1).contains("CLIENT: CWD /site/")) << Items(Page->ListBox1).join('\n').toStdString();
    EXPECT_EQ(Page->eRemotePath->text(), "/site");

    // Download into a chosen folder.
    QTemporaryDir local;
    // Button26 downloads every selected entry into the folder named in Edit10.
    Page->Edit10->setText(local.path());
    SelectEntries({"a.htm", "b.gif"});
    Page->Button26->click();
    EXPECT_EQ(ReadAll(local.filePath("a.htm")), "<p>a</p>\n");
    EXPECT_EQ(ReadAll(local.filePath("b.gif")), BinaryContent());
    EXPECT_EQ(Form->Status(3), "Download finished");

    // ... and into the default folder, made when needed, with a double click.
    Page->Edit10->clear();
    SelectEntries({"a.htm"});
    // With Edit10 empty, the download fills in "download" under the home path and creates that
    // folder.
    emit Page->lFiles->itemDoubleClicked(Page->lFiles->item(0));
    EXPECT_EQ(Page->Edit10->text(), Home.Path() + "download");
    EXPECT_EQ(FilesBelow(Home.Path() + "download"), QStringList{"a.htm"});

    // Replacing a local file asks first: "No" keeps it.
    WriteFile(local.filePath("a.htm"), "mine");
    Page->Edit10->setText(local.path());
    SelectEntries({"a.htm"});
    // The single No answer is used up by the replace prompt, leaving no answers. A later Yes lets
    // the file be replaced.
    Scope.S.DialogAnswers = {mrNo};
    Page->Button26->click();
    EXPECT_EQ(ReadAll(local.filePath("a.htm")), "mine");
    EXPECT_TRUE(Scope.S.DialogAnswers.empty());
    Scope.S.DialogAnswers = {mrYes};
    Page->Button26->click();
    EXPECT_EQ(ReadAll(local.filePath("a.htm")), "<p>a</p>\n");

    // Upload of chosen files into the current remote folder.
    WriteFile(local.filePath("up/new1.htm"), "new one\r\n");
    WriteFile(local.filePath("up/new2.bin"), BinaryContent());
    // One scripted answer for the file dialog picks both files.
    Scope.S.OpenAnswers = {{local.filePath("up/new1.htm"), local.filePath("up/new2.bin")}};
    // The files go into the current remote folder "/site". The CR LF in the text file arrives
    // unchanged.
    Page->Button27->click();
    EXPECT_EQ(ReadAll(server.Root() + "/site/new1.htm"), "new one\r\n");
    EXPECT_EQ(ReadAll(server.Root() + "/site/new2.bin"), BinaryContent());
    EXPECT_TRUE(Page->eLocalFile->text().isEmpty());
    EXPECT_EQ(Form->Status(3), "Process Completed");
    // A cancelled dialog sends nothing.
    Page->Button27->click();
    EXPECT_EQ(Form->Status(3), "Process Completed");

    // Close: logged off, the list and the remote file cleared.
    Page->Button24->click();
    EXPECT_EQ(WorkingButtons(), kLoggedOff);
    EXPECT_EQ(Page->lFiles->count(), 0);
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();
}

TEST_F(GeneralFtp, BinaryRoundTripPassiveAndActive)
{
    TPyFtpServer server;
    if (!server.Running())
        GTEST_SKIP() << server.Failure().toStdString();
    Open();
    QTemporaryDir local;
    // The same steps run once in passive and once in active mode. Each pass logs on anew, and
    // Button24 logs off at the end.
    for (const bool passive : {true, false}) {
        const QString name = passive ? "passive.bin" : "active.bin";
        WriteFile(local.filePath("src/" + name), BinaryContent());
        Page->cbPassive->setChecked(passive);
        // Toggling the checkbox sets the control's passive flag at once.
        EXPECT_EQ(Page->FTP1->Passive(), passive);
        LogOn(server);
        ASSERT_EQ(WorkingButtons(), kLoggedOn);
        Scope.S.OpenAnswers = {{local.filePath("src/" + name)}};
        Page->Button27->click();
        EXPECT_EQ(FileSha256(server.Root() + "/" + name), Sha256(BinaryContent())) << passive;
        // With the remote-file box empty, Change Dir relists the folder so the upload can be
        // selected.
        Page->button20->click();   // lists again
        Page->Edit10->setText(local.filePath("back"));
        QDir().mkpath(local.filePath("back"));
        SelectEntries({name});
        Page->Button26->click();
        EXPECT_EQ(ReadAll(local.filePath("back/" + name)), BinaryContent()) << passive;
        // The console shows PASV in passive mode and PORT in active mode.
        EXPECT_EQ(Items(Page->ListBox1).filter(QRegularExpression(passive ? "^CLIENT: PASV" : "^CLIENT: PORT ")).isEmpty(), false)
            << passive;
        Page->Button24->click();
    }
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();
}

TEST_F(GeneralFtp, FailedLogonLeavesTheWorkingButtonsDisabled)
{
    TPyFtpServer server;
    if (!server.Running())
        GTEST_SKIP() << server.Failure().toStdString();
    Open();
    // A wrong password gives exactly one message, which is also logged as an "EXCEPTION: " line,
    // and the buttons stay logged off.
    LogOn(server, "wrong");
    EXPECT_EQ(WorkingButtons(), kLoggedOff);
    EXPECT_FALSE(Page->LoggedOn());
    EXPECT_FALSE(Page->FTP1->Connected());
    ASSERT_EQ(Scope.S.Messages.size(), 1) << Scope.S.Messages.join('\n').toStdString();
    EXPECT_TRUE(Items(Page->ListBox1).contains("EXCEPTION: " + Scope.S.Messages[0]));
    // Nothing listening at all.
    Page->FTP1->SetRemotePort(sockettest::RefusedPort());
    Page->Button23->click();
    EXPECT_EQ(WorkingButtons(), kLoggedOff);
    // The right password then logs on.
    LogOn(server);
    EXPECT_EQ(WorkingButtons(), kLoggedOn);
}

TEST_F(GeneralFtp, HostileListingNeverWritesOutsideTheFolder)
{
    // The listing mixes relative and absolute paths, "..", an embedded CR LF, control characters,
    // a 3000-character name and a name ending in "/".
    const QList<QByteArray> entries{"page.htm", "../evil", "/abs/x", "a/../../b", "crlf\r\nsplit", "tab\tname",
                                    "esc\x1bname", "del\x7fname", QByteArray(3000, 'n'), "..", "dir/"};
    // The peer's handler writes retrieved and the test reads it later, so both sides hold lock.
    QMutex lock;
    QList<QByteArray> retrieved;
    TLoopbackPeer peer(
        [&](TPeerConnection& c) {
            TDataListener data;
            c.Send("220 hostile\r\n");
            QByteArray line;
            while (c.ReadLine(&line, 20000)) {
                while (!line.isEmpty() && uchar(line[0]) >= 0x80)
                    line.remove(0, 1);
                if (line.endsWith('\r'))
                    line.chop(1);
                // The first four characters, uppercased, form the command, and the argument starts
                // after the space at index 4. "RETR page.htm" gives "RETR" and "page.htm"; "PWD"
                // stays "PWD".
                const QByteArray cmd = line.left(4).toUpper();
                const QByteArray arg = line.mid(5);
                if (cmd == "USER")
                    c.Send("331 password\r\n");
                else if (cmd == "PASS")
                    c.Send("230 in\r\n");
                else if (cmd == "TYPE")
                    c.Send("200 ok\r\n");
                else if (cmd == "PWD")
                    c.Send("257 \"/\" is the folder\r\n");
                else if (cmd == "CWD")
                    c.Send("250 ok\r\n");
                else if (cmd == "PASV")
                    c.Send("227 ok (127,0,0,1," + QByteArray::number(data.port >> 8) + ","
                           + QByteArray::number(data.port & 0xFF) + ")\r\n");
                else if (cmd == "NLST" || cmd == "RETR") {
                    c.Send("150 here\r\n");
                    const int d = data.Accept();
                    // NLST sends every entry as a CR LF line. RETR records the requested name and
                    // sends "content of " plus that name.
                    if (cmd == "NLST") {
                        for (const QByteArray& e : entries)
                            SendAll(d, e + "\r\n");
                    } else {
                        QMutexLocker hold(&lock);
                        retrieved << arg;
                        SendAll(d, "content of " + arg);
                    }
                    ::close(d);
                    c.Send("226 done\r\n");
                } else if (cmd == "QUIT") {
                    c.Send("221 bye\r\n");
                    break;
                } else
                    c.Send("502 no\r\n");
            }
        },
        1);
    Open();
    Page->FTP1->SetRemotePort(peer.Port());
    // Passive mode is needed because this server answers PORT with 502.
    Page->cbPassive->setChecked(true);
    Page->Edit9->setText("127.0.0.1");
    Page->tUser->setText("u");
    Page->tPasswd->setText("p");
    Page->Button23->click();
    ASSERT_EQ(WorkingButtons(), kLoggedOn);
    // A line break inside a listed line ends the entry: "crlf" and "split" come as two.
    ASSERT_EQ(Page->lFiles->count(), entries.size() + 1);
    EXPECT_EQ(Page->lFiles->item(4)->text(), "crlf");
    EXPECT_EQ(Page->lFiles->item(5)->text(), "split");
    // Names with control characters show cleaned up; the entry itself is kept.
    EXPECT_EQ(Page->lFiles->item(6)->text(), "tab?name");
    EXPECT_EQ(TGeneralFtpPage::EntryOf(Page->lFiles->item(6)), "tab\tname");
    // The 3000-character name is shown shortened to 83 characters.
    EXPECT_EQ(Page->lFiles->item(9)->text().size(), 83);

    QTemporaryDir root;
    const QString folder = root.filePath("dl");
    QDir().mkpath(folder);
    // A local file named "evil" already exists, so "../evil", cut to "evil", hits the replace
    // prompt.
    WriteFile(folder + "/evil", "mine");
    Page->Edit10->setText(folder);
    Page->lFiles->selectAll();
    Scope.S.DialogAnswers = {mrNo};
    Page->Button26->click();

    // Only accepted names are written, and all of them land inside "dl": "/abs/x" becomes "x" and
    // "a/../../b" becomes "b".
    EXPECT_EQ(FilesBelow(root.path()), (QStringList{"dl/b", "dl/crlf", "dl/evil", "dl/page.htm", "dl/split", "dl/x"}));
    EXPECT_EQ(ReadAll(folder + "/evil"), "mine");   // "No" to replacing it
    EXPECT_EQ(ReadAll(folder + "/x"), "content of /abs/x");
    EXPECT_EQ(ReadAll(folder + "/b"), "content of a/../../b");
    {
        QMutexLocker hold(&lock);
        // The server is asked for each entry as it was listed, not for the cut name. "../evil" is
        // never requested because its replacement was declined, and refused entries are never
        // requested at all.
        EXPECT_EQ(retrieved, (QList<QByteArray>{"page.htm", "/abs/x", "a/../../b", "crlf", "split"}));
    }
    const QStringList console = Items(Page->ListBox1);
    const QStringList refused = console.filter(QRegularExpression("^REFUSED: "));
    // The six refusals are the three control-character names, the long name, ".." and "dir/". The
    // single skipped line is for the kept "evil".
    EXPECT_EQ(refused.size(), 6) << console.join('\n').toStdString();
    for (const char* why : {"control character", "longer than 255 bytes", "names a folder", "the name is empty"})
        EXPECT_FALSE(refused.filter(QLatin1String(why)).isEmpty()) << why;
    EXPECT_EQ(console.filter(QRegularExpression("^SKIPPED: ")).size(), 1);
    EXPECT_EQ(Form->Status(3), "Download finished");
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();
    Page->Button24->click();
}
