// The painting arithmetic of cells: 3-D border segments, picture sizings, copy modes, the
// blob picture header, the check box strokes and the text writer's rectangle and flags.
#include "controls/grid/CellBorders.h"
#include "controls/grid/CustomCells.h"
#include "controls/grid/WriteText.h"
#include "platform/widgets/Drawing.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
// One cell's edges, shared by every border case; the expected segments are written as points built
// from these edges.
constexpr int L = 10, T = 20, R = 60, B = 35;
constexpr TBorderColor Hi = TBorderColor::BtnHighlight, Sh = TBorderColor::BtnShadow, Bk = TBorderColor::Black;

// A negative column or row makes the cell fixed (a title or indicator cell). Every other option
// keeps its default, which in the first case yields all four lines.
TCellBorderInput Cell(int col, int row)
{
    TCellBorderInput c;
    c.L = L;
    c.T = T;
    c.R = R;
    c.B = B;
    c.DataCol = col;
    c.DataRow = row;
    c.Fixed = col < 0 || row < 0;
    return c;
}

// Encodes a solid-colour image as PNG bytes in memory, to serve as the picture payload inside a
// blob.
QByteArray PngBytes(QSize size, QColor color)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Eight header bytes: two little-endian 16-bit words followed by a little-endian 32-bit length.
QByteArray Header(quint16 w1, quint16 w2, quint32 length)
{
    QByteArray h(8, '\0');
    qToLittleEndian<quint16>(w1, h.data());
    qToLittleEndian<quint16>(w2, h.data() + 2);
    qToLittleEndian<quint32>(length, h.data() + 4);
    return h;
}
}

// Each case lists the exact segments in drawing order, as from-point, to-point and colour.
// Vertical lines run from bottom to top, and order matters because the vectors are compared
// element by element.
TEST(CellBorders, SegmentsByCellAndOptions)
{
    struct Case {
        const char* what;
        TCellBorderInput in;
        std::vector<TBorderSegment> expected;
    };
    std::vector<Case> cases;
    TCellBorderInput c = Cell(0, 0);
    // A plain data cell: left and top in highlight, right and bottom in shadow, drawn in the order
    // left, right, top, bottom.
    cases.push_back({"data cell, both lines", c,
                     {{{L, B}, {L, T}, Hi}, {{R, B}, {R, T}, Sh}, {{L, T}, {R, T}, Hi}, {{L, B}, {R, B}, Sh}}});
    c = Cell(0, 0);
    c.FocusDrawn = true;
    cases.push_back({"focus drawn: no lines", c, {}});
    c = Cell(0, 0);
    c.WhiteCell = true;
    // A white cell on a coloured grid keeps only its two highlight lines, left and top.
    cases.push_back({"white cell on a coloured grid", c, {{{L, B}, {L, T}, Hi}, {{L, T}, {R, T}, Hi}}});
    c = Cell(0, 0);
    c.WhiteGrid = c.WhiteCell = true;
    cases.push_back({"white cell on a white grid", c, {}});
    c = Cell(0, 0);
    c.WhiteGrid = c.Highlighted = c.BrushIsHighlight = true;
    cases.push_back({"highlighted cell on a white grid", c, {}});
    c = Cell(0, 0);
    c.WhiteGrid = c.Highlighted = true;   // the colour event changed the brush
    cases.push_back({"highlighted, other brush", c,
                     {{{L, B}, {L, T}, Hi}, {{R, B}, {R, T}, Sh}, {{L, T}, {R, T}, Hi}, {{L, B}, {R, B}, Sh}}});
    c = Cell(0, 0);
    c.Ctl3D = false;
    cases.push_back({"flat data cell", c, {}});
    c = Cell(0, -1);
    c.Ctl3D = false;
    // Flat (non-3-D) title cells still get lines, but their shadow edges are black.
    cases.push_back({"flat title cell: black shadow",
                     c, {{{L, B}, {L, T}, Hi}, {{R, B}, {R, T}, Bk}, {{L, T}, {R, T}, Hi}, {{L, B}, {R, B}, Bk}}});
    c = Cell(0, 0);
    c.Fixed = true;   // a fixed data column
    cases.push_back({"fixed data column", c,
                     {{{L, B}, {L, T}, Hi}, {{R, B}, {R, T}, Bk}, {{L, T}, {R, T}, Hi}, {{L, B}, {R, B}, Bk}}});
    c = Cell(1, -1);
    c.RowLines = false;
    c.WhiteGrid = true;
    // Without row lines, the left line reaches one pixel higher (T − 1), the right line is raised
    // by one pixel, and a black bottom line is drawn at B − 1.
    cases.push_back({"title without row lines on a white grid", c,
                     {{{L, B}, {L, T - 1}, Hi}, {{R, B - 1}, {R, T - 1}, Sh}, {{L, B - 1}, {R, B - 1}, Bk},
                      {{L, T}, {R, T}, Hi}}});
    c = Cell(-1, -1);
    c.RowLines = false;
    cases.push_back({"corner without row lines", c, {{{L, B}, {L, T - 1}, Hi}, {{L, T}, {R, T}, Hi}}});
    c = Cell(-1, 0);
    c.RowLines = false;
    c.IndicatorButton = true;
    // Only the first indicator row under a button gets an extra shadow line at T − 1, above its
    // top highlight.
    cases.push_back({"indicator of the first row under a button", c,
                     {{{L, B}, {L, T - 1}, Hi}, {{L, T}, {R, T}, Hi}, {{L, T - 1}, {R, T - 1}, Sh}}});
    c.IndicatorButton = false;
    cases.push_back({"indicator of the first row, no button", c, {{{L, B}, {L, T - 1}, Hi}}});
    c = Cell(-1, 3);
    c.RowLines = false;
    c.IndicatorButton = true;
    // A later indicator row gets only its left line, even with the button set.
    cases.push_back({"indicator of a later row", c, {{{L, B}, {L, T - 1}, Hi}}});
    c = Cell(2, 4);
    c.ColLines = false;
    cases.push_back({"row lines only", c, {{{L, T}, {R, T}, Hi}, {{L, B}, {R, B}, Sh}}});
    c = Cell(2, 4);
    c.ColLines = c.RowLines = false;
    cases.push_back({"no lines", c, {}});
    c = Cell(2, 4);
    c.RowLines = false;
    cases.push_back({"data cell, column lines only", c, {{{L, B}, {L, T - 1}, Hi}, {{R, B - 1}, {R, T - 1}, Sh}}});

    for (const Case& k : cases)
        EXPECT_EQ(CellBorderSegments(k.in), k.expected) << k.what;
}

