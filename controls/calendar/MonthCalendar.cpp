// The calendar control: properties, size, mouse, keys and the title's menus.
#include "controls/calendar/MonthCalendar.h"

#include "platform/Command.h"
#include "platform/Exception.h"

#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

TdaMonthCalendar::TdaMonthCalendar(QWidget* parent) : TKeyDispatch<QWidget>(parent), FCalColors(this)
{
    SetKeyHandler(this);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);   // moves are reported without a button held, too
    // The model reports changes and repaints through these callbacks; the destructor clears them
    // so the model cannot call back into a widget being destroyed.
    FModel.Sender = this;
    FModel.OnChange = [this] { Change(); };
    FModel.OnInvalidate = [this] { update(); };
    FModel.SetFont(font());
    // The month menu exists from the start, aligned by its right edge; the year menu is made only
    // when first needed, in ShowYearMenu.
    FMonthMenu = new TCalendarPopupMenu(this);
    FMonthMenu->SetAlignment(TCalendarPopupMenu::paRight);
    FMonthMenu->SetItems(FModel.MonthMenuItems(0, 0));
    FMonthMenu->SetReplayTarget(this);
    FMonthMenu->OnClick = [this](const TCalendarMenuItem& item) { MonthMenuItemClick(item); };
    // Starts 155 wide and 0 high; the model is given that client, and AdjustToMinimumSize then
    // raises the size to the model's minimum.
    resize(155, 0);
    FModel.SetClientSize(size());
    AdjustToMinimumSize();
}

TdaMonthCalendar::~TdaMonthCalendar()
{
    FModel.OnChange = nullptr;
    FModel.OnInvalidate = nullptr;
}

void TdaMonthCalendar::Change()
{
    if (OnChange)
        OnChange(this);
}

void TdaMonthCalendar::FocusIfVisible()
{
    if (isVisible() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
}

bool TdaMonthCalendar::IsPopupShowing() const
{
    // True only while one of the menus is inside its Popup loop.
    return (FYearMenu && FYearMenu->IsPopping()) || (FMonthMenu && FMonthMenu->IsPopping());
}

void TdaMonthCalendar::SetOnCalcBoldDay(TCalcBoldDayEvent Value)
{
    FModel.OnCalcBoldDay = std::move(Value);
    // Day states are computed again at once, so bold days follow the new handler.
    FModel.RefreshDayStates();
}

void TdaMonthCalendar::SetOptions(TdaMonthOptions Value)
{
    FModel.SetOptions(Value);
    // Options such as week numbers or the today line change the minimum size.
    AdjustToMinimumSize();
}

void TdaMonthCalendar::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    // bsSingle is drawn as a 1 px border, bsNone as none.
    FModel.SetBorderWidth(Value == bsSingle ? 1 : 0);
    FModel.RecreateWindow();
    AdjustToMinimumSize();
}

// --- Size.

void TdaMonthCalendar::AdjustToMinimumSize()
{
    const QSize min = FModel.MinReqSize();
    // Only grows: each side takes the larger of the current and the minimum size. Example: 155x0
    // with a minimum of 178x160 becomes 178x160.
    const QSize want(std::max(width(), min.width()), std::max(height(), min.height()));
    if (want != size())
        resize(want);
}

void TdaMonthCalendar::SetWidth(int Value)
{
    if (Value == width())
        return;
    // A width below the minimum is clamped to the minimum; SetHeight below does the same for
    // height.
    resize(std::max(Value, FModel.MinReqSize().width()), height());
}

void TdaMonthCalendar::SetHeight(int Value)
{
    if (Value == height())
        return;
    resize(width(), std::max(Value, FModel.MinReqSize().height()));
}

QSize TdaMonthCalendar::sizeHint() const { return FModel.MinReqSize(); }
QSize TdaMonthCalendar::minimumSizeHint() const { return FModel.MinReqSize(); }

void TdaMonthCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The model lays the months out again for every new size.
    FModel.SetClientSize(size());
}

void TdaMonthCalendar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FModel.SetFont(font());
        // The menus follow the font, so their items are measured in it.
        FMonthMenu->setFont(font());
        if (FYearMenu)
            FYearMenu->setFont(font());
        AdjustToMinimumSize();
        update();
    }
}

void TdaMonthCalendar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing or hiding forgets any open menu, so the next title click opens one instead of being
    // taken as the second, closing click.
    YearMenuShown = MonthMenuShown = false;
}

