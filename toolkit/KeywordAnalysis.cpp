#include "toolkit/KeywordAnalysis.h"

#include "net/TickXMLp.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>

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

void PrepareBodyParser(TickXMLp& parser, std::function<void(const QString&)> onRun)
{
    parser.SetFlushOnEOL(false);
    parser.SetPreserveWhiteSpace(true);
    parser.SetExtraNameChars("#");   // numeric character references are entities too
    parser.OnText = [onRun = std::move(onRun)](TickXMLp*, std::string_view text) {
        onRun(QString::fromUtf8(text.data(), qsizetype(text.size())));
    };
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
    PrepareBodyParser(parser, [&](const QString& run) { runs << run; });
    parser.Reset(true);
    parser.Input(body.toUtf8());
    parser.Reset(true);
    return runs;
}

namespace {
bool IsApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}
bool IsJoiner(QChar c)
{
    return IsApostrophe(c) || c == QLatin1Char('-');
}
bool IsWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '\'' || u == '-';
    return c.isLetterOrNumber() || c.isMark() || IsJoiner(c);
}
}

namespace {
// Calls `take` with every word of `text` (see SplitWords).
template <typename F>
void ForEachWord(QStringView text, F&& take)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && !IsWordChar(text[i]))
            ++i;
        qsizetype j = i;
        while (j < n && IsWordChar(text[j]))
            ++j;
        qsizetype a = i, b = j;
        while (a < b && IsJoiner(text[a]))
            ++a;
        while (b > a && IsJoiner(text[b - 1]))
            --b;
        if (b > a)
            take(text.sliced(a, b - a));
        i = j;
    }
}

// Case folding with a fast path for plain ASCII words; `out` is reused between calls.
void Fold(QStringView word, QString& out)
{
    out.resize(word.size());
    QChar* d = out.data();
    for (qsizetype k = 0; k < word.size(); ++k) {
        const char16_t c = word[k].unicode();
        if (c >= 0x80) {
            out = word.toString().toCaseFolded();
            return;
        }
        d[k] = QChar(c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c);
    }
}

QSet<QString> FoldedSet(const TStringList& list)
{
    QSet<QString> set;
    set.reserve(list.Count());
    QString folded;
    for (const QString& s : list) {
        const QString word = s.trimmed();   // a stray blank in the list file must not hide a word
        if (word.isEmpty())
            continue;
        Fold(word, folded);
        set.insert(folded);
    }
    return set;
}

// Counts words without regard to case under the spelling met first, leaving out the noise
// and chosen words, and ranks them.
class TWordCounter {
public:
    TWordCounter(const TStringList& noiseWords, const TStringList& chosenWords)
        : FNoise(FoldedSet(noiseWords)), FChosen(FoldedSet(chosenWords))
    {
    }

    void Add(QStringView word)
    {
        Fold(word, FKey);
        if ((!FNoise.isEmpty() && FNoise.contains(FKey)) || (!FChosen.isEmpty() && FChosen.contains(FKey)))
            return;
        ++FTotal;
        auto it = FIndex.find(FKey);
        if (it == FIndex.end()) {
            FIndex.insert(FKey, int(FEntries.size()));
            FEntries.push_back({word.toString(), 1});
        } else {
            ++FEntries[size_t(*it)].count;
        }
    }

    TKeywordRanking Ranking(int topCount) const
    {
        TKeywordRanking result;
        result.TotalWords = FTotal;
        result.DistinctWords = int(FEntries.size());
        std::vector<int> order(FEntries.size());
        std::iota(order.begin(), order.end(), 0);
        const size_t shown = size_t(std::clamp(topCount, 0, int(FEntries.size())));
        // Highest count first; equal counts in descending word order, as the keys
        // "%.6d%s" (count, word) compared without regard to case would put them.
        auto higher = [&](int x, int y) {
            const TEntry& a = FEntries[size_t(x)];
            const TEntry& b = FEntries[size_t(y)];
            if (a.count != b.count)
                return a.count > b.count;
            const int c = QString::compare(a.word, b.word, Qt::CaseInsensitive);
            return c != 0 ? c > 0 : a.word > b.word;
        };
        std::partial_sort(order.begin(), order.begin() + qsizetype(shown), order.end(), higher);
        result.Rows.reserve(shown);
        for (size_t k = 0; k < shown; ++k) {
            const TEntry& e = FEntries[size_t(order[k])];
            TKeywordRow row;
            row.Word = e.word;
            row.Count = e.count;
            if (FTotal > 0)
                row.Percent = QString::asprintf("%.3f", double(e.count) / double(FTotal) * 100.0);
            result.Rows.push_back(std::move(row));
        }
        return result;
    }

private:
    struct TEntry {
        QString word;
        int count;
    };
    QSet<QString> FNoise, FChosen;
    QHash<QString, int> FIndex;   // folded word -> entry
    std::vector<TEntry> FEntries;
    QString FKey;
    int FTotal = 0;
};
}

QStringList SplitWords(const QString& text)
{
    QStringList words;
    ForEachWord(text, [&](QStringView w) { words << w.toString(); });
    return words;
}

TKeywordRanking RankWords(const QStringList& words, const TStringList& noiseWords,
                          const TStringList& chosenWords, int topCount)
{
    TWordCounter counter(noiseWords, chosenWords);
    for (const QString& w : words)
        counter.Add(w);
    return counter.Ranking(topCount);
}

TKeywordRanking RankText(const QString& text, const TStringList& noiseWords, const TStringList& chosenWords,
                         int topCount)
{
    TWordCounter counter(noiseWords, chosenWords);
    ForEachWord(text, [&](QStringView w) { counter.Add(w); });
    return counter.Ranking(topCount);
}

QString ParseBodyText(const QString& body)
{
    QString text;
    text.reserve(body.size());
    bool first = true;
    TickXMLp parser;
    PrepareBodyParser(parser, [&](const QString& run) {
        if (!first)
            text += QLatin1Char('\n');
        first = false;
        text += run;
    });
    parser.Reset(true);
    parser.Input(body.toUtf8());
    parser.Reset(true);
    return text;
}

}
