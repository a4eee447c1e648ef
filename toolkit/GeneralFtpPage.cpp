/*
 * Builds the General FTP page: a toolbar, a grid of host, user, password and path boxes, and a
 * splitter holding the remote list and a console, all over one TskFTP component. Toolbar buttons
 * and Enter in the boxes run their actions through RunCommand. The component's callbacks feed
 * listing entries into lFiles and protocol traffic into the console. SetLoggedOn keeps Logon and
 * the session buttons in opposite enabled states, and FBusy keeps Logon and Change Dir from
 * re-entering. FormCreate must run after the window's pages exist, since it registers boxes with
 * the window.
 */
#include "toolkit/GeneralFtpPage.h"
#include "layout/LxSplitter.h"
#include "layout/LxToolbar.h"
#include "net/SkFTP.h"
#include "platform/Services.h"
#include "toolkit/Formw.h"
#include "toolkit/SitePublisherPage.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Item data role that keeps the raw listing entry, while the displayed text is the Printable copy.
constexpr int kEntryRole = Qt::UserRole;

QToolButton* ToolbarButton(QWidget* toolbar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(toolbar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // Each button is at least 60 by 22, so short captions still give a usable target.
    b->resize(b->sizeHint().expandedTo(QSize(60, 22)));
    return b;
}

QLineEdit* Box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QListWidget* List(QWidget* parent, const char* name, const QString& hint)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setToolTip(hint);
    l->setUniformItemSizes(true);
    return l;
}

// A list under its caption, filling a splitter pane.
void PlaceInPane(QWidget* pane, const QString& caption, QListWidget* list)
{
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto* label = new QLabel(caption, pane);
    label->setBuddy(list);
    layout->addWidget(label);
    layout->addWidget(list, 1);
}
} // namespace

