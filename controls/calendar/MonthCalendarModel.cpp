// The calendar's value, limits, selection and the months it shows.
#include "controls/calendar/MonthCalendarModel.h"

#include "controls/calendar/CalendarDates.h"
#include "platform/Exception.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>

using namespace caldates;

namespace {
// Both messages fill in the limit through DateToStr and are the texts of the EDateTimeError thrown
// by the writers below.
QString ExceedsMaximum(TDateTime max) { return QStringLiteral("Date exceeds maximum of %1").arg(DateToStr(max)); }
QString LessThanMinimum(TDateTime min) { return QStringLiteral("Date is less than minimum of %1").arg(DateToStr(min)); }

// A limit as a day; a value that is no number, or lies within 1899-12-30, is no limit.
int LimitDay(TDateTime value) { return std::isfinite(value) ? DayOf(value) : 0; }

// Scales a fractional day by MSecsPerDay and rounds to the nearest whole number, so two times of
// day compare equal when they round to the same millisecond; half a day, 0.5, gives half of
// MSecsPerDay.
qint64 MillisecondsOfDay(TDateTime t) { return qint64(std::llround(t * MSecsPerDay)); }
}

// The layout is updated before RecreateWindow because selecting the value scrolls through
// EnsureVisible and ScrollTo, and both depend on VisibleCount.
TMonthCalendarModel::TMonthCalendarModel()
{
    FDateTime = Now();
    ApplyFirstDay();
    UpdateLayout();
    RecreateWindow();
}

// DayOf turns the current date into the same day numbers that the selection, the limits and the
// cells use.
int TMonthCalendarModel::Today() const { return DayOf(::Date()); }

// When no handler is set, Change and Invalidate do nothing.
void TMonthCalendarModel::Change()
{
    if (OnChange)
        OnChange();
}

void TMonthCalendarModel::Invalidate()
{
    if (OnInvalidate)
        OnInvalidate();
}

void TMonthCalendarModel::Beep() { Services().Beep(); }

// --- The window.

void TMonthCalendarModel::RecreateWindow()
{
    // The window starts on today when today is a valid day, else on day 0; the range collapses
    // onto that day and any drag ends.
    const int today = Today();
    FCurSel = IsValidDay(today) ? today : 0;
    FRangeFirst = FRangeLast = FCurSel;
    FDragging = false;
    // The first month shown is today's month, clamped to the index range; the selection below
    // moves it through EnsureVisible when needed.
    FFirstMonth = std::clamp(MonthIndexOfDay(FCurSel), kFirstMonth, kLastMonth);
    // The window's limits are copied from the control's limits; the arguments go maximum first.
    ApplyDateRange(FMaxDate, FMinDate);
    // In multi-select mode a stored range with both ends set is restored. Otherwise the value is
    // selected again, and in multi-select mode SelectCalendarDate then sets both ends to its day.
    if (HasOption(mdoMultiSelect) && FSelStart != 0 && FSelEnd != 0)
        SetSelectionRange(FSelStart, FSelEnd);
    else
        SelectCalendarDate(FDateTime);
    // The first weekday is resolved again, so a locale default is read again from FormatSettings.
    ApplyFirstDay();
    RefreshDayStates();
    Invalidate();
}

void TMonthCalendarModel::ScrollTo(int monthIndex)
{
    // With 3 months shown, the highest first month is kLastMonth - 2. The inner max keeps the
    // upper bound at or above kFirstMonth when more months are shown than exist, and count is at
    // least 1 even for an empty layout.
    const int count = std::max(1, VisibleCount());
    const int first = std::clamp(monthIndex, kFirstMonth, std::max(kFirstMonth, kLastMonth - count + 1));
    // An unchanged first month skips refetching the masks; UpdateLayout relies on this by setting
    // FFirstMonth to -1.
    if (first == FFirstMonth)
        return;
    FFirstMonth = first;
    RefreshDayStates();
    Invalidate();
}

