// The head code's case-insensitive search against a plain reference, at every offset around
// the sixteen-byte steps it takes, with and without an end bound.
#include "composer/head/HeadText.h"

#include <gtest/gtest.h>

namespace {

qsizetype Reference(const QByteArray& text, const QByteArray& what, qsizetype from, qsizetype to)
{
    const qsizetype n = (to < 0 || to > text.size()) ? text.size() : to;
    for (qsizetype i = std::max<qsizetype>(from, 0); i + what.size() <= n; ++i)
        if (text.mid(i, what.size()).toLower() == what.toLower())
            return i;
    return what.isEmpty() && from <= n ? std::max<qsizetype>(from, 0) : -1;
}

TEST(HeadTextSearch, FindCIAgreesWithAPlainSearchEverywhere)
{
    for (const QByteArray what : {QByteArray("</head>"), QByteArray("-->"), QByteArray("<TITLE"), QByteArray("x"),
                                  QByteArray("template")}) {
        for (int at = 0; at < 40; ++at) {
            // A near miss before the match, the match in mixed case, filler around.
            QByteArray text(at, 'a');
            text += what.left(what.size() - 1) + '#';
            const qsizetype expected = text.size();
            QByteArray mixed = what;
            for (qsizetype k = 0; k < mixed.size(); k += 2)
                mixed[k] = QChar::fromLatin1(mixed[k]).toUpper().toLatin1();
            text += mixed + QByteArray(at % 7, 'b');
            SCOPED_TRACE(text.toStdString());
            for (qsizetype from : {qsizetype(0), qsizetype(at / 2), expected, expected + 1})
                for (qsizetype to : {qsizetype(-1), expected + what.size(), expected + what.size() - 1, qsizetype(text.size() + 5)}) {
                    EXPECT_EQ(HeadText::FindCI(text, what, from, to), Reference(text, what, from, to))
                        << "from " << from << " to " << to;
                }
        }
    }
}

}
