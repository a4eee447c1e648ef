#pragma once
// "Brevin Tables": the table editor (Tools > "Ta&bles"). One grid `tabgrd` edits the lookup
// list a toolbar button chooses (robot texts, site classes, ratings, key words,
// distribution; the schema table read-only); the current domain's default rows open in the
// record-view dialogs `defsettings` and `defkeys`; "Dublin Core" opens the Dublin Core
// lookup-table editor.
//
// What is typed is posted when another table is chosen and when the window closes; a row
// that cannot be posted is shown and keeps the window open.
#include "platform/StringList.h"

#include <QDialog>
#include <vector>

class QToolButton;
class TdaDataSource;
class TdaDBGrid;
class TdaDBNavigator;
class TdaRecordViewDialog;
class TdaQuery;
class TLxToolbar;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    // `currentSite`: the main window's domain ("Not Selected" before one is chosen).
    explicit TForm3(const QString& currentSite, QWidget* parent = nullptr);
    ~TForm3() override;

    // A lookup table of the toolbar: its button, query, data source and caption.
    struct TTableChoice {
        QToolButton* Button = nullptr;
        TdaQuery* Query = nullptr;
        TdaDataSource* Source = nullptr;
        QString Caption;
    };
    // In toolbar order: "S-Bot Text", "Site Class", "Ratings", "Key Words", "Distribution",
    // "Custom".
    const std::vector<TTableChoice>& Tables() const { return FTables; }

    TLxToolbar* Toolbar = nullptr;
    QToolButton* SBotTextButton = nullptr;        // "S-Bot Text"
    QToolButton* SiteClassButton = nullptr;       // "Site Class"
    QToolButton* RatingsButton = nullptr;         // "Ratings"
    QToolButton* KeyWordsButton = nullptr;        // "Key Words"
    QToolButton* DistributionButton = nullptr;    // "Distribution"
    QToolButton* DefaultTagsButton = nullptr;     // "Default Tags"
    QToolButton* DublinCoreButton = nullptr;      // "Dublin Core"
    QToolButton* DefaultKeyWordsButton = nullptr; // "Default key words"
    QToolButton* CloseButton = nullptr;           // "Close"
    QToolButton* HelpButton = nullptr;            // "Help"
    QToolButton* CustomButton = nullptr;          // "Custom"
    TdaDBNavigator* tabnav = nullptr;             // follows the grid's data source
    TdaDBGrid* tabgrd = nullptr;

    TdaQuery* deftagset = nullptr;       // the domain's DefaultTagSettings row (live)
    TdaQuery* kwset = nullptr;           // the domain's DefaultKeySettings row (live)
    TdaDataSource* deftagsrc = nullptr;  // defsettings' data source
    TdaDataSource* kwsrc = nullptr;      // defkeys' data source
    TdaRecordViewDialog* defsettings = nullptr; // "Default Tags" over deftagsrc
    TdaRecordViewDialog* defkeys = nullptr;     // the default key words over kwsrc

    // The record-view dialogs' fields: "field TAB width TAB label" lines.
    static TStringList DefSettingsSelected();
    static TStringList DefKeysSelected();

    void FormShow();
    // A table button: its query opens and the grid shows it.
    void ShowTable(int index);
    void DefaultTagsClick();
    void DefaultKeyWordsClick();
    void DublinCoreClick();
    void CloseClick();

    // Posts what is being typed in the editor's queries; false (shown) when a row cannot be
    // posted.
    bool PostEdits();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TdaQuery* MakeQuery(const char* name, const QString& sql, bool live);
    TdaRecordViewDialog* MakeRecordView(const char* name, TdaDataSource* source, const TStringList& selected,
                                        const QString& caption);

    QString FCurrentSite;
    std::vector<TTableChoice> FTables;
    bool FShown = false;
};