void TMonthCalendarModel::EnsureVisible(int day)
{
    if (!IsValidDay(day))
        return;
    // The scroll is the smallest needed: an earlier month becomes the first one shown, a later one
    // the last. With months 10..12 shown, a day in month 14 calls ScrollTo(12), which shows
    // 12..14.
    const int m = MonthIndexOfDay(day);
    if (m < FFirstMonth)
        ScrollTo(m);
    else if (m > LastVisibleMonth())
        ScrollTo(m - VisibleCount() + 1);
}

void TMonthCalendarModel::GetVisibleRange(int& firstYear, int& firstMonth, int& lastYear, int& lastMonth) const
{
    firstYear = YearOfIndex(FFirstMonth);
    firstMonth = MonthOfIndex(FFirstMonth);
    lastYear = YearOfIndex(LastVisibleMonth());
    lastMonth = MonthOfIndex(LastVisibleMonth());
}

bool TMonthCalendarModel::IsSelected(int day) const
{
    // In multi-select mode both ends of the range count as selected; otherwise only CurSel does.
    if (HasOption(mdoMultiSelect))
        return day >= FRangeFirst && day <= FRangeLast;
    return day == FCurSel;
}

bool TMonthCalendarModel::IsOutOfRange(int day) const
{
    // These are the limits given to the window through ApplyDateRange; a side that is 0 has no
    // limit.
    return (FWinMax != 0 && day > FWinMax) || (FWinMin != 0 && day < FWinMin);
}

bool TMonthCalendarModel::IsBeyondLimits(int day) const
{
    return (FMaxDate != 0 && day > FMaxDate) || (FMinDate != 0 && day < FMinDate);
}

// The control's limits are applied first, then the supported day range, so a limit beyond
// kFirstDay..kLastDay is cut as well.
int TMonthCalendarModel::ClampToLimits(int day) const
{
    if (FMaxDate != 0 && day > FMaxDate)
        day = int(FMaxDate);
    if (FMinDate != 0 && day < FMinDate)
        day = int(FMinDate);
    return std::clamp(day, kFirstDay, kLastDay);
}

bool TMonthCalendarModel::SetCurrentSelection(TDateTime Value)
{
    // In multi-select mode the day becomes a one-day range.
    if (HasOption(mdoMultiSelect))
        return SetSelectionRange(Value, Value);
    if (!std::isfinite(Value))
        return false;
    const int day = DayOf(Value);
    // A non-finite value, an invalid day or a day outside the window's limits is refused and
    // nothing changes.
    if (!IsValidDay(day) || IsOutOfRange(day))
        return false;
    FCurSel = day;
    EnsureVisible(day);
    Invalidate();
    return true;
}

bool TMonthCalendarModel::SetSelectionRange(TDateTime A, TDateTime B)
{
    if (!HasOption(mdoMultiSelect) || !std::isfinite(A) || !std::isfinite(B))
        return false;
    const int a = DayOf(A), b = DayOf(B);
    // Reversed ends are put in order: A = day 20 and B = day 10 give 10..20, which is 11 days and
    // needs EffectiveMaxSelect of at least 11 (the default is 31).
    const int first = std::min(a, b), last = std::max(a, b);
    if (!IsValidDay(first) || !IsValidDay(last) || IsOutOfRange(first) || IsOutOfRange(last))
        return false;
    // The length is computed in 64 bits so that the subtraction cannot overflow int for far-apart
    // days.
    if (qint64(last) - first + 1 > EffectiveMaxSelect())
        return false;
    FRangeFirst = first;
    FRangeLast = last;
    // The first day is made visible last, so when the range spans more months than are shown, its
    // start stays in view.
    EnsureVisible(last);
    EnsureVisible(first);
    // The control's fields change only once the window has taken the range.
    FSelStart = first;
    FSelEnd = last;
    Invalidate();
    return true;
}

void TMonthCalendarModel::ApplyDateRange(TDateTime Max, TDateTime Min)
{
    // LimitDay turns a non-finite value into 0, so such a value clears that side too. FMaxDate and
    // FMinDate are not touched here; the setters store them.
    FWinMax = Max != 0 ? LimitDay(Max) : 0;
    FWinMin = Min != 0 ? LimitDay(Min) : 0;
    Invalidate();
}

