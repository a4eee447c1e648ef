/*
 * Works out how the grid's custom cells are drawn. A picture blob loses its optional header and is
 * decoded, then placed in a cell by its sizing name. A check box is described as a face rectangle
 * plus a list of strokes. The placing functions return plain rectangles and flags and need no
 * painter; DrawCheckBoxStrokes and DrawStrokeExclusive then paint a TCheckBoxDrawing. kCopyModes
 * feeds both the copy-mode look-up and the list of names.
 */
#include "controls/grid/CustomCells.h"

#include "platform/widgets/Drawing.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>

namespace {
struct TCopyMode {
    const char* Name;
    QPainter::CompositionMode Mode;
};
// The platform's raster operations and their counterparts on the raster engine.
constexpr TCopyMode kCopyModes[] = {
    {"Source Copy", QPainter::CompositionMode_Source},                           // SRCCOPY
    {"Source Paint", QPainter::RasterOp_SourceOrDestination},                    // SRCPAINT
    {"Source And", QPainter::RasterOp_SourceAndDestination},                     // SRCAND
    {"Source Invert", QPainter::RasterOp_SourceXorDestination},                  // SRCINVERT
    {"Source Erase", QPainter::RasterOp_SourceAndNotDestination},                // SRCERASE
    {"Not Source Copy", QPainter::RasterOp_NotSource},                           // NOTSRCCOPY
    {"Not Source Erase", QPainter::RasterOp_NotSourceAndNotDestination},         // NOTSRCERASE
    {"Merge Paint", QPainter::RasterOp_NotSourceOrDestination},                  // MERGEPAINT
};
}

QPainter::CompositionMode CopyModeByName(const QString& name)
{
    for (const TCopyMode& m : kCopyModes)
        if (name == QLatin1String(m.Name))
            return m.Mode;
    // Unknown or empty names fall back to a plain source copy.
    return QPainter::CompositionMode_Source;
}

QStringList CopyModeNames()
{
    QStringList names;
    for (const TCopyMode& m : kCopyModes)
        names << QString::fromLatin1(m.Name);
    return names;
}

int BlobPictureOffset(const QByteArray& blob)
{
    // Fewer than eight bytes cannot hold the header, so the whole blob is taken as the picture.
    if (blob.size() <= 7)
        return 0;
    const auto* b = reinterpret_cast<const uchar*>(blob.constData());
    // For example, a 100-byte blob starting with the words 1 and 0x0100 and a length field of 92
    // skips 8 bytes. Any other length means there is no header.
    const bool header = qFromLittleEndian<quint16>(b) == 1 && qFromLittleEndian<quint16>(b + 2) == 0x0100
                        && qFromLittleEndian<quint32>(b + 4) == quint32(blob.size() - 8);
    return header ? 8 : 0;
}

QImage LoadBlobBitmap(const QByteArray& blob)
{
    const int offset = BlobPictureOffset(blob);
    QImage image;
    // A failed decode returns a null image, which callers can test with isNull.
    if (!image.loadFromData(reinterpret_cast<const uchar*>(blob.constData()) + offset, int(blob.size() - offset)))
        return QImage();
    return image;
}

