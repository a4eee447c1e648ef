#pragma once
// The lookup and search dialog components. Each shows a modal TdaLookupDlg over a dataset
// (a grid with an incremental search above it, an optional index chooser and status line,
// up to two user buttons, OK and Cancel) and answers whether the user confirmed a record.
//
// - TdaLookupDialog lists LookupTable and leaves it on the chosen record; OnCloseDialog
//   fires while it stands there.
// - TdaSearchDialog searches SearchTable: directly, or through ShadowSearchTable, a second
//   table object on the same physical table, whose record SearchTable takes after OK.
//
// Configuration mistakes are warnings; Execute then answers False and shows nothing.
#include "controls/grid/GridOptions.h"
#include "controls/lookupdialog/IncrementalSearch.h"
#include "controls/lookupdialog/LookupDlgLayout.h"
#include "data/CustomDialog.h"
#include "data/DaTable.h"
#include "platform/StringList.h"
#include "platform/db/DbTypes.h"

#include <QColor>
#include <QPointer>
#include <functional>

class QWidget;
class TDataSet;
class TdaLookupDlg;

using TdaUserButtonEvent = std::function<void(QObject* Sender, TDataSet* LookupTable)>;
using TdaOnInitDialogEvent = std::function<void(TdaLookupDlg* Dialog)>;

// Everything the form is given.
struct TLookupFormSettings {
    QString Caption;
    TStringList Selected;
    bool UseTFields = true;
    bool PictureMaskFromField = false;
    TdaDBGridOptions GridOptions = 0;
    QColor GridColor = Qt::white;
    TAlignment GridTitleAlignment = taLeftJustify;
    TdaDBLookupDlgOptions Options = 0;
    int MaxWidth = 0;
    int MaxHeight = 209;
    TdaCharCase CharCase = TdaCharCase::ecNormal;
    TdaUserButtonEvent OnUserButton1Click, OnUserButton2Click;
    TdaOnInitDialogEvent OnInitDialog, OnCloseDialog;
    std::function<void(QObject* Sender)> OnSortChange;
    QString UserButton1Caption, UserButton2Caption;
};

// Builds, runs and frees the form over DataSet; True when it closed with OK. An empty
// Selected is built from the dataset's visible fields ("DataSet for this component must be
// active." and none for an inactive dataset). With lines given and UseTFields the lines
// are applied to the dataset's fields.
bool ShowLookupForm(QWidget* ActiveForm, TDataSet* DataSet, const TLookupFormSettings& Settings);

class TdaCustomLookupDialog : public TdaCustomDialog {
    Q_OBJECT
public:
    explicit TdaCustomLookupDialog(QObject* Owner = nullptr);
    ~TdaCustomLookupDialog() override;

    // The search dialog's run (see the search dialog).
    bool Execute() override;
    TDataSet* GetPrimaryDataSet() override;

    TdaUserButtonEvent OnUserButton1Click, OnUserButton2Click;
    TdaOnInitDialogEvent OnInitDialog, OnCloseDialog;
    std::function<void(QObject* Sender)> OnSortChange;
    QString UserButton1Caption, UserButton2Caption;
    bool UseTFields = true;
    bool PictureMaskFromField = false;
    int MaxWidth = 0;
    int MaxHeight = 209;
    TAlignment GridTitleAlignment = taLeftJustify;
    TdaDBLookupDlgOptions Options = opShowOKCancel | opShowSearchBy;
    TdaDBGridOptions GridOptions = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs
                                   | dgRowSelect | dgAlwaysShowSelection | dgConfirmDelete | dgPerfectRowFit;
    QColor GridColor = Qt::white;
    QString Caption;
    TdaCharCase CharCase = TdaCharCase::ecNormal;

    const TStringList& Selected() const { return FSelected; }
    void SetSelected(const TStringList& Lines) { FSelected.Assign(Lines); }

protected:
    TLookupFormSettings FormSettings() const;
    bool RunForm(TDataSet* DataSet);
    // The dataset reference: the lookup table, or the search dialog's shadow table.
    QPointer<TDataSet> FDataSet;
    QPointer<TdaTable> FSearchTable;
    TStringList FSelected;
};

class TdaLookupDialog : public TdaCustomLookupDialog {
    Q_OBJECT
public:
    explicit TdaLookupDialog(QObject* Owner = nullptr);
    // "You must define a lookupTable." without one, "Search Table is not active." for an
    // inactive one (both False); otherwise the form over LookupTable.
    bool Execute() override;
    TDataSet* GetPrimaryDataSet() override { return LookupTable(); }
    TDataSet* GetLookupTable() const { return FDataSet; }
    TDataSet* LookupTable() const { return FDataSet; }
    void SetLookupTable(TDataSet* Table) { FDataSet = Table; }
};

class TdaSearchDialog : public TdaCustomLookupDialog {
    Q_OBJECT
public:
    explicit TdaSearchDialog(QObject* Owner = nullptr);
    TDataSet* GetPrimaryDataSet() override;
    TdaTable* SearchTable() const { return FSearchTable; }
    void SetSearchTable(TdaTable* Table) { FSearchTable = Table; }
    TdaTable* ShadowSearchTable() const;
    void SetShadowSearchTable(TdaTable* Table);
};
