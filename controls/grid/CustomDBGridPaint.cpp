// How the data grid paints: titles (attributes, images, buttons), the indicator column,
// data cells through the one text writer, custom cells (pictures, image-list images, check
// boxes), three-dimensional cell borders and the footer band.
#include "controls/grid/CellBorders.h"
#include "controls/grid/CustomCells.h"
#include "controls/grid/CustomDBGrid.h"
#include "controls/grid/IndicatorPictures.h"
#include "controls/grid/SelectedLines.h"
#include "controls/grid/WriteText.h"
#include "data/DrawHelpers.h"
#include "data/Intl.h"
#include "data/SelectedLists.h"
#include "platform/ImageList.h"
#include "platform/widgets/Drawing.h"
#include "platform/widgets/FontMeasurer.h"
#include "platform/widgets/SystemColors.h"
#include "platform/db/DataSet.h"

#include <QPainter>
#include <cmath>

namespace {
// The cell's active record is switched for the duration and put back, also on failure.
class TActiveRecordScope {
public:
    // Paints the grid cell by cell: DrawCell fills the shared FCanvasState (painter, font,
    // colours) and per-cell flags, lets custom cells draw first, then draws a title cell, the
    // indicator column, an empty row or a data cell. Data cells are drawn with the link's active
    // record switched to the cell's row by TActiveRecordScope, which puts it back on exit, so
    // GetCellText and the handlers read that row's values. Titles and data text go through
    // WriteCellText, which picks offsets and flags from the row kind and the options. Flags set
    // while a cell is drawn (FBordersDone, FFocusDrawn, FHighlighted, FWhiteCell) are read later
    // by DrawCellBorders, and PaintFooter draws the footer band after the base grid paints.
    TActiveRecordScope(TdaGridDataLink* link, int row) : FLink(link), FSaved(link->ActiveRecord())
    {
        link->SetActiveRecord(row);
    }
    // The saved record is restored on destruction, so a failure while drawing still leaves the
    // link on its active record.
    ~TActiveRecordScope() { FLink->SetActiveRecord(FSaved); }
    // Copying is disabled so the restore runs once per scope.
    TActiveRecordScope(const TActiveRecordScope&) = delete;
    TActiveRecordScope& operator=(const TActiveRecordScope&) = delete;

private:
    TdaGridDataLink* FLink;
    int FSaved;
};

}

void TdaCustomDBGrid::Paint()
{
    TCustomGrid::Paint();
    // The footer band is drawn only with dgShowFooter, after the cells.
    if (FOptions & dgShowFooter)
        PaintFooter();
}

void TdaCustomDBGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state)
{
    // Per-cell flags start false for each cell; border and custom-cell drawing for the same cell
    // read them later.
    FFocusDrawn = FBordersDone = FWhiteCell = FHighlighted = false;
    TGridCanvas& cv = FCanvasState;
    cv.Painter = Canvas();
    const bool fixed = state & gdFixed;
    // Fixed cells start with the title font and colours, other cells with the grid's own.
    cv.Font = fixed ? FTitleFont : font();
    cv.FontColor = fixed ? FTitleFontColor : FFontColor;
    cv.Brush = fixed ? FTitleColor : Color();
    cv.Pen = Qt::black;
    // FPaintCol and FPaintRow let WriteCellText tell titles from data and find a pressed title.
    FPaintCol = col;
    FPaintRow = row;
    // A custom cell that draws itself ends the cell here.
    if (DrawCustomCell(col, row, rect, state))
        return;
    QPainter& p = *cv.Painter;
    // Data coordinates: negative c is the indicator column, negative r the title row.
    const int c = col - FIndicatorOffset, r = row - FTitleOffset;

    if (r < 0) {
        // Title row.
        TField* field = c >= 0 ? GetColumnField(c) : nullptr;
        // The title cell of the indicator column, or of a column without a field, is only filled
        // and written with empty text.
        if (!field) {
            p.fillRect(rect, cv.Brush);
            WriteCellText(rect, QString(), FTitleAlignment);
            return;
        }
        if (c == 0 && (FOptions & dgIndicator) && FIndicatorButton && FIndicatorButton->isVisible())
            FIndicatorButton->update();
        QString text = field->DisplayLabel();
        if (!FUseTFields) {
            int line = -1;
            // With FSelected, the field's line gives the title when one is found; otherwise the
            // display label stays.
            if (FindSelectedLine(&FSelected, field->FieldName(), line))
                text = TSelectedLine::Parse(FSelected[line]).PaintedTitle();
        }
        TAlignment alignment = FTitleAlignment;
        // OnCalcTitleAttributes may change font, colours and alignment before the fill.
        CalcTitleAttributes(field->FieldName(), alignment);
        p.fillRect(rect, cv.Brush);

        // The title image, and where the text goes beside it.
        const int pressed = (FPressedColumn == col && FPressedRow == row) ? 1 : 0;
        QRect textRect = rect;
        bool centredImage = false;
        TdaTitleImageAttributes image;
        CalcTitleImage(field, image);
        if (image.ImageIndex >= 0 && FTitleImageList) {
            const QPixmap pic = FTitleImageList->Get(image.ImageIndex);
            const int w = FTitleImageList->Width(), h = FTitleImageList->Height();
            // The image is centred vertically in the cell.
            const int y = (rect.top() + RectBottom(rect) - h) / 2 + pressed;
            int x;
            // Alignment 0 puts the image at the left margin and starts the text after it, 1 puts
            // it at the right and ends the text before it, and any other value centres it with no
            // text; with left 100, width 16 and margin 2 the image sits at 102 and the text starts
            // at 118.
            if (image.Alignment == 0) {
                x = rect.left() + image.Margin + pressed;
                textRect.setLeft(std::min(rect.left() + w + image.Margin, RectRight(rect)));
            } else if (image.Alignment == 1) {
                x = RectRight(rect) + pressed - w - image.Margin;
                textRect.setRight(std::max(RectRight(rect) - w - image.Margin, rect.left()) - 1);
            } else {
                x = (rect.left() + RectRight(rect) - w) / 2 + pressed;
                centredImage = true;
            }
            if (!pic.isNull())
                p.drawPixmap(x, y, pic);
        }
        bool defaultDrawing = true;
        // The handler can paint the title itself and clear defaultDrawing to suppress the text.
        DrawTitleCell(field, rect, defaultDrawing);
        if (defaultDrawing && !centredImage)
            WriteCellText(textRect, text, alignment);
        if (FTitleButtons && !FDrawingDragImage) {
            // FBordersDone keeps DrawCellBorders from adding borders over the button edges drawn
            // below.
            FBordersDone = true;
            const int L = rect.left(), T = rect.top(), R = RectRight(rect), B = RectBottom(rect);
            const QColor grey = SysColor(TSysColor::clBtnShadow), light = SysColor(TSysColor::clBtnHighlight);
            // Pressed: dark top and left, light bottom and right for a sunken button; unpressed
            // reverses this with a double grey shadow on the bottom and right.
            if (pressed) {
                DrawLineExclusive(p, L, T, R, T, Qt::black);
                DrawLineExclusive(p, L, T, L, B, Qt::black);
                DrawLineExclusive(p, L + 1, T + 1, R, T + 1, grey);
                DrawLineExclusive(p, L + 1, T + 1, L + 1, B, grey);
                DrawLineExclusive(p, R, T, R, B + 1, light);
                DrawLineExclusive(p, L, B, R + 1, B, light);
            } else {
                DrawLineExclusive(p, L, T, R, T, light);
                DrawLineExclusive(p, L, T, L, B, light);
                DrawLineExclusive(p, R - 1, T + 1, R - 1, B, grey);
                DrawLineExclusive(p, L + 1, B - 1, R, B - 1, grey);
                DrawLineExclusive(p, R, T, R, B + 1, grey);
                DrawLineExclusive(p, L, B, R + 1, B, grey);
            }
        }
        return;
    }

    TdaGridDataLink* link = FDataLink.get();
    // Without an active link, data rows are only filled.
    if (!link->Active()) {
        p.fillRect(rect, cv.Brush);
        return;
    }
    if (c < 0) {
        // Indicator column.
        p.fillRect(rect, cv.Brush);
        // The indicator goes only on the active record's row; FIndicatorRow remembers where it was
        // drawn.
        if (r == link->ActiveRecord()) {
            DrawIndicator(rect);
            FIndicatorRow = row;
        }
        return;
    }

    // A row without a record (an empty dataset still shows one) stays empty.
    if (r >= link->RecordCount()) {
        p.fillRect(rect, cv.Brush);
        return;
    }
    // Data cell: the row's record is the active one while it is drawn.
    bool highlight = false;
    {
        TActiveRecordScope scope(link, r);
        // FForceLeft starts false for each cell; if it is set by the time text is written, the
        // text is left-aligned.
        FForceLeft = false;
        const QString text = GetCellText(c);
        TField* field = GetColumnField(c);
        // Highlight colours are set first; OnCalcCellColors can still change them.
        highlight = HighlightCell(c, r, state);
        FHighlighted = highlight;
        if (highlight) {
            cv.Brush = SysColor(TSysColor::clHighlight);
            cv.FontColor = SysColor(TSysColor::clHighlightText);
        }
        CalcCellColors(field, state, highlight);
        // With FDefaultDrawing off, only OnDrawDataCell draws the content.
        if (FDefaultDrawing)
            WriteCellText(rect, text, FForceLeft || !field ? taLeftJustify : field->Alignment());
        DrawDataCell(rect, field, state);
    }
    // The focus rectangle is drawn after the record scope ends, on a highlighted cell when
    // dgRowSelect is off and the grid is the active control.
    if (FDefaultDrawing && highlight && !(FOptions & dgRowSelect) && IsActiveControl()) {
        DrawFocusRect(rect);
        FFocusDrawn = true;
    }
}

