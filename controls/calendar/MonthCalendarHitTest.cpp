// What lies under a point of the calendar, the days each month shows, and the bold days.
#include "controls/calendar/CalendarDates.h"
#include "controls/calendar/MonthCalendarModel.h"
#include "platform/Exception.h"
#include "platform/Services.h"

using namespace caldates;

namespace {
// A marker 1000 days below kFirstDay, so a "no month" result from FirstCellDay can never equal a
// real day; CellShown tests for it before it tests the day itself.
constexpr int kNoDay = kFirstDay - 1000;
}

// Returns the day in the top-left cell of visible month i: the 1st of that month minus the leading
// days that fill its first week back to FirstDay(). Returns kNoDay when the month index is out of
// range.
int TMonthCalendarModel::FirstCellDay(int i) const
{
    const int m = FirstVisibleMonth() + i;
    if (!IsValidMonth(m))
        return kNoDay;
    return DayOfDate(YearOfIndex(m), MonthOfIndex(m), 1) - LeadingDays(m, FirstDay());
}

// The cell's day is first + row * 7 + col; for example, row 2, column 3 gives first + 17. The day
// is set even when the function returns false.
bool TMonthCalendarModel::CellShown(int i, int row, int col, int& day, bool& inMonth) const
{
    const int first = FirstCellDay(i);
    // Cleared first so that every early return reports false.
    inMonth = false;
    day = first + row * 7 + col;
    if (first == kNoDay || !IsValidDay(day))
        return false;
    const int m = FirstVisibleMonth() + i;
    const int monthOfDay = MonthIndexOfDay(day);
    inMonth = monthOfDay == m;
    // Days of a neighbouring month show only in the leading cells of the first visible month and
    // the trailing cells of the last one, so no day appears twice across months side by side.
    return inMonth || (i == 0 && monthOfDay < m) || (i == VisibleCount() - 1 && monthOfDay > m);
}

QString TMonthCalendarModel::TitleMonthText(int i) const
{
    const int m = FirstVisibleMonth() + i;
    return IsValidMonth(m) ? FormatSettings().LongMonthNames[MonthOfIndex(m) - 1] : QString();
}

QString TMonthCalendarModel::TitleYearText(int i) const
{
    const int m = FirstVisibleMonth() + i;
    return IsValidMonth(m) ? QString::number(YearOfIndex(m)) : QString();
}

QString TMonthCalendarModel::TodayText() const { return QStringLiteral("Today: ") + DateToStr(Today()); }

// A point outside the client area returns the default info. Inside a month, the order of tests is
// title, header, week numbers, day cells, then background. Points in no month can still hit the
// today link.
TCalendarHitInfo TMonthCalendarModel::HitTest(const QPoint& p) const
{
    TCalendarHitInfo h;
    if (!FLayout.Client().contains(p))
        return h;
    const auto setDay = [&h](TCalendarHit hit, int day) {
        h.Hit = hit;
        DecodeDay(day, h.Year, h.Month, h.Day);
    };
    for (int i = 0; i < VisibleCount(); ++i) {
        if (!FLayout.Month(i).contains(p))
            continue;
        const int m = FirstVisibleMonth() + i;
        // An invalid month stops the search, which leaves only the today-link test.
        if (!IsValidMonth(m))
            break;
        h.MonthIndex = i;
        if (FLayout.Title(i).contains(p)) {
            h.Year = YearOfIndex(m);
            h.Month = MonthOfIndex(m);
            QRect monthRect, yearRect;
            FLayout.TitleParts(i, TitleMonthText(i), TitleYearText(i), monthRect, yearRect);
            // The previous button counts only in the first month, and the next button only in the
            // last column.
            if (i == 0 && FLayout.PrevButton().contains(p))
                h.Hit = chTitleBtnPrev;
            else if (i == FLayout.Columns() - 1 && FLayout.NextButton().contains(p))
                h.Hit = chTitleBtnNext;
            else if (monthRect.contains(p))
                h.Hit = chTitleMonth;
            else if (yearRect.contains(p))
                h.Hit = chTitleYear;
            else
                h.Hit = chTitleBk;
            return h;
        }
        if (FLayout.Header(i).contains(p)) {
            // The header reports the month and year but leaves the day at its default.
            h.Hit = chCalendarDay;
            h.Year = YearOfIndex(m);
            h.Month = MonthOfIndex(m);
            return h;
        }
        const QRect weeks = FLayout.WeekNumbers(i);
        if (weeks.width() > 0 && weeks.contains(p)) {
            // For example, with RowHeight 16 and the point 40 px below the top, row is 2, and the
            // day is the first cell's day + 14.
            const int row = (p.y() - weeks.top()) / FLayout.Metrics().RowHeight;
            setDay(chCalendarWeekNum, FirstCellDay(i) + 7 * row);
            return h;
        }
        int row, col;
        if (FLayout.CellAt(i, p, row, col)) {
            int day;
            bool inMonth;
            if (CellShown(i, row, col, day, inMonth)) {
                // A shown day outside month m belongs to a neighbour; comparing its month index
                // with m tells whether it is the previous or the next month.
                setDay(inMonth ? chCalendarDate : (MonthIndexOfDay(day) < m ? chCalendarDatePrev : chCalendarDateNext),
                       day);
                return h;
            }
        }
        h.Hit = chCalendarBk;
        return h;
    }
    if (!HasOption(mdoNoToday) && FLayout.TodayLink(TodayText()).contains(p)) {
        setDay(chTodayLink, Today());
        return h;
    }
    h.Hit = chCalendarBk;
    return h;
}

