// Robot Path Analysis against a small site served by http.server on 127.0.0.1: the tree's
// nodes, their addresses and placeholders, fetching on expansion, Stop, and what happens
// when nodes are expanded or deleted while a page loads.
#include "net/TickHTTP.h"
#include "net/TickXMLp.h"
#include "tests/support/HttpPeer.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/toolkit/support/ToolkitTestKit.h"
#include "toolkit/Formw.h"
#include "toolkit/RobotPathAnalysis.h"
#include "toolkit/SearchEngineToolsPage.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QStringList ChildTexts(const QTreeWidgetItem* node)
{
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i)
        out << node->child(i)->text(0);
    return out;
}

class RobotPathTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Peer = new THttpPeer;
        if (!Peer->Running())
            return;
        const QByteArray port = QByteArray::number(Peer->Port());
        // The start page's links, spread over the page so a slow download delivers them in pieces.
        Peer->Put("dir/index.html",
                  "<html><head><title>Start</title></head><body>\n"
                  "<p>First a page: <a href=\"page.htm\">page</a></p>\n"
                  "<p><A HREF=\"/top.htm\">top</A> <a href=\"mailto:webmaster@example.com\">mail</a></p>\n"
                  "<p><a href=\"ftp://ftp.example.com/pub/\">files</a> <a href=\"https://secure.example.com/\">secure</a></p>\n"
                  "<p><a href=\"javascript:void(0)\">script</a> <a href=\"sub/\">folder</a></p>\n"
                  "<p><a href=\"q.htm?a=1&amp;b=2\">query</a> <a href=\"\">empty</a></p>\n"
                  "<p><a href=\"//127.0.0.1:" + port + "/proto.htm\">protocol-relative</a></p>\n"
                  "</body></html>\n");
        Peer->Put("dir/page.htm", "<html><body><a href=\"leaf.htm\">leaf</a> <a href=\"#top\">top</a></body></html>");
        Peer->Put("dir/leaf.htm", "<html><body>no links</body></html>");
        Peer->Put("dir/q.htm", "<html><body>query page</body></html>");
        Peer->Put("dir/sub/index.html", "<html><body><a href=\"deep.htm\">deep</a></body></html>");
        Peer->Put("top.htm", "<html><body>top</body></html>");
        Peer->Put("proto.htm", "<html><body>proto</body></html>");
        // The same site is read slowly under /slow/ (four pieces, 150 ms apart).
    }
    static void TearDownTestSuite()
    {
        delete Peer;
        Peer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Peer->Running()) << Peer->Failure().toStdString();
        for (const char* name : {"http_proxy", "no_proxy", "NO_PROXY"})
            qunsetenv(name);
        Form = std::make_unique<TFormw>();
        Robot = Form->SearchEngineTools->RobotPath;
        Peer->ClearLog();
    }
    void TearDown() override { Form.reset(); }

    QString Url(const QString& path) const { return Peer->Url(path); }
    // Runs the analysis for an address; answers the new top-level node.
    QTreeWidgetItem* Run(const QString& address)
    {
        Robot->tURL->setText(address);
        Robot->btnbrowse->click();
        return Robot->TreeView1->topLevelItem(Robot->TreeView1->topLevelItemCount() - 1);
    }
    // Expands a node as the user does and waits until its download (if any) has ended.
    void Expand(QTreeWidgetItem* node)
    {
        node->setExpanded(true);
        QCoreApplication::processEvents();
        WaitUntil([&] { return !Robot->ickHTTP1->Busy(); }, 10000);
    }
    int Fetches(const QString& path) const { return Peer->Log().count("GET " + path + " HTTP/1.0"); }
    // Calls `action` once, right after the first piece of the next download was handled.
    void AfterFirstPiece(std::function<void()> action)
    {
        auto original = Robot->ickHTTP1->OnTransfer;
        auto done = std::make_shared<bool>(false);
        Robot->ickHTTP1->OnTransfer = [this, original, done, action](TickWinInet* s, qint64 n, const QByteArray& t) {
            original(s, n, t);
            if (!*done) {
                *done = true;
                QTimer::singleShot(0, action);
            }
        };
        Restore = [this, original] { Robot->ickHTTP1->OnTransfer = original; };
    }

    static THttpPeer* Peer;
    TTempHome Home;
    TScriptedScope Scope;
    TToolkitDatabase Database;
    std::unique_ptr<TFormw> Form;
    TRobotPathAnalysis* Robot = nullptr;
    std::function<void()> Restore;
};
THttpPeer* RobotPathTest::Peer = nullptr;