void TdaCustomDBGrid::WriteCellText(const QRect& rect, const QString& text, TAlignment alignment)
{
    TGridCanvas& cv = FCanvasState;
    // Rows above FTitleOffset are titles.
    const bool title = FPaintRow - FTitleOffset < 0;
    unsigned flags = 0;
    int dx, dy;
    QString shown = text;
    if (title) {
        const int pressed = (FPressedColumn == FPaintCol && FPressedRow == FPaintRow) ? 1 : 0;
        // Title text splits into lines at '~' when FTitleLines is not 1, and dy centres that
        // block: row height 40 and two lines of 14-pixel text give 20 - 14 = 6.
        const int lines = FTitleLines != 1 ? int(text.count(QLatin1Char('~'))) + 1 : 1;
        dy = int(std::lround(RowHeights(0) / 2.0 - FontMeasurer().TextHeight(cv.Font) * lines / 2.0));
        shown.replace(QLatin1Char('~'), QLatin1Char('\n'));
        flags = wtEllipsis;
        if (OnDrawTitleCell)
            flags |= wtKeepPixels;
        if (!FUseTFields)
            flags |= wtPrefix;
        dx = 3 + pressed;
        dy += pressed;
    } else if (!(FOptions & dgWordWrap)) {
        // Single-line data text moves one more pixel right and down with row lines.
        const int lines = (FOptions & dgRowLines) ? 1 : 0;
        flags = (FOptions & dgTrailingEllipsis) ? unsigned(wtEllipsis) : 0u;
        dx = 3 + lines;
        dy = 1 + lines;
    } else {
        flags = wtWordBreak;
        // Wrapped text gets an ellipsis only when the rect holds just one line.
        if ((FOptions & dgTrailingEllipsis)
            && RectHoldsOneLine(QFontMetrics(cv.Font), rect, Qt::AlignLeft))
            flags |= wtEllipsis;
        dx = 3;
        dy = (FOptions & dgRowLines) ? 2 : 1;
    }
    WriteText(*cv.Painter, rect, dx, flags, alignment, shown, dy, cv.Font, cv.FontColor, cv.Brush);
}

bool TdaCustomDBGrid::HighlightCell(int dataCol, int dataRow, TGridDrawState state)
{
    // With dgMultiSelect the row's selection alone decides; otherwise only a selected cell is
    // highlighted, and only while the grid is focused or dgAlwaysShowSelection is set.
    if (FOptions & dgMultiSelect)
        return IsRowSelected(dataRow);
    return (state & gdSelected) && ((FOptions & dgAlwaysShowSelection) || hasFocus());
}