TGeneralFtpPage::TGeneralFtpPage(TFormw& form)
    : TToolkitPage(form, QStringLiteral("GeneralFtpPage"), QStringLiteral("General  FTP"))
{
    FtpToolbar = new TLxToolbar(this);
    FtpToolbar->setObjectName(QStringLiteral("FtpToolbar"));
    Button23 = ToolbarButton(FtpToolbar, "Button23", QStringLiteral("Logon"));
    Button24 = ToolbarButton(FtpToolbar, "Button24", QStringLiteral("Close"));
    Button28 = ToolbarButton(FtpToolbar, "Button28", QStringLiteral("Abort"));
    button20 = ToolbarButton(FtpToolbar, "button20", QStringLiteral("Change Dir"));
    Button27 = ToolbarButton(FtpToolbar, "Button27", QStringLiteral("Upload"));
    Button26 = ToolbarButton(FtpToolbar, "Button26", QStringLiteral("Download"));
    helpftp = ToolbarButton(FtpToolbar, "helpftp", QStringLiteral("Help"));
    PageLayout->addWidget(FtpToolbar);

    FtpUtilityGroup = new QGroupBox(QStringLiteral(" FTP Utility  "), this);
    FtpUtilityGroup->setObjectName(QStringLiteral("FtpUtilityGroup"));
    PageLayout->addWidget(FtpUtilityGroup, 1);

    Edit9 = Box(FtpUtilityGroup, "Edit9");
    eRemotePath = Box(FtpUtilityGroup, "eRemotePath");
    eRemoteFile = Box(FtpUtilityGroup, "eRemoteFile");
    tUser = Box(FtpUtilityGroup, "tUser");
    tPasswd = Box(FtpUtilityGroup, "tPasswd");
    tPasswd->setEchoMode(QLineEdit::Password);
    Edit10 = Box(FtpUtilityGroup, "Edit10");
    Edit10->setToolTip(QStringLiteral("Default is Brevin/download"));
    eLocalFile = Box(FtpUtilityGroup, "eLocalFile");
    eLocalFile->setReadOnly(true);
    cbPassive = new QCheckBox(QStringLiteral("Passive Mode(Use with Firewalls)"), FtpUtilityGroup);
    cbPassive->setObjectName(QStringLiteral("cbPassive"));

    auto* boxes = new QGridLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    // Each row places its label at `col` and its box at col + 1. The grid thus has four columns,
    // with boxes in 1 and 3, the columns that get stretch below.
    const struct { const char* caption; QLineEdit* box; int row, col; } rows[] = {
        {"&Host", Edit9, 0, 0},         {"&User", tUser, 0, 2},
        {"Remote &Path", eRemotePath, 1, 0}, {"Pass&word", tPasswd, 1, 2},
        {"Remote &File", eRemoteFile, 2, 0}, {"&Local Path", Edit10, 2, 2},
        {"Local File", eLocalFile, 3, 0},
    };
    for (const auto& r : rows) {
        auto* label = new QLabel(QString::fromLatin1(r.caption), FtpUtilityGroup);
        label->setBuddy(r.box);
        boxes->addWidget(label, r.row, r.col);
        boxes->addWidget(r.box, r.row, r.col + 1);
    }
    // The passive-mode box spans columns 2 and 3 of the last row, beside Local File.
    boxes->addWidget(cbPassive, 3, 2, 1, 2);
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(3, 1);

    FtpSplitter = new TLxSplitter(FtpUtilityGroup);
    FtpSplitter->setObjectName(QStringLiteral("FtpSplitter"));
    FtpSplitter->SetOrientation(orHorizontal);
    // Created without a parent; the layout in PlaceInPane reparents each list into its pane.
    lFiles = List(nullptr, "lFiles", QStringLiteral("Remote File List"));
    lFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1 = List(nullptr, "ListBox1", QStringLiteral("Console Viewer"));
    PlaceInPane(FtpSplitter->UpperLeftPane(), QStringLiteral("Remote File List"), lFiles);
    PlaceInPane(FtpSplitter->LowerRightPane(), QStringLiteral("Console Viewer"), ListBox1);
    FtpSplitter->SetUsePercent(true);
    FtpSplitter->SetPercent(40);
    // The filter is installed on the viewport because mouse presses over the items arrive there,
    // not at the list widget itself.
    lFiles->viewport()->installEventFilter(this);

    auto* group = new QVBoxLayout(FtpUtilityGroup);
    group->addLayout(boxes);
    group->addWidget(FtpSplitter, 1);

    FTP1 = new TskFTP(this);
    FTP1->SetName(QStringLiteral("FTP1"));
    FTP1->SetTransferMode(tmBinary);
    BindEvents();
    // The page starts logged off, so only Logon is enabled.
    SetLoggedOn(false);
}

TGeneralFtpPage::~TGeneralFtpPage() = default;

void TGeneralFtpPage::BindEvents()
{
    connect(Button23, &QToolButton::clicked, this, [this] { RunCommand([this] { Button23Click(); }); });
    connect(Button24, &QToolButton::clicked, this, [this] { RunCommand([this] { Button24Click(); }); });
    connect(Button28, &QToolButton::clicked, this, [this] { RunCommand([this] { Button28Click(); }); });
    connect(button20, &QToolButton::clicked, this, [this] { RunCommand([this] { button20Click(); }); });
    connect(Button26, &QToolButton::clicked, this, [this] { RunCommand([this] { Button26Click(); }); });
    connect(Button27, &QToolButton::clicked, this, [this] { RunCommand([this] { Button27Click(); }); });
    connect(helpftp, &QToolButton::clicked, this, [this] { Form.ShowHelp(HelpContext); });
    // Enter in the host or password box logs on; in the remote path box it changes directory.
    for (QLineEdit* box : {Edit9, tPasswd})
        connect(box, &QLineEdit::returnPressed, this, [this] {
            // Checking the button's state makes Enter do nothing while a session is already logged
            // on.
            if (Button23->isEnabled())
                RunCommand([this] { Button23Click(); });
        });
    connect(eRemotePath, &QLineEdit::returnPressed, this, [this] {
        if (button20->isEnabled())
            RunCommand([this] { button20Click(); });
    });
    connect(lFiles, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { lFilesClick(item); });
    // A double click downloads, but only while the Download button is enabled, that is, while
    // logged on.
    connect(lFiles, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        if (Button26->isEnabled())
            RunCommand([this] { Button26Click(); });
    });
    // The component's remote file follows every edit of the box, including the clears done by
    // Close and Change Dir.
    connect(eRemoteFile, &QLineEdit::textChanged, this, [this](const QString& text) { FTP1->SetRemoteFile(text); });
    connect(cbPassive, &QCheckBox::toggled, this, [this](bool on) { FTP1->SetPassive(on); });

    FTP1->OnDirList = [this](QObject*, const QString& entry) { AddListEntry(entry); };
    FTP1->OnError = [this](QObject*, int code, const QString& text) {
        Console(QStringLiteral("ERR Event: ") + QString::number(code) + text);
    };
    FTP1->OnFirePITrail = [this](QObject*, TPIDirections direction, const QString& text) {
        static const char* const kPrefix[] = {"CLIENT: ", "SERVER: ", "INFO: "};
        // Clamping the direction to 0..2 keeps the index inside the three prefixes; any larger
        // value gets the last one.
        Console(QString::fromLatin1(kPrefix[qBound(0, int(direction), 2)]) + text);
    };
    FTP1->OnTransfer = [this](QObject*, qint64 bytes, const QByteArray&) {
        Form.SetStatus(3, QStringLiteral("Transfer Status: ") + QString::number(bytes) + QStringLiteral(" Bytes"));
    };
}

