/*
 * Builds and runs the toolkit window. The constructor creates the four pages as tabs, the status
 * bar, the HTTP component and the two contact queries. It then turns off default-button behaviour
 * and runs FormCreate, which calls the pages' own steps in a fixed order and reads the logon
 * settings last. Every close passes through done, which lets each page close and then writes the
 * settings. Contact data flows from Button19Click through ContactInfo::SelectRow into ainfoQuery
 * and on to the ShowContactDialog callback that InstallContactDialog sets.
 */
#include "toolkit/Formw.h"
#include "controls/PanelStatusBar.h"
#include "net/SkHTTP.h"
#include "platform/Command.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "platform/db/Query.h"
#include "toolkit/BrowserLaunch.h"
#include "toolkit/ContactDialog.h"
#include "toolkit/ContactInfo.h"
#include "toolkit/GeneralFtpPage.h"
#include "toolkit/SearchEngineToolsPage.h"
#include "toolkit/SitePublisherPage.h"
#include "toolkit/TcpIpToolsPage.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The static clock starts on the first call, so values count from first use; only differences
// between readings are meaningful.
qint64 MonotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
}

TFormw::TFormw(QWidget* owner) : QDialog(owner), TickCount(MonotonicMs)
{
    setObjectName(QStringLiteral("Formw"));
    setWindowTitle(QStringLiteral("Wexa Webmaster ToolKit for Brevin 2.0"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(false);

    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    SitePublisher = new TSitePublisherPage(*this);
    TcpIpTools = new TTcpIpToolsPage(*this);
    SearchEngineTools = new TSearchEngineToolsPage(*this);
    GeneralFtp = new TGeneralFtpPage(*this);
    for (TToolkitPage* page : std::initializer_list<TToolkitPage*>{SitePublisher, TcpIpTools, SearchEngineTools, GeneralFtp})
        PageControl2->addTab(page, page->Caption());

    // Four panels, addressed as indices 0 to 3 by SetStatus and Status.
    StatusBar1 = new TPanelStatusBar({50 + 20, 50 + 20, 50 + 20, 50}, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl2, 1);
    layout->addWidget(StatusBar1);

    skHTTP1 = new TskHTTP(this);
    skHTTP1->SetName(QStringLiteral("skHTTP1"));
    skHTTP1->UserAgent = QStringLiteral("Wexa Webmaster ToolKit");
    skHTTP1->OnStartTransfer = [this](QObject*) { SetStatus(3, QStringLiteral("Starting transfer...")); };
    skHTTP1->OnEndTransfer = [this](QObject*) { SetStatus(3, QStringLiteral("Transfer ended")); };

    ainfoQuery = new TQuery(this);
    ainfoQuery->SetName(QStringLiteral("ainfoQuery"));
    ainfoSpare = new TQuery(this);
    ainfoSpare->SetName(QStringLiteral("ainfoSpare"));
    ContactInfo::PrepareQueries(*ainfoQuery, *ainfoSpare);
    InstallContactDialog(*this);

    // Buttons never act as a default button: Enter belongs to the boxes that take it.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Starts at 638 by 461 and grows to the layout's size hint when that needs more room.
    resize(QSize(638, 461).expandedTo(sizeHint()));

    // FormCreate comes last because its steps use the pages, queries and status bar created above.
    FormCreate();
}

TFormw::~TFormw() = default;

void TFormw::FormCreate()
{
    // The pages' steps that come first: the publisher's buttons, the tables of its pages.
    SitePublisher->FormCreate();
    SearchEngineTools->FormCreate();
    ProgramDir = ProgramHome::Path();
    // Help pages are compiled into the program and opened by context number.
    PublishList.Clear();
    SubmitList.Clear();
    // The four panels start as ready, no site, no file and no connection; later code overwrites
    // panel 3 with transfer status.
    SetStatus(0, QStringLiteral("Ready"));
    SetStatus(1, QStringLiteral("S=None"));
    SetStatus(2, QStringLiteral("F=None"));
    SetStatus(3, QStringLiteral("No Connection Established"));
    // The whois server box and the start-up host lookup.
    TcpIpTools->FormCreate();
    GeneralFtp->FormCreate();
    // Settings are read after GeneralFtp->FormCreate has registered its boxes in LogonBoxes, so
    // the values read have boxes to go into.
    RunCommand([this] { ReadSettings(); });
}

void TFormw::SetStatus(int panel, const QString& text) { StatusBar1->SetPanel(panel, text); }

QString TFormw::Status(int panel) const { return StatusBar1->Panel(panel); }

void TFormw::ShowPage(TToolkitPage* page) { PageControl2->setCurrentWidget(page); }

// ---- settings ------------------------------------------------------------------------

void TFormw::ReadSettings() { LogonBoxes.Fill(LogonSettings::Read()); }

void TFormw::WriteSettings() { LogonSettings::Write(LogonBoxes.Values()); }

// ---- showing and closing ------------------------------------------------------------------

QString TFormw::ActivationNotice()
{
    return QStringLiteral("To return to Brevin Select [Close] from the Site Publisher Page");
}

void TFormw::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once per showing: the message box re-activates the window when it closes, so a
    // notice on every activation would come back for ever.
    if (FNoticeShown)
        return;
    FNoticeShown = true;
    // A zero-length timer defers the message until the show has finished. The visibility check
    // skips it when the window was hidden in the meantime.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            Services().ShowMessage(ActivationNotice());
    });
}

void TFormw::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Only a hide the program requests re-arms the notice; a spontaneous hide, such as minimising,
    // leaves it marked as shown.
    if (!event->spontaneous())
        FNoticeShown = false;
}

void TFormw::done(int result)
{
    // Pages close before the settings are written and before the dialog ends, while their boxes
    // still hold the values to save.
    for (TToolkitPage* page : std::initializer_list<TToolkitPage*>{SitePublisher, TcpIpTools, SearchEngineTools, GeneralFtp})
        page->FormClose();
    RunCommand([this] { WriteSettings(); });
    QDialog::done(result);
}

// ---- help, browser, contact information ----------------------------------------------------

void TFormw::ShowHelp(int context) { Services().ShowHelp(context); }

bool TFormw::OpenURLInBrowser(const QString& address) { return ::OpenURLInBrowser(address); }

void TFormw::Button19Click()
{
    RunCommand([this] { ShowContactInfo(CurrentSite); });
}

void TFormw::ShowContactInfo(const QString& site)
{
    // SelectRow answers false for an empty site, so nothing is shown while no domain is chosen.
    if (!ContactInfo::SelectRow(*ainfoQuery, *ainfoSpare, site))
        return;
    if (ShowContactDialog)
        ShowContactDialog(*ainfoQuery);
}

void OpenWebmastersToolkit(QWidget* owner)
{
    // Owned by the application, as the main window passes nothing to it.
    Q_UNUSED(owner);
    // The form lives on the stack, so it is destroyed as soon as exec returns.
    TFormw form;
    form.exec();
}
