/*
 * Builds and runs the modal memo window. The constructor lays out the memo, a hidden user-button
 * panel and hidden OK and Cancel buttons. ShowMemoDialog fills the window from the TdaMemoDialog
 * and its field, then exec shows it, and the first showEvent applies font, caption, placement and
 * user buttons, fires the component's init event and starts watching text changes. Every close
 * routed through done, whether from the buttons, the memo's keys or the close box via reject,
 * passes FormCloseQuery and, for OK, the WriteBackError check. After exec the component's close
 * event fires, and a confirmed editable window writes its text into the field.
 */
#include "controls/memo/MemoDlg.h"
#include "controls/memo/MemoDialog.h"
#include "controls/memo/MemoField.h"
#include "data/DialogButton.h"
#include "data/Intl.h"
#include "platform/Services.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/KeyPreview.h"

#include <QApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <memory>

TdaMemoDlg::TdaMemoDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("daMemoDlg"));
    setWindowTitle(QStringLiteral("Dialog"));
    resize(kMemoDlgDesignWidth, kMemoDlgDesignHeight);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(6, 6, 545, 321);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setTabChangesFocus(false);   // Tab is typed into the memo

    UserButtonPanel = new QFrame(this);
    UserButtonPanel->setObjectName(QStringLiteral("UserButtonPanel"));
    UserButtonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    UserButtonPanel->resize(237, kMemoDlgUserPanelHeight);
    UserButtonPanel->hide();
    // The user buttons are centred vertically in their panel: (41 - 26) / 2 = 7.
    const int buttonTop = (kMemoDlgUserPanelHeight - kMemoDlgUserButtonHeight) / 2;
    UserButton1 = new QPushButton(UserButtonPanel);
    UserButton1->setObjectName(QStringLiteral("UserButton1"));
    UserButton1->setGeometry(10, buttonTop, kMemoDlgUserButtonWidth, kMemoDlgUserButtonHeight);
    UserButton1->hide();
    UserButton2 = new QPushButton(UserButtonPanel);
    UserButton2->setObjectName(QStringLiteral("UserButton2"));
    UserButton2->setGeometry(114, buttonTop, kMemoDlgUserButtonWidth, kMemoDlgUserButtonHeight);
    UserButton2->hide();
    connect(UserButton1, &QPushButton::clicked, this, [this] { UserButton1Click(); });
    connect(UserButton2, &QPushButton::clicked, this, [this] { UserButton2Click(); });

    // OK and Cancel end the window with their modal result (through done and the close
    // query); both start hidden and ResizeControls shows them.
    FOKBtn = CreateDialogButton(this, dbkOK);
    FOKBtn->setObjectName(QStringLiteral("OKBtn"));
    FCancelBtn = CreateDialogButton(this, dbkCancel);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    setTabOrder(Memo, FOKBtn);
    setTabOrder(FOKBtn, FCancelBtn);
}

TdaMemoDlg::~TdaMemoDlg() = default;

void TdaMemoDlg::SetWantedBounds(int Left, int Top, int Right, int Bottom)
{
    // Right and bottom come in exclusive, while QRect's corner constructor takes inclusive
    // corners; e.g. (10, 20, 571, 416) gives width 561 and height 396.
    FWanted = QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1));
}

// An empty memo gives a list with one empty line, since split keeps empty parts.
QStringList TdaMemoDlg::Lines() const { return Memo->toPlainText().split(QLatin1Char('\n')); }

void TdaMemoDlg::SetLines(const QStringList& Lines) { Memo->setPlainText(Lines.join(QLatin1Char('\n'))); }

// ---- showing and sizing --------------------------------------------------------------------

void TdaMemoDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TdaMemoDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ResizeControls();
}

