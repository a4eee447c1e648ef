#include "composer/head/HeadNormaliser.h"
#include "composer/head/HeadExceptions.h"
#include "composer/head/HeadText.h"
#include "composer/head/TagCleaner.h"

using namespace HeadText;

namespace {

const QByteArray kPlaceholderTitle = "<title>Title Missing - Brevin</title>";

qsizetype LineStartOf(const QByteArray& t, qsizetype pos)
{
    if (pos <= 0) return 0;
    const qsizetype nl = t.lastIndexOf('\n', pos - 1);
    return nl + 1;
}

// A META tag that declares the page's charset (`<meta charset=...>` or the content type):
// browsers look for it in the first 1024 bytes only.
bool IsCharsetMetaLine(const QByteArray& line)
{
    const qsizetype start = FindCI(line, "<meta");
    if (start < 0 || !IsTagAt(line, start, "meta")) return false;
    char quote = 0;
    for (qsizetype i = start + 5; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') { quote = c; continue; }
        if (c == '>') return false;
        if (!IsSpace(c)) continue;
        qsizetype a = i + 1;
        while (a < line.size() && IsSpace(line[a])) ++a;
        if (StartsWithCI(line, "charset", a)) {
            qsizetype v = a + 7;
            while (v < line.size() && IsSpace(line[v])) ++v;
            if (v < line.size() && line[v] == '=') return true;
        }
        if (StartsWithCI(line, "http-equiv", a)) {
            qsizetype v = a + 10;
            while (v < line.size() && IsSpace(line[v])) ++v;
            if (v >= line.size() || line[v] != '=') continue;
            ++v;
            while (v < line.size() && (IsSpace(line[v]) || line[v] == '"' || line[v] == '\'')) ++v;
            if (StartsWithCI(line, "content-type", v)) return true;
        }
    }
    return false;
}

// The Dublin Core block's schema line, `<link rel=schema.dc ...>` (the value quoted or not).
bool IsSchemaLinkLine(const QByteArray& line)
{
    return ContainsCI(line, "<link")
        && (ContainsCI(line, "rel=schema.") || ContainsCI(line, "rel=\"schema.") || ContainsCI(line, "rel='schema."));
}

bool IsHeadStartLine(const QByteArray& line)
{
    return IsTagAt(line, 0, "head") && TagEnd(line, 0) == line.size();
}

// The title element starts its line (the shaping puts it there), so a "<title" inside
// another tag's value is not taken for it.
qsizetype TitleStartIn(const QByteArray& line)
{
    qsizetype p = 0;
    while (p < line.size() && IsSpace(line[p])) ++p;
    return IsTagAt(line, p, "title") ? p : -1;
}

bool IsDcMarkerLine(const QByteArray& line)
{
    return ContainsCI(line, DublinCoreMarkers::Start) || ContainsCI(line, DublinCoreMarkers::End)
        || ContainsCI(line, DublinCoreMarkers::GeneratedBy);
}

// The head tag of `t` (outside comments); throws when missing.
void LocateHeadTag(const QByteArray& t, const QString& file, qsizetype& tagStart, qsizetype& tagEnd, qsizetype& endTag)
{
    endTag = FindCI(t, "</head>");
    const qsizetype limit = endTag < 0 ? t.size() : endTag;
    const auto opaque = ScanOpaque(t, 0, limit);
    tagStart = FindTag(t, opaque, 0, limit, "head");
    tagEnd = tagStart < 0 ? -1 : TagEnd(t, tagStart, limit);
    if (tagStart < 0 || tagEnd < 0)
        throw EInvalidHTMLFile(HeadMessages::InvalidHtml(file, HeadMessages::MissingHead));
    endTag = FindCI(t, "</head>", tagEnd);
    if (endTag < 0)
        throw EInvalidHTMLFile(HeadMessages::InvalidHtml(file, HeadMessages::MissingHeadEnd));
}

// True when the "</head>" at `end` is text of something that goes on past it before the body
// at `body`: a comment, script, style or noscript element closed only after it, or a tag
// (a quoted attribute value). Cutting the head there would write into that text.
bool HeadEndInsideMarkup(const QByteArray& page, qsizetype end, qsizetype body)
{
    const auto opaque = ScanOpaque(page, 0, end);
    if (!opaque.isEmpty() && !opaque.last().Terminated) {
        const auto kind = opaque.last().kind;
        const QByteArray closer = kind == TOpaque::Comment ? "-->"
            : kind == TOpaque::Script                      ? "</script"
            : kind == TOpaque::Style                       ? "</style"
            : kind == TOpaque::NoScript                    ? "</noscript"
                                                           : "</template";
        // An element never closed before the body runs to "</head>" (an unclosed later script).
        return FindCI(page, closer, end, body) >= 0;
    }
    qsizetype i = opaque.isEmpty() ? 0 : opaque.last().End;
    while (true) {
        const qsizetype lt = page.indexOf('<', i);
        if (lt < 0 || lt >= end) return false;
        const char next = Lower(lt + 1 < page.size() ? page[lt + 1] : '\0');
        if (!((next >= 'a' && next <= 'z') || next == '/' || next == '!' || next == '?')) {
            i = lt + 1;
            continue;
        }
        const qsizetype te = TagEnd(page, lt, body);
        if (te < 0) return false;
        if (te > end) return true;
        i = te;
    }
}

}

