// TdaDBCustomDateTimePicker: the drop-down calendar.
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/datetime/PopupCalendar.h"
#include "controls/datetime/PopupPlacement.h"
#include "platform/Command.h"
#include "platform/db/Field.h"
#include "platform/widgets/DropDownWindow.h"
#include "platform/widgets/SystemMetrics.h"

#include <QScreen>
#include <QVBoxLayout>

// True only while the shown flag is set and both the window and the calendar still exist; the
// QPointer fields turn null if either widget is deleted, so a deleted calendar never counts as
// open.
bool TdaDBCustomDateTimePicker::IsDroppedDown() const { return FCalendarShown && FDropDown && FCalendar; }

void TdaDBCustomDateTimePicker::DropDown()
{
    // No calendar is offered for a time-only kind, for a dangling binding, or when one is already
    // open.
    if (IsDroppedDown() || Dangling() || FModel.IsTimeKind())
        return;
    if (!CanEdit()) {
        FModel.ShowCaret(false);
        return;
    }
    // The value is saved before pending typing is committed, so CloseUp(false) can restore the
    // value exactly as it was before the drop-down.
    FModel.SetValueAtDropDown(FModel.Value());
    FModel.CommitTyping();
    FModel.ShowCaret(false);
    // The window and calendar are built on the first drop-down and then reused; FreeCalendar is
    // what discards them.
    if (!FDropDown) {
        FDropDown = new TDropDownWindow(this);
        FDropDown->setObjectName(QStringLiteral("CalendarDropDown"));
        auto* layout = new QVBoxLayout(FDropDown);
        layout->setContentsMargins(1, 1, 1, 1);
        FCalendar = new TdaPopupCalendar(this, FDropDown);
        layout->addWidget(FCalendar);
        // The window can be hidden without going through CloseUp. In that case FClosing is false,
        // so the close is accepted through RunCommand. A hide caused by CloseUp itself finds
        // FClosing set and does nothing.
        connect(FDropDown, &TDropDownWindow::Hidden, this, [this] {
            if (FCalendarShown && !FClosing)
                RunCommand([this] { CloseUp(true); });
        });
    }
    // The calendar takes the options at every drop-down.
    TdaPopupCalendar* cal = FCalendar;
    cal->SetBorderStyle(bsNone);
    cal->SetCalColors(FCalendarAttributes.Colors());
    cal->SetOnCalcBoldDay(OnCalcBoldDay);
    cal->SetOptions(FCalendarAttributes.Options());
    // The minimum is cleared first, so the maximum is set while no minimum applies; the real
    // minimum is set after it.
    cal->SetMinDate(0);
    cal->SetMaxDate(EffectiveMaxDate(FModel.MaxDate()));
    cal->SetMinDate(EffectiveMinDate(FModel.MinDate()));
    cal->setFont(FCalendarAttributes.Font());
    cal->SetPopupYearOptions(FCalendarAttributes.PopupYearOptions());
    cal->SetFirstDayOfWeek(FCalendarAttributes.FirstDayOfWeek());
    // An empty picker starts an entry at today (moved into the bounds).
    if (FModel.Text().isEmpty() || FModel.Value() == 0) {
        StartEdit();
        FModel.SetModified(true);
        if (FModel.Text().isEmpty())
            FModel.SetValue(JoinDateTime(FModel.ClampedToday(), TimeFraction(FModel.Value())));
    }
    FModel.SetText(FModel.FormatValueText(FModel.Value()));
    cal->SelectCalendarDate(FModel.Value());
    if (OnDropDown)
        OnDropDown(this);
    const QSize size = PopupCalendarSize(cal->MinimumSize(), FCalendarAttributes.PopupWidth(),
                                         FCalendarAttributes.PopupHeight());
    // The frame adds one pixel on each side, matching the layout's contents margins of 1.
    const QSize frame(size.width() + 2, size.height() + 2);
    cal->setFixedSize(size);
    FDropDown->setFixedSize(frame);
    const QScreen* screen = this->screen();
    // The screen's right edge in global coordinates, or 1024 when the control has no screen.
    const int screenWidth = screen ? screen->geometry().x() + screen->geometry().width() : 1024;
    const QRect rect = PopupCalendarRect(QRect(mapToGlobal(QPoint(0, 0)), this->size()), frame, DropDownArea(this),
                                         screenWidth, FCalendarAttributes.Alignment(),
                                         qMax(GetSystemMetrics(SM_CXVSCROLL), 15));
    FCalendarShown = true;
    // The empty selection means no element is highlighted while the calendar is open.
    FModel.SetSelection(0, 0);
    FDropDown->ShowAt(rect.topLeft());
    update();
}

