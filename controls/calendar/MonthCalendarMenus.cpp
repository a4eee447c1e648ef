// The year and month menus of the title: their items, where they open, and the choices.
#include "controls/calendar/CalendarDates.h"
#include "controls/calendar/MonthCalendarModel.h"
#include "data/Intl.h"
#include "platform/Services.h"
#include "platform/widgets/FontMeasurer.h"
#include "platform/widgets/SystemMetrics.h"

#include <algorithm>
#include <optional>

using namespace caldates;

namespace {
// Most year items a menu lists, whatever the settings multiply to.
constexpr qint64 kMaxYearItems = 10000;

// The current month and day moved into `year` (the day limited to the month's length).
int DayInYear(int year, int month, int day) { return DayOfDate(year, month, ClampDayToMonth(year, month, day)); }

// The lowest year the current month and day may move to without passing MinDate.
std::optional<int> Lowest(TDateTime min, TDateTime current)
{
    // Returns the lowest year where the current month and day are not before min. For example, min
    // 2020-06-15 with current 03-10 gives 2021, while current 08-01 gives 2020. It returns no
    // value when min is 0 or either date decodes to year 0.
    if (min == 0)
        return std::nullopt;
    int y, m, d, cy, cm, cd;
    DecodeDay(DayOf(min), y, m, d);
    DecodeDay(DayOf(current), cy, cm, cd);
    if (y == 0 || cy == 0)
        return std::nullopt;
    if (IsDateBefore(y, cm, ClampDayToMonth(y, cm, cd), y, m, d))
        ++y;
    return y;
}

// For example, max 2030-02-10 with current 05-01 gives 2029, because 2030-05-01 lies past the
// limit.
std::optional<int> Highest(TDateTime max, TDateTime current)
{
    if (max == 0)
        return std::nullopt;
    int y, m, d, cy, cm, cd;
    DecodeDay(DayOf(max), y, m, d);
    DecodeDay(DayOf(current), cy, cm, cd);
    if (y == 0 || cy == 0)
        return std::nullopt;
    if (IsDateBefore(y, m, d, y, cm, ClampDayToMonth(y, cm, cd)))
        --y;
    return y;
}
} // namespace

// Both return 0 when there is no limit on that side.
int TMonthCalendarModel::LowestAllowedYear() const { return Lowest(MinDate(), DateTime()).value_or(0); }
int TMonthCalendarModel::HighestAllowedYear() const { return Highest(MaxDate(), DateTime()).value_or(0); }

// Can be false even with limits set. For example, min 2020-06-01, max 2020-06-30 and current day
// 07-15 give lowest 2020 and highest 2019.
bool TMonthCalendarModel::AnyYearAllowed() const
{
    const int lo = std::max(1, Lowest(MinDate(), DateTime()).value_or(1));
    const int hi = std::min(9999, Highest(MaxDate(), DateTime()).value_or(9999));
    return lo <= hi;
}

// The year is judged by moving the current month and day into it; an invalid year, or a current
// date that does not decode, disables it.
bool TMonthCalendarModel::YearDisabled(int year) const
{
    if (year < 1 || year > 9999)
        return true;
    int y, m, d;
    DecodeDay(DayOf(DateTime()), y, m, d);
    if (y == 0)
        return true;
    return IsBeyondLimits(DayInYear(year, m, d));
}

bool TMonthCalendarModel::MonthDisabled(int year, int month) const
{
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return true;
    int y, m, d;
    DecodeDay(DayOf(DateTime()), y, m, d);
    if (y == 0)
        return true;
    return IsBeyondLimits(DayInYear(year, month, d));
}

