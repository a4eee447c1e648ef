/*
 * Turns the data-aware edit into a combo by laying a button panel over the right edge of its
 * client area and narrowing the text margins so that text stops before the panel. The constructor
 * sizes the panel from the vertical scroll-bar width. Loaded, Resized and PositionButton redo the
 * layout and then call SetEditRect, which derives the formatting rectangle from the panel's left
 * edge. Button clicks, Alt+Up/Alt+Down, Enter/Esc and, when ClickEditsText is false, presses on
 * the edit window all lead to DropDown or CloseUp, and IsDroppedDown chooses between the two. An
 * event filter on the edit window catches those presses, and WatchEditWindow moves the filter
 * whenever EditWidget returns another widget.
 */
#include "controls/combo/DBCustomCombo.h"
#include "controls/combo/ComboGeometry.h"
#include "controls/edits/HostGrid.h"

#include "data/DrawHelpers.h"
#include "data/KeyHelpers.h"
#include "platform/Command.h"
#include "platform/widgets/SystemMetrics.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

// ---- button ----

TdaComboDlgButton::TdaComboDlgButton(TdaDBCustomCombo* Combo, QWidget* Parent) : TdaSpeedButton(Parent), FCombo(Combo) {}

// Pressed is tested first, so a held button under the mouse reports cbsDown rather than cbsHot.
int TdaComboDlgButton::ButtonState() const
{
    if (Pressed())
        return cbsDown;
    return MouseInside() ? cbsHot : cbsUp;
}

void TdaComboDlgButton::SetGlyph(const QPixmap& Glyph)
{
    FGlyph = Glyph;
    update();
}

void TdaComboDlgButton::paintEvent(QPaintEvent* event)
{
    // The combo paints first. The base DrawButton clears defaultPaint, so the speed button's own
    // face and the centred glyph appear only when an override leaves the flag set.
    bool defaultPaint = true;
    {
        // This painter lives in its own block so that it ends before the speed button's paintEvent
        // opens another painter on the same widget.
        QPainter canvas(this);
        FCombo->DrawButton(canvas, rect(), ButtonState(), 0, defaultPaint);
    }
    if (defaultPaint) {
        TdaSpeedButton::paintEvent(event);
        if (!FGlyph.isNull()) {
            QPainter canvas(this);
            // Centres the glyph: a 17-pixel button with a 7-pixel glyph draws it at x = (17 - 7) /
            // 2 = 5.
            canvas.drawPixmap((width() - FGlyph.width()) / 2, (height() - FGlyph.height()) / 2, FGlyph);
        }
    }
}

// ---- combo ----

TdaDBCustomCombo::TdaDBCustomCombo(QWidget* parent) : TdaDBCustomEdit(parent)
{
    const TComboButtonSizes sizes = InitialComboButtonSizes(GetSystemMetrics(SM_CXVSCROLL));
    FButtonPanel = new QWidget(this);
    FButtonPanel->setGeometry(0, 0, sizes.PanelWidth, sizes.PanelHeight);
    FButton = new TdaComboDlgButton(this, FButtonPanel);
    FButton->setGeometry(0, 0, sizes.PanelWidth, sizes.PanelHeight);
    // The button takes the panel's full height but only ButtonWidth of its width.
    FButton->resize(sizes.ButtonWidth, FButton->height());
    FButtonWidth = sizes.ButtonWidth;
    FButton->SetGlyph(GetButtonGlyph());
    FButton->OnClick = [this](TdaSpeedButton*) { RunCommand([this] { ButtonClick(); }); };
    // Keeps the panel above the edit window so the edit does not cover the button.
    FButtonPanel->raise();
    // Installs the filter now, so presses on the edit are caught even before the first layout
    // pass.
    WatchEditWindow();
}

TdaDBCustomCombo::~TdaDBCustomCombo()
{
    // Removes the filter so that the edit window no longer lists this object once the combo is
    // destroyed.
    if (FWatchedEdit)
        FWatchedEdit->removeEventFilter(this);
    delete FButton;
    FButton = nullptr;
}

void TdaDBCustomCombo::Loaded()
{
    // Recomputes the width from the current scroll-bar metric and places the button before the
    // base Loaded runs.
    FButtonWidth = ComboButtonWidth(GetSystemMetrics(SM_CXVSCROLL));
    PositionButton();
    TdaDBCustomEdit::Loaded();
}

