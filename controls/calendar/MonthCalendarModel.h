#pragma once
// The month calendar without a window: its value, limits and selection, what it shows, the
// keys, the title buttons, the year and month menus and their choices, the bold-day masks,
// the hit test and the minimum size. TdaMonthCalendar paints it and routes mouse, keys and
// menus through it; tests drive it with plain calls.
//
// Two layers live here, as in a control wrapped around a platform window:
// - the "window": the day shown as selected (or the selected range), the limits it was
//   given, the months it shows; SetCurrentSelection / SetSelectionRange answer whether it
//   took a date, and a day the user picks in it arrives through SelChange;
// - the control: the date value (a day and a time of day), SelStart / SelEnd, MinDate /
//   MaxDate and the rules of the writers, keys, buttons and menus.
#include "controls/calendar/CalendarLayout.h"
#include "controls/calendar/CalendarTypes.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <vector>

class TMonthCalendarModel {
public:
    static constexpr int kMaxDayStateMonths = 14;
    using TDayStates = std::array<std::uint32_t, kMaxDayStateMonths>;

    TMonthCalendarModel();

    // --- The date value and its writers.
    TDateTime DateTime() const { return FDateTime; }
    // Date writer: a new day keeps the time of day; outside the limits EDateTimeError, and the
    // window shows the old date again.
    void SetDate(TDateTime Value);
    // Time writer: a new time of day keeps the day.
    void SetTime(TDateTime Value);
    // Clamps into the limits (before 1899-12-30 without MinDate: 1899-12-31) and selects it;
    // the value is stored only when the window takes it.
    bool SelectCalendarDate(TDateTime Value);

    // --- Limits (days; 0 = none).
    TDateTime MaxDate() const { return FMaxDate; }
    TDateTime MinDate() const { return FMinDate; }
    void SetMaxDate(TDateTime Value);
    void SetMinDate(TDateTime Value);
    // Gives the window its limits; 0 for none (both 0 clears both).
    void ApplyDateRange(TDateTime Max, TDateTime Min);

    // --- Selection.
    TDateTime SelectionStart() const { return FSelStart; }
    TDateTime SelectionEnd() const { return FSelEnd; }
    void SetSelectionStart(TDateTime Value);
    void SetSelectionEnd(TDateTime Value);
    bool SetCurrentSelection(TDateTime Value);
    bool SetSelectionRange(TDateTime A, TDateTime B);
    bool RangeChanged = false;

