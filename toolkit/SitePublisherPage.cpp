/*
 * Builds the "Site Publisher" page's toolbar, its "Publish Log" trace and the FTP session commands
 * around the TagFtp client. The constructor creates the buttons and sub-pages, switches TagFtp to
 * binary, builds the "Publisher" sub-page, binds TagFtp's error, protocol and transfer events to
 * Trace, and connects the buttons. The buttons' enabled states hold the session state: Logon is
 * disabled while logged on, which is what LoggedOn reads, and SetWorkingButtons flips both sides
 * together. FormCreate has to run before the first logon so that the working buttons start out
 * disabled.
 */
#include "toolkit/SitePublisherPage.h"
#include "controls/RadioGroup.h"
#include "data/DaQuery.h"
#include "layout/LxToolbar.h"
#include "net/SkFTP.h"
#include "platform/Services.h"
#include "toolkit/Formw.h"
#include "toolkit/StandInLookupCombo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* ToolbarButton(QWidget* toolbar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(toolbar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->resize(b->sizeHint().expandedTo(QSize(60, 22)));
    return b;
}

// Runs an FTP action with errors reported only through the component.
void Quietly(TskFTP& ftp, int action)
{
    // The earlier raise-errors setting is put back afterwards, so later actions raise as before.
    const bool was = ftp.RaiseErrors();
    ftp.SetRaiseErrors(false);
    ftp.SetAction(action);
    ftp.SetRaiseErrors(was);
}
} // namespace