// Each stroke covers its start point but not its end point. The diagonal from (15,2) to (11,6)
// sets (15,2), (14,3), (13,4) and (12,5), and leaves (11,6) white.
TEST(CustomCells, StrokesLeaveTheirEndPointOut)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        DrawStrokeExclusive(p, {5, 10}, {5, 2}, Qt::black);    // upwards: rows 10..3
        DrawStrokeExclusive(p, {8, 4}, {12, 4}, Qt::red);      // rightwards: columns 8..11
        DrawStrokeExclusive(p, {15, 2}, {11, 6}, Qt::blue);    // diagonal: 4 pixels
    }
    EXPECT_EQ(img.pixelColor(5, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(5, 3), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(5, 2), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(11, 4), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(12, 4), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(15, 2), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(12, 5), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(11, 6), QColor(Qt::white));
}

// The eight names map in order onto the listed modes. Names are compared exactly, so a wrong
// letter case, a doubled space, an unknown name or an empty string all fall back to plain Source.
TEST(CustomCells, CopyModeNames)
{
    const QStringList names = CopyModeNames();
    ASSERT_EQ(names.size(), 8);
    const QPainter::CompositionMode modes[] = {
        QPainter::CompositionMode_Source,         QPainter::RasterOp_SourceOrDestination,
        QPainter::RasterOp_SourceAndDestination,  QPainter::RasterOp_SourceXorDestination,
        QPainter::RasterOp_SourceAndNotDestination, QPainter::RasterOp_NotSource,
        QPainter::RasterOp_NotSourceAndNotDestination, QPainter::RasterOp_NotSourceOrDestination};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(CopyModeByName(names[i]), modes[i]) << names[i].toStdString();
    EXPECT_EQ(names[5], QStringLiteral("Not Source Copy"));
    for (const char* other : {"source and", "Bogus", "", "Source  And"})
        EXPECT_EQ(CopyModeByName(QString::fromLatin1(other)), QPainter::CompositionMode_Source) << other;
}

// The offset is 8 only when the first word is 1, the second is 0x0100 and the length equals the
// bytes that follow. A 7-byte blob is too short for a header, so its offset is 0. A valid header
// over no picture or corrupt bytes still gives offset 8, but nothing loads.
TEST(CustomCells, BlobPictureHeader)
{
    const QByteArray png = PngBytes({4, 3}, Qt::red);
    struct Case {
        const char* what;
        QByteArray blob;
        int offset;
        bool loads;
    } cases[] = {
        {"exact header", Header(1, 0x0100, quint32(png.size())) + png, 8, true},
        {"no header", png, 0, true},
        {"wrong length", Header(1, 0x0100, quint32(png.size() + 1)) + png, 0, false},
        {"wrong first word", Header(2, 0x0100, quint32(png.size())) + png, 0, false},
        {"short blob", QByteArray("\x01\x00\x00\x01\x00\x00\x00", 7), 0, false},
        {"header of an empty picture", Header(1, 0x0100, 0), 8, false},
        {"corrupt picture", Header(1, 0x0100, 5) + QByteArray("xxxxx"), 8, false},
        {"empty blob", QByteArray(), 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlobPictureOffset(c.blob), c.offset) << c.what;
        const QImage img = LoadBlobBitmap(c.blob);
        EXPECT_EQ(!img.isNull(), c.loads) << c.what;
        if (c.loads)
            EXPECT_EQ(img.size(), QSize(4, 3)) << c.what;
    }
}

