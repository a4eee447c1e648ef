#pragma once
// Pixel checks for render tests: an image is compared with rows of letters, one letter per
// pixel, each letter standing for one colour of a test palette with distinct colours.
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <map>

namespace pixelart {

inline const QColor Background(255, 0, 255);

// Distinct colours for every role the border routines read.
inline QPalette TestPalette()
{
    QPalette p;
    p.setColor(QPalette::Base, QColor(250, 250, 250));      // W clWindow
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));       // F clWindowFrame
    p.setColor(QPalette::Button, QColor(200, 200, 200));    // B clBtnFace
    p.setColor(QPalette::Dark, QColor(128, 128, 128));      // S clBtnShadow
    p.setColor(QPalette::Light, QColor(255, 255, 255));     // H clBtnHighlight
    p.setColor(QPalette::ButtonText, QColor(0, 0, 64));     // T clBtnText
    p.setColor(QPalette::Window, QColor(200, 200, 200));
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    return p;
}

inline std::map<QRgb, QChar> Letters(const QPalette& p)
{
    return {{Background.rgb(), '.'},
            {p.color(QPalette::Base).rgb(), 'W'},
            {p.color(QPalette::Shadow).rgb(), 'F'},
            {p.color(QPalette::Button).rgb(), 'B'},
            {p.color(QPalette::Dark).rgb(), 'S'},
            {p.color(QPalette::Light).rgb(), 'H'},
            {p.color(QPalette::ButtonText).rgb(), 'T'},
            {QColor(Qt::black).rgb(), 'K'}};
}

inline QImage Canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Background);
    return img;
}

// The image as rows of letters; '?' marks a colour outside the palette.
inline QStringList Art(const QImage& img, const QPalette& p)
{
    const auto letters = Letters(p);
    QStringList rows;
    for (int y = 0; y < img.height(); ++y) {
        QString row;
        for (int x = 0; x < img.width(); ++x) {
            auto it = letters.find(img.pixel(x, y) | 0xFF000000u);
            row += it == letters.end() ? QChar('?') : it->second;
        }
        rows << row;
    }
    return rows;
}

inline QString Joined(const QStringList& rows) { return "\n" + rows.join('\n'); }

} // namespace pixelart
