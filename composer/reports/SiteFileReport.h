#pragma once
// "All - Sites File Report" (TSreport): every file of every domain, grouped by domain,
// files in path order, numbered through the whole report, with the date each was last
// updated (m/d/yyyy). Form number "VQR001.01".
#include "composer/reports/ReportDocument.h"
#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <memory>

class QTextDocument;

class TSreport {
public:
    struct TRow {
        QString Site;
        QString File;
        QString LastUpdated; // m/d/yyyy, or empty
    };

    // The rows of TagMain, ordered by domain and path (the database "zazaza").
    static QList<TRow> ReadRows();
    // The report over `rows` (already in order), made at `printed`.
    static std::unique_ptr<QTextDocument> Build(const QList<TRow>& rows, TDateTime printed,
                                                const QPageSize& pageSize = DefaultReportPageSize());

    static QString Title() { return QStringLiteral("Brevin 2.0 - Site File Report (All )"); }
    static QString FormNumber() { return QStringLiteral("VQR001.01"); }
};
