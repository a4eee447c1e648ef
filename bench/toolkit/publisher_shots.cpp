// Renders the toolkit's publishing and search-engine pages to PNG files: the publisher with
// a domain and selected files, the Publish Log after a run, General FTP with a listing, the
// submission page after a submit and the submission tracker. The FTP server is pyftpdlib on
// 127.0.0.1; the submission's request is caught before any browser would start.
//     publisher_shots <folder>
#include "composer/MainData.h"
#include "controls/RadioGroup.h"
#include "controls/edits/DBEdit.h"
#include "controls/grid/DBGrid.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "net/NestedWait.h"
#include "net/SkFTP.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "toolkit/Formw.h"
#include "toolkit/GeneralFtpPage.h"
#include "toolkit/SearchEngineSubmit.h"
#include "toolkit/SearchEngineToolsPage.h"
#include "toolkit/SitePublisherPage.h"
#include "toolkit/StandInLookupCombo.h"
#include "toolkit/SubmissionTracker.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <cstdio>

namespace {
// Stands in for every user prompt, printing messages and errors to standard output so that nothing
// waits for a click.
class TQuietServices : public IServices {
public:
    void ErrorBox(const QString& text) override { std::printf("error: %s\n", qPrintable(text)); }
    void ShowMessage(const QString& text) override { std::printf("message: %s\n", qPrintable(text)); }
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons, int) override
    {
        std::printf("dialog: %s\n", qPrintable(text));
        // Every MessageDlg answers mrYes, whatever buttons it offered, so any step that asks for
        // confirmation goes on.
        return mrYes;
    }
    // Input prompts count as cancelled, and file pickers as closed with nothing chosen.
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    // Every call returns the same time, 0, whatever the clock says.
    TDateTime Now() override { return 0; }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
};

// Takes the addresses meant for the browser.
class TUrlSink : public QObject {
    Q_OBJECT
public:
    // Qt sends every http and https address passed to QDesktopServices::openUrl to Open instead of
    // a browser. Qt finds the method by its name, so Open must stay a slot with this signature.
    TUrlSink()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
    }
    // Unsets both handlers so Qt keeps no pointer to this object after it is destroyed.
    ~TUrlSink() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
public slots:
    void Open(const QUrl& url) { std::printf("browser: %s\n", url.toEncoded().constData()); }
};

// Runs the FTP server script as a child process on a fresh temporary root. The port stays 0 if the
// script could not start or printed nothing readable.
struct TFtpServer {
    QTemporaryDir root;
    QProcess process;
    quint16 port = 0;
    TFtpServer()
    {
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(BREVIN_SOURCE_DIR "/tests/data/ftp/ftpd.py"), root.path()});
        if (!process.waitForStarted(5000))
            return;
        QByteArray out;
        // Reads standard output until a newline arrives, for at most 100 rounds of up to 100 ms
        // each, which is about 10 seconds in all.
        for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
            process.waitForReadyRead(100);
            out += process.readAllStandardOutput();
        }
        // The first output, trimmed, is read as the port. Text that is not a number gives 0, and
        // main treats 0 as failure.
        port = quint16(out.trimmed().toInt());
    }
    // Asks the server to stop, kills it if it is still running after 3 s, then waits for the kill
    // to take effect.
    ~TFtpServer()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(3000);
    }
};

// Runs one statement, binding values[i] to :p<i>. For example, with {site, f}, :p0 gets site and
// :p1 gets f.
void Exec(const QString& sql, const QStringList& values)
{
    TQuery q;
    q.SetSessionName(QStringLiteral("ZazazaSession"));
    q.SetDatabaseName(QStringLiteral("zazaza"));
    q.SetSQLText(sql);
    for (int i = 0; i < values.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i)).SetAsString(values[i]);
    q.ExecSQL();
}

