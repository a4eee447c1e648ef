/*
 * Provides the case-insensitive byte search and the tag scanning that the head code relies on.
 * FindCI is the base search. IsTagAt and TagEnd recognise a tag and find its closing '>', skipping
 * quoted values that follow an '='. ScanOpaque lists the comments and raw-text elements in a
 * range, so FindTag and InOpaque can pass over matches inside them. FindHeadEndTag and
 * FindBodyStart locate the boundaries where the normaliser cuts the page. A negative `to`, or one
 * past the end, means the end of the text.
 */
#include "composer/head/HeadText.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace HeadText {

qsizetype FindCI(const QByteArray& text, const QByteArray& what, qsizetype from, qsizetype to)
{
    const qsizetype n = (to < 0 || to > text.size()) ? text.size() : to;
    const qsizetype m = what.size();
    if (from < 0) from = 0;
    // An empty needle matches at `from` when `from` is still inside the range.
    if (m == 0) return from <= n ? from : -1;
    const char* t = text.constData();
    const char* w = what.constData();
    const char first = Lower(w[0]);
    // A candidate byte must equal either case form of the first needle byte; only ASCII letters
    // get a second form.
    const char firstUp = (first >= 'a' && first <= 'z') ? char(first - 32) : first;
    auto matchesAt = [&](qsizetype i) {
        // Comparison starts at k = 1 because the candidate test already matched the first byte;
        // there is no bound check here, so callers only pass positions with at + m <= n.
        qsizetype k = 1;
        while (k < m && Lower(t[i + k]) == Lower(w[k])) ++k;
        return k == m;
    };
    qsizetype i = from;
#if defined(__SSE2__)
    // Candidates for the first character sixteen bytes a step (pages run to megabytes and
    // the head code searches them often).
    const __m128i lo = _mm_set1_epi8(first), up = _mm_set1_epi8(firstUp);
    // Each step loads 16 bytes and compares them with both case forms; movemask sets one bit per
    // hit. For example, 'h' at offset 9 and 'H' at offset 3 give mask 0x208. ctz takes 3 first,
    // and mask &= mask - 1 then leaves 9.
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lo), _mm_cmpeq_epi8(v, up))));
        while (mask) {
            const qsizetype at = i + __builtin_ctz(mask);
            // Candidates come in rising order, so once one would run past n, every later one would
            // too.
            if (at + m > n) return -1;
            if (matchesAt(at)) return at;
            mask &= mask - 1;
        }
    }
#endif
    // Checks the remaining bytes (fewer than 16 after the SSE2 loop), or the whole range when SSE2
    // is not available.
    for (; i + m <= n; ++i) {
        if (t[i] != first && t[i] != firstUp) continue;
        if (matchesAt(i)) return i;
    }
    return -1;
}

bool ContainsCI(const QByteArray& text, const QByteArray& what) { return FindCI(text, what) >= 0; }

