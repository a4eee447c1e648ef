// TdaTable: settings, the Query cursor, and the engine steps it adds to.
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "data/FilterInstall.h"
#include "platform/Services.h"
#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

TdaTable::TdaTable(QObject* Owner) : TTable(Owner), TdaRecordFilter(this) {}

TdaTable::~TdaTable()
{
    Close();
    FLookupTables.Clear();
}

void TdaTable::SetQuery(const TStringList& Lines)
{
    // The table is closed before its source changes, so no open cursor is left reading a
    // half-changed setting.
    Close();
    // Only a non-empty list clears the table settings; an empty list just empties Query and leaves
    // TableName as it was.
    if (Lines.Count() > 0) {
        TTable::SetTableName(QString());
        SetIndexFieldNames(QString());
        SetMasterFields(QString());
        SetMasterSource(nullptr);
    }
    if (&Lines != &FQuery)
        FQuery.Assign(Lines);
}

void TdaTable::SetQueryText(const QString& Text)
{
    TStringList lines;
    lines.SetText(Text);
    SetQuery(lines);
}

// An empty name leaves Query as it is.
void TdaTable::SetTableName(const QString& Name)
{
    TTable::SetTableName(Name);
    if (!Name.isEmpty())
        FQuery.Clear();
}

// ---- cursor -------------------------------------------------------------------------------

void TdaTable::PrepareTableCursor()
{
    // A Query needs no table: its statement is prepared when the handle is made.
    if (!HasQuery())
        TTable::PrepareTableCursor();
    // The filters are compiled against the fields, which the cursor makes before it reads
    // the rows: they are installed then (FetchNextRecords), before the first view.
    FFilterInstallPending = !GetFilterText().isEmpty() || bool(FOnFilter);
}

void TdaTable::FetchNextRecords(TSqlStatement& cursor)
{
    TTable::FetchNextRecords(cursor);
    // The flag is set by PrepareTableCursor and cleared before installing, so later fetches of the
    // same cursor do not install the filter again.
    if (FFilterInstallPending) {
        FFilterInstallPending = false;
        // The guard resets FPreparing when the scope ends, including when InstallFilter throws.
        // FPreparing is the last argument ApplyFilterText receives.
        struct TPreparing {
            bool& Flag;
            ~TPreparing() { Flag = false; }
        } preparing{FPreparing};
        FPreparing = true;
        // A text that does not compile leaves the table unfiltered by it.
        InstallFilter();
    }
    // The filter cursor is restored after every fetch, whether or not a filter was just installed.
    RestoreFilterCursor();
}

void TdaTable::HandleDataEvent(TDataEvent event, qintptr info)
{
    TTable::HandleDataEvent(event, info);
    RestoreFilterCursor();
}

bool TdaTable::HasSequenceNumbers() const
{
    // Sequence numbers are reported only with no OnFilter handler and an empty filter text.
    return TTable::HasSequenceNumbers() && !FOnFilter && GetFilterText().isEmpty();
}

// ---- filters ------------------------------------------------------------------------------

QString TdaTable::GetFilterText() const
{
    QString text;
    bool first = true;
    for (QString line : FdaFilter) {
        int n = int(line.size());
        // Trailing blanks and tabs are cut; leading ones stay. Lines left empty are skipped, so
        // lines "A=1", "", "B=2 " give "A=1 AND (B=2)".
        while (n > 0 && (line[n - 1] == QLatin1Char(' ') || line[n - 1] == QLatin1Char('\t')))
            --n;
        line.truncate(n);
        if (line.isEmpty())
            continue;
        text += first ? line : QStringLiteral(" AND (") + line + QLatin1Char(')');
        first = false;
    }
    return text;
}

void TdaTable::SetdaFilter(const TStringList& Lines)
{
    if (&Lines != &FdaFilter)
        FdaFilter.Assign(Lines);
    // A closed table only stores the lines; PrepareTableCursor sees the non-empty text and
    // installs it during the first fetch.
    if (!Active())
        return;
    // A conversion error passes on, the old filter dropped.
    if (!ApplyFilterText(GetFilterText(), this, FCompiledFilterHandle, false))
        Services().MessageDlg(QStringLiteral("Fail to set filter"), TMsgDlgType::mtWarning, mbOK);
}

void TdaTable::SetdaFilterText(const QString& Text)
{
    TStringList lines;
    lines.SetText(Text);
    SetdaFilter(lines);
}

bool TdaTable::InstallFilter()
{
    const bool result = ApplyFilterText(GetFilterText(), this, FCompiledFilterHandle, FPreparing);
    // The OnFilter filter is installed even when the text failed to compile; the result reports
    // only the text.
    if (FOnFilter)
        InstallOnFilter(true);
    return result;
}

void TdaTable::SetOnFilter(TdaTableFilterEvent Handler)
{
    FOnFilter = std::move(Handler);
    // A cleared handler is removed at once, even on a closed table. A set handler on a closed
    // table is only stored until PrepareTableCursor marks the install as pending.
    if (!FOnFilter)
        InstallOnFilter(false);
    else if (Active())
        InstallOnFilter(true);
}