qsizetype THeadNormaliser::HeadSectionEnd(const QByteArray& page, const QString& file)
{
    const qsizetype body = FindBodyStart(page);
    if (body < 0)
        throw EInvalidHTMLFile(HeadMessages::InvalidHtml(file, HeadMessages::MissingBody));
    qsizetype length = 0;
    const qsizetype end = FindHeadEndTag(page, 0, body, &length);
    if (end < 0 || HeadEndInsideMarkup(page, end, body))
        throw EInvalidHTMLFile(HeadMessages::InvalidHtml(file, HeadMessages::MissingHeadEnd));
    return end + length;
}

void THeadNormaliser::ExtractHeadSection()
{
    const qsizetype end = HeadSectionEnd(FBuf.Original(), File());
    QByteArray head = FBuf.Original().left(end);
    // "</head >": the shaped head ends in "</head>" (in the tag's own letter case).
    const qsizetype tag = head.lastIndexOf('<');
    if (head.size() - tag > 7) head = head.left(tag + 6) + '>';
    FBuf.SetText(head);
}

void THeadNormaliser::SetCRLFLineBreaks()
{
    // The buffer already ends lines at CR LF, CR and LF; writing uses the page's own break.
    FBuf.SetText(FBuf.Text());
}

int THeadNormaliser::HeadLine(const TPageBuffer& buffer)
{
    for (int i = 0; i < buffer.Count(); ++i)
        if (IsHeadStartLine(buffer.Get(i))) return i;
    return -1;
}

int THeadNormaliser::HeadEndLine(const TPageBuffer& buffer)
{
    const int h = HeadLine(buffer);
    return h < 0 ? -1 : buffer.IndexOf("</head>", h + 1);
}

QList<int> THeadNormaliser::OpaqueGroups(const TPageBuffer& buffer)
{
    const auto& lines = buffer.Lines();
    QList<int> groups(lines.size(), -1);
    const int h = HeadLine(buffer);
    const int e = h < 0 ? -1 : buffer.IndexOf("</head>", h + 1);
    if (h < 0 || e < 0) return groups;
    QList<qsizetype> offsets(lines.size() + 1, 0);
    for (qsizetype i = 0; i < lines.size(); ++i) offsets[i + 1] = offsets[i] + lines[i].size() + 1;
    const QByteArray t = buffer.Text();
    const auto opaque = ScanOpaque(t, offsets[h + 1], offsets[e]);
    qsizetype r = 0;
    for (int i = h + 1; i < e; ++i) {
        const qsizetype ls = offsets[i];
        const qsizetype le = ls + lines[i].size();
        while (r < opaque.size() && opaque[r].End <= ls) ++r;
        if (r < opaque.size() && opaque[r].Start <= le) groups[i] = int(r);
    }
    return groups;
}