void TdaMonthCalendar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    YearMenuShown = MonthMenuShown = false;
}

// --- Keys.

bool TdaMonthCalendar::WantsKey(int Key, TShiftState Shift) { return TMonthCalendarModel::IsCalendarKey(Key, Shift); }

void TdaMonthCalendar::KeyDown(int& Key, TShiftState Shift)
{
    // Setting Key to 0 marks the key as handled.
    if (FModel.KeyDown(Key, Shift))
        Key = 0;
}

// --- Mouse.

bool TdaMonthCalendar::IsBeyondLimits(const TCalendarHitInfo& hit) const
{
    if (!hit.IsDate())
        return false;
    return FModel.IsBeyondLimits(int(EncodeDate(hit.Year, hit.Month, hit.Day)));
}

void TdaMonthCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        LeftButtonDown(event);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TdaMonthCalendar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A double click counts as a second press, so quick clicks on a button each step.
        LeftButtonDown(event);
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TdaMonthCalendar::LeftButtonDown(QMouseEvent* event)
{
    // Records whether a menu's Popup was running when the press came; MouseDown uses this to tell
    // a second click on the same title from a first one.
    YearMenuPoppingAtPress = FYearMenu && FYearMenu->IsPopping();
    MonthMenuPoppingAtPress = FMonthMenu && FMonthMenu->IsPopping();
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftStateFromQt(event->modifiers(), event->buttons());
    FocusIfVisible();
    RunCommand([&] {
        const TCalendarHitInfo hit = FModel.HitTest(p);
        // Title parts, buttons and days beyond the limits are left to MouseDown. Only in-range
        // days and the today link are picked here.
        const bool own = hit.Hit == chTitleYear || hit.Hit == chTitleMonth || hit.Hit == chTitleBtnNext ||
                         hit.Hit == chTitleBtnPrev || IsBeyondLimits(hit);
        if (!own) {
            // What the calendar window does itself: pick the day, or today.
            if (hit.IsDate())
                FModel.UserPickDay(int(EncodeDate(hit.Year, hit.Month, hit.Day)), true);
            else if (hit.Hit == chTodayLink)
                FModel.UserPickToday();
        }
        // MouseDown runs for every left press, whether the calendar handled it itself or not.
        MouseDown(mbLeft, shift, p.x(), p.y());
    });
}

void TdaMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TCalendarHitInfo hit = FModel.HitTest(QPoint(X, Y));
    if (OnMouseDown) {
        try {
            // A day outside 1..32 is reported as 0.
            const int day = hit.Day >= 1 && hit.Day <= 32 ? hit.Day : 0;
            OnMouseDown(this, Button, Shift, X, Y, hit.Month, day, hit.Year);
        } catch (...) {
            // An exception from the handler forgets the menus and ends the press without further
            // handling.
            YearMenuShown = MonthMenuShown = false;
            return;
        }
    }
    if (Button != mbLeft)
        return;
    if (hit.IsDate()) {
        YearMenuShown = MonthMenuShown = false;
        const int day = int(EncodeDate(hit.Year, hit.Month, hit.Day));
        const TDateTime before = Date();
        // A MaxDate or MinDate of 0 means no limit. A day past a limit moves the date to that
        // limit, and Change fires only if the date actually moved.
        if (MaxDate() != 0 && day > MaxDate())
            SetDate(MaxDate());
        else if (MinDate() != 0 && day < MinDate())
            SetDate(MinDate());
        if (Date() != before)
            Change();
        return;
    }
    switch (hit.Hit) {
    case chTitleBtnPrev:
        YearMenuShown = MonthMenuShown = false;
        FModel.PrevButtonClick();
        break;
    case chTitleBtnNext:
        YearMenuShown = MonthMenuShown = false;
        FModel.NextButtonClick();
        break;
    case chTitleYear:
        MonthMenuShown = false;
        // A click on the year of the title whose menu was just open closes it. A click on another
        // month's title opens the menu there.
        if ((YearMenuPoppingAtPress || YearMenuShown) && hit.Month == LastTitleMonth) {
            YearMenuShown = false;   // a second click on the title closes the menu
        } else {
            LastTitleMonth = hit.Month;
            ShowYearMenu(hit);
        }
        break;
    case chTitleMonth:
        YearMenuShown = false;
        if ((MonthMenuPoppingAtPress || MonthMenuShown) && hit.Month == LastTitleMonth) {
            YearMenuShown = MonthMenuShown = false;
        } else {
            LastTitleMonth = hit.Month;
            ShowMonthMenu(hit);
        }
        break;
    default:
        YearMenuShown = MonthMenuShown = false;
        break;
    }
}

