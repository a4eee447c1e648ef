#include "toolkit/KeywordAnalysis.h"

#include "net/TickXMLp.h"
#include "platform/TextCodec.h"
#include "toolkit/WordTable.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace KeywordAnalysis {

TBodyCut ExtractBody(const QString& page, int& bodyCheckCount, QString& body)
{
    body.clear();
    qsizetype start = page.indexOf(QLatin1String("<BODY"), 0, Qt::CaseInsensitive);
    if (start < 0)
        start = page.indexOf(QLatin1String("<FRAMESET"), 0, Qt::CaseInsensitive);
    if (start < 0)
        return TBodyCut::NoBodyTag;
    qsizetype close = page.indexOf(QLatin1String("</BODY>"), start, Qt::CaseInsensitive);
    if (close < 0)
        close = page.indexOf(QLatin1String("</FRAMESET>"), start, Qt::CaseInsensitive);
    if (close < 0)
        return TBodyCut::NoClosingTag;
    // 7 is the length of "</BODY>"; a frameset body ends 7 characters into its closing tag.
    const qsizetype length = close + 7 - start;
    if (length < bodyCheckCount)
        bodyCheckCount = int(length);
    body = page.mid(start, std::max(0, bodyCheckCount));
    return TBodyCut::Found;
}

namespace {
// Where `needle` (upper-case ASCII) first occurs in `text` from `from` on, ASCII letters
// compared without regard to case; npos when nowhere. Horspool's skip over the last byte.
size_t FindNoCase(std::string_view text, std::string_view needle, size_t from)
{
    const size_t m = needle.size();
    auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? uchar(c - 32) : c; };
    std::array<uint8_t, 256> skip;
    skip.fill(uint8_t(m));
    for (size_t i = 0; i + 1 < m; ++i) {
        const auto c = uchar(needle[i]);
        skip[c] = skip[c >= 'A' && c <= 'Z' ? c + 32 : c] = uint8_t(m - 1 - i);
    }
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t at = from; at + m <= text.size(); at += skip[s[at + m - 1]]) {
        size_t k = m;
        while (k > 0 && upper(s[at + k - 1]) == uchar(needle[k - 1]))
            --k;
        if (k == 0)
            return at;
    }
    return std::string_view::npos;
}

// The UTF-16 length of the UTF-8 `text`: one unit a character, two beyond the BMP.
qsizetype Utf16Length(std::string_view text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    qsizetype n = 0;
    size_t i = 0;
    while (i < size) {
        while (i + 8 <= size) {   // plain ASCII eight bytes at a time
            uint64_t word;
            std::memcpy(&word, s + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
            n += 8;
        }
        const size_t stop = std::min(size, i + 8);
        for (; i < stop; ++i) {
            n += (s[i] & 0xC0) != 0x80;
            n += s[i] >= 0xF0;
        }
    }
    return n;
}

// The bytes of the first `units` UTF-16 units of `text` (a character cut in two is left out).
size_t Utf8Prefix(std::string_view text, qsizetype units)
{
    size_t i = 0;
    while (i < text.size()) {
        if (units >= 8 && i + 8 <= text.size()) {   // plain ASCII eight bytes at a time
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (!(word & 0x8080808080808080ull)) {
                i += 8;
                units -= 8;
                continue;
            }
        }
        const auto c = uchar(text[i]);
        const int width = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const int u = width == 4 ? 2 : 1;
        if (units < u)
            break;
        units -= u;
        i = std::min(text.size(), i + size_t(width));
    }
    return i;
}
}

