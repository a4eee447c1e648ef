/*
 * Supplies indexed system metrics, either from a set read once from the desktop's style and
 * primary screen or from a set a test installs with a scope. Lengths scale from 96 pixels per inch
 * with MulDiv rounding, and Classic gives the scaled sizes used when there is no style.
 */
#include "platform/widgets/SystemMetrics.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <cmath>
#include <memory>

namespace {

const TSystemMetrics* Installed = nullptr;

const TSystemMetrics& Desktop()
{
    // Read once on first use, so later changes to the screen or style are not picked up.
    static const TSystemMetrics metrics = TSystemMetrics::FromDesktop();
    return metrics;
}

} // namespace

int ScaleByPixelsPerInch(int value, int pixelsPerInch)
{
    // MulDiv: the product in 64 bits, halves rounded away from zero.
    const long long p = (long long)value * pixelsPerInch;
    // Adding 48 (half of 96) before dividing rounds halves away from zero: 19 at 120 ppi is 2280,
    // and (2280+48)/96 = 24; -19 gives -24.
    const long long q = p >= 0 ? (p + 48) / 96 : -((-p + 48) / 96);
    return int(q);
}

int ScaleByPixelsPerInch(int value) { return ScaleByPixelsPerInch(value, ScreenPixelsPerInch()); }

TSystemMetrics TSystemMetrics::Classic(int pixelsPerInch)
{
    TSystemMetrics m;
    // At 96 ppi the bars are 16 pixels and the caption and menu 19; at 120 ppi they are 20 and 24.
    const int bar = ScaleByPixelsPerInch(16, pixelsPerInch);
    m.CXVScroll = m.CYHScroll = m.CYVScroll = m.CXHScroll = m.CXHThumb = m.CYVThumb = bar;
    m.CYCaption = m.CYMenu = ScaleByPixelsPerInch(19, pixelsPerInch);
    m.PixelsPerInch = pixelsPerInch;
    return m;
}

TSystemMetrics TSystemMetrics::FromDesktop(const QStyle* style, const QScreen* screen)
{
    TSystemMetrics m;
    // The style and screen are looked up only when the application object is of a kind that
    // provides them; otherwise they stay null and the defaults apply.
    if (!style && qobject_cast<QApplication*>(QCoreApplication::instance()))
        style = QApplication::style();
    if (!screen && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // Rounded to whole pixels per inch and kept at least 1.
        m.PixelsPerInch = std::max(1, int(std::lround(screen->logicalDotsPerInch())));
        m.Screen = screen->geometry();
        m.WorkArea = screen->availableGeometry();
    }
    if (style) {
        const int bar = style->pixelMetric(QStyle::PM_ScrollBarExtent);
        // A zero or negative metric keeps the field's default.
        if (bar > 0)
            m.CXVScroll = m.CYHScroll = m.CYVScroll = m.CXHScroll = m.CXHThumb = m.CYVThumb = bar;
        const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight);
        if (caption > 0)
            m.CYCaption = caption;
    } else {
        const TSystemMetrics classic = Classic(m.PixelsPerInch);
        m.CXVScroll = m.CYHScroll = m.CYVScroll = m.CXHScroll = m.CXHThumb = m.CYVThumb = classic.CXVScroll;
        m.CYCaption = classic.CYCaption;
    }
    // The menu height is always the scaled 19, whatever the style reports.
    m.CYMenu = ScaleByPixelsPerInch(19, m.PixelsPerInch);
    return m;
}

int TSystemMetrics::Get(int index) const
{
    switch (index) {
    case SM_CXSCREEN: return Screen.width();
    case SM_CYSCREEN: return Screen.height();
    case SM_CXVSCROLL: return CXVScroll;
    case SM_CYHSCROLL: return CYHScroll;
    case SM_CYVSCROLL: return CYVScroll;
    case SM_CXHSCROLL: return CXHScroll;
    case SM_CYCAPTION: return CYCaption;
    case SM_CXBORDER: return CXBorder;
    case SM_CYBORDER: return CYBorder;
    case SM_CXDLGFRAME: return CXDlgFrame;
    case SM_CYDLGFRAME: return CYDlgFrame;
    case SM_CYVTHUMB: return CYVThumb;
    case SM_CXHTHUMB: return CXHThumb;
    case SM_CYMENU: return CYMenu;
    case SM_CXEDGE: return CXEdge;
    case SM_CYEDGE: return CYEdge;
    // Any other index gives 0.
    default: return 0;
    }
}

const TSystemMetrics& SystemMetrics() { return Installed ? *Installed : Desktop(); }

int GetSystemMetrics(int index) { return SystemMetrics().Get(index); }

int ScreenPixelsPerInch() { return SystemMetrics().PixelsPerInch; }

TSystemMetricsScope::TSystemMetricsScope(const TSystemMetrics& metrics) : FPrevious(Installed), FMetrics(metrics)
{
    // Points at the scope's own copy, so the object passed in need not outlive the scope; scopes
    // must end in the reverse order of their creation.
    Installed = &FMetrics;
}

TSystemMetricsScope::~TSystemMetricsScope() { Installed = FPrevious; }
