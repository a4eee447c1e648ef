// Renders the toolkit window on Search Engine Tools > Robot Path Analysis after a run over
// a small site (served by tests/data/http/http_peer.py on 127.0.0.1) with one link expanded,
// so the tree shows three levels: the start page, its links, and the links of one of them.
//     linktree_shots <folder>
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "toolkit/Formw.h"
#include "toolkit/RobotPathAnalysis.h"
#include "toolkit/SearchEngineToolsPage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace {
// Services for a run with no user: errors are printed, message dialogs are answered OK, queries
// and file pickers return nothing, and ProcessMessages runs the Qt event loop.
class TQuietServices : public IServices {
public:
    void ErrorBox(const QString& text) override { std::printf("error: %s\n", qPrintable(text)); }
    void ShowMessage(const QString&) override {}
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, int) override { return mrOk; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    TDateTime Now() override { return 0; }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
};

// Writes a file under root, first creating any folders its name contains, as for
// products/index.html.
void Put(const QString& root, const QString& name, const QByteArray& text)
{
    const QString path = root + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
}
} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already set, so the window can be drawn without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The picture goes to the folder given as the first argument, or to the current folder.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    // The program home points at a temporary folder for the whole run and is set back to empty
    // before main returns.
    ProgramHome::SetPath(home.path());
    TQuietServices quiet;
    // quiet is declared before scope, so it outlives the scope that is given its address.
    TServicesScope scope(&quiet);

    QTemporaryDir site;
    // The start page mixes relative, root-relative, mail and off-site links; its second link,
    // products/index.html, leads to the third level.
    Put(site.path(), "index.html",
        "<html><body><h1>Example Garden Supplies</h1>\n"
        "<a href=\"about.htm\">About us</a> <a href=\"products/index.html\">Products</a>\n"
        "<a href=\"/news.htm\">News</a> <a href=\"contact.htm\">Contact</a>\n"
        "<a href=\"mailto:info@example.com\">Mail us</a> <a href=\"https://shop.example.com/\">Shop</a>\n"
        "</body></html>\n");
    Put(site.path(), "products/index.html",
        "<html><body><a href=\"tools.htm\">Tools</a> <a href=\"seeds.htm\">Seeds</a>\n"
        "<a href=\"pots.htm\">Pots</a> <a href=\"../index.html\">Home</a>\n"
        "<a href=\"ftp://ftp.example.com/catalogue.pdf\">Catalogue</a></body></html>\n");
    // Only some linked pages exist: seeds.htm and pots.htm are never written.
    for (const char* name : {"about.htm", "news.htm", "contact.htm", "products/tools.htm"})
        Put(site.path(), QLatin1String(name), "<html><body>page</body></html>\n");

    QProcess server;
    server.start("/usr/bin/python3", {QStringLiteral(BREVIN_SOURCE_DIR "/tests/data/http/http_peer.py"), site.path(),
                                      site.filePath("access.log")});
    QByteArray line;
    // waitForStarted in the condition ends the loop at once if the server never started; otherwise
    // its output is read until a whole line has come, for up to about 100 tries.
    for (int i = 0; i < 100 && !line.contains('\n') && server.waitForStarted(5000); ++i) {
        server.waitForReadyRead(100);
        line += server.readAllStandardOutput();
    }
    if (!line.startsWith("PORT ")) {
        std::fprintf(stderr, "http_peer.py did not start\n");
        return 1;
    }
    const int port = line.mid(5).trimmed().toInt();

    // An inner block, so the form is destroyed before the server is stopped and the program home
    // is reset.
    int result = 0;
    {
        TFormw form;
        form.ShowPage(form.SearchEngineTools);
        form.SearchEngineTools->SubPages()->setCurrentIndex(2);
        TRobotPathAnalysis& robot = *form.SearchEngineTools->RobotPath;
        form.show();
        robot.tURL->setText(QStringLiteral("http://127.0.0.1:%1/index.html").arg(port));
        // The browse click reads the start page, and the code below expects its links as children
        // of the first top-level item.
        robot.btnbrowseClick();
        QTreeWidgetItem* root = robot.TreeView1->topLevelItem(0);
        // child(1) is the node of the start page's second link, the products page.
        QTreeWidgetItem* products = root ? root->child(1) : nullptr;
        if (!products) {
            std::fprintf(stderr, "the start page was not read\n");
            result = 1;
        } else {
            // Expanding the node adds the products page's links as the third level; processEvents
            // lets the tree update before the selection and again before the grab.
            products->setExpanded(true);
            QCoreApplication::processEvents();
            robot.TreeView1->setCurrentItem(products->child(0));
            QCoreApplication::processEvents();
            const QString file = out + QStringLiteral("/linktree_robot_path.png");
            // The grab draws the whole window into one image, saved as PNG, and the path is
            // printed.
            form.grab().save(file);
            std::printf("%s\n", qPrintable(file));
        }
        form.hide();
    }
    server.terminate();
    server.waitForFinished(3000);
    ProgramHome::SetPath(QString());
    return result;
}
