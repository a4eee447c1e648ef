// The rich-text control's measures: snapping, parsing, converting, in inches and centimetres.
#include "controls/richedit/RichEditMeasures.h"
#include "controls/richedit/RichTextFormats.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace {

// The case comments trace each expected text. The value is pushed away from zero, cut to whole
// thousandths, then snapped down to a multiple of the step. For example, 0.3 inch with steps 0
// becomes 0.3833, then 383, then 375. Negative values mirror the positive ones.
TEST(RichEditMeasuresTest, FormatMeasureRoundedSnapsAwayFromZeroThenDown)
{
    // In these cases steps 0 snaps inches to eighths and centimetres to twentieths, steps 4 snaps
    // inches to quarters, and steps 10 snaps centimetres to tenths.
    struct Case {
        TdaMeasurementUnits units;
        int steps;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {muInches, 0, 0.3, "0.375''"},     // 0.3833 -> 383 -> 375
        {muInches, 0, 0.2, "0.25''"},      // 0.2833 -> 283 -> 250
        {muInches, 0, 1.0, "1''"},         // 1.0833 -> 1083 -> 1000
        {muInches, 0, 0.0, "0''"},
        {muInches, 0, -0.3, "-0.375''"},
        {muInches, 0, -0.2, "-0.25''"},
        {muInches, 4, 0.3, "0.25''"},      // 0.4667 -> 466 -> 250
        {muCentimeters, 0, 1.0, "1 cm"},     // 1.0333 -> 1033 -> 1000
        {muCentimeters, 0, 2.52, "2.55 cm"},
        {muCentimeters, 0, -1.23, "-1.25 cm"},
        {muCentimeters, 10, 1.23, "1.2 cm"},   // 1.2967 -> 1296 -> 1200
        {muInches, 5000, 0.3, "0.3''"},    // finer than thousandths: no division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMeasureRounded(c.units, c.steps, c.value), QString::fromLatin1(c.text))
            << c.value << " steps " << c.steps;
}

// The value is printed without snapping, so 2.537 keeps all three decimals, and negative zero
// prints without a sign.
TEST(RichEditMeasuresTest, FormatMeasureNamesTheUnit)
{
    EXPECT_EQ(FormatMeasure(muInches, 1.5), "1.5''");
    EXPECT_EQ(FormatMeasure(muCentimeters, 2.537), "2.537 cm");
    EXPECT_EQ(FormatMeasure(muInches, 0), "0''");
    EXPECT_EQ(FormatMeasure(muInches, -0.0), "0''");
}

// Inches multiply by 1440 and centimetres by 1440 / 2.537, truncated toward zero, so 1 cm gives
// 567 and 5.074 cm gives exactly 2880. Spaces around the text, a space before the unit, a missing
// unit and upper-case CM are all accepted.
TEST(RichEditMeasuresTest, MeasureToTwipsReadsTheNumberBeforeTheUnit)
{
    struct Case {
        TdaMeasurementUnits units;
        const char* text;
        int twips;
    };
    const Case cases[] = {
        {muInches, "1''", 1440},
        {muInches, "1 ''", 1440},
        {muInches, "0.5", 720},
        {muInches, " 2.25''  ", 3240},
        {muInches, "-0.25''", -360},
        {muCentimeters, "5.074 cm", 2880},
        {muCentimeters, "1 CM", 567},      // 1440 / 2.537 = 567.6, truncated
        {muCentimeters, "1cm", 567},
        {muCentimeters, "-1 cm", -567},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeasureToTwips(c.units, QString::fromLatin1(c.text)), c.twips) << c.text;
    // Text with no number, a bare unit, a number too large for a double, and nan each raise
    // EConvertError instead of returning twips.
    for (const char* bad : {"abc", "", "''", "1e400", "nan"})
        EXPECT_THROW(MeasureToTwips(muInches, QString::fromLatin1(bad)), EConvertError) << bad;
}

// Results are rounded to two decimals: 100 twips is 0.0694 inch, giving 0.07, and 2880 twips is
// 5.074 cm, giving 5.07.
TEST(RichEditMeasuresTest, TwipsToMeasureRoundsToTwoDecimals)
{
    struct Case {
        TdaMeasurementUnits units;
        int twips;
        double value;
    };
    const Case cases[] = {
        {muInches, 1440, 1.0}, {muInches, 720, 0.5}, {muInches, 100, 0.07}, {muInches, -360, -0.25},
        {muCentimeters, 1440, 2.54}, {muCentimeters, 567, 1.0}, {muCentimeters, 2880, 5.07},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TwipsToMeasure(c.units, c.twips), c.value) << c.twips;
}

// The round trip must be exact even for 1 twip, which is only 0.05 pixel at 72 dpi. So the pixel
// value in between cannot be rounded to whole pixels.
TEST(RichEditMeasuresTest, TwipsAndDocumentPixelsRoundTrip)
{
    for (double dpi : {72.0, 96.0, 120.0, 144.0})
        for (int twips : {0, 1, 15, 100, 360, 720, 1439, 31680, -720}) {
            EXPECT_EQ(DocPixelsToTwips(TwipsToDocPixels(twips, dpi), dpi), twips) << dpi << " " << twips;
        }
    EXPECT_DOUBLE_EQ(TwipsToDocPixels(1440, 96), 96.0);
    EXPECT_DOUBLE_EQ(TwipsToDocPixels(720, 96), 48.0);
}

// Each rule maps to the RTF pair and back. At-least keeps the spacing positive and exactly negates
// it. Rule 5 counts twentieths of a line, so 30 means 1.5 lines and yields the same 360 as rule 1.
TEST(RichEditMeasuresTest, LineSpacingRulesMapToRtfAndBack)
{
    struct Case {
        int rule, spacing;
        int sl;
        bool multiple;
    };
    const Case cases[] = {
        {0, 0, 0, false}, {1, 0, 360, true}, {2, 0, 480, true},
        {3, 300, 300, false}, {4, 300, -300, false}, {5, 30, 360 * 1, true},
    };
    for (const Case& c : cases) {
        // The output starts at -1, which no case expects, so a call that never writes it fails the
        // check.
        int sl = -1;
        bool multiple = false;
        LineSpacingFromRule(c.rule, c.spacing, sl, multiple);
        EXPECT_EQ(sl, c.sl) << c.rule;
        EXPECT_EQ(multiple, c.multiple) << c.rule;
        int rule = -1, spacing = -1;
        RuleFromLineSpacing(sl, multiple, rule, spacing);
        // Rule 5 with 30 (1.5 lines) is the same spacing as rule 1.
        EXPECT_EQ(rule, c.rule == 5 ? 1 : c.rule) << c.rule;
    }
    // 360 stands for 1.5 lines, so 600 is 2.5 lines. That matches neither rule 1 nor rule 2, so it
    // comes back as rule 5 with 2.5 × 20 = 50.
    int rule = -1, spacing = -1;
    RuleFromLineSpacing(600, true, rule, spacing);
    EXPECT_EQ(rule, 5);
    EXPECT_EQ(spacing, 50);
}

}  // namespace
