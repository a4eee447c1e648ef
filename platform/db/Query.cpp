/*
 * Builds and runs SQLite statements from the SQL lines held in FSQL. Params() parses the text into
 * parameters again only when the text has changed since the last parse, and BindParams matches
 * each prepared statement's parameters to them by position or by name. CreateCursorHandle, the
 * dataset's open step, first tries the text with a rowid column appended when AnalyseSelect
 * accepts it as a single-table select, and records the rowid column and write target; otherwise it
 * prepares the text as written. ExecSQL runs every statement of the text in turn and keeps the
 * change count of the last non-empty one.
 */
#include "platform/db/Query.h"
#include "platform/db/Database.h"
#include "platform/db/SqlAnalysis.h"
#include "platform/db/Sqlite.h"

TQuery::TQuery(QObject* owner) : TDataSet(owner) {}
TQuery::~TQuery() { Close(); }

void TQuery::SetSQLText(const QString& text)
{
    FSQL.SetText(text);
}

TParams& TQuery::Params()
{
    // The parsed text is cached, so reading Params repeatedly costs nothing until SQL changes;
    // after a change the old parameter values are parsed over on the next access.
    const QString text = FSQL.Text();
    if (text != FParsedText) {
        FParams.ParseSQL(text);
        FParsedText = text;
    }
    return FParams;
}

void TQuery::BindParams(TSqlStatement& st)
{
    TParams& params = Params();
    int unnamed = 0;
    // SQLite numbers a statement's parameters from 1 to ParamCount.
    for (int i = 1; i <= st.ParamCount(); ++i) {
        const QString raw = st.ParamName(i);
        // The counter is raised before the message is built, so the first missing "?" reports as
        // parameter 1.
        if (raw.isEmpty()) {
            // "?": the unnamed parameters in the order they stand in the text.
            const TParam* p = params.Unnamed(unnamed++);
            if (!p || !p->Bound())
                throw EDatabaseError(QStringLiteral("No value for parameter %1").arg(unnamed));
            st.Bind(i, p->Value());
            continue;
        }
        // SQLite names "?NNN" parameters with their leading '?', so only the empty name means a
        // plain "?".
        if (raw.startsWith(QLatin1Char('?')))
            throw EDatabaseError(QStringLiteral("Numbered parameters are not supported"));
        // Drops the one-character prefix SQLite keeps in the name, e.g. ":cust" looks up "cust".
        const QString name = raw.mid(1);
        const TParam* p = params.FindParam(name);
        if (!p || !p->Bound())
            throw EDatabaseError(QStringLiteral("No value for parameter '%1'").arg(name));
        st.Bind(i, p->Value());
    }
}

std::unique_ptr<TSqlStatement> TQuery::CreateCursorHandle()
{
    const QString text = FSQL.Text();
    if (text.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: No SQL statement available").arg(Name()));
    TDatabase* db = Database();
    std::unique_ptr<TSqlStatement> st;
    const TSingleTableSelect single = AnalyseSelect(text);
    // FromStart points at FROM, so "SELECT a, b FROM t WHERE x=1" becomes "SELECT a, b , rowid AS
    // "__rowid__" FROM t WHERE x=1".
    if (single.Ok) {
        // The rowid goes last, so column numbers in ORDER BY or GROUP BY keep their meaning.
        const QString withRowId = text.left(single.FromStart) + QStringLiteral(", rowid AS \"__rowid__\" ")
            + text.mid(single.FromStart);
        try {
            st = std::make_unique<TSqlStatement>(db->Connection().Handle(), withRowId);
            // The appended rowid is the last column, e.g. index 2 when the select list has two
            // columns.
            SetRowIdColumn(st->ColumnCount() - 1);
            // The write target is set only when live editing was asked for and the dataset is not
            // read-only.
            if (FRequestLive && !ReadOnly()) {
                QString target = QuoteIdent(single.Table);
                if (!single.Schema.isEmpty())
                    target = QuoteIdent(single.Schema) + QLatin1Char('.') + target;
                SetWriteTarget(target);
            }
        } catch (const EDatabaseError&) {
            st.reset();   // e.g. a view: no rowid; read the text as written
        }
    }
    // Clears rowid and target so settings from an earlier open of another text do not carry over.
    if (!st) {
        SetRowIdColumn(-1);
        SetWriteTarget(QString());
        st = std::make_unique<TSqlStatement>(db->Connection().Handle(), text);
    }
    // Anything after the first statement other than blanks or a lone ";" is a second statement.
    if (!st->Tail().trimmed().isEmpty() && st->Tail().trimmed() != QLatin1String(";"))
        throw EDatabaseError(QStringLiteral("%1: Only one statement can be opened").arg(Name()));
    // A statement with no result columns, such as UPDATE, cannot be opened as a cursor.
    if (st->ColumnCount() == 0)
        throw EDatabaseError(QStringLiteral("Error creating cursor handle"));
    // Parameters are bound last; the statement is returned not yet stepped.
    BindParams(*st);
    return st;
}

void TQuery::ExecSQL()
{
    CheckInactive();
    TDatabase* db = Database();
    QString text = FSQL.Text();
    if (text.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: No SQL statement available").arg(Name()));
    int affected = 0;
    // Each pass prepares the first statement of the remaining text and continues with its tail; a
    // part with only blanks or comments prepares to nothing and is skipped.
    while (!text.trimmed().isEmpty()) {
        TSqlStatement st(db->Connection().Handle(), text);
        if (!st.IsEmpty()) {
            BindParams(st);
            // Rows returned by a statement here are stepped through and dropped.
            while (st.Step()) {
            }
            // Changes reports only the latest statement, so "UPDATE …; DELETE …" leaves the
            // DELETE's count.
            affected = db->Connection().Changes();
        }
        text = st.Tail();
    }
    FRowsAffected = affected;
}