// --- The control's value and limits.

bool TMonthCalendarModel::SelectCalendarDate(TDateTime Value)
{
    if (!std::isfinite(Value))
        return false;
    const int day = DayOf(Value);
    // Only one branch applies. A day past the maximum becomes FMaxDate, a whole day, so the time
    // of day is lost. Without a minimum, a negative day becomes day 1.
    if (FMaxDate != 0 && day > FMaxDate)
        Value = FMaxDate;
    else if (FMinDate != 0 && day < FMinDate)
        Value = FMinDate;
    else if (FMinDate == 0 && day < 0)
        Value = 1;   // 1899-12-31
    // These fields are set before the window accepts the day, so they keep the new day even if
    // SetCurrentSelection then refuses it.
    if (HasOption(mdoMultiSelect))
        FSelStart = FSelEnd = DayOf(Value);
    // FDateTime is stored only when the window takes the day.
    if (!SetCurrentSelection(Value))
        return false;
    FDateTime = Value;
    Invalidate();
    return true;
}

void TMonthCalendarModel::SetDate(TDateTime Value)
{
    if (!std::isfinite(Value))
        return;
    const int day = DayOf(Value);
    // Setting the same day again does nothing, even when the time of day differs.
    if (day == DayOf(FDateTime))
        return;
    const TDateTime old = FDateTime;
    // Combine keeps the current time of day. A result of 0 is treated as no date and only causes a
    // repaint.
    const TDateTime value = Combine(day, TimeOf(FDateTime));
    if (value == 0) {
        Invalidate();
        return;
    }
    // The limit checks throw before SelectCalendarDate could silently clamp the day. The handler
    // selects the old value again, so the window shows it, and then rethrows.
    try {
        if (FMaxDate != 0 && day > FMaxDate)
            throw EDateTimeError(ExceedsMaximum(FMaxDate));
        if (FMinDate != 0 && day < FMinDate)
            throw EDateTimeError(LessThanMinimum(FMinDate));
        SelectCalendarDate(value);
    } catch (...) {
        SelectCalendarDate(old);
        throw;
    }
}

void TMonthCalendarModel::SetTime(TDateTime Value)
{
    if (!std::isfinite(Value))
        return;
    const TDateTime time = TimeOf(Value);
    // Only a change of at least one rounded millisecond counts as a new time.
    if (MillisecondsOfDay(time) == MillisecondsOfDay(TimeOf(FDateTime)))
        return;
    const TDateTime value = Combine(DayOf(FDateTime), time);
    if (value == 0) {
        Invalidate();
        return;
    }
    SelectCalendarDate(value);
}

void TMonthCalendarModel::SetMaxDate(TDateTime Value)
{
    // A new maximum before the minimum throws and leaves everything unchanged. A non-finite value
    // or day 0 removes the maximum.
    const int day = LimitDay(Value);
    if (day != 0 && FMinDate != 0 && day < FMinDate)
        throw EDateTimeError(LessThanMinimum(FMinDate));
    if (day != FMaxDate) {
        // The window gets the new limits before FMaxDate is stored.
        ApplyDateRange(day, FMinDate);
        FMaxDate = day;
    }
}

void TMonthCalendarModel::SetMinDate(TDateTime Value)
{
    // This mirrors SetMaxDate: a minimum after the maximum throws, and the window gets the new
    // limits before FMinDate is stored.
    const int day = LimitDay(Value);
    if (day != 0 && FMaxDate != 0 && FMaxDate < day)
        throw EDateTimeError(ExceedsMaximum(FMaxDate));
    if (day != FMinDate) {
        ApplyDateRange(FMaxDate, day);
        FMinDate = day;
    }
}

