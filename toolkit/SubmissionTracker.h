#pragma once
// "Manual Submission Tracker" on the Search Engine Tools page: a record editor over
// "manurls.DB" (TrackerTable.h), in which the user keeps the engines and directories that
// take submissions by hand. One data-aware edit per field under the form's labels, a record
// navigator and "Help". A double click on "Url" or "Url For Submissipn" opens that address
// in the browser (http and https only).
#include <QObject>
#include <QString>

class QToolButton;
class TFormw;
class TdaDBNavigator;
class TdaDBEdit;
class TdaDataSource;
class TdaTable;

class TSubmissionTracker : public QObject {
    Q_OBJECT
public:
    // Builds the controls on `sheet` (the sub-page) and enables it.
    TSubmissionTracker(TFormw& form, QWidget* sheet);
    ~TSubmissionTracker() override;

    static constexpr int HelpContext = 81;

    TdaTable* manurls;
    TdaDataSource* dsmanurls;
    TdaDBEdit* eSiteName;
    TdaDBEdit* eSiteUrl;
    TdaDBEdit* eSubmitUrl;
    TdaDBEdit* eDescription;
    TdaDBEdit* eAdultSites;
    TdaDBEdit* eCommercialOnly;
    TdaDBEdit* eLastSubmit;
    TdaDBEdit* eUserName;
    TdaDBEdit* ePassword;
    TdaDBEdit* eComments;
    TdaDBNavigator* TrackerNavigator;
    QToolButton* TrackerHelp;

    // The window's creation: the table is opened (and made on first use).
    void OpenTable();
    // A double click on an address edit.
    void OpenAddressOf(TdaDBEdit* edit);

private:
    TFormw& Form;
};
