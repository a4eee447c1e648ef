#pragma once
// Rich text (RTF) as paragraphs of formatted runs: what the rich-text control can show and
// produce (fonts, colours, bold, italic, underline, strike-out, sizes; alignment, indents,
// spacing, line spacing, tab stops, bullets). One reader (ReadRtf) serves the control and the
// plain-text conversion of RtfText.h; one writer (WriteRtf) produces what the reader reads
// back unchanged.
//
// Measures are twips (1440 per inch) as in RTF; font sizes are half points.
#include "platform/Exception.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>

// Rich text that cannot be read (the reader's first problem, with its position).
BREVIN_EXCEPTION(ERtfError, Exception);

enum class TRtfAlignment { Left, Right, Center, Justify };

struct TRtfCharFormat {
    QString FontName;          // empty: the reader's default
    int HalfPoints = 24;       // \fs
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool HasColor = false;     // false: automatic (the default text colour)
    uint32_t Color = 0;        // 0xRRGGBB

    bool operator==(const TRtfCharFormat&) const = default;
};

struct TRtfParaFormat {
    TRtfAlignment Alignment = TRtfAlignment::Left;
    int LeftIndent = 0;        // \li: every line but the first
    int RightIndent = 0;       // \ri
    int FirstIndent = 0;       // \fi: the first line, relative to LeftIndent
    int SpaceBefore = 0;       // \sb
    int SpaceAfter = 0;        // \sa
    int LineSpacing = 0;       // \sl: 0 single; > 0 at least, < 0 exactly (twips), or with
    bool LineMultiple = false; //   \slmult1 a multiple of single spacing (240 = one line)
    QList<int> Tabs;           // \tx, ascending as given
    bool Bullet = false;

    bool operator==(const TRtfParaFormat&) const = default;
};

struct TRtfRun {
    QString Text;              // a line break inside the paragraph is U+2028
    TRtfCharFormat Format;
    bool operator==(const TRtfRun&) const = default;
};

struct TRtfParagraph {
    TRtfParaFormat Format;
    QList<TRtfRun> Runs;
    QString Text() const;
    bool operator==(const TRtfParagraph&) const = default;
};

struct TRtfDocument {
    QList<TRtfParagraph> Paragraphs;
    QString DefaultFont;       // the font of \deff, when the font table names it
    QString PlainText() const; // paragraphs joined by '\n'
};

// At most this many tab stops per paragraph (the control's limit).
constexpr int kRtfMaxTabs = 32;
// Groups nested deeper than this make the text unreadable.
constexpr int kRtfMaxDepth = 4096;

// Data that begins with "{\rtf" is rich text; anything else is plain text.
bool IsRichText(QStringView Text);
bool IsRichText(const QByteArray& Bytes);

// Reads rich text. Strict: a missing "{\rtf" header, a closing brace without its group, a
// text that ends inside a group or groups nested too deeply raise ERtfError. Lenient: the
// same input gives what could be read, never an error.
TRtfDocument ReadRtf(QStringView Rtf, bool Strict = true);
// Bytes as stored in a blob or a file: UTF-8 when valid, else Windows-1252.
TRtfDocument ReadRtf(const QByteArray& Rtf, bool Strict = true);

// The document as rich text (7-bit ASCII; other characters as \uN with a '?' fallback).
QByteArray WriteRtf(const TRtfDocument& Document);
