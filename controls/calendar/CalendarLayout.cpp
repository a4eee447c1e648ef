/*
 * Computes the geometry of a month calendar from a font and a client size. Update measures the
 * text, derives the cell, row and month sizes, decides how many months fit in columns and rows,
 * and centres the block of months; every other method reads only the state it leaves. So Update
 * has to run before any rectangle is asked for, and again after a change of font, size or options.
 * Months are numbered row by row from the top left, and the title, header, week-number and cell
 * rectangles are all placed relative to Month.
 */
#include "controls/calendar/CalendarLayout.h"

#include "platform/DateTime.h"
#include "platform/widgets/FontMeasurer.h"

#include <algorithm>

void TCalendarLayout::Update(const QFont& font, const QSize& client, bool weekNumbers, bool today, int border)
{
    FFont = font;
    FTitleFont = font;
    FTitleFont.setBold(true);
    FBorder = std::max(0, border);
    FToday = today;

    // Both measures are at least 1, so even a font that measures as empty gives positive sizes.
    const int zero = std::max(1, TextWidth(font, QStringLiteral("0")));
    const int line = std::max(1, TextHeight(font));
    // The weekday names are their first two letters ("Su", "Mo"); a cell holds the widest of
    // them or two digits, in bold (bold days), with room on both sides.
    int widest = TextWidth(FTitleFont, QStringLiteral("00"));
    for (const QString& name : FormatSettings().ShortDayNames)
        widest = std::max(widest, TextWidth(font, name.left(2)));
    FM.TextHeight = line;
    FM.CellWidth = widest + std::max(6, zero);
    FM.RowHeight = line + 3;
    // For a 15-pixel line: rows are 18 pixels high, the title 25 (15 + 2 * 5) and the header 19,
    // so a month is 25 + 19 + 6 * 18 + 2 = 154 pixels high.
    FM.TitleHeight = line + 2 * std::max(4, line / 3);
    FM.HeaderHeight = line + 4;
    FM.WeekNumWidth = weekNumbers ? FM.CellWidth : 0;
    FM.ButtonWidth = FM.TitleHeight;
    FM.Pad = zero;
    FM.Gap = zero;
    FM.TodayHeight = today ? line + 6 : 0;
    FM.MonthSize = QSize(2 * FM.Pad + FM.WeekNumWidth + 7 * FM.CellWidth,
                         FM.TitleHeight + FM.HeaderHeight + 6 * FM.RowHeight + 2);
    // The title must hold the longest month name, the year and both buttons.
    int longestTitle = 0;
    for (const QString& name : FormatSettings().LongMonthNames)
        longestTitle = std::max(longestTitle, TextWidth(FTitleFont, name + QStringLiteral(" 0000")));
    FM.MonthSize.setWidth(std::max(FM.MonthSize.width(), longestTitle + 2 * FM.ButtonWidth + 8));
    // The smallest client that holds one month, the today strip and both borders.
    FMinReqSize = QSize(FM.MonthSize.width() + 2 * FBorder, FM.MonthSize.height() + FM.TodayHeight + 2 * FBorder);

    FClient = QRect(QPoint(0, 0), client);
    const int availW = client.width() - 2 * FBorder;
    const int availH = client.height() - 2 * FBorder - FM.TodayHeight;
    // n months need n * width + (n - 1) * gap pixels, which is why Gap is added to both sides:
    // with 500 pixels, 200-pixel months and an 8-pixel gap, 508 / 208 gives 2 columns, using 408
    // pixels. At least one month is always laid out, even in a client that is too small.
    FColumns = std::max(1, (availW + FM.Gap) / (FM.MonthSize.width() + FM.Gap));
    FRows = std::max(1, (availH + FM.Gap) / (FM.MonthSize.height() + FM.Gap));
    FColumns = std::min(FColumns, kMaxMonths);
    // The number of months is capped at kMaxMonths: columns first, then rows, which are limited to
    // kMaxMonths / FColumns.
    FRows = std::min(FRows, std::max(1, kMaxMonths / FColumns));
    const int usedW = FColumns * FM.MonthSize.width() + (FColumns - 1) * FM.Gap;
    const int usedH = FRows * FM.MonthSize.height() + (FRows - 1) * FM.Gap + FM.TodayHeight;
    // The leftover space is split evenly on both sides; when it is negative the block starts at
    // the border rather than off the client.
    FOrigin = QPoint(FBorder + std::max(0, (availW - usedW) / 2),
                     FBorder + std::max(0, (client.height() - 2 * FBorder - usedH) / 2));
}

