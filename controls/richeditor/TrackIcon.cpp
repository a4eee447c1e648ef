/*
 * A draggable marker widget. LoadTrackIconBitmap gives it a picture with one colour keyed out. Its
 * mouse handlers move it sideways between its limits during a left-button drag, then call
 * OnEndDrag once if it moved.
 */
#include "controls/richeditor/TrackIcon.h"

#include "controls/richeditor/RulerMath.h"

#include <QBitmap>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

QPixmap LoadTrackIconBitmap(const QString& Name)
{
    QImage image(QStringLiteral(":/richeditor/%1.xpm").arg(Name));
    if (image.isNull())
        return QPixmap();
    // ARGB32 makes each scan line an array of QRgb. Only the colour bits are compared with the
    // key, and matching pixels become fully transparent.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF))
                line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

TdaTrackIcon::TdaTrackIcon(QWidget* Parent) : QWidget(Parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    // The translucent background lets the keyed-out pixels show the ruler underneath.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::SizeHorCursor);
}

void TdaTrackIcon::SetBitmapName(const QString& Value)
{
    if (Value == FBitmapName)
        return;
    FBitmapName = Value;
    // An empty or unknown name leaves the size as it was, and an empty name also keeps the current
    // picture.
    if (!Value.isEmpty()) {
        FBitmap = LoadTrackIconBitmap(Value);
        if (!FBitmap.isNull())
            resize(FBitmap.size());
    }
    update();
}

void TdaTrackIcon::paintEvent(QPaintEvent*)
{
    if (FBitmap.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, FBitmap);
}

int TdaTrackIcon::ParentX(const QMouseEvent* event) const
{
    // Uses parent coordinates because the widget itself moves during the drag, and its local
    // coordinates would shift with it.
    return int(event->position().x()) + x();
}

void TdaTrackIcon::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    FDragging = true;
    FMoved = false;
    FPressX = ParentX(event);
    FPressLeft = x();
    event->accept();
}

void TdaTrackIcon::mouseMoveEvent(QMouseEvent* event)
{
    if (!FDragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int cursorX = ParentX(event);
    // Until the cursor first leaves the press point the marker stays put, and the press still
    // counts as a plain click.
    if (!FMoved && cursorX == FPressX)
        return;
    FMoved = true;
    move(TrackIconDragLeft(FPressLeft, FPressX, cursorX, FMinValue, FMaxValue), y());
    event->accept();
}

void TdaTrackIcon::mouseReleaseEvent(QMouseEvent* event)
{
    if (!FDragging || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    FDragging = false;
    event->accept();
    // A plain click without movement fires nothing.
    if (FMoved && OnEndDrag)
        OnEndDrag(this);
    FMoved = false;
}
