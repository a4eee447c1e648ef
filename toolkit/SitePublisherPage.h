#pragma once
// The "Site Publisher" page: the publisher's toolbar above the sub-pages "Publisher" and
// "Publish Log". The user picks a domain, selects its files in `daDBGrid1`, logs on with
// the connect settings and presses "Publish": every selected file is uploaded into the
// current remote directory (PublishRun.h). Every protocol line, transfer and error of
// `TagFtp` goes into the trace `ltrace` on "Publish Log", which is saved as "taglog.pub" in
// the program home after each run.
//
// SitePublisherPage.cpp builds the page, the trace and the session handlers (logon,
// logoff, abort, change directory); PublisherSheet.cpp the "Publisher" sub-page with the
// domain and file handlers; PublisherPublish.cpp the publish command.
#include "platform/Command.h"
#include "toolkit/ToolkitPage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class TLxToolbar;
class TRadioGroup;
class TStandInLookupCombo;
class TdaDBGrid;
class TdaDataSource;
class TdaQuery;
class TskFTP;

class TSitePublisherPage : public TToolkitPage {
    Q_OBJECT
public:
    explicit TSitePublisherPage(TFormw& form);
    ~TSitePublisherPage() override;

    static constexpr int HelpContext = 69;

    TLxToolbar* PublisherToolbar;
    QToolButton* button8;        // "Logon"
    QToolButton* Button9;        // "Logoff"
    QToolButton* button10;       // "Abort"
    QToolButton* button14;       // "Change Dir"
    QToolButton* button11;       // "Select All" / "Clear All"
    QToolButton* button12;       // "Publish"
    QToolButton* SpeedButton1;   // "Close"
    QToolButton* button13;       // "Help"
    QWidget* PublisherSheet;     // "Publisher"
    QWidget* PublishLogSheet;    // "Publish Log"

    // "Publisher"
    QLabel* DomainLabel;
    // STAND-IN: the library's lookup combo takes its place once it exists.
    TStandInLookupCombo* tslu;
    TdaQuery* daQuery1;          // the domains: "Select * From TagSite"
    TdaDataSource* daDataSource1;
    TdaQuery* daQuery2;          // the chosen domain's files
    TdaDataSource* daDataSource2;
    TdaDBGrid* daDBGrid1;
    QGroupBox* ConnectSettings;  // " Connect  Settings"
    QLineEdit* Edit1;            // user
    QLineEdit* Edit2;            // password
    QLineEdit* Edit3;            // host
    QLineEdit* Edit4;            // remote path
    QCheckBox* FirewallBox;      // "I use a firewall" (no effect)
    TRadioGroup* rgTransfMode;   // "Transfer mode"
    // "Publish Log"
    QListWidget* ltrace;
    TskFTP* TagFtp;

    QLineEdit* PasswordBox() const { return Edit2; }
    // True between a successful logon and "Logoff" (the "Logon" button is disabled then).
    bool LoggedOn() const;
    // The trace, line by line.
    QStringList TraceLines() const;
    void Trace(const QString& line);

    // Handlers.
    void tsluDropDown();
    void tsluCloseUp();
    void button11Click();   // Select All / Clear All
    void button8Click();    // Logon
    void Button9Click();    // Logoff
    void button10Click();   // Abort
    void button14Click();   // Change Dir
    void rgTransfModeClick();
    void button12Click();   // Publish
    void SpeedButton1Click();
    void button13Click();

    // Adds a toolbar button before "Close" and "Help".
    QToolButton* AddToolbarButton(const char* name, const QString& caption);

    // The window's creation: the working buttons start disabled, the logon boxes are
    // registered. OpenDomains runs after the tracker table has been opened.
    void FormCreate() override;
    void OpenDomains();
    void FormClose() override;

private:
    void BuildPublisherSheet();
    void BindTrace();
    void SetWorkingButtons(bool loggedOn);

    bool FAbortRequested = false;
    bool FScrollPending = false;
    TBusyFlag FPublishing;
};
