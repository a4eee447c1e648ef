// Painting the calendar: each month's title with the buttons, weekday names, week numbers,
// days (neighbouring months' days, the selection, today's circle, bold days, days outside the
// limits greyed) and the today line.
#include "controls/calendar/CalendarDates.h"
#include "controls/calendar/MonthCalendar.h"
#include "platform/widgets/Drawing.h"
#include "platform/widgets/SystemColors.h"

#include <QPainter>
#include <QPainterPath>

using namespace caldates;

namespace {
// A small filled triangle pointing left or right, centred in `r`.
void DrawArrow(QPainter& p, const QRect& r, bool right, const QColor& color)
{
    // The triangle's height is half of the shorter side of r, but at least 4, and its width is a
    // quarter of that height on each side of the centre. For r of 16×12, h is 6: the triangle is 6
    // high, and its tip reaches one pixel further out.
    const int h = std::max(4, std::min(r.width(), r.height()) / 2);
    const QPointF c = QRectF(r).center();
    QPainterPath path;
    if (right) {
        path.moveTo(c.x() - h / 4.0, c.y() - h / 2.0);
        path.lineTo(c.x() + h / 4.0 + 1, c.y());
        path.lineTo(c.x() - h / 4.0, c.y() + h / 2.0);
    } else {
        path.moveTo(c.x() + h / 4.0, c.y() - h / 2.0);
        path.lineTo(c.x() - h / 4.0 - 1, c.y());
        path.lineTo(c.x() + h / 4.0, c.y() + h / 2.0);
    }
    path.closeSubpath();
    // Saving and restoring the painter keeps antialiasing off for everything drawn after the
    // arrow.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, color);
    p.restore();
}

QColor TodayColor() { return QColor(0xC0, 0x20, 0x20); }
}

void TdaMonthCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // PaintTo takes any painter, so the same drawing can also target something other than this
    // widget.
    PaintTo(p);
}

