#pragma once
// TskFTP: the FTP client component. The caller sets properties and assigns an action code
// to Action; the assignment returns when the action is complete (the waits keep the
// program's events flowing) and failures follow the socket family's error convention.
// A transfer's data travels over a CDataInterface, opened by the client to the server's
// passive port or by the server to the client's listening socket (active mode).
#include "net/DataInterface.h"
#include "net/IPPortMsg.h"
#include <memory>

enum TskFTPActions {
    ftpIdle = 0, ftpAbort = 1, ftpLogon = 2, ftpLogoff = 3, ftpDownload = 4, ftpUpload = 5,
    ftpDeleteFile = 6, ftpRenameFile = 7, ftpListDirectory = 8, ftpListDirectoryLong = 9,
    ftpMakeDirectory = 10, ftpRemoveDirectory = 11,
};
enum TFTPTransferModes { tmDefault = 0, tmASCII = 1, tmBinary = 2 };
enum TPIDirections { pidCommand = 0, pidReply = 1, pidInfo = 2 };

using TPITrailEvent = std::function<void(QObject* Sender, TPIDirections Direction, const QString& Message)>;
using TDirListEvent = std::function<void(QObject* Sender, const QString& DirEntry)>;
using TTransferDataEvent = std::function<void(QObject* Sender, qint64 BytesTransferred, const QByteArray& Text)>;

class TskFTP : public CIPPortMsg {
    Q_OBJECT
public:
    static constexpr int kServerReply = 141;
    static constexpr int kConnection = 142;
    static constexpr int kBusy = 143;
    static constexpr int kUploadFile = 144;
    static constexpr int kLocalFile = 145;
    // A transfer ended by ftpAbort.
    static constexpr int kAborted = 146;
    // A download whose size differs from the size the server announced.
    static constexpr int kTransferSize = 147;
    // A name, path or password holding a line end or NUL: refused, nothing sent.
    static constexpr int kBadArgument = 10022;

    explicit TskFTP(QObject* owner = nullptr);
    ~TskFTP() override;

    int Action() const { return FAction; }
    void SetAction(int code) { DoAction(code); }

    QString RemotePath();
    void SetRemotePath(const QString& path);
    QString User() const { return FUser; }
    void SetUser(const QString& s) { FUser = s; }
    QString Password() const { return FPassword; }
    void SetPassword(const QString& s) { FPassword = s; }
    QString LocalFile() const { return FLocalFile; }
    void SetLocalFile(const QString& s) { FLocalFile = s; }
    QString RemoteFile() const { return FRemoteFile; }
    void SetRemoteFile(const QString& s) { FRemoteFile = s; }
    QString AltFile() const { return FAltFile; }
    void SetAltFile(const QString& s) { FAltFile = s; }
    TFTPTransferModes TransferMode() const { return FTransferMode; }
    void SetTransferMode(int mode);
    bool Passive() const { return FPassive; }
    void SetPassive(bool on) { FPassive = on; }
    qint64 StartByte() const { return FStartByte; }
    void SetStartByte(qint64 n) { FStartByte = n; }

    TPITrailEvent OnFirePITrail;
    TDirListEvent OnDirList;
    TTransferDataEvent OnTransfer;
    TNotifyEvent OnStartTransfer;
    TNotifyEvent OnEndTransfer;

    void SetWinsockLoaded(bool on) override;
    std::unique_ptr<EskBase> CreateComponentException(int code, const QString& text) const override;
    void CloneFromComponent(const TskBase& source) override;

    // The data connection object (for tests and the socket-call seam).
    CDataInterface& DataConnection() { return *FData; }

protected:
    void FireConnected(int code) override;
    void FireDisconnected(int code) override;
    int IdleCheck() override;
    qint64 LastTransferActivity() const override;
    void FireUnsolicited(const QByteArray& line) override;

private:
    void DoAction(int code);
    int Perform(int code);
    int Logon();
    int Logoff();
    int Transfer(CDataInterface::TDataMode mode, const QString& command, const QString& argument);
    int PrepareDataConnection();
    int AbortTransfer();
    int ReadReply(const QString& command, int timeoutMs);
    // 10022 with LastError set when a text the action would send holds a line end or NUL.
    int RefuseLineBreaks(int code);
    // After a reply that never came or never ended, the replies are out of step: the
    // control connection is closed (the next action logs on again).
    void DropOutOfStep(int code);
    int FTPCommand(const QString& command, const QString& argument = {});
    void Trail(TPIDirections direction, const QString& text);
    QByteArray Reply() const { return ReplyText(); }

    std::unique_ptr<CDataInterface> FData;
    int FAction = 0;
    QString FRemotePath;
    QString FRawCommand;
    QString FUser, FPassword, FLocalFile, FRemoteFile, FAltFile;
    TFTPTransferModes FTransferMode = tmDefault;
    bool FPassive = false;
    qint64 FStartByte = 0;
    bool FTransferActive = false;
    qint64 FAnnouncedSize = -1;
    bool FAbortRequested = false;
    bool FSawAbortFailure = false;
};