TPicturePlacement PlacePicture(const QString& sizing, QSize picture, const QRect& cell)
{
    TPicturePlacement p;
    const int pw = picture.width(), ph = picture.height();
    const int cw = cell.width(), ch = cell.height();
    const int l = cell.left(), t = cell.top();
    // An empty picture size draws nothing, and this check also keeps the Fit divisions below from
    // dividing by zero.
    if (pw <= 0 || ph <= 0)
        return p;
    if (sizing == QLatin1String("Original Size")) {
        // The copy is 1:1 from the picture's top-left, inset one pixel and clipped to the cell
        // less that pixel. A 50×40 picture in a 30×20 cell copies 29×19.
        const int w = std::min(pw, cw - 1), h = std::min(ph, ch - 1);
        if (w > 0 && h > 0) {
            p.Draw = true;
            p.Source = QRect(0, 0, w, h);
            p.Target = QRect(l + 1, t + 1, w, h);
        }
    } else if (sizing == QLatin1String("Stretch To Fit")) {
        p.Draw = cw > 0 && ch > 0;
        p.Stretch = true;
        p.Source = QRect(0, 0, pw, ph);
        p.Target = cell;
    } else if (sizing == QLatin1String("Fit Height")) {
        // The long long product avoids int overflow. For example, 200×100 into an 80×50 cell gives
        // scaledW 100, which is more than 80, so srcW = 200·80/100 = 160 and targetW = 80.
        const int scaledW = int((long long)pw * ch / ph);
        int srcW = pw, targetW = scaledW;
        if (cw < scaledW) {
            srcW = int((long long)pw * cw / scaledW);
            targetW = cw;
        }
        // More than 2 pixels are needed each way, because the target loses one pixel on each axis.
        if (targetW > 2 && ch > 2) {
            p.Draw = true;
            p.Stretch = true;
            p.Source = QRect(0, 0, srcW, ph);
            p.Target = QRect(l + 1, t, targetW - 1, ch - 1);   // (L + 1, T) to (L + w, T + H − 1)
        }
    } else if (sizing == QLatin1String("Fit Width")) {
        // The same as Fit Height with the axes swapped. 100×200 into 50×80 gives scaledH 100,
        // which is more than 80, so srcH = 200·80/100 = 160 and targetH = 80.
        const int scaledH = int((long long)ph * cw / pw);
        int srcH = ph, targetH = scaledH;
        if (ch < scaledH) {
            srcH = int((long long)ph * ch / scaledH);
            targetH = ch;
        }
        if (targetH > 2 && cw > 2) {
            p.Draw = true;
            p.Stretch = true;
            p.Source = QRect(0, 0, pw, srcH);
            p.Target = QRect(l + 1, t, cw - 1, targetH - 1);   // (L + 1, T) to (L + W, T + h − 1)
        }
    }
    return p;
}

TPicturePlacement PlaceIndexedImage(bool shrinkToFit, QSize image, const QRect& cell)
{
    TPicturePlacement p;
    const int iw = image.width(), ih = image.height();
    if (iw <= 0 || ih <= 0)
        return p;
    const int l = cell.left(), t = cell.top(), r = cell.left() + cell.width(), b = cell.top() + cell.height();
    // max keeps an image larger than the cell at the cell's corner. A 16-wide image in a cell from
    // 0 to 10 gives (0+10−16)/2 = −3, which is raised to 0.
    const int left = std::max(l, (l + r - iw) / 2), top = std::max(t, (t + b - ih) / 2);
    p.Target = QRect(left, top, std::min(iw, cell.width()), std::min(ih, cell.height()));
    if (shrinkToFit) {
        p.Stretch = true;
        p.Source = QRect(0, 0, iw, ih);
    } else {
        // Without shrinking, the copied part is clipped to the cell less two pixels, and the
        // target takes the same size, so the copy stays 1:1.
        p.Source = QRect(0, 0, std::min(cell.width() - 2, iw), std::min(cell.height() - 2, ih));
        p.Target.setSize(p.Source.size());
    }
    // Draw is false when either rectangle is empty, for example in a cell 2 pixels or fewer across
    // without shrinking.
    p.Draw = p.Source.width() > 0 && p.Source.height() > 0 && p.Target.width() > 0 && p.Target.height() > 0;
    return p;
}

QRect CheckBoxRect(const QRect& cell)
{
    const int l = cell.left(), t = cell.top(), r = cell.left() + cell.width(), b = cell.top() + cell.height();
    // For a cell from 0 to 30 across, the box starts at (0+30−10)/2 = 10.
    return QRect((l + r - 10) / 2, (t + b - 10) / 2, 10, 10);
}