void TdaCustomDBGrid::CalcCellColors(TField* field, TGridDrawState state, bool highlight)
{
    TGridCanvas& cv = FCanvasState;
    if (OnCalcCellColors)
        OnCalcCellColors(this, field, state, highlight, cv.Font, cv.FontColor, cv.Brush);
    // FWhiteCell holds only for a pure white brush after the handler ran; DrawCellBorders reads
    // it.
    FWhiteCell = cv.Brush.rgb() == qRgb(255, 255, 255);
}

void TdaCustomDBGrid::CalcTitleAttributes(const QString& fieldName, TAlignment& alignment)
{
    TGridCanvas& cv = FCanvasState;
    if (OnCalcTitleAttributes)
        OnCalcTitleAttributes(this, fieldName, cv.Font, cv.FontColor, cv.Brush, alignment);
}

void TdaCustomDBGrid::CalcTitleImage(TField* field, TdaTitleImageAttributes& attributes)
{
    if (OnCalcTitleImage)
        OnCalcTitleImage(this, field, attributes);
}

void TdaCustomDBGrid::DrawTitleCell(TField* field, const QRect& rect, bool& defaultDrawing)
{
    if (OnDrawTitleCell)
        OnDrawTitleCell(this, FCanvasState, field, rect, defaultDrawing);
}

void TdaCustomDBGrid::DrawDataCell(const QRect& rect, TField* field, TGridDrawState state)
{
    if (OnDrawDataCell)
        OnDrawDataCell(this, rect, field, state);
}

QString TdaCustomDBGrid::GetCellText(int dataCol)
{
    TField* field = GetColumnField(dataCol);
    // Display text, not edit text; empty without a field.
    return field ? field->DisplayText() : QString();
}

void TdaCustomDBGrid::DrawFocusRect(const QRect& rect)
{
    // The platform's focus rectangle inverts what it covers.
    QPainter& p = *FCanvasState.Painter;
    p.save();
    // XOR with white means a second draw over the same rect removes the first.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    ::DrawFocusRect(p, rect, Qt::white);
    p.restore();
}

void TdaCustomDBGrid::DrawIndicator(const QRect& rect)
{
    TDataSet* ds = DataSet();
    QString name = QStringLiteral("DADBGARROW");
    // Edit and insert states each have their own picture; any other state, or no dataset, uses the
    // default one.
    if (ds && ds->State() == dsEdit)
        name = QStringLiteral("DADBEDIT");
    else if (ds && ds->State() == dsInsert)
        name = QStringLiteral("DADBINSERT");
    const QImage pic = IndicatorPicture(name);
    // A missing picture draws nothing.
    if (pic.isNull())
        return;
    const int x = (RectRight(rect) - pic.width()) / 2 + 1;
    const int y = (rect.top() + RectBottom(rect) - pic.height()) / 2;
    QPainter& p = *FCanvasState.Painter;
    p.save();
    // The yellow style draws a picture built from the original and the current brush over the
    // cell; otherwise the picture is ANDed onto the background.
    if (FIndicatorColor == icYellow) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(x, y, YellowIndicator(pic, FCanvasState.Brush));
    } else {
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(x, y, pic);
    }
    p.restore();
}

// ---- custom cells -------------------------------------------------------------------------------

bool TdaCustomDBGrid::PrepareCustomCellBackground(const QRect& rect, int col, int row, TGridDrawState state,
                                                  bool focusRect)
{
    TGridCanvas& cv = FCanvasState;
    // The background follows the same steps as a data cell: base colour, highlight colours, then
    // OnCalcCellColors.
    cv.Brush = (state & gdFixed) ? FTitleColor : Color();
    const int c = col - FIndicatorOffset, r = row - FTitleOffset;
    const bool highlight = HighlightCell(c, r, state);
    FHighlighted = highlight;
    if (highlight) {
        cv.Brush = SysColor(TSysColor::clHighlight);
        cv.FontColor = SysColor(TSysColor::clHighlightText);
    }
    CalcCellColors(GetColumnField(c), state, highlight);
    cv.Painter->fillRect(rect, cv.Brush);
    // FFocusDrawn is set whenever a focus rectangle applies, also when the caller passes focusRect
    // false and draws none here.
    if (highlight && IsActiveControl() && !(FOptions & dgRowSelect)) {
        FFocusDrawn = true;
        if (focusRect)
            DrawFocusRect(rect);
    }
    return highlight;
}

