// The TCP/IP Tools page: its frame, its components and what whois and finger share (the
// results window, the connect and its wait, the TCP port's events).
#include "toolkit/TcpIpToolsPage.h"
#include "controls/richedit/DBRichEdit.h"
#include "layout/LxSplitter.h"
#include "net/NestedWait.h"
#include "net/SkICMPPort.h"
#include "net/SkIPInfo.h"
#include "net/SkIPPort.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"
#include "toolkit/Formw.h"
#include "toolkit/ToolkitSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TTcpIpToolsPage::TTcpIpToolsPage(TFormw& form)
    : TToolkitPage(form, QStringLiteral("TcpIpToolsPage"), QStringLiteral("TCP/IP Tools"))
{
    IPPort1 = new TskIPPort(this);
    IPPort1->SetName(QStringLiteral("IPPort1"));
    ICMPPort1 = new TskICMPPort(this);
    ICMPPort1->SetName(QStringLiteral("ICMPPort1"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    IPInfo1 = new TskIPInfo(this);
    IPInfo1->SetName(QStringLiteral("IPInfo1"));

    // "Basic Utils": the inner pages above the shared results window.
    BasicUtilsSheet = AddSubPage(QStringLiteral("BasicUtilsSheet"), QStringLiteral("Basic Utils"));
    BasicUtilsSplitter = new TLxSplitter(BasicUtilsSheet);
    BasicUtilsSplitter->setObjectName(QStringLiteral("BasicUtilsSplitter"));
    BasicUtilsSplitter->SetOrientation(orVertical);
    BasicUtilsPages = new QTabWidget;
    BasicUtilsPages->setObjectName(QStringLiteral("BasicUtilsPages"));
    BasicUtilsPages->addTab(BuildWhoisPage(), QStringLiteral("Basic Whois"));
    BasicUtilsPages->addTab(BuildPingPage(), QStringLiteral("Ping"));
    BasicUtilsPages->addTab(BuildFingerPage(), QStringLiteral("Server Finger"));
    auto* upper = new QVBoxLayout(BasicUtilsSplitter->UpperLeftPane());
    upper->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(BasicUtilsPages);
    mresponse = new TdaDBRichEdit;
    mresponse->setObjectName(QStringLiteral("mresponse"));
    mresponse->SetPlainText(true);
    mresponse->SetReadOnly(true);
    mresponse->SetWordWrap(false);
    mresponse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* lower = new QVBoxLayout(BasicUtilsSplitter->LowerRightPane());
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(mresponse);
    // The splitter starts with the inner pages at their preferred height, leaving the rest of the
    // sheet to the results window.
    BasicUtilsSplitter->SetPosition(BasicUtilsPages->sizeHint().height());
    auto* sheetLayout = new QVBoxLayout(BasicUtilsSheet);
    sheetLayout->setContentsMargins(2, 2, 2, 2);
    sheetLayout->addWidget(BasicUtilsSplitter);

    HostLookupSheet = AddSubPage(QStringLiteral("HostLookupSheet"), QStringLiteral("Host Lookup"));
    BuildHostLookupPage();

    // Every component event runs through RunCommand; the captured arguments are used only within
    // that call.
    IPPort1->OnConnected = [this](QObject*, int code, const QString& d) { RunCommand([&] { IPPort1Connected(code, d); }); };
    IPPort1->OnDataIn = [this](QObject*, const QByteArray& t, bool eol) { RunCommand([&] { IPPort1DataIn(t, eol); }); };
    IPPort1->OnError = [this](QObject*, int code, const QString& d) { RunCommand([&] { IPPort1Error(code, d); }); };
    ICMPPort1->OnDataIn = [this](QObject*, quint8 type, quint8 code, const QByteArray& data, bool, const QString& source) {
        RunCommand([&] { ICMPPort1DataIn(type, code, data, source); });
    };
    connect(Timer1, &QTimer::timeout, this, [this] { RunCommand([this] { Timer1Timer(); }); });
    IPInfo1->OnRequestComplete = [this](QObject*, int id, int code, const QString& d) {
        RunCommand([&] { IPInfo1RequestComplete(id, code, d); });
    };
}

TTcpIpToolsPage::~TTcpIpToolsPage() = default;

void TTcpIpToolsPage::FormCreate()
{
    // Index -1 leaves the server box blank when there is no server to choose.
    luh->setCurrentIndex(WhoisServers.isEmpty() ? -1 : 0);
    THOST22->setText(ToolkitSettings::LookupHost());
    RunCommand([this] { HostLookupClick(); });
}

// Error raising is switched off only around each shutdown call. Raising FAttempt before
// interrupting the wait makes a running ConnectAndWait see a newer attempt and return Abandoned
// instead of acting on the closed port.
void TTcpIpToolsPage::FormClose()
{
    Timer1->stop();
    ICMPPort1->SetRaiseErrors(false);
    ICMPPort1->SetActive(false);
    ICMPPort1->SetRaiseErrors(true);
    ++FAttempt;
    NestedWait::Interrupt(IPPort1);
    IPPort1->SetRaiseErrors(false);
    IPPort1->SetConnected(false);
    IPPort1->SetRaiseErrors(true);
    IPInfo1->SetPendingRequests(0);
    PendingList.clear();
}

void TTcpIpToolsPage::AddResponse(const QString& line)
{
    // Queued answer lines are written first, so a status line never appears above answer text that
    // arrived before it.
    FlushAnswer();
    AppendToResponses(line);
}

void TTcpIpToolsPage::ClearResponses()
{
    // The queue is emptied too, so lines of an earlier answer cannot reappear after the clear; a
    // flush already scheduled then finds nothing.
    FAnswerLines.clear();
    mresponse->clear();
}

void TTcpIpToolsPage::FlushAnswer()
{
    if (FAnswerLines.isEmpty())
        return;
    // One block of lines at a time: a large answer shows in a fraction of the time that
    // adding it line by line takes.
    const QString block = FAnswerLines.join(QLatin1Char('\n'));
    FAnswerLines.clear();
    AppendToResponses(block);
}

void TTcpIpToolsPage::AppendToResponses(const QString& text)
{
    // As plain text (never read as markup), as new paragraphs after the last; the view
    // follows the end while it was showing the end.
    QScrollBar* bar = mresponse->verticalScrollBar();
    // Measured before inserting, because the insert raises the maximum: at 200 of 200 the view
    // follows to the new end, while a user scrolled back to 50 stays there.
    const bool atEnd = bar->value() >= bar->maximum();
    QTextDocument* doc = mresponse->document();
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    // The first text fills the empty document's existing block; later text starts a new block, so
    // the window never opens with a blank line.
    if (!doc->isEmpty())
        c.insertBlock();
    c.insertText(text);
    c.endEditBlock();
    if (atEnd)
        bar->setValue(bar->maximum());
}

// ---- whois and finger: connecting ------------------------------------------------------

TTcpIpToolsPage::TConnectOutcome TTcpIpToolsPage::ConnectAndWait(const QString& host, quint16 port,
                                                                  const QString& connectingLine)
{
    // The attempt number is taken before anything can change it, so the wait can tell whether a
    // newer query or a close has superseded this one.
    const int attempt = FAttempt;
    IPPort1->SetRemoteHost(host);
    IPPort1->SetRemotePort(port);
    AddResponse(connectingLine.arg(IPPort1->RemoteHost()));
    // Resetting the count and the cut flag before connecting gives each answer its own 1 MiB
    // allowance.
    FAnswerBytes = 0;
    FAnswerCut = false;
    IPPort1->SetConnected(true);
    // The wait ends as soon as the connect succeeds or fails; only a connect that stays
    // pending for the whole time counts as timed out.
    const qint64 start = Form.TickCount();
    bool connected = false;
    bool timedOut = false;
    NestedWait wait(IPPort1);
    const bool ended = wait.Run([&] {
        // A newer attempt or a failure reported for this attempt ends the wait at once, without
        // waiting out the timeout.
        if (attempt != FAttempt || FFailedAttempt == attempt)
            return true;
        connected = IPPort1->Connected();
        if (connected)
            return true;
        // With start at 10,000 and the tick at 25,000, 15,000 ms have passed, which reaches
        // ConnectTimeoutMs and ends the wait as timed out.
        timedOut = Form.TickCount() - start >= ConnectTimeoutMs;
        return timedOut;
    });
    // A wait that ended some other way, or whose attempt was superseded meanwhile, leaves the port
    // alone and reports Abandoned.
    if (!ended || attempt != FAttempt)
        return TConnectOutcome::Abandoned;
    if (connected)
        return TConnectOutcome::Connected;
    if (FFailedAttempt == attempt)
        return TConnectOutcome::Failed;
    // Still pending: give up on it, so it cannot report a late success.
    IPPort1->SetRaiseErrors(false);
    IPPort1->SetConnected(false);
    IPPort1->SetRaiseErrors(true);
    return TConnectOutcome::TimedOut;
}

void TTcpIpToolsPage::IPPort1Connected(int statusCode, const QString& description)
{
    AddResponse(QString());
    // Recording the failed attempt is what lets ConnectAndWait's condition end early and return
    // Failed.
    if (statusCode != 0) {
        FFailedAttempt = FAttempt;
        AddResponse(QStringLiteral("Connection failed: ") + description);
        return;
    }
    AddResponse(QStringLiteral("Connected. Waiting for data..."));
    AddResponse(QString());
}

void TTcpIpToolsPage::IPPort1DataIn(const QByteArray& text, bool eol)
{
    if (FAnswerCut)
        return;
    QByteArray piece = text;
    if (piece.endsWith('\r'))
        piece.chop(1);
    // The size counts the raw text including any "\r", plus one byte for the end of line, so the
    // limit is measured on what was received rather than on what is shown.
    const qint64 size = text.size() + (eol ? 1 : 0);
    // With 1,048,570 bytes counted and 10 more bytes ending a line, 11 would pass 1,048,576, so
    // only the first 6 bytes of the piece are kept before the connection is closed.
    if (FAnswerBytes + size > MaxAnswerBytes) {
        // A hostile or endless answer: show what fits, say so, and hang up.
        piece.truncate(int(qMax<qint64>(0, MaxAnswerBytes - FAnswerBytes)));
        if (!piece.isEmpty())
            FAnswerLines << DecodeText(piece);
        AddResponse(QStringLiteral("(reply cut after 1 MiB)"));
        // Once cut, later data is ignored by the early return, and the port is told to stop
        // accepting more.
        FAnswerCut = true;
        FAnswerBytes = MaxAnswerBytes;
        IPPort1->SetRaiseErrors(false);
        IPPort1->SetAcceptData(false);
        IPPort1->SetConnected(false);
        IPPort1->SetRaiseErrors(true);
        return;
    }
    FAnswerBytes += size;
    FAnswerLines << DecodeText(piece);
    // Only one zero-delay flush is queued per burst, so every line arriving before the event loop
    // runs again goes into the window in a single insert.
    if (!FFlushQueued) {
        FFlushQueued = true;
        QTimer::singleShot(0, this, [this] {
            FFlushQueued = false;
            FlushAnswer();
        });
    }
}

void TTcpIpToolsPage::IPPort1Error(int errorCode, const QString& description)
{
    Services().MessageDlg(QStringLiteral("IPPort error: ") + QString::number(errorCode), TMsgDlgType::mtError, mbOK);
}
