#pragma once
// The custom tag schemas without their page: the commands of page "Custom" over the main
// window's data (sctplate through `schtagins`, the schema query `schemaquery`, the schema
// names `daTable1` and the working copy `SQUE` made by the batch copy `orig`), and what the
// tag lines and the custom read take from them.
//
// Every statement binds its values. A failing statement is shown in an error box (the
// engine's message, "Key violation." for a tag the schema has already) and answers false.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TMainData;

using TCustomRows = QList<QPair<QString, QString>>;

class TSchemaCommands {
public:
    explicit TSchemaCommands(TMainData& data) : FData(data) {}

    // The schema query: the rows of `schema` (none for an empty name).
    bool RefillSchemaQuery(const QString& schema);
    // Re-reads the schema query where it stands (after a statement changed its rows).
    void RefreshSchemaQuery();
    // Closes and reopens the list of schema names (daTable1).
    void ReopenSchemaNames();
    // The schema names daTable1 lists, in its order.
    QStringList SchemaNames() const;

    // The working copy: SQUE, the table "tempsch.db" in the cache folder, replaced by the
    // schema query's rows (its SchemaName field hidden) and opened. With `keepValues` the
    // values entered for tags of the same schema that are still there stay.
    void BuildWorkingCopy(bool keepValues = false);
    // Empties and closes the working copy (a new file selection), a pending edit dropped.
    void ClearWorkingCopy();
    // The schema the working copy was made from ("" when closed or empty).
    QString WorkingCopySchema() const;

    // "New Tag": a row (schema, "new"). False when refused or failed.
    bool NewTag(const QString& schema);
    // "New Schema": a schema of one tag, (name, "new").
    bool NewSchema(const QString& name);
    // "Delete Schema": every row of the schema.
    bool DeleteSchema(const QString& schema);
    // "Save As": the tags of `from` (not their values) as schema `to`.
    bool CopySchema(const QString& from, const QString& to);

    // Posts a pending edit of the working copy. On a database error shows "Could Not Post
    // Changes to Current Tag." with the engine's message and answers false.
    bool PostWorkingCopy();
    // Posts a pending edit of the schema query (administration); a database error is shown
    // with the engine's message and answers false.
    bool PostSchemaQuery();
    // The working copy's Tag and Value of every row, in order (none when closed).
    TCustomRows WorkingCopyRows() const;

    // The tags the custom read looks for: the schema query's rows whose trimmed Tag is not
    // empty. A pending edit of the query is posted first; when that fails (shown as for
    // PostWorkingCopy) answers false and the read does not run. The query's current row
    // stays where it was.
    bool SchemaTags(QStringList& tags);
    // The custom read's value of `tag` into the working copy's row of that Tag. A database
    // error shows "Read In Value for <tag> Caused Error." with its message and the row's
    // edit is cancelled.
    void SetWorkingCopyValue(const QString& tag, const QString& value);

private:
    TMainData& FData;
};
