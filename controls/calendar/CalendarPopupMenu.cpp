/*
 * Runs the calendar's own popup menu. SetItems stores the items and lays them out. Relayout
 * measures each item through the style and stacks the items in columns that split at BarBreak
 * items, and paintEvent draws them at those rectangles with the same style options. Popup places
 * the menu within the screen, highlights the last checked item it can select, and runs a local
 * event loop until hideEvent quits it. The mouse and key handlers only move the highlight or
 * record FChosen and close the menu; after Popup returns, the caller runs RunChoice and then
 * ReplayClosingPress.
 */
#include "controls/calendar/CalendarPopupMenu.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

TCalendarPopupMenu::TCalendarPopupMenu(QWidget* owner) : QWidget(owner, Qt::Popup)
{
    // Qt would otherwise replay the press that closes a popup to whatever lies under it; with
    // replay turned off, only ReplayClosingPress delivers that press, and only to the replay
    // target.
    setAttribute(Qt::WA_NoMouseReplay);
    // Tracking lets mouseMoveEvent move the highlight while no button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (owner)
        setFont(owner->font());
}

TCalendarPopupMenu::~TCalendarPopupMenu()
{
    // A menu destroyed while its Popup loop runs stops that loop so Popup can return; Popup then
    // sees through its QPointer that the object is gone and touches no member.
    if (FLoop)
        FLoop->quit();
}

void TCalendarPopupMenu::SetItems(std::vector<TCalendarMenuItem> items)
{
    // Indices into the old list mean nothing for the new one, so the highlight and the pending
    // choice are dropped.
    FItems = std::move(items);
    FHighlighted = -1;
    FChosen = -1;
    Relayout();
    update();
}

bool TCalendarPopupMenu::Selectable(int index) const
{
    return index >= 0 && index < int(FItems.size()) && FItems[size_t(index)].Kind != TCalendarMenuItem::Separator &&
           FItems[size_t(index)].Enabled;
}

namespace {
// Relayout uses this option to measure and paintEvent uses it to draw, so the measured sizes match
// what is painted.
QStyleOptionMenuItem ItemOption(const QWidget* w, const TCalendarMenuItem& item, bool selected)
{
    QStyleOptionMenuItem opt;
    opt.initFrom(w);
    opt.font = w->font();
    const bool separator = item.Kind == TCalendarMenuItem::Separator;
    opt.text = separator ? QString() : item.Caption;
    opt.menuItemType = separator ? QStyleOptionMenuItem::Separator : QStyleOptionMenuItem::Normal;
    // Only a checked item shows its mark; the room for it is kept on every item.
    opt.checkType = item.Checked ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
    opt.checked = item.Checked;
    opt.menuHasCheckableItems = true;
    opt.maxIconWidth = 0;
    opt.reservedShortcutWidth = 0;
    opt.state = QStyle::State_None;
    if (item.Enabled)
        opt.state |= QStyle::State_Enabled;
    else
        opt.palette.setCurrentColorGroup(QPalette::Disabled);
    if (selected && item.Enabled)
        opt.state |= QStyle::State_Selected;
    return opt;
}
}

void TCalendarPopupMenu::Relayout()
{
    // One rectangle per item, at the same index as in FItems.
    FRects.assign(FItems.size(), QRect());
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    const QFontMetrics fm(font());
    // Columns: the items from one BarBreak to the next.
    std::vector<std::pair<size_t, size_t>> columns;
    for (size_t i = 0; i < FItems.size(); ++i) {
        // Example: six items with BarBreak on item 3 give the columns [0,3) and [3,6). A BarBreak
        // on item 0 does not open an empty column.
        if (columns.empty() || (FItems[i].BarBreak && i != 0))
            columns.push_back({i, i});
        columns.back().second = i + 1;
    }
    const int barGap = 5;   // the bar between columns with a little room on each side
    int x = frame + hMargin;
    int height = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        // The gap goes before every column except the first; paintEvent draws the bar 3 px into
        // it.
        if (c > 0)
            x += barGap;
        int width = 0;
        std::vector<int> heights;
        for (size_t i = columns[c].first; i < columns[c].second; ++i) {
            const QStyleOptionMenuItem opt = ItemOption(this, FItems[i], false);
            // The content is the caption's width by one line; sizeFromContents adds the style's
            // margins and the check column.
            const QSize content(fm.horizontalAdvance(FItems[i].Caption), fm.height());
            const QSize s = style()->sizeFromContents(QStyle::CT_MenuItem, &opt, content, this);
            width = std::max(width, s.width());
            heights.push_back(s.height());
        }
        // Every column starts at the top, and the menu's height is that of its tallest column.
        int y = frame + vMargin;
        for (size_t i = columns[c].first; i < columns[c].second; ++i) {
            const int h = heights[i - columns[c].first];
            FRects[i] = QRect(x, y, width, h);
            y += h;
        }
        height = std::max(height, y);
        x += width;
    }
    // The right frame and margin close the width; the widget is resized before it is shown, so
    // sizeHint and the real size agree.
    FSize = QSize(x + frame + hMargin, height + frame + vMargin);
    resize(FSize);
}