void THeadNormaliser::SetUpHeadBlock(qsizetype& headStart, qsizetype& headEnd)
{
    QByteArray t = FBuf.Text();
    // No blanks before "</head>".
    for (qsizetype p = FindCI(t, "</head>"); p >= 0; p = FindCI(t, "</head>", p + 7)) {
        qsizetype s = p;
        while (s > 0 && t[s - 1] == ' ') --s;
        if (s < p) { t.remove(s, p - s); p = s; }
    }

    qsizetype tagStart, tagEnd, endTag;
    LocateHeadTag(t, File(), tagStart, tagEnd, endTag);
    // The head start tag on a line of its own.
    if (tagEnd >= t.size() || t[tagEnd] != '\n') t.insert(tagEnd, '\n');
    if (LineStartOf(t, tagStart) != tagStart) { t.insert(tagStart, '\n'); ++tagStart; ++tagEnd; }
    headStart = tagEnd;
    // "</head>" on a line of its own.
    endTag = FindCI(t, "</head>", headStart);
    if (endTag < 0)
        throw EInvalidHTMLFile(HeadMessages::InvalidHtml(File(), HeadMessages::MissingHeadEnd));
    if (endTag + 7 < t.size() && t[endTag + 7] != '\n') t.insert(endTag + 7, '\n');
    if (t[endTag - 1] != '\n') { t.insert(endTag, '\n'); ++endTag; }

    // Comments, scripts and styles start and end their lines; the first script and style
    // element of the head must be closed.
    const auto opaque = ScanOpaque(t, headStart, endTag);
    for (auto kind : {TOpaque::Script, TOpaque::Style}) {
        for (const auto& o : opaque) {
            if (o.kind != kind) continue;
            if (!o.Terminated)
                throw EInvalidHTMLFile(HeadMessages::InvalidHtml(
                    File(), kind == TOpaque::Script ? HeadMessages::MissingScriptEnd : HeadMessages::MissingStyleEnd));
            break;
        }
    }
    // Where line breaks go: before an element with text before it on its line, after one with
    // text after it (up to the line's end or the next element, which gets its own break). Only
    // the blanks next to each element are looked at, and the text is built once, so a head of
    // thousands of elements on one line takes linear time.
    QList<qsizetype> breaks;
    for (qsizetype k = 0; k < opaque.size(); ++k) {
        const auto& o = opaque[k];
        qsizetype b = o.Start;
        while (b > 0 && t[b - 1] != '\n' && IsSpace(t[b - 1])) --b;
        if (b > 0 && t[b - 1] != '\n') breaks.append(o.Start);
        if (o.End < endTag) {
            const qsizetype bound = k + 1 < opaque.size() ? opaque[k + 1].Start : t.size();
            qsizetype a = o.End;
            while (a < bound && t[a] != '\n' && IsSpace(t[a])) ++a;
            if (a < bound && t[a] != '\n') breaks.append(o.End);
        }
    }
    if (!breaks.isEmpty()) {
        QByteArray u;
        u.reserve(t.size() + breaks.size());
        qsizetype from = 0;
        for (const qsizetype at : breaks) {
            u += QByteArrayView(t).sliced(from, at - from);
            u += '\n';
            from = at;
        }
        u += QByteArrayView(t).sliced(from);
        t = std::move(u);
    }
    FBuf.SetText(t);
    const QByteArray shaped = FBuf.Text();
    headEnd = FindCI(shaped, "</head>", headStart);
}

void THeadNormaliser::FormatTitleLine(qsizetype, qsizetype& headEnd)
{
    QByteArray t = FBuf.Text();
    qsizetype tagStart, tagEnd, endTag;
    LocateHeadTag(t, File(), tagStart, tagEnd, endTag);
    const auto opaque = ScanOpaque(t, 0, endTag);
    const qsizetype p = FindTag(t, opaque, tagEnd, endTag, "title");
    if (p < 0) {
        const bool lineEnds = tagEnd < t.size() && t[tagEnd] == '\n';
        t.insert(tagEnd, "\n" + kPlaceholderTitle + (lineEnds ? "" : "\n"));
        FBuf.SetText(t);
        FCtx.AddLog(QString());
        FCtx.AddLog(QStringLiteral("Warning, Title Missing, Inserted temp, ") + FCtx.Now());
        headEnd = FindCI(FBuf.Text(), "</head>", tagEnd);
        return;
    }
    const qsizetype te = TagEnd(t, p, endTag);
    const qsizetype close = te < 0 ? -1 : FindCI(t, "</title>", te, endTag);
    if (close < 0) {
        if (FCtx.Writing) throw EInvalidMetaTag(HeadMessages::TitleNotClosed());
        if (!FTitleUnclosed) {
            FCtx.AddLog(QString());
            FCtx.AddLog(QStringLiteral("*** TITLE ERROR /REQUIRES ATTENTION**** Missing '</title>'") + File()
                        + QStringLiteral(" : FILE WILL BE UPDATED,  ") + FCtx.Now());
            FCtx.AddLog(QString());
        }
        FTitleUnclosed = true;
        return;
    }
    FTitleUnclosed = false;
    const QByteArray inner = t.mid(te, close - te);
    if (inner.contains('<'))
        throw EInvalidMetaTag(HeadMessages::TitleImproperlyEnded());
    QByteArray element = t.mid(p, close + 8 - p);
    element.replace("\r", "");
    element.replace('\n', ' ');
    t.replace(p, close + 8 - p, "\n" + element + "\n");
    FBuf.SetText(t);
    headEnd = FindCI(FBuf.Text(), "</head>", tagEnd);
    if (inner.isEmpty())
        throw EInvalidMetaTag(HeadMessages::TitleEmpty(File()));
}

