#pragma once
// Which criterion may narrow a table to an index range before its local filter runs, and
// how. A range may only drop records the record test would drop too, so:
// - only a criterion that is not non-matching, has no operator word and is not the
//   NullChar word;
// - a text field only on an index whose case sensitivity equals the criterion's;
// - exact match: from the value to the value; start match on a text field: every key that
//   begins with the value (an exact prefix, never a padded end); range: from the start to
//   the (padded) end, on a text field only when both the index and the criterion respect
//   case (the only order the record test compares by); numbers and dates only when the
//   values are numbers or dates.
// fdUseActiveIndex looks at the active index's first field; fdUseAllIndexes asks FindIndex
// for an index on exactly the criterion's field with the criterion's case sensitivity.
#include "controls/filter/FieldOperators.h"
#include "controls/filter/FilterTypes.h"

#include <QList>
#include <functional>

struct TNarrowingField {
    TFieldType Type = ftString;
    int Size = 0;
};

struct TNarrowingPlan {
    enum TKind { None, Exact, Prefix, Range };
    TKind Kind = None;
    int Criterion = -1;
    QString FieldName;
    QString IndexName;        // fdUseAllIndexes: the index to select
    bool SwitchIndex = false;
    QString Lo, Hi;           // Exact: Lo; Prefix: Lo; Range: either may be ''
};

struct TNarrowingIndex {
    bool Exists = false;
    QString FirstField;
    bool CaseInsensitive = false;
};

TNarrowingPlan PlanRangeNarrowing(const QList<TdaFieldInfo>& Criteria, const QList<TNarrowingField>& Fields,
                                  const TdaFieldOperators& Operators, TdaFilterOptimization Optimization,
                                  quint16 UpperRangePadChar, const TNarrowingIndex& ActiveIndex,
                                  const std::function<bool(const QString& Field, bool CaseSensitive, QString& IndexName)>&
                                      FindIndex);
