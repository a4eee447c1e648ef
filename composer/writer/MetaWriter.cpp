/*
 * Writes the composed tags into a page's head. ComposePage loads the page into a line buffer and
 * lets THeadNormaliser shape the head. It then removes listed blank tags and sets the title text.
 * Through THeadIndex it replaces or inserts PICS labels, META, LINK and other lines. Finally it
 * repositions lines, writes the Dublin Core tags, puts the head back into the page and fills
 * pointer pages. WriteTags reads the file, composes it, writes it back and logs the outcome.
 * ListBlankTags builds the prefixes of empty tags, in the form ComposePage matches against
 * FSettings.BlankTagList.
 */
#include "composer/writer/MetaWriter.h"
#include "composer/dublincore/DcBlock.h"
#include "composer/files/CopyFile.h"
#include "composer/head/HeadExceptions.h"
#include "composer/head/HeadNormaliser.h"
#include "composer/head/HeadText.h"
#include "composer/head/TagCleaner.h"
#include "composer/reader/MetaTagParser.h"
#include "composer/reader/PicsServices.h"
#include "composer/writer/PointerFill.h"
#include "composer/writer/XhtmlForm.h"

#include <QRegularExpression>

using namespace HeadText;

namespace {

struct TParsedLine {
    bool Meta = false;
    QString Kind, Name, Content;
};

TParsedLine ParseLine(const QString& line)
{
    TParsedLine p;
    try {
        // ParseMetaTag throws EInvalidMetaTag on a line it cannot read as a META tag. That is
        // swallowed here, leaving Meta false and the fields empty, so any line can be asked about.
        ParseMetaTag(line, p.Kind, true, p.Content, p.Name);
        p.Meta = true;
    } catch (const EInvalidMetaTag&) {
    }
    return p;
}

// The shaped head of the buffer as line indexes and opaque flags.
struct THead {
    int Head = -1, End = -1;
    QList<int> Groups;
    static THead Of(const TPageBuffer& b)
    {
        THead h;
        h.Head = THeadNormaliser::HeadLine(b);
        h.End = h.Head < 0 ? -1 : b.IndexOf("</head>", h.Head + 1);
        // Both markers must exist, so every user of THead may assume Head < End.
        if (h.Head < 0 || h.End < 0)
            throw EInvalidMetaTag(QStringLiteral("Unable to locate <HEAD> tag"));
        h.Groups = THeadNormaliser::OpaqueGroups(b);
        return h;
    }
    // A negative group means the line belongs to no opaque group. Only such lines are read,
    // replaced or removed.
    bool Free(int i) const { return Groups[i] < 0; }
};

// The line is cleaned and rejoined into the form the normaliser gives existing head lines, so the
// byte comparison against them in ComposePage can match.
QByteArray CleanLine(const QByteArray& line) { return TagCleaner::CleanJoined(line).join('\n'); }

// The head lines with their parsed META tags, kept in step with the buffer while the
// writers replace and insert lines (each line is parsed once).
class THeadIndex {
public:
    THeadIndex(TPageBuffer& b, TPageCodec codec) : FBuf(b), FCodec(codec), FHead(THead::Of(b))
    {
        for (int i = 0; i < FHead.End; ++i) FParsed.append(Parse(i));
    }
    int Head() const { return FHead.Head; }
    int End() const { return FHead.End; }
    bool Free(int i) const { return FHead.Free(i); }
    const TParsedLine& Parsed(int i) const { return FParsed[i]; }
    const QByteArray& Line(int i) const { return FBuf.Get(i); }
    // Writes `line` over the first free head line from Head() + fromOffset that `matches`
    // accepts, else inserts it before "</head>".
    template <typename Match>
    void ReplaceOrInsert(const QByteArray& line, int fromOffset, Match matches)
    {
        for (int i = std::max(FHead.Head + fromOffset, FHead.Head + 1); i < FHead.End; ++i) {
            // Only the first accepted line is replaced; later duplicates stay.
            if (FHead.Free(i) && matches(FParsed[i])) {
                FBuf.Put(i, line);
                FParsed[i] = Parse(i);
                return;
            }
        }
        Insert(line);
    }
    void Insert(const QByteArray& line)
    {
        // Inserting at End pushes "</head>" down one line. Groups and FParsed gain an entry at the
        // same index, so all three lists stay aligned.
        FBuf.Insert(FHead.End, line);
        FHead.Groups.insert(FHead.End, -1);
        FParsed.insert(FHead.End, Parse(FHead.End));
        ++FHead.End;
    }

private:
    TParsedLine Parse(int i) const
    {
        // Only free lines after the head line that contain "<meta", in any letter case, are
        // decoded and parsed.
        if (i <= FHead.Head || !FHead.Free(i) || !ContainsCI(FBuf.Get(i), "<meta")) return {};
        return ParseLine(FCodec.Decode(FBuf.Get(i)));
    }
    TPageBuffer& FBuf;
    TPageCodec FCodec;
    THead FHead;
    QList<TParsedLine> FParsed;
};

void RemoveFirst(TPageBuffer& b, const std::function<bool(const QByteArray&)>& matches)
{
    // The head is located again on each call, because earlier deletions shift the lines.
    const THead h = THead::Of(b);
    for (int i = h.Head + 1; i < h.End; ++i)
        if (h.Free(i) && matches(b.Get(i))) {
            b.Delete(i);
            return;
        }
}

}

