#pragma once
// Text measuring behind one interface, so that layout arithmetic can be tested with exact
// numbers: the measurer in force is Qt's font metrics, and tests install a fixed one
// (every character 7 pixels wide, so "0" is 7 and ten characters 70; lines 13 high).
#include <QFont>
#include <QString>

class IFontMeasurer {
public:
    virtual ~IFontMeasurer() = default;
    virtual int TextWidth(const QFont& font, const QString& text) const = 0;
    // Height of a line of text (ascent + descent, no leading).
    virtual int TextHeight(const QFont& font) const = 0;
};

class TQtFontMeasurer : public IFontMeasurer {
public:
    int TextWidth(const QFont& font, const QString& text) const override;
    int TextHeight(const QFont& font) const override;
};

class TFixedFontMeasurer : public IFontMeasurer {
public:
    explicit TFixedFontMeasurer(int charWidth = 7, int lineHeight = 13) : CharWidth(charWidth), LineHeight(lineHeight) {}
    int TextWidth(const QFont&, const QString& text) const override { return CharWidth * int(text.size()); }
    int TextHeight(const QFont&) const override { return LineHeight; }
    int CharWidth;
    int LineHeight;
};

// The measurer in force.
const IFontMeasurer& FontMeasurer();
inline int TextWidth(const QFont& font, const QString& text) { return FontMeasurer().TextWidth(font, text); }
inline int TextHeight(const QFont& font) { return FontMeasurer().TextHeight(font); }

// Installs `measurer` for the scope's life (tests).
class TFontMeasurerScope {
public:
    explicit TFontMeasurerScope(const IFontMeasurer& measurer);
    ~TFontMeasurerScope();
    TFontMeasurerScope(const TFontMeasurerScope&) = delete;
    TFontMeasurerScope& operator=(const TFontMeasurerScope&) = delete;
private:
    const IFontMeasurer* FPrevious;
};