TEST_F(RobotPathTest, SubPageControlsAndReach)
{
    QWidget* sheet = Form->SearchEngineTools->RobotPathSheet;
    EXPECT_TRUE(sheet->isEnabled());
    EXPECT_EQ(Form->SearchEngineTools->SubPages()->tabText(2), "Robot Path Analysis");
    for (const char* name : {"tURL", "TreeView1", "btnstop", "btnbrowse", "button29"})
        EXPECT_TRUE(sheet->findChild<QWidget*>(QLatin1String(name))) << name;
    EXPECT_EQ(Robot->TreeView1->indentation(), 25);
    EXPECT_EQ(Robot->TreeView1->toolTip(), "Path Analysis");
    EXPECT_EQ(Robot->btnstop->text(), "Stop current operation");
    EXPECT_EQ(Robot->btnbrowse->text(), "Run robot path analysis");
    EXPECT_FALSE(Robot->ickHTTP1->UseCache);
    EXPECT_FALSE(Robot->ickXMLp1->PreserveWhiteSpace());
    Robot->button29->click();
    EXPECT_EQ(Scope.S.HelpContexts.value(0), 72);
}

TEST_F(RobotPathTest, LinksInPageOrderWithAddressesAndPlaceholders)
{
    const QString start = Url("/dir/index.html");
    QTreeWidgetItem* root = Run(start);
    ASSERT_TRUE(root);
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();
    EXPECT_EQ(root->text(0), start);
    EXPECT_EQ(ChildTexts(root), (QStringList{"page.htm", "/top.htm", "mailto:webmaster@example.com",
                                             "ftp://ftp.example.com/pub/", "https://secure.example.com/",
                                             "javascript:void(0)", "sub/", "q.htm?a=1&amp;b=2", "",
                                             "//127.0.0.1:" + QString::number(Peer->Port()) + "/proto.htm"}));
    const struct {
        int child;
        QString address;   // empty: no address and no placeholder
    } nodes[] = {
        {0, Url("/dir/page.htm")},
        {1, Url("/top.htm")},
        {2, {}},
        {3, {}},
        {4, {}},
        {5, {}},
        {6, Url("/dir/sub/")},
        {7, Url("/dir/q.htm?a=1&b=2")},
        {8, {}},
        {9, Url("/proto.htm")},
    };
    for (const auto& n : nodes) {
        QTreeWidgetItem* node = root->child(n.child);
        SCOPED_TRACE(node->text(0).toStdString());
        EXPECT_EQ(TRobotPathAnalysis::NodeAddress(node), n.address);
        EXPECT_EQ(ChildTexts(node), n.address.isEmpty() ? QStringList() : QStringList{"..."});
    }
    EXPECT_EQ(Form->Status(3), "Successfully closed the connection to the server.");

    // Expanding fetches a page once; a node without a placeholder is never fetched.
    QTreeWidgetItem* page = root->child(0);
    Expand(page);
    EXPECT_EQ(ChildTexts(page), (QStringList{"leaf.htm", "#top"}));
    EXPECT_EQ(TRobotPathAnalysis::NodeAddress(page->child(0)), Url("/dir/leaf.htm"));
    EXPECT_EQ(TRobotPathAnalysis::NodeAddress(page->child(1)), Url("/dir/#top"));
    page->setExpanded(false);
    Expand(page);
    Expand(root->child(2));
    EXPECT_EQ(Fetches("/dir/page.htm"), 1);
    EXPECT_EQ(Peer->Log().size(), 2);

    QTreeWidgetItem* folder = root->child(6);
    Expand(folder);
    EXPECT_EQ(ChildTexts(folder), QStringList{"deep.htm"});
    EXPECT_EQ(TRobotPathAnalysis::NodeAddress(folder->child(0)), Url("/dir/sub/deep.htm"));
    Expand(root->child(7));
    EXPECT_EQ(Fetches("/dir/q.htm?a=1&b=2"), 1);
    Expand(root->child(9));
    EXPECT_EQ(Fetches("/proto.htm"), 1);

    // A second run keeps the first as another top-level node.
    Run(start);
    EXPECT_EQ(Robot->TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(Fetches("/dir/index.html"), 2);
    EXPECT_TRUE(Scope.S.Errors.isEmpty());

    // The right mouse button deletes a node with its children.
    QTreeWidget* tree = Robot->TreeView1;
    Form->show();
    Form->ShowPage(Form->SearchEngineTools);
    Form->SearchEngineTools->SubPages()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    tree->scrollToItem(root);
    const QPoint at = tree->visualItemRect(root).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &press);
    EXPECT_EQ(tree->topLevelItemCount(), 1);
}

