/*
 * Implements a splitter panel that owns two panes and places them on either side of a bar, at
 * FPosition measured from the client area's start. The position is kept within minimum and maximum
 * limits that can be held in pixels or, with UsePercent, as percentages that are turned back into
 * pixels on each resize or orientation change. Dragging the bar moves the position either live or
 * through a patterned drag bar that is applied on release, and OnChanging may refuse any new
 * position. While loading, layout is deferred and named controls are collected, then Loaded moves
 * them into the panes and lays them out.
 */
#include "layout/LxSplitter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The drag bar: a patterned strip over the panes that lets the mouse through.
class TLxSplitterDragBar : public QWidget {
public:
    explicit TLxSplitterDragBar(QWidget* parent) : QWidget(parent)
    {
        // Mouse events pass through the drag bar, so the splitter keeps receiving moves and the
        // release during a drag.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QBrush(TLxSplitter::DragPattern()));
    }
};

// Restores a flag when the scope ends, also when an exception passes.
class TFlagScope {
public:
    // The old value is restored exactly once, in the destructor. Copying is deleted so no second
    // restore can happen.
    TFlagScope(bool& flag, bool value) : FFlag(flag), FOld(flag) { FFlag = value; }
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

} // namespace

// ---- pane ----

TLxSplitterPane::TLxSplitterPane(TLxSplitter* splitter) : TLxCustomPanel(splitter), FSplitter(splitter)
{
    SetBorderOuter(fsNone);
    setFocusPolicy(Qt::NoFocus);
}

void TLxSplitterPane::setVisible(bool visible)
{
    // Showing or hiding a pane relays out the splitter, so a lone visible pane takes the space.
    // After the splitter's destructor has run, FSplitter is null and this is skipped.
    TLxCustomPanel::setVisible(visible);
    if (FSplitter)
        FSplitter->LayoutPanes();
}

void TLxSplitterPane::focusInEvent(QFocusEvent* event)
{
    TLxCustomPanel::focusInEvent(event);
    update();
}

void TLxSplitterPane::focusOutEvent(QFocusEvent* event)
{
    TLxCustomPanel::focusOutEvent(event);
    update();
}

bool TLxPaneData::Visible() const
{
    // Visibility is judged relative to the splitter, so a pane counts as visible while the
    // splitter itself is hidden.
    return FPane->Splitter() ? FPane->isVisibleTo(FPane->Splitter()) : !FPane->isHidden();
}

// ---- splitter ----

TLxSplitter::TLxSplitter(QWidget* parent)
    : TLxCustomPanel(parent),
      FUpperLeft(new TLxSplitterPane(this)),
      FLowerRight(new TLxSplitterPane(this)),
      FUpperLeftData(FUpperLeft),
      FLowerRightData(FLowerRight),
      FDragBar(new TLxSplitterDragBar(this))
{
    SetBorderOuter(fsNone);
    setMouseTracking(true);
    resize(200, 100);
    LayoutPanes();
}

TLxSplitter::~TLxSplitter()
{
    // The panes outlive this part of the object; they must not call back.
    FUpperLeft->FSplitter = nullptr;
    FLowerRight->FSplitter = nullptr;
}

bool TLxSplitter::UpperLeftVisible() const { return FUpperLeft->isVisibleTo(this); }
bool TLxSplitter::LowerRightVisible() const { return FLowerRight->isVisibleTo(this); }

int TLxSplitter::Clamp(int position) const
{
    TSplitterClamp c;
    c.UpperLeftVisible = UpperLeftVisible();
    c.LowerRightVisible = LowerRightVisible();
    c.PositionMin = FPositionMin;
    c.PositionMax = FPositionMax;
    c.Limit = MaxPositionLimit(Extent(), FSplitterWidth, BorderWidth(), FSplitterStyle);
    return ClampPosition(position, c);
}

// Returns false only when OnChanging refuses. During reparenting nothing changes and true is
// returned. An unchanged position is skipped unless a resize or a force asks to clamp it again.
bool TLxSplitter::ApplyPosition(int p, bool force)
{
    if (FReparenting)
        return true;
    if (p == FPosition && !FResizing && !force)
        return true;
    p = Clamp(p);
    if (!DoChanging(p))
        return false;
    FPosition = p;
    // A collapsed splitter has no extent to measure a percentage against: keep it.
    if (auto percent = PercentOfPosition(p, Extent(), FSplitterWidth))
        FPercent = *percent;
    LayoutPanes();
    DoChange();
    return true;
}

