// The two site reports: their document text, pagination with page numbers, the PDF a
// printer makes of them, and the Reports menu.
#include "composer/reports/ReportDocument.h"
#include "composer/reports/SiteDefaultsReport.h"
#include "composer/reports/SiteFileReport.h"
#include "platform/PrintDocument.h"
#include "tests/composer/SitesTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>

using namespace sites_test;

namespace {
// Letter paper for the tests that don't vary the page size; `TSreport::Build` and `Tasdef::Build`
// lay out their pages at the size they are given.
const QPageSize Letter(QPageSize::Letter);

// Returns one string per text block, in document order, so a tabbed band reads as its cells joined
// by tabs. A QTextDocument always has at least one block, so an empty document still gives one
// empty string.
QStringList Lines(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// The page each block that begins with `text` is laid out on (0-based); "Page " stands for
// the page numbers.
QList<int> PagesOf(QTextDocument& doc, const QString& text)
{
    // Anchored at both ends, so only a whole "Page n of m" block counts, not a file path that
    // merely contains "Page ".
    static const QRegularExpression pageNumber("^Page \\d+ of \\d+$");
    QList<int> pages;
    // The layout stacks the pages in one vertical space, so a block's top divided by the page
    // height, truncated, is its 0-based page. For example, a height of 1000 and a top of 2350 give
    // page 2.
    const qreal height = doc.pageSize().height();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (text == "Page " ? pageNumber.match(b.text()).hasMatch() : b.text().startsWith(text))
            pages << int(doc.documentLayout()->blockBoundingRect(b).top() / height);
    return pages;
}

// "Pages:" of pdfinfo, or -1 when pdfinfo is missing.
int PdfPages(const QString& path)
{
    // Returning -1 lets the caller skip the test instead of failing it when the tool is not on
    // PATH.
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        return -1;
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished();
    // MultilineOption lets ^ match at the start of every line, because "Pages:" is one line among
    // many in pdfinfo's output. Output without such a line (for example, when pdfinfo rejects the
    // file) gives 0, which fails the caller's comparison instead of skipping.
    const auto m = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A fixed print time keeps the header line predictable; 14:05:07 shows in 12-hour form as
// "3/9/2026 2:05:07 PM".
const TDateTime Printed = EncodeDate(2026, 3, 9) + EncodeTime(14, 5, 7, 0);
} // namespace

// Seven rows over three sites. Each site gets its own "Site" band and caption, and numbering runs
// on across groups, so b.org's first file is 3, not 1. An empty date still leaves its trailing
// tab.
TEST(SiteFileReport, GroupsFilesBySiteWithRunningNumbers)
{
    const QList<TSreport::TRow> rows{
        {"a.org", "/web/a/index.htm", "1/5/2026"}, {"a.org", "/web/a/news.htm", ""},
        {"b.org", "/web/b/index.htm", "12/31/2025"}, {"b.org", "/web/b/x.htm", "2/3/2026"},
        {"b.org", "/web/b/y.htm", "2/3/2026"},     {"c.org", "/web/c/one.htm", "10/10/2024"},
        {"c.org", "/web/c/two.htm", "7/4/2025"}};
    auto doc = TSreport::Build(rows, Printed, Letter);
    const QString caption = "No.\tFile\tLast Updated";
    EXPECT_EQ(Lines(*doc), (QStringList{"Brevin 2.0 - Site File Report (All )", "3/9/2026 2:05:07 PM\tVQR001.01",
                                        "Site\ta.org", caption, "1\t/web/a/index.htm\t1/5/2026", "2\t/web/a/news.htm\t",
                                        "Site\tb.org", caption, "3\t/web/b/index.htm\t12/31/2025",
                                        "4\t/web/b/x.htm\t2/3/2026", "5\t/web/b/y.htm\t2/3/2026", "Site\tc.org", caption,
                                        "6\t/web/c/one.htm\t10/10/2024", "7\t/web/c/two.htm\t7/4/2025", "Page 1 of 1"}));
    // Seven rows fit on one page, so the only page-number block is "Page 1 of 1" and it sits on
    // page 0.
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(PagesOf(*doc, "Page "), QList<int>{0});
}

TEST(SiteFileReport, ValuesShowAsTheyStand)
{
    auto doc = TSreport::Build({{"<b>&amp;", "/web/<i>\"x\".htm", "1/1/2026"}}, Printed, Letter);
    const QStringList lines = Lines(*doc);
    EXPECT_EQ(lines[2], "Site\t<b>&amp;");
    EXPECT_EQ(lines[4], "1\t/web/<i>\"x\".htm\t1/1/2026");
    // Qt's HTML export escapes the literal "<" and "&", giving "&lt;b&gt;&amp;amp;". This shows
    // the site name went in as plain text; had it been parsed as HTML, the tag would vanish and
    // "&amp;" would become "&".
    EXPECT_TRUE(doc->toHtml().contains("&lt;b&gt;&amp;amp;"));
    // A value with line breaks stays in its band.
    auto broken = TSreport::Build({{"two\nlines", "f\r\ng", ""}}, Printed, Letter);
    // Six blocks is what a one-row report has: title, timestamp, site, caption, row, page number.
    // So neither the "\n" nor the "\r\n" split its band into extra blocks.
    EXPECT_EQ(Lines(*broken).size(), 6);
}

TEST(SiteFileReport, TenThousandFilesPaginateWithANumberOnEveryPage)
{
    QList<TSreport::TRow> rows;
    // `i / 700` puts 700 files on each site: site0 to site13 are full and site14 holds the last
    // 200. The path number is zero-padded to five digits.
    for (int i = 0; i < 10000; ++i)
        rows.append({QStringLiteral("site%1.org").arg(i / 700), QStringLiteral("/var/www/site/page-%1.html").arg(i, 5, 10, QChar('0')),
                     "3/4/2026"});
    // A few long paths wrap onto a second line.
    for (int i = 17; i < 10000; i += 997)
        rows[i].File = QString(300, u'p');
    // The timer covers both building and pageCount(), which forces the layout; the time is only
    // recorded, never asserted.
    QElapsedTimer timer;
    timer.start();
    auto doc = TSreport::Build(rows, Printed, Letter);
    const int pages = doc->pageCount();
    const qint64 ms = timer.elapsed();
    RecordProperty("build_and_layout_ms", int(ms));
    std::printf("[ report ] 10,000 files: %d pages, built and laid out in %lld ms\n", pages, (long long)ms);
    EXPECT_GT(pages, 150);
    QList<int> expected;
    for (int p = 0; p < pages; ++p)
        expected << p;
    // One page number on each page, in order, each the page's own, and none of the detail
    // bands falls behind its page's number.
    EXPECT_EQ(PagesOf(*doc, "Page "), expected);
    const QStringList lines = Lines(*doc);
    int page = 0;
    // The n-th number block, counted from 1, must read exactly as PageNumberText(n, pages).
    for (const QString& l : lines)
        if (l.startsWith("Page ") && l.contains(" of "))
            EXPECT_EQ(l, TReportDocument::PageNumberText(++page, pages));
    EXPECT_TRUE(lines.contains("10000\t/var/www/site/page-09999.html\t3/4/2026"));
    // A group header never ends a page.
    const QList<int> headers = PagesOf(*doc, "Site\t");
    const QList<int> captions = PagesOf(*doc, "No.\t");
    // There is one caption after each site header, so equal page lists mean every header shares
    // its page with its caption, which means a page never ends on a header.
    EXPECT_EQ(headers, captions);
}

// 300 rows at 40 per site make eight sites, the last with 20 files; the same rows are printed on
// Letter and A4.
TEST(SiteFileReport, APrinterMakesTheDocumentsPages)
{
    QList<TSreport::TRow> rows;
    for (int i = 0; i < 300; ++i)
        rows.append({QStringLiteral("s%1.org").arg(i / 40), QStringLiteral("/f%1.htm").arg(i), "1/2/2026"});
    for (const QPageSize& size : {Letter, QPageSize(QPageSize::A4)}) {
        auto doc = TSreport::Build(rows, Printed, size);
        // QTemporaryDir deletes the PDF at the end of each loop pass.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        PrintDocumentToPdf(*doc, pdf);
        const int pages = PdfPages(pdf);
        if (pages < 0)
            GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
        // More than five pages ensures that a difference between the document's pagination and the
        // printer's shows up as a page-count mismatch.
        EXPECT_GT(doc->pageCount(), 5);
        EXPECT_EQ(pages, doc->pageCount());
    }
}

TEST(SiteDefaultsReport, LabelledValuesPerSite)
{
    QStringList values;
    for (int i = 0; i < Tasdef::Labels().size(); ++i)
        values << QStringLiteral("v%1").arg(i);
    // b.org has no values, so each of its labels is followed by a bare tab.
    auto doc = Tasdef::Build({{"a.org", values}, {"b.org", QStringList()}}, Printed, Letter);
    // The title's double space before "(All )" is part of the expected text.
    QStringList expected{"Brevin 2.0 - Site Defaults  (All )", "3/9/2026 2:05:07 PM\tVQR001.03", "Site\ta.org"};
    const QStringList labels{"Author", "Copyright", "Language", "Generator", "Distribution", "Rating",
                             "Search Robot Instructions", "Classification", "Bulliten Date", "Bulliten Text", "Refresh",
                             "Page Expires on", "Reply to e-mail", "RSAC", "Safe Surf", "WEBURBIA", "Link 1", "Link 2"};
    for (int i = 0; i < labels.size(); ++i)
        expected << labels[i] + '\t' + values[i];
    expected << "Site\tb.org";
    for (const QString& l : labels)
        expected << l + '\t';
    expected << "Page 1 of 1";
    EXPECT_EQ(Lines(*doc), expected);
    // Forty domains: a domain's values stay on one page.
    QList<Tasdef::TRow> many;
    for (int i = 0; i < 40; ++i)
        many.append({QStringLiteral("d%1.org").arg(i), values});
    // Forty domains of 20 blocks each overflow one Letter page, which exercises the keep-together
    // rule.
    auto long_ = Tasdef::Build(many, Printed, Letter);
    const QList<int> heads = PagesOf(*long_, "Site\t");
    const QList<int> lasts = PagesOf(*long_, "Link 2\t");
    // A domain's "Site" header and its last label, "Link 2", land on the same page, so no domain
    // is split.
    EXPECT_EQ(heads, lasts);
    EXPECT_EQ(PagesOf(*long_, "Page ").size(), long_->pageCount());
}

TEST(Reports, MenuEntriesPreviewTheDatabase)
{
    FilePage p;
    p.Add({"index.htm", "about.htm"});
    // Only index.htm gets a stored ISO date, which the report shows as "2/3/2026".
    p.form.Data()->RunStatement(*p.form.Data()->qafile,
                                "UPDATE TagMain SET \"Last Updated\" = '2026-02-03' WHERE \"Zazaza HTM File\" LIKE '%index.htm'");
    p.form.Data()->RunStatement(*p.form.Data()->qafile,
                                "UPDATE DefaultTagSettings SET Author = 'Ann', Rating = 'General', BullDate = '2026-05-06 00:00:00'");
    // The clock is pinned for the header, and the log is cleared so that only the two preview
    // entries are compared.
    p.scope.S.Clock = Printed;
    p.scope.S.Log.clear();
    ASSERT_TRUE(p.form.AllSitesFileReport1->isEnabled());
    ASSERT_TRUE(p.form.AllSiteDefaults1->isEnabled());
    p.form.AllSitesFileReport1->trigger();
    p.form.AllSiteDefaults1->trigger();
    EXPECT_EQ(p.scope.S.Log, (QStringList{"preview: Brevin 2.0 - Site File Report (All )", "preview: Brevin 2.0 - Site Defaults  (All )"}));
    ASSERT_EQ(p.scope.S.PreviewTexts.size(), 2);
    // PreviewTexts hold one newline-separated text per preview, in trigger order: file report
    // first, defaults second.
    const QStringList files = p.scope.S.PreviewTexts[0].split(u'\n');
    EXPECT_TRUE(files.contains("1\t" + p.Web("about.htm") + "\t1/2/2026")) << files.join("|").toStdString();
    EXPECT_TRUE(files.contains("2\t" + p.Web("index.htm") + "\t2/3/2026"));
    EXPECT_TRUE(files.contains("Site\tsite.org"));
    const QStringList defaults = p.scope.S.PreviewTexts[1].split(u'\n');
    EXPECT_TRUE(defaults.contains("Author\tAnn"));
    EXPECT_TRUE(defaults.contains("Rating\tGeneral"));
    EXPECT_TRUE(defaults.contains("Bulliten Date\t5/6/2026"));
    // Each report held the wait cursor without nesting it, and both released it.
    EXPECT_EQ(p.scope.S.MaxWaitCursorDepth, 1);
    EXPECT_EQ(p.scope.S.WaitCursorDepth, 0);
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}