void TGeneralFtpPage::FormCreate()
{
    // Registering these boxes lets the window's ReadSettings fill them and WriteSettings read
    // them; it has to happen before the window reads settings.
    Form.LogonBoxes.tUser = tUser;
    Form.LogonBoxes.eRemotePath = eRemotePath;
    Form.LogonBoxes.Edit9 = Edit9;
    // Only a change that lands on this tab runs PageEntered; switching to any other tab is
    // ignored.
    connect(Form.PageControl2, &QTabWidget::currentChanged, this, [this](int) {
        if (Form.PageControl2->currentWidget() == this)
            PageEntered();
    });
}

void TGeneralFtpPage::FormClose()
{
    FAbortRequested = true;
    if (FTP1->Connected()) {
        // Errors are switched off around the logoff so closing the window does not raise from the
        // server, then switched back on.
        FTP1->SetRaiseErrors(false);
        FTP1->SetAction(ftpLogoff);
        FTP1->SetRaiseErrors(true);
    }
}

void TGeneralFtpPage::PageEntered()
{
    // Copies host, user and password from the publisher page only into boxes that are still empty,
    // so text typed here is kept. A publisher box that is null is skipped.
    const struct { QLineEdit* box; QLineEdit* publisher; } pairs[] = {
        {Edit9, Form.LogonBoxes.Edit3}, {tUser, Form.LogonBoxes.Edit1}, {tPasswd, Form.SitePublisher->PasswordBox()}};
    for (const auto& p : pairs)
        if (p.box->text().isEmpty() && p.publisher)
            p.box->setText(p.publisher->text());
}

// ---- console and listing ---------------------------------------------------------------

void TGeneralFtpPage::Console(const QString& line)
{
    ListBox1->addItem(line);
    ListBox1->scrollToBottom();
}

QString TGeneralFtpPage::Printable(const QString& name)
{
    QString out;
    for (const QChar c : name)
        out += (c.category() == QChar::Other_Control || c.unicode() == 0) ? QLatin1Char('?') : c;
    if (out.size() > 80)
        out = out.left(80) + QStringLiteral("...");
    return out;
}

void TGeneralFtpPage::AddListEntry(const QString& entry)
{
    // An empty line of a listing names nothing.
    if (entry.isEmpty())
        return;
    auto* item = new QListWidgetItem(Printable(entry));
    // The raw entry is stored so a click copies the exact server name, not the display copy.
    item->setData(kEntryRole, entry);
    lFiles->addItem(item);
}

QString TGeneralFtpPage::EntryOf(const QListWidgetItem* item)
{
    return item ? item->data(kEntryRole).toString() : QString();
}

void TGeneralFtpPage::lFilesClick(QListWidgetItem* item)
{
    if (item)
        eRemoteFile->setText(EntryOf(item));
}