TBodyCut ExtractBodyUtf8(std::string_view page, int& bodyCheckCount, std::string_view& body)
{
    body = {};
    size_t start = FindNoCase(page, "<BODY", 0);
    if (start == std::string_view::npos)
        start = FindNoCase(page, "<FRAMESET", 0);
    if (start == std::string_view::npos)
        return TBodyCut::NoBodyTag;
    size_t close = FindNoCase(page, "</BODY>", start);
    if (close == std::string_view::npos)
        close = FindNoCase(page, "</FRAMESET>", start);
    if (close == std::string_view::npos)
        return TBodyCut::NoClosingTag;
    const std::string_view rest = page.substr(start, close + 7 - start);
    const qsizetype length = Utf16Length(rest);
    if (length < bodyCheckCount)
        bodyCheckCount = int(length);
    body = bodyCheckCount >= length ? rest : rest.substr(0, Utf8Prefix(rest, std::max(0, bodyCheckCount)));
    return TBodyCut::Found;
}

QByteArray PageTextUtf8(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return PageTextUtf8(bytes.mid(3));
    if (IsValidUtf8(bytes))
        return bytes;
    return DecodeText(bytes).toUtf8();
}

void PrepareBodyParser(TickXMLp& parser, std::function<void(std::string_view)> onRun)
{
    parser.SetFlushOnEOL(false);
    parser.SetPreserveWhiteSpace(true);
    parser.SetExtraNameChars("#");   // numeric character references are entities too
    parser.OnText = [onRun = std::move(onRun)](TickXMLp*, std::string_view text) { onRun(text); };
    parser.OnEvalEntity = [](TickXMLp*, std::string_view, std::string& value) { value.assign(1, ' '); };
    parser.OnEndElement = [](TickXMLp* sender, std::string_view element) {
        if (element.size() == 4 && QByteArray(element.data(), 4).toUpper() == "BODY")
            sender->Reset(true);
    };
    parser.OnBeginElement = nullptr;
}

QStringList ParseBody(const QString& body)
{
    QStringList runs;
    TickXMLp parser;
    PrepareBodyParser(parser, [&](std::string_view run) { runs << QString::fromUtf8(run.data(), qsizetype(run.size())); });
    parser.Reset(true);
    parser.Input(body.toUtf8());
    parser.Reset(true);
    return runs;
}

QByteArray ParseBodyUtf8(const QByteArray& body)
{
    QByteArray text;
    text.reserve(body.size());
    bool first = true;
    TickXMLp parser;
    PrepareBodyParser(parser, [&](std::string_view run) {
        if (!first)
            text += '\n';
        first = false;
        text.append(run.data(), qsizetype(run.size()));
    });
    parser.Reset(true);
    parser.Input(body);
    parser.Reset(true);
    return text;
}

QString ParseBodyText(const QString& body)
{
    return QString::fromUtf8(ParseBodyUtf8(body.toUtf8()));
}

