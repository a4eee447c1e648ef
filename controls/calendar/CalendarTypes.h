#pragma once
// The month calendar's options, events, hit classes and menu items: what the calendar, its
// drop-down in the date-time picker and the picker's calendar options share.
#include "platform/DateTime.h"
#include "platform/widgets/VirtualKeys.h"

#include <QString>
#include <functional>

class QObject;

enum TdaMonthOption { mdoDayState, mdoWeekNumbers, mdoNoToday, mdoNoTodayCircle, mdoMultiSelect };
// A set of TdaMonthOption, one bit each (1 << option).
using TdaMonthOptions = unsigned;
constexpr TdaMonthOptions MonthOption(TdaMonthOption o) { return 1u << unsigned(o); }
constexpr bool HasMonthOption(TdaMonthOptions set, TdaMonthOption o) { return (set & MonthOption(o)) != 0; }

enum TdaCalDayOfWeek {
    dadowMonday, dadowTuesday, dadowWednesday, dadowThursday, dadowFriday, dadowSaturday, dadowSunday,
    dadowLocaleDefault
};

enum TBorderStyle { bsNone, bsSingle };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The year menu's settings.
struct TdaPopupYearOptions {
    int YearsPerColumn = 10;
    int NumberColumns = 2;
    int StartYear = 1990;
    bool ShowEditYear = false;

    void Assign(const TdaPopupYearOptions& source) { *this = source; }
};

using TCalcBoldDayEvent =
    std::function<void(QObject* Sender, TDateTime ADate, int Month, int Day, int Year, bool& Accept)>;
using TmcMouseMoveEvent =
    std::function<void(QObject* Sender, TShiftState Shift, int X, int Y, int Month, int Day, int Year)>;
using TmcMouseUPDownEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y,
                                               int Month, int Day, int Year)>;
using TNotifyEvent = std::function<void(QObject* Sender)>;

// What lies under a point of the calendar. The values are bit sets: every part of the title
// carries chTitle, every part of the month grids and the today link carry chCalendar, the
// buttons and the neighbouring months' days carry chNext or chPrev.
enum TCalendarHit : unsigned {
    chNowhere = 0,
    chTitle = 0x10000,
    chCalendar = 0x20000,
    chNext = 0x1000000,
    chPrev = 0x2000000,

    chTitleBk = chTitle,
    chTitleMonth = chTitle | 0x1,
    chTitleYear = chTitle | 0x2,
    chTitleBtnNext = chTitle | chNext | 0x3,
    chTitleBtnPrev = chTitle | chPrev | 0x3,
    chCalendarBk = chCalendar,
    chCalendarDate = chCalendar | 0x1,
    chCalendarDateNext = chCalendarDate | chNext,
    chCalendarDatePrev = chCalendarDate | chPrev,
    chCalendarDay = chCalendar | 0x2,      // the weekday names
    chCalendarWeekNum = chCalendar | 0x3,
    chTodayLink = chCalendar | chTitle,
};

// A hit and the date it reports: the day's date for days (and the today link), the month
// and year of the month for its title and weekday names, the week's first day for a week
// number; zeros elsewhere.
struct TCalendarHitInfo {
    TCalendarHit Hit = chNowhere;
    int Year = 0, Month = 0, Day = 0;
    int MonthIndex = -1;   // which of the shown months (0 = the first), -1 for none

    bool IsCalendarPart() const { return (Hit & chCalendar) != 0; }
    bool IsTitlePart() const { return Hit != chTodayLink && (Hit & chTitle) != 0; }
    // A day of a shown month or of a neighbouring month.
    bool IsDate() const { return (Hit & ~(chNext | chPrev)) == chCalendarDate; }
    // Whether a button release here ends a drop-down: the month grids, their background and
    // the today link do; the title, its buttons, the weekday names and week numbers do not.
    bool ClosesDropDown() const { return IsCalendarPart() && (Hit & 0x2) == 0; }
};

// One entry of the calendar's year or month menu, identified by its kind and value (a
// year, or a month 1..12), never by its caption.
struct TCalendarMenuItem {
    enum TKind { Year, Month, EditYear, Separator };
    TKind Kind = Year;
    int Value = 0;
    QString Caption;
    bool Checked = false;
    bool Enabled = true;
    bool BarBreak = false;   // starts a new column, with a bar between the columns
};

// The platform's common-controls version test: there is no such library here, so every
// style the calendar knows is available.
constexpr bool ComCtlVersionAtLeast471() { return true; }

// Whether the date (Y1, M1, D1) comes before (Y2, M2, D2).
constexpr bool IsDateBefore(int Y1, int M1, int D1, int Y2, int M2, int D2)
{
    if (Y1 != Y2)
        return Y1 < Y2;
    if (M1 != M2)
        return M1 < M2;
    return D1 < D2;
}