QStringList ListBlankTags(const TTagSources& s, bool customPageShown)
{
    QStringList out;
    // With several files selected, no blank tags are listed.
    if (s.MultipleFiles) return out;
    auto add = [&](bool blank, const QString& prefix) {
        if (blank) out << prefix;
    };
    const auto pics = PicsServices::Prefixes();
    add(s.Title.isEmpty(), QStringLiteral("<meta http-equiv=\"title\""));
    // Prefixes 0, 1 and 2 are the PICS services for RSAC, Safe Surf and WEBURBIA.
    add(s.Rsac.isEmpty(), pics[0]);
    add(s.Ssurf.isEmpty(), pics[1]);
    add(s.Weburbia.isEmpty(), pics[2]);
    // Keywords count as blank only when every entry is empty.
    bool noKeyWords = true;
    for (const auto& k : s.KeyWords)
        if (!k.isEmpty()) noKeyWords = false;
    add(noKeyWords, QStringLiteral("<meta name=\"keywords\""));
    add(s.Generator.isEmpty(), QStringLiteral("<meta name=\"generator\""));
    add(!s.Pragma, QStringLiteral("<meta http-equiv=\"pragma\""));
    add(s.Revisit.isEmpty(), QStringLiteral("<meta name=\"revisit-after\""));
    add(s.Classification.isEmpty(), QStringLiteral("<meta name=\"classification\""));
    add(s.Description.isEmpty(), QStringLiteral("<meta name=\"description\""));
    add(s.Robots.isEmpty(), QStringLiteral("<meta name=\"robots\""));
    add(s.Distribution.isEmpty(), QStringLiteral("<meta name=\"distribution\""));
    add(s.Rating.isEmpty(), QStringLiteral("<meta name=\"rating\""));
    add(s.Copyright.isEmpty(), QStringLiteral("<meta name=\"copyright\""));
    add(s.Author.isEmpty(), QStringLiteral("<meta name=\"author\""));
    add(s.Replyto.isEmpty(), QStringLiteral("<meta http-equiv=\"reply-to\""));
    add(s.Refresh.isEmpty(), QStringLiteral("<meta http-equiv=\"refresh\""));
    add(s.Language.isEmpty(), QStringLiteral("<meta name=\"language\""));
    add(s.BullDate.isEmpty(), QStringLiteral("<meta http-equiv=\"bulletin-date\""));
    add(s.BullText.isEmpty(), QStringLiteral("<meta http-equiv=\"bulletin-text\""));
    add(s.Expires.isEmpty(), QStringLiteral("<meta http-equiv=\"expires\""));
    // Custom rows count only while the custom page is shown outside admin mode. A row is blank
    // when its tag has text and its value is only spaces.
    if (customPageShown && !s.AdminMode)
        for (const auto& [tag, value] : s.CustomRows)
            if (!tag.trimmed().isEmpty() && value.trimmed().isEmpty())
                out << QStringLiteral("<meta name=\"") + tag.trimmed() + u'"';
    return out;
}

