#pragma once
// "Semi-Auto Search Engine Submit" on the Search Engine Tools page: for each selected page
// of the domain chosen on the publisher page, one engine's add-URL request opens in the
// browser (SubmissionAddress.h builds and checks them). The grid shows the publisher's
// file query; "Contact Info" edits the domain's contact row, whose e-mail address two of
// the engines want; before a HotBot request the site's own host is looked up.
#include <QObject>
#include <QString>

class QLineEdit;
class QToolButton;
class TFormw;
class TLxToolbar;
class TRadioGroup;
class TdaDBGrid;
class TdaDataSource;
class TskIPInfo;

class TSearchEngineSubmit : public QObject {
    Q_OBJECT
public:
    // Builds the controls on `sheet` (the sub-page) and enables it.
    TSearchEngineSubmit(TFormw& form, QWidget* sheet);
    ~TSearchEngineSubmit() override;

    static constexpr int HelpContext = 73;

    TRadioGroup* RadioGroup1;
    QLineEdit* Edit6;        // server subdirectory
    TdaDataSource* daDataSource3;
    TdaDBGrid* daDBGrid3;
    QLineEdit* Edit5;        // "Current URL"
    TLxToolbar* SubmitToolbar;
    QToolButton* button22;   // "3. Submit the selected URL(s) to the Engine (#1)"
    QToolButton* Button19;   // "Contact Info"
    QToolButton* Button25;   // "Help"
    // Looks up the site's host before a HotBot request.
    TskIPInfo* SiteLookup;

    // Binds the grid to the publisher's file query (the window's creation).
    void FormCreate();
    // "3. Submit ..." and a double click in the grid.
    void button22Click();
    // Entering the sub-page: "Contact Info" needs a domain.
    void SheetEntered();
    // The IP address of `site`'s host; empty on failure, with `error` describing it.
    QString LookupSiteAddress(const QString& site, QString& error);

private:
    TFormw& Form;
    QWidget* FSheet;
};