void TdaCustomDBGrid::DrawCheckBox(const QRect& box, int col, bool checked, int row)
{
    // The global check box style picks Xmark; every other style gives a checkmark.
    const TCheckBoxLook look = GlobalIntl()->CheckBoxInGridStyle() == cbStyleXmark ? TCheckBoxLook::Xmark
                                                                                   : TCheckBoxLook::Checkmark;
    // The column's read-only flag goes into the strokes with the system colours.
    const bool readOnly = ColumnByIndex(col - FIndicatorOffset)->ReadOnly();
    const TCheckBoxColors colors{SysColor(TSysColor::clWindow), SysColor(TSysColor::clInactiveBorder), SysColor(TSysColor::clInactiveCaption),
                                 SysColor(TSysColor::cl3DLight), SysColor(TSysColor::clGrayText)};
    DrawCheckBoxStrokes(*FCanvasState.Painter, CheckBoxStrokes(look, box, checked, readOnly, colors));
}

void TdaCustomDBGrid::DrawCellBorders(const QRect& rect, int col, TGridDrawState state, int row)
{
    // FInBorders blocks recursion during border drawing, and FBordersDone stops a second pass on
    // the same cell, as after title buttons drew their own edges.
    if (FInBorders || FBordersDone)
        return;
    FInBorders = true;
    FBordersDone = true;
    // The input captures the cell's rect, kind, options and the flags its drawing left behind.
    TCellBorderInput in;
    in.L = rect.left();
    in.T = rect.top();
    in.R = RectRight(rect);
    in.B = RectBottom(rect);
    in.DataCol = col - FIndicatorOffset;
    in.DataRow = row - FTitleOffset;
    in.Fixed = state & gdFixed;
    in.Ctl3D = FCtl3D;
    in.ColLines = FOptions & dgColLines;
    in.RowLines = FOptions & dgRowLines;
    in.WhiteGrid = Color().rgb() == qRgb(255, 255, 255);
    in.WhiteCell = FWhiteCell;
    in.Highlighted = FHighlighted;
    in.BrushIsHighlight = FCanvasState.Brush == SysColor(TSysColor::clHighlight);
    in.FocusDrawn = FFocusDrawn;
    in.IndicatorButton = FIndicatorButton != nullptr;
    DrawBorderSegments(*FCanvasState.Painter, CellBorderSegments(in), SysColor(TSysColor::clBtnHighlight), SysColor(TSysColor::clBtnShadow));
    FInBorders = false;
}

// ---- footer --------------------------------------------------------------------------------------