void TLxSplitter::SetPosition(int value)
{
    ApplyPosition(value, false);
}

void TLxSplitter::SetPositionMin(int value)
{
    // -1 means no limit. A minimum above the maximum raises the maximum: min 150 with max 100
    // makes both 150.
    FPositionMin = std::max(value, -1);
    if (FPositionMin != -1 && FPositionMax != -1 && FPositionMax < FPositionMin)
        FPositionMax = FPositionMin;
    if (FPositionMin != -1)
        if (auto percent = PercentOfPosition(FPositionMin, Extent(), FSplitterWidth))
            FPercentMin = *percent;
}

void TLxSplitter::SetPositionMax(int value)
{
    // The maximum is first capped to the largest position the current extent allows, then lowers
    // the minimum if it falls below it.
    value = std::min(value, MaxPositionLimit(Extent(), FSplitterWidth, BorderWidth(), FSplitterStyle));
    FPositionMax = std::max(value, -1);
    if (FPositionMax != -1 && FPositionMin != -1 && FPositionMax < FPositionMin)
        FPositionMin = FPositionMax;
    if (FPositionMax != -1)
        if (auto percent = PercentOfPosition(FPositionMax, Extent(), FSplitterWidth))
            FPercentMax = *percent;
}

void TLxSplitter::SetPercent(int value)
{
    if (value == FPercent)
        return;
    const int old = FPercent;
    FPercent = value;
    // While loading only the value is stored. Loaded and the first resize turn it into a position.
    if (FLoading)
        return;
    FUsePercent = true;
    // A refused position leaves the percentage as it was too.
    if (!ApplyPosition(PositionOfPercent(value, Extent(), FSplitterWidth), false))
        FPercent = old;
}

int TLxSplitter::LimitFromPercent(int percent, int none) const
{
    // The "none" percentage, 0 for the minimum and 100 for the maximum, maps to -1, so those ends
    // stay unlimited.
    return percent == none ? -1 : PositionOfPercent(percent, Extent(), FSplitterWidth);
}

void TLxSplitter::SetPercentMin(int value)
{
    FPercentMin = std::max(value, 0);
    if (!FLoading && FUsePercent)
        SetPositionMin(LimitFromPercent(FPercentMin, 0));
    // Setting one limit may have moved the other, so the other percentage is taken again from its
    // pixel limit.
    if (FPositionMax != -1)
        if (auto percent = PercentOfPosition(FPositionMax, Extent(), FSplitterWidth))
            FPercentMax = *percent;
}

void TLxSplitter::SetPercentMax(int value)
{
    FPercentMax = std::min(value, 100);
    if (!FLoading && FUsePercent)
        SetPositionMax(LimitFromPercent(FPercentMax, 100));
    if (FPositionMin != -1)
        if (auto percent = PercentOfPosition(FPositionMin, Extent(), FSplitterWidth))
            FPercentMin = *percent;
}

void TLxSplitter::SetUsePercent(bool value)
{
    if (value == FUsePercent)
        return;
    FUsePercent = value;
    // Switching to percentages recomputes both pixel limits from the stored percentages before the
    // position is applied again by force.
    if (value) {
        SetPercentMin(FPercentMin);
        SetPercentMax(FPercentMax);
    }
    ApplyPosition(FPosition, true);
}

void TLxSplitter::SetOrientation(TOrientation value)
{
    if (value == FOrientation)
        return;
    FOrientation = value;
    if (FUsePercent && !FLoading) {
        // The limits for the new extent first, so the position is clamped by them.
        SetPositionMin(LimitFromPercent(FPercentMin, 0));
        SetPositionMax(LimitFromPercent(FPercentMax, 100));
        ApplyPosition(PositionOfPercent(FPercent, Extent(), FSplitterWidth), true);
    }
    LayoutPanes();
    // The bar may now lie under the mouse in the other direction, so the cursor is chosen again.
    UpdateCursor(mapFromGlobal(QCursor::pos()));
    update();
}

void TLxSplitter::SetSplitterWidth(int value)
{
    value = std::max(value, 0);
    if (value == FSplitterWidth)
        return;
    FSplitterWidth = value;
    // The bar's thickness runs across the orientation: its height in vertical orientation, its
    // width otherwise.
    if (FOrientation == orVertical)
        FBarRect.setHeight(value);
    else
        FBarRect.setWidth(value);
    LayoutPanes();
    update();
}

void TLxSplitter::SetSplitterStyle(TSplitterStyle value)
{
    FSplitterStyle = value;
    update();
}