void TdaMemoDlg::FormShow()
{
    // showEvent runs on every show, e.g. after the window is minimised and restored, so FShown
    // lets the setup below run only once.
    if (FShown)
        return;
    FShown = true;
    new TKeyPreview(this, &FKeys);
    Memo->setFont(FFont);
    setWindowTitle(FCaption);

    // With a TdaMemoDialog's default bounds (left 0, top 0, 561 by 396), the placement applies the
    // size only and centres the window.
    const TMemoDlgPlacement place = MemoDlgPlacement(FWanted.left(), FWanted.top());
    const int width = FWanted.width(), height = FWanted.height();
    // Left and top place the window's frame, as a window's position does.
    if (place.ApplyPosition)
        move(FWanted.left(), FWanted.top());
    if (place.ApplySize)
        resize(width, height);
    // The window is fixed after the size above is applied, so a non-sizeable window keeps the
    // wanted size rather than the designed one.
    if (!Sizeable)
        setFixedSize(size());
    if (place.ScreenCentre)
        if (QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
            const QRect frame = frameGeometry();
            // The outer frame, caption included, is centred in the screen's available area, not
            // the client area.
            move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
        }

    // The captions were set by ShowMemoDialog before exec, so the panel shows here only for
    // buttons that have one.
    const TMemoDlgUserButtons user = MemoDlgUserButtons(UserButton1->text(), UserButton2->text(), Memo->geometry());
    if (user.PanelShown) {
        UserButtonPanel->setGeometry(user.Panel);
        UserButtonPanel->show();
        // Only x changes here; y stays the constructor's vertical centring inside the panel.
        UserButton1->move(user.Button1Left, UserButton1->y());
        UserButton1->setVisible(user.Button1Shown);
        UserButton2->move(user.Button2Left, UserButton2->y());
        UserButton2->setVisible(user.Button2Shown);
    }

    QFont f = font();
    const TFontStyles style = GlobalIntl()->DialogFontStyle;
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    setFont(f);
    // The memo's font is set again after the window's font, so the dialog font style does not
    // override it.
    Memo->setFont(FFont);

    if (FMemoDialog) {
        // Dialog() must name this window before DoInitDialog, so init handlers and the popup's
        // caret restore can reach the memo.
        FMemoDialog->SetDialog(this);
        FMemoDialog->DoInitDialog();
    }
    // Cleared after the field text and any init handler's changes are in, so only later edits
    // count for the close query.
    Memo->document()->setModified(false);
    // Connected only now, so loading the field's text before exec does not enable OK.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] { MemoChange(); });
    // Laid out here because both buttons are still hidden; ResizeControls is what shows them.
    ResizeControls();
    Memo->setFocus(Qt::OtherFocusReason);
}

void TdaMemoDlg::ResizeControls()
{
    const bool userCaptions = !UserButton1->text().isEmpty() || !UserButton2->text().isEmpty();
    const TMemoDlgPositions p =
        MemoDlgPositions(width(), height(), FOKBtn->width(), FCancelBtn->width(), Memo->isReadOnly(), userCaptions);
    Memo->setGeometry(p.Memo);
    FOKBtn->move(p.OKLeft, p.ButtonTop);
    FCancelBtn->move(p.CancelLeft, p.ButtonTop);
    // The panel moves only when shown, and only vertically; its left stays where FormShow put it.
    if (!UserButtonPanel->isHidden())
        UserButtonPanel->move(UserButtonPanel->x(), p.PanelTop);
    if (p.CancelShown)
        FCancelBtn->show();
    FOKBtn->show();
}

// ---- keys, buttons, closing ----------------------------------------------------------------

void TdaMemoDlg::TFormKeys::KeyDown(int& Key, TShiftState Shift)
{
    // Shortcuts act only on keys typed into the memo itself; with a button focused, KeyDown leaves
    // them alone.
    if (QApplication::focusWidget() == F->Memo)
        F->MemoKeyDown(Key, Shift);
}

void TdaMemoDlg::TFormKeys::KeyPress(QChar& Key)
{
    if (Key.unicode() == 27)
        Key = QChar();
}

void TdaMemoDlg::MemoKeyDown(int& Key, TShiftState Shift)
{
    // Setting Key to 0 consumes the key so the memo does not also type or act on it.
    if ((Key == VK_RETURN && (Shift & ssCtrl)) || Key == VK_F2) {
        Key = 0;
        OKBtnClick();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // Esc goes through done like any close, so a changed text still raises the warning and can
        // keep the window open.
        done(mrCancel);
    }
}

void TdaMemoDlg::OKBtnClick()
{
    FOKPressed = true;
    // FClosingByOK makes done treat this close as OK and makes FormCloseQuery skip the change
    // warning.
    FClosingByOK = true;
    done(mrOk);
}

void TdaMemoDlg::MemoChange() { FOKBtn->setEnabled(true); }

void TdaMemoDlg::UserButton1Click()
{
    if (FMemoDialog && FMemoDialog->OnUserButton1Click)
        FMemoDialog->OnUserButton1Click(this, Memo);
}