void TdaCustomDBGrid::PaintFooter()
{
    QPainter& p = *Canvas();
    const QRect fr = GetFooterRect();
    // A null footer rect paints nothing.
    if (fr.isNull())
        return;
    p.save();
    // Clipping is turned off for the band; the painter state is restored at the end.
    p.setClipping(false);
    // The band, one pixel taller at top and bottom, is first filled with the grid colour.
    p.fillRect(fr.adjusted(0, -1, 0, 1), Color());
    const TGridGeometry& g = Geometry();
    const int lastCol = g.Cols.LastVisible();
    int right = fr.left();
    if (lastCol >= 0 && g.Cols.Start(lastCol) >= 0)
        right = std::min(RectRight(fr), g.Cols.Start(lastCol) + g.Cols.Extent(lastCol));
    const int L = fr.left(), T = fr.top(), B = RectBottom(fr);
    if (right > L) {
        // A black line above and at the right end, white inner top and left edges and a black
        // bottom edge frame the band.
        DrawLineExclusive(p, L, T - 1, right + 1, T - 1, Qt::black);
        DrawLineExclusive(p, right, T - 1, right, B + 1, Qt::black);
        p.fillRect(QRect(L, T, right - L, B - T), FFooterColor);
        DrawLineExclusive(p, L, T, right, T, Qt::white);
        DrawLineExclusive(p, L, T, L, B, Qt::white);
        DrawLineExclusive(p, L, B - 1, right, B - 1, Qt::black);
    }
    if (FDataLink->Active()) {
        TGridCanvas& cv = FCanvasState;
        cv.Painter = &p;
        std::vector<int> cols;
        // Fixed data columns come first, then the scrolled columns from LeftCol to the last
        // visible one.
        for (int c = FIndicatorOffset; c < TCustomGrid::FixedCols(); ++c)
            cols.push_back(c);
        for (int c = LeftCol(); c <= lastCol; ++c)
            cols.push_back(c);
        for (int col : cols) {
            const int dc = col - FIndicatorOffset;
            const int x = g.Cols.Start(col);
            // The indicator, columns past the data and columns without a start position are
            // skipped.
            if (dc < 0 || dc >= DataColumnCount() || x < 0)
                continue;
            TField* field = GetColumnField(dc);
            const QString text = ColumnByIndex(dc)->FooterValue();
            const int w = g.Cols.Extent(col);
            // Each cell is inset two pixels from the band's top and bottom.
            const QRect cell(x, T + 2, w, std::max(0, B - T - 4));
            cv.Brush = FFooterCellColor;
            cv.Font = font();
            cv.FontColor = FFontColor;
            bool defaultDrawing = true;
            // The handler may paint the cell and clear defaultDrawing; an empty footer value is
            // never drawn by default.
            if (OnDrawFooterCell)
                OnDrawFooterCell(this, cv, cell, field, text, defaultDrawing);
            if (!defaultDrawing || text.isEmpty())
                continue;
            p.fillRect(cell, cv.Brush);
            const int cl = cell.left(), ct = cell.top(), cr = RectRight(cell), cb = RectBottom(cell);
            // Shadow on the left and top, highlight on the right and bottom give a sunken cell;
            // dgFooter3DCells adds an inner ring of black and light lines.
            DrawLineExclusive(p, cl, cb - 1, cl, ct, SysColor(TSysColor::clBtnShadow));
            DrawLineExclusive(p, cl, ct, cr, ct, SysColor(TSysColor::clBtnShadow));
            DrawLineExclusive(p, cr - 1, ct, cr - 1, cb, SysColor(TSysColor::clBtnHighlight));
            DrawLineExclusive(p, cl, cb - 1, cr, cb - 1, SysColor(TSysColor::clBtnHighlight));
            if (FOptions & dgFooter3DCells) {
                DrawLineExclusive(p, cl + 1, cb - 2, cl + 1, ct + 1, Qt::black);
                DrawLineExclusive(p, cl + 1, ct + 1, cr - 1, ct + 1, Qt::black);
                DrawLineExclusive(p, cr - 2, ct + 1, cr - 2, cb - 1, SysColor(TSysColor::cl3DLight));
                DrawLineExclusive(p, cl + 1, cb - 2, cr - 1, cb - 2, SysColor(TSysColor::cl3DLight));
            }
            const int lineHeight = FontMeasurer().TextHeight(cv.Font);
            // Text is inset 5 pixels, narrowed by 9, and centred on one line height: a 20-pixel
            // cell with 14-pixel text starts 3 pixels down.
            const QRect textRect(cl + 5, ct + (cell.height() - lineHeight) / 2, std::max(0, w - 9), lineHeight);
            const TAlignment a = field ? field->Alignment() : taLeftJustify;
            int flags = Qt::AlignTop | Qt::TextExpandTabs | Qt::TextWordWrap;
            // Alignment follows the field: right, centre, or else left.
            flags |= a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
            p.save();
            // The clip keeps long values inside their own text rect.
            p.setClipRect(textRect);
            p.setFont(cv.Font);
            p.setPen(cv.FontColor);
            p.drawText(textRect, flags, text);
            p.restore();
        }
    }
    p.restore();
}
