/*
 * Chooses, from the criteria in order, the first one that can narrow a table to an index range.
 * PlanFor works out the plan for one criterion against an index of a given case sensitivity.
 * PlanRangeNarrowing chooses which index to weigh: the active one, or one that FindIndex names.
 */
#include "controls/filter/RangeNarrowing.h"

#include "controls/filter/RecordTest.h"

namespace {
// The plan for one criterion on an index of the given case sensitivity (None when it may
// not narrow).
TNarrowingPlan PlanFor(const TdaFieldInfo& c, const TNarrowingField& f, const TdaFieldOperators& ops, quint16 pad,
                       bool indexCaseInsensitive)
{
    TNarrowingPlan plan;
    // A non-matching criterion keeps the records outside its values, which no single key range
    // holds.
    if (c.NonMatching)
        return plan;
    const bool text = f.Type == ftString;
    // On a string field the index must order keys by the criterion's own case rule: a
    // case-insensitive index serves only a case-insensitive criterion, and the other way round.
    if (text && indexCaseInsensitive == c.CaseSensitive)
        return plan;
    double n = 0;
    if (c.MatchType == fdMatchRange) {
        if (c.MinValue.isEmpty() && c.MaxValue.isEmpty())
            return plan;
        if (text) {
            if (!c.CaseSensitive)
                return plan;
            plan.Lo = c.MinValue;
            // The end is padded to the field size exactly as the record test pads it, so both
            // compare against the same end text.
            plan.Hi = c.MaxValue.isEmpty() ? QString() : PadToSize(f.Size, c.MaxValue, pad);
        } else {
            // Booleans never narrow by range. A given bound that reads as no number or date makes
            // the record test reject every record, so no range is planned for it.
            if (f.Type == ftBoolean || (!c.MinValue.isEmpty() && !FilterNumberOf(f.Type, c.MinValue, n))
                || (!c.MaxValue.isEmpty() && !FilterNumberOf(f.Type, c.MaxValue, n)))
                return plan;
            plan.Lo = c.MinValue;
            plan.Hi = c.MaxValue;
        }
        plan.Kind = TNarrowingPlan::Range;
        return plan;
    }
    // A value holding an operator word splits into several alternatives, which one key range
    // cannot stand for.
    if (!FindOperator(c.FilterValue, ops).Operator.isEmpty())
        return plan;
    const QString value = c.FilterValue.trimmed();
    // An empty value, or the NullChar word, asks for empty fields, not for a key.
    if (value.isEmpty() || (!ops.NullChar().isEmpty() && value.compare(ops.NullChar(), Qt::CaseInsensitive) == 0))
        return plan;
    if (c.MatchType == fdMatchExact) {
        // A non-text exact value must read as a number or date to be looked up as a key; memos and
        // Booleans never narrow.
        if (!text && f.Type != ftMemo && !FilterNumberOf(f.Type, value, n))
            return plan;
        if (f.Type == ftMemo || f.Type == ftBoolean)
            return plan;
        plan.Kind = TNarrowingPlan::Exact;
        plan.Lo = value;
        return plan;
    }
    // Only start matches on string fields narrow, to the keys with that prefix. Anywhere and end
    // matches, and start matches on other types, stay None.
    if (c.MatchType == fdMatchStart && text) {
        plan.Kind = TNarrowingPlan::Prefix;
        plan.Lo = value;
    }
    return plan;
}
} // namespace

TNarrowingPlan PlanRangeNarrowing(const QList<TdaFieldInfo>& Criteria, const QList<TNarrowingField>& Fields,
                                  const TdaFieldOperators& Operators, TdaFilterOptimization Optimization,
                                  quint16 UpperRangePadChar, const TNarrowingIndex& ActiveIndex,
                                  const std::function<bool(const QString& Field, bool CaseSensitive, QString& IndexName)>&
                                      FindIndex)
{
    for (int i = 0; i < Criteria.size(); ++i) {
        const TdaFieldInfo& c = Criteria[i];
        // A criterion without a field description is taken as a string field of size 0, the
        // default TNarrowingField.
        const TNarrowingField f = i < Fields.size() ? Fields[i] : TNarrowingField{};
        if (Optimization == fdUseActiveIndex) {
            // Only a criterion on the active index's first field can use it; the field names are
            // compared without case.
            if (!ActiveIndex.Exists || ActiveIndex.FirstField.compare(c.FieldName, Qt::CaseInsensitive) != 0)
                continue;
            TNarrowingPlan plan = PlanFor(c, f, Operators, UpperRangePadChar, ActiveIndex.CaseInsensitive);
            if (plan.Kind == TNarrowingPlan::None)
                continue;
            plan.Criterion = i;
            plan.FieldName = c.FieldName;
            return plan;
        }
        if (Optimization == fdUseAllIndexes && FindIndex) {
            // Text fields: only an index with the criterion's own case sensitivity; other
            // fields sort alike either way.
            const QList<bool> tries = f.Type == ftString ? QList<bool>{c.CaseSensitive} : QList<bool>{true, false};
            // Non-text fields try a case-sensitive index first, then a case-insensitive one.
            for (bool caseSensitive : tries) {
                QString name;
                if (!FindIndex(c.FieldName, caseSensitive, name))
                    continue;
                TNarrowingPlan plan = PlanFor(c, f, Operators, UpperRangePadChar, !caseSensitive);
                // Only string fields depend on the index's case rule, and they make a single try.
                // So a None plan here would be None on the other index too, and the next criterion
                // is tried instead.
                if (plan.Kind == TNarrowingPlan::None)
                    break;
                plan.Criterion = i;
                plan.FieldName = c.FieldName;
                plan.IndexName = name;
                plan.SwitchIndex = true;
                return plan;
            }
        }
    }
    // Kind None when no criterion yields a plan, or when Optimization is neither index mode.
    return {};
}