std::vector<TCalendarMenuItem> TMonthCalendarModel::YearMenuItems(int titleYear) const
{
    std::vector<TCalendarMenuItem> items;
    const TdaPopupYearOptions& o = PopupYearOptions();
    if (o.ShowEditYear) {
        TCalendarMenuItem edit;
        edit.Kind = TCalendarMenuItem::EditYear;
        edit.Caption = GlobalIntl()->MonthCalendar()->PopupYearLabel;
        edit.Enabled = AnyYearAllowed();
        items.push_back(edit);
        TCalendarMenuItem bar;
        bar.Kind = TCalendarMenuItem::Separator;
        bar.Caption = QStringLiteral("-");
        items.push_back(bar);
    }
    // Counted in 64 bits and capped, so large settings cannot overflow. Years below 1 are skipped
    // but still counted by i, so the columns stay aligned.
    const qint64 count =
        o.YearsPerColumn > 0 && o.NumberColumns > 0 ? std::min(qint64(o.YearsPerColumn) * o.NumberColumns, kMaxYearItems) : 0;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 year = qint64(o.StartYear) + i;
        if (year > 9999)
            break;
        if (year < 1)
            continue;
        TCalendarMenuItem item;
        item.Kind = TCalendarMenuItem::Year;
        item.Value = int(year);
        item.Caption = QString::number(year);
        item.Checked = year == titleYear;
        item.Enabled = !YearDisabled(int(year));
        // Each YearsPerColumn items start a new column; for example, 5 per column and 2 columns
        // break at i = 5. The first year also starts a column after the edit item, unless each
        // column holds one year.
        item.BarBreak = (i % o.YearsPerColumn == 0 && i != 0) || (i == 0 && o.ShowEditYear && o.YearsPerColumn != 1);
        items.push_back(item);
    }
    return items;
}

std::vector<TCalendarMenuItem> TMonthCalendarModel::MonthMenuItems(int titleYear, int titleMonth) const
{
    std::vector<TCalendarMenuItem> items;
    for (int month = 1; month <= 12; ++month) {
        TCalendarMenuItem item;
        item.Kind = TCalendarMenuItem::Month;
        item.Value = month;
        item.Caption = FormatSettings().LongMonthNames[month - 1];
        item.Checked = month == titleMonth;
        // Each month is judged in the title's year, with the current day clamped to that month.
        item.Enabled = !MonthDisabled(titleYear, month);
        items.push_back(item);
    }
    return items;
}

// Ignores items that are not months, are out of range, or equal the title's month.
void TMonthCalendarModel::MonthMenuItemClick(const TCalendarMenuItem& Item, int titleYear, int titleMonth)
{
    const int chosen = Item.Value;
    if (Item.Kind != TCalendarMenuItem::Month || chosen < 1 || chosen > 12 || chosen == titleMonth)
        return;
    if (titleYear < 1 || titleYear > 9999)
        return;
    // First the shown months move by the distance between the title's month and the chosen
    // one, so that the chosen month appears where the clicked title was.
    const int shift = chosen - titleMonth;
    // For example, a title of March and a choice of June give shift 3, so the view is scrolled to
    // the month 3 past the last visible one; a negative shift counts back from the first.
    const int show = shift > 0 ? LastVisibleMonth() + shift : FirstVisibleMonth() + shift;
    if (IsValidMonth(show))
        SetCurrentSelection(DayOfDate(YearOfIndex(show), MonthOfIndex(show), 1));
    int y, m, d;
    DecodeDay(DayOf(DateTime()), y, m, d);
    SetDate(DayInYear(titleYear, chosen, d));
    // If the new date fell outside the selection, it is selected on its own.
    if (!IsSelected(DayOf(DateTime())))
        SetCurrentSelection(DateTime());
    Change();
}

void TMonthCalendarModel::YearInputTexts(QString& caption, QString& prompt) const
{
    const QString base = GlobalIntl()->MonthCalendar()->EnterYearPrompt;
    const std::optional<int> lo = Lowest(MinDate(), DateTime());
    const std::optional<int> hi = Highest(MaxDate(), DateTime());
    // The caption shows the allowed range, for example " (2020-2030)" when both limits exist; the
    // prompt differs for each case.
    if (lo && hi) {
        caption = base + QStringLiteral(" (%1-%2)").arg(*lo).arg(*hi);
        prompt = QString();
    } else if (lo) {
        caption = base + QStringLiteral(" (>=%1)").arg(*lo);
        prompt = QStringLiteral("Enter New Year:");
    } else if (hi) {
        caption = base + QStringLiteral(" (<=%1)").arg(*hi);
        prompt = QStringLiteral("Enter New Year:");
    } else {
        caption = base;
        prompt = QStringLiteral(" ");
    }
}