TEST_F(RobotPathTest, StopDuringASlowPageEndsWithoutAMessage)
{
    AfterFirstPiece([this] { Robot->btnstop->click(); });
    QElapsedTimer t;
    t.start();
    QTreeWidgetItem* root = Run(Url("/slow/dir/index.html"));
    Restore();
    EXPECT_LT(t.elapsed(), 550);   // the whole page takes four pieces 150 ms apart
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();
    EXPECT_FALSE(Robot->ickHTTP1->Busy());
    EXPECT_LT(root->childCount(), 10);
    EXPECT_EQ(Scope.S.WaitCursorDepth, 0);

    // A new run right after Stop starts clean.
    QTreeWidgetItem* again = Run(Url("/dir/index.html"));
    EXPECT_EQ(again->childCount(), 10);
}

TEST_F(RobotPathTest, ExpandingOrDeletingOtherNodesDuringALoad)
{
    QTreeWidgetItem* first = Run(Url("/dir/index.html"));
    QTreeWidgetItem* waiting = first->child(0);   // page.htm, not fetched yet
    ASSERT_TRUE(TRobotPathAnalysis::IsUnfetched(waiting));

    // Expanding another unfetched node while a page loads: it keeps its placeholder, the
    // running page's links all go under their own node.
    QString busyText;
    AfterFirstPiece([&] {
        waiting->setExpanded(true);
        QCoreApplication::processEvents();
        busyText = Form->Status(3);
    });
    QTreeWidgetItem* second = Run(Url("/slow/dir/index.html"));
    Restore();
    EXPECT_EQ(busyText, "Busy performing current action");
    EXPECT_EQ(ChildTexts(waiting), QStringList{"..."});
    EXPECT_FALSE(waiting->isExpanded());
    EXPECT_EQ(second->childCount(), 10);
    EXPECT_EQ(second->child(0)->text(0), "page.htm");
    EXPECT_EQ(TRobotPathAnalysis::NodeAddress(second->child(0)), Url("/slow/dir/page.htm"));
    EXPECT_EQ(first->childCount(), 10);
    Expand(waiting);   // once the load has ended it can be fetched
    EXPECT_EQ(ChildTexts(waiting), (QStringList{"leaf.htm", "#top"}));

    // Deleting another node during a load changes nothing for the running page.
    AfterFirstPiece([&] { Robot->DeleteNode(first); });
    QTreeWidgetItem* third = Run(Url("/slow/dir/index.html"));
    Restore();
    EXPECT_EQ(third->childCount(), 10);
    EXPECT_EQ(Robot->TreeView1->topLevelItemCount(), 2);

    // Deleting the node being read drops its remaining links.
    QTreeWidgetItem* doomed = nullptr;
    AfterFirstPiece([&] { Robot->DeleteNode(Robot->TreeView1->topLevelItem(2)); });
    doomed = Run(Url("/slow/dir/index.html"));
    Restore();
    EXPECT_EQ(Robot->TreeView1->topLevelItemCount(), 2);
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join('\n').toStdString();
    EXPECT_EQ(Robot->LoadingNode(), nullptr);
    Q_UNUSED(doomed);
}

TEST_F(RobotPathTest, ClosingTheWindowDuringADownloadIsSafe)
{
    Form->show();
    AfterFirstPiece([this] { Form->close(); });
    QElapsedTimer t;
    t.start();
    Run(Url("/slow/dir/index.html"));
    EXPECT_LT(t.elapsed(), 550);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_FALSE(Robot->ickHTTP1->Busy());
    Form.reset();   // destroyed right afterwards
}

TEST_F(RobotPathTest, ErrorsReachTheErrorBox)
{
    Run(Url("/dir/missing.htm"));
    ASSERT_EQ(Scope.S.Errors.size(), 1);
    EXPECT_EQ(Scope.S.Errors[0], "151: 404 File not found");
    Run(QStringLiteral("https://127.0.0.1/"));
    EXPECT_EQ(Scope.S.Errors.value(1), "153: Specified URLScheme is invalid.");
}

} // namespace
