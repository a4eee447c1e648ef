#pragma once
// The arithmetic of the grid's custom cells: pictures read from blob fields ("Bitmap"),
// their four sizings and eight copy modes, and the check box ("CheckBox") in its two looks.
#include "controls/grid/CellBorders.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringList>

// The named copy modes of a "Bitmap" cell, compared exactly; any other name copies.
QPainter::CompositionMode CopyModeByName(const QString& name);
QStringList CopyModeNames();

// The picture in a blob: an optional 8-byte header (the words 1 and 0x0100, then the
// picture's length as 32 bits, all little-endian) is skipped when its length matches the
// rest of the blob. Where the picture starts in `blob`.
int BlobPictureOffset(const QByteArray& blob);
// The picture, or a null image when the bytes hold none.
QImage LoadBlobBitmap(const QByteArray& blob);

// Where a picture goes in a cell. Cell rectangles here count Right and Bottom as one past
// the last pixel (cell.left() + cell.width()).
struct TPicturePlacement {
    bool Draw = false;
    bool Stretch = false;   // scaled from Source to Target; otherwise copied 1:1
    QRect Source;           // part of the picture
    QRect Target;           // part of the cell
};
// Sizing: "Original Size", "Stretch To Fit", "Fit Height", "Fit Width"; anything else
// draws nothing.
TPicturePlacement PlacePicture(const QString& sizing, QSize picture, const QRect& cell);

// An "ImageIndex" cell: where an image of `image` size goes in the cell (centred, never
// left or above the cell, at most the cell's size) and which part of it is copied.
TPicturePlacement PlaceIndexedImage(bool shrinkToFit, QSize image, const QRect& cell);

enum class TCheckBoxLook { Checkmark, Xmark };

struct TCheckBoxDrawing {
    QRect Face;                               // filled with FaceColor
    QColor FaceColor;
    struct Stroke {
        QPoint From, To;                      // To left out
        QColor Color;
    };
    std::vector<Stroke> Strokes;              // frame, then the mark
    QRect CopyArea;                           // the box inflated 1, and 1 more right and bottom
};
struct TCheckBoxColors {
    QColor Window, InactiveBorder, InactiveCaption, Light3D, GrayText;
};

// The 10 × 10 box centred in `cell`.
QRect CheckBoxRect(const QRect& cell);
TCheckBoxDrawing CheckBoxStrokes(TCheckBoxLook look, const QRect& box, bool checked, bool readOnly,
                                 const TCheckBoxColors& colors);
void DrawCheckBoxStrokes(QPainter& p, const TCheckBoxDrawing& d);
// A stroke from `from` towards `to` without its end point: straight ones as the platform
// draws lines, slanting ones (the cross of the X look) one pixel per step.
void DrawStrokeExclusive(QPainter& p, QPoint from, QPoint to, const QColor& color);