TSitePublisherPage::TSitePublisherPage(TFormw& form)
    : TToolkitPage(form, QStringLiteral("SitePublisherPage"), QStringLiteral("Site Publisher"))
{
    PublisherToolbar = new TLxToolbar(this);
    PublisherToolbar->setObjectName(QStringLiteral("PublisherToolbar"));
    button8 = ToolbarButton(PublisherToolbar, "button8", QStringLiteral("Logon"));
    Button9 = ToolbarButton(PublisherToolbar, "Button9", QStringLiteral("Logoff"));
    button10 = ToolbarButton(PublisherToolbar, "button10", QStringLiteral("Abort"));
    button14 = ToolbarButton(PublisherToolbar, "button14", QStringLiteral("Change Dir"));
    button11 = ToolbarButton(PublisherToolbar, "button11", QStringLiteral("Select All"));
    button12 = ToolbarButton(PublisherToolbar, "button12", QStringLiteral("Publish"));
    SpeedButton1 = ToolbarButton(PublisherToolbar, "SpeedButton1", QStringLiteral("Close"));
    button13 = ToolbarButton(PublisherToolbar, "button13", QStringLiteral("Help"));
    // The toolbar sits in the page layout above the sub-pages.
    PageLayout->addWidget(PublisherToolbar);

    PublisherSheet = AddSubPage(QStringLiteral("PublisherSheet"), QStringLiteral("Publisher"));
    PublishLogSheet = AddSubPage(QStringLiteral("PublishLogSheet"), QStringLiteral("Publish Log"));
    ltrace = new QListWidget(PublishLogSheet);
    ltrace->setObjectName(QStringLiteral("ltrace"));
    ltrace->setUniformItemSizes(true);
    auto* logLayout = new QVBoxLayout(PublishLogSheet);
    logLayout->setContentsMargins(2, 2, 2, 2);
    logLayout->addWidget(ltrace);
    // Lines added while the log was hidden: it opens at its end.
    connect(SubPages(), &QTabWidget::currentChanged, this, [this](int) {
        if (SubPages()->currentWidget() == PublishLogSheet)
            ltrace->scrollToBottom();
    });

    TagFtp = new TskFTP(this);
    TagFtp->SetName(QStringLiteral("TagFtp"));
    // Binary: no byte of a page or a picture changes on its way to the server.
    TagFtp->SetTransferMode(tmBinary);
    BuildPublisherSheet();
    BindTrace();

    // The session and file buttons run through RunCommand, while Close and Help below are
    // connected directly.
    const struct { QToolButton* button; void (TSitePublisherPage::*handler)(); } commands[] = {
        {button8, &TSitePublisherPage::button8Click},   {Button9, &TSitePublisherPage::Button9Click},
        {button10, &TSitePublisherPage::button10Click}, {button14, &TSitePublisherPage::button14Click},
        {button11, &TSitePublisherPage::button11Click}, {button12, &TSitePublisherPage::button12Click},
    };
    for (const auto& c : commands)
        connect(c.button, &QToolButton::clicked, this, [this, h = c.handler] { RunCommand([this, h] { (this->*h)(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(button13, &QToolButton::clicked, this, [this] { button13Click(); });
}

TSitePublisherPage::~TSitePublisherPage() = default;

QToolButton* TSitePublisherPage::AddToolbarButton(const char* name, const QString& caption)
{
    QToolButton* b = ToolbarButton(PublisherToolbar, name, caption);
    TLxToolbarControlList& list = PublisherToolbar->ControlList();
    // Keep "Close" and "Help" last.
    for (QWidget* last : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(button13)}) {
        list.Remove(last);
        list.Add(last);
    }
    PublisherToolbar->LayoutControls();
    return b;
}

void TSitePublisherPage::FormCreate()
{
    // Every command except Logon, Close and Help starts disabled. Select All is disabled here as
    // well, and SetWorkingButtons does not touch it.
    for (QToolButton* b : {Button9, button10, button11, button14, button12})
        b->setEnabled(false);
    // The form receives the user, remote path and host boxes; the password box is not registered
    // here.
    Form.LogonBoxes.Edit1 = Edit1;
    Form.LogonBoxes.Edit4 = Edit4;
    Form.LogonBoxes.Edit3 = Edit3;
}

void TSitePublisherPage::FormClose()
{
    // The abort flag is raised first. Logoff is sent only while connected, and runs quietly so
    // that errors stay with the component.
    FAbortRequested = true;
    if (TagFtp->Connected())
        Quietly(*TagFtp, ftpLogoff);
}

void TSitePublisherPage::SpeedButton1Click() { Form.close(); }

void TSitePublisherPage::button13Click() { Form.ShowHelp(HelpContext); }

// ---- trace -------------------------------------------------------------------------------

void TSitePublisherPage::Trace(const QString& line)
{
    ltrace->addItem(line);
    // Lines come in bursts: the list scrolls to its end once they have been added.
    if (!FScrollPending) {
        FScrollPending = true;
        QMetaObject::invokeMethod(this, [this] {
            FScrollPending = false;
            ltrace->scrollToBottom();
        }, Qt::QueuedConnection);
    }
}

QStringList TSitePublisherPage::TraceLines() const
{
    QStringList lines;
    lines.reserve(ltrace->count());
    for (int i = 0; i < ltrace->count(); ++i)
        lines << ltrace->item(i)->text();
    return lines;
}

void TSitePublisherPage::BindTrace()
{
    // The code is joined to the text with no separator: code 12 with text " refused" gives "ERR
    // Event: 12 refused".
    TagFtp->OnError = [this](QObject*, int code, const QString& text) {
        Trace(QStringLiteral("ERR Event: ") + QString::number(code) + text);
    };
    TagFtp->OnFirePITrail = [this](QObject*, TPIDirections direction, const QString& text) {
        static const char* const kPrefix[] = {"CLIENT: ", "SERVER: ", "INFO: "};
        // Directions outside 0..2 are clamped, so an unexpected value gets the nearest prefix
        // instead of indexing past the table.
        Trace(QString::fromLatin1(kPrefix[qBound(0, int(direction), 2)]) + text);
    };
    TagFtp->OnTransfer = [this](QObject*, qint64 bytes, const QByteArray&) {
        Trace(QStringLiteral("TRANSFER: ") + QString::number(bytes) + QStringLiteral(" Bytes"));
    };
}

// ---- session -------------------------------------------------------------------------------

bool TSitePublisherPage::LoggedOn() const { return !button8->isEnabled(); }

// Logon is always the opposite of the four session buttons; Select All is left as it is.
void TSitePublisherPage::SetWorkingButtons(bool loggedOn)
{
    button8->setEnabled(!loggedOn);
    for (QToolButton* b : {Button9, button10, button14, button12})
        b->setEnabled(loggedOn);
}

void TSitePublisherPage::button8Click()
{
    {
        // The inner block ends the wait cursor before the closing message box appears.
        TWaitCursor wait;
        ltrace->clear();
        Trace(QStringLiteral("Loading Winsock"));
        try {
            // Any step from loading Winsock to the listing may throw. SetWorkingButtons is reached
            // only if every step succeeds; otherwise the catch reports the error and logs off
            // quietly, and the buttons keep their logged-off state.
            TagFtp->SetWinsockLoaded(true);
            TagFtp->SetUser(Edit1->text());
            TagFtp->SetPassword(Edit2->text());
            TagFtp->SetRemoteHost(Edit3->text().trimmed());
            TagFtp->SetRemotePath(Edit4->text());
            TagFtp->SetAction(ftpLogon);
            // Now on the server: into the remote folder (an empty box stays where the
            // logon put us).
            if (!Edit4->text().isEmpty())
                TagFtp->SetRemotePath(Edit4->text());
            // The folder's listing (not that of a file an earlier session sent).
            TagFtp->SetRemoteFile(QString());
            TagFtp->SetAction(ftpListDirectoryLong);
            SetWorkingButtons(true);
        } catch (const EskBase& e) {
            Trace(QStringLiteral("EXCEPTION: ") + e.Message());
            Services().ShowMessage(e.Message());
            Quietly(*TagFtp, ftpLogoff);
        }
    }
    // This message appears after success and after failure alike.
    Services().ShowMessage(QStringLiteral("Logon Execution completed"));
}

void TSitePublisherPage::Button9Click()
{
    FAbortRequested = true;
    // The destructor resets the buttons and re-enables tslu as the function leaves, even when
    // SetAction throws, so the page always returns to its logged-off state.
    struct TAfter {
        TSitePublisherPage& Page;
        ~TAfter()
        {
            Page.SetWorkingButtons(false);
            Page.button11->setEnabled(false);
            Page.tslu->setEnabled(true);
        }
    } after{*this};
    TagFtp->SetAction(ftpLogoff);
}

void TSitePublisherPage::button10Click()
{
    // The abort flag is set before the abort action is sent.
    FAbortRequested = true;
    TagFtp->SetAction(ftpAbort);
}

void TSitePublisherPage::button14Click()
{
    try {
        TagFtp->SetRemotePath(Edit4->text());
        // The box is refilled with the path the component reports, not with the typed text.
        Edit4->setText(TagFtp->RemotePath());
    } catch (const EskBase& e) {
        Trace(QStringLiteral("ERR:") + e.Message());
    }
    // The listing is requested even when the directory change failed.
    TagFtp->SetRemoteFile(QString());
    TagFtp->SetAction(ftpListDirectoryLong);
}

void TSitePublisherPage::rgTransfModeClick()
{
    // The publisher's own client: its uploads go in the mode chosen here.
    static const TFTPTransferModes kModes[] = {tmDefault, tmASCII, tmBinary};
    // Index 0, 1 and 2 map to default, ASCII and binary. Index -1 (nothing chosen) leaves the mode
    // as it is, so the constructor's binary setting stays.
    const int index = rgTransfMode->ItemIndex();
    if (index >= 0 && index < 3)
        TagFtp->SetTransferMode(kModes[index]);
}
