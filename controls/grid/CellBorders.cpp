#include "controls/grid/CellBorders.h"

#include <QPainter>
#include <cstdlib>

std::vector<TBorderSegment> CellBorderSegments(const TCellBorderInput& c)
{
    std::vector<TBorderSegment> s;
    const bool titleOrIndicator = c.DataRow < 0 || c.DataCol < 0;
    const bool dataCell = !titleOrIndicator;
    if (c.WhiteGrid && dataCell && (c.WhiteCell || (c.Highlighted && c.BrushIsHighlight)))
        return s;
    if (!c.Ctl3D && !titleOrIndicator)
        return s;
    const TBorderColor hi = TBorderColor::BtnHighlight;
    const TBorderColor sh = c.Fixed ? TBorderColor::Black : TBorderColor::BtnShadow;
    auto line = [&](int x0, int y0, int x1, int y1, TBorderColor col) { s.push_back({{x0, y0}, {x1, y1}, col}); };

    if (c.ColLines) {
        if (!c.RowLines) {
            line(c.L, c.B, c.L, c.T - 1, hi);
            if (c.DataCol >= 0)
                line(c.R, c.B - 1, c.R, c.T - 1, TBorderColor::BtnShadow);
        } else if (c.WhiteCell) {
            line(c.L, c.B, c.L, c.T, hi);
        } else if (!c.FocusDrawn) {
            line(c.L, c.B, c.L, c.T, hi);
            line(c.R, c.B, c.R, c.T, sh);
        }
    }
    if (c.WhiteGrid && c.DataRow < 0 && !c.RowLines)
        line(c.L, c.B - 1, c.R, c.B - 1, TBorderColor::Black);
    if (c.RowLines) {
        if (c.WhiteCell) {
            line(c.L, c.T, c.R, c.T, hi);
            return s;
        }
        if (!c.FocusDrawn) {
            line(c.L, c.T, c.R, c.T, hi);
            line(c.L, c.B, c.R, c.B, sh);
        }
    } else if (c.DataRow < 0) {
        line(c.L, c.T, c.R, c.T, hi);
    } else if (c.DataCol < 0 && c.DataRow == 0 && c.IndicatorButton) {
        line(c.L, c.T, c.R, c.T, hi);
        line(c.L, c.T - 1, c.R, c.T - 1, TBorderColor::BtnShadow);
    }
    return s;
}

void DrawLineExclusive(QPainter& p, QPoint from, QPoint to, const QColor& color)
{
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0)
        return;
    if (dx == 0 || dy == 0) {
        // Straight lines as one rectangle.
        const int x0 = dx < 0 ? to.x() + 1 : from.x();
        const int y0 = dy < 0 ? to.y() + 1 : from.y();
        p.fillRect(x0, y0, dx == 0 ? 1 : std::abs(dx), dy == 0 ? 1 : std::abs(dy), color);
        return;
    }
    for (int k = 0; k < steps; ++k) {
        const int x = from.x() + (dx * k + (dx > 0 ? steps / 2 : -(steps / 2))) / steps;
        const int y = from.y() + (dy * k + (dy > 0 ? steps / 2 : -(steps / 2))) / steps;
        p.fillRect(x, y, 1, 1, color);
    }
}

void DrawBorderSegments(QPainter& p, const std::vector<TBorderSegment>& segments, const QColor& btnHighlight,
                        const QColor& btnShadow)
{
    for (const TBorderSegment& seg : segments) {
        const QColor col = seg.Color == TBorderColor::BtnHighlight ? btnHighlight
                           : seg.Color == TBorderColor::BtnShadow  ? btnShadow
                                                                   : QColor(Qt::black);
        DrawLineExclusive(p, seg.From, seg.To, col);
    }
}
