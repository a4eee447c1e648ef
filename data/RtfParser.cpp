/*
 * Reads RTF in a single pass, with Run as the driver: braces push and pop a TGroup on an explicit
 * stack, control words go to ControlWord, and characters go through Put or PutText into a pending
 * run. The current group's destination decides whether a character becomes text, a font or colour
 * table entry, or is dropped. A run goes to the sink only when the character format changes or a
 * paragraph ends. Paragraph format stays in FPara across paragraphs until \pard resets it. Strict
 * mode turns malformed input into ERtfError; lenient mode reads on.
 */
#include "data/RtfParser.h"

#include "platform/TextCodec.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// The largest measure a paragraph keeps (22 inches), so hostile values stay harmless.
constexpr int kMaxTwips = 31680;
// Upper bound for \fs in half-points; Clamp holds any larger value at this one.
constexpr int kMaxHalfPoints = 3276;

// Where the current group's characters and control words go; each group carries its own, so a
// destination ends with the group that set it.
enum class TDest : unsigned char { Text, FontTable, ColorTable, Skip, Bullet };

// Character format of a group, compared as a whole to decide whether a new run starts; Font -1
// means no \f yet, so Resolve falls back to \deff.
struct TCharState {
    int Font = -1;
    int HalfPoints = 24;
    int Color = 0;   // index into the colour table; 0 is automatic
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TCharState&) const = default;
};

struct TGroup {
    TDest Dest = TDest::Text;
    int UcSkip = 1;
    TCharState Char;
};

// Lookup for \'hh: all 256 byte values are decoded once through the Windows-1252 codec, then
// indexed by the byte.
const std::array<QChar, 256>& Cp1252Table()
{
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t;
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString s = DecodeWindows1252(all);
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = s.at(i);
        return t;
    }();
    return table;
}

// Returns -1 for anything but a hex digit, which makes Run leave a \' escape with a bad or missing
// digit unread.
int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Bounds a parameter, e.g. Clamp(300, 0, 255) gives 255.
int Clamp(qint64 v, int lo, int hi) { return int(std::clamp<qint64>(v, lo, hi)); }

// Destinations whose contents are not part of the document's text.
bool IsSkippedDestination(QStringView word)
{
    static const QHash<QString, bool> names = [] {
        QHash<QString, bool> h;
        for (const char* n : {"stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
                              "footerl", "footerr", "footerf", "object", "fldinst", "themedata",
                              "colorschememapping", "datastore", "latentstyles", "listtable", "listoverridetable",
                              "rsidtbl", "generator", "xmlnstbl", "mmathPr", "pgdsctbl", "filetbl", "revtbl",
                              "bkmkstart", "bkmkend", "footnote", "annotation", "pntext", "listtext", "nonshppict",
                              "shp", "shpinst", "atnid", "atnauthor", "comment", "title", "author", "operator",
                              "keywords", "subject", "doccomm", "company", "template", "xe", "tc", "txe", "fontemb",
                              "fontfile", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "field"})
            h.insert(QString::fromLatin1(n), true);
        // A field itself is text: only its instruction is skipped, its result is read.
        h.remove(QStringLiteral("field"));
        return h;
    }();
    // Exact, case-sensitive match on the control word's letters.
    return names.contains(word.toString());
}

class TParser {
public:
    // WantsFormat is asked once, so Flush can skip Resolve for a sink that ignores formats.
    TParser(QStringView rtf, bool strict, IRtfSink& sink) : FRtf(rtf), FStrict(strict), FSink(sink)
    {
        FWantsFormat = sink.WantsFormat();
        FColors.push_back(-1);   // entry 0 until the table says otherwise: automatic
    }

    void Run();

private:
    // In lenient mode nothing happens and the caller reads on.
    void Fail(const QString& what, qsizetype at)
    {
        if (FStrict)
            throw ERtfError(QStringLiteral("Unreadable rich text: %1 (at character %2)").arg(what).arg(at));
    }
    void Put(QChar c);
    void PutText(QStringView text);   // plain characters of the document's text
    void Flush();
    void EndParagraph();
    void ControlWord(QStringView word, bool hasParam, int param, qsizetype at);
    void OpenGroup(qsizetype at);
    void CloseGroup();
    TRtfCharFormat Resolve(const TCharState& s) const;

    QStringView FRtf;
    bool FStrict;
    IRtfSink& FSink;
    bool FWantsFormat = true;

