/*
 * Checks three helpers: DomainNameError's message for each kind of bad name, the pointer-file
 * helpers that map a document's extension to a type, folder, page path and dialog filter, and
 * CopyFileTo, which must copy bytes exactly or throw and leave the destination as it was. WriteAll
 * and ReadAll give the copy tests direct file access with QFile, apart from the code under test.
 */
#include "composer/files/CopyFile.h"
#include "composer/files/PointerFiles.h"
#include "composer/sites/DomainName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Truncate makes a rewrite start empty; ASSERT_TRUE in this void helper ends only the helper, and
// the test then fails on its comparison.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as "<missing>", which equals no expected bytes, not even
    // the empty ones of the size-0 copy.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}

// Names are trimmed before checking and length counts characters: 50 passes, 51 fails, a non-ASCII
// name passes. Blank input asks for a name; quote, double quote, slash and backslash are named in
// the message, a tab gets the general message, and "." or ".." alone are refused.
TEST(DomainName, RulesForEveryAddPath)
{
    struct Case { QString name; bool ok; const char* message; };
    const Case cases[] = {
        {"example.com", true, ""},
        {"  spaced.org  ", true, ""},
        {QString(50, 'x'), true, ""},
        {QString::fromUtf8("münchen.de"), true, ""},
        {"", false, "Please enter a Domain Name"},
        {"   ", false, "Please enter a Domain Name"},
        {"it's", false, "Invalid Character in Domain Name ( ' ), please reenter"},
        {"say\"x\"", false, "Invalid Character in Domain Name ( \" ), please reenter"},
        {"a/b", false, "Invalid Character in Domain Name ( / ), please reenter"},
        {"a\\b", false, "Invalid Character in Domain Name ( \\ ), please reenter"},
        {"tab\there", false, "Invalid Character in Domain Name, please reenter"},
        {".", false, "Invalid Domain Name ( . ), please reenter"},
        {"..", false, "Invalid Domain Name ( .. ), please reenter"},
        {QString(51, 'x'), false, "Domain Name is longer than 50 characters, please reenter"},
    };
    for (const auto& c : cases) {
        const QString err = DomainNameError(c.name);
        EXPECT_EQ(err.isEmpty(), c.ok) << c.name.toStdString();
        if (!c.ok)
            EXPECT_EQ(err, QString::fromUtf8(c.message)) << c.name.toStdString();
    }
}

TEST(PointerFiles, TypesPathsAndFilters)
{
    TStringList paths;
    // Each entry is "type=address"; the type matches the extension without regard to case and is
    // returned as stored, so REPORT.PDF gives "pdf" and a.doc gives "Doc".
    paths.Add("pdf=http://example.com/docs/");
    paths.Add("Doc=http://example.com/w/");
    EXPECT_TRUE(IsPointerFileType("/s/REPORT.PDF", paths));
    EXPECT_EQ(PointerTypeOf("/s/REPORT.PDF", paths), "pdf");
    EXPECT_EQ(PointerTypeOf("/s/a.doc", paths), "Doc");
    EXPECT_FALSE(IsPointerFileType("/s/index.html", paths));
    EXPECT_FALSE(IsPointerFileType("/s/README", paths));
    // The extension is what follows the last dot of the last path segment, so "/a.b/c" has none
    // and "c.tar.gz" gives "gz"; GetPointerFileType reads the folder holding the page, empty when
    // there is none.
    EXPECT_EQ(GetExt("/a.b/c"), "");
    EXPECT_EQ(GetExt("/a/c.tar.gz"), "gz");
    EXPECT_EQ(GetPointerFileType("/home/P.site/pdf/report.htm"), "pdf");
    EXPECT_EQ(GetPointerFileType("report.htm"), "");

    // The pointer folder is the base plus "P.", the domain and a slash; the page path puts the
    // document in its type folder and swaps only the last extension for htm, so
    // "annual.report.pdf" becomes "annual.report.htm".
    const QString folder = PointerFolderFor("/home/u/.b/", "example.com");
    EXPECT_EQ(folder, "/home/u/.b/P.example.com/");
    EXPECT_EQ(PointerPagePath(folder, "pdf", "/docs/annual.report.pdf"), "/home/u/.b/P.example.com/pdf/annual.report.htm");

    EXPECT_EQ(FileDialogFilter({}), "Web Documents|*.htm;*.html;*.asp|All Files|*.*");
    // Types and addresses are trimmed, so " pdf " filters as *.pdf; FillPointerLists yields
    // type=address and type=description lists in the order given.
    QList<TPointerType> types{{" pdf ", "Description", " http://x/ "}, {"doc", "Abstract", "http://y/"}};
    EXPECT_EQ(FileDialogFilter(types), "Web Documents|*.htm;*.html;*.asp|Pointer Files|*.pdf;*.doc|All Files|*.*");
    TStringList p, b;
    FillPointerLists(types, p, b);
    EXPECT_EQ(p.ToQStringList(), (QStringList{"pdf=http://x/", "doc=http://y/"}));
    EXPECT_EQ(b.ToQStringList(), (QStringList{"pdf=Description", "doc=Abstract"}));
}