namespace {

// What a byte is in a word: 0 a separator, 1 a word character, 2 a joiner (an apostrophe or
// a hyphen: inside a word only), 3 an upper-case letter, 4 the first byte of a character
// beyond ASCII (classified by its code point).
enum : uint8_t { kSeparator = 0, kWordChar = 1, kJoiner = 2, kCapital = 3, kWide = 4 };
constexpr std::array<uint8_t, 256> MakeByteClass()
{
    std::array<uint8_t, 256> t{};
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = kWordChar;
    for (int c = 'a'; c <= 'z'; ++c)
        t[size_t(c)] = kWordChar;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[size_t(c)] = kCapital;
    t[size_t('\'')] = kJoiner;
    t[size_t('-')] = kJoiner;
    for (int c = 0x80; c < 0x100; ++c)
        t[size_t(c)] = kWide;
    return t;
}
constexpr std::array<uint8_t, 256> kByteClass = MakeByteClass();

// Decodes the UTF-8 sequence at `p` (before `end`); `length` gets its byte count. A malformed
// sequence is one byte of U+FFFD.
char32_t DecodeUtf8(const unsigned char* p, const unsigned char* end, int& length)
{
    const unsigned char c = *p;
    auto cont = [&](int k) { return p + k < end && (p[k] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF && cont(1)) {
        length = 2;
        return char32_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
    }
    if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
        const char32_t u = char32_t(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        if (u >= 0x800 && (u < 0xD800 || u > 0xDFFF)) {
            length = 3;
            return u;
        }
    }
    if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        const char32_t u = char32_t(((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F));
        if (u >= 0x10000 && u <= 0x10FFFF) {
            length = 4;
            return u;
        }
    }
    length = 1;
    return 0xFFFD;
}

// Classifies the character beyond ASCII at `p` as kByteClass does an ASCII byte; `length`
// gets its byte count.
int WideClass(const unsigned char* p, const unsigned char* end, int& length)
{
    const char32_t u = DecodeUtf8(p, end, length);
    if (u == 0x2019)
        return kJoiner;   // the typographic apostrophe
    return QChar::isLetterOrNumber(u) || QChar::isMark(u) ? kWordChar : kSeparator;
}

// Calls `take(word, ascii, upper)` with every word of the UTF-8 `text` (see SplitWords):
// `ascii` when the word is plain ASCII, `upper` when it holds an ASCII capital.
template <typename F>
void ForEachWordUtf8(std::string_view text, F&& take)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    for (;;) {
        // Separators.
        int cls = kSeparator;
        int length = 1;
        for (;;) {
            while (p < end && kByteClass[*p] == kSeparator)
                ++p;
            if (p >= end)
                return;
            cls = kByteClass[*p];
            length = 1;
            if (cls != kWide)
                break;
            cls = WideClass(p, end, length);
            if (cls != kSeparator)
                break;
            p += length;
        }
        // The word: leading joiners are dropped, trailing ones cut below.
        const unsigned char* start = p;
        const unsigned char* lastWordEnd = nullptr;   // end of the last non-joiner
        bool ascii = true;
        uint8_t seen = 0;   // the classes met, or'ed
        for (;;) {
            if (cls == kJoiner) {
                if (!lastWordEnd)
                    start = p + length;
            } else {
                seen |= uint8_t(cls);
                lastWordEnd = p + length;
            }
            p += length;
            // Plain ASCII letters and digits in bulk.
            const unsigned char* const bulk = p;
            while (p < end && (kByteClass[*p] & 1) != 0) {
                seen |= kByteClass[*p];
                ++p;
            }
            if (p != bulk)
                lastWordEnd = p;
            if (p >= end)
                break;
            cls = kByteClass[*p];
            length = 1;
            if (cls == kWide) {
                cls = WideClass(p, end, length);
                ascii = false;
            }
            if (cls == kSeparator)
                break;
        }
        if (!lastWordEnd)
            continue;
        if (!ascii)   // the word itself may be plain ASCII between typographic apostrophes
            ascii = std::all_of(start, lastWordEnd, [](unsigned char c) { return c < 0x80; });
        take(std::string_view(reinterpret_cast<const char*>(start), size_t(lastWordEnd - start)), ascii,
             (seen & 2) != 0);
        if (p >= end)
            return;
    }
}

// Counts words without regard to case under the spelling met first, leaving out the noise
// and chosen words, and ranks them.
class TWordCounter {
public:
    TWordCounter(const TStringList& noiseWords, const TStringList& chosenWords)
    {
        for (const TStringList* list : {&noiseWords, &chosenWords})
            for (const QString& s : *list) {
                const QString word = s.trimmed();   // a stray blank in the list file must not hide a word
                if (word.isEmpty())
                    continue;
                const QByteArray utf8 = word.toUtf8();
                bool ascii = true;
                for (const char c : utf8)
                    ascii &= uchar(c) < 0x80;
                FTable.Exclude(Fold(std::string_view(utf8.constData(), size_t(utf8.size())), ascii, true), ascii);
            }
    }

    void Add(std::string_view word, bool ascii, bool upper)
    {
        if (FTable.Count(ascii && !upper ? word : Fold(word, ascii, upper), word, ascii))
            ++FTotal;
    }

    // Splits and counts every word of the UTF-8 `text`.
    void AddText(std::string_view text)
    {
        ForEachWordUtf8(text, [this](std::string_view w, bool ascii, bool upper) { Add(w, ascii, upper); });
    }

