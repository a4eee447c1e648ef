// Showing the editor window, its enabled states, bars, layout, keys and closing.
#include "controls/PanelStatusBar.h"
#include "controls/combo/DBComboBox.h"
#include "controls/richeditor/EditorButton.h"
#include "controls/richeditor/RichEditForm.h"
#include "controls/richeditor/RulerPanel.h"
#include "data/Intl.h"
#include "layout/LxPanel.h"
#include "platform/widgets/SystemMetrics.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QStatusTipEvent>

namespace {

void SetShown(QWidget* W, bool Visible)
{
    // Skips null pointers, so ApplyOptions can pass any bar or bevel whether or not it exists.
    if (W)
        W->setVisible(Visible);
}

}  // namespace

bool TdaRichEditForm::RichEditIsReadOnly() const { return FRichEdit->GetReadOnly(); }

// ---- show ---------------------------------------------------------------------------------------

void TdaRichEditForm::showEvent(QShowEvent* event)
{
    // FormShow runs on the first show only; later shows go straight to the base class.
    if (!FShownOnce) {
        FShownOnce = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TdaRichEditForm::FormShow()
{
    PrepareColorMenu();
    // The editing area takes its width before the text comes in, so the text is laid out once.
    FormResize();
    if (FControl) {
        // The host's modified flag is saved here and restored at the end of the block, so
        // transferring its text leaves the host's flag as it was.
        const bool modified = FControl->document()->isModified();
        // A field not loaded yet comes in through the control; anything else as a copy of
        // its document.
        if (FControl->GetField() && !FControl->IsFieldLoaded())
            FControl->AssignRichText(FRichEdit);
        else
            FRichEdit->setDocument(FControl->document()->clone(FRichEdit->document()->parent()));
        QTextCursor caret = FRichEdit->textCursor();
        // The caret takes the host's selection start, capped at characterCount() - 1, the last
        // valid position. A host caret at 50 with 20 characters here lands at 19.
        caret.setPosition(std::min(FControl->textCursor().selectionStart(), FRichEdit->document()->characterCount() - 1));
        FRichEdit->setTextCursor(caret);
        FControl->document()->setModified(modified);
    }
    // A wait cursor marked on is switched off once, after the text transfer.
    if (FWaitCursorOn) {
        FWaitCursorOn = false;
        Services().SetWaitCursor(false);
    }
    TStringList fonts;
    // The name combo lists every installed family, so UpdateControls can tell a listed font from
    // an unknown one, which it paints red.
    for (const QString& family : QFontDatabase::families())
        fonts.Add(family);
    FFontNameCombo->SetItems(fonts);
    UpdateKeyStatus();
    UpdateControls();
    // The flag is cleared after the transfer and the first UpdateControls, so the text brought in
    // starts unmodified.
    FRichEdit->document()->setModified(false);
    // ApplyOptions must come before AdoptUserButtons, which reads FShown.FlatButtons to flatten
    // borrowed buttons.
    ApplyOptions();
    AdoptUserButtons();
    ApplyEditorTexts();
    FRichEdit->DoInitDialog(this);
    // The window is laid out again once options have shown or hidden the bars, so the editor fills
    // what remains.
    FormResize();
    FRichEdit->setFocus();
}

void TdaRichEditForm::ApplyOptions()
{
    // A read-only editor has some options dropped inside RichEditorItems, and the reduced set is
    // written back to the editor before any item is shown or hidden.
    FShown = RichEditorItems(FRichEdit->EditorOptions(), RichEditIsReadOnly());
    FRichEdit->SetEditorOptions(FShown.Options);
    Item(QStringLiteral("Load1"))->setVisible(FShown.Load);
    Button(QStringLiteral("LoadButton1"))->setVisible(FShown.Load);
    Item(QStringLiteral("SaveAs1"))->setVisible(FShown.SaveAs);
    Button(QStringLiteral("SaveAsButton"))->setVisible(FShown.SaveAs);
    Item(QStringLiteral("Print1"))->setVisible(FShown.Print);
    Button(QStringLiteral("PrintButton"))->setVisible(FShown.Print);
    Item(QStringLiteral("PageSetup1"))->setVisible(FShown.PageSetup);
    Item(QStringLiteral("SaveExit1"))->setVisible(FShown.SaveExit);
    Item(QStringLiteral("InsertObject1"))->setVisible(FShown.Insert);
    Item(QStringLiteral("Insert1"))->setVisible(FShown.Insert);
    Item(QStringLiteral("FileSep2"))->setVisible(FShown.FileSep2);
    Item(QStringLiteral("FileSep1"))->setVisible(FShown.FileSep1);

    SetShown(FStatusBar, FShown.StatusBar);
    SetShown(FFormatBarBevel, FShown.FormatBar);
    SetShown(FFormatBar, FShown.FormatBar);
    SetShown(FToolBarBevel, FShown.ToolBar);
    SetShown(FToolbar, FShown.ToolBar);
    SetShown(FRulerBevel, FShown.Ruler);
    SetShown(FRuler, FShown.Ruler);
    Item(QStringLiteral("Format1"))->setVisible(FShown.FormatMenu);
    Item(QStringLiteral("View1"))->setVisible(FShown.ViewMenu);
    Button(QStringLiteral("NewButton"))->setVisible(FShown.NewButton);
    // Check marks follow isHidden rather than isVisible, so they match each bar's own state even
    // before the window is on screen.
    Item(QStringLiteral("Toolbar1"))->setChecked(!FToolbar->isHidden());
    Item(QStringLiteral("FormatBar1"))->setChecked(!FFormatBar->isHidden());
    Item(QStringLiteral("StatusBar1"))->setChecked(!FStatusBar->isHidden());
    Item(QStringLiteral("Ruler1"))->setChecked(!FRuler->isHidden());

    // The toolbar's buttons side by side, a bevel between groups that show.
    const std::vector<std::vector<const char*>> groups = {{"NewButton", "LoadButton1", "SaveAsButton"},
                                                          {"PrintButton"},
                                                          {"FindButton"},
                                                          {"CutButton", "CopyButton", "PasteButton"},
                                                          {"UndoButton", "RedoButton"}};
    const char* bevels[] = {"Bevel1", "Bevel2", "Bevel3", "Bevel4"};
    // x starts at 4, and a bevel goes only before the first shown button of a later group (x > 4),
    // adding 8 pixels. For example, three 23-pixel buttons end at 73, the next bevel sits at 75
    // and Print at 81.
    int x = 4;
    int bevel = 0;
    for (const auto& group : groups) {
        bool any = false;
        for (const char* name : group) {
            TdaEditorButton* b = Button(QLatin1String(name));
            // Hidden buttons take no space, and a group with no shown button gets no bevel.
            if (b->isHidden())
                continue;
            if (!any && x > 4 && bevel < 4) {
                // The bevel index advances even when the named panel isn't found, and the 8-pixel
                // gap is kept regardless.
                if (auto* v = FToolbar->findChild<TLxPanel*>(QLatin1String(bevels[bevel++]))) {
                    v->move(x + 2, 2);
                    v->show();
                }
                x += 8;
            }
            any = true;
            b->move(x, b->y());
            x += b->width();
        }
    }
    for (; bevel < 4; ++bevel)
        if (auto* v = FToolbar->findChild<TLxPanel*>(QLatin1String(bevels[bevel])))
            v->hide();

    // Without flat buttons, the toolbar grows 4 pixels and the format bar 2. Their direct speed
    // buttons move down 2 and 1 pixels, lose one margin pixel if they have any, and become
    // non-flat. Every direct TLxPanel child, bevels included, is hidden.
    if (!FShown.FlatButtons) {
        FToolbar->resize(FToolbar->width(), FToolbar->height() + 4);
        FFormatBar->resize(FFormatBar->width(), FFormatBar->height() + 2);
        for (auto [bar, down] : {std::pair{FToolbar, 2}, std::pair{FFormatBar, 1}}) {
            for (auto* b : bar->findChildren<TdaSpeedButton*>(Qt::FindDirectChildrenOnly)) {
                b->move(b->x(), b->y() + down);
                if (b->Margin() > 0)
                    b->SetMargin(b->Margin() - 1);
                b->SetFlat(false);
            }
            for (auto* v : bar->findChildren<TLxPanel*>(Qt::FindDirectChildrenOnly))
                v->hide();
        }
    }
}

void TdaRichEditForm::AdoptUserButtons()
{
    // Runs only with a host control. Up to two of its user buttons are borrowed into the toolbar,
    // each recorded in FAdopted with its parent, geometry and visibility so FormClose can hand it
    // back.
    if (!FControl)
        return;
    TdaEditorButton* undo = Button(QStringLiteral("UndoButton"));
    // The first borrowed button starts 32 pixels right of Undo's right edge: Undo at 200 and 23
    // wide gives 255. The next one sits flush after it, and both take Undo's top and height.
    const int firstLeft = undo->x() + undo->width() + 32;
    QWidget* first = nullptr;
    for (QWidget* b : {FControl->UserSpeedButton1(), FControl->UserSpeedButton2()}) {
        if (!b)
            continue;
        FAdopted.push_back({b, b->parentWidget(), b->geometry(), !b->isHidden()});
        b->setParent(FToolbar);
        // Only TdaSpeedButtons are flattened, and only when flat buttons are on.
        if (auto* speed = qobject_cast<TdaSpeedButton*>(b); speed && FShown.FlatButtons)
            speed->SetFlat(true);
        const int left = first ? first->x() + first->width() : firstLeft;
        b->setGeometry(left, undo->y(), b->width(), undo->height());
        b->show();
        first = b;
        // The separator sits 5 pixels left of the first button, and it is placed and shown only if
        // at least one button is borrowed.
        FUserButtonBevel->move(firstLeft - 5, 2);
        FUserButtonBevel->show();
    }
}

void TdaRichEditForm::FormClose()
{
    // Each borrowed button goes back to its recorded parent and geometry, hidden. Clearing the
    // list means a repeated close returns nothing twice.
    FClosed = true;
    for (TAdoptedButton& a : FAdopted) {
        if (!a.Button)
            continue;
        a.Button->hide();
        a.Button->setParent(a.Parent);
        a.Button->setGeometry(a.Geometry);
        a.Button->hide();
    }
    FAdopted.clear();
}

// ---- states -------------------------------------------------------------------------------------

void TdaRichEditForm::UpdateControls()
{
    if (!FRichEdit)
        return;
    const QTextCharFormat cf = FRichEdit->currentCharFormat();
    // Any weight above Normal counts as bold, so a demibold selection also shows the button down.
    Button(QStringLiteral("BoldButton"))->SetDown(cf.fontWeight() > QFont::Normal);
    Button(QStringLiteral("UnderlineButton"))->SetDown(cf.fontUnderline());
    Button(QStringLiteral("ItalicButton"))->SetDown(cf.fontItalic());

    const QStringList families = cf.fontFamilies().toStringList();
    const QString name = families.isEmpty() ? FRichEdit->document()->defaultFont().family() : families.first();
    const int nameIndex = FFontNameCombo->Items().IndexOf(name);
    QPalette pal = FFontNameCombo->palette();
    // A listed name is selected and drawn in the window's text colour. An unlisted one is written
    // into the combo as text and drawn red.
    if (nameIndex >= 0) {
        FFontNameCombo->SetItemIndex(nameIndex);
        pal.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    } else {
        FFontNameCombo->SetItemIndex(-1);
        FFontNameCombo->SetText(name);
        pal.setColor(QPalette::Text, Qt::red);
    }
    FFontNameCombo->setPalette(pal);
    // A point size of 0 or less means unset, so the document default is used. The size is rounded
    // before lookup, so 10.5 finds "11".
    const double pointSize = cf.fontPointSize() > 0 ? cf.fontPointSize() : FRichEdit->document()->defaultFont().pointSizeF();
    const int sizeIndex = FFontSizeCombo->Items().IndexOf(QString::number(qRound(pointSize)));
    FFontSizeCombo->SetItemIndex(sizeIndex);
    // A size missing from the list, such as 13, leaves the combo text empty.
    if (sizeIndex < 0)
        FFontSizeCombo->SetText(QString());

    TdaParaFormat para;
    FRichEdit->GetParaFormat(para);
    Button(QStringLiteral("BulletButton"))->SetDown(para.Bullet);
    Item(QStringLiteral("BulletStyle1"))->setChecked(para.Bullet);
    // Any alignment value other than Center and Right puts the Left button down.
    switch (para.Alignment) {
    case TRtfAlignment::Center:
        Button(QStringLiteral("CenterButton"))->SetDown(true);
        break;
    case TRtfAlignment::Right:
        Button(QStringLiteral("RightButton"))->SetDown(true);
        break;
    default:
        Button(QStringLiteral("LeftButton"))->SetDown(true);
        break;
    }

    // Only plain state is gathered here; the enable rules themselves live in RichEditorCommands.
    TRichEditorControlState s;
    s.ReadOnly = RichEditIsReadOnly();
    s.CanPaste = FRichEdit->CanPaste();
    s.CanUndo = FRichEdit->CanUndo();
    s.CanRedo = FRichEdit->CanRedo();
    s.HasSelection = FRichEdit->HasSelection();
    s.LineCount = FRichEdit->Lines().Count();
    s.FirstLineEmpty = s.LineCount == 0 || FRichEdit->Lines().Get(0).isEmpty();
    s.HasSearchText = FRichEdit->HasSearchText();
    const TRichEditorCommands c = RichEditorCommands(s);
    // A null name skips that half, since Clear, Select All, Find Next and Replace have menu items
    // only.
    auto enable = [this](const char* ItemName, const char* ButtonName, bool On) {
        if (ItemName)
            Item(QLatin1String(ItemName))->setEnabled(On);
        if (ButtonName)
            Button(QLatin1String(ButtonName))->setEnabled(On);
    };
    enable("Paste1", "PasteButton", c.Paste);
    enable("Undo1", "UndoButton", c.Undo);
    enable("Redo1", "RedoButton", c.Redo);
    enable("Cut1", "CutButton", c.Cut);
    enable("Clear1", nullptr, c.Clear);
    enable("Copy1", "CopyButton", c.Copy);
    enable("SelectAll1", nullptr, c.SelectAll);
    enable("Find1", "FindButton", c.Find);
    enable("FindNext1", nullptr, c.FindNext);
    enable("Replace1", nullptr, c.Replace);
    FRuler->UpdateRulerMarkers();
}

void TdaRichEditForm::RichEdit1SelectionChange()
{
    // Selection changes while the editor is hidden don't refresh the controls.
    if (FRichEdit && FRichEdit->isVisible())
        UpdateControls();
}

// Caps Lock and Num Lock have no portable query: the two panels stay empty.
void TdaRichEditForm::UpdateKeyStatus()
{
    FStatusBar->SetPanel(1, QString());
    FStatusBar->SetPanel(2, QString());
}

// ---- bars and layout ----------------------------------------------------------------------------

void TdaRichEditForm::ShowBars(bool ToolbarVisible, bool FormatBarVisible)
{
    // Visibility changes are applied in the order ShowBarsSteps returns, and the menu checks
    // follow the requested values.
    for (const TRichEditorBarStep& step : ShowBarsSteps(ToolbarVisible, FormatBarVisible)) {
        switch (step.Bar) {
        case TRichEditorBar::ToolBar:
            FToolbar->setVisible(step.Visible);
            break;
        case TRichEditorBar::ToolBarBevel:
            FToolBarBevel->setVisible(step.Visible);
            break;
        case TRichEditorBar::FormatBar:
            FFormatBar->setVisible(step.Visible);
            break;
        case TRichEditorBar::FormatBarBevel:
            FFormatBarBevel->setVisible(step.Visible);
            break;
        }
    }
    Item(QStringLiteral("Toolbar1"))->setChecked(ToolbarVisible);
    Item(QStringLiteral("FormatBar1"))->setChecked(FormatBarVisible);
}

void TdaRichEditForm::resizeEvent(QResizeEvent* event)
{
    // Only passes the event on. Layout is redone by FormResize, which is called from show, the bar
    // toggles and page setup.
    QDialog::resizeEvent(event);
}

void TdaRichEditForm::FormResize()
{
    // Needs the editor, ruler and status bar; without any one of them nothing is laid out.
    if (!FRichEdit || !FRuler || !FStatusBar)
        return;
    // The resizing flag brackets the whole layout and is cleared on both the normal and the
    // exception path.
    FRichEdit->SetResizing(true);
    try {
        // Sizes are taken from the toolbar's parent, the area the bars are laid out in.
        QWidget* body = FToolbar->parentWidget();
        TRichEditorLayoutInput in;
        in.ClientWidth = body->width();
        in.ClientHeight = body->height();
        in.ToolBarVisible = !FToolbar->isHidden();
        in.ToolBarHeight = FToolbar->height();
        in.FormatBarVisible = !FFormatBar->isHidden();
        in.FormatBarHeight = FFormatBar->height();
        in.RulerVisible = !FRuler->isHidden();
        in.RulerHeight = FRuler->height();
        in.StatusBarVisible = !FStatusBar->isHidden();
        // The status bar's height is a fixed 19 design pixels scaled to FPixelsPerInch, not its
        // current height.
        in.StatusBarHeight = ScaleByPixelsPerInch(19, FPixelsPerInch);
        in.EditLeft = 0;
        in.PrinterWidth = FRichEdit->EditWidth() == rewPrinterSize;
        in.RulerWidth = FRuler->width();
        in.PixelsPerInch = FPixelsPerInch;
        const TRichEditorLayout L = RichEditorLayout(in);
        // Only visible parts get new geometry; hidden ones keep their old rectangles.
        if (in.ToolBarVisible) {
            FToolbar->setGeometry(L.ToolBar);
            FToolBarBevel->setGeometry(L.ToolBarBevel);
        }
        if (in.FormatBarVisible) {
            FFormatBar->setGeometry(L.FormatBar);
            FFormatBarBevel->setGeometry(L.FormatBarBevel);
        }
        if (in.RulerVisible) {
            FRulerBevel->setGeometry(L.RulerBevel);
            FRuler->setGeometry(L.Ruler);
        }
        FRichEdit->setGeometry(L.Edit);
        if (auto* panel0 = FStatusBar->findChild<QLabel*>(QStringLiteral("Panel0")))
            panel0->setMinimumWidth(L.StatusPanel0Width);
        if (in.StatusBarVisible)
            FStatusBar->setGeometry(L.StatusBar);
        // The ruler's drawing rect and markers follow the new geometry, and then printer-width
        // mode refits the text to it.
        FRuler->ComputeDrawRect();
        FRuler->UpdateRulerMarkers();
        if (in.PrinterWidth)
            FRichEdit->FitToPrinterWidth();
        FRichEdit->SetResizing(false);
        FRichEdit->update();
    } catch (...) {
        FRichEdit->SetResizing(false);
        Services().ShowMessage(QStringLiteral("Error in resize"));
    }
}

void TdaRichEditForm::Toolbar1Click()
{
    // Flips only the toolbar, passing the format bar's current state so it stays as it is.
    ShowBars(FToolbar->isHidden(), !FFormatBar->isHidden());
    FormResize();
}

void TdaRichEditForm::FormatBar1Click()
{
    ShowBars(!FToolbar->isHidden(), FFormatBar->isHidden());
    FormResize();
}

void TdaRichEditForm::StatusBar1Click()
{
    // Toggles the status bar and syncs the menu check to the result.
    FStatusBar->setVisible(FStatusBar->isHidden());
    Item(QStringLiteral("StatusBar1"))->setChecked(!FStatusBar->isHidden());
    FormResize();
}

void TdaRichEditForm::Ruler1Click()
{
    FRuler->setVisible(FRuler->isHidden());
    FRulerBevel->setVisible(!FRuler->isHidden());
    Item(QStringLiteral("Ruler1"))->setChecked(!FRuler->isHidden());
    FormResize();
}

// ---- hints --------------------------------------------------------------------------------------

bool TdaRichEditForm::event(QEvent* event)
{
    // Status tips from menus and buttons are routed to panel 0, and returning true ends their
    // handling here.
    if (event->type() == QEvent::StatusTip) {
        ShowStatusHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void TdaRichEditForm::ShowStatusHint(const QString& Text)
{
    if (FStatusBar && (FRichEdit->EditorOptions() & reoShowHints))
        FStatusBar->SetPanel(0, Text);
}

// ---- keys ---------------------------------------------------------------------------------------

void TdaRichEditForm::KeyDown(int& Key, TShiftState Shift)
{
    // The shift state is kept because KeyPress receives only the character.
    FLastKeyShift = Shift;
    // Return inside either combo, or any widget within it, applies the typed value, and Key = 0
    // consumes the key.
    if (Key == VK_RETURN && (FFontNameCombo->isAncestorOf(focusWidget()) || focusWidget() == FFontNameCombo)) {
        FontNameComboCloseUp();
        Key = 0;
    } else if (Key == VK_RETURN && (FFontSizeCombo->isAncestorOf(focusWidget()) || focusWidget() == FFontSizeCombo)) {
        FontSizeComboCloseUp();
        Key = 0;
    }
}

void TdaRichEditForm::KeyPress(QChar& Key)
{
    // When read-only, Escape closes with Cancel and other keys are left alone.
    if (RichEditIsReadOnly()) {
        if (Key == QChar(27)) {
            Key = QChar(0);
            CloseWith(mrCancel);
        }
        return;
    }
    // When editable, Escape closes only with reoCloseOnEscape; otherwise it undoes one step.
    if (Key == QChar(27)) {
        Key = QChar(0);
        if (FRichEdit->EditorOptions() & reoCloseOnEscape)
            CloseWith(mrCancel);
        else
            Undo1Click();
        return;
    }
    if (!(FLastKeyShift & ssCtrl))
        return;
    const QTextCharFormat cf = FRichEdit->currentCharFormat();
    // Codes 2, 21 and 9 toggle bold, underline and italic. The flag is loaded from the current
    // format so the click handler flips it, and Key is cleared so nothing is typed.
    switch (Key.unicode()) {
    case 2:
        FStyleButtonWasDown = cf.fontWeight() > QFont::Normal;
        BoldButtonClick();
        Key = QChar(0);
        break;
    case 21:
        FStyleButtonWasDown = cf.fontUnderline();
        UnderlineButtonClick();
        Key = QChar(0);
        break;
    case 9:
        FStyleButtonWasDown = cf.fontItalic();
        ItalicButtonClick();
        Key = QChar(0);
        break;
    default:
        break;
    }
}

// The editing control undoes Ctrl+Z itself on the key press; a second undo on the release
// would take back one step too many, so the release only refreshes the states.
void TdaRichEditForm::KeyUp(int& Key, TShiftState Shift)
{
    UpdateKeyStatus();
    if (Key == 'Z' && (Shift & ssCtrl))
        UpdateControls();
}

// ---- closing ------------------------------------------------------------------------------------

void TdaRichEditForm::CloseWith(int Result)
{
    // The result is stored before close() so FormCloseQuery can see it; mrOk skips the
    // unsaved-changes question.
    FModalResult = Result;
    close();
}

// The dialog's reject path closes as Cancel, through the same query as Exit.
void TdaRichEditForm::reject() { CloseWith(mrCancel); }

void TdaRichEditForm::Exit1Click() { CloseWith(mrCancel); }

void TdaRichEditForm::SaveExit1Click() { CloseWith(mrOk); }

void TdaRichEditForm::FormCloseQuery(bool& CanClose)
{
    CanClose = true;
    // Save and Exit closes without asking.
    if (FModalResult == mrOk)
        return;
    if (FRichEdit->document()->isModified()) {
        const int answer = Services().MessageDlg(GlobalIntl()->UserMessages()->RichEditExitWarning,
                                                 TMsgDlgType::mtConfirmation, mbYesNoCancel);
        // Yes closes as mrOk and No as mrCancel. Cancel, or any other answer, keeps the window
        // open with the result reset to mrNone.
        if (answer == mrYes)
            FModalResult = mrOk;
        else if (answer == mrNo)
            FModalResult = mrCancel;
        else {
            FModalResult = mrNone;
            CanClose = false;
        }
        return;
    }
    // Unchanged text closes as Cancel, whatever result was stored.
    FModalResult = mrCancel;
}

void TdaRichEditForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    // A refused close ignores the event so the window stays open. Otherwise borrowed buttons are
    // returned first, then done() maps mrOk to Accepted and anything else to Rejected.
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
    QDialog::done(FModalResult == mrOk ? QDialog::Accepted : QDialog::Rejected);
}
