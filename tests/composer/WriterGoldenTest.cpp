// The writer on whole pages: page in, expected page out (tests/data/head/writer/), a second
// identical update changes nothing, and the bytes after the old "</head>" never change.
#include "composer/dublincore/DcBlock.h"
#include "tests/composer/UpdateTestSupport.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

using namespace UpdateTest;

namespace {

// The golden files live in head/writer; in rewrite mode this read returns the bytes just written.
QByteArray Expected(const QString& name) { return HeadTest::ReadBytes(HeadTest::DataDir(QStringLiteral("head/writer/")) + name); }

void CheckGolden(const QString& name, const QByteArray& actual)
{
    const QString path = HeadTest::DataDir(QStringLiteral("head/writer/")) + name;
    // When BREVIN_UPDATE_GOLDEN is set to a nonzero integer, the golden is overwritten with the
    // actual bytes before the comparison, which then passes. Unset or non-numeric reads as 0.
    if (qEnvironmentVariableIntValue("BREVIN_UPDATE_GOLDEN")) HeadTest::WriteBytes(path, actual);
    // Comparing std::string values lets gtest print both contents on a mismatch, and the streamed
    // name tells which golden failed.
    EXPECT_EQ(actual.toStdString(), Expected(name).toStdString()) << name.toStdString();
}

// The stamp defaults to null, so an update called without one records nothing.
TUpdateReport Update(const TUpdateRequest& rq, IPageFileSystem& fs, TMemoryUpdateStamp* stamp = nullptr)
{
    return RunUpdate(rq, fs, stamp, nullptr);
}

TEST(WriterGolden, TypicalPageIsUpdatedInPlaceAndStaysStable)
{
    TScriptedScope scope;
    TSite site;
    const QByteArray in = HeadTest::ReadBytes(HeadTest::DataDir(QStringLiteral("head/golden/typical32.in.html")));
    const QString page = site.Add(QStringLiteral("index.html"), in);
    TFaultyFiles fs;
    TMemoryUpdateStamp stamp;
    // The request is kept so the second update repeats exactly the same one.
    auto rq = Request(site, {page}, TypicalSources());
    const auto r = Update(rq, fs, &stamp);
    EXPECT_EQ(r.Succeeded, 1);
    EXPECT_EQ(r.Failed, 0);
    const QByteArray once = HeadTest::ReadBytes(page);
    CheckGolden(QStringLiteral("typical32.out.html"), once);
    // Exactly one stamp is expected, made of site, page path and time joined by '|'. The second
    // update passes no stamp and so cannot add another.
    EXPECT_EQ(stamp.Stamps, QStringList{site.Site + u'|' + page + QStringLiteral("|1/2/2026|3:04:05")});
    // The body is untouched.
    EXPECT_EQ(in.mid(THeadNormaliser::HeadSectionEnd(in, page)), once.mid(THeadNormaliser::HeadSectionEnd(once, page)));
    // A second identical update leaves the file byte-identical.
    Update(rq, fs);
    // The file reread after the repeat must equal the first result byte for byte.
    EXPECT_EQ(HeadTest::ReadBytes(page).toStdString(), once.toStdString());
}

TEST(WriterGolden, DublinCoreBlockRoundTripIsStable)
{
    TScriptedScope scope;
    TSite site;
    const QByteArray in = HeadTest::ReadBytes(HeadTest::DataDir(QStringLiteral("head/golden/typical32.in.html")));
    const QString page = site.Add(QStringLiteral("dc.html"), in);
    TFaultyFiles fs;
    TDcLists dc;
    // Entries go into three of the lists, selected by index, and the third entry carries two more
    // values.
    dc.Add(0, TDcEntry{QStringLiteral("Acme Widgets")});
    dc.Add(3, TDcEntry{QStringLiteral("Jane Doe")});
    TDcEntry date{QStringLiteral("2001-07-18"), QStringLiteral("Created"), QStringLiteral("W3CDTF")};
    dc.Add(6, date);
    auto sources = TypicalSources();
    // The built lines ride in the sources, so Request composes them into the update's tags.
    sources.DCLines = BuildDCTags(dc);
    Update(Request(site, {page}, sources), fs);
    const QByteArray first = HeadTest::ReadBytes(page);
    CheckGolden(QStringLiteral("dublincore.out.html"), first);

    // Read the block back and update with what was read, three times.
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        const QByteArray bytes = HeadTest::ReadBytes(page);
        THeadContext ctx;
        TPageBuffer buf;
        // ReadDCTags reads from the buffer, so the head section is extracted and its meta lines
        // are set up first.
        buf.LoadFromBytes(bytes);
        THeadNormaliser n(buf, ctx);
        n.ExtractHeadSection();
        n.SetUpMetaLines();
        TDcLists read;
        // The codec is detected from the raw file bytes.
        ReadDCTags(buf, TPageCodec::Detect(bytes), read, {}, QString());
        // Read back, the lists must rebuild exactly the lines that were written.
        EXPECT_EQ(BuildDCTags(read), sources.DCLines);
        auto s = sources;
        s.DCLines = BuildDCTags(read);
        Update(Request(site, {page}, s), fs);
        // Writing back what was read must leave the file equal to the first output.
        EXPECT_EQ(HeadTest::ReadBytes(page).toStdString(), first.toStdString());
    }
}

}
