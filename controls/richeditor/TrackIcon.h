#pragma once
// TdaTrackIcon: a small picture the user drags sideways, the ruler's indent marker. Its
// picture is a named program picture (":/richeditor/<BitmapName>.xpm"), drawn with the
// colour of its bottom-left pixel left out. A left-button press starts a drag; every move
// that leaves the press point moves the marker with the cursor, kept at or above a non-zero
// MinValue and at or below a non-zero MaxValue; the release ends the drag and fires
// OnEndDrag, but only after the marker was moved. The drag uses the ordinary mouse events
// (Qt grabs the mouse for the pressed widget), so no nested event loop runs.
#include <QPixmap>
#include <QWidget>
#include <functional>

class TdaTrackIcon : public QWidget {
    Q_OBJECT
public:
    explicit TdaTrackIcon(QWidget* Parent = nullptr);

    QString BitmapName() const { return FBitmapName; }
    // A changed name is stored; a non-empty name loads its picture and sizes the marker to it.
    void SetBitmapName(const QString& Value);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int Value) { FMinValue = Value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value) { FMaxValue = Value; }
    const QPixmap& Bitmap() const { return FBitmap; }
    bool Dragging() const { return FDragging; }

    std::function<void(TdaTrackIcon* Sender)> OnEndDrag;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int ParentX(const QMouseEvent* event) const;

    QString FBitmapName;
    QPixmap FBitmap;
    int FMinValue = 0;
    int FMaxValue = 0;
    bool FDragging = false;
    bool FMoved = false;
    int FPressX = 0;      // the press point in the parent's coordinates
    int FPressLeft = 0;   // the marker's left then
};

// A named program picture with the colour of its bottom-left pixel made transparent; a
// null pixmap for an unknown name.
QPixmap LoadTrackIconBitmap(const QString& Name);
