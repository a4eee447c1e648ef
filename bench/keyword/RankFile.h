#pragma once
// What the keyword generator does with a file, without its window: read it, take its text as
// UTF-8, cut the body, strip the tags through the push parser, count and rank the words.
#include "platform/StringList.h"
#include "toolkit/KeywordAnalysis.h"

#include <QFile>

#include <climits>

inline KeywordAnalysis::TKeywordRanking RankFile(const QString& path, const TStringList& noise, int top = 25)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray page = KeywordAnalysis::PageTextUtf8(f.readAll());
    int check = INT_MAX;
    std::string_view body;
    if (KeywordAnalysis::ExtractBodyUtf8(std::string_view(page.constData(), size_t(page.size())), check, body)
        != KeywordAnalysis::TBodyCut::Found)
        return {};
    const QByteArray text = KeywordAnalysis::ParseBodyUtf8(QByteArray::fromRawData(body.data(), qsizetype(body.size())));
    return KeywordAnalysis::RankUtf8(std::string_view(text.constData(), size_t(text.size())), noise, {}, top);
}