bool TGeneralFtpPage::eventFilter(QObject* watched, QEvent* event)
{
    // The right mouse button empties the remote list.
    if (watched == lFiles->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        lFiles->clear();
        // Returning true consumes the press, so the list does not also act on it.
        return true;
    }
    return TToolkitPage::eventFilter(watched, event);
}

// ---- session -------------------------------------------------------------------------

void TGeneralFtpPage::SetLoggedOn(bool on)
{
    FLoggedOn = on;
    Button23->setEnabled(!on);
    for (QToolButton* b : {Button24, Button28, button20, Button27, Button26})
        b->setEnabled(on);
}

void TGeneralFtpPage::Button23Click()
{
    // A second logon while one runs returns at once; the Hold releases FBusy when the method
    // leaves, even by exception.
    if (FBusy.IsBusy())
        return;
    TBusyFlag::Hold busy(FBusy);
    TWaitCursor wait;
    ListBox1->clear();
    Console(QStringLiteral("Loading Winsock"));
    lFiles->clear();
    bool loggedOn = false;
    try {
        FTP1->SetWinsockLoaded(true);
        FTP1->SetUser(tUser->text());
        FTP1->SetPassword(tPasswd->text());
        FTP1->SetRemoteHost(Edit9->text().trimmed());
        FTP1->SetAction(ftpLogon);
        // Set right after the logon action, so a failure while listing still counts as logged on
        // and keeps the session buttons enabled.
        loggedOn = true;
        QString path = FTP1->RemotePath();
        // String comparison: an empty path, or one sorting before "/" such as one starting with
        // '.', becomes "/".
        if (path < QStringLiteral("/"))
            path = QStringLiteral("/");
        eRemotePath->setText(path);
        FTP1->SetAction(ftpListDirectory);
    } catch (const EskBase& e) {
        Console(QStringLiteral("EXCEPTION: ") + e.Message());
        Services().ShowMessage(e.Message());
        // The logoff runs only when the logon itself failed while the control connection stayed
        // open.
        if (!loggedOn && FTP1->Connected()) {
            // A logon refused half-way: the control connection goes too.
            FTP1->SetRaiseErrors(false);
            FTP1->SetAction(ftpLogoff);
            FTP1->SetRaiseErrors(true);
        }
    }
    // Reached on success and on a caught failure alike, since the catch does not rethrow.
    SetLoggedOn(loggedOn);
}

void TGeneralFtpPage::Button24Click()
{
    FAbortRequested = true;
    // On an exception the page is reset and the error rethrown, so the buttons return to
    // logged-off and RunCommand still sees the failure.
    try {
        FTP1->SetAction(ftpLogoff);
    } catch (...) {
        SetLoggedOn(false);
        lFiles->clear();
        eRemoteFile->clear();
        throw;
    }
    SetLoggedOn(false);
    lFiles->clear();
    eRemoteFile->clear();
}

void TGeneralFtpPage::Button28Click()
{
    FAbortRequested = true;
    // Only the abort is sent; the session stays logged on and the buttons keep their state.
    FTP1->SetAction(ftpAbort);
}

void TGeneralFtpPage::button20Click()
{
    if (FBusy.IsBusy())
        return;
    TBusyFlag::Hold busy(FBusy);
    try {
        // The new path joins the path box and the file box: "/pub" and "docs" give "/pub/docs",
        // and an empty file box gives "/pub/".
        FTP1->SetRemotePath(eRemotePath->text() + QLatin1Char('/') + eRemoteFile->text());
        // The box then shows the path the component reports after the change.
        eRemotePath->setText(FTP1->RemotePath());
        lFiles->clear();
        eRemoteFile->clear();
    } catch (const EskBase& e) {
        Console(QStringLiteral("ERR:") + e.Message());
    }
    // These steps run after the try as well, so even a failed change clears the file and relists.
    // The listing sits outside the try, so its exception goes to RunCommand.
    eRemoteFile->clear();
    FTP1->SetRemoteFile(QString());
    lFiles->clear();
    FTP1->SetAction(ftpListDirectory);
    Form.SetStatus(3, QStringLiteral("Process Completed"));
}