    // Saved states of the enclosing groups; FState is the innermost group's own, pushed on '{' and
    // restored on '}'.
    std::vector<TGroup> FStack;
    TGroup FState;
    int FOverflow = 0;        // groups opened beyond the depth limit (lenient reading)
    int FPendingSkip = 0;     // fallback characters still to drop after \uN
    // True right after '{' (and after a leading \*), so a destination word can tell it opens its
    // group.
    bool FFirstWordOfGroup = false;
    bool FStarred = false;    // "\*" seen at the start of this group

    TRtfParaFormat FPara;
    bool FParaOpen = false;   // text or a paragraph property since the last paragraph end

    // The run not yet sent to the sink, all of it in FPendingChar's format.
    QString FPending;
    TCharState FPendingChar;
    // Set whenever FState.Char may have changed; the next character then compares formats before
    // joining the run.
    bool FCharDirty = true;

    QHash<int, QString> FFonts;
    int FFontNumber = 0;
    QString FFontName;
    int FDefaultFont = -1;
    std::vector<qint64> FColors;   // 0xRRGGBB, or -1 for automatic
    // Components of the colour entry being read; FColorSet tells a given colour from an empty,
    // automatic entry.
    int FRed = 0, FGreen = 0, FBlue = 0;
    bool FColorSet = false;
};

TRtfCharFormat TParser::Resolve(const TCharState& s) const
{
    TRtfCharFormat f;
    const int font = s.Font >= 0 ? s.Font : FDefaultFont;
    if (font >= 0)
        f.FontName = FFonts.value(font);
    f.HalfPoints = s.HalfPoints;
    f.Bold = s.Bold;
    f.Italic = s.Italic;
    f.Underline = s.Underline;
    f.StrikeOut = s.StrikeOut;
    // Index 0, an index past the table or an automatic entry all leave HasColor false.
    if (s.Color > 0 && size_t(s.Color) < FColors.size() && FColors[size_t(s.Color)] >= 0) {
        f.HasColor = true;
        f.Color = uint32_t(FColors[size_t(s.Color)]);
    }
    return f;
}

void TParser::Flush()
{
    // An empty run is never sent, so repeated flushes cost nothing.
    if (FPending.isEmpty())
        return;
    if (FWantsFormat)
        FSink.Text(FPending, Resolve(FPendingChar));
    else
        FSink.Text(FPending, TRtfCharFormat());
    FPending.clear();
}

void TParser::Put(QChar c)
{
    if (FPendingSkip > 0) {
        --FPendingSkip;
        return;
    }
    // Control characters are no text (a tab comes as \tab or as itself).
    if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
        return;
    switch (FState.Dest) {
    case TDest::Text:
        // Runs are joined while the format is unchanged: in {\b x}{\b y} the close marks the
        // format dirty, but 'y' finds the same bold state and joins "x" in one run.
        if (FCharDirty) {
            if (!(FState.Char == FPendingChar)) {
                Flush();
                FPendingChar = FState.Char;
            }
            FCharDirty = false;
        }
        FPending.append(c);
        FParaOpen = true;
        break;
    case TDest::FontTable:
        if (c == QLatin1Char(';')) {
            // The ';' ends the entry; a font number given twice keeps the later name.
            FFonts.insert(FFontNumber, FFontName.trimmed());
            FFontName.clear();
        } else if (FFontName.size() < 256) {
            FFontName.append(c);
        }
        break;
    case TDest::ColorTable:
        if (c == QLatin1Char(';')) {
            if (FColors.size() < 4096) {
                // E.g. \red255\green128\blue0; stores 0xFF8000, and a bare ';' stores -1, the
                // automatic colour; past 4096 entries nothing is stored but the components still
                // reset.
                const qint64 rgb = FColorSet ? qint64((FRed << 16) | (FGreen << 8) | FBlue) : -1;
                FColors.push_back(rgb);
            }
            FRed = FGreen = FBlue = 0;
            FColorSet = false;
        }
        break;
    case TDest::Skip:
    case TDest::Bullet:
        break;
    }
}

// Same run handling as Put's text branch without its per-character checks; Run calls it only in a
// text destination, with no fallback pending and no control characters in the stretch.
void TParser::PutText(QStringView text)
{
    if (FCharDirty) {
        if (!(FState.Char == FPendingChar)) {
            Flush();
            FPendingChar = FState.Char;
        }
        FCharDirty = false;
    }
    FPending.append(text);
    FParaOpen = true;
}