void TdaTable::OpenTableCursor()
{
    if (HasQuery()) {
        // Only blanks separate the first word. "Query x" gives QBE, "query\tx" gives SQL, and an
        // empty first line gives SQL.
        const QString first = FQuery[0].toLower().trimmed();
        const QString word = first.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        FQueryLanguage = word == QLatin1String("query") ? QStringLiteral("QBE") : QStringLiteral("SQL");
    }
    TTable::OpenTableCursor();
}

std::unique_ptr<TSqlStatement> TdaTable::CreateCursorHandle()
{
    if (!HasQuery())
        return TTable::CreateCursorHandle();
    // These settings can be set again after SetQuery cleared them, so they are cleared once more
    // before the answer opens.
    if (!TableName().isEmpty())
        TTable::SetTableName(QString());
    if (!IndexFieldNames().isEmpty())
        SetIndexFieldNames(QString());
    if (!MasterFields().isEmpty())
        SetMasterFields(QString());
    if (MasterSource())
        SetMasterSource(nullptr);
    return OpenQueryAnswer();
}

std::unique_ptr<TSqlStatement> TdaTable::OpenQueryAnswer()
{
    // A query-by-example text is rejected before any statement is made.
    if (FQueryLanguage == QLatin1String("QBE"))
        throw EDatabaseError(QStringLiteral("Query-by-example is not supported by this database."));
    const QString text = JoinLinesToPChar(FQuery, true);
    auto st = std::make_unique<TSqlStatement>(Database()->Connection().Handle(), text);
    // Only an empty tail or a lone ";" may follow the first statement, so "SELECT 1; SELECT 2"
    // fails.
    const QString tail = st->Tail().trimmed();
    if (!tail.isEmpty() && tail != QLatin1String(";"))
        throw EDatabaseError(QStringLiteral("%1: Only one statement can be opened").arg(Name()));
    // The statement must be non-empty, return columns and be read-only, so statements that write
    // or return no columns are refused.
    if (st->IsEmpty() || st->ColumnCount() == 0 || !st->ReadOnly())
        throw EDatabaseError(QStringLiteral("%1: The query must be a SELECT statement").arg(Name()));
    // Parameters are refused because a table has no SqlParams to fill them.
    if (st->ParamCount() > 0)
        throw EDatabaseError(QStringLiteral("%1: The query cannot take parameters").arg(Name()));
    // The answer has no row-id column and no table to write to.
    SetRowIdColumn(-1);
    SetWriteTarget(QString());
    return st;
}

void TdaTable::LoadFieldDefs(TSqlStatement& cursor)
{
    // A Query answer takes its field definitions through TDataSet's path, bypassing TTable's.
    if (HasQuery())
        TDataSet::LoadFieldDefs(cursor);
    else
        TTable::LoadFieldDefs(cursor);
}

std::vector<TOrderKey> TdaTable::InitialOrder()
{
    // A Query answer gets an empty order list rather than the table's initial order.
    if (HasQuery())
        return {};
    return TTable::InitialOrder();
}

void TdaTable::ReleaseCursor()
{
    // The engine filters go with the cursor; the next preparation installs them again.
    DropFilterHandle(this, FCompiledFilterHandle);
    DropOnFilter();
    FLookupTables.Clear();
    TTable::ReleaseCursor();
}

void TdaTable::ValidateBeforePost()
{
    TTable::ValidateBeforePost();
    CheckPicturesBeforePost(this, FValidateWithMask);
}

void TdaTable::ComputeCalcFields()
{
    ComputeLookupPart(this);
    TTable::ComputeCalcFields();
}

// ---- tables and pictures ------------------------------------------------------------------

bool TdaTable::IsDBaseTable() const { return TableName().endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive); }

bool TdaTable::IsParadoxTable() const
{
    const QString name = TableName().toLower();
    // The name is lowered, must contain ".db" and must end in "b". For example, "x.DB" and
    // "a.db.dbb" qualify, while "x.dbf" does not.
    return name.contains(QLatin1String(".db")) && name.endsWith(QLatin1Char('b'));
}

void TdaTable::LoadTablePictures()
{
    // After the first call the list is never reloaded.
    if (FPicturesLoaded)
        return;
    FPicturesLoaded = true;
    FTablePictures.Clear();
    // SQLite tables keep no field pictures of their own: the list stays empty.
}

QString GetTablePicture(TdaTable* Table, const QString& FieldName)
{
    if (!Table || !Table->IsParadoxTable())
        return QString();
    Table->LoadTablePictures();
    // Lines are read as "field<TAB>picture"; the name is compared exactly, and the first matching
    // line wins.
    for (const QString& line : Table->TablePictures()) {
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0 && line.left(tab) == FieldName)
            return line.mid(tab + 1);
    }
    return QString();
}
