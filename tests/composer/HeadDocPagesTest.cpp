// Every .html page under /usr/share/doc: the normaliser either shapes the head or refuses the
// page with one of its messages, and the bytes after the old "</head>" never change.
// Skips when the machine has no such pages (deps/packages.d/head.txt lists some).
#include "composer/head/HeadExceptions.h"
#include "composer/reader/MetaReader.h"
#include "tests/composer/HeadTestSupport.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

TEST(HeadDocPages, ShapeOrRefuseNeverDamage)
{
    QStringList files;
    QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    if (files.isEmpty()) GTEST_SKIP() << "no HTML pages under /usr/share/doc";
    files.sort();
    const int limit = 3000; // keeps the sanitizer run short; the bench reads them all
    if (files.size() > limit) files = files.mid(0, limit);
    int shaped = 0, refused = 0;
    for (const auto& f : files) {
        const QByteArray page = HeadTest::ReadBytes(f);
        try {
            const QByteArray out = HeadTest::ShapePage(page, nullptr, f);
            const qsizetype oldEnd = THeadNormaliser::HeadSectionEnd(page, f);
            const qsizetype newEnd = THeadNormaliser::HeadSectionEnd(out, f);
            ASSERT_EQ(page.mid(oldEnd), out.mid(newEnd)) << f.toStdString();
            ASSERT_EQ(HeadTest::ShapePage(out, nullptr, f), out) << "not stable: " << f.toStdString();
            ++shaped;
        } catch (const EInvalidHTMLFile& e) {
            ++refused;
            if (qEnvironmentVariableIsSet("BREVIN_SHOW_REFUSED")) qInfo("%s", qPrintable(e.Message()));
        } catch (const EInvalidMetaTag& e) {
            ++refused;
            if (qEnvironmentVariableIsSet("BREVIN_SHOW_REFUSED")) qInfo("%s: %s", qPrintable(f), qPrintable(e.Message()));
        }
    }
    RecordProperty("shaped", shaped);
    RecordProperty("refused", refused);
    EXPECT_GT(shaped, 0);
}

}
