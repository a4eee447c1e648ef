#pragma once
// A dictionary's names: a second ".DCT" file beside it ("brevin.dct" has "brevin-names.dct"),
// built from the capitalised entries of the same word list. The engine opens it with its
// dictionary, accepts its words only when they are written with a capital, and never uses
// them as the halves of a two-word split.
#include <QString>

inline QString NamesDictionaryPath(const QString& dictionaryPath) {
    const qsizetype nameStart = dictionaryPath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = dictionaryPath.lastIndexOf(QLatin1Char('.'));
    const qsizetype at = dot > nameStart ? dot : dictionaryPath.size();
    return dictionaryPath.left(at) + QStringLiteral("-names") + dictionaryPath.mid(at);
}
