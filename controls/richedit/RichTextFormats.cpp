/*
 * Converts paragraph and character formats between the control's records, RTF records and Qt's
 * QTextBlockFormat and QTextCharFormat, and moves whole documents between TRtfDocument and
 * QTextDocument. Lengths are twips on the control and RTF side and document pixels on the Qt side,
 * so each Qt-facing paragraph function takes a dpi, usually from DocumentDpi. ApplyParaFormat and
 * ReadParaFormat are the two directions for one block. ApplyParaFormatToSelection and
 * InsertRtfDocument build on ApplyParaFormat and also manage bullet lists, while RtfDocumentOf
 * reads blocks through ReadParaFormat and merges runs.
 */
#include "controls/richedit/RichTextFormats.h"

#include "controls/richedit/RichEditMeasures.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <cmath>

namespace {

// The hanging offset of a paragraph, in twips, as the control set it.
constexpr int kOffsetProperty = QTextFormat::UserProperty + 0x231;

// A paragraph's indents in twips, in the control's terms: Start for the first line, Offset of the
// other lines from it, and Right.
struct TIndents {
    int Start = 0;
    int Offset = 0;
    int Right = 0;
};

// Offset comes from the stored property when present, because a bulleted block's text indent is 0
// and no longer carries it; otherwise it is minus the text indent. Start is the left margin less
// the offset. Example: left margin 1080 twips and stored offset 360 give Start 720.
TIndents IndentsOf(const QTextBlockFormat& f, double dpi)
{
    TIndents i;
    i.Offset = f.hasProperty(kOffsetProperty) ? f.intProperty(kOffsetProperty) : -DocPixelsToTwips(f.textIndent(), dpi);
    i.Start = DocPixelsToTwips(f.leftMargin(), dpi) - i.Offset;
    i.Right = DocPixelsToTwips(f.rightMargin(), dpi);
    return i;
}

// Inverse of IndentsOf: Start 720 and Offset 360 give left margin 1080 and text indent -360, or 0
// in a list. The offset is always stored as a property so that IndentsOf can recover it.
void SetIndents(QTextBlockFormat& f, const TIndents& i, bool inList, double dpi)
{
    f.setLeftMargin(TwipsToDocPixels(i.Start + i.Offset, dpi));
    f.setTextIndent(inList ? 0.0 : TwipsToDocPixels(-i.Offset, dpi));
    f.setRightMargin(TwipsToDocPixels(i.Right, dpi));
    f.setProperty(kOffsetProperty, i.Offset);
}

// Left and Right carry AlignAbsolute so that Qt does not swap them in right-to-left text.
Qt::Alignment ToQtAlignment(TRtfAlignment a)
{
    switch (a) {
    case TRtfAlignment::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case TRtfAlignment::Center: return Qt::AlignHCenter;
    case TRtfAlignment::Justify: return Qt::AlignJustify;
    case TRtfAlignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

// The tests run in this order, so a value with several horizontal bits resolves to center, then
// justify, then right; anything else is Left.
TRtfAlignment FromQtAlignment(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return TRtfAlignment::Center;
    if (a & Qt::AlignJustify)
        return TRtfAlignment::Justify;
    if (a & Qt::AlignRight)
        return TRtfAlignment::Right;
    return TRtfAlignment::Left;
}

// A disc list with indent 0, so list nesting adds no margin and only the block margins set by
// SetIndents place the text.
QTextListFormat BulletListFormat()
{
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    lf.setIndent(0);
    return lf;
}

}  // namespace

// Prefers the layout's paint device, then the primary screen, then 96.
double DocumentDpi(const QTextDocument& Document)
{
    if (const QAbstractTextDocumentLayout* layout = Document.documentLayout())
        if (const QPaintDevice* device = layout->paintDevice())
            return device->logicalDpiX();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchX();
    return 96.0;
}

// Maps a rule to RTF line spacing in twips. Multiples count 240 per line, so rule 1 gives 360 and
// rule 2 gives 480, and rule 5 with LineSpacing 30 gives 360. Rule 3 always gives a positive
// (at-least) value and rule 4 a negative (exact) one, whatever the sign of LineSpacing. Unknown
// rules give 0, single.
void LineSpacingFromRule(int Rule, int LineSpacing, int& Sl, bool& Multiple)
{
    Multiple = false;
    Sl = 0;
    switch (Rule) {
    case 1: Sl = 360, Multiple = true; break;
    case 2: Sl = 480, Multiple = true; break;
    case 3: Sl = std::abs(LineSpacing); break;
    case 4: Sl = -std::abs(LineSpacing); break;
    case 5: Sl = LineSpacing * 12, Multiple = true; break;
    default: break;
    }
}

// The inverse mapping picks the named rules first: a multiple of 360 becomes rule 1 even if it
// came from rule 5 with 30, and 240 becomes single. Other multiples use rule 5 with integer
// division, so 250 gives 20.
void RuleFromLineSpacing(int Sl, bool Multiple, int& Rule, int& LineSpacing)
{
    Rule = 0;
    LineSpacing = 0;
    if (Sl == 0)
        return;
    if (Multiple) {
        if (Sl == 240)
            return;
        if (Sl == 360)
            Rule = 1;
        else if (Sl == 480)
            Rule = 2;
        else
            Rule = 5, LineSpacing = Sl / 12;
        return;
    }
    if (Sl > 0)
        Rule = 3, LineSpacing = Sl;
    else
        Rule = 4, LineSpacing = -Sl;
}

// Only the members named in Mask change. The indents start from the block's current ones, so
// unmasked indents survive. The list state used for the text indent is the new Bullet when
// numbering is masked, else whether the block already belongs to a text object.
void ApplyParaFormat(QTextBlockFormat& Block, const TdaParaFormat& Format, double Dpi)
{
    const unsigned m = Format.Mask;
    if (m & pmAlignment)
        Block.setAlignment(ToQtAlignment(Format.Alignment));
    const bool inList = (m & pmNumbering) ? Format.Bullet : Block.objectIndex() != -1;
    TIndents i = IndentsOf(Block, Dpi);
    if (m & pmStartIndent)
        i.Start = Format.StartIndent;
    if (m & pmOffset)
        i.Offset = Format.Offset;
    if (m & pmRightIndent)
        i.Right = Format.RightIndent;
    SetIndents(Block, i, inList, Dpi);
    if (m & pmTabStops) {
        QList<QTextOption::Tab> tabs;
        // Stops beyond kRtfMaxTabs are dropped, and every stop becomes a left-aligned tab in
        // document pixels.
        for (int t : Format.Tabs.mid(0, kRtfMaxTabs))
            tabs.append(QTextOption::Tab(TwipsToDocPixels(t, Dpi), QTextOption::LeftTab));
        Block.setTabPositions(tabs);
    }
    if (m & pmSpaceBefore)
        Block.setTopMargin(TwipsToDocPixels(Format.SpaceBefore, Dpi));
    if (m & pmSpaceAfter)
        Block.setBottomMargin(TwipsToDocPixels(Format.SpaceAfter, Dpi));
    if (m & pmLineSpacing) {
        int sl = 0;
        bool multiple = false;
        LineSpacingFromRule(Format.LineSpacingRule, Format.LineSpacing, sl, multiple);
        // sl 0 is single height. A multiple becomes a percentage, so 360 gives 150%. Positive
        // twips become a minimum height and negative twips a fixed height.
        if (sl == 0)
            Block.setLineHeight(0, QTextBlockFormat::SingleHeight);
        else if (multiple)
            Block.setLineHeight(sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (sl > 0)
            Block.setLineHeight(TwipsToDocPixels(sl, Dpi), QTextBlockFormat::MinimumHeight);
        else
            Block.setLineHeight(TwipsToDocPixels(-sl, Dpi), QTextBlockFormat::FixedHeight);
    }
}

// Bullet comes from list membership, not from a stored flag. Line spacing is read back through the
// same twips encoding, e.g. proportional 150% gives a 360 multiple, which gives rule 1. Other
// height types give rule 0.
TdaParaFormat ReadParaFormat(const QTextBlock& Block, double Dpi)
{
    const QTextBlockFormat f = Block.blockFormat();
    TdaParaFormat p;
    p.Alignment = FromQtAlignment(f.alignment());
    p.Bullet = Block.textList() != nullptr;
    const TIndents i = IndentsOf(f, Dpi);
    p.StartIndent = i.Start;
    p.Offset = i.Offset;
    p.RightIndent = i.Right;
    for (const QTextOption::Tab& t : f.tabPositions())
        p.Tabs.append(DocPixelsToTwips(t.position, Dpi));
    p.SpaceBefore = DocPixelsToTwips(f.topMargin(), Dpi);
    p.SpaceAfter = DocPixelsToTwips(f.bottomMargin(), Dpi);
    int sl = 0;
    bool multiple = false;
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        sl = int(std::lround(f.lineHeight() * 240.0 / 100.0));
        multiple = true;
        break;
    case QTextBlockFormat::MinimumHeight:
        sl = DocPixelsToTwips(f.lineHeight(), Dpi);
        break;
    case QTextBlockFormat::FixedHeight:
        sl = -DocPixelsToTwips(f.lineHeight(), Dpi);
        break;
    default:
        break;
    }
    RuleFromLineSpacing(sl, multiple, p.LineSpacingRule, p.LineSpacing);
    return p;
}

// The left indent is where wrapped lines start, and the first indent is relative to it. Start 0
// and Offset 720 give LeftIndent 720 and FirstIndent -720; FromRtfParaFormat undoes this.
TRtfParaFormat ToRtfParaFormat(const TdaParaFormat& Format)
{
    TRtfParaFormat r;
    r.Alignment = Format.Alignment;
    r.LeftIndent = Format.StartIndent + Format.Offset;
    r.FirstIndent = -Format.Offset;
    r.RightIndent = Format.RightIndent;
    r.SpaceBefore = Format.SpaceBefore;
    r.SpaceAfter = Format.SpaceAfter;
    LineSpacingFromRule(Format.LineSpacingRule, Format.LineSpacing, r.LineSpacing, r.LineMultiple);
    r.Tabs = Format.Tabs.mid(0, kRtfMaxTabs);
    r.Bullet = Format.Bullet;
    return r;
}

TdaParaFormat FromRtfParaFormat(const TRtfParaFormat& Format)
{
    TdaParaFormat p;
    p.Alignment = Format.Alignment;
    p.Offset = -Format.FirstIndent;
    p.StartIndent = Format.LeftIndent + Format.FirstIndent;
    p.RightIndent = Format.RightIndent;
    p.SpaceBefore = Format.SpaceBefore;
    p.SpaceAfter = Format.SpaceAfter;
    RuleFromLineSpacing(Format.LineSpacing, Format.LineMultiple, p.LineSpacingRule, p.LineSpacing);
    p.Tabs = Format.Tabs.mid(0, kRtfMaxTabs);
    p.Bullet = Format.Bullet;
    return p;
}

// Weight is always set, so a run without Bold clears any bold it would inherit. Size is HalfPoints
// / 2, so 24 gives 12 pt. The color gets full alpha on top of its 24-bit value.
QTextCharFormat ToCharFormat(const TRtfCharFormat& Format)
{
    QTextCharFormat f;
    if (!Format.FontName.isEmpty())
        f.setFontFamilies(QStringList{Format.FontName});
    f.setFontPointSize(Format.HalfPoints / 2.0);
    f.setFontWeight(Format.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(Format.Italic);
    f.setFontUnderline(Format.Underline);
    f.setFontStrikeOut(Format.StrikeOut);
    if (Format.HasColor)
        f.setForeground(QColor(QRgb(0xFF000000u | Format.Color)));
    return f;
}

TRtfCharFormat FromCharFormat(const QTextCharFormat& Format, const QFont& DefaultFont)
{
    TRtfCharFormat r;
    const QStringList families = Format.fontFamilies().toStringList();
    r.FontName = families.isEmpty() ? DefaultFont.family() : families.first();
    double points = Format.hasProperty(QTextFormat::FontPointSize) ? Format.fontPointSize() : DefaultFont.pointSizeF();
    if (points <= 0)
        points = 12;
    r.HalfPoints = std::clamp(int(std::lround(points * 2)), 1, 3276);
    r.Bold = Format.hasProperty(QTextFormat::FontWeight) ? Format.fontWeight() >= QFont::DemiBold : DefaultFont.bold();
    r.Italic = Format.fontItalic();
    r.Underline = Format.fontUnderline();
    r.StrikeOut = Format.fontStrikeOut();
    if (Format.hasProperty(QTextFormat::ForegroundBrush) && Format.foreground().style() != Qt::NoBrush) {
        r.HasColor = true;
        r.Color = Format.foreground().color().rgb() & 0xFFFFFFu;
    }
    return r;
}

// One edit block makes the whole change a single undo step. first and last come from the lower and
// higher of position and anchor, so the selection's direction does not matter; the loop stops
// after last.
void ApplyParaFormatToSelection(QTextCursor& Cursor, const TdaParaFormat& Format, double Dpi)
{
    QTextDocument* doc = Cursor.document();
    const QTextBlock first = doc->findBlock(std::min(Cursor.position(), Cursor.anchor()));
    const QTextBlock last = doc->findBlock(std::max(Cursor.position(), Cursor.anchor()));
    const bool numbering = Format.Mask & pmNumbering;
    Cursor.beginEditBlock();
    QTextList* list = nullptr;
    // New bullets join the bulleted paragraph before, as one list.
    if (numbering && Format.Bullet && first.previous().isValid() && first.previous().textList()
        && first.previous().textList()->format().style() == QTextListFormat::ListDisc)
        list = first.previous().textList();
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        if (numbering)
            if (QTextList* old = b.textList())
                old->remove(b);
        QTextBlockFormat f = b.blockFormat();
        ApplyParaFormat(f, Format, Dpi);
        QTextCursor c(b);
        c.setBlockFormat(f);
        // The first bulleted block creates the list, unless the previous paragraph's disc list was
        // adopted; each later block joins that same list.
        if (numbering && Format.Bullet) {
            if (list)
                list->add(b);
            else
                list = c.createList(BulletListFormat());
        }
        if (b == last)
            break;
    }
    Cursor.endEditBlock();
}

// On sets the hanging offset to kBulletOffset and keeps the start indent. Off sets the start
// indent to 0 and keeps the stored offset, which becomes a negative text indent again.
void SetBlockBullets(QTextCursor& Cursor, bool On, double Dpi)
{
    TdaParaFormat p;
    p.Mask = On ? (pmNumbering | pmOffset) : (pmNumbering | pmStartIndent);
    p.Bullet = On;
    p.Offset = kBulletOffset;
    p.StartIndent = 0;
    ApplyParaFormatToSelection(Cursor, p, Dpi);
}

// All nine members are applied to a blank block format for each paragraph. The first paragraph
// sets the current block's format only when the document was empty; otherwise its text joins the
// block at the cursor in that block's format. Each later paragraph opens a new block.
void InsertRtfDocument(QTextCursor& Cursor, const TRtfDocument& Document)
{
    QTextDocument* doc = Cursor.document();
    const double dpi = DocumentDpi(*doc);
    const bool fresh = doc->isEmpty();
    Cursor.beginEditBlock();
    QTextList* list = nullptr;
    bool first = true;
    for (const TRtfParagraph& p : Document.Paragraphs) {
        QTextBlockFormat bf;
        TdaParaFormat pf = FromRtfParaFormat(p.Format);
        pf.Mask = 0x1FF;
        ApplyParaFormat(bf, pf, dpi);
        if (first) {
            if (fresh)
                Cursor.setBlockFormat(bf);
        } else {
            Cursor.insertBlock(bf, QTextCharFormat());
        }
        first = false;
        for (const TRtfRun& r : p.Runs)
            Cursor.insertText(r.Text, ToCharFormat(r.Format));
        // Consecutive bulleted paragraphs share one list. A non-bulleted paragraph resets it, so
        // the next bullet starts a new list.
        if (p.Format.Bullet) {
            if (list)
                list->add(Cursor.block());
            else
                list = Cursor.createList(BulletListFormat());
        } else {
            list = nullptr;
        }
    }
    Cursor.endEditBlock();
}

// Each block becomes a paragraph. Object replacement characters are dropped from the text and
// empty fragments are skipped. A fragment whose converted format equals the previous run's is
// appended to that run, so runs break only where the format differs.
TRtfDocument RtfDocumentOf(const QTextDocument& Document)
{
    TRtfDocument out;
    const double dpi = DocumentDpi(Document);
    const QFont font = Document.defaultFont();
    out.Paragraphs.reserve(Document.blockCount());
    for (QTextBlock b = Document.begin(); b.isValid(); b = b.next()) {
        TRtfParagraph p;
        p.Format = ToRtfParaFormat(ReadParaFormat(b, dpi));
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            QString text = frag.text();
            text.remove(QChar(QChar::ObjectReplacementCharacter));
            if (text.isEmpty())
                continue;
            TRtfCharFormat cf = FromCharFormat(frag.charFormat(), font);
            if (!p.Runs.isEmpty() && p.Runs.last().Format == cf)
                p.Runs.last().Text += text;
            else
                p.Runs.append(TRtfRun{text, cf});
        }
        out.Paragraphs.append(std::move(p));
    }
    return out;
}
