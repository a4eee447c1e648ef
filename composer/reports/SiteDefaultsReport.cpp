/*
 * Prints the DefaultTagSettings table with one group per domain and one labelled value per field.
 * Labels() pairs each printed label with the field it reads. ReadRows() reads the fields in that
 * same order, so a row's Values line up by index with Labels(). Build() walks the rows and the
 * labels together and chains each value to the one after it, so that a domain's values share a
 * page when they fit on one.
 */
#include "composer/reports/SiteDefaultsReport.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QTextDocument>

// Each pair is (printed label, field name). This order is both the read order in ReadRows and the
// print order in Build, so reordering it moves a value and its label together.
QList<QPair<QString, QString>> Tasdef::Labels()
{
    return {{QStringLiteral("Author"), QStringLiteral("Author")},
            {QStringLiteral("Copyright"), QStringLiteral("Copyright")},
            {QStringLiteral("Language"), QStringLiteral("Language")},
            {QStringLiteral("Generator"), QStringLiteral("Generator")},
            {QStringLiteral("Distribution"), QStringLiteral("Distribution")},
            {QStringLiteral("Rating"), QStringLiteral("Rating")},
            {QStringLiteral("Search Robot Instructions"), QStringLiteral("Sbots")},
            {QStringLiteral("Classification"), QStringLiteral("Site Classification")},
            {QStringLiteral("Bulliten Date"), QStringLiteral("BullDate")},
            {QStringLiteral("Bulliten Text"), QStringLiteral("BullText")},
            {QStringLiteral("Refresh"), QStringLiteral("refresh")},
            {QStringLiteral("Page Expires on"), QStringLiteral("Expires")},
            {QStringLiteral("Reply to e-mail"), QStringLiteral("Replyto")},
            {QStringLiteral("RSAC"), QStringLiteral("RSAC")},
            {QStringLiteral("Safe Surf"), QStringLiteral("SSURF")},
            {QStringLiteral("WEBURBIA"), QStringLiteral("WEBURBIA")},
            {QStringLiteral("Link 1"), QStringLiteral("LINK")},
            {QStringLiteral("Link 2"), QStringLiteral("REL")}};
}

QList<Tasdef::TRow> Tasdef::ReadRows()
{
    TQuery q;
    q.SetSessionName(QStringLiteral("ZazazaSession"));
    q.SetDatabaseName(QStringLiteral("zazaza"));
    q.SetSQLText(QStringLiteral("SELECT * FROM DefaultTagSettings ORDER BY \"Zazaza Site\""));
    q.Open();
    const auto labels = Labels();
    std::vector<TField*> fields;
    // Fields are looked up once, before the row loop. Because `fields` follows the order of
    // `labels`, Values[i] of every row is the field read for labels[i].
    for (const auto& [label, field] : labels)
        fields.push_back(q.FieldByName(field));
    // The site goes into the group header rather than into a labelled band, so it is read apart
    // from the labelled fields.
    TField* site = q.FieldByName(QStringLiteral("Zazaza Site"));
    QList<TRow> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        TRow r;
        r.Site = site->AsString();
        for (TField* f : fields)
            r.Values << f->AsString();
        rows.append(r);
    }
    q.Close();
    return rows;
}

std::unique_ptr<QTextDocument> Tasdef::Build(const QList<TRow>& rows, TDateTime printed, const QPageSize& pageSize)
{
    TReportDocument report(pageSize);
    report.AddTitle(Title(), DateTimeToStr(printed), FormNumber());
    const auto labels = Labels();
    for (const TRow& r : rows) {
        // Each row opens its own group, so the domain order comes from the ORDER BY in ReadRows.
        // An index past the end of a row's Values prints an empty value, because QList::value
        // answers a default QString there.
        report.AddGroupHeader(QStringLiteral("Site"), r.Site);
        // A domain's values stay on one page.
        for (qsizetype i = 0; i < labels.size(); ++i)
            report.AddLabelledValue(labels[i].first, r.Values.value(i), i + 1 < labels.size());
    }
    // With 18 labels, bands 0 to 16 carry keepWithNext and band 17 does not. Finish() may
    // therefore break the page only before the next domain's header.
    return report.Finish();
}