void TParser::EndParagraph()
{
    // A paragraph mark inside a table or skipped group ends nothing.
    if (FState.Dest != TDest::Text)
        return;
    FPendingSkip = 0;
    // The open run goes out before the paragraph end so the sink sees them in order; FPara is
    // kept, so the next paragraph inherits its format until \pard.
    Flush();
    FSink.EndParagraph(FPara);
    FParaOpen = false;
}

void TParser::OpenGroup(qsizetype at)
{
    FPendingSkip = 0;
    // Past kRtfMaxDepth the group is only counted in FOverflow; CloseGroup absorbs its matching
    // '}', and the group shares the enclosing group's state.
    if (FStack.size() >= size_t(kRtfMaxDepth)) {
        Fail(QStringLiteral("groups nested too deeply"), at);
        ++FOverflow;
        return;
    }
    FStack.push_back(FState);
    FFirstWordOfGroup = true;
    FStarred = false;
}

void TParser::CloseGroup()
{
    FPendingSkip = 0;
    FFirstWordOfGroup = false;
    FStarred = false;
    if (FOverflow > 0) {
        --FOverflow;
        return;
    }
    // A stray '}' with nothing open changes no state.
    if (FStack.empty())
        return;
    // A font entry written without its ';' ends with its group.
    if (FState.Dest == TDest::FontTable && !FFontName.trimmed().isEmpty()) {
        FFonts.insert(FFontNumber, FFontName.trimmed());
        FFontName.clear();
    }
    FState = FStack.back();
    FStack.pop_back();
    // The restored format may differ from the run's, so the next character compares again.
    FCharDirty = true;
}

