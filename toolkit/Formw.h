#pragma once
// TFormw: the webmaster toolkit, one modal window with four pages: "Site Publisher",
// "TCP/IP Tools", "Search Engine Tools" and "General  FTP". The main window creates it,
// shows it modally and frees it when it closes (OpenWebmastersToolkit).
//
// The frame holds what the pages share: the status bar, help, the remembered logon
// settings (read at creation, written at closing), the current site, the lists of files to
// publish and to submit, the contact information of a domain and opening an address in
// the browser. Each page lives in files of its own (see ToolkitPage.h).
#include "platform/StringList.h"
#include "toolkit/LogonSettings.h"

#include <QDialog>
#include <functional>

class QTabWidget;
class TGeneralFtpPage;
class TPanelStatusBar;
class TQuery;
class TSearchEngineToolsPage;
class TSitePublisherPage;
class TTcpIpToolsPage;
class TToolkitPage;
class TskHTTP;

class TFormw : public QDialog {
    Q_OBJECT
public:
    explicit TFormw(QWidget* owner = nullptr);
    ~TFormw() override;

    // --- frame ---
    QTabWidget* PageControl2;
    TSitePublisherPage* SitePublisher;
    TTcpIpToolsPage* TcpIpTools;
    TSearchEngineToolsPage* SearchEngineTools;
    TGeneralFtpPage* GeneralFtp;
    TPanelStatusBar* StatusBar1;
    // The socket HTTP component the window places: its start and end show in status panel
    // 3; the window performs no action with it (web pages go through the link tree's own).
    TskHTTP* skHTTP1;
    void SetStatus(int panel, const QString& text);
    QString Status(int panel) const;
    // Selects the page with that caption.
    void ShowPage(TToolkitPage* page);

    // --- window-wide state ---
    QString ProgramDir;     // the program home, with a trailing '/'
    QString CurrentSite;    // the domain chosen on the publisher page
    TStringList PublishList;
    TStringList SubmitList;
    // A monotonic clock in milliseconds for the connect waits (tests put their own here).
    std::function<qint64()> TickCount;

    // --- settings ---
    // The boxes the logon values go into, registered by the pages that own them.
    TLogonBoxes LogonBoxes;
    void ReadSettings();
    void WriteSettings();

    // --- help and browser ---
    void ShowHelp(int context);
    bool OpenURLInBrowser(const QString& address);

    // --- contact information ---
    // "Contact Info": the row of the current site in "ainfo" (added when missing), shown in
    // the "Contact Information" dialog.
    void Button19Click();
    void ShowContactInfo(const QString& site);
    TQuery* ainfoQuery;    // the contact row (live)
    TQuery* ainfoSpare;    // runs the insert
    // Shows the contact row for editing: the record-view dialog `qainfo` ("Contact
    // Information", ContactDialog.h).
    std::function<void(TQuery& row)> ShowContactDialog;

    // The notice shown once each time the window is shown.
    static QString ActivationNotice();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Every way of closing ends here: the pages close, the settings are written.
    void done(int result) override;

private:
    void FormCreate();
    bool FNoticeShown = false;
};

// Creates the toolkit window, shows it modally and frees it (the main window's menu entry).
void OpenWebmastersToolkit(QWidget* owner);
