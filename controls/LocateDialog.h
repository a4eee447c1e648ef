#pragma once
// The locate dialog: the component TdaLocateDialog and its modal form TdaLocateDlg, where
// the user picks a field, types a value, chooses how it must match and searches forwards
// (LocateFieldValue). The component keeps the field, the value and the match between calls.
#include "data/CustomDialog.h"
#include "data/LocateFieldValue.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSource;
class TdaLocateDlg;

enum TdaFieldSortType { fsSortByFieldNo, fsSortByFieldName };
enum TdaDefaultButtonType { dbFindFirst, dbFindNext };
enum TdaFieldSelection { fsAllFields, fsVisibleFields };
using TdaOnInitLocateDlgEvent = std::function<void(TdaLocateDlg* Dialog)>;

class TdaLocateDialog : public TdaCustomDialog {
    Q_OBJECT
public:
    explicit TdaLocateDialog(QObject* Owner = nullptr);
    ~TdaLocateDialog() override;

    // Shows the form. True when the user found a record; False when the form was closed
    // without, and when the data source has no open dataset (after an error box).
    bool Execute() override;
    // The data source's dataset, or null.
    TDataSet* GetPrimaryDataSet() override;
    virtual void DoInitDialog();

    TDataSource* DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(TDataSource* Value) { FDataLink.SetDataSource(Value); }

    QString Caption = QStringLiteral("Locate Field Value");
    QString SearchField;
    QString FieldValue;
    TdaLocateMatchType MatchType = mtPartialMatchStart;
    bool CaseSensitive = false;
    TdaFieldSortType SortFields = fsSortByFieldName;
    TdaDefaultButtonType DefaultButton = dbFindNext;
    TdaFieldSelection FieldSelection = fsAllFields;
    bool ShowMessages = true;   // kept; the messages always show
    TdaOnInitLocateDlgEvent OnInitDialog;

    // The form while Execute shows it, else null.
    TdaLocateDlg* Form() const { return FForm; }

private:
    friend class TdaLocateDlg;
    TDataLink FDataLink;
    QPointer<TdaLocateDlg> FForm;
};

class TdaLocateDlg : public QDialog {
    Q_OBJECT
public:
    TdaLocateDlg(TdaLocateDialog* Owner, TDataSet* DataSet);

    QGroupBox* FieldValueGroup;
    QLineEdit* SearchValue;
    QGroupBox* SearchTypeGroup;
    QCheckBox* CaseSensitiveCheckBox;
    QFrame* Panel1;
    QRadioButton* ExactMatchBtn;
    QRadioButton* PartialMatchStartBtn;
    QRadioButton* PartialMatchAnyBtn;
    QGroupBox* FieldsGroup;
    QComboBox* FieldNameComboBox;
    QPushButton* FirstButton;
    QPushButton* NextButton;
    QPushButton* CancelButton;

    TDataSet* DataSet() const { return FDataSet; }
    // The field whose display label is Label ("~" read as a blank): a data field first,
    // then a calculated or lookup one; '' when none.
    QString DisplayLabelToFieldName(const QString& Label) const;
    // The match chosen by the radio buttons.
    TdaLocateMatchType ChosenMatch() const;

    void FindFirst();
    void FindNextBtnClick();
    void FieldNameComboBoxChange();
    void ApplyLocateTexts();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunLocate(bool FromBeginning);
    void SetDefaultButton(QPushButton* button);

    TdaLocateDialog* FOwner;
    TDataSet* FDataSet;
    friend class TdaLocateDialog;
    QPushButton* FDefault = nullptr;
    bool FShown = false;
    int FPickedIndex = 0;
};