TEST(PointerFiles, SkeletonBytes)
{
    // The skeleton ends every line in CR LF, the last included, and holds empty description and
    // link blocks.
    EXPECT_EQ(PointerSkeletonBytes(),
              QByteArray("<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n"
                         "<!-- Start Brevin Pointer File Description - Do Not Modify Here -->\r\n"
                         "<!-- End Brevin Pointer File Description - Do Not Modify Here -->\r\n"
                         "<!-- Start Brevin Pointer File Link - Do Not Modify Here -->\r\n"
                         "<!-- End Brevin Pointer File Link - Do Not Modify Here -->\r\n"
                         "</BODY>\r\n</HTML>\r\n"));
}

// Sizes cover empty, one byte, each side of 8192 and larger; the fill depends on size so each file
// differs, and an older, longer destination checks that the copy truncates rather than writing
// over it in place.
TEST(CopyFile, CopiesExactBytesOfAnySize)
{
    QTemporaryDir dir;
    for (int size : {0, 1, 8191, 8192, 8193, 65536, 200000}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 131 + size) & 0xFF);
        const QString src = dir.filePath(QStringLiteral("src%1").arg(size));
        WriteAll(src, bytes);
        const QString dst = dir.filePath(QStringLiteral("dst%1").arg(size));
        WriteAll(dst, "previous content that is longer than some sources");
        EXPECT_EQ(CopyFileTo(src, dst), dst);
        EXPECT_EQ(ReadAll(dst), bytes) << size;
    }
}

// A folder destination gets the source file name appended, and that full path is returned.
TEST(CopyFile, FolderDestinationTakesTheSourceName)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("backup"));
    WriteAll(dir.filePath("page.htm"), "x");
    EXPECT_EQ(CopyFileTo(dir.filePath("page.htm"), dir.filePath("backup")), dir.filePath("backup/page.htm"));
    EXPECT_EQ(ReadAll(dir.filePath("backup/page.htm")), QByteArray("x"));
}

// Every failure must leave page.htm with its bytes, and at the end only page.htm and link.htm may
// remain in the folder.
TEST(CopyFile, FailuresLeaveTheDestinationAsItWas)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.htm");
    WriteAll(page, "precious");

    // Onto itself, directly or through a link: refused, the file keeps its bytes.
    EXPECT_THROW(CopyFileTo(page, page), EFCreateError);
    // The link names the same file, so copying it onto the page is refused as well.
    QFile::link(page, dir.filePath("link.htm"));
    EXPECT_THROW(CopyFileTo(dir.filePath("link.htm"), page), EFCreateError);
    EXPECT_EQ(ReadAll(page), QByteArray("precious"));

    // Missing source.
    try {
        CopyFileTo(dir.filePath("missing.htm"), page);
        FAIL();
    } catch (const EFOpenError& e) {
        // The message carries the source path as it was given.
        EXPECT_EQ(e.Message(), "Cannot open file " + dir.filePath("missing.htm"));
    }
    EXPECT_EQ(ReadAll(page), QByteArray("precious"));

    // Destination folder missing.
    EXPECT_THROW(CopyFileTo(page, dir.filePath("nowhere/page.htm")), EFCreateError);

    // No temporary files left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