void TMonthCalendarModel::SetSelectionStart(TDateTime Value)
{
    // A non-finite value or day 0 only causes a repaint.
    const int day = std::isfinite(Value) ? DayOf(Value) : 0;
    if (day == 0) {
        Invalidate();
        return;
    }
    // Outside the limits, the field is set to the crossed limit and the exception still reports
    // the error.
    if (FMaxDate != 0 && FMaxDate < day) {
        FSelStart = FMaxDate;
        throw EDateTimeError(ExceedsMaximum(FMaxDate));
    }
    if (FMinDate != 0 && FMinDate > day) {
        FSelStart = FMinDate;
        throw EDateTimeError(LessThanMinimum(FMinDate));
    }
    FSelStart = day;
    // The window's range is applied only when the other end is set and differs. The field keeps
    // the day whether or not SetSelectionRange accepts the range.
    if (FSelEnd != 0 && FSelEnd != day)
        SetSelectionRange(FSelStart, FSelEnd);
}

void TMonthCalendarModel::SetSelectionEnd(TDateTime Value)
{
    // This mirrors SetSelectionStart for the other end of the range.
    const int day = std::isfinite(Value) ? DayOf(Value) : 0;
    if (day == 0) {
        Invalidate();
        return;
    }
    if (FMaxDate != 0 && FMaxDate < day) {
        FSelEnd = FMaxDate;
        throw EDateTimeError(ExceedsMaximum(FMaxDate));
    }
    if (FMinDate != 0 && FMinDate > day) {
        FSelEnd = FMinDate;
        throw EDateTimeError(LessThanMinimum(FMinDate));
    }
    FSelEnd = day;
    if (FSelStart != 0 && FSelStart != day)
        SetSelectionRange(FSelStart, FSelEnd);
}

void TMonthCalendarModel::SetOptions(TdaMonthOptions Value)
{
    // The options change the week-number column and the today line, so the layout and the month
    // count are updated before the window is rebuilt.
    FOptions = Value;
    UpdateLayout();
    RecreateWindow();
}

void TMonthCalendarModel::SetMaxSelectCount(int Value)
{
    if (Value == FMaxSelectCount)
        return;
    // Only the value is stored; the current range is not checked against it, and
    // EffectiveMaxSelect treats values below 1 as 1.
    FMaxSelectCount = Value;
}

void TMonthCalendarModel::SetFirstDayOfWeek(TdaCalDayOfWeek Value)
{
    FFirstDayOfWeek = Value;
    ApplyFirstDay();
    Invalidate();
}

void TMonthCalendarModel::ApplyFirstDay()
{
    const int day = FFirstDayOfWeek == dadowLocaleDefault ? FormatSettings().FirstDayOfWeek : int(FFirstDayOfWeek);
    // Any value outside 0..6, from the locale or elsewhere, falls back to 6, Sunday.
    FFirstDay = day >= 0 && day <= 6 ? day : 6;
}

// --- What the user does in the window.

void TMonthCalendarModel::UserPickDay(int day, bool startDrag)
{
    // Days outside the window's limits are ignored.
    if (!IsValidDay(day) || IsOutOfRange(day))
        return;
    if (HasOption(mdoMultiSelect)) {
        // In multi-select mode the picked day becomes the drag anchor and a one-day range.
        FDragAnchor = day;
        FRangeFirst = FRangeLast = day;
    } else {
        FCurSel = day;
    }
    FDragging = startDrag;
    EnsureVisible(day);
    Invalidate();
    // SelChange clamps the selection to the control's limits and reports it.
    SelChange(day, day);
}

void TMonthCalendarModel::UserDragTo(int day)
{
    if (!FDragging || !IsValidDay(day) || IsOutOfRange(day))
        return;
    // While dragging only the months shown in full take part (no scrolling under the mouse).
    const int m = MonthIndexOfDay(day);
    if (m < FFirstMonth || m > LastVisibleMonth())
        return;
    if (!HasOption(mdoMultiSelect)) {
        if (day == FCurSel)
            return;
        FCurSel = day;
        Invalidate();
        SelChange(day, day);
        return;
    }
    // A range longer than EffectiveMaxSelect is cut on the side of the mouse. With anchor 100 and
    // a maximum of 31, dragging to 140 gives 100..130, and dragging to 60 gives 70..100.
    int first = std::min(FDragAnchor, day), last = std::max(FDragAnchor, day);
    const int most = EffectiveMaxSelect();
    if (last - first + 1 > most) {
        if (day > FDragAnchor)
            last = FDragAnchor + most - 1;
        else
            first = FDragAnchor - most + 1;
    }
    // An unchanged range sends no SelChange, so repeated mouse moves over the same day stay
    // silent.
    if (first == FRangeFirst && last == FRangeLast)
        return;
    FRangeFirst = first;
    FRangeLast = last;
    Invalidate();
    SelChange(first, last);
}

