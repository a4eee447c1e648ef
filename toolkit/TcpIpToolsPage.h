#pragma once
// The "TCP/IP Tools" page: whois, ping and finger on the sub-page "Basic Utils" (inner pages
// "Basic Whois", "Ping" and "Server Finger" above the shared results window `mresponse`),
// and host lookup on the sub-page "Host Lookup". Its components: `IPPort1` (TCP, whois and
// finger), `ICMPPort1` with `Timer1` (ping) and `IPInfo1` (host lookup).
//
// The frame and the shared parts are here; each inner page is built and handled in a file
// of its own: WhoisTool.cpp, PingTool.cpp, FingerTool.cpp, HostLookupTool.cpp.
#include "toolkit/ToolkitPage.h"

#include <QStringList>
#include <set>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class TLxSplitter;
class TdaDBRichEdit;
class TskICMPPort;
class TskIPInfo;
class TskIPPort;

class TTcpIpToolsPage : public TToolkitPage {
    Q_OBJECT
public:
    explicit TTcpIpToolsPage(TFormw& form);
    ~TTcpIpToolsPage() override;

    // Window creation: the first whois server into its box, the start-up host lookup.
    void FormCreate() override;
    // Closing: ping stops, a connection or connect wait ends.
    void FormClose() override;

    // --- sub-pages ---
    QWidget* BasicUtilsSheet;
    QWidget* HostLookupSheet;
    TLxSplitter* BasicUtilsSplitter;
    QTabWidget* BasicUtilsPages;   // "Basic Whois", "Ping", "Server Finger"
    TdaDBRichEdit* mresponse;      // the results of whois, finger and ping (unbound, plain text)

    // --- Basic Whois ---
    QLineEdit* tDomain;
    QComboBox* luh;
    QPushButton* WhoisLookup;
    QPushButton* WhoisHelp;
    QStringList WhoisServers;      // the list the server box is filled from
    void WhoisLookupClick();
    void WhoisQuery();

    // --- Ping ---
    QLineEdit* thostn;
    QLineEdit* tInterval;
    QPushButton* PingStart;
    QPushButton* PingStop;
    QPushButton* PingHelp;
    void PingStartClick();
    void PingStopClick();
    void Timer1Timer();
    // The echo data of each request: 64 characters, the first four carrying the request's
    // identifier and sequence number.
    static const QByteArray EchoData;

    // --- Server Finger ---
    QLineEdit* tHost;
    QPushButton* FingerLookup;
    QPushButton* FingerHelp;
    void FingerQuery();

    // --- Host Lookup ---
    QLineEdit* THOST22;
    QListWidget* lTrack;
    QPushButton* HostLookup;
    QPushButton* ResetAll;
    QPushButton* HostLookupHelp;
    QStringList PendingList;       // request numbers of the lookups started, as text
    void HostLookupClick();
    void ResetAllClick();

    // --- components ---
    TskIPPort* IPPort1;
    TskICMPPort* ICMPPort1;
    QTimer* Timer1;
    TskIPInfo* IPInfo1;

    // Adds a line to the results window (after the answer lines still waiting).
    void AddResponse(const QString& line);
    // Empties the results window.
    void ClearResponses();
    // Shows the answer lines that arrived since the last time the event loop ran.
    void FlushAnswer();
    // Adds text as paragraphs at the end of the results window.
    void AppendToResponses(const QString& text);

    // The longest whois or finger answer shown; the connection is closed after it.
    static constexpr qint64 MaxAnswerBytes = 1 << 20;
    // How long a whois or finger connect may take, in milliseconds of TFormw::TickCount.
    static constexpr qint64 ConnectTimeoutMs = 15000;

private:
    enum class TConnectOutcome { Connected, Failed, TimedOut, Abandoned };

    QWidget* BuildWhoisPage();
    QWidget* BuildPingPage();
    QWidget* BuildFingerPage();
    void BuildHostLookupPage();

    // Starts a connect of IPPort1 to host:port (closing what is open) and waits until it
    // ends; throws EskIPPort for refused starts.
    TConnectOutcome ConnectAndWait(const QString& host, quint16 port, const QString& connectingLine);
    void IPPort1Connected(int statusCode, const QString& description);
    void IPPort1DataIn(const QByteArray& text, bool eol);
    void IPPort1Error(int errorCode, const QString& description);
    void ICMPPort1DataIn(quint8 type, quint8 code, const QByteArray& data, const QString& source);
    void IPInfo1RequestComplete(int requestId, int statusCode, const QString& description);

    // Each whois or finger query is an attempt; a newer one supersedes the wait of an older.
    int FAttempt = 0;
    int FFailedAttempt = 0;
    qint64 FAnswerBytes = 0;
    bool FAnswerCut = false;
    // Answer lines arrive in bursts; they go into the results window together.
    QStringList FAnswerLines;
    bool FFlushQueued = false;
    // The ping in progress: its identifier and the sequence numbers still unanswered.
    quint16 FPingId = 0;
    quint16 FPingSequence = 0;
    std::set<quint16> FPingOutstanding;
};
