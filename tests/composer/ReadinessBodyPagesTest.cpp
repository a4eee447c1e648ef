// The checker's body counts on real pages (the head test pages and the HTML pages under
// /usr/share/doc): every keyword's count in the report equals a whole-word count this test
// makes itself, with a regular expression, over the region it cuts out itself.
#include "composer/checker/ReadinessChecker.h"
#include "composer/head/PageCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList RealPages()
{
    QStringList pages;
    for (const char* folder : {"/head/golden", "/head/hostile", "/head/repairs", "/head/writer"}) {
        QDirIterator it(QStringLiteral(BREVIN_TEST_DATA) + QLatin1String(folder), QDir::Files);
        while (it.hasNext())
            pages << it.next();
    }
    QDirIterator doc(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                     QDirIterator::Subdirectories);
    int taken = 0;
    while (doc.hasNext() && taken < 150) {
        const QString page = doc.next();
        if (doc.fileInfo().size() > 200 * 1024)
            continue;   // the sizes that matter for speed are measured in bench/
        pages << page;
        ++taken;
    }
    pages.sort();
    return pages;
}

// The region as the checker describes it, cut out here without its code.
bool Region(const QByteArray& page, int limit, QString& region)
{
    const QByteArray lower = page.toLower();
    qsizetype open = lower.indexOf("<body");
    if (open < 0)
        open = lower.indexOf("<frameset");
    if (open < 0)
        return false;
    qsizetype close = lower.indexOf("</body>", open);
    if (close < 0)
        close = lower.indexOf("</frameset>", open);
    if (close < 0)
        return false;
    region = TPageCodec::Detect(page).Decode(page.mid(open + 5, close - open - 5)).left(limit);
    return true;
}

int RegexCount(const QString& text, const QString& word)
{
    const QRegularExpression re(QStringLiteral("(?<![\\p{L}\\p{N}_])") + QRegularExpression::escape(word)
                                    + QStringLiteral("(?![\\p{L}\\p{N}_])"),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    int n = 0;
    for (auto it = re.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

// A few words of the region to look for: words of three letters or more, a hyphenated word,
// and one that does not occur.
QStringList KeywordsOf(const QString& region)
{
    QStringList words;
    const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}_]{3,}"), QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = word.globalMatch(region); it.hasNext() && words.size() < 8;) {
        const QString w = it.next().captured();
        if (!words.contains(w, Qt::CaseInsensitive))
            words << w;
    }
    const QRegularExpression hyphen(QStringLiteral("[\\p{L}\\p{N}_]+(?:-[\\p{L}\\p{N}_]+)+"),
                                    QRegularExpression::UseUnicodePropertiesOption);
    const auto m = hyphen.match(region);
    if (m.hasMatch())
        words << m.captured();
    words << QStringLiteral("zzqxjnotthere");
    return words;
}

} // namespace

TEST(ReadinessBodyPages, KeywordCountsEqualAnIndependentWholeWordCount)
{
    const QStringList pages = RealPages();
    ASSERT_FALSE(pages.isEmpty());
    int checked = 0;
    for (const QString& path : pages) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        for (const int limit : {1000000000, 700}) {
            QString region;
            const bool hasBody = Region(bytes, limit, region);
            TCheckerInputs in;
            in.CurrentFile = QLatin1Char('\'') + path + QLatin1Char('\'');
            in.Settings.BodyChk = true;
            in.Settings.KeyWordRepeats = 100;
            in.Settings.CkAmt = limit;
            in.Page = TCheckerPage::Loaded;
            in.PageBytes = bytes;
            const QStringList keywords = hasBody ? KeywordsOf(region) : QStringList{QStringLiteral("html")};
            in.KeywordText = keywords.join(QStringLiteral(", "));
            const QStringList lines = RunReadinessCheck(in);
            if (!hasBody) {
                EXPECT_TRUE(lines.filter(QStringLiteral("is not a valid HTML 3.2 File")).size() == 1) << path.toStdString();
                continue;
            }
            EXPECT_TRUE(lines.contains(QStringLiteral("- Checking the first %1 characters of the body text.").arg(region.size())))
                << path.toStdString();
            const QRegularExpression counted(QStringLiteral("^KeyWord: (.*) is used (\\d+) times\\.$"));
            QStringList seen;
            for (const QString& line : lines) {
                const auto m = counted.match(line);
                if (!m.hasMatch())
                    continue;
                seen << m.captured(1);
                EXPECT_EQ(m.captured(2).toInt(), RegexCount(region, m.captured(1)))
                    << path.toStdString() << ": " << m.captured(1).toStdString();
            }
            // Every distinct keyword was counted (the list has no repeats ignoring case).
            EXPECT_EQ(seen.size(), keywords.size()) << path.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}
