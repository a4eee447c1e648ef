/*
 * Moves the Dublin Core modifier, scheme and web-link rows between the program's lookup tables and
 * a separate exchange file. Export builds one UNION ALL query over the three tables and
 * batch-moves its result into a new table. That table is made in a temporary folder beside the
 * target, then renamed over the target, and the folder is synced. Import opens the exchange table
 * read-only once. For each checked kind it filters the table to that kind's DCAttrib letter and
 * batch-moves those rows into the kind's import table inside a transaction. Both paths take
 * tables, fields and letters from the DcExchangeKind and DcLookup descriptions, in kind order 0 to
 * 2.
 */
#include "composer/dublincore/DcExchange.h"
#include "composer/dublincore/DcLookups.h"
#include "platform/Exception.h"
#include "platform/db/BatchMove.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The exchange table's four columns, in the order the export creates them. The export mappings and
// the import's shape check both use this list.
const char* const kFields[] = {"DCAttrib", "DCTagName", "DCAttribVal", "DCAttribDesc"};

// The union of the three lookup tables in exchange form.
QString ExportSql()
{
    // One SELECT per exchange kind renames that table's value and description columns to the
    // exchange names and tags each row with the kind's letter. For kind 0 this gives SELECT 'M' AS
    // DCAttrib, DCTagName, DCTagModifier AS DCAttribVal, DCTagModifierDesc AS DCAttribDesc FROM
    // DCModifiers.
    QStringList parts;
    for (int k = 0; k < DcExchangeKindCount; ++k) {
        const TDcExchangeKind& kind = DcExchangeKind(k);
        const TDcLookupInfo& info = DcLookup(kind.Lookup);
        parts << QStringLiteral("SELECT '%1' AS DCAttrib, DCTagName, %2 AS DCAttribVal, %3 AS DCAttribDesc\nFROM %4")
                     .arg(QLatin1String(kind.Attrib), QLatin1String(info.ValueField), QLatin1String(info.DescField),
                          QLatin1String(info.Table));
    }
    // UNION ALL keeps duplicate rows, which UNION would merge into one.
    return parts.join(QStringLiteral("\nUNION ALL\n"));
}

