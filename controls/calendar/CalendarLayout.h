#pragma once
// Where the parts of the month calendar lie: the size of one month from the font (through the
// measurer in force, so tests get exact numbers), how many months a client area holds, and
// the rectangles of titles, buttons, weekday names, week numbers, day cells and the today
// link. Rectangles are QRects (right() and bottom() inclusive).
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

struct TCalendarMetrics {
    int CellWidth = 0;     // one day
    int RowHeight = 0;     // one week
    int TitleHeight = 0;   // the month's title band with the buttons
    int HeaderHeight = 0;  // the weekday names and the line under them
    int WeekNumWidth = 0;  // the week-number column (0 without week numbers)
    int ButtonWidth = 0;   // the next and previous buttons
    int Pad = 0;           // space left and right of a month's grid
    int Gap = 0;           // space between months
    int TodayHeight = 0;   // the today line (0 without it)
    int TextHeight = 0;
    QSize MonthSize;       // one month: title, weekday names, six weeks
};

class TCalendarLayout {
public:
    static constexpr int kMaxMonths = 12;

    // Lays the calendar out in `client` (the widget's rectangle) inside a border of
    // `border` pixels.
    void Update(const QFont& font, const QSize& client, bool weekNumbers, bool today, int border);

    const TCalendarMetrics& Metrics() const { return FM; }
    const QFont& Font() const { return FFont; }
    const QFont& TitleFont() const { return FTitleFont; }
    // The smallest client that shows one month and the today line.
    QSize MinReqSize() const { return FMinReqSize; }
    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    int Count() const { return FColumns * FRows; }
    QRect Client() const { return FClient; }

    QRect Month(int i) const;        // the whole month
    QRect Title(int i) const;
    QRect Header(int i) const;       // weekday names (not over the week-number column)
    QRect WeekNumbers(int i) const;  // the week-number column beside the six weeks
    QRect Cell(int i, int row, int col) const;
    QRect PrevButton() const;        // in the first month's title
    QRect NextButton() const;        // in the title of the last month of the first row
    // The month and year texts of a title, centred between the buttons.
    void TitleParts(int i, const QString& monthText, const QString& yearText, QRect& monthRect, QRect& yearRect) const;
    // The today line: the mark and the text "Today: <date>" (empty without it).
    QRect TodayLink(const QString& text) const;
    QRect TodayMark() const;
    // Where the cell under `p` lies in month `i`: false when `p` is not on the six weeks.
    bool CellAt(int i, const QPoint& p, int& row, int& col) const;

private:
    TCalendarMetrics FM;
    QFont FFont, FTitleFont;
    QSize FMinReqSize;
    QRect FClient;
    QPoint FOrigin;      // top-left of the first month
    int FColumns = 1, FRows = 1;
    int FBorder = 0;
    bool FToday = true;
};