QRect TdaDBCustomCombo::ClientArea() const
{
    int frame = 0;
    if (HasBorder()) {
        QWidget* edit = EditWidget();
        frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    }
    // Clamped at zero: a widget 3 pixels wide with a 2-pixel frame gets width max(-1, 0) = 0.
    return QRect(frame, frame, std::max(width() - 2 * frame, 0), std::max(height() - 2 * frame, 0));
}

void TdaDBCustomCombo::PositionButton()
{
    if (!FButtonPanel)
        return;
    const QRect client = ClientArea();
    // The layout is computed at client size with origin 0,0. Translating by the client's top-left
    // then places it inside the frame; for example, frame 2 and panel x 80 give x 82.
    const TComboButtonLayout l = PositionComboButton(client.width(), client.height(), FButtonWidth, HasBorder());
    FButtonPanel->setGeometry(l.Panel.translated(client.topLeft()));
    FButton->setGeometry(l.Button);
    FButtonPanel->raise();
    // The text margins depend on where the panel now sits, so they must be set after it moves.
    SetEditRect();
}

void TdaDBCustomCombo::SetEditRect()
{
    // Without a panel there is nothing to reserve, so the plain edit's rectangle is kept.
    if (!FButtonPanel) {
        TdaDBCustomEdit::SetEditRect();
        return;
    }
    // Re-targets the mouse filter in case the edit widget has changed since it was last watched.
    WatchEditWindow();
    const QRect client = ClientArea();
    const int panelLeft = FButtonPanel->x() - client.x();
    FFormattingRect = ComboEditRect(HasBorder(), GetShowButton(), panelLeft, client.width(), client.height());
    // The right margin is the client width minus the rectangle's exclusive right edge. With client
    // width 100 and right() 79, the margin is 100 - 80 = 20.
    SetTextMargins(QMargins(FFormattingRect.left(), FFormattingRect.top(),
                            std::max(client.width() - (FFormattingRect.right() + 1), 0), 0));
    FButtonPanel->raise();
}

void TdaDBCustomCombo::Resized() { PositionButton(); }

bool TdaDBCustomCombo::GetShowButton() const { return FButtonPanel && !FButtonPanel->isHidden(); }

void TdaDBCustomCombo::SetShowButton(bool Value)
{
    if (Value == GetShowButton())
        return;
    FButtonPanel->setVisible(Value);
    // Showing or hiding the panel changes the room left for text, so both the margins and the two
    // widgets are refreshed.
    SetEditRect();
    update();
    EditWidget()->update();
}

int TdaDBCustomCombo::GetButtonWidth() const { return FButtonPanel ? FButtonPanel->width() : 0; }

int TdaDBCustomCombo::GetTextRight() const { return FButtonPanel ? FButtonPanel->x() - 1 : TdaDBCustomEdit::GetTextRight(); }

void TdaDBCustomCombo::SetButtonStyle(TdaComboButtonStyle Value)
{
    if (Value == FButtonStyle)
        return;
    FButtonStyle = Value;
    // The glyph depends on the style, so it is fetched again and repainted.
    FButton->SetGlyph(GetButtonGlyph());
    FButton->update();
}

void TdaDBCustomCombo::DrawButton(QPainter& Canvas, const QRect& Rect, int ButtonState, unsigned ControlState,
                                  bool& DefaultPaint)
{
    // Cleared in every case, so under this class the speed button never paints its own face;
    // DrawButton picks the arrow or ellipsis face from the style and the enabled state.
    DefaultPaint = false;
    if (FButtonStyle == cbsDownArrow)
        DrawComboArrowButton(Canvas, Rect, ButtonState, isEnabled(), ControlState);
    else
        DrawEllipsisButton(Canvas, Rect, ButtonState, isEnabled(), ControlState);
}

// ---- drop-down protocol ----

void TdaDBCustomCombo::ButtonClick()
{
    // A click while open closes the combo and accepts the choice.
    if (IsDroppedDown()) {
        CloseUp(true);
        return;
    }
    // Focus is requested first, and the combo drops down only if the focus actually arrived.
    if (!IsFocused() && isEnabled() && isVisible())
        EditWidget()->setFocus(Qt::MouseFocusReason);
    if (IsFocused())
        DropDown();
}