void TMonthCalendarModel::UserHomeEnd(bool end)
{
    const int ref = HasOption(mdoMultiSelect) ? FRangeFirst : FCurSel;
    int y, m, d;
    // When DecodeDay gives year 0, there is no usable day and nothing happens.
    DecodeDay(ref, y, m, d);
    if (y == 0)
        return;
    // The target is the first or last day of that month, moved inside the window's limits.
    int day = DayOfDate(y, m, end ? DaysInMonth(y, m) : 1);
    if (FWinMax != 0 && day > FWinMax)
        day = FWinMax;
    if (FWinMin != 0 && day < FWinMin)
        day = FWinMin;
    UserPickDay(day, false);
    // SelChange only sets RangeChanged in multi-select mode, so Change fires here once and the
    // flag is reset.
    if (HasOption(mdoMultiSelect) && RangeChanged) {
        RangeChanged = false;
        Change();
    }
}

void TMonthCalendarModel::UserPickToday()
{
    const int today = Today();
    // Today is checked against the control's limits, not the window's.
    if (IsBeyondLimits(today))
        return;
    UserPickDay(today, false);
    if (HasOption(mdoMultiSelect) && RangeChanged) {
        RangeChanged = false;
        Change();
    }
}

void TMonthCalendarModel::SelChange(int first, int last)
{
    const TDateTime oldStart = FSelStart, oldEnd = FSelEnd;
    // Each end is clamped into the control's limits and the supported day range.
    const int start = ClampToLimits(first);
    if (HasOption(mdoMultiSelect)) {
        const int end = ClampToLimits(last);
        // The fields take the window's range as it is; the window shows the clamped one.
        FSelStart = std::min(start, end);
        FSelEnd = std::max(start, end);
        if (FRangeFirst != FSelStart || FRangeLast != FSelEnd) {
            FRangeFirst = int(FSelStart);
            FRangeLast = int(FSelEnd);
            Invalidate();
        }
        if (FSelStart != oldStart || FSelEnd != oldEnd)
            RangeChanged = true;
    } else {
        FSelStart = FSelEnd = start;
    }
    // A one-day selection becomes the date value. SetDate keeps the time of day and returns early
    // when the day is unchanged.
    if (FSelStart == FSelEnd)
        SetDate(FSelStart);
    // In multi-select mode Change is left to callers that check RangeChanged.
    if (!HasOption(mdoMultiSelect))
        Change();
}

// --- Layout.

void TMonthCalendarModel::SetFont(const QFont& font)
{
    FFont = font;
    UpdateLayout();
}

void TMonthCalendarModel::SetClientSize(const QSize& size)
{
    // Setting the same size again does no layout work.
    if (size == FClientSize)
        return;
    FClientSize = size;
    UpdateLayout();
}

void TMonthCalendarModel::SetBorderWidth(int width)
{
    FBorderWidth = width;
    UpdateLayout();
}

void TMonthCalendarModel::UpdateLayout()
{
    const int before = FLayout.Count();
    FLayout.Update(FFont, FClientSize, HasOption(mdoWeekNumbers), !HasOption(mdoNoToday), FBorderWidth);
    // When the number of months shown changes, ScrollTo clamps the first month for the new count.
    // Because FFirstMonth is -1, it never returns early, so the masks are refetched.
    if (FLayout.Count() != before) {
        const int first = FFirstMonth;
        FFirstMonth = -1;   // forces the masks of the months now shown
        ScrollTo(first);
    }
    Invalidate();
}
