/*
 * Substitutes "~name" variables into query-by-example lines and implements TdaQBE, a dataset whose
 * opening always ends in a database error. CreateCursorHandle first checks that the first line has
 * text, then calls ExecuteQBE, which unconditionally throws EDatabaseError with NotSupportedText,
 * so the null return after it is never reached. The record-filter overrides follow the same
 * pattern as the other datasets. ReleaseCursor drops the OnFilter filter and the lookup tables,
 * InstallFilterAfterOpen installs the filter again, and every fetch or data event ends by
 * restoring the filter cursor.
 */
#include "data/DaQBE.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "data/FilterInstall.h"
#include "platform/db/Sqlite.h"

namespace {

// Lower case character by character, so positions stay those of the line.
QString LowerSameLength(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

// Tests one character of a name after a leftover "~": "#", "_", ASCII digits or lower-case ASCII
// letters. Callers pass characters of the lowered line, so upper-case letters count as name
// characters too.
bool IsNameChar(QChar c)
{
    const ushort u = c.unicode();
    return u == '#' || u == '_' || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z');
}

}  // namespace

QStringList SubstituteQBEVariables(const QStringList& Lines, const QStringList& Names, const QStringList& Values)
{
    QStringList out;
    for (QString line : Lines) {
        // A line without "~" goes out untouched, so neither substitution nor the 255-character cut
        // applies to it.
        if (!line.contains(QLatin1Char('~'))) {
            out << line;
            continue;
        }
        // Names are tried from last to first, so the later of two overlapping names wins. For
        // example, with Names {"a","ab"} and the line "~ab", "~ab" (index 1) is replaced before
        // "~a" can match.
        for (qsizetype v = Names.size() - 1; v >= 0; --v) {
            const QString key = QLatin1Char('~') + LowerSameLength(Names[v]);
            // An empty name would give the key "~" alone and replace every tilde, so it is
            // skipped.
            if (key.size() == 1)
                continue;
            // Values.value gives an empty string when Values is shorter than Names, so such a name
            // is replaced by nothing.
            const QString value = Values.value(v).left(255);
            qsizetype from = 0;
            for (;;) {
                // The line is lowered again on each pass because the last replacement changed it.
                // Since the key is already lowered, the match ignores case.
                const qsizetype at = LowerSameLength(line).indexOf(key, from);
                if (at < 0)
                    break;
                // The rest of the line after the match is cut to 255 characters on every
                // replacement.
                line = line.left(at) + value + line.mid(at + key.size()).left(255);
                // The search resumes after the inserted value, so this name is not expanded again
                // inside its own value.
                from = at + value.size();
            }
        }
        // The next search starts at at + 1, which is just past the blank written in place of the
        // previous "~".
        for (qsizetype at = line.indexOf(QLatin1Char('~')); at >= 0; at = line.indexOf(QLatin1Char('~'), at + 1)) {
            const QString lower = LowerSameLength(line);
            qsizetype end = at + 1;
            while (end < lower.size() && IsNameChar(lower[end]))
                ++end;
            // The "~" and its name run become a single blank; a bare "~" (end == at + 1) also
            // becomes a blank. For example, "x ~Foo y" becomes "x " + " " + " y".
            line = line.left(at) + QLatin1Char(' ') + line.mid(end).left(255);
        }
        out << line;
    }
    return out;
}

TdaQBE::TdaQBE(QObject* Owner) : TDataSet(Owner), TdaRecordFilter(this) {}

TdaQBE::~TdaQBE()
{
    Close();
    FLookupTables.Clear();
}

void TdaQBE::SetQBE(const TStringList& Lines)
{
    const bool wasActive = Active();
    Close();
    // The address check covers SetQBE(QBE()): the list is not assigned to itself, and the dataset
    // is simply closed and, if it was open, reopened.
    if (&Lines != &FQBE)
        FQBE.Assign(Lines);
    if (wasActive)
        Open();
}

void TdaQBE::ExecuteQBE()
{
    const QStringList lines = SubstituteQBEVariables(FQBE.ToQStringList(), VariableNames.ToQStringList(),
                                                     VariableValues.ToQStringList());
    (void)lines;
    throw EDatabaseError(NotSupportedText());
}

std::unique_ptr<TSqlStatement> TdaQBE::CreateCursorHandle()
{
    // An empty list or an empty first line fails with a message naming the dataset, before
    // ExecuteQBE is reached.
    if (FQBE.Count() == 0 || FQBE[0].isEmpty())
        throw EDatabaseError(QStringLiteral("%1: No query-by-example text").arg(Name()));
    ExecuteQBE();
    return nullptr;
}

void TdaQBE::ReleaseCursor()
{
    // The record filter goes with the cursor; the after-open step installs it again.
    DropOnFilter();
    FLookupTables.Clear();
    TDataSet::ReleaseCursor();
}

void TdaQBE::ComputeCalcFields()
{
    // The lookup part runs before the engine's own calculated-field step.
    ComputeLookupPart(this);
    TDataSet::ComputeCalcFields();
}

// ---- record filter ------------------------------------------------------------------------

void TdaQBE::SetOnFilter(TdaQBEFilterEvent Handler)
{
    FOnFilter = std::move(Handler);
    OnFilterChanged(QStringLiteral("Local Filtering is not supported on this QBE."));
}

void TdaQBE::FetchNextRecords(TSqlStatement& cursor)
{
    TDataSet::FetchNextRecords(cursor);
    RestoreFilterCursor();
}

void TdaQBE::HandleDataEvent(TDataEvent event, qintptr info)
{
    TDataSet::HandleDataEvent(event, info);
    RestoreFilterCursor();
}

bool TdaQBE::HasSequenceNumbers() const
{
    // Sequence numbers are reported only while no OnFilter handler is set.
    return TDataSet::HasSequenceNumbers() && !FOnFilter;
}

void TdaQBE::InstallFilterAfterOpen()
{
    TDataSet::InstallFilterAfterOpen();
    InstallOnFilterAfterOpen();
}