    TKeywordRanking Ranking(int topCount) const
    {
        TKeywordRanking result;
        result.TotalWords = FTotal;
        result.DistinctWords = FTable.CountedWords();
        const auto& entries = FTable.Entries();
        std::vector<uint32_t> order;
        order.reserve(size_t(result.DistinctWords));
        for (uint32_t k = 0; k < entries.size(); ++k)
            if (!entries[k].Excluded)
                order.push_back(k);
        const size_t shown = size_t(std::clamp(topCount, 0, int(order.size())));
        // Highest count first; equal counts in descending word order, as the keys
        // "%.6d%s" (count, word) compared without regard to case would put them.
        auto higher = [&](uint32_t x, uint32_t y) {
            const auto& a = entries[x];
            const auto& b = entries[y];
            if (a.Count != b.Count)
                return a.Count > b.Count;
            if (a.Ascii && b.Ascii)   // the keys are the lower-case words
                return FTable.Key(a) > FTable.Key(b);
            const QString wa = Text(FTable.Spelling(a)), wb = Text(FTable.Spelling(b));
            const int c = QString::compare(wa, wb, Qt::CaseInsensitive);
            return c != 0 ? c > 0 : wa > wb;
        };
        std::partial_sort(order.begin(), order.begin() + qsizetype(shown), order.end(), higher);
        result.Rows.reserve(shown);
        for (size_t k = 0; k < shown; ++k) {
            const auto& e = entries[order[k]];
            TKeywordRow row;
            row.Word = Text(FTable.Spelling(e));
            row.Count = e.Count;
            if (FTotal > 0)
                row.Percent = QString::asprintf("%.3f", double(e.Count) / double(FTotal) * 100.0);
            result.Rows.push_back(std::move(row));
        }
        return result;
    }

private:
    static QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

    // The word's key: ASCII capitals lowered in place of a copy, else Unicode case folding.
    std::string_view Fold(std::string_view word, bool ascii, bool upper)
    {
        if (ascii) {
            if (!upper)
                return word;
            FKey.resize(word.size());
            for (size_t k = 0; k < word.size(); ++k) {
                const char c = word[k];
                FKey[k] = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
            }
            return FKey;
        }
        const QByteArray folded = Text(word).toCaseFolded().toUtf8();
        FKey.assign(folded.constData(), size_t(folded.size()));
        return FKey;
    }

    TWordTable FTable;
    std::string FKey;
    int FTotal = 0;
};

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

}

QStringList SplitWords(const QString& text)
{
    QStringList words;
    const QByteArray utf8 = text.toUtf8();
    ForEachWordUtf8(View(utf8), [&](std::string_view w, bool, bool) {
        words << QString::fromUtf8(w.data(), qsizetype(w.size()));
    });
    return words;
}

TKeywordRanking RankWords(const QStringList& words, const TStringList& noiseWords,
                          const TStringList& chosenWords, int topCount)
{
    TWordCounter counter(noiseWords, chosenWords);
    for (const QString& w : words) {
        const QByteArray utf8 = w.toUtf8();
        bool ascii = true, upper = false;
        for (const char c : utf8) {
            ascii &= uchar(c) < 0x80;
            upper |= c >= 'A' && c <= 'Z';
        }
        counter.Add(View(utf8), ascii, upper);
    }
    return counter.Ranking(topCount);
}

TKeywordRanking RankUtf8(std::string_view text, const TStringList& noiseWords, const TStringList& chosenWords,
                         int topCount)
{
    TWordCounter counter(noiseWords, chosenWords);
    counter.AddText(text);
    return counter.Ranking(topCount);
}

TKeywordRanking RankText(const QString& text, const TStringList& noiseWords, const TStringList& chosenWords,
                         int topCount)
{
    return RankUtf8(View(text.toUtf8()), noiseWords, chosenWords, topCount);
}

}
