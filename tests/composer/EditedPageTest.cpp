// The lines of a page in the HTML editor and the bytes saved for them: untouched lines keep
// their bytes and breaks whatever happens around them.
#include "composer/dialogs/EditedPage.h"

#include <gtest/gtest.h>
#include <string_view>

using namespace std::literals;

namespace {

// Bytes that may hold NUL.
QByteArray B(std::string_view s) { return QByteArray(s.data(), qsizetype(s.size())); }

// One file's bytes, an edit applied to its decoded lines, and the bytes Compose must return for
// the edited lines.
struct TComposeCase {
    const char* name;
    QByteArray file;
    std::function<QStringList(QStringList)> edit;
    QByteArray saved;
};

// Each file must first come back unchanged from its own lines, then as saved after the edit:
// changing "two" to "2" rewrites only that line and keeps its lone CR, and deleting a line drops
// it with its break.
TEST(EditedPage, UntouchedLinesKeepTheirBytesAndBreaks)
{
    // Windows-1252 bytes, a no-break space, lone CR, CR LF and LF breaks, a NUL byte.
    const QByteArray mixed = B("<p>caf\xe9\xa0\x93q\x94</p>\r\nline two\rline\0three\nlast"sv);
    const QList<TComposeCase> cases = {
        {"nothing changed", mixed, [](QStringList l) { return l; }, mixed},
        {"a word changed", mixed,
         [](QStringList l) {
             l[1].replace(QStringLiteral("two"), QStringLiteral("2"));
             return l;
         },
         B("<p>caf\xe9\xa0\x93q\x94</p>\r\nline 2\rline\0three\nlast"sv)},
        {"a line deleted", mixed,
         [](QStringList l) {
             l.removeAt(1);
             return l;
         },
         B("<p>caf\xe9\xa0\x93q\x94</p>\r\nline\0three\nlast"sv)},
        {"lines added before and after", mixed,
         [](QStringList l) {
             // "new €" is written as byte 0x80 followed by CR LF, and "end" is joined by CR LF
             // after "last", which had no break; every old line between keeps its own break.
             l.insert(0, QStringLiteral("new \u20ac"));
             l.append(QStringLiteral("end"));
             return l;
         },
         B("new \x80\r\n<p>caf\xe9\xa0\x93q\x94</p>\r\nline two\rline\0three\nlast\r\nend"sv)},
        {"the same line twice", "a\nb\na\n",
         [](QStringList l) {
             // Two equal "a" lines must not be confused: x lands before the second one, giving a,
             // b, x, a.
             l.insert(2, QStringLiteral("x"));
             return l;
         },
         "a\nb\nx\na\n"},
        {"a character Windows-1252 cannot hold", "caf\xe9\n",
         [](QStringList l) {
             // U+03A9 has no Windows-1252 byte, so it is written as "&#937;" while é stays byte
             // 0xE9.
             l[0] += QStringLiteral(" \u03a9");
             return l;
         },
         "caf\xe9 &#937;\n"},
        {"UTF-8 with its mark and a no-break space", "\xEF\xBB\xBF<p>a\xc2\xa0" "b</p>\r\n<p>c</p>\r\n",
         [](QStringList l) {
             // The UTF-8 page keeps its byte order mark and no-break space, and the new é is
             // written as the two UTF-8 bytes.
             l[1] = QStringLiteral("<p>\u00e9</p>");
             return l;
         },
         "\xEF\xBB\xBF<p>a\xc2\xa0" "b</p>\r\n<p>\xc3\xa9</p>\r\n"},
        {"text typed on the last line of a file ending in a break", "a\n",
         [](QStringList l) {
             // The break ending the file gives a second, empty line; filling it writes "b" and the
             // file still ends in a break.
             l[1] = QStringLiteral("b");
             return l;
         },
         "a\nb\n"},
        {"a page declared ISO-8859-15", "<meta charset=\"iso-8859-15\">\n<p>\xa4</p>\n",
         [](QStringList l) {
             // The declared ISO-8859-15 encodes the added € as byte 0xA4, the byte the line
             // already held.
             l[1] += QStringLiteral("\u20ac");
             return l;
         },
         "<meta charset=\"iso-8859-15\">\n<p>\xa4</p>\xa4\n"},
        {"a plain ASCII page without a charset", "<p>a</p>\n",
         [](QStringList l) {
             // With only ASCII bytes and no charset, é becomes "&#233;", unlike the page above
             // that held é as byte 0xE9.
             l[0] += QStringLiteral("\u00e9");
             return l;
         },
         "<p>a</p>&#233;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TEditedPage page = TEditedPage::FromBytes(c.file);
        // Compose of the untouched lines must reproduce the input exactly, NUL byte and mixed
        // breaks included.
        EXPECT_EQ(page.Compose(page.Lines()), c.file);
        EXPECT_EQ(page.Compose(c.edit(page.Lines())), c.saved);
    }
}

TEST(EditedPage, ManyChangesStillKeepTheRest)
{
    // Every other line changed in a long page: the untouched ones keep their lone CR.
    QByteArray file;
    for (int i = 0; i < 5000; ++i) file += "line " + QByteArray::number(i) + "\xa0\r";
    const TEditedPage page = TEditedPage::FromBytes(file);
    QStringList lines = page.Lines();
    QByteArray expected;
    for (int i = 0; i < 5000; ++i) {
        if (i % 2) lines[i] += u'!';
        expected += "line " + QByteArray::number(i) + "\xa0" + (i % 2 ? "!" : "") + "\r";
    }
    EXPECT_EQ(page.Compose(lines), expected);
}

}
