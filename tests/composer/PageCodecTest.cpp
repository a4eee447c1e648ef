// The charset of a page for the values written into it: a declared charset this program
// cannot convert to gets only ASCII (references for everything else), so a value never
// lands in a page as bytes of the wrong charset.
#include "composer/head/PageCodec.h"
#include "composer/reader/MetaTagParser.h"

#include <gtest/gtest.h>

namespace {

TEST(PageCodec, ValuesAreWrittenInThePagesCharsetOrAsReferences)
{
    const QString value = QStringLiteral("caf\u00e9 \u03a9");
    struct TCase {
        const char* page;
        QByteArray written;
    };
    const QList<TCase> cases = {
        {"<html><head><meta charset=\"utf-8\"></head><body>", "caf\xc3\xa9 \xce\xa9"},
        {"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"></head><body>",
         "caf\xe9 &#937;"},
        {"<html><head></head><body>plain</body>", "caf&#233; &#937;"},
        {"<html><head></head><body>\xc3\xa9</body>", "caf\xc3\xa9 \xce\xa9"},
        {"<html><head></head><body>\xe9</body>", "caf\xe9 &#937;"},
        // other declared charsets by their own tables, whatever the bytes look like
        {"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\"></head>"
         "<body>\x93\xfa\x96\x7b</body>",
         "caf&#233; \x83\xb6"},
        {"<html><head><meta charset=\"iso-8859-2\"></head><body>\xe9</body>", "caf\xe9 &#937;"},
        {"<html><head><meta charset=\"koi8-r\"></head><body>\xc3\xa9</body>", "caf&#233; &#937;"},
        {"<html><head><meta charset=\"ISO-8859-15\"></head><body>\xc3\xa9</body>", "caf\xe9 &#937;"},
        // charsets that shift state, or that no converter knows: only ASCII
        {"<html><head><meta charset=\"iso-2022-jp\"></head><body></body>", "caf&#233; &#937;"},
        {"<html><head><meta charset=\"x-no-such-charset\"></head><body>\xe9</body>", "caf&#233; &#937;"},
    };
    for (const auto& c : cases) {
        const TPageCodec codec = TPageCodec::Detect(QByteArray(c.page));
        const QByteArray out = codec.Encode(value);
        EXPECT_EQ(out, c.written) << c.page;
        EXPECT_EQ(DecodeEntities(codec.Decode(out)), value) << c.page;
    }
}

TEST(PageCodec, Latin9AndWindows1252KeepTheirOwnPlaces)
{
    // ISO-8859-15 puts the euro sign where Latin-1 has the currency sign; Windows-1252 (and
    // the labels browsers read as it) puts it at 0x80.
    const QString value = QStringLiteral("\u20ac \u0160\u0153 \u00a4 \u2013");
    struct TCase {
        const char* label;
        QByteArray written;
    };
    const QList<TCase> cases = {
        {"iso-8859-15", "\xa4 \xa6\xbd &#164; &#8211;"},
        {"latin9", "\xa4 \xa6\xbd &#164; &#8211;"},
        {"windows-1252", "\x80 \x8a\x9c \xa4 \x96"},
        {"iso-8859-1", "\x80 \x8a\x9c \xa4 \x96"},
        {"us-ascii", "\x80 \x8a\x9c \xa4 \x96"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const TPageCodec codec = TPageCodec::ForCharset(c.label);
        EXPECT_EQ(codec.Encode(value), c.written);
        EXPECT_EQ(DecodeEntities(codec.Decode(c.written)), value);
    }
    // every byte of a Latin-9 page reads as one character and back
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const TPageCodec latin9 = TPageCodec::ForCharset("ISO-8859-15");
    EXPECT_EQ(latin9.Decode(all).size(), 256);
    EXPECT_EQ(latin9.Encode(latin9.Decode(all)), all);
}

}