void TLxSplitter::SetLockBar(bool value)
{
    FLockBar = value;
    // A locked bar shows no split cursor, and mousePressEvent then starts no drag.
    unsetCursor();
}

std::array<int, 4> TLxSplitter::BarSize() const
{
    return {FBarRect.left(), FBarRect.top(), RectRight(FBarRect), RectBottom(FBarRect)};
}

void TLxSplitter::SetBarSize(const std::array<int, 4>& ltrb)
{
    FBarRect = RectLTRB(ltrb[0], ltrb[1], ltrb[2], ltrb[3]);
}

namespace {

QStringList ChildNames(const QWidget* pane)
{
    QStringList names;
    for (QObject* o : pane->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->objectName().isEmpty())
            names << w->objectName();
    return names;
}

} // namespace

QStringList TLxSplitter::UpperLeftControls() const { return ChildNames(FUpperLeft); }
QStringList TLxSplitter::LowerRightControls() const { return ChildNames(FLowerRight); }
// The names are only stored. Loaded moves the controls.
void TLxSplitter::SetUpperLeftControls(const QStringList& names) { FUpperLeftNames = names; }
void TLxSplitter::SetLowerRightControls(const QStringList& names) { FLowerRightNames = names; }

void TLxSplitter::MoveNamedControls(const QStringList& names, TLxSplitterPane* pane)
{
    QWidget* form = window();
    const QList<QWidget*> all = form->findChildren<QWidget*>();
    for (const QString& name : names) {
        for (QWidget* w : all) {
            // Names match case-insensitively against every widget in the window, and only the
            // first match for each name is moved.
            if (w->objectName().compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // Never move the splitter into itself, nor one of its own parts.
            if (w == this || w->isAncestorOf(this) || w == FUpperLeft || w == FLowerRight || w == FDragBar)
                break;
            // Only an explicit hide counts, so a control hidden merely because its parent is
            // hidden is shown in its new pane.
            const bool wasHidden = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
            auto* nested = qobject_cast<TLxSplitter*>(w);
            std::optional<TFlagScope> reparenting;
            // A nested splitter ignores resizes and position changes while it is reparented and
            // shown. The scope restores its flag when the loop body ends.
            if (nested)
                reparenting.emplace(nested->FReparenting, true);
            w->setParent(pane);
            if (!wasHidden)
                w->show();
            break;
        }
    }
}

void TLxSplitter::Loaded()
{
    // Loading ends first, because LayoutPanes does nothing while FLoading is set. The names are
    // dropped afterwards, so a second call moves nothing.
    FLoading = false;
    if (FUpperLeftNames)
        MoveNamedControls(*FUpperLeftNames, FUpperLeft);
    if (FLowerRightNames)
        MoveNamedControls(*FLowerRightNames, FLowerRight);
    FUpperLeftNames.reset();
    FLowerRightNames.reset();
    LayoutPanes();
}

void TLxSplitter::ShowControl(QWidget* control)
{
    if (control != FUpperLeft && control != FLowerRight) {
        if (control)
            control->show();
        return;
    }
    if (FLoading)
        return;
    // When focus is inside the splitter, it moves to the splitter before the pane is shown.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        setFocus();
    control->setVisible(true);
}

void TLxSplitter::LayoutPanes()
{
    if (FLoading)
        return;
    const TPaneRects r = LayoutPaneRects(GetClientRect(), FOrientation, FPosition, FSplitterWidth,
                                         UpperLeftVisible(), LowerRightVisible());
    FUpperLeft->setGeometry(r.UpperLeft);
    FLowerRight->setGeometry(r.LowerRight);
    FBarRect = r.Bar;
    update();
}

void TLxSplitter::BorderChanged()
{
    TLxCustomPanel::BorderChanged();
    LayoutPanes();
}

void TLxSplitter::Resize()
{
    if (FReparenting)
        return;
    {
        // FResizing makes ApplyPosition clamp again even when the position did not change. The
        // limits are set again so the maximum is re-capped to the new extent.
        TFlagScope resizing(FResizing, true);
        if (FUsePercent) {
            // 0 % and 100 % stay "no limit", as when they are set.
            SetPositionMin(LimitFromPercent(FPercentMin, 0));
            SetPositionMax(LimitFromPercent(FPercentMax, 100));
            ApplyPosition(PositionOfPercent(FPercent, Extent(), FSplitterWidth), false);
        } else {
            SetPositionMin(FPositionMin);
            SetPositionMax(FPositionMax);
            ApplyPosition(FPosition, false);
        }
    }
    // The panes follow the new size even when OnChanging kept the position.
    LayoutPanes();
}

void TLxSplitter::resizeEvent(QResizeEvent* event)
{
    TLxCustomPanel::resizeEvent(event);
    Resize();
}

bool TLxSplitter::DoChanging(int newPos)
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, newPos, allow);
    return allow;
}

