// The calendar's keys and the title's next and previous buttons.
#include "controls/calendar/CalendarDates.h"
#include "controls/calendar/MonthCalendarModel.h"

#include <algorithm>

using namespace caldates;

// Ctrl combinations are never claimed. Only paging and arrow keys count here, not Home or End,
// even though KeyDown handles those.
bool TMonthCalendarModel::IsCalendarKey(int Key, TShiftState Shift)
{
    if (Shift & ssCtrl)
        return false;
    switch (Key) {
    case VK_PRIOR: case VK_NEXT: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        return true;
    default:
        return false;
    }
}

// Days outside kFirstDay..kLastDay are ignored, so the sentinels set by paging past year 1 or 9999
// move nothing. Other days are clamped to the limits.
void TMonthCalendarModel::MoveToDay(int day)
{
    if (day < kFirstDay || day > kLastDay)
        return;
    SetDate(ClampToLimits(day));
}

// Returns true when it handled the key. Every handled path except Home and End fires Change, even
// when the date did not move.
bool TMonthCalendarModel::KeyDown(int Key, TShiftState Shift)
{
    if (Key == VK_HOME || Key == VK_END) {
        UserHomeEnd(Key == VK_END);
        return true;
    }
    const bool paging = Key == VK_PRIOR || Key == VK_NEXT;
    const bool arrow = Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN;
    if (!paging && !arrow)
        return false;
    const bool multi = HasOption(mdoMultiSelect);
    // A single selection moves from the current day; a multiple selection moves from the start of
    // its range.
    int ref = FCurSel;
    if (multi) {
        ref = FRangeFirst;
        // PgUp and PgDn do nothing to a range of several days.
        if (FRangeFirst != FRangeLast && paging)
            return true;
    }
    // Shift+arrow extends the range from the anchor. With anchor 10 and range 10..12, Right gives
    // 10..13 and Left gives 10..11. With range 8..10, Left moves the start and gives 7..10.
    if (multi && arrow && (Shift & ssShift)) {
        const int anchor = DayOf(DateTime());
        const int n = Key == VK_LEFT || Key == VK_RIGHT ? 1 : 7;
        if (Key == VK_RIGHT || Key == VK_DOWN) {
            if (FRangeLast > anchor)
                SetSelectionRange(anchor, FRangeLast + n);
            else
                SetSelectionRange(FRangeFirst + n, anchor);
        } else {
            if (FRangeLast > anchor)
                SetSelectionRange(anchor, FRangeLast - n);
            else
                SetSelectionRange(FRangeFirst - n, anchor);
        }
        Change();
        return true;
    }
    int y, m, d;
    DecodeDay(ref, y, m, d);
    int target = ref;
    switch (Key) {
    case VK_PRIOR:
        // From January the day is not clamped, because December has 31 days.
        if (m == 1)
            target = y > 1 ? DayOfDate(y - 1, 12, d) : kFirstDay - 1;
        else
            target = DayOfDate(y, m - 1, ClampDayToMonth(y, m - 1, d));
        break;
    case VK_NEXT:
        if (m == 12)
            target = y < 9999 ? DayOfDate(y + 1, 1, d) : kLastDay + 1;
        else
            target = DayOfDate(y, m + 1, ClampDayToMonth(y, m + 1, d));
        break;
    case VK_LEFT: target = ref - 1; break;
    case VK_RIGHT: target = ref + 1; break;
    case VK_UP: target = ref - 7; break;
    case VK_DOWN: target = ref + 7; break;
    }
    // y is 0 when the reference did not decode to a date; nothing moves, but Change still fires.
    if (y != 0)
        MoveToDay(target);
    Change();
    return true;
}

// The date moves to the same day in the month MonthDelta before the first visible one, clamped to
// that month's length (31 March to February 2023 gives 28 February). A MinDate or MaxDate of 0
// means no limit. A date beyond a limit snaps to that limit and beeps.
void TMonthCalendarModel::PrevButtonClick()
{
    int y, m, d;
    DecodeDay(DayOf(DateTime()), y, m, d);
    const int target = FirstVisibleMonth() - MonthDelta();
    if (!IsValidMonth(target) || y == 0) {
        Beep();
        Change();
        return;
    }
    const int ty = YearOfIndex(target), tm = MonthOfIndex(target);
    const int day = DayOfDate(ty, tm, ClampDayToMonth(ty, tm, d));
    if (MinDate() != 0 && day < MinDate()) {
        SetDate(MinDate());
        Beep();
    } else if (MaxDate() != 0 && day > MaxDate()) {
        SetDate(MaxDate());
        Beep();
    } else {
        SetDate(day);
    }
    Change();
}

// Mirrors PrevButtonClick from the last visible month forward, testing MaxDate first.
void TMonthCalendarModel::NextButtonClick()
{
    int y, m, d;
    DecodeDay(DayOf(DateTime()), y, m, d);
    const int target = LastVisibleMonth() + MonthDelta();
    if (!IsValidMonth(target) || y == 0) {
        Beep();
        Change();
        return;
    }
    const int ty = YearOfIndex(target), tm = MonthOfIndex(target);
    const int day = DayOfDate(ty, tm, ClampDayToMonth(ty, tm, d));
    if (MaxDate() != 0 && day > MaxDate()) {
        SetDate(MaxDate());
        Beep();
    } else if (MinDate() != 0 && day < MinDate()) {
        SetDate(MinDate());
        Beep();
    } else {
        SetDate(day);
    }
    Change();
}
