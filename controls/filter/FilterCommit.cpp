/*
 * Checks a filter window's entry against the field's type and merges it into the criteria list by
 * field name. It stores a new criterion, replaces a changed one, or removes the field's criterion
 * when the value and both range bounds are empty. OrPieces splits the value for the type check,
 * and IndexOfCriterion finds the existing criterion.
 */
#include "controls/filter/FilterCommit.h"

#include "data/FieldTypeText.h"
#include "data/StringHelpers.h"

QStringList OrPieces(const QString& Value, const TdaFieldOperators& Operators)
{
    QStringList pieces;
    if (Operators.OrChar().isEmpty())
        return {Value.trimmed()};
    // A longer OrChar is found as a blank-surrounded word ignoring case.
    int pos = 1;
    while (pos > 0) {
        QString token;
        GetTokenAt(Value, Operators.OrChar(), pos, token);
        pieces << token.trimmed();
    }
    return pieces;
}

int IndexOfCriterion(const QList<TdaFieldInfo>& Criteria, const QString& FieldName)
{
    for (int i = 0; i < Criteria.size(); ++i)
        if (Criteria[i].FieldName.compare(FieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TCommitOutcome CommitFilterEntry(QList<TdaFieldInfo>& Criteria, const TdaDBFieldInfo& Field, const TFilterEntry& Entry,
                                 const TdaFieldOperators& Operators)
{
    TCommitOutcome out;
    for (const QString& piece : OrPieces(Entry.Value, Operators)) {
        // The NullChar word asks for empty fields rather than naming a value, so it skips the type
        // check.
        if (!Operators.NullChar().isEmpty() && piece.compare(Operators.NullChar(), Qt::CaseInsensitive) == 0)
            continue;
        // Empty pieces, such as the one after a trailing OrChar, are not checked.
        if (!piece.isEmpty() && !IsValidTextForFieldType(Field.DataType, piece)) {
            out.Result = TCommitResult::BadValue;
            return out;
        }
    }
    if (!Entry.MinValue.isEmpty() && !IsValidTextForFieldType(Field.DataType, Entry.MinValue)) {
        out.Result = TCommitResult::BadMin;
        return out;
    }
    if (!Entry.MaxValue.isEmpty() && !IsValidTextForFieldType(Field.DataType, Entry.MaxValue)) {
        out.Result = TCommitResult::BadMax;
        return out;
    }

    const int at = IndexOfCriterion(Criteria, Field.FieldName);
    // Only a wholly empty entry removes a criterion; when there was none, the outcome stays
    // Unchanged with Modified false.
    const bool nothing = Entry.Value.isEmpty() && Entry.MinValue.isEmpty() && Entry.MaxValue.isEmpty();
    if (nothing) {
        if (at >= 0) {
            Criteria.removeAt(at);
            out.Result = TCommitResult::Removed;
            out.Modified = true;
        }
        return out;
    }
    TdaFieldInfo c;
    c.FieldName = Field.FieldName;
    c.DisplayLabel = Field.DisplayLabel;
    // On the range page the radio group's match type is replaced by fdMatchRange, but the value
    // text is still stored.
    c.MatchType = Entry.RangePage ? fdMatchRange : Entry.ValueMatch;
    c.FilterValue = Entry.Value;
    c.MinValue = Entry.MinValue;
    c.MaxValue = Entry.MaxValue;
    c.CaseSensitive = Entry.CaseSensitive;
    c.NonMatching = Entry.NonMatching;
    if (at >= 0) {
        // An identical criterion leaves Result Unchanged and Modified false, so committing again
        // without edits reports no change.
        if (Criteria[at] == c)
            return out;
        Criteria[at] = c;
    } else {
        Criteria.append(c);
    }
    out.Result = TCommitResult::Stored;
    out.Modified = true;
    return out;
}