void TdaMonthCalendar::ShowYearMenu(const TCalendarHitInfo& hit)
{
    if (!FYearMenu) {
        FYearMenu = new TCalendarPopupMenu(this);
        FYearMenu->SetReplayTarget(this);
        FYearMenu->OnClick = [this](const TCalendarMenuItem& item) { YearMenuItemClick(item); };
    }
    FYearMenu->Clear();
    FYearMenu->SetItems(FModel.YearMenuItems(hit.Year));
    const QPoint at = mapToGlobal(FModel.YearMenuPoint(hit));
    ClickedTitle = hit;
    // While Popup blocks, the menu does not count as shown.
    YearMenuShown = false;
    QPointer<TdaMonthCalendar> self(this);
    FYearMenu->Popup(at.x(), at.y());
    // The calendar may have been destroyed while the menu ran.
    if (!self)
        return;
    // Set before the replay, so a replayed press on this title counts as the second, closing
    // click. The choice runs before the press is replayed.
    YearMenuShown = true;
    FYearMenu->RunChoice();
    if (self && FYearMenu)
        FYearMenu->ReplayClosingPress();
}

void TdaMonthCalendar::ShowMonthMenu(const TCalendarHitInfo& hit)
{
    FMonthMenu->SetItems(FModel.MonthMenuItems(hit.Year, hit.Month));
    const QPoint at = mapToGlobal(FModel.MonthMenuPoint(hit));
    ClickedTitle = hit;
    MonthMenuShown = false;
    QPointer<TdaMonthCalendar> self(this);
    FMonthMenu->Popup(at.x(), at.y());
    if (!self)
        return;
    MonthMenuShown = true;
    FMonthMenu->RunChoice();
    if (self)
        FMonthMenu->ReplayClosingPress();
}

void TdaMonthCalendar::YearMenuItemClick(const TCalendarMenuItem& Item)
{
    YearMenuShown = MonthMenuShown = false;
    RunCommand([&] { FModel.YearMenuItemClick(Item, ClickedTitle.Year, ClickedTitle.Month); });
}

void TdaMonthCalendar::MonthMenuItemClick(const TCalendarMenuItem& Item)
{
    YearMenuShown = MonthMenuShown = false;
    RunCommand([&] { FModel.MonthMenuItemClick(Item, ClickedTitle.Year, ClickedTitle.Month); });
}

void TdaMonthCalendar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    RunCommand([&] {
        const TCalendarHitInfo hit = FModel.HitTest(p);
        // Days the user may not pick are not tracked at all.
        if (IsBeyondLimits(hit))
            return;
        // A drag is extended only while the left button is held, the model is dragging, and the
        // point is on a date.
        if ((event->buttons() & Qt::LeftButton) && FModel.Dragging() && hit.IsDate())
            FModel.UserDragTo(int(EncodeDate(hit.Year, hit.Month, hit.Day)));
        MouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
    });
}

void TdaMonthCalendar::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!OnMouseMove)
        return;
    const TCalendarHitInfo hit = FModel.HitTest(QPoint(X, Y));
    OnMouseMove(this, Shift, X, Y, hit.Month, hit.Day, hit.Year);
}

void TdaMonthCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    // The drag ends before MouseUp, so the range state is final when MouseUp reads it.
    FModel.UserEndDrag();
    RunCommand([&] { MouseUp(mbLeft, ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y()); });
    event->accept();
}

void TdaMonthCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TCalendarHitInfo hit = FModel.HitTest(QPoint(X, Y));
    if (OnMouseUp) {
        const int day = hit.Day >= 1 && hit.Day <= 32 ? hit.Day : 0;
        OnMouseUp(this, Button, Shift, X, Y, hit.Month, day, hit.Year);
    }
    // With multi-select, a range changed during the press fires Change once, on release; the flag
    // is cleared on every release.
    if (FModel.HasOption(mdoMultiSelect) && FModel.RangeChanged)
        Change();
    FModel.RangeChanged = false;
}
