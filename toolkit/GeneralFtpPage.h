#pragma once
// The "General  FTP" page: a small FTP client in the group " FTP Utility  ". The user logs
// on, sees the remote listing in `lFiles`, changes directory, downloads the selected entries
// into a local folder and uploads files chosen in the open dialog; every protocol line goes
// into the console `ListBox1`. `FTP1` is the page's own FTP client (binary transfers).
//
// GeneralFtpPage.cpp builds the page and holds the session handlers; GeneralFtpTransfers.cpp
// the downloads and uploads.
#include "platform/Command.h"
#include "toolkit/ToolkitPage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class TLxSplitter;
class TLxToolbar;
class TskFTP;

class TGeneralFtpPage : public TToolkitPage {
    Q_OBJECT
public:
    explicit TGeneralFtpPage(TFormw& form);
    ~TGeneralFtpPage() override;

    static constexpr int HelpContext = 71;

    QGroupBox* FtpUtilityGroup;
    QLineEdit* Edit9;         // host
    QLineEdit* eRemotePath;
    QLineEdit* eRemoteFile;
    QLineEdit* tUser;
    QLineEdit* tPasswd;
    QLineEdit* Edit10;        // local folder
    QLineEdit* eLocalFile;
    QCheckBox* cbPassive;
    TLxSplitter* FtpSplitter;
    QListWidget* lFiles;      // "Remote File List"
    QListWidget* ListBox1;    // "Console Viewer"
    TLxToolbar* FtpToolbar;
    QToolButton* Button23;    // "Logon"
    QToolButton* Button24;    // "Close"
    QToolButton* Button28;    // "Abort"
    QToolButton* button20;    // "Change Dir"
    QToolButton* Button27;    // "Upload"
    QToolButton* Button26;    // "Download"
    QToolButton* helpftp;     // "Help"
    TskFTP* FTP1;

    // Handlers.
    void PageEntered();
    void Button23Click();    // Logon
    void Button24Click();    // Close
    void Button28Click();    // Abort
    void button20Click();    // Change Dir
    void Button26Click();    // Download
    void Button27Click();    // Upload
    void lFilesClick(QListWidgetItem* item);

    // True between a successful logon and "Close".
    bool LoggedOn() const { return FLoggedOn; }
    // The listed entry an item of `lFiles` stands for (its text may show it cleaned up).
    static QString EntryOf(const QListWidgetItem* item);
    // A listed name as the console shows it: control characters as '?', at most 80 characters.
    static QString Printable(const QString& name);

    void FormCreate() override;
    void FormClose() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Console(const QString& line);
    void SetLoggedOn(bool on);
    void AddListEntry(const QString& entry);
    void BindEvents();

    bool FLoggedOn = false;
    bool FAbortRequested = false;
    TBusyFlag FBusy;
};
