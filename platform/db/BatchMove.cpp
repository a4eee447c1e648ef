/*
 * Execute opens the source if needed and closes the destination. It then works out which source
 * fields feed which destination columns, prepares INSERT, UPDATE and DELETE statements, and walks
 * the source rows from the first, applying each row by mode. All writes share one TTransaction
 * that is committed only after the last row; an exception leaves before Commit. After a completed
 * run, the source's bookmark and open state are restored, and the destination is reopened only if
 * it was open.
 */
#include "platform/db/BatchMove.h"
#include "platform/db/DataSet.h"
#include "platform/db/Sqlite.h"
#include "platform/db/Table.h"

TBatchMove::TBatchMove(QObject* owner) : TComponent(owner) {}

void TBatchMove::Execute()
{
    if (!FSource || !FDestination)
        throw EDatabaseError(QStringLiteral("%1: Source and Destination must be set").arg(Name()));
    FMovedCount = 0;
    FKeyViolCount = 0;
    TDataSet& src = *FSource;
    TTable& dst = *FDestination;
    const bool wasActive = src.Active();
    if (!wasActive)
        src.Open();
    src.CheckBrowseMode();
    const bool dstWasActive = dst.Active();
    dst.Close();

    TDatabase* db = dst.Database();
    TSqliteConnection& conn = db->Connection();
    TTransaction tx(conn);
    const TTableRef ref = dst.TableRef();

    // Source fields of the data kind, and the destination column each goes to.
    std::vector<TField*> srcFields;
    QStringList dstColumns;
    // batCopy creates the table from data fields only, so calculated or lookup fields are neither
    // created nor copied, and an auto-increment field becomes a plain integer column.
    if (FMode == batCopy) {
        if (db->TableExists(ref))
            conn.Exec(QStringLiteral("DROP TABLE %1").arg(ref.Sql()));
        std::vector<TFieldDef> defs;
        for (int i = 0; i < src.FieldCount(); ++i) {
            TField* f = src.Fields(i);
            if (f->FieldKind() != fkData)
                continue;
            TFieldDef d;
            d.Name = f->FieldName();
            d.DataType = f->DataType() == ftAutoInc ? ftInteger : f->DataType();
            d.Size = f->Size();
            defs.push_back(d);
            srcFields.push_back(f);
            dstColumns << f->FieldName();
        }
        QStringList cols;
        for (const auto& d : defs)
            cols << QuoteIdent(d.Name) + QLatin1Char(' ') + TField::DeclForType(d.DataType, d.Size);
        conn.Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(ref.Sql(), cols.join(QStringLiteral(", "))));
    } else {
        if (!db->TableExists(ref))
            throw EDatabaseError(QStringLiteral("Table does not exist: %1").arg(dst.TableName()));
        QStringList existing;
        {
            TSqlStatement info(conn.Handle(), QStringLiteral("PRAGMA %1.table_info(%2)").arg(QuoteIdent(ref.Schema), QuoteIdent(ref.Table)));
            while (info.Step())
                existing << info.Column(1).toString();
        }
        // Each line is split at its first '=' into a destination and a source name, both trimmed;
        // "Code = Id" sends source field Id to column Code.
        if (FMappings.Count() > 0) {
            for (const QString& line : FMappings) {
                const int eq = line.indexOf(QLatin1Char('='));
                const QString d = (eq < 0 ? line : line.left(eq)).trimmed();
                const QString s = (eq < 0 ? line : line.mid(eq + 1)).trimmed();
                srcFields.push_back(src.FieldByName(s));
                dstColumns << d;
            }
        } else {
            // Without mappings, data fields pair with the table's columns in table order until
            // either runs out; five source data fields against a three-column table move only the
            // first three.
            int c = 0;
            for (int i = 0; i < src.FieldCount() && c < existing.size(); ++i) {
                TField* f = src.Fields(i);
                if (f->FieldKind() != fkData)
                    continue;
                srcFields.push_back(f);
                dstColumns << existing[c++];
            }
        }
    }
    QStringList quoted, marks;
    for (const QString& c : dstColumns) {
        quoted << QuoteIdent(c);
        marks << QStringLiteral("?");
    }
    // Primary key columns for update and delete modes.
    QStringList keyCols;
    if (FMode == batUpdate || FMode == batAppendUpdate || FMode == batDelete) {
        TSqlStatement info(conn.Handle(), QStringLiteral("PRAGMA %1.table_info(%2)").arg(QuoteIdent(ref.Schema), QuoteIdent(ref.Table)));
        std::vector<std::pair<int, QString>> pk;
        // Column 5 of SQLite's table_info is a column's 1-based position in the primary key (0
        // when it is not in the key), so sorting by it lists composite key columns in key order.
        while (info.Step())
            if (info.Column(5).toLongLong() > 0)
                pk.emplace_back(int(info.Column(5).toLongLong()), info.Column(1).toString());
        std::sort(pk.begin(), pk.end());
        for (const auto& p : pk)
            keyCols << p.second;
        if (keyCols.isEmpty())
            throw EDatabaseError(QStringLiteral("Table %1 has no primary key").arg(dst.TableName()));
    }
    // Matches a key column by case-insensitive name among the destination columns; a key column
    // that is not being moved yields an empty QVariant.
    auto valueOf = [&](const QString& col, const std::vector<QVariant>& vals) {
        for (int i = 0; i < dstColumns.size(); ++i)
            if (dstColumns[i].compare(col, Qt::CaseInsensitive) == 0)
                return vals[size_t(i)];
        return QVariant();
    };
    QStringList where;
    for (const QString& k : keyCols)
        where << QuoteIdent(k) + QStringLiteral(" = ?");
    QStringList sets;
    for (const QString& c : dstColumns)
        sets << QuoteIdent(c) + QStringLiteral(" = ?");

    TSqlStatement insert(conn.Handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(ref.Sql(), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    std::unique_ptr<TSqlStatement> update, remove;
    // Only the key modes get here with key columns, so in batAppend and batCopy both pointers stay
    // null and every row goes to the INSERT.
    if (!keyCols.isEmpty()) {
        update = std::make_unique<TSqlStatement>(conn.Handle(), QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                                    .arg(ref.Sql(), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))));
        remove = std::make_unique<TSqlStatement>(conn.Handle(), QStringLiteral("DELETE FROM %1 WHERE %2").arg(ref.Sql(), where.join(QStringLiteral(" AND "))));
    }

    const TBookmark saved = src.GetBookmark();
    src.DisableControls();
    try {
        src.First();
        int moved = 0;
        // RecordCount limits the rows visited, not the rows written: a row skipped for a key
        // violation still counts toward it.
        while (!src.Eof() && !src.IsEmpty() && (FRecordCount < 0 || moved < FRecordCount)) {
            std::vector<QVariant> vals;
            for (TField* f : srcFields)
                vals.push_back(f->Value());
            ++moved;
            bool changed = false;
            if (update && (FMode == batUpdate || FMode == batAppendUpdate)) {
                // SET values bind first and key values after: with three columns and one key,
                // parameters 1-3 are the SET values and 4 is the WHERE value.
                int i = 1;
                for (const QVariant& v : vals)
                    update->Bind(i++, v);
                for (const QString& k : keyCols)
                    update->Bind(i++, valueOf(k, vals));
                try {
                    update->Step();
                } catch (const EKeyViolation&) {
                    update->Reset();
                    if (FAbortOnKeyViol)
                        throw;
                    // With AbortOnKeyViol off, a row whose update breaks a key is counted and
                    // skipped entirely, without trying the insert.
                    ++FKeyViolCount;
                    src.Next();
                    continue;
                }
                update->Reset();
                // In batAppendUpdate, an update that touched a row counts as moved and skips the
                // insert; with key 1 present and source rows 1, 2 and 3, the move updates one row
                // and inserts two.
                changed = conn.Changes() > 0;
                if (changed)
                    ++FMovedCount;
            }
            if (FMode == batDelete && remove) {
                int i = 1;
                for (const QString& k : keyCols)
                    remove->Bind(i++, valueOf(k, vals));
                remove->Step();
                remove->Reset();
                FMovedCount += conn.Changes() > 0 ? 1 : 0;
            } else if (!changed && FMode != batUpdate) {
                int i = 1;
                for (const QVariant& v : vals)
                    insert.Bind(i++, v);
                try {
                    insert.Step();
                    ++FMovedCount;
                } catch (const EKeyViolation&) {
                    insert.Reset();
                    if (FAbortOnKeyViol)
                        throw;
                    ++FKeyViolCount;
                }
                insert.Reset();
            }
            src.Next();
        }
    } catch (...) {
        src.EnableControls();
        throw;
    }
    if (src.BookmarkValid(saved))
        src.GotoBookmark(saved);
    src.EnableControls();
    // The insert is reset and the other two statements are destroyed before Commit, so none is
    // left mid-step when the transaction ends.
    insert.Reset();
    update.reset();
    remove.reset();
    tx.Commit();
    if (!wasActive)
        src.Close();
    if (dstWasActive)
        dst.Open();
}
