#pragma once
// TdaMonthCalendar: the month calendar control. It paints TMonthCalendarModel and routes the
// mouse, the keys and the title's year and month menus through it. The date-time picker's
// drop-down derives from it (FocusIfVisible, Change) and asks IsPopupShowing, HitTest and
// TCalendarHitInfo::ClosesDropDown.
#include "controls/calendar/CalendarPopupMenu.h"
#include "controls/calendar/DateTimeColors.h"
#include "controls/calendar/MonthCalendarModel.h"
#include "platform/widgets/KeyDispatch.h"

#include <QWidget>
#include <memory>

class TdaMonthCalendar : public TKeyDispatch<QWidget>, public TKeyHandler {
    Q_OBJECT
public:
    explicit TdaMonthCalendar(QWidget* parent = nullptr);
    ~TdaMonthCalendar() override;

    // --- Published properties.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TdaDateTimeColors* CalColors() { return &FCalColors; }
    // Copies the published colours of `Value` (the picker's calendar options).
    void SetCalColors(const TdaDateTimeColors* Value) { FCalColors.Assign(Value); }
    // Date and Time both read the one value, a day and a time of day.
    TDateTime Date() const { return FModel.DateTime(); }
    TDateTime Time() const { return FModel.DateTime(); }
    void SetDate(TDateTime Value) { FModel.SetDate(Value); }
    void SetTime(TDateTime Value) { FModel.SetTime(Value); }
    TdaMonthOptions Options() const { return FModel.Options(); }
    virtual void SetOptions(TdaMonthOptions Value);
    TdaPopupYearOptions& PopupYearOptions() { return FModel.PopupYearOptions(); }
    void SetPopupYearOptions(const TdaPopupYearOptions& Value) { FModel.PopupYearOptions().Assign(Value); }
    TdaCalDayOfWeek FirstDayOfWeek() const { return FModel.FirstDayOfWeek(); }
    void SetFirstDayOfWeek(TdaCalDayOfWeek Value) { FModel.SetFirstDayOfWeek(Value); }
    int MaxSelectCount() const { return FModel.MaxSelectCount(); }
    void SetMaxSelectCount(int Value) { FModel.SetMaxSelectCount(Value); }
    TDateTime MaxDate() const { return FModel.MaxDate(); }
    TDateTime MinDate() const { return FModel.MinDate(); }
    void SetMaxDate(TDateTime Value) { FModel.SetMaxDate(Value); }
    void SetMinDate(TDateTime Value) { FModel.SetMinDate(Value); }
    // Width and Height writers: never below the minimum size.
    void SetWidth(int Value);
    void SetHeight(int Value);

    TCalcBoldDayEvent OnCalcBoldDay() const { return FModel.OnCalcBoldDay; }
    // Sets the event and asks for the bold days of the months shown.
    void SetOnCalcBoldDay(TCalcBoldDayEvent Value);
    TNotifyEvent OnChange;
    TmcMouseUPDownEvent OnMouseDown;
    TmcMouseMoveEvent OnMouseMove;
    TmcMouseUPDownEvent OnMouseUp;

    // --- Operations.
    bool SelectCalendarDate(TDateTime Value) { return FModel.SelectCalendarDate(Value); }
    TDateTime SelectionStart() const { return FModel.SelectionStart(); }
    TDateTime SelectionEnd() const { return FModel.SelectionEnd(); }
    void SetSelectionStart(TDateTime Value) { FModel.SetSelectionStart(Value); }
    void SetSelectionEnd(TDateTime Value) { FModel.SetSelectionEnd(Value); }
    bool SetSelectionRange(TDateTime A, TDateTime B) { return FModel.SetSelectionRange(A, B); }
    bool SetCurrentSelection(TDateTime Value) { return FModel.SetCurrentSelection(Value); }
    void ApplyDateRange(TDateTime Max, TDateTime Min) { FModel.ApplyDateRange(Max, Min); }
    // Grows the control to the minimum size (never shrinks it).
    void AdjustToMinimumSize();
    QSize MinimumSize() const { return FModel.MinReqSize(); }
    // One of the calendar's menus is open.
    bool IsPopupShowing() const;
    // Fires OnChange.
    virtual void Change();
    // Takes the focus when visible (the picker's drop-down never does).
    virtual void FocusIfVisible();
    // What lies under a point (client coordinates).
    TCalendarHitInfo HitTest(const QPoint& p) const { return FModel.HitTest(p); }
    // Asks again for the bold days of the months shown.
    void RefreshDayStates() { FModel.RefreshDayStates(); }

    TMonthCalendarModel& Model() { return FModel; }
    const TMonthCalendarModel& Model() const { return FModel; }
    TCalendarPopupMenu* YearMenu() const { return FYearMenu; }
    TCalendarPopupMenu* MonthMenu() const { return FMonthMenu; }

    // Menu state: a menu closed without a choice; the title that opened a menu.
    bool YearMenuShown = false;
    bool MonthMenuShown = false;
    bool YearMenuPoppingAtPress = false;
    bool MonthMenuPoppingAtPress = false;
    TCalendarHitInfo ClickedTitle;
    int LastTitleMonth = 0;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Paints the calendar (also used for pictures of it).
    void PaintTo(QPainter& painter) const;

protected:
    // The calendar's own mouse handling (with the hit under the point).
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);

    void KeyDown(int& Key, TShiftState Shift) override;
    bool WantsKey(int Key, TShiftState Shift) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LeftButtonDown(QMouseEvent* event);
    void ShowYearMenu(const TCalendarHitInfo& hit);
    void ShowMonthMenu(const TCalendarHitInfo& hit);
    void YearMenuItemClick(const TCalendarMenuItem& Item);
    void MonthMenuItemClick(const TCalendarMenuItem& Item);
    // A day the user may not pick (beyond MaxDate or MinDate).
    bool IsBeyondLimits(const TCalendarHitInfo& hit) const;

    TMonthCalendarModel FModel;
    TdaDateTimeColors FCalColors;
    TBorderStyle FBorderStyle = bsNone;
    TCalendarPopupMenu* FYearMenu = nullptr;
    TCalendarPopupMenu* FMonthMenu = nullptr;
};