QByteArray TMetaWriter::ComposePage(const QString& path, const QByteArray& page)
{
    const TComposedTags& tags = *FSettings.Tags;
    TPageBuffer b;
    b.LoadFromBytes(page);
    const TPageCodec codec = TPageCodec::Detect(page);
    // On an XHTML page every written tag is well-formed XML.
    const bool xhtml = IsXhtmlPage(page);
    auto form = [xhtml](const QString& line) { return xhtml ? XhtmlLine(line) : line; };
    // This is a copy, so the member context keeps its own CurrentFile and Writing. FCtx itself is
    // passed on to FillPointerPage.
    THeadContext ctx = FCtx;
    ctx.CurrentFile = path;
    ctx.Writing = true;
    THeadNormaliser norm(b, ctx);
    norm.ExtractHeadSection();
    norm.SetCRLFLineBreaks();
    norm.SetUpMetaLines();

    // Blank tags.
    if (FSettings.RemoveBlanks && FSettings.SingleFile) {
        // A prefix such as <meta name="author" gives kind "name" and name "author". A prefix that
        // does not end at a quote never matches, so it removes nothing.
        static const QRegularExpression kPrefix(QStringLiteral("^<meta (name|http-equiv)=\"(.*)\"$"), QRegularExpression::CaseInsensitiveOption);
        for (const auto& prefix : FSettings.BlankTagList) {
            // A PICS prefix is matched by the rating service of the label rather than by its name.
            const int service = PicsServices::Prefixes().indexOf(prefix);
            const auto m = kPrefix.match(prefix);
            // Each listed prefix removes at most one line.
            RemoveFirst(b, [&](const QByteArray& raw) {
                const TParsedLine p = ParseLine(codec.Decode(raw));
                if (!p.Meta) return false;
                if (service >= 0)
                    return p.Name.compare(QLatin1String("PICS-Label"), Qt::CaseInsensitive) == 0
                        && PicsServices::ServiceOfLabel(p.Content) == service;
                return m.hasMatch() && p.Kind.compare(m.captured(1), Qt::CaseInsensitive) == 0
                    && p.Name.compare(m.captured(2), Qt::CaseInsensitive) == 0;
            });
        }
    }
    // Title.
    if (FSettings.SingleFile && !FSettings.Title.isEmpty()) {
        const THead h = THead::Of(b);
        for (int i = h.Head + 1; i < h.End; ++i) {
            if (!h.Free(i)) continue;
            QByteArray line = b.Get(i);
            qsizetype p = FindCI(line, "<title");
            while (p >= 0 && !IsTagAt(line, p, "title")) p = FindCI(line, "<title", p + 1);
            if (p < 0) continue;
            const qsizetype te = TagEnd(line, p);
            const qsizetype close = te < 0 ? -1 : FindCI(line, "</title>", te);
            // A title opened on a line must be closed on the same line, or the page is refused.
            if (close < 0) throw EInvalidMetaTag(HeadMessages::TitleNotClosed());
            // Only the text between the opening tag's end and "</title>" is replaced, so
            // attributes on <title> remain. Only the first free title line is changed.
            line.replace(te, close - te, codec.Encode(EscapeValue(FSettings.Title)));
            b.Put(i, line);
            break;
        }
    }
    // The index is built after the removals and the title, because it parses each line once and
    // would not see their changes.
    THeadIndex head(b, codec);
    // PICS labels, matched by their rating service.
    for (const auto& l : tags.PicsTagList) {
        if (l.isEmpty()) continue;
        const TParsedLine np = ParseLine(l);
        // The new label's content is decoded before lookup. Labels whose service is not recognised
        // are neither replaced nor inserted.
        const int service = np.Meta ? PicsServices::ServiceOfLabel(DecodeEntities(np.Content)) : -1;
        if (service < 0) continue;
        head.ReplaceOrInsert(codec.Encode(form(l)), 2, [&](const TParsedLine& p) {
            return p.Meta && p.Name.compare(QLatin1String("PICS-Label"), Qt::CaseInsensitive) == 0
                && PicsServices::ServiceOfLabel(p.Content) == service;
        });
    }
    // META lines, matched by kind and name.
    for (const auto& l : tags.MetaTagList) {
        if (l.isEmpty()) continue;
        const TParsedLine np = ParseLine(l);
        if (!np.Meta) continue;
        head.ReplaceOrInsert(codec.Encode(form(l)), 1, [&](const TParsedLine& p) {
            // Kind and name are compared without letter case, so a new name="Author" line replaces
            // an existing NAME="author" line.
            return p.Meta && p.Kind.compare(np.Kind, Qt::CaseInsensitive) == 0 && p.Name.compare(np.Name, Qt::CaseInsensitive) == 0;
        });
    }
    // LINK lines, compared in the form the normaliser gives them.
    for (const auto& l : tags.LinkTagList) {
        if (l.isEmpty()) continue;
        const QByteArray cleaned = CleanLine(codec.Encode(form(l)));
        bool present = false;
        // A LINK line counts as present only when a free head line equals it byte for byte.
        for (int i = head.Head() + 1; i < head.End() && !present; ++i) present = head.Free(i) && head.Line(i) == cleaned;
        if (!present) head.Insert(cleaned);
    }
    // Other lines, compared without letter case.
    for (const auto& l : tags.MiscTagList) {
        if (l.isEmpty()) continue;
        const QByteArray line = codec.Encode(form(l));
        bool present = false;
        // Each head line is trimmed and compared with the new line, letter case ignored.
        for (int i = head.Head() + 1; i < head.End() && !present; ++i) present = EqualsCI(head.Line(i).trimmed(), line);
        if (!present) head.Insert(line);
    }
    // Lines are repositioned only after every insertion, since insertions all go before "</head>".
    norm.PositionTitleLine();
    norm.PositionLines();
    QStringList dcLines;
    for (const auto& l : tags.DCTagList) dcLines << form(l);
    WriteDCTags(b, codec, dcLines);
    QByteArray out = norm.ReplaceHeadSection(page, path);
    // The pointer-folder prefix is compared without letter case, and an empty pointer folder never
    // matches.
    if (path.startsWith(FSettings.PointerFolder, Qt::CaseInsensitive) && !FSettings.PointerFolder.isEmpty())
        FillPointerPage(out, path, codec, b.LineBreak, FSettings.PointerPaths, FSettings.PointerBodyTags, tags.Preview, FCtx);
    return out;
}

bool TMetaWriter::WriteTags(const QString& path)
{
    // An empty path throws before any file is read.
    if (path.isEmpty()) throw ENoFile(HeadMessages::NoFileToLoad());
    // The read runs outside the try, so a failing read is not caught or logged here.
    const QByteArray page = FFiles.ReadFile(path);
    try {
        const QByteArray out = ComposePage(path, page);
        FFiles.WriteFile(path, out);
    } catch (const Exception& e) {
        // Only invalid HTML, invalid META and file errors are logged and answered false; any other
        // exception propagates. The log line has the form "<path> : fail, <message>, <time>".
        if (!dynamic_cast<const EInvalidHTMLFile*>(&e) && !dynamic_cast<const EInvalidMetaTag*>(&e)
            && !IsFileError(e))
            throw;
        FCtx.AddLog(path + QStringLiteral(" : fail, ") + e.Message() + QStringLiteral(", ") + FCtx.Now());
        return false;
    }
    FCtx.AddLog(path + QStringLiteral(" : Success, ") + FCtx.Now());
    return true;
}
