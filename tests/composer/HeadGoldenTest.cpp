// Golden pages: each tests/data/head/golden/<name>.in.html shaped by the normaliser must give
// <name>.out.html byte for byte, with the update-log lines of <name>.log (when there are any).
// BREVIN_UPDATE_GOLDEN=1 rewrites the expected files (review the diff before committing).
#include "tests/composer/HeadTestSupport.h"

#include <gtest/gtest.h>

using namespace HeadTest;

namespace {

QStringList GoldenNames()
{
    QDir dir(DataDir(QStringLiteral("head/golden")));
    QStringList names;
    for (const auto& f : dir.entryList({QStringLiteral("*.in.html")}, QDir::Files, QDir::Name))
        names << f.chopped(8);
    return names;
}

class HeadGolden : public ::testing::TestWithParam<QString> {};

TEST_P(HeadGolden, ShapesAsExpected)
{
    const QString base = DataDir(QStringLiteral("head/golden/")) + GetParam();
    const QByteArray in = ReadBytes(base + QStringLiteral(".in.html"));
    ASSERT_FALSE(in.isEmpty());
    QStringList log;
    const QByteArray out = ShapePage(in, &log);
    const QByteArray logText = log.isEmpty() ? QByteArray() : (log.join(u'\n') + u'\n').toUtf8();
    if (qEnvironmentVariableIntValue("BREVIN_UPDATE_GOLDEN")) {
        WriteBytes(base + QStringLiteral(".out.html"), out);
        if (log.isEmpty()) QFile::remove(base + QStringLiteral(".log"));
        else WriteBytes(base + QStringLiteral(".log"), logText);
    }
    EXPECT_EQ(out.toStdString(), ReadBytes(base + QStringLiteral(".out.html")).toStdString());
    EXPECT_EQ(logText.toStdString(), ReadBytes(base + QStringLiteral(".log")).toStdString());

    // The bytes after the old "</head>" never change.
    const qsizetype oldEnd = THeadNormaliser::HeadSectionEnd(in, QString());
    const qsizetype newEnd = THeadNormaliser::HeadSectionEnd(out, QString());
    EXPECT_EQ(in.mid(oldEnd).toStdString(), out.mid(newEnd).toStdString());

    // A shaped page keeps its shape (two PICS labels swap places each time: see below).
    if (GetParam() != QLatin1String("pics_order")) EXPECT_EQ(ShapePage(out).toStdString(), out.toStdString());
}

TEST(HeadShape, PicsLabelsSwapBackOnTheSecondRun)
{
    const QByteArray in = ReadBytes(DataDir(QStringLiteral("head/golden/pics_order.in.html")));
    const QByteArray once = ShapePage(in);
    const QByteArray twice = ShapePage(once);
    EXPECT_LT(twice.indexOf("rsac.org"), twice.indexOf("classify.org"));
    EXPECT_GT(once.indexOf("rsac.org"), once.indexOf("classify.org"));
    EXPECT_EQ(ShapePage(twice).toStdString(), once.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Pages, HeadGolden, ::testing::ValuesIn(GoldenNames()),
                         [](const auto& info) { return info.param.toStdString(); });

}
