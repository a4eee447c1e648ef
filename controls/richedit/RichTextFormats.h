#pragma once
// The rich-text control's paragraph and character formats on Qt's text formats, and rich
// text (TRtfDocument) into and out of a QTextDocument. One converter from twips to document
// pixels serves them all.
//
// A paragraph's indents are kept as the control states them: the start indent (the first
// line), the offset of the other lines from it, and the right indent. On a QTextBlockFormat
// the left margin is start + offset and the text indent is -offset; a bulleted paragraph
// keeps its text indent at 0 (its bullet hangs in the offset) and remembers the offset in a
// property of its own.
#include "data/RtfDocument.h"

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextBlock;
class QTextCursor;
class QTextDocument;

// Which members of a paragraph format apply (the control's 9-bit member set).
enum TdaParaMember : unsigned {
    pmAlignment = 0x1,
    pmNumbering = 0x2,
    pmOffset = 0x4,
    pmRightIndent = 0x8,
    pmStartIndent = 0x10,
    pmTabStops = 0x20,
    pmSpaceBefore = 0x40,
    pmSpaceAfter = 0x80,
    pmLineSpacing = 0x100,
};

// Line-spacing rules: 0 single, 1 one and a half, 2 double, 3 at least LineSpacing twips,
// 4 exactly LineSpacing twips, 5 LineSpacing / 20 lines.
struct TdaParaFormat {
    unsigned Mask = 0x1FF;
    TRtfAlignment Alignment = TRtfAlignment::Left;
    bool Bullet = false;
    int StartIndent = 0;
    int RightIndent = 0;
    int Offset = 0;
    QList<int> Tabs;           // twips, at most 32
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int LineSpacing = 0;
    int LineSpacingRule = 0;
};

// The twips of a bulleted paragraph's hanging offset.
constexpr int kBulletOffset = 720;

// The document's resolution in pixels per inch (its layout's paint device, else the screen).
double DocumentDpi(const QTextDocument& Document);

// RTF's \sl and \slmult for a rule and back.
void LineSpacingFromRule(int Rule, int LineSpacing, int& Sl, bool& Multiple);
void RuleFromLineSpacing(int Sl, bool Multiple, int& Rule, int& LineSpacing);

// The members of Format named by its Mask onto Block (the list is the caller's business).
void ApplyParaFormat(QTextBlockFormat& Block, const TdaParaFormat& Format, double Dpi);
// The format of a block; Bullet from its list.
TdaParaFormat ReadParaFormat(const QTextBlock& Block, double Dpi);

TRtfParaFormat ToRtfParaFormat(const TdaParaFormat& Format);
TdaParaFormat FromRtfParaFormat(const TRtfParaFormat& Format);

QTextCharFormat ToCharFormat(const TRtfCharFormat& Format);
TRtfCharFormat FromCharFormat(const QTextCharFormat& Format, const QFont& DefaultFont);

// The members of Format on every paragraph the cursor touches, the numbering member
// included (bulleted paragraphs form one disc list with the bulleted paragraph before).
void ApplyParaFormatToSelection(QTextCursor& Cursor, const TdaParaFormat& Format, double Dpi);
// Bullets on or off for the blocks the cursor touches (a disc list, hanging offset 720
// twips; off also sets the start indent to 0, as the platform's control does).
void SetBlockBullets(QTextCursor& Cursor, bool On, double Dpi);

// Inserts the document at the cursor (a new document when the cursor's document is empty).
void InsertRtfDocument(QTextCursor& Cursor, const TRtfDocument& Document);
// The whole document, or the cursor's selection, as rich text paragraphs.
TRtfDocument RtfDocumentOf(const QTextDocument& Document);