void THeadNormaliser::PositionTitleLine()
{
    const int h = HeadLine(FBuf);
    const int e = h < 0 ? -1 : FBuf.IndexOf("</head>", h + 1);
    if (h < 0 || e < 0) return;
    const auto groups = OpaqueGroups(FBuf);
    for (int i = h + 1; i < e; ++i) {
        if (groups[i] >= 0 || TitleStartIn(FBuf.Get(i)) < 0) continue;
        if (i != h + 1) {
            auto lines = FBuf.Lines();
            lines.move(i, h + 1);
            FBuf.SetLines(std::move(lines));
        }
        return;
    }
}

void THeadNormaliser::SetUpMetaLines()
{
    qsizetype headStart = 0, headEnd = 0;
    FCtx.Status(QStringLiteral("Positioning Head Block..."));
    SetUpHeadBlock(headStart, headEnd);
    FCtx.Status(QStringLiteral("Correcting Formating - Title Line..."));
    FormatTitleLine(headStart, headEnd);
    FCtx.Status(QStringLiteral("Positioning Title Line..."));
    PositionTitleLine();
    FCtx.Status(QStringLiteral("Look for Link section..."));
    const int h = HeadLine(FBuf);
    const int e = h < 0 ? -1 : FBuf.IndexOf("</head>", h + 1);
    if (h < 0 || e < 0)
        throw EInvalidHTMLFile(HeadMessages::InvalidHtml(File(), h < 0 ? HeadMessages::MissingHead : HeadMessages::MissingHeadEnd));
    FCtx.Status(QStringLiteral("Looking for HTML 4.0 (Possible Values) ..."));

    // Join each run of ordinary head lines and split it again one tag a line; the lines of
    // comments, scripts and styles stay as they are, and every run goes back in its place.
    const auto groups = OpaqueGroups(FBuf);
    const auto& lines = FBuf.Lines();
    QList<QByteArray> out;
    out.reserve(lines.size() + 8);
    for (int i = 0; i <= h; ++i) out.append(lines[i]);
    QByteArray joined;
    auto flush = [&] {
        if (joined.isEmpty()) return;
        FCtx.Status(QStringLiteral("Completing "));
        out.append(TagCleaner::CleanJoined(joined));
        joined.clear();
    };
    for (int i = h + 1; i < e; ++i) {
        if (groups[i] >= 0) {
            flush();
            out.append(lines[i]);
            continue;
        }
        const QByteArray part = lines[i].trimmed();
        if (part.isEmpty()) continue;
        if (!joined.isEmpty()) joined += ' ';
        joined += part;
    }
    flush();
    for (qsizetype i = e; i < lines.size(); ++i) out.append(lines[i]);
    FBuf.SetLines(std::move(out));

    FCtx.Status(QStringLiteral("Completing <Head> section formatting"));
    PositionTitleLine();
    PositionLines();
}

