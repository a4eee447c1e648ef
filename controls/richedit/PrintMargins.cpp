/*
 * Converts print margins into the twip rectangle the text is printed in, measured from the
 * printable area's top-left corner and kept inside that area.
 */
#include "controls/richedit/PrintMargins.h"

#include "controls/richedit/CustomRichEdit.h"

#include "platform/Exception.h"

#include <algorithm>
#include <cmath>

// The product is formed in 64 bits before the division. A zero or negative Dpi gives 0.
int PixelsToTwips(int Pixels, int Dpi) { return Dpi > 0 ? int(qint64(Pixels) * kTwipsPerInch / Dpi) : 0; }

namespace {
constexpr int kHuge = 1000000000;

int MarginTwips(TdaMeasurementUnits Units, double Value)
{
    if (std::isnan(Value))
        return 0;
    try {
        return std::clamp(MeasureToTwips(Units, QString::number(Value, 'g', 15)), -kHuge, kHuge);
    } catch (const EConvertError&) {
        // A margin MeasureToTwips rejects, such as one beyond int range, counts as kHuge with the
        // margin's sign.
        return Value > 0 ? kHuge : -kHuge;
    }
}
}  // namespace

TdaTwipsRect MarginRectTwips(QSize PhysicalPage, QPoint PrintableOffset, const TdaPrintMargins& Margins,
                      TdaMeasurementUnits Units, int DpiX, int DpiY)
{
    const int offX = PixelsToTwips(PrintableOffset.x(), DpiX);
    const int offY = PixelsToTwips(PrintableOffset.y(), DpiY);
    const int maxX = std::max(0, PixelsToTwips(PhysicalPage.width() - 2 * PrintableOffset.x(), DpiX));
    const int maxY = std::max(0, PixelsToTwips(PhysicalPage.height() - 2 * PrintableOffset.y(), DpiY));
    const int pageW = PixelsToTwips(PhysicalPage.width(), DpiX);
    const int pageH = PixelsToTwips(PhysicalPage.height(), DpiY);

    // Example at 100 dpi on an 850-pixel-wide page with a 25-pixel offset: offX is 360 twips and
    // maxX is 11520. A one-inch left margin gives 1080, and a one-inch right margin gives 12240 -
    // 1440 - 360 = 10440.
    const int left = std::clamp(MarginTwips(Units, Margins.Left) - offX, 0, maxX);
    const int right = std::clamp(pageW - MarginTwips(Units, Margins.Right) - offX, left, maxX);
    const int top = std::clamp(MarginTwips(Units, Margins.Top) - offY, 0, maxY);
    const int bottom = std::clamp(pageH - MarginTwips(Units, Margins.Bottom) - offY, top, maxY);
    return {left, top, right, bottom};
}
