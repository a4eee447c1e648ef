#pragma once
// TImageList: a list of equally sized pictures addressed by index, for list views and grids.
#include <QObject>
#include <QPixmap>
#include <vector>

class TImageList : public QObject {
    Q_OBJECT
public:
    explicit TImageList(int width = 16, int height = 16, QObject* parent = nullptr)
        : QObject(parent), FWidth(width), FHeight(height) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Changing the size empties the list.
    void SetSize(int width, int height)
    {
        if (width == FWidth && height == FHeight)
            return;
        FWidth = width;
        FHeight = height;
        Clear();
    }
    int Count() const { return int(FImages.size()); }
    // The picture, scaled to the list's size; a null pixmap for an index out of range.
    QPixmap Get(int index) const
    {
        return index >= 0 && index < Count() ? FImages[size_t(index)] : QPixmap();
    }
    int Add(const QPixmap& picture) { FImages.push_back(Fit(picture)); emit Changed(); return Count() - 1; }
    void Insert(int index, const QPixmap& picture)
    {
        FImages.insert(FImages.begin() + std::clamp(index, 0, Count()), Fit(picture));
        emit Changed();
    }
    void Replace(int index, const QPixmap& picture)
    {
        if (index >= 0 && index < Count()) {
            FImages[size_t(index)] = Fit(picture);
            emit Changed();
        }
    }
    void Delete(int index)
    {
        if (index >= 0 && index < Count()) {
            FImages.erase(FImages.begin() + index);
            emit Changed();
        }
    }
    void Clear()
    {
        if (FImages.empty())
            return;
        FImages.clear();
        emit Changed();
    }

signals:
    void Changed();

private:
    QPixmap Fit(const QPixmap& p) const
    {
        if (p.isNull() || (p.width() == FWidth && p.height() == FHeight))
            return p;
        return p.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    int FWidth, FHeight;
    std::vector<QPixmap> FImages;
};