void TdaDBCustomDateTimePicker::CloseUp(bool Accept)
{
    if (FClosing)
        return;
    // The flag blocks re-entry from the Hidden handler while FDropDown->CloseUp() runs. The TDone
    // guard clears it on every return path.
    FClosing = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FClosing};
    if (!FCalendarShown)
        return;
    FCalendarShown = false;
    // The calendar's date is read before the window is closed; without a calendar the model's
    // value is used.
    const TDateTime calendarDate = FCalendar ? FCalendar->Date() : FModel.Value();
    if (FDropDown)
        FDropDown->CloseUp();
    // Accepting changes the model only for a bound field. It also needs the calendar date's
    // formatted text to differ from the field's, and the field to be modifiable. For example, with
    // a date-only format, the same day at another time formats alike and changes nothing. An
    // unbound picker keeps its value here.
    if (Accept) {
        TField* f = Field();
        if (f) {
            const QString taken = FModel.FormatValueText(calendarDate);
            const QString fieldText = f->IsNull() ? QString() : FModel.FormatValueText(f->AsDateTime());
            if (taken != fieldText && EditCanModify()) {
                FModel.SetDate(taken.isEmpty() ? 0 : calendarDate);
                FModel.SetModified(true);
            }
        }
    } else {
        // Cancelling restores the value saved at the drop-down and rebuilds the text from it.
        FModel.SetValue(FModel.ValueAtDropDown());
        FModel.RefreshText();
    }
    if (OnCloseUp)
        OnCloseUp(this);
    FModel.ShowCaret(false);
    // Closing always ends with the caret hidden and the current element selected again.
    FModel.SelectElement();
    update();
}

void TdaDBCustomDateTimePicker::KeyWhileDroppedDown(int Key, TShiftState Shift)
{
    if (!FCalendar || !FDropDown)
        return;
    auto event = MakeKeyEvent(QEvent::KeyPress, Key, Shift);
    // The key goes to the calendar first; the calendar's resulting date is then copied into the
    // model as an edit.
    FDropDown->SendKey(FCalendar, *event);
    if (CanEdit()) {
        StartEdit();
        FModel.SetModified(true);
        FModel.SetDate(FCalendar->Date());
    }
}

void TdaDBCustomDateTimePicker::FreeCalendar()
{
    if (!FDropDown)
        return;
    FCalendarShown = false;
    // The window is hidden before deferred deletion. The pointers are nulled at once, so
    // IsDroppedDown is false and the next DropDown builds new widgets.
    FDropDown->hide();
    FDropDown->deleteLater();
    FDropDown = nullptr;
    FCalendar = nullptr;
}

void TdaDBCustomDateTimePicker::ButtonClick()
{
    if (IsDroppedDown()) {
        CloseUp(true);
        return;
    }
    // The flag is true only for the length of this call; the guard resets it on return.
    FDroppedByButton = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FDroppedByButton};
    // Focus is requested only for an enabled, focusable picker. The calendar opens only if focus
    // actually arrived.
    if (!hasFocus() && focusPolicy() != Qt::NoFocus && isEnabled())
        setFocus(Qt::MouseFocusReason);
    if (hasFocus())
        DropDown();
}