void TLxSplitter::DoChange()
{
    if (OnChange)
        OnChange(this);
}

QImage TLxSplitter::DragPattern()
{
    QImage pattern(8, 8, QImage::Format_ARGB32);
    // The pattern is an 8 x 8 checkerboard: opaque black where x + y is even, transparent
    // elsewhere.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, (x + y) % 2 == 0 ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
    return pattern;
}

void TLxSplitter::ShowDragBar(int position)
{
    const QRect c = GetClientRect();
    QRect r = FBarRect;
    // The bar copy is offset by the position from the client area's left or top edge.
    if (FOrientation == orHorizontal)
        r.moveLeft(c.left() + position);
    else
        r.moveTop(c.top() + position);
    FDragBar->setGeometry(r);
    FDragBar->raise();
    FDragBar->show();
}

void TLxSplitter::HideDragBar()
{
    FDragBar->hide();
}

QRect TLxSplitter::DragBarRect() const
{
    // A hidden drag bar reports an empty rectangle.
    return FDragBar->isVisibleTo(this) ? FDragBar->geometry() : QRect();
}

void TLxSplitter::UpdateCursor(const QPointF& at)
{
    if (!FLockBar && FBarRect.contains(at.toPoint()))
        setCursor(FOrientation == orVertical ? Qt::SplitVCursor : Qt::SplitHCursor);
    else
        unsetCursor();
}

void TLxSplitter::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || FLockBar || !FBarRect.contains(at)) {
        TLxCustomPanel::mousePressEvent(event);
        return;
    }
    event->accept();
    FDragging = true;
    // Offset of the press from the widget's middle. Example: pressing at x 120 in a 200-wide
    // splitter gives 20. Moving to x 150 with Extent() 200 proposes the press position + 150 - 100
    // - 20, that is 30 beyond the press position.
    FDragOffset = FOrientation == orVertical ? at.y() - height() / 2 : at.x() - width() / 2;
    FPressPosition = FPosition;
    if (!FRealTimeDrag)
        ShowDragBar(FPosition);
    FLastDragPosition = FPosition;
}

void TLxSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!FDragging) {
        UpdateCursor(event->position());
        TLxCustomPanel::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // The press position plus the mouse movement since the press.
    const int proposed = Clamp(FPressPosition + Along(event->position()) - Extent() / 2 - FDragOffset);
    // Nothing moves or repaints unless the clamped position changed.
    if (proposed != FLastDragPosition) {
        if (FRealTimeDrag)
            SetPosition(proposed);
        else
            ShowDragBar(proposed);
    }
    FLastDragPosition = proposed;
}

void TLxSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FDragging) {
        TLxCustomPanel::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    FDragging = false;
    // A live drag has already applied each position. Otherwise the last shown drag position is
    // applied now, and OnChanging may still refuse it.
    if (!FRealTimeDrag) {
        HideDragBar();
        SetPosition(FLastDragPosition);
    }
}

void TLxSplitter::Paint(QPainter& canvas)
{
    TLxCustomPanel::Paint(canvas);
    // The standard style draws no bar. A groove draws shadow then highlight at the bar's middle
    // minus 1, and other styles draw them in the opposite order.
    if (FSplitterStyle == ssStandard || FBarRect.isEmpty())
        return;
    canvas.fillRect(FBarRect, Color());
    const QColor shadow = SysColor(TSysColor::clBtnShadow, palette());
    const QColor highlight = SysColor(TSysColor::clBtnHighlight, palette());
    const QColor first = FSplitterStyle == ssGroove ? shadow : highlight;
    const QColor second = FSplitterStyle == ssGroove ? highlight : shadow;
    const int l = FBarRect.left(), t = FBarRect.top(), r = RectRight(FBarRect), b = RectBottom(FBarRect);
    if (FOrientation == orVertical) {
        const int y = t + (b - t) / 2 - 1;
        DrawLineExclusive(canvas, l, y, r, y, first);
        DrawLineExclusive(canvas, l, y + 1, r, y + 1, second);
    } else {
        const int x = l + (r - l) / 2 - 1;
        DrawLineExclusive(canvas, x, t, x, b, first);
        DrawLineExclusive(canvas, x + 1, t, x + 1, b, second);
    }
}
