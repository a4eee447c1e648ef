#pragma once
// How the grid measures text for its layout. The grid measures through this interface so
// that tests can give fixed numbers ("0" 7 pixels wide, lines 13 high) and the layout's
// own figures come out exactly whatever fonts are installed.
#include <QFont>
#include <QString>

class IGridMeasurer {
public:
    virtual ~IGridMeasurer() = default;
    virtual int TextWidth(const QFont& font, const QString& text) const = 0;
    virtual int TextHeight(const QFont& font, const QString& text) const = 0;
};

// The font's own metrics.
class TFontGridMeasurer : public IGridMeasurer {
public:
    int TextWidth(const QFont& font, const QString& text) const override;
    int TextHeight(const QFont& font, const QString& text) const override;
};

// Every character CharWidth pixels wide, every text LineHeight high, whatever the font.
class TFixedGridMeasurer : public IGridMeasurer {
public:
    explicit TFixedGridMeasurer(int charWidth = 7, int lineHeight = 13) : CharWidth(charWidth), LineHeight(lineHeight) {}
    int TextWidth(const QFont&, const QString& text) const override { return CharWidth * int(text.size()); }
    int TextHeight(const QFont&, const QString&) const override { return LineHeight; }
    int CharWidth;
    int LineHeight;
};

// The measurer the grids use unless one is given.
IGridMeasurer& DefaultGridMeasurer();