void TdaDBCustomCombo::DropDown()
{
    // Without an OnButton handler there is no drop-down at all, and the flag stays unchanged.
    if (!OnButton)
        return;
    // IsDroppedDown reads true only while OnButton runs. finish clears it both on a normal return
    // and before an exception is rethrown.
    FDroppedDown = true;
    update();
    auto finish = [this] {
        if (!CanEditText())
            SetCaretVisible(false);
        update();
        FDroppedDown = false;
    };
    try {
        // The field is put into editing before the handler runs, so the handler finds the record
        // editable.
        if (IsFieldBound())
            StartEdit();
        OnButton(this);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TdaDBCustomCombo::CloseUp(bool Accept)
{
    // Only accepting marks the edit modified; CloseUp(false) does nothing here.
    if (Accept)
        SetModified(true);
}

// ---- keys ----

bool TdaDBCustomCombo::HandleDropDownKeys(int& Key, TShiftState Shift)
{
    // Alt+Enter and Alt+Esc are left to the base edit.
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && IsDroppedDown() && !(Shift & ssAlt)) {
        const bool accept = Key == VK_RETURN;
        Key = 0;
        CloseUp(accept);
        return true;
    }
    // Alt+Up and Alt+Down toggle the combo whether it is open or closed.
    if ((Key == VK_UP || Key == VK_DOWN) && (Shift & ssAlt)) {
        Key = 0;
        if (IsDroppedDown())
            CloseUp(true);
        else
            DropDown();
        return true;
    }
    return false;
}

void TdaDBCustomCombo::KeyDown(int& Key, TShiftState Shift)
{
    if (HandleDropDownKeys(Key, Shift))
        return;
    TdaDBCustomEdit::KeyDown(Key, Shift);
    // CanEditText is true in this class, so only descendants that return false have text-editing
    // keys dropped here.
    if (Key != 0 && IsTextEditKey(Key) && !CanEditText())
        Key = 0;
}

void TdaDBCustomCombo::KeyPress(QChar& Key)
{
    // With a platform edit mask a Tab passes untouched.
    if (!EditMask().isEmpty() && Key == QChar(9))
        return;
    TdaDBCustomEdit::KeyPress(Key);
}

bool TdaDBCustomCombo::WantsKey(int Key, TShiftState Shift)
{
    // While the combo is open, Enter and Esc are claimed so that they reach HandleDropDownKeys
    // instead of the form.
    if (IsDroppedDown() && (Key == VK_RETURN || Key == VK_ESCAPE))
        return true;
    return TdaDBCustomEdit::WantsKey(Key, Shift);
}

void TdaDBCustomCombo::CMEnter()
{
    TdaDBCustomEdit::CMEnter();
    update();
}

// ---- mouse ----

void TdaDBCustomCombo::WatchEditWindow()
{
    QWidget* edit = EditWidget();
    if (edit == FWatchedEdit)
        return;
    if (FWatchedEdit)
        FWatchedEdit->removeEventFilter(this);
    FWatchedEdit = edit;
    if (edit)
        edit->installEventFilter(this);
}

bool TdaDBCustomCombo::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses and double-clicks on the watched edit window are intercepted.
    if (watched == FWatchedEdit
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* m = static_cast<QMouseEvent*>(event);
        // Other buttons, and every click when ClickEditsText is true, go to the base handler and
        // so to the text.
        if (m->button() == Qt::LeftButton && !ClickEditsText()) {
            const QPoint at = m->position().toPoint();
            const TShiftState shift = ShiftStateFromQt(m->modifiers(), m->buttons());
            RunCommand([&] { DropDownOnClick(Qt::LeftButton, shift, at.x(), at.y()); });
            m->accept();
            // Returning true consumes the press, so the edit neither moves its caret nor selects
            // text.
            return true;
        }
    }
    return TdaDBCustomEdit::eventFilter(watched, event);
}

void TdaDBCustomCombo::DropDownOnClick(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    IHostGrid* grid = HostGrid();
    // Inside a data grid the combo does not take the focus itself.
    if ((!grid || !grid->IsDataGrid()) && !IsFocused() && isEnabled())
        EditWidget()->setFocus(Qt::MouseFocusReason);
    if (IsDroppedDown())
        CloseUp(true);
    else
        DropDown();
    // OnMouseDown fires after the open or close, with coordinates in the edit window's space.
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TdaDBCustomCombo::changeEvent(QEvent* event)
{
    TdaDBCustomEdit::changeEvent(event);
    // DrawButton paints according to isEnabled, so the button must repaint when the enabled state
    // changes.
    if (event->type() == QEvent::EnabledChange && FButton)
        FButton->update();
}