void TdaMemoDlg::UserButton2Click()
{
    if (FMemoDialog && FMemoDialog->OnUserButton2Click)
        FMemoDialog->OnUserButton2Click(this, Memo);
}

void TdaMemoDlg::FormCloseQuery(bool& CanClose)
{
    CanClose = true;
    if (Memo->document()->isModified() && !FClosingByOK)
        CanClose = Services().MessageDlg(GlobalIntl()->UserMessages()->MemoChangesWarning, TMsgDlgType::mtConfirmation,
                                         mbYesNo)
                   == mrYes;
    // Reset after every query, so a close that follows an OK refused by WriteBackError asks the
    // warning again unless it is itself an OK.
    FClosingByOK = false;
}

void TdaMemoDlg::done(int Result)
{
    // A nested call while one close is being processed, or a call while the window is hidden,
    // returns at once.
    if (FInDone || !isVisible())
        return;
    FInDone = true;
    // TReset clears FInDone on every return path, including the early returns below.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FInDone};
    // Any result other than mrOk counts as cancel unless OKBtnClick flagged OK; e.g. the close
    // box's reject passes 0 and ends as mrCancel.
    const bool byOK = Result == mrOk || FClosingByOK;
    FClosingByOK = byOK;
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose)
        return;
    if (byOK && WriteBackError) {
        const QString error = WriteBackError(Memo->toPlainText());
        if (!error.isEmpty()) {
            Services().ErrorBox(error);
            // On a refused text the window stays open with that text, and focus goes back to the
            // memo for correction.
            Memo->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Results are reduced to mrOk or mrCancel, so exec() == mrOk in ShowMemoDialog is the single
    // test of confirmation.
    QDialog::done(byOK ? mrOk : mrCancel);
}

// ---- running it ----------------------------------------------------------------------------

bool ShowMemoDialog(QWidget* ParentForm, TdaMemoDialog* Dialog, bool Editable)
{
    auto form = std::make_unique<TdaMemoDlg>(ParentForm);
    // A stay-on-top owner gets a stay-on-top memo window, so the memo window does not open behind
    // it.
    if (ParentForm && (ParentForm->windowFlags() & Qt::WindowStaysOnTopHint))
        form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    form->SetMemoDialog(Dialog);

    TField* field = nullptr;
    TDataSource* source = Dialog->DataSource();
    // Without a source, a dataset or a field name, no field is bound: the window opens empty and
    // nothing is checked or written back.
    if (source && source->DataSet() && !Dialog->DataField().isEmpty()) {
        field = source->DataSet()->FieldByName(Dialog->DataField());
        form->Memo->setPlainText(MemoTextOfField(field));
    }
    const TdaMemoAttributes attributes = Dialog->MemoAttributes();
    form->Memo->setLineWrapMode((attributes & mWordWrap) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    form->SetShowFont(Dialog->Font());
    form->SetShowCaption(Dialog->Caption());
    if (!Editable) {
        form->CancelBtn()->hide();
        form->Memo->setReadOnly(true);
    }
    // Both buttons are still hidden here: OK starts disabled until the text changes.
    form->OKBtn()->setEnabled(false);
    // The component's width and height become the exclusive right and bottom that SetWantedBounds
    // expects.
    form->SetWantedBounds(Dialog->DlgLeft, Dialog->DlgTop, Dialog->DlgLeft + Dialog->DlgWidth,
                          Dialog->DlgTop + Dialog->DlgHeight);
    form->UserButton1->setText(Dialog->UserButton1Caption);
    form->UserButton2->setText(Dialog->UserButton2Caption);
    if (Editable && field)
        form->WriteBackError = [field](const QString& text) { return MemoWriteBackError(field, text); };
    form->Sizeable = attributes & mSizeable;

    // TDialogGone clears the component's Dialog() on every exit, exceptions included; it runs
    // after DoCloseDialog, so close handlers still see the window.
    struct TDialogGone {
        TdaMemoDialog* D;
        ~TDialogGone() { D->SetDialog(nullptr); }
    } gone{Dialog};
    const bool confirmed = form->exec() == mrOk;
    Dialog->DoCloseDialog();
    // Written only after the close event, and only for OK in an editable window bound to a field.
    if (confirmed && Editable && field)
        WriteMemoToField(field, form->Memo->toPlainText());
    return confirmed;
}