    // --- Settings.
    TdaMonthOptions Options() const { return FOptions; }
    // Stores the options and builds the window afresh.
    void SetOptions(TdaMonthOptions Value);
    bool HasOption(TdaMonthOption o) const { return HasMonthOption(FOptions, o); }
    int MaxSelectCount() const { return FMaxSelectCount; }
    void SetMaxSelectCount(int Value);
    TdaCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TdaCalDayOfWeek Value);
    // The first day of the week in force, 0 = Monday ... 6 = Sunday.
    int FirstDay() const { return FFirstDay; }
    TdaPopupYearOptions& PopupYearOptions() { return FYearOptions; }
    const TdaPopupYearOptions& PopupYearOptions() const { return FYearOptions; }

    // Builds the window afresh from the properties: limits, selection, first day of week.
    void RecreateWindow();

    // --- What the window shows.
    int FirstVisibleMonth() const { return FFirstMonth; }   // month index (year * 12 + month - 1)
    int VisibleCount() const { return FLayout.Count(); }
    int LastVisibleMonth() const { return FFirstMonth + VisibleCount() - 1; }
    // The scroll step of the title buttons: the months shown.
    int MonthDelta() const { return VisibleCount(); }
    void GetVisibleRange(int& firstYear, int& firstMonth, int& lastYear, int& lastMonth) const;
    // Shows `monthIndex` first.
    void ScrollTo(int monthIndex);
    // The day the window shows as selected (single selection) and the selected range.
    int CurSel() const { return FCurSel; }
    int RangeFirst() const { return FRangeFirst; }
    int RangeLast() const { return FRangeLast; }
    bool IsSelected(int day) const;
    // Outside the limits the window was given.
    bool IsOutOfRange(int day) const;
    // Days the user may not pick (after MaxDate, before MinDate).
    bool IsBeyondLimits(int day) const;

    // --- What the user does in the window itself.
    // A day picked by click or drag: the window selects it (in multi-select mode from the
    // drag's anchor, at most MaxSelectCount days) and reports the change.
    void UserPickDay(int day, bool startDrag);
    void UserDragTo(int day);
    void UserEndDrag() { FDragging = false; }
    bool Dragging() const { return FDragging; }
    // The window's Home and End: the first or last day of the selected day's month.
    void UserHomeEnd(bool end);
    // The today link: selects today.
    void UserPickToday();
    // The window reports a new selection.
    void SelChange(int first, int last);

    // --- Keys: PgUp, PgDn and the arrows (Shift+arrows grow a range in multi-select mode);
    // true when the key was handled (Change has run).
    bool KeyDown(int Key, TShiftState Shift);
    // The keys the calendar keeps from its window (not with Ctrl).
    static bool IsCalendarKey(int Key, TShiftState Shift);

    // --- The title's buttons: the months before / after the shown ones, clamped to the
    // limits with a beep.
    void PrevButtonClick();
    void NextButtonClick();

    // --- Menus.
    std::vector<TCalendarMenuItem> YearMenuItems(int titleYear) const;
    std::vector<TCalendarMenuItem> MonthMenuItems(int titleYear, int titleMonth) const;
    void MonthMenuItemClick(const TCalendarMenuItem& Item, int titleYear, int titleMonth);
    // A year item, or the year input for the edit item (Cancel changes nothing).
    void YearMenuItemClick(const TCalendarMenuItem& Item, int titleYear, int titleMonth);
    // The years the current month and day may move to (0 = no limit on that side).
    int LowestAllowedYear() const;
    int HighestAllowedYear() const;
    // Whether any year is allowed at all (the limits may leave none).
    bool AnyYearAllowed() const;
    // Caption and prompt of the year input box.
    void YearInputTexts(QString& caption, QString& prompt) const;
    // Whether the current month and day (clamped) in `year`, or the current day in `month`
    // of `year`, lie outside the limits.
    bool YearDisabled(int year) const;
    bool MonthDisabled(int year, int month) const;

    // --- Bold days.
    TCalcBoldDayEvent OnCalcBoldDay;
    QObject* Sender = nullptr;   // the control, passed to the events
    // The masks of `count` months from (firstYear, firstMonth): bit n-1 = day n bold; null
    // without mdoDayState handling or for more than 14 months. The array stays valid until
    // the next call.
    const TDayStates* GetDayState(int firstYear, int firstMonth, int count);
    // Asks again for the masks of the months shown (the window does this when it scrolls).
    void RefreshDayStates();
    bool IsBold(int day) const;

    // --- Layout and hit test.
    void SetFont(const QFont& font);
    void SetClientSize(const QSize& size);
    void SetBorderWidth(int width);
    QSize MinReqSize() const { return FLayout.MinReqSize(); }
    const TCalendarLayout& Layout() const { return FLayout; }
    TCalendarHitInfo HitTest(const QPoint& p) const;
    // The first day shown in the six weeks of shown month `i`.
    int FirstCellDay(int i) const;
    // Whether the cell's day is shown (a leading or trailing day shows only in the first
    // or last month).
    bool CellShown(int i, int row, int col, int& day, bool& inMonth) const;
    QString TitleMonthText(int i) const;
    QString TitleYearText(int i) const;
    QString TodayText() const;
    // Where the menus open (client coordinates): the year menu under the year text (left of
    // it by the edit item's width with ShowEditYear), the month menu with its right edge at
    // the month text's right edge.
    QPoint YearMenuPoint(const TCalendarHitInfo& hit) const;
    QPoint MonthMenuPoint(const TCalendarHitInfo& hit) const;

    // --- Notifications to the control.
    std::function<void()> OnChange;       // Change
    std::function<void()> OnInvalidate;   // repaint

    int Today() const;

private:
    void Change();
    void Invalidate();
    void Beep();
    void EnsureVisible(int day);
    void ApplyFirstDay();
    void UpdateLayout();
    int ClampToLimits(int day) const;
    void MoveToDay(int day);
    int EffectiveMaxSelect() const { return FMaxSelectCount < 1 ? 1 : FMaxSelectCount; }

    TDateTime FDateTime = 0;
    TDateTime FSelStart = 0, FSelEnd = 0;
    TDateTime FMaxDate = 0, FMinDate = 0;
    TdaMonthOptions FOptions = MonthOption(mdoDayState);
    int FMaxSelectCount = 31;
    TdaCalDayOfWeek FFirstDayOfWeek = dadowLocaleDefault;
    TdaPopupYearOptions FYearOptions;

    // The window.
    int FCurSel = 0;
    int FRangeFirst = 0, FRangeLast = 0;
    int FWinMin = 0, FWinMax = 0;   // 0 = no limit
    int FFirstMonth = 0;
    int FFirstDay = 6;
    int FDragAnchor = 0;
    bool FDragging = false;
    TDayStates FDayStates{};
    TDayStates FShownStates{};
    int FShownStatesFirst = 0, FShownStatesCount = 0;

    QFont FFont;
    QSize FClientSize{0, 0};
    int FBorderWidth = 0;
    TCalendarLayout FLayout;
};