TCheckBoxDrawing CheckBoxStrokes(TCheckBoxLook look, const QRect& box, bool checked, bool readOnly,
                                 const TCheckBoxColors& colors)
{
    TCheckBoxDrawing d;
    const int L = box.left(), T = box.top(), R = L + box.width(), B = T + box.height();
    const QColor black(Qt::black), white(Qt::white), grey(128, 128, 128);
    const bool mark = look == TCheckBoxLook::Checkmark;
    d.Face = QRect(L + 1, T + 1, R - L - 1, B - T - 1);
    // A read-only Checkmark box uses the inactive border colour as its face; the X look always
    // uses the window colour.
    d.FaceColor = mark && readOnly ? colors.InactiveBorder : colors.Window;
    const QColor inner = mark ? colors.Light3D : colors.GrayText;
    auto stroke = [&](int x0, int y0, int x1, int y1, const QColor& c) { d.Strokes.push_back({{x0, y0}, {x1, y1}, c}); };
    // Frame: black top and left, the inner bottom and right, white outside bottom and
    // right, grey outside top and left.
    stroke(L, T, R, T, black);
    stroke(L, T, L, B, black);
    // The inner bottom and right strokes reach one past R and B because To is left out, so they
    // meet at (R, B).
    stroke(L, B, R + 1, B, inner);
    stroke(R, T, R, B + 1, inner);
    stroke(L - 1, B + 1, R + 2, B + 1, white);
    stroke(R + 1, T - 1, R + 1, B + 2, white);
    stroke(L - 1, T - 1, R + 1, T - 1, grey);
    stroke(L - 1, T - 1, L - 1, B + 1, grey);
    if (checked) {
        if (mark) {
            const QColor ink = readOnly ? colors.InactiveCaption : black;
            // The check mark is columns of vertical strokes: three from L+2 that each start one
            // pixel lower, then four from L+5 that each start one pixel higher. They are greyed
            // when read-only.
            for (int i = 0; i < 3; ++i)
                stroke(L + 2 + i, T + 4 + i, L + 2 + i, B - 3 + i, ink);
            for (int i = 0; i < 4; ++i)
                stroke(L + 5 + i, T + 5 - i, L + 5 + i, B - 2 - i, ink);
        } else {
            // The X is two diagonals, each three strokes thick: these three run from top right to
            // bottom left, and the next three from top left to bottom right.
            stroke(R - 2, T + 2, L + 1, B - 1, black);
            stroke(R - 3, T + 2, L + 1, B - 2, black);
            stroke(R - 2, T + 3, L + 2, B - 1, black);
            stroke(L + 2, T + 2, R - 1, B - 1, black);
            stroke(L + 3, T + 2, R - 1, B - 2, black);
            stroke(L + 2, T + 3, R - 2, B - 1, black);
        }
    }
    // CopyArea takes in the grey and white outer frame. A 10×10 box at (10, 10) gives 13×13 at (9,
    // 9).
    d.CopyArea = QRect(L - 1, T - 1, R - L + 3, B - T + 3);
    return d;
}

void DrawStrokeExclusive(QPainter& p, QPoint from, QPoint to, const QColor& color)
{
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    if (dx == 0 || dy == 0) {
        DrawLineExclusive(p, from.x(), from.y(), to.x(), to.y(), color);
        return;
    }
    // A slanting stroke: one pixel per step along the longer axis.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // Rounds d·k/steps to the nearest integer with halves away from zero. For dx = −3 and steps 6,
    // k = 0..5 gives offsets 0, −1, −1, −2, −2, −3.
    auto along = [steps](int d, int k) { return (d * k + (d > 0 ? steps / 2 : -(steps / 2))) / steps; };
    // k stops before steps, so the end point is never filled.
    for (int k = 0; k < steps; ++k)
        p.fillRect(QRect(from.x() + along(dx, k), from.y() + along(dy, k), 1, 1), color);
}

void DrawCheckBoxStrokes(QPainter& p, const TCheckBoxDrawing& d)
{
    // The face is filled first so that the strokes lie on top of it.
    p.fillRect(d.Face, d.FaceColor);
    for (const auto& s : d.Strokes)
        DrawStrokeExclusive(p, s.From, s.To, s.Color);
}
