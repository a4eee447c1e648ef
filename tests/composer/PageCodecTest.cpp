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
        // declared charsets we cannot convert to, whatever the bytes look like
        {"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\"></head>"
         "<body>\x93\xfa\x96\x7b</body>",
         "caf&#233; &#937;"},
        {"<html><head><meta charset=\"iso-8859-2\"></head><body>\xe9</body>", "caf&#233; &#937;"},
        {"<html><head><meta charset=\"koi8-r\"></head><body>\xc3\xa9</body>", "caf&#233; &#937;"},
    };
    for (const auto& c : cases) {
        const TPageCodec codec = TPageCodec::Detect(QByteArray(c.page));
        const QByteArray out = codec.Encode(value);
        EXPECT_EQ(out, c.written) << c.page;
        EXPECT_EQ(DecodeEntities(codec.Decode(out)), value) << c.page;
    }
}

}
