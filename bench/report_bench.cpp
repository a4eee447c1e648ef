// The site file report over 1,000 and 10,000 files: rows to a laid-out document with a page
// number on every page (TSreport::Build, then the page count). Peer: Qt's own pagination of
// the same rows written as an HTML table (setHtml, then the page count), which has no page
// numbers and no bands kept together.
#include "bench/support/BenchMain.h"
#include "composer/reports/SiteFileReport.h"

#include <QTextDocument>

namespace {
QList<TSreport::TRow> Rows(int count)
{
    QList<TSreport::TRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("site%1.example.org").arg(i / 700),
                     QStringLiteral("/var/www/site/section-%1/page-%2.html").arg(i % 37).arg(i, 5, 10, QChar(u'0')),
                     QStringLiteral("3/4/2026")});
    return rows;
}

void BM_SiteFileReport(benchmark::State& state)
{
    const auto rows = Rows(int(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        auto doc = TSreport::Build(rows, 46000.5, QPageSize(QPageSize::Letter));
        pages = doc->pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SiteFileReport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HtmlTablePeer(benchmark::State& state)
{
    const auto rows = Rows(int(state.range(0)));
    QString html = QStringLiteral("<h2>Brevin 2.0 - Site File Report (All )</h2><table>");
    QString site;
    int n = 0;
    for (const auto& r : rows) {
        if (r.Site != site) {
            site = r.Site;
            html += QStringLiteral("<tr><td><b>Site</b></td><td colspan=2><b>%1</b></td></tr>").arg(site.toHtmlEscaped());
        }
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td align=right>%3</td></tr>")
                    .arg(++n)
                    .arg(r.File.toHtmlEscaped(), r.LastUpdated);
    }
    html += QStringLiteral("</table>");
    int pages = 0;
    for (auto _ : state) {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        doc.setDocumentMargin(48);
        doc.setPageSize(QPageSize(QPageSize::Letter).sizePixels(96));
        doc.setHtml(html);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_HtmlTablePeer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

BREVIN_BENCHMARK_MAIN();
