#pragma once
// THttpPeer: tests/data/http/http_peer.py (Python's http.server) on 127.0.0.1, serving a
// temporary folder and logging every request line. Started by the test, always stopped.
// Header-only: the test binary's BREVIN_TEST_DATA names the script's folder.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

class THttpPeer {
public:
    THttpPeer()
    {
        const QString python = QStringLiteral("/usr/bin/python3");
        if (!QFileInfo::exists(python)) {
            FFailure = QStringLiteral("/usr/bin/python3 is missing");
            return;
        }
        QDir().mkpath(Root());
        FProcess = std::make_unique<QProcess>();
        FProcess->setProcessChannelMode(QProcess::SeparateChannels);
        FProcess->start(python, {QStringLiteral(BREVIN_TEST_DATA "/http/http_peer.py"), Root(), LogPath()});
        if (!FProcess->waitForStarted(5000)) {
            FFailure = QStringLiteral("python3 did not start");
            Stop();
            return;
        }
        QByteArray out;
        for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
            if (FProcess->state() == QProcess::NotRunning)
                break;
            FProcess->waitForReadyRead(100);
            out += FProcess->readAllStandardOutput();
        }
        if (!out.startsWith("PORT ")) {
            FFailure = QStringLiteral("http_peer.py did not start: ") + QString::fromUtf8(FProcess->readAllStandardError());
            Stop();
            return;
        }
        FPort = quint16(out.mid(5).trimmed().toInt());
    }
    ~THttpPeer() { Stop(); }

    bool Running() const { return FPort != 0; }
    QString Failure() const { return FFailure; }
    quint16 Port() const { return FPort; }
    // "http://127.0.0.1:<port>" followed by path.
    QString Url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(path);
    }
    // The folder the server serves.
    QString Root() const { return FDir.path() + QStringLiteral("/site"); }
    // Writes a file under the served folder.
    void Put(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Root() + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    // The request lines received so far.
    QStringList Log() const
    {
        QFile f(LogPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void ClearLog() const
    {
        QFile::remove(LogPath());
        QFile::remove(LogPath() + QStringLiteral(".query"));
    }
    // Each request's decoded path and query values, as the server's own parser reads them:
    // one JSON line {"path": ..., "query": [[name, value], ...]} per request.
    QStringList DecodedRequests() const
    {
        QFile f(LogPath() + QStringLiteral(".query"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString LogPath() const { return FDir.path() + QStringLiteral("/access.log"); }
    void Stop()
    {
        if (FProcess && FProcess->state() != QProcess::NotRunning) {
            FProcess->terminate();
            if (!FProcess->waitForFinished(3000)) {
                FProcess->kill();
                FProcess->waitForFinished(3000);
            }
        }
        FProcess.reset();
    }

    QTemporaryDir FDir;
    std::unique_ptr<QProcess> FProcess;
    quint16 FPort = 0;
    QString FFailure;
};