// Each case fixes whether the picture is drawn and, if so, whether it is stretched and the exact
// source and target rectangles. For the fit and original sizings the target starts one pixel right
// of the cell's left edge and is one pixel narrower. Tile, a zero-sized picture, and a
// 1-pixel-wide picture under Fit Height are not drawn.
TEST(CustomCells, PictureSizings)
{
    struct Case {
        const char* sizing;
        QSize picture;
        QRect cell;
        bool draw, stretch;
        QRect source, target;
    } cases[] = {
        // A tall picture in a flat cell: only its top part, scaled to the cell's width.
        {"Fit Width", {40, 100}, {10, 20, 50, 12}, true, true, {0, 0, 40, 9}, {11, 20, 49, 11}},
        {"Fit Width", {40, 20}, {10, 20, 50, 40}, true, true, {0, 0, 40, 20}, {11, 20, 49, 24}},
        // A wide picture in a narrow cell: the source width is clipped.
        {"Fit Height", {100, 40}, {10, 20, 30, 20}, true, true, {0, 0, 60, 40}, {11, 20, 29, 19}},
        {"Fit Height", {100, 40}, {10, 20, 200, 20}, true, true, {0, 0, 100, 40}, {11, 20, 49, 19}},
        {"Fit Height", {1, 40}, {10, 20, 200, 20}, false, false, {}, {}},   // too narrow to draw
        {"Original Size", {100, 40}, {10, 20, 30, 20}, true, false, {0, 0, 29, 19}, {11, 21, 29, 19}},
        {"Original Size", {5, 4}, {10, 20, 30, 20}, true, false, {0, 0, 5, 4}, {11, 21, 5, 4}},
        {"Stretch To Fit", {100, 40}, {10, 20, 30, 20}, true, true, {0, 0, 100, 40}, {10, 20, 30, 20}},
        {"Tile", {100, 40}, {10, 20, 30, 20}, false, false, {}, {}},
        {"Stretch To Fit", {0, 0}, {10, 20, 30, 20}, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        const TPicturePlacement p = PlacePicture(QString::fromLatin1(c.sizing), c.picture, c.cell);
        EXPECT_EQ(p.Draw, c.draw) << c.sizing;
        if (!c.draw)
            continue;
        EXPECT_EQ(p.Stretch, c.stretch) << c.sizing;
        EXPECT_EQ(p.Source, c.source) << c.sizing;
        EXPECT_EQ(p.Target, c.target) << c.sizing;
    }
    // Image-list pictures: centred, never outside the cell's top-left corner.
    TPicturePlacement p = PlaceIndexedImage(false, {16, 16}, QRect(10, 20, 40, 18));
    // Centring: x = 10 + (40 − 16) / 2 = 22 and y = 20 + (18 − 16) / 2 = 21.
    EXPECT_EQ(p.Target, QRect(22, 21, 16, 16));
    EXPECT_EQ(p.Source, QRect(0, 0, 16, 16));
    // In a cell smaller than the image, centring would start before the cell, so the target is
    // pinned to the cell's top-left corner.
    p = PlaceIndexedImage(false, {16, 16}, QRect(10, 20, 12, 10));
    EXPECT_EQ(p.Target, QRect(10, 20, 10, 8));
    p = PlaceIndexedImage(true, {16, 16}, QRect(10, 20, 12, 10));
    EXPECT_TRUE(p.Stretch);
    EXPECT_EQ(p.Target, QRect(10, 20, 12, 10));
}

// The box is centred in the cell: x = (40 − 10) / 2 = 15 and y = (16 − 10) / 2 = 3.
TEST(CustomCells, CheckBoxStrokes)
{
    EXPECT_EQ(CheckBoxRect(QRect(0, 0, 40, 16)), QRect(15, 3, 10, 10));
    const TCheckBoxColors colors{Qt::white, Qt::lightGray, Qt::darkGray, Qt::gray, Qt::gray};
    const QRect box(20, 30, 10, 10);
    // An unchecked box is 8 frame strokes. A checkmark adds 7 more (15 in all) and an X adds 6 (14
    // in all). The copy area reaches one pixel beyond the box on the left and top and two pixels
    // on the right and bottom.
    TCheckBoxDrawing d = CheckBoxStrokes(TCheckBoxLook::Checkmark, box, false, false, colors);
    EXPECT_EQ(d.Strokes.size(), 8u);   // the frame only
    EXPECT_EQ(d.CopyArea, QRect(19, 29, 13, 13));
    d = CheckBoxStrokes(TCheckBoxLook::Checkmark, box, true, false, colors);
    ASSERT_EQ(d.Strokes.size(), 15u);
    EXPECT_EQ(d.Strokes[8].From, QPoint(22, 34));    // x = L + 2, from T + 4
    EXPECT_EQ(d.Strokes[8].To, QPoint(22, 37));      // to B − 3
    EXPECT_EQ(d.Strokes[14].From, QPoint(28, 32));   // x = L + 5 + 3, from T + 5 − 3
    EXPECT_EQ(d.Strokes[14].To, QPoint(28, 35));     // to B − 2 − 3
    EXPECT_EQ(d.Strokes[14].Color, QColor(Qt::black));
    // With the fourth argument set, the checkmark box has a light gray face and a dark gray mark;
    // the X box keeps a white face.
    d = CheckBoxStrokes(TCheckBoxLook::Checkmark, box, true, true, colors);
    EXPECT_EQ(d.FaceColor, QColor(Qt::lightGray));
    EXPECT_EQ(d.Strokes[14].Color, QColor(Qt::darkGray));
    d = CheckBoxStrokes(TCheckBoxLook::Xmark, box, true, true, colors);
    ASSERT_EQ(d.Strokes.size(), 14u);
    EXPECT_EQ(d.FaceColor, QColor(Qt::white));
    EXPECT_EQ(d.Strokes[8].From, QPoint(28, 32));    // (R − 2, T + 2)
    EXPECT_EQ(d.Strokes[8].To, QPoint(21, 39));      // (L + 1, B − 1)
    EXPECT_EQ(d.Strokes[13].From, QPoint(22, 33));   // (L + 2, T + 3)
    EXPECT_EQ(d.Strokes[13].To, QPoint(28, 39));     // (R − 2, B − 1)
}

// The text rectangle's inset depends on alignment. Left-justified text moves right by 3 and down
// by 1 and loses 2 rows of height, while centred text keeps the cell's full width when the
// horizontal margin is 3.
TEST(WriteText, RectangleAndFlags)
{
    const QRect cell(100, 50, 80, 20);
    EXPECT_EQ(WriteTextRect(cell, 3, 1, taLeftJustify), QRect(103, 51, 77, 18));
    EXPECT_EQ(WriteTextRect(cell, 3, 1, taRightJustify), QRect(103, 51, 75, 18));
    EXPECT_EQ(WriteTextRect(cell, 3, 1, taCenter), QRect(100, 51, 80, 18));
    EXPECT_EQ(WriteTextRect(cell, 4, 2, taCenter), QRect(102, 52, 78, 17));

    // Every flag set has AlignTop and TextExpandTabs. Word break adds TextWordWrap, but not when
    // the third argument is true or when an ellipsis is also asked for. Prefix adds
    // TextShowMnemonic.
    const int base = Qt::AlignTop | Qt::TextExpandTabs;
    EXPECT_EQ(WriteTextQtFlags(0, taLeftJustify, false), base | Qt::AlignLeft);
    EXPECT_EQ(WriteTextQtFlags(wtWordBreak, taRightJustify, false), base | Qt::AlignRight | Qt::TextWordWrap);
    EXPECT_EQ(WriteTextQtFlags(wtWordBreak, taCenter, true), base | Qt::AlignHCenter);   // one line only
    EXPECT_EQ(WriteTextQtFlags(wtWordBreak | wtEllipsis, taLeftJustify, false), base | Qt::AlignLeft);
    EXPECT_EQ(WriteTextQtFlags(wtPrefix, taLeftJustify, false), base | Qt::AlignLeft | Qt::TextShowMnemonic);
}

// Both calls write empty text. The left cell is filled with the yellow background, while
// wtKeepPixels leaves the right cell's blue pixels as they were.
TEST(WriteText, FillsTheCellAndKeepsPixelsWhenAsked)
{
    QImage img(60, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    {
        QPainter p(&img);
        WriteText(p, QRect(0, 0, 30, 20), 3, 0, taLeftJustify, QString(), 1, QFont(), Qt::black, Qt::yellow);
        WriteText(p, QRect(30, 0, 30, 20), 3, wtKeepPixels, taLeftJustify, QString(), 1, QFont(), Qt::black, Qt::yellow);
    }
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::yellow));
    EXPECT_EQ(img.pixelColor(29, 19), QColor(Qt::yellow));
    EXPECT_EQ(img.pixelColor(30, 5), QColor(Qt::blue));
}
