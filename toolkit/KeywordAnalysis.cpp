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
    parser.OnEvalEntity = [](TickXMLp*, std::string_view, std::string& value) { value = " "; };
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
    return c.isLetterOrNumber() || c.isMark() || IsJoiner(c);
}
}

QStringList SplitWords(const QString& text)
{
    QStringList words;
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
            words << text.mid(a, b - a);
        i = j;
    }
    return words;
}

namespace {
QSet<QString> FoldedSet(const TStringList& list)
{
    QSet<QString> set;
    set.reserve(list.Count());
    for (const QString& s : list)
        set.insert(s.toCaseFolded());
    return set;
}
}

TKeywordRanking RankWords(const QStringList& words, const TStringList& noiseWords,
                          const TStringList& chosenWords, int topCount)
{
    const QSet<QString> noise = FoldedSet(noiseWords);
    const QSet<QString> chosen = FoldedSet(chosenWords);

    struct TEntry {
        QString word;
        int count;
    };
    std::vector<TEntry> entries;
    QHash<QString, int> index;   // folded word -> entry
    TKeywordRanking result;
    for (const QString& word : words) {
        const QString folded = word.toCaseFolded();
        if (noise.contains(folded) || chosen.contains(folded))
            continue;
        ++result.TotalWords;
        auto it = index.constFind(folded);
        if (it == index.constEnd()) {
            index.insert(folded, int(entries.size()));
            entries.push_back({word, 1});
        } else {
            ++entries[size_t(*it)].count;
        }
    }
    result.DistinctWords = int(entries.size());

    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    const size_t shown = size_t(std::clamp(topCount, 0, int(entries.size())));
    auto higher = [&](int x, int y) {
        const TEntry& a = entries[size_t(x)];
        const TEntry& b = entries[size_t(y)];
        if (a.count != b.count)
            return a.count > b.count;
        const int c = QString::compare(a.word, b.word, Qt::CaseInsensitive);
        return c != 0 ? c > 0 : a.word > b.word;
    };
    std::partial_sort(order.begin(), order.begin() + qsizetype(shown), order.end(), higher);

    result.Rows.reserve(shown);
    for (size_t k = 0; k < shown; ++k) {
        const TEntry& e = entries[size_t(order[k])];
        TKeywordRow row;
        row.Word = e.word;
        row.Count = e.count;
        if (result.TotalWords > 0)
            row.Percent = QString::asprintf("%.3f", double(e.count) / double(result.TotalWords) * 100.0);
        result.Rows.push_back(std::move(row));
    }
    return result;
}

}
