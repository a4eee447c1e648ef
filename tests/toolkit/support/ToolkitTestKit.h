#pragma once
// Helpers for the toolkit window's tests: a line responder on 127.0.0.1 (a Python process
// that records the line it receives), ports that refuse or never complete a connect, a
// catcher for addresses handed to the browser, and an event-pumping wait.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QUrl>
#include <functional>
#include <memory>

class TMainData;

namespace toolkittest {

// The main window's session and database, opened in the current program home: the toolkit
// window reaches its tables through them.
class TToolkitDatabase {
public:
    TToolkitDatabase();
    ~TToolkitDatabase();
    TMainData& Data() { return *FData; }

private:
    std::unique_ptr<TMainData> FData;
};

class TLinePeer {
public:
    // mode and n as tests/data/toolkit/line_peer.py takes them.
    explicit TLinePeer(const QString& mode, int n = 0);
    ~TLinePeer();
    quint16 Port() const { return FPort; }
    // Why the peer did not start (empty when it runs).
    QString Failure() const { return FFailure; }
    // "127.0.0.1:<port>"
    QString Address() const;
    // The lines received so far, line ends included.
    QList<QByteArray> Received();

private:
    std::unique_ptr<QProcess> FProcess;
    QByteArray FOutput;
    quint16 FPort = 0;
    QString FFailure;
};

// A port on 127.0.0.1 whose listen queue is full: a connect to it stays pending.
class THangingPort {
public:
    THangingPort();
    ~THangingPort();
    quint16 Port() const { return FPort; }

private:
    int FListen = -1;
    int FFillers[2] = {-1, -1};
    quint16 FPort = 0;
};

// A port nothing listens on.
quint16 RefusedPort();

// Pumps events until pred() holds; false after timeoutMs.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 10000);

// Catches the addresses opened through QDesktopServices for http, https and file, so
// nothing is ever opened during tests.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    TUrlCatcher();
    ~TUrlCatcher() override;
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};

} // namespace toolkittest
using namespace toolkittest;
