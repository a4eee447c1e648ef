#pragma once
// What the filter window does with the entry of the field being edited before it moves on
// to another field: the value is cut at every OrChar and each piece (not the NullChar
// word) must suit the field's type; each range bound must suit it; then the criterion is
// stored, or removed when nothing is typed at all.
#include "controls/filter/FieldOperators.h"
#include "controls/filter/FilterTypes.h"

#include <QList>

struct TFilterEntry {
    bool RangePage = false;
    QString Value;
    TdaFilterMatchType ValueMatch = fdMatchStart;   // of the radio group
    QString MinValue;
    QString MaxValue;
    bool CaseSensitive = false;
    bool NonMatching = false;
};

enum class TCommitResult { Stored, Removed, Unchanged, BadValue, BadMin, BadMax };

struct TCommitOutcome {
    TCommitResult Result = TCommitResult::Unchanged;
    bool Modified = false;   // the criteria changed
};

// The pieces of Value cut at OrChar (a blank-surrounded word ignoring case, or the
// character itself when OrChar is one character), each trimmed.
QStringList OrPieces(const QString& Value, const TdaFieldOperators& Operators);

// Checks the entry against the field and stores it in Criteria (the field's criterion is
// found by FieldName ignoring case). Nothing changes on a bad value.
TCommitOutcome CommitFilterEntry(QList<TdaFieldInfo>& Criteria, const TdaDBFieldInfo& Field, const TFilterEntry& Entry,
                                 const TdaFieldOperators& Operators);

// The criterion of a field, or -1.
int IndexOfCriterion(const QList<TdaFieldInfo>& Criteria, const QString& FieldName);