QRect TCalendarLayout::Month(int i) const
{
    const int col = i % FColumns, row = i / FColumns;
    return QRect(FOrigin.x() + col * (FM.MonthSize.width() + FM.Gap),
                 FOrigin.y() + row * (FM.MonthSize.height() + FM.Gap), FM.MonthSize.width(), FM.MonthSize.height());
}

QRect TCalendarLayout::Title(int i) const
{
    const QRect m = Month(i);
    return QRect(m.left(), m.top(), m.width(), FM.TitleHeight);
}

QRect TCalendarLayout::Header(int i) const
{
    const QRect m = Month(i);
    return QRect(m.left() + FM.Pad + FM.WeekNumWidth, m.top() + FM.TitleHeight, 7 * FM.CellWidth, FM.HeaderHeight);
}

QRect TCalendarLayout::WeekNumbers(int i) const
{
    const QRect m = Month(i);
    return QRect(m.left() + FM.Pad, m.top() + FM.TitleHeight + FM.HeaderHeight, FM.WeekNumWidth, 6 * FM.RowHeight);
}

QRect TCalendarLayout::Cell(int i, int row, int col) const
{
    const QRect h = Header(i);
    // QRect::bottom() is top + height - 1, so the first cell row starts one pixel below it.
    return QRect(h.left() + col * FM.CellWidth, h.bottom() + 1 + row * FM.RowHeight, FM.CellWidth, FM.RowHeight);
}

QRect TCalendarLayout::PrevButton() const
{
    // The previous button sits in the first month's title and the next button in the title of the
    // last month of the top row.
    const QRect t = Title(0);
    return QRect(t.left() + 2, t.top() + 2, FM.ButtonWidth - 4, FM.TitleHeight - 4);
}

QRect TCalendarLayout::NextButton() const
{
    const QRect t = Title(FColumns - 1);
    // Mirrors the previous button: with right() at left + width - 1, this button ends 2 pixels
    // inside the title's right edge, just as the previous one starts 2 pixels inside its left
    // edge.
    return QRect(t.right() - FM.ButtonWidth + 3, t.top() + 2, FM.ButtonWidth - 4, FM.TitleHeight - 4);
}

void TCalendarLayout::TitleParts(int i, const QString& monthText, const QString& yearText, QRect& monthRect,
                                 QRect& yearRect) const
{
    const QRect t = Title(i);
    const int wm = TextWidth(FTitleFont, monthText);
    const int ws = TextWidth(FTitleFont, QStringLiteral(" "));
    const int wy = TextWidth(FTitleFont, yearText);
    // The month name, a space and the year are centred as one run of text, which gives each part
    // its own rectangle.
    const int x = t.left() + (t.width() - (wm + ws + wy)) / 2;
    const int y = t.top() + (t.height() - FM.TextHeight) / 2;
    monthRect = QRect(x, y, wm, FM.TextHeight);
    yearRect = QRect(x + wm + ws, y, wy, FM.TextHeight);
}

QRect TCalendarLayout::TodayMark() const
{
    if (!FToday)
        return QRect();
    // The today strip lies below the first month of the last row.
    const QRect last = Month((FRows - 1) * FColumns);
    const int h = FM.TextHeight;
    // The mark is one and a half text heights wide and is centred vertically in the strip.
    return QRect(last.left() + FM.Pad, last.bottom() + 1 + (FM.TodayHeight - h) / 2, h + h / 2, h);
}

QRect TCalendarLayout::TodayLink(const QString& text) const
{
    if (!FToday)
        return QRect();
    const QRect mark = TodayMark();
    return QRect(mark.left(), mark.top(), mark.width() + 4 + TextWidth(FTitleFont, text), mark.height());
}

bool TCalendarLayout::CellAt(int i, const QPoint& p, int& row, int& col) const
{
    const QRect first = Cell(i, 0, 0);
    const int dx = p.x() - first.left(), dy = p.y() - first.top();
    // Points outside the 7 by 6 grid give false and leave row and col unchanged.
    if (dx < 0 || dy < 0 || dx >= 7 * FM.CellWidth || dy >= 6 * FM.RowHeight)
        return false;
    col = dx / FM.CellWidth;
    row = dy / FM.RowHeight;
    return true;
}
