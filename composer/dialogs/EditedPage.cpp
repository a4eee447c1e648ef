/*
 * Splits a page's bytes into lines, keeps each line's bytes and break, and decodes the lines by a
 * charset chosen from the detected codec and a UTF-8 validity test. FromBytes and FromText fill
 * three parallel lists of equal length: FBytes, FBreaks and FTexts. Compose later matches the
 * editor's lines against FTexts with CommonLines. It writes the stored bytes of matched lines and
 * runs the rest through Encode, giving each line the break of the file line it matched or
 * replaced.
 */
#include "composer/dialogs/EditedPage.h"
#include "composer/head/PageBuffer.h"
#include "composer/head/PageCodec.h"
#include "platform/TextCodec.h"

#include <QHash>
#include <vector>

namespace {

// The pairs (index in `a`, index in `b`) of lines left as they were, in order: the longest
// common run of lines (Myers' difference). With more than `maxEdits` lines changed between
// the common start and end, the lines in between count as all changed.
std::vector<std::pair<int, int>> CommonLines(const QStringList& a, const QStringList& b, int maxEdits = 2000)
{
    std::vector<std::pair<int, int>> out;
    const int n = int(a.size()), m = int(b.size());
    // The common prefix is taken off first. For a = [x, y, z] and b = [x, q, z], p becomes 1.
    int p = 0;
    while (p < n && p < m && a[p] == b[p]) ++p;
    // The common suffix is bounded by n - p and m - p so it never overlaps the prefix. In the
    // example s = 1, leaving N = M = 1 lines for the search.
    int s = 0;
    while (s < n - p && s < m - p && a[n - 1 - s] == b[m - 1 - s]) ++s;
    for (int i = 0; i < p; ++i) out.push_back({i, i});

    const int N = n - p - s, M = m - p - s;
    std::vector<std::pair<int, int>> middle;
    if (N > 0 && M > 0) {
        // Hashes are computed once, so most unequal lines are rejected by one integer compare
        // before the strings are compared.
        std::vector<size_t> ha(N), hb(M);
        for (int i = 0; i < N; ++i) ha[i] = qHash(a[p + i]);
        for (int j = 0; j < M; ++j) hb[j] = qHash(b[p + j]);
        auto same = [&](int x, int y) { return ha[x] == hb[y] && a[p + x] == b[p + y]; };
        // v holds, per diagonal k = x - y, the furthest x reached. It is shifted by off so that k
        // from -maxD-1 to maxD+1 fits its 2*maxD+3 slots.
        const int maxD = std::min(N + M, maxEdits);
        const int off = maxD + 1;
        std::vector<int> v(2 * maxD + 3, 0);
        std::vector<std::vector<int>> trace; // trace[d]: v over k in [-d-1, d+1] before step d
        int found = -1;
        for (int d = 0; d <= maxD && found < 0; ++d) {
            // The slice has 2d+3 entries (k from -d-1 to d+1), read back as t[k + d + 1]. Keeping
            // one per step makes memory grow with the square of the edits.
            trace.emplace_back(v.begin() + off - d - 1, v.begin() + off + d + 2);
            for (int k = -d; k <= d; k += 2) {
                // The step either comes from diagonal k+1 with x unchanged (a line of b inserted)
                // or from k-1 with x+1 (a line of a dropped), whichever reached further.
                int x = (k == -d || (k != d && v[off + k - 1] < v[off + k + 1])) ? v[off + k + 1] : v[off + k - 1] + 1;
                int y = x - k;
                // Equal lines are followed diagonally at no cost.
                while (x < N && y < M && same(x, y)) { ++x; ++y; }
                v[off + k] = x;
                if (x >= N && y >= M) { found = d; break; }
            }
        }
        // found stays -1 only when more than maxEdits steps are needed. Then middle stays empty
        // and every line between prefix and suffix counts as changed.
        if (found >= 0) {
            int x = N, y = M;
            // The walk goes from (N, M) back to the start. trace[d] holds the values step d chose
            // from, so the same test finds the diagonal each step came from.
            for (int d = found; d >= 0; --d) {
                const std::vector<int>& t = trace[d];
                auto at = [&](int k) { return t[k + d + 1]; };
                const int k = x - y;
                const int prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
                const int prevX = at(prevK);
                const int prevY = prevX - prevK;
                // The diagonal moves between a step's start and end are the unchanged lines,
                // collected from the end backwards. The x > 0 && y > 0 test stops the d = 0 step
                // at the origin.
                while (x > prevX && y > prevY && x > 0 && y > 0) {
                    middle.push_back({x - 1, y - 1});
                    --x;
                    --y;
                }
                x = prevX;
                y = prevY;
            }
            std::reverse(middle.begin(), middle.end());
        }
    }
    // The middle pairs are shifted back past the prefix and then the suffix pairs are appended. In
    // the example the result is (0,0), (2,2): y and q pair with nothing.
    for (const auto& [i, j] : middle) out.push_back({p + i, p + j});
    for (int k = s; k > 0; --k) out.push_back({n - k, m - k});
    return out;
}

// Utf8 and AsciiReferences lines are read as UTF-8. Windows1252, and any value the switch does not
// name, fall through to Windows-1252.
QString DecodeLine(const QByteArray& bytes, TEditedPage::Charset charset)
{
    switch (charset) {
    case TEditedPage::Utf8:
    case TEditedPage::AsciiReferences:
        return QString::fromUtf8(bytes);
    case TEditedPage::Latin9:
        return DecodeLatin9(bytes);
    case TEditedPage::Windows1252:
        break;
    }
    return DecodeWindows1252(bytes);
}

}