void TMonthCalendarModel::YearMenuItemClick(const TCalendarMenuItem& Item, int titleYear, int titleMonth)
{
    int year = 0;
    if (Item.Kind == TCalendarMenuItem::Year) {
        year = Item.Value;
    } else if (Item.Kind == TCalendarMenuItem::EditYear) {
        // No year passes the limits: nothing to ask (the item is disabled as well).
        if (!AnyYearAllowed())
            return;
        const std::optional<int> lo = Lowest(MinDate(), DateTime());
        const std::optional<int> hi = Highest(MaxDate(), DateTime());
        // The suggestion is the title's year clamped into [lo, hi].
        int suggested = titleYear;
        if (hi && suggested > *hi)
            suggested = *hi;
        if (lo && suggested < *lo)
            suggested = *lo;
        QString caption, prompt;
        YearInputTexts(caption, prompt);
        // Asks again until a whole number within 1..9999 and the limits is typed. Each retry shows
        // the suggestion again, not the rejected text.
        while (true) {
            QString value = QString::number(suggested);
            if (!Services().InputQuery(caption, prompt, value))
                return;   // Cancel leaves the date as it is
            bool ok = false;
            const int typed = value.trimmed().toInt(&ok);
            if (ok && typed >= 1 && typed <= 9999 && (!lo || typed >= *lo) && (!hi || typed <= *hi)) {
                year = typed;
                break;
            }
        }
    } else {
        return;
    }
    if (year == titleYear || year < 1 || year > 9999)
        return;
    // Moving forward keeps the month of the last visible month in the new year; moving back keeps
    // the month of the first visible one.
    const int show = year > titleYear ? MonthIndex(year, MonthOfIndex(LastVisibleMonth()))
                                      : MonthIndex(year, MonthOfIndex(FirstVisibleMonth()));
    SetCurrentSelection(DayOfDate(YearOfIndex(show), MonthOfIndex(show), 1));
    int y, m, d;
    DecodeDay(DayOf(DateTime()), y, m, d);
    SetDate(DayInYear(year, m, d));
    if (!IsSelected(DayOf(DateTime())))
        SetCurrentSelection(DateTime());
    Change();
}

QPoint TMonthCalendarModel::YearMenuPoint(const TCalendarHitInfo& hit) const
{
    // A hit outside any month gives an empty point.
    if (hit.MonthIndex < 0)
        return QPoint();
    QRect monthRect, yearRect;
    FLayout.TitleParts(hit.MonthIndex, TitleMonthText(hit.MonthIndex), TitleYearText(hit.MonthIndex), monthRect, yearRect);
    QPoint p(yearRect.left(), yearRect.bottom() + 2);
    const TdaPopupYearOptions& o = PopupYearOptions();
    // The menu is shifted left by the width of the edit label plus 45 px at 96 dpi, scaled to the
    // screen (67 px at 144 dpi), when the edit item sits in its own column.
    if (o.ShowEditYear && o.YearsPerColumn != 1)
        p.rx() -= TextWidth(FLayout.Font(), GlobalIntl()->MonthCalendar()->PopupYearLabel) +
                  ScreenPixelsPerInch() * 45 / 96;
    return p;
}

QPoint TMonthCalendarModel::MonthMenuPoint(const TCalendarHitInfo& hit) const
{
    if (hit.MonthIndex < 0)
        return QPoint();
    QRect monthRect, yearRect;
    FLayout.TitleParts(hit.MonthIndex, TitleMonthText(hit.MonthIndex), TitleYearText(hit.MonthIndex), monthRect, yearRect);
    // The month menu opens just right of the month text and 2 px below it.
    return QPoint(monthRect.right() + 1, monthRect.bottom() + 2);
}
