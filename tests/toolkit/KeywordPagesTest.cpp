// The keyword analysis over the real HTML pages of this machine (/usr/share/doc): every page
// ranks without failure, the counts add up, and the one-pass ranking equals counting the
// split word list. Skips when the machine has no such pages.
#include "platform/TextCodec.h"
#include "toolkit/KeywordAnalysis.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <climits>

using namespace KeywordAnalysis;

namespace {

TEST(KeywordPages, RankingsOfRealPagesAreConsistent)
{
    QStringList pages;
    // Walks every subfolder for .html and .htm names; the isFile test keeps only entries that are
    // regular files when checked.
    QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html"), QStringLiteral("*.htm")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).isFile())
            pages << path;
    }
    if (pages.isEmpty())
        GTEST_SKIP() << "no HTML pages under /usr/share/doc";
    // Sorting keeps the page order, and so the trace of any failure, the same from run to run.
    pages.sort();
    int ranked = 0;
    for (const QString& path : pages) {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        int check = INT_MAX;
        QString body;
        // A page that cannot be opened or has no body found is passed over, not failed.
        if (ExtractBody(DecodeText(f.readAll()), check, body) != TBodyCut::Found)
            continue;
        const QString text = ParseBodyText(body);
        // Empty lists and an INT_MAX limit make RankText return every distinct word, which is what
        // lets the counts be summed against TotalWords.
        const auto all = RankText(text, {}, {}, INT_MAX);
        int sum = 0;
        for (size_t i = 0; i < all.Rows.size(); ++i) {
            const auto& row = all.Rows[i];
            sum += row.Count;
            EXPECT_FALSE(row.Word.isEmpty());
            // Each ranked word must split back into exactly itself, so no row holds two words or a
            // separator.
            EXPECT_EQ(SplitWords(row.Word), QStringList{row.Word});
            if (i > 0) {
                const auto& prev = all.Rows[i - 1];
                // Rows fall by count; equal counts go in descending case-insensitive order, so
                // with both at 4, "beta" comes before "alpha".
                EXPECT_TRUE(prev.Count > row.Count ||
                            (prev.Count == row.Count && QString::compare(prev.Word, row.Word, Qt::CaseInsensitive) >= 0))
                    << prev.Word.toStdString() << " before " << row.Word.toStdString();
            }
        }
        EXPECT_EQ(sum, all.TotalWords);
        EXPECT_EQ(int(all.Rows.size()), all.DistinctWords);
        // RankWords over the split list, cut at 25, must give the first min(25, rows) rows of the
        // full ranking, word for word and count for count.
        const auto top = RankWords(SplitWords(text), {}, {}, 25);
        ASSERT_EQ(top.Rows.size(), std::min<size_t>(25, all.Rows.size()));
        for (size_t i = 0; i < top.Rows.size(); ++i) {
            EXPECT_EQ(top.Rows[i].Word, all.Rows[i].Word);
            EXPECT_EQ(top.Rows[i].Count, all.Rows[i].Count);
        }
        ++ranked;
    }
    EXPECT_GT(ranked, 0);
}

}
