/*
 * Implements a panel that paints a black frame, an outer border, a solid border of BorderWidth and
 * an inner border, in that order from outside in, then fills what remains and draws a wrapped
 * caption. Each border setter stores the value in the shared TBorderSpec and calls BorderChanged,
 * which recomputes the contents margins through AdjustBorderRect and repaints. Colour, alignment
 * and caption setters only repaint. Mouse enter and leave go through virtual Do methods to
 * optional callbacks.
 */
#include "layout/LxPanel.h"

#include <QEnterEvent>
#include <QPainter>

TLxCustomPanel::TLxCustomPanel(QWidget* parent) : QWidget(parent)
{
    // The margins are set once at construction, so a layout respects the default borders before
    // any setter runs.
    Realign();
}

void TLxCustomPanel::SetBorderOuter(TFrameStyle value)
{
    if (FSpec.BorderOuter == value) return;
    FSpec.BorderOuter = value;
    BorderChanged();
}

void TLxCustomPanel::SetBorderInner(TFrameStyle value)
{
    if (FSpec.BorderInner == value) return;
    FSpec.BorderInner = value;
    BorderChanged();
}

void TLxCustomPanel::SetBorderSides(TSides value)
{
    if (FSpec.BorderSides == value) return;
    FSpec.BorderSides = value;
    BorderChanged();
}

void TLxCustomPanel::SetFrameSides(TSides value)
{
    if (FSpec.FrameSides == value) return;
    FSpec.FrameSides = value;
    BorderChanged();
}

void TLxCustomPanel::SetBorderWidth(int value)
{
    // Negative border widths count as 0, while the bevel is at least 1 pixel wide.
    value = std::max(value, 0);
    if (FSpec.BorderWidth == value) return;
    FSpec.BorderWidth = value;
    BorderChanged();
}

void TLxCustomPanel::SetBevelWidth(int value)
{
    value = std::max(value, 1);
    if (FSpec.BevelWidth == value) return;
    FSpec.BevelWidth = value;
    BorderChanged();
}

QColor TLxCustomPanel::BorderColor() const
{
    // An invalid QColor, the default, means the colour follows the palette, so resetting to
    // QColor() restores the palette colour.
    return FBorderColor.isValid() ? FBorderColor : SysColor(TSysColor::clBtnFace, palette());
}

void TLxCustomPanel::SetBorderColor(const QColor& value)
{
    FBorderColor = value;
    update();
}

QColor TLxCustomPanel::BorderHighlight() const
{
    return FBorderHighlight.isValid() ? FBorderHighlight : SysColor(TSysColor::clBtnHighlight, palette());
}

void TLxCustomPanel::SetBorderHighlight(const QColor& value)
{
    FBorderHighlight = value;
    update();
}

QColor TLxCustomPanel::BorderShadow() const
{
    return FBorderShadow.isValid() ? FBorderShadow : SysColor(TSysColor::clBtnShadow, palette());
}

void TLxCustomPanel::SetBorderShadow(const QColor& value)
{
    FBorderShadow = value;
    update();
}

QColor TLxCustomPanel::Color() const
{
    return FColor.isValid() ? FColor : SysColor(TSysColor::clBtnFace, palette());
}

void TLxCustomPanel::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

void TLxCustomPanel::SetAlignment(Qt::Alignment value)
{
    // Vertical bits are masked off; the vertical placement comes only from AlignmentVertical.
    FAlignment = value & Qt::AlignHorizontal_Mask;
    update();
}

void TLxCustomPanel::SetAlignmentVertical(TAlignmentVertical value)
{
    if (FAlignmentVertical == value) return;
    FAlignmentVertical = value;
    update();
}

void TLxCustomPanel::SetCaption(const QString& value)
{
    FCaption = value;
    update();
}

void TLxCustomPanel::AdjustBorderRect(QRect& rect, bool withBorderWidth) const
{
    ::AdjustBorderRect(rect, FSpec, withBorderWidth);
}

QRect TLxCustomPanel::GetClientRect() const
{
    QRect r = rect();
    AdjustBorderRect(r, true);
    return r;
}

void TLxCustomPanel::Realign()
{
    // Borders are measured on a 1000 x 1000 rectangle. If the adjusted rectangle spans 3..997 on
    // both axes, the margins become 3 on every side.
    QRect r = RectLTRB(0, 0, 1000, 1000);
    AdjustBorderRect(r, true);
    setContentsMargins(r.left(), r.top(), 1000 - RectRight(r), 1000 - RectBottom(r));
}

void TLxCustomPanel::BorderChanged()
{
    Realign();
    update();
}

void TLxCustomPanel::Paint(QPainter& canvas)
{
    QRect r = rect();
    // Each draw call returns the rectangle left inside what it drew, so the next border is placed
    // within the previous one.
    r = DrawSides(canvas, r, Qt::black, Qt::black, FSpec.FrameSides);

    auto border = [&](TFrameStyle style) {
        // fsPopup and fsStatus draw BevelWidth-wide sides in highlight and shadow colours, the two
        // styles in opposite order. Other styles are drawn by DrawBorder from the palette.
        if (style == fsPopup)
            r = DrawSidesWidth(canvas, r, BorderHighlight(), BorderShadow(), FSpec.BevelWidth, FSpec.BorderSides);
        else if (style == fsStatus)
            r = DrawSidesWidth(canvas, r, BorderShadow(), BorderHighlight(), FSpec.BevelWidth, FSpec.BorderSides);
        else
            r = DrawBorder(canvas, r, style, FSpec.BorderSides, palette());
    };
    border(FSpec.BorderOuter);
    if (FSpec.BorderWidth > 0)
        r = DrawSidesWidth(canvas, r, BorderColor(), BorderColor(), FSpec.BorderWidth, FSpec.BorderSides);
    border(FSpec.BorderInner);

    // Borders wider than the panel can leave an empty or negative rectangle, which is not filled.
    if (r.width() > 0 && r.height() > 0)
        canvas.fillRect(r, Color());
    // Only the first 255 characters of the caption are drawn.
    const QString text = FCaption.left(255);
    if (text.isEmpty())
        return;
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    canvas.setBrush(Qt::NoBrush);
    const int flags = int(FAlignment) | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    // The wrapped height is measured one pixel right of the inner edge. CaptionRect then uses it
    // to place the text at the top, centre or bottom.
    QRect measure = RectLTRB(r.left() + 1, r.top(), RectRight(r), RectBottom(r));
    const int textHeight = canvas.fontMetrics().boundingRect(measure, flags, text).height();
    canvas.drawText(CaptionRect(r, textHeight, FAlignmentVertical), flags, text);
}

void TLxCustomPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Paint(p);
}

void TLxCustomPanel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    DoMouseEnter();
}

void TLxCustomPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    DoMouseLeave();
}

void TLxCustomPanel::DoMouseEnter()
{
    if (OnMouseEnter) OnMouseEnter(this);
}

void TLxCustomPanel::DoMouseLeave()
{
    if (OnMouseLeave) OnMouseLeave(this);
}
