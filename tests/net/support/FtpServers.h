#pragma once
// Real FTP servers for the client tests, started on 127.0.0.1 and always stopped again.
// TPyFtpServer runs Debian's pyftpdlib (users alice/secret, nopass with an empty password,
// anonymous; ROOT/readonly is read-only). TVsftpdServer runs vsftpd with a generated
// configuration (anonymous uploads in ROOT/pub); it needs root and skips otherwise.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace sockettest {

class TFtpServerProcess {
public:
    virtual ~TFtpServerProcess();
    bool Running() const { return FPort != 0; }
    quint16 Port() const { return FPort; }
    // The folder the server's users see as their root.
    QString Root() const { return FRoot; }
    // Why the server could not start.
    QString Failure() const { return FFailure; }
    QString User() const { return FUser; }
    QString Password() const { return FPassword; }
    // The remote folder tests may write into.
    QString WritableDir() const { return FWritable; }
    QString Name() const { return FName; }

protected:
    void Stop();
    std::unique_ptr<QProcess> FProcess;
    QTemporaryDir FDir;
    quint16 FPort = 0;
    QString FRoot, FFailure, FUser, FPassword, FWritable, FName;
};

class TPyFtpServer : public TFtpServerProcess {
public:
    explicit TPyFtpServer(const QStringList& extraArgs = {});
};

class TVsftpdServer : public TFtpServerProcess {
public:
    TVsftpdServer();
};

} // namespace sockettest
using namespace sockettest;