void WriteFile(const QString& path, const QByteArray& data)
{
    // Parent folders are made first, so nested paths such as recipes/bread.htm can be written. If
    // the file cannot be opened, nothing is written and no error is reported.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

void Save(TFormw& form, const QString& file)
{
    // Five passes through the event queue let pending layout and paint work finish before the
    // grab.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The image format follows the file's suffix. The path is printed whether or not the save
    // succeeded.
    form.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

void Select(TdaDBGrid* grid, const QStringList& paths)
{
    // Starts from an empty selection, then selects each path's row in turn. A path with no row in
    // the grid's data set is skipped.
    grid->UnselectAll();
    for (const QString& p : paths)
        if (grid->DataSet()->Locate(QStringLiteral("Zazaza HTM File"), p))
            grid->SelectRecord();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    ProgramHome::SetPath(home.path());
    TQuietServices quiet;
    TServicesScope scope(&quiet);
    TUrlSink sink;
    TFtpServer server;
    // With no port there is no server to publish to, so no shot is taken.
    if (server.port == 0) {
        std::fprintf(stderr, "pyftpdlib did not start\n");
        return 1;
    }
    TMainData data(nullptr);
    data.Open();

    const QString site = QStringLiteral("www.example-bakery.com");
    const QString folder = home.path() + QStringLiteral("/sites/bakery/");
    const QStringList files{folder + "index.htm", folder + "about.htm", folder + "recipes/bread.htm",
                            folder + "recipes/cakes.htm", folder + "contact.htm", folder + "opening-hours.htm"};
    // Two sites are inserted, so the site lookup holds more than the one that gets picked.
    Exec(QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:p0)"), {site});
    Exec(QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:p0)"), {QStringLiteral("www.example-garden.org")});
    // Each page is written to disk with its base name as title, and gets a TagMain row tying it to
    // the site.
    for (const QString& f : files) {
        WriteFile(f, "<html><head><title>" + QFileInfo(f).baseName().toUtf8() + "</title></head><body></body></html>\n");
        Exec(QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:p0, :p1)"), {site, f});
    }
    Exec(QStringLiteral("INSERT INTO ainfo (\"Zazaza Site\", Email) VALUES (:p0, :p1)"),
         {site, QStringLiteral("webmaster@example-bakery.com")});
    {
        // Written and flushed in its own block, so the registry object is closed before the form
        // is created.
        TRegistry reg;
        reg.OpenKey(QStringLiteral("Pellucor/Webmoor"), true);
        reg.WriteString(QStringLiteral("Altavista Host"), QStringLiteral("127.0.0.1:8081"));
        reg.Flush();
    }
    // Puts files on the FTP server, so the listings of its root and of www have entries to show.
    WriteFile(server.root.path() + "/www/old-index.htm", "old\n");
    WriteFile(server.root.path() + "/www/logo.gif", "GIF89a");
    WriteFile(server.root.path() + "/robots.txt", "User-agent: *\n");

    TFormw form;
    form.resize(760, 520);
    form.show();
    TSitePublisherPage* p = form.SitePublisher;
    // setCurrentIndex does not raise activated, because only a user's pick emits it. The signal is
    // therefore sent by hand, to run what choosing the site would.
    p->tsluDropDown();
    p->tslu->RefreshItems();
    p->tslu->setCurrentIndex(p->tslu->findText(site));
    emit p->tslu->activated(p->tslu->currentIndex());
    Select(p->daDBGrid1, {files[0], files[2], files[3]});
    // The server's port is chosen at random, and Edit3 holds only the bare address. The port
    // therefore goes straight to the FTP component.
    p->TagFtp->SetRemotePort(server.port);
    p->Edit1->setText(QStringLiteral("alice"));
    p->Edit2->setText(QStringLiteral("secret"));
    p->Edit3->setText(QStringLiteral("127.0.0.1"));
    p->Edit4->setText(QStringLiteral("www"));
    form.ShowPage(p);
    p->SubPages()->setCurrentWidget(p->PublisherSheet);
    Save(form, out + QStringLiteral("/toolkit_publisher_domain.png"));

    // Both clicks have returned before the log sheet is shown, so the shot catches the page after
    // both have run.
    p->button8->click();
    p->button12->click();
    p->SubPages()->setCurrentWidget(p->PublishLogSheet);
    Save(form, out + QStringLiteral("/toolkit_publish_log.png"));

    TGeneralFtpPage* g = form.GeneralFtp;
    form.ShowPage(g);
    // As on the publisher, the random port is set on the component itself, beside the address in
    // Edit9.
    g->FTP1->SetRemotePort(server.port);
    g->Edit9->setText(QStringLiteral("127.0.0.1"));
    g->tUser->setText(QStringLiteral("alice"));
    g->tPasswd->setText(QStringLiteral("secret"));
    g->Button23->click();
    g->eRemoteFile->setText(QStringLiteral("www"));
    g->button20->click();
    // The second entry is selected only when the listing has at least two, because item(1) would
    // be null otherwise.
    if (g->lFiles->count() > 1)
        g->lFiles->item(1)->setSelected(true);
    Save(form, out + QStringLiteral("/toolkit_general_ftp.png"));
    g->Button24->click();

    TSearchEngineSubmit* s = form.SearchEngineTools->Submit;
    form.ShowPage(form.SearchEngineTools);
    form.SearchEngineTools->SubPages()->setCurrentWidget(form.SearchEngineTools->SubmitSheet);
    s->Edit6->setText(QStringLiteral("bakery"));
    Select(s->daDBGrid3, {files[0], files[1]});
    // Any http or https address opened during this click reaches TUrlSink and is printed, so no
    // browser starts.
    s->button22->click();
    Save(form, out + QStringLiteral("/toolkit_submission.png"));

    TSubmissionTracker* t = form.SearchEngineTools->Tracker;
    const struct { const char* name; const char* url; const char* submit; const char* description; bool adult, commercial;
                   const char* date; const char* user; const char* comments; } rows[] = {
        {"Open Web Directory", "http://dir.example.org/", "http://dir.example.org/suggest.html",
         "Volunteer-edited directory of web sites", false, false, "2026-03-02", "bakery",
         "Submitted the home page; they review within 4 weeks."},
        {"Local Business Guide", "http://guide.example.net/", "http://guide.example.net/add", "Shops and services by town",
         false, true, "2026-02-17", "ann.baker", ""},
    };
    // Each row is appended, filled field by field and posted before the next one starts.
    for (const auto& r : rows) {
        t->manurls->Append();
        t->manurls->FieldByName(QStringLiteral("Site Name"))->SetAsString(QString::fromLatin1(r.name));
        t->manurls->FieldByName(QStringLiteral("Site Url"))->SetAsString(QString::fromLatin1(r.url));
        t->manurls->FieldByName(QStringLiteral("URL For Submission"))->SetAsString(QString::fromLatin1(r.submit));
        t->manurls->FieldByName(QStringLiteral("Description"))->SetAsString(QString::fromLatin1(r.description));
        t->manurls->FieldByName(QStringLiteral("Adult Sites"))->SetAsBoolean(r.adult);
        t->manurls->FieldByName(QStringLiteral("Commercial Sites Only"))->SetAsBoolean(r.commercial);
        t->manurls->FieldByName(QStringLiteral("Last Submit Date"))->SetAsString(QString::fromLatin1(r.date));
        t->manurls->FieldByName(QStringLiteral("UserName"))->SetAsString(QString::fromLatin1(r.user));
        t->manurls->FieldByName(QStringLiteral("Other Comments"))->SetAsString(QString::fromLatin1(r.comments));
        t->manurls->Post();
    }
    // Moves back to the first row, so the tracker shows the first entry as current.
    t->manurls->First();
    form.SearchEngineTools->SubPages()->setCurrentWidget(form.SearchEngineTools->TrackerSheet);
    Save(form, out + QStringLiteral("/toolkit_tracker.png"));
    form.hide();
    return 0;
}

#include "publisher_shots.moc"