void TdaMonthCalendar::PaintTo(QPainter& p) const
{
    // Painting goes in order: the background and border, then for each month its title, weekday
    // header, week numbers and days, then the today line.
    const TCalendarLayout& L = FModel.Layout();
    const TCalendarMetrics& M = L.Metrics();
    const TdaDateTimeColors& C = FCalColors;
    const QColor grey = SysColor(TSysColor::clGrayText, palette());
    p.fillRect(rect(), C.BackColor());
    if (FBorderStyle == bsSingle)
        DrawSides(p, rect(), SysColor(TSysColor::clWindowFrame, palette()), SysColor(TSysColor::clWindowFrame, palette()),
                  AllSides);

    QFont bold = L.Font();
    bold.setBold(true);
    const int today = FModel.Today();
    const bool focusShown = hasFocus();
    for (int i = 0; i < FModel.VisibleCount(); ++i) {
        const QRect month = L.Month(i);
        const QRect title = L.Title(i);
        // This fills the month's body below its title.
        p.fillRect(QRect(month.left(), title.bottom() + 1, month.width(), month.bottom() - title.bottom()),
                   C.MonthBackColor());
        p.fillRect(title, C.TitleBackColor());
        QRect monthRect, yearRect;
        L.TitleParts(i, FModel.TitleMonthText(i), FModel.TitleYearText(i), monthRect, yearRect);
        p.setFont(L.TitleFont());
        p.setPen(C.TitleTextColor());
        p.drawText(monthRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, FModel.TitleMonthText(i));
        p.drawText(yearRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, FModel.TitleYearText(i));
        // The previous arrow sits on the first month and the next arrow on the last month of the
        // first row.
        if (i == 0)
            DrawArrow(p, L.PrevButton(), false, C.TitleTextColor());
        if (i == L.Columns() - 1)
            DrawArrow(p, L.NextButton(), true, C.TitleTextColor());

        // Weekday names and the line under them.
        const QRect header = L.Header(i);
        p.setFont(L.Font());
        p.setPen(C.TitleBackColor());
        for (int col = 0; col < 7; ++col) {
            // FirstDay counts from Monday, while ShortDayNames is shifted by one, so (weekday + 1)
            // % 7 gives Monday index 1 and Sunday index 0. With FirstDay 6, column 0 is weekday 6
            // and shows name 0. Names are cut to two characters.
            const int weekday = (FModel.FirstDay() + col) % 7;   // 0 = Monday
            const QString name = FormatSettings().ShortDayNames[size_t((weekday + 1) % 7)].left(2);
            const QRect cell(header.left() + col * M.CellWidth, header.top(), M.CellWidth, M.HeaderHeight - 2);
            p.drawText(cell, Qt::AlignCenter, name);
        }
        const QRect weeks = L.WeekNumbers(i);
        // The line under the header also runs left across the week-number column.
        DrawLineExclusive(p, header.left() - weeks.width(), header.bottom() - 1, header.right() + 1,
                          header.bottom() - 1, C.TrailingTextColor());

        // Week numbers and the line beside them.
        if (weeks.width() > 0) {
            for (int row = 0; row < 6; ++row) {
                const QRect cell(weeks.left(), weeks.top() + row * M.RowHeight, weeks.width() - 2, M.RowHeight);
                // Each row's week number is taken from the first day in that row, 7 days per row
                // on from FirstCellDay.
                p.drawText(cell, Qt::AlignCenter, QString::number(WeekNumber(FModel.FirstCellDay(i) + 7 * row,
                                                                                FModel.FirstDay())));
            }
            DrawLineExclusive(p, weeks.right(), weeks.top(), weeks.right(), weeks.bottom() + 1, C.TrailingTextColor());
        }

        // The days.
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 7; ++col) {
                int day;
                bool inMonth;
                // CellShown skips neighbouring months' days, except in the first and last month
                // shown.
                if (!FModel.CellShown(i, row, col, day, inMonth))
                    continue;
                const QRect cell = L.Cell(i, row, col);
                const bool selected = FModel.IsSelected(day);
                QColor text = inMonth ? C.TextColor() : C.TrailingTextColor();
                // A day outside either the window's limits or the control's limits is drawn grey.
                if (FModel.IsOutOfRange(day) || FModel.IsBeyondLimits(day))
                    text = grey;
                // A selected day is drawn in the month background colour on a fill in the title
                // colour.
                if (selected) {
                    p.fillRect(cell.adjusted(1, 0, -1, 0), C.TitleBackColor());
                    text = C.MonthBackColor();
                }
                // The today circle is drawn after the selection fill and before the number, so it
                // shows on a selected day too.
                if (day == today && !FModel.HasOption(mdoNoTodayCircle)) {
                    p.save();
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setPen(QPen(TodayColor(), 1.5));
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(QRectF(cell).adjusted(1.5, 0.5, -1.5, -0.5));
                    p.restore();
                }
                int y, m, d;
                DecodeDay(day, y, m, d);
                p.setFont(FModel.IsBold(day) ? bold : L.Font());
                p.setPen(text);
                p.drawText(cell, Qt::AlignCenter, QString::number(d));
                // The focus rectangle marks a single day, the range start or CurSel, and only
                // while the widget has focus.
                if (focusShown && selected && day == (FModel.HasOption(mdoMultiSelect) ? FModel.RangeFirst() : FModel.CurSel()))
                    DrawFocusRect(p, cell.adjusted(1, 0, -1, 0), text);
            }
        }
    }

    // The today line.
    if (!FModel.HasOption(mdoNoToday)) {
        const QRect mark = L.TodayMark();
        if (!FModel.HasOption(mdoNoTodayCircle)) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(TodayColor(), 1.5));
            p.setBrush(Qt::NoBrush);
            // The mark's outline is drawn unless mdoNoTodayCircle is set.
            p.drawRoundedRect(QRectF(mark).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
            p.restore();
        }
        const QString text = FModel.TodayText();
        const QRect link = L.TodayLink(text);
        p.setFont(bold);
        p.setPen(C.TextColor());
        // The text starts 5 pixels right of the mark and runs to the right edge of the today link.
        p.drawText(QRect(mark.right() + 5, link.top(), link.right() - mark.right(), link.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    }
}
