/*
 * Carries out the custom-schema commands on TMainData's data sets: statements on sctplate run
 * through schtagins, the schema query, the name table daTable1 and the working-copy table SQUE.
 * BuildWorkingCopy batch-copies the schema query's rows into SQUE through `orig`, so the query
 * must have been filled by RefillSchemaQuery first. The custom read then takes its tags from
 * SchemaTags and writes the values it finds through SetWorkingCopyValue. Pending edits are posted
 * with PostPending before rows are read or rebuilt. The post, refresh and reopen helpers catch an
 * EDatabaseError, show it in an error box and answer false or return, rather than passing it on.
 */
#include "composer/schemas/SchemaCommands.h"
#include "composer/MainData.h"
#include "data/DataSetScopes.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/BatchMove.h"
#include "platform/db/Field.h"

#include <QHash>

namespace {
const QString TagField = QStringLiteral("Tag");
const QString ValueField = QStringLiteral("Value");
const QString SchemaField = QStringLiteral("SchemaName");

// Post and Cancel apply only in dsEdit or dsInsert. Every caller tests for one of these states
// first.
bool Editing(const TDataSet* ds) { return ds->State() == dsEdit || ds->State() == dsInsert; }

// Posts a pending edit; a database error is shown with `title` and answers false.
bool PostPending(TDataSet* ds, const QString& title)
{
    // A closed data set, or one that is only browsing, has nothing to post and counts as success,
    // so callers can call this without checking first.
    if (!ds->Active() || !Editing(ds))
        return true;
    try {
        ds->Post();
    } catch (const EDatabaseError& e) {
        Services().ErrorBox(title + QLatin1Char('\n') + e.Message());
        return false;
    }
    return true;
}

const QString PostFailedTitle = QStringLiteral("Could Not Post Changes to Current Tag.");
}

bool TSchemaCommands::RefillSchemaQuery(const QString& schema)
{
    return FData.OpenSelection(*FData.schemaquery, QStringLiteral("SELECT * FROM sctplate WHERE (SchemaName = :schema)"),
                               {{QStringLiteral("schema"), schema}});
}

void TSchemaCommands::RefreshSchemaQuery()
{
    TDataSet* q = FData.schemaquery;
    if (!q->Active())
        return;
    // A failed refresh is shown but not reported back, and the caller carries on with the rows it
    // had.
    try {
        q->Refresh();
    } catch (const EDatabaseError& e) {
        Services().ErrorBox(e.Message());
    }
}

void TSchemaCommands::ReopenSchemaNames()
{
    FData.RequireOpen();
    // Closing first makes Open re-read the names even when the table is already open.
    FData.daTable1->Close();
    try {
        FData.daTable1->Open();
    } catch (const EDatabaseError& e) {
        Services().ErrorBox(e.Message());
    }
}

QStringList TSchemaCommands::SchemaNames() const
{
    QStringList names;
    TDataSet* t = FData.daTable1;
    if (!t->Active())
        return names;
    // The first field holds the name. Positions 0 to ViewCount()-1 are read through FieldDataAt,
    // so the table's current row does not move.
    const TField* f = t->Fields(0);
    for (int pos = 0; pos < t->ViewCount(); ++pos)
        names << t->FieldDataAt(f, pos).toString();
    return names;
}

void TSchemaCommands::BuildWorkingCopy(bool keepValues)
{
    FData.RequireOpen();
    TTable* work = FData.SQUE;
    QHash<QString, QString> kept;
    // The schema is captured before the rebuild, because afterwards WorkingCopySchema reports
    // whatever the new copy holds.
    const QString keptSchema = keepValues ? WorkingCopySchema() : QString();
    // Posting first makes an edit in progress part of the kept values; if the post fails, nothing
    // is kept. For a repeated tag the first non-empty value wins: rows (x, ""), (x, "a"), (x, "b")
    // keep "a".
    if (keepValues && work->Active() && PostWorkingCopy())
        for (const auto& [tag, value] : WorkingCopyRows())
            if (!value.isEmpty() && !kept.contains(tag))
                kept.insert(tag, value);
    // The values worth keeping were already collected, so any edit still pending here is dropped
    // rather than posted.
    if (work->Active() && Editing(work))
        work->Cancel();
    work->Close();
    work->SetTableName(QStringLiteral("tempsch.db"));
    TBatchMove& orig = *FData.orig;
    orig.SetSource(FData.schemaquery);
    orig.SetDestination(work);
    orig.SetMode(batCopy);
    // batCopy replaces SQUE's contents with the schema query's rows.
    orig.Execute();
    work->Open();
    // FindField answers null when there is no such field, so a copy without SchemaName is still
    // opened.
    if (TField* schema = work->FindField(SchemaField))
        schema->SetVisible(false);
    // Values are restored only into a copy of the same schema. If the query now holds schema B
    // while the kept values came from A, or the new copy is empty (WorkingCopySchema then answers
    // ""), nothing is restored.
    if (kept.isEmpty() || keptSchema != WorkingCopySchema())
        return;
    TControlsDisabled frozen(work);
    TField* tag = work->FieldByName(TagField);
    TField* value = work->FieldByName(ValueField);
    for (work->First(); !work->Eof(); work->Next()) {
        // Rows whose tag has no kept value keep the copied value. Kept tags that are no longer in
        // the schema are dropped.
        const auto it = kept.constFind(tag->AsString());
        if (it == kept.constEnd())
            continue;
        work->Edit();
        value->SetAsString(*it);
        work->Post();
    }
    // The walk leaves the table at its end, so the cursor is returned to the first row.
    work->First();
}