// Returns nullptr when count is outside 0..kMaxDayStateMonths. Otherwise it fills one mask per
// month, with bit d-1 set for a bold day d, and returns the member buffer, which the next call
// overwrites.
const TMonthCalendarModel::TDayStates* TMonthCalendarModel::GetDayState(int firstYear, int firstMonth, int count)
{
    if (count < 0 || count > kMaxDayStateMonths)
        return nullptr;
    FDayStates.fill(0);
    for (int q = 0; q < count; ++q) {
        // For example, firstMonth 11 and q 2 give month (13 % 12) = 1 in firstYear + 1, while q 1
        // gives 12 % 12 = 0, which becomes December of firstYear.
        int month = (firstMonth + q) % 12;
        if (month == 0)
            month = 12;
        const int year = firstYear + (firstMonth + q - 1) / 12;
        // Months outside years 1..9999 keep a mask of 0.
        if (year < 1 || year > 9999 || month < 1)
            continue;
        std::uint32_t mask = 0;
        const int days = DaysInMonth(year, month);
        const int first = DayOfDate(year, month, 1);
        for (int day = 1; day <= days; ++day) {
            bool accept = false;
            // Without a handler, accept stays false and no day is bold.
            if (OnCalcBoldDay)
                OnCalcBoldDay(Sender, first + day - 1, month, day, year, accept);
            if (accept)
                mask |= std::uint32_t(1) << (day - 1);
        }
        FDayStates[q] = mask;
    }
    return &FDayStates;
}

void TMonthCalendarModel::RefreshDayStates()
{
    // Cleared first, so a disabled option or a failing event leaves no bold days.
    FShownStates.fill(0);
    FShownStatesCount = 0;
    if (!HasOption(mdoDayState))
        return;
    const int first = FirstVisibleMonth() - 1;
    // Covers one month on each side of the visible ones, for their leading and trailing days; for
    // example, 3 visible months ask for 5 masks, starting at the month before the first.
    const int count = VisibleCount() + 2;
    // If the event throws, the assignment is skipped and the states stay cleared; an EAbort is
    // silent. Invalidate runs in every case.
    try {
        if (const TDayStates* states = GetDayState(YearOfIndex(first), MonthOfIndex(first), count)) {
            FShownStates = *states;
            FShownStatesFirst = first;
            FShownStatesCount = count;
        }
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // The application's event failed: the days stay plain, and the user hears why.
        Services().ErrorBox(ExceptionText(e));
    }
    Invalidate();
}

bool TMonthCalendarModel::IsBold(int day) const
{
    if (!IsValidDay(day))
        return false;
    // q is the offset of the day's month from the first month asked for; months that were never
    // asked for are not bold.
    const int q = MonthIndexOfDay(day) - FShownStatesFirst;
    if (q < 0 || q >= FShownStatesCount)
        return false;
    int y, m, d;
    DecodeDay(day, y, m, d);
    return (FShownStates[q] >> (d - 1)) & 1u;
}
