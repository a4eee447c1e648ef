#pragma once
// System metrics: the sizes controls take from the system (scroll bars, borders, caption,
// pixels per inch) in one table. The table in force is read from the style and the primary
// screen; tests install fixed tables (TSystemMetrics::Classic(96), Classic(120)) so that
// the numbers controls compute come out the same everywhere.
#include <QRect>

class QStyle;
class QScreen;

// Indexes of GetSystemMetrics.
enum TSystemMetric : int {
    SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
    SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9,
    SM_CXHTHUMB = 10, SM_CYMENU = 15, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21,
    SM_CXEDGE = 45, SM_CYEDGE = 46,
};

struct TSystemMetrics {
    int CXVScroll = 16;     // width of a vertical scroll bar
    int CYHScroll = 16;     // height of a horizontal scroll bar
    int CYVScroll = 16;     // height of a vertical scroll bar's arrow
    int CXHScroll = 16;     // width of a horizontal scroll bar's arrow
    int CXHThumb = 16;      // width of a horizontal scroll bar's thumb
    int CYVThumb = 16;      // height of a vertical scroll bar's thumb
    int CXBorder = 1, CYBorder = 1;        // a thin border
    int CXEdge = 2, CYEdge = 2;            // a 3-D edge
    int CXDlgFrame = 3, CYDlgFrame = 3;    // a dialog's frame
    int CYCaption = 19;
    int CYMenu = 19;
    int PixelsPerInch = 96;
    QRect Screen{0, 0, 1024, 768};
    QRect WorkArea{0, 0, 1024, 768};       // the screen less task bars and panels

    // The table of a classic desktop at `pixelsPerInch`: scroll bars, caption and menu
    // scaled from their 96-pixels-per-inch sizes (16, 19), borders and edges not scaled.
    static TSystemMetrics Classic(int pixelsPerInch);
    // The table of this desktop: scroll bars from `style`, pixels per inch and geometry
    // from `screen` (the application's style and primary screen when null).
    static TSystemMetrics FromDesktop(const QStyle* style = nullptr, const QScreen* screen = nullptr);

    int Get(int index) const;   // by SM_ index; 0 for an unknown index
};

// The table in force (read from the desktop at first use).
const TSystemMetrics& SystemMetrics();
int GetSystemMetrics(int index);
// Pixels per inch of the table in force.
int ScreenPixelsPerInch();
// Value given at 96 pixels per inch, at `pixelsPerInch` (rounded as MulDiv rounds).
int ScaleByPixelsPerInch(int value, int pixelsPerInch);
// The same at the table in force.
int ScaleByPixelsPerInch(int value);

// Installs `metrics` as the table in force for the scope's life (tests).
class TSystemMetricsScope {
public:
    explicit TSystemMetricsScope(const TSystemMetrics& metrics);
    ~TSystemMetricsScope();
    TSystemMetricsScope(const TSystemMetricsScope&) = delete;
    TSystemMetricsScope& operator=(const TSystemMetricsScope&) = delete;
private:
    const TSystemMetrics* FPrevious;
    TSystemMetrics FMetrics;
};