void TParser::ControlWord(QStringView word, bool hasParam, int param, qsizetype at)
{
    // Read before clearing: only the first word after '{' (or '{\*') may open a destination.
    const bool first = FFirstWordOfGroup;
    const bool starred = FStarred;
    FFirstWordOfGroup = false;
    if (FState.Dest == TDest::Skip)
        return;
    // A {\*\pn} group only reports whether its list level uses a bullet.
    if (FState.Dest == TDest::Bullet) {
        if (word == u"pnlvlblt")
            FPara.Bullet = true;
        return;
    }
    if (word == u"u" && hasParam) {
        const int code = param < 0 ? param + 65536 : param;
        FPendingSkip = 0;
        Put(code > 0 && code <= 0xFFFF ? QChar(char16_t(code)) : QChar(QChar::ReplacementCharacter));
        FPendingSkip = FState.UcSkip;
        return;
    }
    if (word == u"uc" && hasParam) {
        FState.UcSkip = Clamp(param, 0, 16);
        return;
    }
    // In the font table only \f numbers an entry; a starred or skipped word turns the group into a
    // skipped one.
    if (FState.Dest == TDest::FontTable) {
        if (word == u"f" && hasParam) {
            FFontNumber = param;
            FFontName.clear();
        } else if (starred || IsSkippedDestination(word)) {
            FState.Dest = TDest::Skip;
        }
        return;
    }
    if (FState.Dest == TDest::ColorTable) {
        // Without a parameter param is 0, so a bare \red gives 0 yet still marks the colour as
        // given.
        const int v = Clamp(param, 0, 255);
        if (word == u"red")
            FRed = v, FColorSet = true;
        else if (word == u"green")
            FGreen = v, FColorSet = true;
        else if (word == u"blue")
            FBlue = v, FColorSet = true;
        return;
    }

    // Character formatting.
    TCharState& ch = FState.Char;
    // \b and \b1 switch on, \b0 switches off; each change marks the format dirty.
    auto flag = [&](bool& target) {
        target = !hasParam || param != 0;
        FCharDirty = true;
    };
    if (word == u"b")
        return flag(ch.Bold);
    if (word == u"i")
        return flag(ch.Italic);
    if (word == u"ul")
        return flag(ch.Underline);
    if (word == u"ulnone") {
        ch.Underline = false;
        FCharDirty = true;
        return;
    }
    if (word == u"strike")
        return flag(ch.StrikeOut);
    if (word == u"fs") {
        // No parameter restores the 24 half-point default; \fs0 is raised to 1.
        ch.HalfPoints = hasParam ? Clamp(param, 1, kMaxHalfPoints) : 24;
        FCharDirty = true;
        return;
    }
    if (word == u"f") {
        // No parameter gives -1, so Resolve falls back to \deff; negatives become 0.
        ch.Font = hasParam ? std::max(0, param) : -1;
        FCharDirty = true;
        return;
    }
    if (word == u"cf") {
        ch.Color = hasParam ? std::max(0, param) : 0;
        FCharDirty = true;
        return;
    }
    if (word == u"plain") {
        ch = TCharState();
        FCharDirty = true;
        return;
    }

    // Paragraph formatting.
    if (word == u"pard") {
        // Resets every paragraph property; character format is untouched.
        FPara = TRtfParaFormat();
        return;
    }
    // Out-of-range measures are clamped: \li99999 keeps 31680 twips.
    const int twips = Clamp(param, -kMaxTwips, kMaxTwips);
    if (word == u"ql")
        FPara.Alignment = TRtfAlignment::Left;
    else if (word == u"qr")
        FPara.Alignment = TRtfAlignment::Right;
    else if (word == u"qc")
        FPara.Alignment = TRtfAlignment::Center;
    else if (word == u"qj")
        FPara.Alignment = TRtfAlignment::Justify;
    else if (word == u"li")
        FPara.LeftIndent = twips;
    else if (word == u"ri")
        FPara.RightIndent = twips;
    else if (word == u"fi")
        FPara.FirstIndent = twips;
    else if (word == u"sb")
        FPara.SpaceBefore = std::max(0, twips);
    else if (word == u"sa")
        FPara.SpaceAfter = std::max(0, twips);
    else if (word == u"sl")
        FPara.LineSpacing = twips;
    else if (word == u"slmult")
        FPara.LineMultiple = hasParam && param != 0;
    else if (word == u"tx") {
        // Only positive stops, at most kRtfMaxTabs per paragraph.
        if (twips > 0 && FPara.Tabs.size() < kRtfMaxTabs)
            FPara.Tabs.append(twips);
    } else if (word == u"ls") {
        // \ls0 or a bare \ls means no bullet.
        FPara.Bullet = hasParam && param > 0;
    } else if (word == u"pn" && starred && first) {
        FState.Dest = TDest::Bullet;
    } else if (word == u"pnlvlblt") {
        FPara.Bullet = true;
    }
    // Text.
    else if (word == u"par" || word == u"sect" || word == u"page" || word == u"row")
        EndParagraph();
    else if (word == u"line") {
        FPendingSkip = 0;
        Put(QChar(QChar::LineSeparator));
    } else if (word == u"tab" || word == u"cell") {
        FPendingSkip = 0;
        Put(QLatin1Char('\t'));
    } else if (word == u"emdash")
        Put(QChar(0x2014));
    else if (word == u"endash")
        Put(QChar(0x2013));
    else if (word == u"bullet")
        Put(QChar(0x2022));
    else if (word == u"lquote")
        Put(QChar(0x2018));
    else if (word == u"rquote")
        Put(QChar(0x2019));
    else if (word == u"ldblquote")
        Put(QChar(0x201C));
    else if (word == u"rdblquote")
        Put(QChar(0x201D));
    // Tables and destinations.
    else if (word == u"fonttbl")
        FState.Dest = TDest::FontTable;
    else if (word == u"colortbl") {
        FState.Dest = TDest::ColorTable;
        // Clearing drops entry 0 as well; the table's leading ';' puts it back as -1, so
        // {\colortbl;\red255\green0\blue0;} gives -1 and 0xFF0000, and \cf1 is red.
        FColors.clear();
    } else if (word == u"deff" && hasParam)
        FDefaultFont = std::max(0, param);
    else if ((starred && first) || IsSkippedDestination(word))
        FState.Dest = TDest::Skip;
    (void)at;
}