void SyncFolder(const QString& folder)
{
    // Opens the folder itself so fsync can flush its entry list, which makes the finished rename
    // durable. If the folder cannot be opened, the sync is skipped without an error.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}

void ExportDcLookups(const QString& path)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    // The new file is made in a folder beside the old one (same file system), then renamed.
    QTemporaryDir work(folder + QStringLiteral("/.DCExport-XXXXXX"));
    if (!work.isValid())
        throw EInOutError(QStringLiteral("Cannot write in the folder ") + folder + QStringLiteral(": ") + work.errorString());
    // The new file inside the temporary folder; this is the path the rename later moves over the
    // target.
    const QString made = work.path() + QLatin1Char('/') + DcExchangeFileName();
    {
        TDatabase exchange;
        exchange.SetDirectory(work.path() + QLatin1Char('/'));
        const TTableRef ref = exchange.ResolveTable(DcExchangeFileName());
        // The table is created with explicit column types before the batch move appends to it.
        exchange.Connection().Exec(QStringLiteral("CREATE TABLE %1 (DCAttrib VARCHAR(1), DCTagName VARCHAR(255), "
                                                  "DCAttribVal VARCHAR(255), DCAttribDesc VARCHAR(255))")
                                       .arg(ref.Sql()));
        TQuery source;
        source.SetDatabaseName(QStringLiteral("Zazaza"));
        source.SetSessionName(QStringLiteral("ZazazaSession"));
        source.SetSQLText(ExportSql());
        TTable destination;
        destination.SetDatabase(&exchange);
        destination.SetTableName(DcExchangeFileName());
        TBatchMove move;
        move.SetSource(&source);
        move.SetDestination(&destination);
        // Append mode with key violations not aborting. Each exchange column is mapped to the
        // same-named column of the union query.
        move.SetMode(batAppend);
        move.SetAbortOnKeyViol(false);
        for (const char* f : kFields)
            move.Mappings().Add(QLatin1String(f));
        move.Execute();
        source.Close();
        destination.Close();
    } // the exchange connection closes here: the new file is complete on disk
    // If anything above throws, work's destructor removes the temporary folder together with the
    // partial file, and an existing target is left untouched.
    if (::rename(QFile::encodeName(made).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw EInOutError(QStringLiteral("Cannot replace ") + target.absoluteFilePath() + QStringLiteral(": ")
                          + QString::fromLocal8Bit(std::strerror(errno)));
    SyncFolder(folder);
}

TDcImportResult ImportDcLookups(const QString& path, const bool kinds[3], bool replaceAll)
{
    TDcImportResult result;
    const QFileInfo file(path);
    TDatabase exchange;
    exchange.SetDirectory(file.absolutePath() + QLatin1Char('/'));
    TTable source;
    source.SetDatabase(&exchange);
    source.SetTableName(file.fileName());
    source.SetReadOnly(true);
    // Id of the record filter currently set on source. A value of 0 means none, so the first
    // checked kind adds its filter without dropping one.
    int filter = 0;
    for (int k = 0; k < DcExchangeKindCount; ++k) {
        if (!kinds[k])
            continue;
        const TDcExchangeKind& kind = DcExchangeKind(k);
        const TDcLookupInfo& info = DcLookup(kind.Lookup);
        try {
            // The source opens on the first checked kind. If opening fails, the error is charged
            // to that kind, and the next checked kind tries again because Active stays false.
            if (!source.Active()) {
                source.Open();
                // A table of another shape is no exchange table.
                for (const char* f : kFields)
                    source.FieldByName(QLatin1String(f));
            }
            // Only this kind's rows.
            if (filter)
                source.DropRecordFilter(filter);
            const QString attrib = QLatin1String(kind.Attrib);
            TField* field = source.FieldByName(QStringLiteral("DCAttrib"));
            // The filter compares the current record's DCAttrib with this kind's letter, so the
            // batch move sees only, for example, the S rows for schemes. The captured field
            // pointer is taken from the open source.
            filter = source.AddRecordFilter([attrib, field](TDataSet*) { return field->AsString() == attrib; });

            TTable destination;
            destination.SetDatabaseName(QStringLiteral("Zazaza"));
            destination.SetSessionName(QStringLiteral("ZazazaSession"));
            destination.SetTableName(QLatin1String(kind.ImportTable));
            TBatchMove move;
            move.SetSource(&source);
            move.SetDestination(&destination);
            move.SetMode(batAppend);
            // With key violations not aborting, rows the destination's key rejects are passed over
            // instead of stopping the move. Without replaceAll, this is how rows already present
            // are left out.
            move.SetAbortOnKeyViol(false);
            move.Mappings().Add(QStringLiteral("DCTagName"));
            move.Mappings().Add(QLatin1String(info.ValueField) + QStringLiteral("=DCAttribVal"));
            move.Mappings().Add(QLatin1String(info.DescField) + QStringLiteral("=DCAttribDesc"));

            // Emptying and refilling are one step: an error leaves the table as it was.
            TSqliteConnection& connection = destination.Database()->Connection();
            TTransaction transaction(connection);
            if (replaceAll)
                connection.Exec(QStringLiteral("DELETE FROM ") + destination.TableRef().Sql());
            move.Execute();
            transaction.Commit();
            // The move counts the rows it inserted; key violations were skipped.
            const int imported = move.MovedCount();
            // k is the kind index, so the line names the kind: 0 modifiers, 1 schemes, 2 web
            // links.
            if (k == 0)
                result.Summary += QStringLiteral("\nModifiers - %1 records imported.").arg(imported);
            else if (k == 1)
                result.Summary += QStringLiteral("\nSchemes   - %1 records imported").arg(imported);
            else
                result.Summary += QStringLiteral("\nWeb Links - %1 records imported").arg(imported);
        } catch (const EDatabaseError& e) {
            // A failing kind adds one error text and a summary line holding only the heading, for
            // example Error Importing Schemes. The loop then goes on with the next kind.
            const QString heading = QStringLiteral("Error Importing ") + QLatin1String(kind.Plural);
            result.Errors << heading + u'\n' + e.Message() + QStringLiteral("\nContact System Support.");
            result.Summary += u'\n' + heading;
        }
    }
    source.Close();
    return result;
}
