#pragma once
// Shared pieces of the FTP client tests: a watchdog that ends any wait, and a recorder of
// the client's events.
#include "net/NestedWait.h"
#include "net/SkFTP.h"

#include <QStringList>
#include <QTimer>

namespace sockettest {

struct TWaitWatchdog {
    QTimer timer;
    explicit TWaitWatchdog(int ms)
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] { NestedWait::InterruptAll(); });
        timer.start(ms);
    }
};

struct TFtpRecorder {
    QStringList trail;
    QStringList dir;
    QList<int> errors;
    qint64 lastBytes = 0;
    QByteArray data;
    int starts = 0, ends = 0;
    std::function<void(qint64)> onTransfer;

    void Bind(TskFTP& ftp)
    {
        ftp.OnFirePITrail = [this](QObject*, TPIDirections d, const QString& m) {
            trail << QString::number(int(d)) + QLatin1Char(':') + m;
        };
        ftp.OnDirList = [this](QObject*, const QString& e) { dir << e; };
        ftp.OnTransfer = [this](QObject*, qint64 n, const QByteArray& t) {
            lastBytes = n;
            data += t;
            if (onTransfer)
                onTransfer(n);
        };
        ftp.OnStartTransfer = [this](QObject*) { ++starts; };
        ftp.OnEndTransfer = [this](QObject*) { ++ends; };
        ftp.OnError = [this](QObject*, int c, const QString&) { errors << c; };
    }
    bool TrailHas(const QString& line) const { return trail.contains(line); }
};

// Runs one action and answers its code (0 = success) without raising.
inline int RunAction(TskFTP& ftp, int action)
{
    const bool was = ftp.RaiseErrors();
    ftp.SetRaiseErrors(false);
    ftp.SetAction(action);
    ftp.SetRaiseErrors(was);
    return ftp.LastErrorCode();
}

} // namespace sockettest
using namespace sockettest;