bool EqualsCI(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool StartsWithCI(const QByteArray& text, const QByteArray& prefix, qsizetype at)
{
    // A prefix that would run past the text's end fails; an empty prefix matches at any position
    // up to the size.
    if (at < 0 || at + prefix.size() > text.size()) return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (Lower(text[at + i]) != Lower(prefix[i])) return false;
    return true;
}

bool IsTagAt(const QByteArray& text, qsizetype at, const QByteArray& name)
{
    if (at < 0 || at >= text.size() || text[at] != '<') return false;
    if (!StartsWithCI(text, name, at + 1)) return false;
    const qsizetype after = at + 1 + name.size();
    // A name that ends exactly at the text's end still counts, so a page cut short right after
    // "<head" is recognised.
    if (after >= text.size()) return true;
    const char c = text[after];
    // The next byte must end the name, so "<header" is not taken for "head".
    return IsSpace(c) || c == '>' || c == '/';
}

qsizetype TagEnd(const QByteArray& text, qsizetype at, qsizetype to)
{
    const qsizetype n = (to < 0 || to > text.size()) ? text.size() : to;
    bool afterEquals = false;
    // Returns the index just after the closing '>', or -1 when there is none before n; for `<a
    // title="x>y">` the '>' inside the quotes is skipped.
    for (qsizetype i = at + 1; i < n; ++i) {
        const char c = text[i];
        if (c == '>') return i + 1;
        if (c == '=') { afterEquals = true; continue; }
        if (IsSpace(c)) continue;
        if ((c == '"' || c == '\'') && afterEquals) {
            const qsizetype close = text.indexOf(c, i + 1);
            // A quote whose closing mark lies at or past n is treated as an ordinary byte, and
            // scanning continues inside it.
            if (close >= 0 && close < n) i = close;
        }
        // Any other non-space byte clears the '=' state, so `a= "x"` is skipped as a value but the
        // quote in `a=b"` is not.
        afterEquals = false;
    }
    return -1;
}

namespace {
// End of an element whose content is raw text: just after the ">" of its end tag.
qsizetype RawElementEnd(const QByteArray& text, qsizetype contentStart, qsizetype to, const QByteArray& endTag)
{
    qsizetype p = contentStart;
    while (true) {
        p = FindCI(text, endTag, p, to);
        if (p < 0) return -1;
        const qsizetype after = p + endTag.size();
        // An end tag that reaches `to` counts as unclosed.
        if (after >= to) return -1;
        const char c = text[after];
        if (c == '>' ) return after + 1;
        if (IsSpace(c) || c == '/') {
            const qsizetype gt = text.indexOf('>', after);
            return (gt >= 0 && gt < to) ? gt + 1 : -1;
        }
        // A longer name such as "</scripts" is not this element's end tag; the search resumes
        // after it.
        p = after;
    }
}
// End of a template element: templates nest, so the end tag is the one that closes the
// template whose content starts at `contentStart`.
qsizetype TemplateEnd(const QByteArray& text, qsizetype contentStart, qsizetype to)
{
    int depth = 1;
    qsizetype p = contentStart;
    while (true) {
        p = FindCI(text, "template", p, to);
        if (p < 0) return -1;
        // Only "template" preceded directly by '<' or "</" is a tag; the word anywhere else is
        // passed over.
        const qsizetype lt = p > 0 && text[p - 1] == '<' ? p - 1 : p > 1 && text[p - 1] == '/' && text[p - 2] == '<' ? p - 2 : -1;
        p += 8;
        if (lt < 0) continue;
        if (text[lt + 1] != '/') {
            if (IsTagAt(text, lt, "template")) ++depth;
            continue;
        }
        if (!IsTagAt(text, lt, "/template")) continue;
        const qsizetype gt = text.indexOf('>', p);
        if (gt < 0 || gt >= to) return -1;
        // Every "<template" tag raises the depth and every "</template" lowers it; the end tag
        // that brings the depth to 0 closes the outer element.
        if (--depth == 0) return gt + 1;
    }
}
}

// Entries come out in order of Start and do not overlap. An unterminated one runs to `to` with
// Terminated false, and the scan ends there.
QList<TOpaque> ScanOpaque(const QByteArray& text, qsizetype from, qsizetype to)
{
    QList<TOpaque> out;
    if (to < 0 || to > text.size()) to = text.size();
    qsizetype i = from < 0 ? 0 : from;
    bool noTagEnd = false;
    while (i < to) {
        const qsizetype lt = text.indexOf('<', i);
        if (lt < 0 || lt >= to) break;
        // The lt + 4 <= to check keeps the whole "<!--" inside the range.
        if (StartsWithCI(text, "<!--", lt) && lt + 4 <= to) {
            const qsizetype close = FindCI(text, "-->", lt + 4, to);
            if (close < 0) { out.append({TOpaque::Comment, lt, to, false}); break; }
            out.append({TOpaque::Comment, lt, close + 3, true});
            i = close + 3;
            continue;
        }
        const bool script = IsTagAt(text, lt, "script");
        const bool style = !script && IsTagAt(text, lt, "style");
        const bool noscript = !script && !style && IsTagAt(text, lt, "noscript");
        const bool templ = !script && !style && !noscript && IsTagAt(text, lt, "template");
        if (script || style || noscript || templ) {
            const qsizetype open = TagEnd(text, lt, to);
            const auto kind = script ? TOpaque::Script : style ? TOpaque::Style : noscript ? TOpaque::NoScript : TOpaque::Template;
            // An opening tag with no '>' before `to` makes the element unterminated, running to
            // the range's end.
            if (open < 0) { out.append({kind, lt, to, false}); break; }
            const qsizetype end = templ ? TemplateEnd(text, open, to)
                                        : RawElementEnd(text, open, to,
                                                        script ? QByteArray("</script") : style ? QByteArray("</style") : QByteArray("</noscript"));
            if (end < 0) { out.append({kind, lt, to, false}); break; }
            out.append({kind, lt, end, true});
            i = end;
            continue;
        }
        // An ordinary tag: skip it (its quoted values may hold "<").
        const char next = lt + 1 < to ? text[lt + 1] : '\0';
        // Only a letter, '/', '!' or '?' after '<' starts a tag; text such as "a < b" moves on by
        // one byte.
        const bool tagStart = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' || next == '!' || next == '?';
        if (tagStart && !noTagEnd) {
            const qsizetype end = TagEnd(text, lt, to);
            // Without a ">" no later tag can end either: stop looking for ends.
            if (end < 0) noTagEnd = true;
            i = end < 0 ? lt + 1 : end;
        } else {
            i = lt + 1;
        }
    }
    return out;
}

bool InOpaque(const QList<TOpaque>& opaque, qsizetype pos)
{
    for (const auto& o : opaque) {
        // The list is sorted by Start, so the first entry that begins after pos ends the search;
        // End is exclusive.
        if (pos < o.Start) return false;
        if (pos < o.End) return true;
    }
    return false;
}

qsizetype FindTag(const QByteArray& text, const QList<TOpaque>& opaque, qsizetype from, qsizetype to, const QByteArray& name)
{
    // Tries each case-insensitive "<name" match from `from` and returns the first one that IsTagAt
    // accepts and that lies outside every opaque span.
    const QByteArray needle = "<" + name;
    qsizetype p = from;
    while (true) {
        p = FindCI(text, needle, p, to);
        if (p < 0) return -1;
        if (IsTagAt(text, p, name) && !InOpaque(opaque, p)) return p;
        // Moving on by one byte keeps a rejected match from being found again.
        ++p;
    }
}

qsizetype FindHeadEndTag(const QByteArray& text, qsizetype from, qsizetype to, qsizetype* length)
{
    const qsizetype n = (to < 0 || to > text.size()) ? text.size() : to;
    qsizetype p = from;
    while (true) {
        p = FindCI(text, "</head", p, n);
        if (p < 0) return -1;
        qsizetype i = p + 6;
        while (i < n && IsSpace(text[i])) ++i;
        if (i < n && text[i] == '>') {
            // `length` covers the whole tag: "</head >" gives 8, "</head>" gives 7.
            if (length) *length = i + 1 - p;
            return p;
        }
        // "</header>" fails the '>' test, so the search resumes after its "</head".
        p += 6;
    }
}

namespace {
// The first `name` tag of the page outside comments, raw-text elements and attribute
// values. An element that is still open at the next head end tag counts as unclosed (it
// runs to the head's end, as the normaliser takes it); from an unclosed element, or a tag
// without its ">", on, the first plain-text match is taken.
qsizetype FindStructuralTag(const QByteArray& page, const QByteArray& name)
{
    const QByteArray needle = "<" + name;
    const qsizetype n = page.size();
    // -2 means not yet looked up; -1 means no head end tag was found after the last position asked
    // about.
    qsizetype headEnd = -2; // the first head end tag after the element looked at (-1: none)
    auto closedInTime = [&](qsizetype from, qsizetype end) {
        // The lookup runs again only when there is none cached yet or the cached tag lies before
        // `from`; a cached -1 stays, since no tag can appear later either.
        if (headEnd == -2 || (headEnd >= 0 && headEnd < from))
            headEnd = FindHeadEndTag(page, from);
        // An element counts as closed only when its end exists and no head end tag comes before
        // that end; "<!-- </head> -->" counts as unclosed.
        return end >= 0 && (headEnd < 0 || end <= headEnd);
    };
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = page.indexOf('<', i);
        if (lt < 0) return -1;
        if (StartsWithCI(page, "<!--", lt)) {
            const qsizetype close = FindCI(page, "-->", lt + 4);
            // From an unclosed comment on, the plain-text search takes over.
            if (!closedInTime(lt, close < 0 ? -1 : close + 3)) return FindCI(page, needle, lt + 4);
            i = close + 3;
            continue;
        }
        if (StartsWithCI(page, needle, lt)) {
            // "<body" followed by anything but a name character starts the tag (as before,
            // a page cut right after "<body" still counts).
            const qsizetype after = lt + needle.size();
            // The page's end is treated like a space, so "<body" as the last bytes still matches.
            const char c = after < n ? Lower(page[after]) : ' ';
            // "<body>" and "<body class=x>" match; "<bodyx" and "<body-part" do not.
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return lt;
        }
        const char next = Lower(lt + 1 < n ? page[lt + 1] : '\0');
        const bool tagStart = (next >= 'a' && next <= 'z') || next == '/' || next == '!' || next == '?';
        if (!tagStart) { i = lt + 1; continue; }
        const qsizetype open = TagEnd(page, lt, n);
        // Without a '>' the tag cannot be skipped, so the plain-text search takes over from the
        // next byte.
        if (open < 0) return FindCI(page, needle, lt + 1);
        const bool script = IsTagAt(page, lt, "script");
        const bool style = !script && IsTagAt(page, lt, "style");
        const bool noscript = !script && !style && IsTagAt(page, lt, "noscript");
        const bool templ = !script && !style && !noscript && IsTagAt(page, lt, "template");
        if (script || style || noscript || templ) {
            const qsizetype end = templ ? TemplateEnd(page, open, n)
                                        : RawElementEnd(page, open, n,
                                                        script ? QByteArray("</script") : style ? QByteArray("</style") : QByteArray("</noscript"));
            // The plain-text fallback searches from the end of the opening tag, inside the
            // unclosed element's content.
            if (!closedInTime(open, end)) return FindCI(page, needle, open);
            i = end;
            continue;
        }
        i = open;
    }
    return -1;
}
}

qsizetype FindBodyStart(const QByteArray& page)
{
    const qsizetype body = FindStructuralTag(page, "body");
    // Frameset is looked for only when no body tag is found; the result is -1 when neither tag is
    // present.
    return body >= 0 ? body : FindStructuralTag(page, "frameset");
}

}
