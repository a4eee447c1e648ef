/*
 * Lists every file in TagMain, grouped by domain. ReadRows selects the site, the file and the
 * last-updated value, sorted by site and then by file. Build opens a group whenever the site
 * differs from the row before it and numbers the details across the whole report.
 */
#include "composer/reports/SiteFileReport.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QTextDocument>

QList<TSreport::TRow> TSreport::ReadRows()
{
    TQuery q;
    q.SetSessionName(QStringLiteral("ZazazaSession"));
    q.SetDatabaseName(QStringLiteral("zazaza"));
    q.SetSQLText(QStringLiteral("SELECT \"Zazaza Site\", \"Zazaza HTM File\", \"Last Updated\" FROM TagMain "
                                "ORDER BY \"Zazaza Site\", \"Zazaza HTM File\""));
    q.Open();
    QList<TRow> rows;
    rows.reserve(q.RecordCount());
    // Fields are taken by position, so they must follow the column order of the SELECT.
    TField* site = q.Fields(0);
    TField* file = q.Fields(1);
    TField* updated = q.Fields(2);
    for (q.First(); !q.Eof(); q.Next())
        rows.append({site->AsString(), file->AsString(), updated->AsString()});
    q.Close();
    return rows;
}

std::unique_ptr<QTextDocument> TSreport::Build(const QList<TRow>& rows, TDateTime printed, const QPageSize& pageSize)
{
    TReportDocument report(pageSize);
    report.AddTitle(Title(), DateTimeToStr(printed), FormNumber());
    int number = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TRow& r = rows[i];
        // A header is added only where the site changes from the previous row. For example, rows
        // with sites a, a, b get headers before rows 0 and 2.
        if (i == 0 || r.Site != rows[i - 1].Site)
            report.AddGroupHeader(QStringLiteral("Site"), r.Site,
                                  {QStringLiteral("No."), QStringLiteral("File"), QStringLiteral("Last Updated")});
        // `number` is not reset per group: if the first site has 3 files, the second site's first
        // file gets number 4.
        report.AddDetail(QString::number(++number), r.File, r.LastUpdated);
    }
    return report.Finish();
}
