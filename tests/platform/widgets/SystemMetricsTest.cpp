/*
 * Tests the metrics and font-measuring lookups against scoped tables. TSystemMetricsScope and
 * TFontMeasurerScope install a table for their lifetime and restore the previous one when they
 * end. Values can thus be checked at fixed pixel densities and then against the desktop's own.
 */
#include "platform/widgets/FontMeasurer.h"
#include "platform/widgets/SystemMetrics.h"

#include <gtest/gtest.h>

TEST(SystemMetrics, ClassicTablesAt96And120PixelsPerInch)
{
    struct Case {
        int ppi;
        int bar, caption;
    };
    // Scroll bars scale as 16, 20 and 24 and captions as 19, 24 and 29 at 96, 120 and 144, while
    // border and edge stay 1 and 2.
    for (const Case& c : {Case{96, 16, 19}, Case{120, 20, 24}, Case{144, 24, 29}}) {
        TSystemMetricsScope scope(TSystemMetrics::Classic(c.ppi));
        EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), c.bar) << c.ppi;
        EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), c.bar) << c.ppi;
        EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), c.bar) << c.ppi;
        EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), c.caption) << c.ppi;
        EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1) << c.ppi;
        EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2) << c.ppi;
        EXPECT_EQ(ScreenPixelsPerInch(), c.ppi);
        EXPECT_EQ(ScaleByPixelsPerInch(96), c.ppi);
    }
    EXPECT_EQ(GetSystemMetrics(9999), 0);
}

TEST(SystemMetrics, ScalingRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(ScaleByPixelsPerInch(7, 120), 9);      // 8.75
    EXPECT_EQ(ScaleByPixelsPerInch(2, 120), 3);      // 2.5
    EXPECT_EQ(ScaleByPixelsPerInch(-2, 120), -3);
    EXPECT_EQ(ScaleByPixelsPerInch(5, 96), 5);
    // 1e9 times 192 does not fit in a 32-bit int, so the exact 2e9 needs a wider intermediate.
    EXPECT_EQ(ScaleByPixelsPerInch(1000000000, 192), 2000000000);
}

TEST(SystemMetrics, ScopesNestAndTheDesktopTableIsSane)
{
    const TSystemMetrics desktop = SystemMetrics();
    EXPECT_GT(desktop.CXVScroll, 0);
    EXPECT_GT(desktop.PixelsPerInch, 0);
    EXPECT_FALSE(desktop.WorkArea.isEmpty());
    {
        TSystemMetricsScope outer(TSystemMetrics::Classic(120));
        {
            TSystemMetricsScope inner(TSystemMetrics::Classic(96));
            EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
        }
        // Leaving the inner scope restores the outer 120 table, not the desktop's.
        EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 20);
    }
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), desktop.CXVScroll);
}

TEST(FontMeasurer, TheFixedMeasurerGivesExactNumbers)
{
    const QFont font;
    TFixedFontMeasurer fixed;
    {
        TFontMeasurerScope scope(fixed);
        EXPECT_EQ(TextWidth(font, "0"), 7);
        // Seven pixels a character: ten digits give 70.
        EXPECT_EQ(TextWidth(font, "0123456789"), 70);
        EXPECT_EQ(TextHeight(font), 13);
    }
    EXPECT_EQ(TextWidth(font, ""), 0);
    EXPECT_GT(TextHeight(font), 0);   // Qt's own metrics again
}
