#pragma once
// "All - Site Defaults" (Tasdef): the default tag settings of every domain, one group per
// domain, each value with its label. Form number "VQR001.03".
#include "composer/reports/ReportDocument.h"
#include "platform/DateTime.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class QTextDocument;

class Tasdef {
public:
    struct TRow {
        QString Site;
        QStringList Values; // in the order of Labels()
    };

    // The printed labels with the DefaultTagSettings field of each, in report order.
    static QList<QPair<QString, QString>> Labels();
    // The rows of DefaultTagSettings, ordered by domain (the database "zazaza").
    static QList<TRow> ReadRows();
    static std::unique_ptr<QTextDocument> Build(const QList<TRow>& rows, TDateTime printed,
                                                const QPageSize& pageSize = DefaultReportPageSize());

    static QString Title() { return QStringLiteral("Brevin 2.0 - Site Defaults  (All )"); }
    static QString FormNumber() { return QStringLiteral("VQR001.03"); }
};