void THeadNormaliser::PositionLines()
{
    FBuf.SetText(FBuf.Text());
    const int h = HeadLine(FBuf);
    const int e = h < 0 ? -1 : FBuf.IndexOf("</head>", h + 1);
    if (h < 0 || e < 0) return;
    const auto groups = OpaqueGroups(FBuf);
    const auto& lines = FBuf.Lines();
    const int anchor = std::min(h + 2, e);
    QList<QByteArray> charset, pics, metas, dc, others;
    bool afterDc = false;
    bool afterDcLink = false;
    for (int i = anchor; i < e; ++i) {
        const QByteArray& line = lines[i];
        const int g = groups[i];
        if (g >= 0) {
            const bool single = (i == anchor || groups[i - 1] != g) && (i + 1 >= e || groups[i + 1] != g);
            if (!(single && IsDcMarkerLine(line))) others.append(line);
            afterDc = afterDcLink = false;
            continue;
        }
        if (ContainsCI(line, "<meta http-equiv=\"PICS-Label\"")) {
            pics.prepend(line);
        } else if (IsCharsetMetaLine(line)) {
            charset.append(line);
        } else if (ContainsCI(line, "<meta name=\"DC.")) {
            dc.append(line);
            afterDc = true;
            afterDcLink = false;
            continue;
        } else if (IsDcMarkerLine(line)) {
            // an old marker or generated-by comment: a fresh pair is set below
        } else if ((afterDc && ContainsCI(line, "<link")) || (afterDcLink && IsSchemaLinkLine(line))) {
            // the LINK line of the DC line above (whatever its relation), and the block's
            // schema line after such a LINK line
            dc.append(line);
            afterDcLink = afterDc;
            afterDc = false;
            continue;
        } else if (ContainsCI(line, "<meta")) {
            metas.append(line);
        } else if (!line.trimmed().isEmpty()) {
            others.append(line);
        }
        afterDc = afterDcLink = false;
    }
    QList<QByteArray> out;
    out.reserve(lines.size() + 2);
    for (int i = 0; i < anchor; ++i) out.append(lines[i]);
    out.append(charset);
    out.append(pics);
    out.append(metas);
    out.append(QByteArray(DublinCoreMarkers::Start));
    out.append(dc);
    out.append(QByteArray(DublinCoreMarkers::End));
    out.append(others);
    for (qsizetype i = e; i < lines.size(); ++i) out.append(lines[i]);
    FBuf.SetLines(std::move(out));
}

QByteArray THeadNormaliser::ReplaceHeadSection(const QByteArray& pageBytes, const QString& path) const
{
    // The head runs through its "</head>" line (a value that merely mentions "</head>" on
    // another line must not cut it short).
    const int e = HeadEndLine(FBuf);
    QByteArray head;
    qsizetype p = -1;
    if (e >= 0) {
        TPageBuffer upTo;
        upTo.LineBreak = FBuf.LineBreak;
        upTo.SetLines(FBuf.Lines().mid(0, e + 1));
        head = upTo.JoinedBytes();
        p = head.size() - 7;
    } else {
        head = FBuf.JoinedBytes();
        p = FindCI(head, "</head>");
    }
    if (p < 0)
        throw EInvalidHTMLFile(HeadMessages::InvalidHtml(path, HeadMessages::MissingHeadEnd));
    const qsizetype oldEnd = HeadSectionEnd(pageBytes, path);
    QByteArray out;
    out.reserve(p + 7 + pageBytes.size() - oldEnd);
    out += QByteArrayView(head).first(p + 7);
    out += QByteArrayView(pageBytes).sliced(oldEnd);
    return out;
}

bool THeadNormaliser::TitleText(QByteArray& text) const
{
    const QByteArray t = FBuf.Text();
    const qsizetype endTag = FindCI(t, "</head>");
    if (endTag < 0) return false;
    const auto opaque = ScanOpaque(t, 0, endTag);
    const qsizetype hs = FindTag(t, opaque, 0, endTag, "head");
    const qsizetype he = hs < 0 ? -1 : TagEnd(t, hs, endTag);
    if (he < 0) return false;
    const qsizetype p = FindTag(t, opaque, he, endTag, "title");
    if (p < 0) return false;
    const qsizetype te = TagEnd(t, p, endTag);
    if (te < 0) { text.clear(); return true; }
    qsizetype close = FindCI(t, "</title>", te, endTag);
    if (close < 0) close = t.indexOf('\n', te);
    text = t.mid(te, close - te);
    return true;
}