void TParser::Run()
{
    const qsizetype n = FRtf.size();
    // A missing header fails only in strict mode; lenient reading goes on.
    if (!IsRichText(FRtf))
        Fail(QStringLiteral("it does not begin with {\\rtf"), 0);
    bool started = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = FRtf[i];
        if (c == QLatin1Char('{')) {
            OpenGroup(i);
            started = true;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (FStack.empty() && FOverflow == 0)
                break;   // the document's end; what follows is not read
            CloseGroup();
            // Closing the outermost group ends the document.
            if (FStack.empty() && FOverflow == 0 && started)
                break;
            continue;
        }
        // Bare line breaks only lay out the RTF source and carry no content.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        if (c != QLatin1Char('\\')) {
            FFirstWordOfGroup = false;
            if (FState.Dest == TDest::Text && FPendingSkip == 0 && c.unicode() >= 0x20) {
                // A stretch of plain characters goes in at once.
                qsizetype j = i + 1;
                while (j < n) {
                    const char16_t u = FRtf[j].unicode();
                    if (u == '{' || u == '}' || u == '\\' || u < 0x20)
                        break;
                    ++j;
                }
                PutText(FRtf.mid(i, j - i));
                // j is the first character not taken; the loop's ++i reaches it.
                i = j - 1;
                continue;
            }
            Put(c);
            continue;
        }
        const qsizetype at = i;
        // A final lone backslash is dropped.
        if (++i >= n)
            break;
        const QChar e = FRtf[i];
        if (IsAsciiLetter(e)) {
            const qsizetype start = i;
            // At most 32 letters are kept as the word.
            while (i < n && IsAsciiLetter(FRtf[i]) && i - start < 32)
                ++i;
            const QStringView word = FRtf.mid(start, i - start);
            while (i < n && IsAsciiLetter(FRtf[i]))
                ++i;   // an over-long word is cut: no known word is that long
            bool hasParam = false;
            qint64 param = 0;
            bool negative = false;
            if (i < n && FRtf[i] == QLatin1Char('-')) {
                negative = true;
                ++i;
            }
            while (i < n && IsAsciiDigit(FRtf[i])) {
                hasParam = true;
                // Digits stop adding once param reaches 100000000, so the value fits an int before
                // the cast.
                if (param < 100000000)
                    param = param * 10 + (FRtf[i].unicode() - '0');
                ++i;
            }
            if (negative)
                param = -param;
            // A delimiting blank belongs to the control word; anything else is read next.
            if (!(i < n && FRtf[i] == QLatin1Char(' ')))
                --i;
            ControlWord(word, hasParam, int(param), at);
            continue;
        }
        const bool first = FFirstWordOfGroup;
        FFirstWordOfGroup = false;
        switch (e.unicode()) {
        case '*':
            // A \* anywhere but first in its group is ignored.
            if (first) {
                FStarred = true;
                FFirstWordOfGroup = true;   // the destination's name comes next
            }
            break;
        case '\'': {
            // Both digits must be present; otherwise only \' is dropped and what follows is read
            // as text.
            const int hi = i + 1 < n ? HexValue(FRtf[i + 1]) : -1;
            const int lo = i + 2 < n ? HexValue(FRtf[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                break;
            i += 2;
            // E.g. \'e9: hi 14, lo 9, index 233.
            Put(Cp1252Table()[size_t(hi * 16 + lo)]);
            break;
        }
        case '~':
            Put(QChar(0x00A0));
            break;
        case '_':
            Put(QLatin1Char('-'));
            break;
        case '-':
            break;   // optional hyphen
        // A backslash before a line break is a paragraph mark.
        case '\r':
        case '\n':
            EndParagraph();
            break;
        default:
            Put(e);   // \\, \{, \} and anything else stand for themselves
            break;
        }
    }
    // Ending inside a group fails only in strict mode; otherwise the text read so far is still
    // sent below.
    if (!FStack.empty() || FOverflow > 0)
        Fail(QStringLiteral("it ends inside a group"), n);
    FState.Dest = TDest::Text;
    FPendingSkip = 0;
    Flush();
    // A document ending in \par has FParaOpen false, so no empty last paragraph is sent.
    if (FParaOpen)
        FSink.EndParagraph(FPara);
    // Reported only when \deff names an entry the font table defined.
    if (FDefaultFont >= 0 && FFonts.contains(FDefaultFont))
        FSink.DefaultFont(FFonts.value(FDefaultFont));
}

}  // namespace

// Exact, case-sensitive prefix; a leading blank makes it false.
bool IsRichText(QStringView Text) { return Text.startsWith(QLatin1String("{\\rtf")); }

bool IsRichText(const QByteArray& Bytes) { return Bytes.startsWith("{\\rtf"); }

void ParseRtf(QStringView Rtf, bool Strict, IRtfSink& Sink)
{
    // Each call gets a fresh parser, so no state carries over between documents.
    TParser parser(Rtf, Strict, Sink);
    parser.Run();
}