void TSchemaCommands::ClearWorkingCopy()
{
    TTable* work = FData.SQUE;
    if (work->Active() && Editing(work))
        work->Cancel();
    // A closed table is emptied only when the data are open and the table's file exists.
    if (work->Active() || (FData.IsOpen() && work->Exists()))
        work->EmptyTable();
    work->Close();
}

QString TSchemaCommands::WorkingCopySchema() const
{
    TDataSet* work = FData.SQUE;
    // The schema is read from row position 0. The result is empty when the table is closed, the
    // table is empty or there is no SchemaName field.
    if (!work->Active() || work->IsEmpty())
        return {};
    const TField* f = work->FindField(SchemaField);
    return f ? work->FieldDataAt(f, 0).toString() : QString();
}

bool TSchemaCommands::NewTag(const QString& schema)
{
    if (schema.isEmpty()) {
        Services().ShowMessage(QStringLiteral("You must select a scheme to add tags to"));
        return false;
    }
    const bool ok = FData.RunStatement(*FData.schtagins, QStringLiteral("INSERT INTO sctplate (SchemaName, Tag) VALUES (:schema, 'new')"),
                                       {{QStringLiteral("schema"), schema}});
    // The query is refreshed whether or not the insert succeeded.
    RefreshSchemaQuery();
    return ok;
}

bool TSchemaCommands::NewSchema(const QString& name)
{
    // Unlike NewTag, the name is neither checked for being empty nor followed by a refresh.
    return FData.RunStatement(*FData.schtagins, QStringLiteral("INSERT INTO sctplate (SchemaName, Tag) VALUES (:schema, 'new')"),
                              {{QStringLiteral("schema"), name}});
}

bool TSchemaCommands::DeleteSchema(const QString& schema)
{
    return FData.RunStatement(*FData.schtagins, QStringLiteral("DELETE FROM sctplate WHERE (SchemaName = :schema)"),
                              {{QStringLiteral("schema"), schema}});
}

bool TSchemaCommands::CopySchema(const QString& from, const QString& to)
{
    // DISTINCT gives `to` one row per tag: tags a, a, b in `from` become a and b. Only Tag is
    // copied, so the new rows' values are not set.
    return FData.RunStatement(*FData.schtagins,
                              QStringLiteral("INSERT INTO sctplate (SchemaName, Tag) SELECT DISTINCT :to, t.Tag FROM sctplate t "
                                             "WHERE (t.SchemaName = :from)"),
                              {{QStringLiteral("to"), to}, {QStringLiteral("from"), from}});
}

bool TSchemaCommands::PostWorkingCopy() { return PostPending(FData.SQUE, PostFailedTitle); }

bool TSchemaCommands::PostSchemaQuery() { return PostPending(FData.schemaquery, PostFailedTitle); }

TCustomRows TSchemaCommands::WorkingCopyRows() const
{
    TCustomRows rows;
    TDataSet* work = FData.SQUE;
    if (!work->Active())
        return rows;
    const TField* tag = work->FindField(TagField);
    const TField* value = work->FindField(ValueField);
    // If either field is missing, the answer is an empty list.
    if (!tag || !value)
        return rows;
    // Read in place: the grid's current row and window stay as they are.
    for (int pos = 0; pos < work->ViewCount(); ++pos)
        rows.append({work->FieldDataAt(tag, pos).toString(), work->FieldDataAt(value, pos).toString()});
    return rows;
}

bool TSchemaCommands::SchemaTags(QStringList& tags)
{
    tags.clear();
    TDataSet* q = FData.schemaquery;
    // A closed or empty query answers true with no tags, so the read runs with nothing to look
    // for.
    if (!q->Active() || q->IsEmpty())
        return true;
    // Posting first means an edited row is read with its posted Tag.
    if (!PostPending(q, PostFailedTitle))
        return false;
    const TField* tag = q->FieldByName(TagField);
    for (int pos = 0; pos < q->ViewCount(); ++pos) {
        const QString t = q->FieldDataAt(tag, pos).toString();
        // Tags made only of spaces are skipped. Kept tags are added with their spacing untouched.
        if (!t.trimmed().isEmpty())
            tags << t;
    }
    return true;
}

void TSchemaCommands::SetWorkingCopyValue(const QString& tag, const QString& value)
{
    TDataSet* work = FData.SQUE;
    // Blank values are never written, so an empty read does not clear a value already entered.
    if (!work->Active() || work->IsEmpty() || value.trimmed().isEmpty())
        return;
    // Locate moves to a row whose Tag equals `tag`. When none matches, the value is dropped
    // without a message.
    if (!work->Locate(TagField, tag))
        return;
    try {
        work->Edit();
        work->FieldByName(ValueField)->SetAsString(value);
        work->Post();
    } catch (const EDatabaseError& e) {
        // Cancelling keeps SQUE from being left in the edit state after a failed post.
        if (Editing(work))
            work->Cancel();
        Services().ErrorBox(QStringLiteral("Read In Value for ") + tag + QStringLiteral(" Caused Error.\n") + e.Message());
    }
}
