#pragma once
// TdaMemoDlg: the modal window in which a memo or text field is viewed or edited in full:
// one multi-line edit (`Memo`), OK and Cancel, and up to two buttons whose captions and
// actions the memo dialog component supplies. ShowMemoDialog runs it for a TdaMemoDialog,
// loads the field into it and writes the text back when it closes with OK.
//
// - The OK button starts disabled and the first change of the text enables it; a view-only
//   window shows only OK (disabled, centred under the memo unless user buttons show) and
//   closes with Esc, F2, Ctrl+Enter (the last two close as OK) or the close box.
// - In the memo, Ctrl+Enter and F2 close with OK and Esc with Cancel (the form's key
//   preview). Closing a changed memo other than by OK asks MemoChangesWarning: Yes closes,
//   No keeps the window open.
// - OK with a text the field would refuse (too long for a string field, no number for a
//   number field, a dataset that cannot be edited) shows why and keeps the window open with
//   the text; nothing is written.
#include "controls/memo/MemoDlgLayout.h"
#include "platform/widgets/KeyDispatch.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <functional>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class TdaMemoDialog;

class TdaMemoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TdaMemoDlg(QWidget* Owner = nullptr);
    ~TdaMemoDlg() override;

    QPlainTextEdit* Memo;
    QFrame* UserButtonPanel;
    QPushButton* UserButton1;
    QPushButton* UserButton2;
    QPushButton* OKBtn() const { return FOKBtn; }
    QPushButton* CancelBtn() const { return FCancelBtn; }

    // The memo dialog component the window serves, and what it applies when first shown.
    TdaMemoDialog* MemoDialog() const { return FMemoDialog; }
    void SetMemoDialog(TdaMemoDialog* Dialog) { FMemoDialog = Dialog; }
    void SetShowFont(const QFont& Font) { FFont = Font; }
    void SetShowCaption(const QString& Caption) { FCaption = Caption; }
    // Left, top, right, bottom.
    void SetWantedBounds(int Left, int Top, int Right, int Bottom);
    QRect WantedBounds() const { return FWanted; }
    // A window that is not sizeable keeps the size it shows with.
    bool Sizeable = true;
    // Asked before the window closes with OK: the reason the text cannot be written, or ''.
    std::function<QString(const QString& Text)> WriteBackError;

    // The memo's text as lines, and set from lines.
    QStringList Lines() const;
    void SetLines(const QStringList& Lines);

    // Handlers.
    void ResizeControls();
    void OKBtnClick();
    void FormCloseQuery(bool& CanClose);
    void FormShow();
    void MemoKeyDown(int& Key, TShiftState Shift);
    void UserButton1Click();
    void UserButton2Click();
    void MemoChange();

    // Closes the window with a modal result (mrOk or mrCancel) through the close query.
    void done(int Result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The form's key preview: the memo's keys, and the Esc character swallowed.
    class TFormKeys : public TKeyHandler {
    public:
        explicit TFormKeys(TdaMemoDlg* Form) : F(Form) {}
        void KeyDown(int& Key, TShiftState Shift) override;
        void KeyPress(QChar& Key) override;

    private:
        TdaMemoDlg* F;
    };

    QPointer<TdaMemoDialog> FMemoDialog;
    QFont FFont;
    QString FCaption;
    QRect FWanted{0, 0, kMemoDlgDesignWidth, kMemoDlgDesignHeight};
    QPushButton* FOKBtn;
    QPushButton* FCancelBtn;
    TFormKeys FKeys{this};
    bool FShown = false;
    bool FOKPressed = false;
    bool FClosingByOK = false;
    bool FInDone = false;
};

// Runs the memo window for Dialog with ParentForm as its owner: True when it closed with
// OK. An editable window writes its text into the field then. A DataField the dataset does
// not have raises before the window shows. The window is freed in every case.
bool ShowMemoDialog(QWidget* ParentForm, TdaMemoDialog* Dialog, bool Editable);