QSize TCalendarPopupMenu::sizeHint() const { return FSize; }

QRect TCalendarPopupMenu::ItemRect(int index) const
{
    return index >= 0 && index < int(FRects.size()) ? FRects[size_t(index)] : QRect();
}

int TCalendarPopupMenu::ColumnOf(int index) const
{
    int column = 0;
    // Counts BarBreaks on items 1..index, as Relayout does. Example: with BarBreak on items 3 and
    // 7, item 8 is in column 2.
    for (int i = 1; i <= index && i < int(FItems.size()); ++i)
        if (FItems[size_t(i)].BarBreak)
            ++column;
    return column;
}

int TCalendarPopupMenu::ColumnCount() const { return FItems.empty() ? 0 : ColumnOf(int(FItems.size()) - 1) + 1; }

int TCalendarPopupMenu::ItemAt(const QPoint& p) const
{
    for (size_t i = 0; i < FRects.size(); ++i)
        if (FRects[i].contains(p))
            return int(i);
    return -1;
}

void TCalendarPopupMenu::Popup(int X, int Y)
{
    Relayout();
    // Example: with paRight, X = 500 and a width of 120, the left edge lands at 380.
    QPoint at(FAlignment == paRight ? X - FSize.width() : X, Y);
    const QScreen* screen = QGuiApplication::screenAt(QPoint(X, Y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Keeps the whole menu inside the screen's available area. Example: area x 0..1919, width
        // 200, at.x 1800 gives min(1800, 1720) = 1720. When the menu is wider than the area, max
        // is applied last, so the left edge wins.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - FSize.width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - FSize.height())));
    }
    FChosen = -1;
    FHasClosingPress = false;
    FHighlighted = -1;
    // The last checked selectable item starts highlighted; with none, nothing is highlighted until
    // the mouse or a key moves it.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Checked && Selectable(int(i)))
            FHighlighted = int(i);
    move(at);
    FPopping = true;
    QPointer<TCalendarPopupMenu> self(this);
    QEventLoop loop;
    FLoop = &loop;
    show();
    // If show() left the widget hidden, no hideEvent would come to quit the loop, so the loop is
    // not entered.
    if (isVisible())
        loop.exec();
    // The menu may have been deleted while the loop ran; in that case no member may be touched.
    if (!self)
        return;
    FLoop = nullptr;
    FPopping = false;
}

void TCalendarPopupMenu::RunChoice()
{
    if (FChosen < 0 || FChosen >= int(FItems.size()))
        return;
    // The item is copied and FChosen cleared before OnClick runs. The copy stays valid even if the
    // handler replaces the items, and a second RunChoice does nothing.
    const TCalendarMenuItem item = FItems[size_t(FChosen)];
    FChosen = -1;
    if (OnClick)
        OnClick(item);
}

void TCalendarPopupMenu::ReplayClosingPress()
{
    if (!FHasClosingPress)
        return;
    // Cleared first, so the press is delivered at most once.
    FHasClosingPress = false;
    QWidget* target = FReplayTarget;
    // A target that no longer exists or is hidden gets nothing.
    if (!target || !target->isVisible())
        return;
    const QPoint local = target->mapFromGlobal(FClosingPress);
    if (!target->rect().contains(local))
        return;
    // Sent as a left-button press in the target's own coordinates, with the modifiers held when
    // the menu closed.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(FClosingPress), Qt::LeftButton, Qt::LeftButton,
                      FClosingModifiers);
    QCoreApplication::sendEvent(target, &press);
}

void TCalendarPopupMenu::Highlight(int index)
{
    // An index that cannot be selected clears the highlight rather than being ignored.
    FHighlighted = Selectable(index) ? index : -1;
    update();
}

void TCalendarPopupMenu::Choose(int index)
{
    // Separators, disabled items and out-of-range indices are ignored. close() hides the menu, and
    // hideEvent then ends Popup's loop.
    if (!Selectable(index))
        return;
    FChosen = index;
    close();
}

void TCalendarPopupMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption frameOpt;
    frameOpt.initFrom(this);
    p.fillRect(rect(), palette().window());
    style()->drawPrimitive(QStyle::PE_PanelMenu, &frameOpt, &p, this);
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frameOpt, &p, this);
    for (size_t i = 0; i < FItems.size(); ++i) {
        QStyleOptionMenuItem opt = ItemOption(this, FItems[i], int(i) == FHighlighted);
        opt.rect = FRects[i];
        style()->drawControl(QStyle::CE_MenuItem, &opt, &p, this);
        // Every column after the first gets a 1 px bar 3 px left of its items, inset 2 px from the
        // frame at the top and bottom.
        if (FItems[i].BarBreak && i != 0) {
            // The bar between columns.
            const int x = FRects[i].left() - 3;
            const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
            p.fillRect(QRect(x, frame + 2, 1, height() - 2 * frame - 4), palette().color(QPalette::Mid));
        }
    }
}

void TCalendarPopupMenu::mousePressEvent(QMouseEvent* event)
{
    // As a Qt::Popup the menu also receives presses outside itself. Only a left press is kept for
    // replay; any outside press closes the menu.
    if (!rect().contains(event->position().toPoint())) {
        FHasClosingPress = event->button() == Qt::LeftButton;
        FClosingPress = event->globalPosition().toPoint();
        FClosingModifiers = event->modifiers();
        close();
        return;
    }
    FPressInside = true;
    Highlight(ItemAt(event->position().toPoint()));
}

void TCalendarPopupMenu::mouseMoveEvent(QMouseEvent* event)
{
    const int i = ItemAt(event->position().toPoint());
    // Moving over a separator or a disabled item keeps the current highlight; moving off every
    // item clears it.
    if (i != FHighlighted && (Selectable(i) || i < 0))
        Highlight(i);
}

void TCalendarPopupMenu::mouseReleaseEvent(QMouseEvent* event)
{
    FPressInside = false;
    const int i = ItemAt(event->position().toPoint());
    // A release over a selectable item chooses it, even when the press began elsewhere.
    if (Selectable(i))
        Choose(i);
}

void TCalendarPopupMenu::Step(int direction)
{
    const int n = int(FItems.size());
    if (n == 0)
        return;
    int i = FHighlighted;
    for (int tries = 0; tries < n; ++tries) {
        // With no highlight, Down starts at the first item and Up at the last. Otherwise the step
        // wraps: adding n keeps -1 from item 0 at n-1. The tries limit stops after one full round
        // when nothing is selectable.
        i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
        if (Selectable(i)) {
            Highlight(i);
            return;
        }
    }
}

void TCalendarPopupMenu::StepColumn(int direction)
{
    const int n = int(FItems.size());
    // Without a highlight there is no row to keep, so Left and Right act like Up and Down.
    if (n == 0 || FHighlighted < 0) {
        Step(direction);
        return;
    }
    // The item at the same height in the next column with a selectable item there.
    const QRect from = FRects[size_t(FHighlighted)];
    const int column = ColumnOf(FHighlighted);
    const int columns = ColumnCount();
    for (int c = 1; c < columns; ++c) {
        // C++ % keeps the sign of its left side, hence the second modulo. Example: 3 columns,
        // column 0, direction -1, c = 1: ((-1) % 3 + 3) % 3 = 2.
        const int target = ((column + direction * c) % columns + columns) % columns;
        int best = -1, bestDistance = 0;
        for (int i = 0; i < n; ++i) {
            if (ColumnOf(i) != target || !Selectable(i))
                continue;
            // The item whose centre is closest vertically wins; on a tie, the earlier item stays.
            const int d = std::abs(FRects[size_t(i)].center().y() - from.center().y());
            if (best < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        // A column with nothing selectable is skipped for the next one out. With a single column
        // the loop does not run.
        if (best >= 0) {
            Highlight(best);
            return;
        }
    }
}

void TCalendarPopupMenu::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: close(); break;
    case Qt::Key_Up: Step(-1); break;
    case Qt::Key_Down: Step(1); break;
    case Qt::Key_Left: StepColumn(-1); break;
    case Qt::Key_Right: StepColumn(1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: Choose(FHighlighted); break;
    default: break;
    }
    // Every key is accepted, so none passes to the owner while the menu is open.
    event->accept();
}

void TCalendarPopupMenu::hideEvent(QHideEvent* event)
{
    // Any hide ends Popup's loop: Escape, a choice, or a press outside.
    QWidget::hideEvent(event);
    if (FLoop)
        FLoop->quit();
}