TEditedPage TEditedPage::FromBytes(const QByteArray& bytes)
{
    TEditedPage page;
    QByteArray body = bytes;
    // The mark is cut off before splitting and the validity test, so the first line's bytes
    // exclude it. It is kept in FBom for Compose to write first.
    if (body.startsWith("\xEF\xBB\xBF")) {
        page.FBom = body.left(3);
        body.remove(0, 3);
    }
    const bool utf8 = IsValidUtf8(body);
    // Detect is given the whole input, mark included. The body's UTF-8 validity decides between
    // Utf8 and Windows-1252 for the Utf8, Named and Foreign kinds.
    switch (TPageCodec::Detect(bytes).kind()) {
    case TPageCodec::Utf8:
        page.FCharset = utf8 ? Utf8 : Windows1252;
        break;
    case TPageCodec::Latin9:
        page.FCharset = Latin9;
        break;
    case TPageCodec::Ascii:
        page.FCharset = AsciiReferences;
        break;
    case TPageCodec::Named:
    case TPageCodec::Foreign:
        // Shown as UTF-8 when the bytes are valid UTF-8, else byte for byte.
        page.FCharset = utf8 ? Utf8 : Windows1252;
        break;
    case TPageCodec::Windows1252:
        page.FCharset = Windows1252;
        break;
    }
    page.FBreak = TPageBuffer::DetectLineBreak(body);
    const char* d = body.constData();
    const qsizetype n = body.size();
    qsizetype start = 0;
    // CR LF counts as one two-byte break; a lone CR or LF counts as one byte. For example,
    // "a\r\nb\rc" gives lines a, b, c with breaks "\r\n", "\r" and "".
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] != '\n' && d[i] != '\r') continue;
        const qsizetype breakLength = (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') ? 2 : 1;
        page.FBytes.append(body.mid(start, i - start));
        page.FBreaks.append(body.mid(i, breakLength));
        i += breakLength - 1;
        start = i + 1;
    }
    // What follows the last break becomes a last line with an empty break. So a file ending in a
    // break gets an empty last line, and an empty file gets one empty line.
    page.FBytes.append(body.mid(start));
    page.FBreaks.append(QByteArray());
    // For example, "a\n" gives lines ["a", ""] and true, while "a" or an empty file gives false.
    page.FEndsWithBreak = page.FBytes.size() > 1 && page.FBytes.last().isEmpty();
    page.FTexts.reserve(page.FBytes.size());
    for (const QByteArray& line : page.FBytes) page.FTexts.append(DecodeLine(line, page.FCharset));
    return page;
}

TEditedPage TEditedPage::FromText(const QString& text)
{
    TEditedPage page;
    // For example, "a\nb" gives lines a and b with breaks "\n" and "". FCharset and FBreak keep
    // their defaults, UTF-8 and LF.
    page.FTexts = text.split(u'\n');
    for (qsizetype i = 0; i < page.FTexts.size(); ++i) {
        page.FBytes.append(page.FTexts[i].toUtf8());
        page.FBreaks.append(i + 1 < page.FTexts.size() ? QByteArray("\n") : QByteArray());
    }
    page.FEndsWithBreak = true;
    return page;
}

QByteArray TEditedPage::Encode(const QString& line) const
{
    switch (FCharset) {
    case Utf8:
        return line.toUtf8();
    case Latin9:
        return EncodeLatin9(line, true);
    case AsciiReferences: {
        QByteArray out;
        // Each code point above 0x7F becomes a decimal reference: U+00E9 is written as "&#233;".
        for (const char32_t cp : line.toUcs4()) {
            if (cp < 0x80) out += char(cp);
            else out += "&#" + QByteArray::number(uint(cp)) + ';';
        }
        return out;
    }
    case Windows1252:
        break;
    }
    return EncodeWindows1252(line, true);
}

QByteArray TEditedPage::Compose(const QStringList& lines) const
{
    const int m = int(lines.size());
    // For each line of the editor: the file's line it is (kept), or the file's line it took
    // the place of (for its line break), or -1.
    std::vector<int> kept(m, -1), replaced(m, -1);
    const auto common = CommonLines(FTexts, lines);
    int lastA = -1, lastB = -1;
    auto pairGap = [&](int aEnd, int bEnd) {
        for (int j = lastB + 1, i = lastA + 1; j < bEnd; ++j, ++i)
            if (i < aEnd) replaced[j] = i;
    };
    for (const auto& [i, j] : common) {
        pairGap(i, j);
        kept[j] = i;
        lastA = i;
        lastB = j;
    }
    // The last gap runs to the end of both lists.
    pairGap(int(FTexts.size()), m);

    // The file's last line has an empty break, so it, like an added line, falls back to FBreak.
    auto breakOf = [&](int original) {
        return original >= 0 && !FBreaks[original].isEmpty() ? FBreaks[original] : FBreak;
    };
    qsizetype total = FBom.size();
    // This only sizes the reservation, allowing two break bytes per line.
    for (const QByteArray& b : FBytes) total += b.size() + 2;
    QByteArray out;
    out.reserve(total + 64);
    out += FBom;
    for (int j = 0; j < m; ++j) {
        const int original = kept[j] >= 0 ? kept[j] : replaced[j];
        // A matched line is written with its stored bytes, even where the editor's decoded text
        // would encode differently.
        out += kept[j] >= 0 ? FBytes[kept[j]] : Encode(lines[j]);
        if (j + 1 < m) out += breakOf(original);
        else if (FEndsWithBreak && !lines[j].isEmpty()) out += breakOf(original); // the file keeps its last break
    }
    return out;
}
