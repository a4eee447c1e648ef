#pragma once
// The three-dimensional lines of a grid cell, as a list of coloured segments. Each segment
// runs from From towards To and leaves To out, as the platform draws lines. The cell is
// given by L, T (its first pixel) and R, B (one past its last pixel: the grid line).
#include <QColor>
#include <QPoint>
#include <vector>

class QPainter;

enum class TBorderColor { BtnHighlight, BtnShadow, Black };

struct TBorderSegment {
    QPoint From;
    QPoint To;
    TBorderColor Color;
    bool operator==(const TBorderSegment&) const = default;
};

struct TCellBorderInput {
    int L = 0, T = 0, R = 0, B = 0;
    int DataCol = 0;            // -1 for the indicator column
    int DataRow = 0;            // -1 for the title row
    bool Fixed = false;         // drawn in the fixed state (titles, indicator, fixed columns)
    bool Ctl3D = true;
    bool ColLines = true;       // dgColLines
    bool RowLines = true;       // dgRowLines
    bool WhiteGrid = false;     // the grid's Color is white
    bool WhiteCell = false;     // the colour event left a white brush
    bool Highlighted = false;
    bool BrushIsHighlight = false;
    bool FocusDrawn = false;
    bool IndicatorButton = false;
};

std::vector<TBorderSegment> CellBorderSegments(const TCellBorderInput& c);

// Draws segments with the given colours, each without its end point.
void DrawBorderSegments(QPainter& p, const std::vector<TBorderSegment>& segments, const QColor& btnHighlight,
                        const QColor& btnShadow);
