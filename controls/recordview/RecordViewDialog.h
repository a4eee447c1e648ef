#pragma once
// TdaRecordViewDialog: shows the current record of a dataset as a form, one label and one
// data-aware control per field, laid out in one column (labels left) or in flowing rows
// (labels above), with its own record navigator and optional OK and Cancel. Execute builds
// the window (TdaRecordViewForm) each time; modal by default.
//
// Closing with Cancel never writes a control's text into its field; an edit the dialog began
// is cancelled. OK writes the focused edit's text and, with rvokAutoPostRec, posts; a post
// the database refuses leaves the window open with the values.
#include "controls/recordview/RecordViewTypes.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/navigator/NavTypes.h"
#include "controls/recordview/RecordViewForm.h"
#include "data/CustomDialog.h"
#include "platform/StringList.h"
#include "platform/db/DataLink.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <functional>

class QMenuBar;
class TDataSet;
class TDataSource;
class TField;
class TdaDBNavigator;
class TdaRecordViewForm;

class TdaRecordViewDialog : public TdaCustomDialog {
    Q_OBJECT
public:
    using TFormEvent = std::function<void(TdaRecordViewForm* Form)>;
    using TBeforeCreateControlEvent = std::function<void(TdaRecordViewForm* Form, TField* Field, bool& Accept)>;
    using TAfterCreateControlEvent = std::function<void(TdaRecordViewForm* Form, TField* Field, QWidget* Control)>;
    using TCancelWarningEvent = std::function<void(TdaRecordViewForm* Form, bool& CanClose)>;

    explicit TdaRecordViewDialog(QObject* Owner = nullptr);
    ~TdaRecordViewDialog() override;

    // Builds and shows the window. False (after a warning) without an open dataset; modal:
    // True when the window closed with OK; not modal: True, or False when the window of an
    // earlier run is still open (it is brought to the front). A Selected width that is not
    // a number raises EConvertError before anything is built.
    bool Execute() override;
    TDataSet* GetPrimaryDataSet() override;

    TDataSource* DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(TDataSource* Value) { FDataLink.SetDataSource(Value); }

    // Lines "FieldName TAB width TAB label TAB read-only ("T")"; empty: every field.
    TStringList Selected;
    // Lines "FieldName;Kind;params" (CheckBox;checked;unchecked, CustomEdit / LookupCombo /
    // Combo / RichEdit;name of a control of the owner window to lend).
    TStringList ControlType;
    bool ControlInfoInDataset = true;
    TdaEditSpacing EditSpacing;
    TdaMargin Margin;
    TdaFormPosition FormPosition;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    TdaRecordViewStyle Style = rvsVertical;
    TdaRecordViewOptions Options = DefaultRecordViewOptions;
    TdaRecordViewOKCancelOptions OKCancelOptions{rvokShowOKCancel, rvokAutoPostRec, rvokAutoCancelRec};
    QFont Font;
    QFont LabelFont;
    QString Caption = QStringLiteral("Record View");
    QColor ReadOnlyColor;          // invalid: the palette's inactive caption text colour
    QPointer<QMenuBar> Menu;
    TdaNavButtonStyles NavigatorButtons = NavigationStyles;
    bool NavigatorFlat = true;
    int LinesPerMemoControl = 2;

    TdaDBNavigator* Navigator() const { return FNavigator; }
    // A navigator of the caller's to show in the window instead of a new one; hidden outside.
    void SetNavigator(TdaDBNavigator* Value);
    // Accepted for compatibility; writing it has no effect.
    void SetNavigatorVisibleButtons(unsigned) {}

    TBeforeCreateControlEvent OnBeforeCreateControl;
    TAfterCreateControlEvent OnAfterCreateControl;
    TFormEvent OnInitDialog;
    TFormEvent OnCloseDialog;
    TCancelWarningEvent OnCancelWarning;

    // The window while it exists.
    TdaRecordViewForm* Form() const { return FForm; }

    virtual bool IsSingleLineEdit(QWidget* Control) const;
    virtual void DoBeforeCreateControl(TdaRecordViewForm* Form, TField* Field, bool& Accept);
    virtual void DoAfterCreateControl(TdaRecordViewForm* Form, TField* Field, QWidget* Control);
    virtual void DoInitDialog(TdaRecordViewForm* Form);
    virtual void DoCloseDialog(TdaRecordViewForm* Form);
    virtual void DoCancelWarning(TdaRecordViewForm* Form, bool& CanClose);
    // OK and Cancel buttons.
    virtual void CloseWithOK();
    virtual void CloseWithCancel();

    // The ControlType list the dialog reads: the dataset's with ControlInfoInDataset, else
    // its own.
    const TStringList* ControlTypeList() const;

private:
    friend class TdaRecordViewForm;
    TDataLink FDataLink;
    QPointer<TdaDBNavigator> FNavigator;
    QPointer<TdaRecordViewForm> FForm;
};
