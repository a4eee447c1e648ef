/*
 * Turns one cell's facts into a list of coloured line segments, and paints such a list with the
 * caller's button colours. CellBorderSegments only decides geometry and colour names, so it can be
 * checked without a painter. DrawBorderSegments maps each TBorderColor to a QColor and hands each
 * segment to DrawLineExclusive.
 */
#include "controls/grid/CellBorders.h"

#include "platform/widgets/Drawing.h"

#include <QPainter>

std::vector<TBorderSegment> CellBorderSegments(const TCellBorderInput& c)
{
    std::vector<TBorderSegment> s;
    // A negative DataRow or DataCol marks the title row or the indicator column; every other cell
    // counts as a data cell.
    const bool titleOrIndicator = c.DataRow < 0 || c.DataCol < 0;
    const bool dataCell = !titleOrIndicator;
    // On a white grid, a data cell with a white brush or the highlight brush gets no lines at all.
    if (c.WhiteGrid && dataCell && (c.WhiteCell || (c.Highlighted && c.BrushIsHighlight)))
        return s;
    // Without Ctl3D, only title and indicator cells get raised lines.
    if (!c.Ctl3D && !titleOrIndicator)
        return s;
    const TBorderColor hi = TBorderColor::BtnHighlight;
    // Fixed cells use black for the shadow side, and the other cells use the button shadow.
    const TBorderColor sh = c.Fixed ? TBorderColor::Black : TBorderColor::BtnShadow;
    auto line = [&](int x0, int y0, int x1, int y1, TBorderColor col) { s.push_back({{x0, y0}, {x1, y1}, col}); };

    if (c.ColLines) {
        if (!c.RowLines) {
            // Drawn upwards from B, and To is left out, so the line covers rows B down to T.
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
    // Title cells on a white grid without row lines get a black line at B − 1.
    if (c.WhiteGrid && c.DataRow < 0 && !c.RowLines)
        line(c.L, c.B - 1, c.R, c.B - 1, TBorderColor::Black);
    if (c.RowLines) {
        if (c.WhiteCell) {
            // A white data cell with row lines gets only its top highlight; the return skips the
            // bottom shadow.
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

void DrawBorderSegments(QPainter& p, const std::vector<TBorderSegment>& segments, const QColor& btnHighlight,
                        const QColor& btnShadow)
{
    for (const TBorderSegment& seg : segments) {
        const QColor col = seg.Color == TBorderColor::BtnHighlight ? btnHighlight
                           : seg.Color == TBorderColor::BtnShadow  ? btnShadow
                                                                   : QColor(Qt::black);
        DrawLineExclusive(p, seg.From.x(), seg.From.y(), seg.To.x(), seg.To.y(), col);
    }
}
