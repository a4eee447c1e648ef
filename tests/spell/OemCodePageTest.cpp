/*
 * Checks the Oem mapping between text and one-byte codes. Every byte survives ToChar followed by
 * FromChar, and each listed character maps to its expected byte. Curly single quotes fold to an
 * apostrophe, and characters with no byte give Oem::Unmappable. FromText yields one byte per
 * UTF-16 unit, so offsets match, and LowerAscii lowers only A to Z, for both QString and
 * QByteArray.
 */
#include "spell/OemCodePage.h"

#include <gtest/gtest.h>

TEST(OemCodePage, EveryByteRoundTripsAndKnownLettersMap) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(Oem::FromChar(Oem::ToChar(static_cast<unsigned char>(b))), b) << b;
    struct Case { char16_t u; unsigned char b; };
    for (const Case& c : {Case{u'\u00e9', 0x82}, Case{u'\u00c9', 0x90}, Case{u'\u00fc', 0x81}, Case{u'\u00f1', 0xA4},
                          Case{u'\u00e7', 0x87}, Case{u'\u00df', 0xE1}, Case{u'\u20a7', 0x9E}, Case{u'A', 'A'},
                          Case{u'\u2019', '\''}, Case{u'\u2018', '\''},
                          Case{u'\u0141', Oem::Unmappable}, Case{u'\u00c0', Oem::Unmappable}, Case{u'\u20ac', Oem::Unmappable}}) {
        EXPECT_EQ(Oem::FromChar(QChar(c.u)), c.b) << int(c.u);
    }
    // One character to one byte, so positions stay aligned with the text.
    const QString text = QString::fromUtf8("Caf\u00e9 \u0141\u00f3d\u017a \xF0\x9F\x98\x80");
    EXPECT_EQ(Oem::FromText(text).size(), text.size());
    EXPECT_EQ(Oem::ToText(Oem::FromText("Caf\u00e9")), "Caf\u00e9");
    EXPECT_EQ(Oem::LowerAscii(QString("AbC\u00c9")), "abc\u00c9");
    EXPECT_EQ(Oem::LowerAscii(QByteArray("AbC\x90")), QByteArray("abc\x90"));
}
