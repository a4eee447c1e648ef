#pragma once
// "Super Search" (TdaFilterDlg): the filter dialog's window. The user picks a field in the
// field list ("All" or only the "Searched" fields, alphabetic or logical order) and enters
// its criterion: a value with a match type, case and non-matching boxes (page "By Value"),
// or a range (page "By Range"; date pickers for date fields). The entry is checked and
// stored when the field changes (FilterCommit.h); a bad value keeps the user on it.
// The window works on a copy of the dialog's criteria; Execute takes it back after OK.
#include "controls/filter/FilterDialogView.h"
#include "controls/filter/FilterTypes.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class TDataSet;
class TRadioGroup;
class TdaDBComboBox;
class TdaDBDateTimePicker;
class TdaDBEdit;
class TdaFilterDialog;
class TdaFilterDialogView;
class TCustomEdit;

class TdaFilterDlg : public QDialog {
    Q_OBJECT
public:
    TdaFilterDlg(TdaFilterDialog* Owner, TDataSet* DataSet);
    ~TdaFilterDlg() override;

    QLabel* FieldsLbl;
    QTabBar* FieldTabSet;
    QListWidget* FieldsListBox;
    TRadioGroup* FieldOrder;
    QGroupBox* FieldCriteria;
    QTabBar* ValueRangeTabSet;
    QStackedWidget* SelectNotebook;
    QLabel* FieldValueLbl;
    TdaDBEdit* FilterValueEdit;
    TdaDBComboBox* FilterValueCombo;
    QPushButton* FilterValueClearButton;
    TRadioGroup* MatchTypeGroup;
    QFrame* Panel1;
    QCheckBox* CaseSensitive;
    QCheckBox* Nonmatching;
    QLabel* StartingRangeLbl;
    QLabel* EndingRangeLbl;
    TdaDBEdit* MinValueEdit;
    TdaDBEdit* MaxValueEdit;
    TdaDBDateTimePicker* MinDateEdit;
    TdaDBDateTimePicker* MaxDateEdit;
    QPushButton* MinValueClearButton;
    QPushButton* MaxValueClearButton;
    QPushButton* ViewButton;
    QPushButton* ClearSearchButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    const QList<TdaFieldInfo>& WorkingCriteria() const { return FCriteria; }
    bool Modified() const { return FModified; }
    TDataSet* DataSet() const { return FDataSet; }
    // The field being edited ('' for none).
    QString EditingField() const { return FEditingField; }
    // The summary window while "View Summary" shows it.
    TdaFilterDialogView* SummaryView() const { return FSummary; }

    // Commits the entry of the field being edited; False (the user kept on it) when a value
    // does not suit the field.
    bool CommitEntry();
    // Selects the field (committing first); False when the commit refused.
    bool SelectField(const QString& FieldName);
    // The match type the radio group stands for.
    TdaFilterMatchType ChosenMatch() const;

    void ViewButtonClick();
    void ClearSearchButtonClick();
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyTexts();
    void ApplyOptions();
    void FillFieldList();
    void LoadField(const QString& FieldName);
    void FieldListChanged();
    void FieldTabChanged(int Index);
    void ValueRangeTabChanged(int Index);
    void MatchTypeChanged();
    void UpdateButtons();
    void ChooseValueEditor();
    TCustomEdit* ValueEditor() const;
    // The range editors shown for the field: the plain edits, or the date pickers.
    QWidget* MinEditor() const;
    QWidget* MaxEditor() const;
    // A range bound as criterion text ('' for none): a picker's date in the regional date
    // (or date-time) text, an edit's text as typed.
    QString RangeText(QWidget* Editor) const;
    void SetRangeText(QWidget* Editor, const QString& Text);
    bool RangeHasText(QWidget* Editor) const;
    void FocusAndSelect(QWidget* Editor);
    void MoveSelection(int Delta);
    void SelectRowOf(const QString& FieldName);

    TdaFilterDialog* FOwner;
    TDataSet* FDataSet;
    QList<TdaFieldInfo> FCriteria;
    QString FEditingField;
    bool FModified = false;
    bool FDateRange = false;
    bool FUseCombo = false;
    bool FShown = false;
    bool FLoading = false;
    int FFieldTab = 0;
    QString FPictureMask;
    QStringList FComboList;
    QPointer<TdaFilterDialogView> FSummary;
};
