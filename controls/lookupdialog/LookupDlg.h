#pragma once
// TdaLookupDlg: the lookup and search dialogs' modal window. From the top: the search label
// and the incremental search edit (the index chooser beside it with opGroupControls), the
// grid, the status line (table name, record position), the chooser under them without
// grouping, the user buttons' panel at the left and OK / Cancel at the right. The positions
// come from LookupDlgLayout.
//
// Keys reach the form first (key preview): outside the chooser, Enter closes with OK and
// Page Up / Page Down / Up / Down move the grid; Enter or Escape released in the chooser
// closes its list and returns to the search edit. A double click on a grid that cannot be
// edited closes with OK (not on a memo cell, unless the grid opens no memo dialog).
// Closing is refused while the chooser's list is open; otherwise a pending search is
// finished and OnCloseDialog fires, the dataset still on the chosen record.
#include "controls/lookupdialog/KeyCombo.h"
#include "controls/lookupdialog/LookupDialog.h"
#include "controls/lookupdialog/LookupDlgLayout.h"
#include "platform/widgets/KeyDispatch.h"

#include <QDialog>
#include <QFrame>
#include <QPointer>

class QLabel;
class QPushButton;
class TDataSet;
class TdaDBGrid;
class TdaDataSource;
class TdaIncrementalSearch;
class TdaLookupDlg;

// The index chooser of the dialog: Down opens its list; a choice also reaches the form.
class TdaTempKeyCombo : public TdaKeyCombo {
    Q_OBJECT
public:
    TdaTempKeyCombo(TdaLookupDlg* Form, QWidget* parent);
    void Change() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TdaLookupDlg* FForm;
};

// A two-section status header: the table name and the record position.
class TdaStatusHeader : public QFrame {
    Q_OBJECT
public:
    explicit TdaStatusHeader(QWidget* parent);
    QString SectionText(int Index) const;
    void SetSectionText(int Index, const QString& Text);

private:
    QLabel* FSections[2];
};

class TdaLookupDlg : public QDialog {
    Q_OBJECT
public:
    explicit TdaLookupDlg(QWidget* Owner = nullptr);
    ~TdaLookupDlg() override;

    QLabel* SearchCharacterLabel;
    TdaIncrementalSearch* daIncrementalSearch1;
    QLabel* SortByLabel;
    TdaDBGrid* daDBGrid1;
    TdaStatusHeader* StatusHeader;
    QFrame* UserButtonPanel;
    QPushButton* UserButton1;
    QPushButton* UserButton2;
    TdaDataSource* DataSource1;
    TdaTempKeyCombo* daKeyCombo1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Form state, set before the window shows.
    TdaDBLookupDlgOptions Options = 0;
    int MaxWidth = 0;
    int MaxHeight = 360;
    QPointer<TDataSet> DataSet;
    // The window's position; an OnInitDialog handler may move it.
    int FormLeft = 0;
    int FormTop = 0;
    TdaUserButtonEvent OnUserButton1Click, OnUserButton2Click;
    TdaOnInitDialogEvent OnInitDialog, OnCloseDialog;
    std::function<void(QObject* Sender)> OnSortChange;

    // Steps of the first showing; each is public so the window can be checked without one.
    void DoShow();
    void Activate();
    void ArrangeColumnsForIndex();
    void SetDefaultSearchField();
    void Layout(bool OnlyWidths);
    // The inputs Layout takes from the controls, and what it gave last.
    TLookupLayoutInput LayoutInput() const;
    const TLookupLayout& LastLayout() const { return FLastLayout; }
    bool StatusLineShown() const;
    void UpdateStatusLine();

    // Handlers.
    void FormKeyDown(int& Key, TShiftState Shift);
    void FormKeyUp(int& Key, TShiftState Shift);
    void FormCloseQuery(bool& CanClose);
    void daDBGrid1DblClick();
    void daDBGrid1MouseDown(int X, int Y);
    void daDBGrid1ColumnMoved();
    void daKeyCombo1Change();
    void UserButton1Click();
    void UserButton2Click();
    void DataSource1DataChange();

    // Every way of closing (OK, Cancel, Escape, Enter, the close box) comes here.
    void done(int Result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class TFormKeys : public TKeyHandler {
    public:
        explicit TFormKeys(TdaLookupDlg* Form) : F(Form) {}
        void KeyDown(int& Key, TShiftState Shift) override { F->FormKeyDown(Key, Shift); }
        void KeyUp(int& Key, TShiftState Shift) override { F->FormKeyUp(Key, Shift); }

    private:
        TdaLookupDlg* F;
    };
    void ApplyLibraryTexts();

    TFormKeys FKeys{this};
    TLookupLayout FLastLayout;
    int FRememberedLeft = -1;
    bool FShown = false;
    bool FActivated = false;
    bool FMemoPress = false;
};
