#include "controls/filter/RecordTest.h"

#include "controls/filter/FilterValues.h"

namespace {
bool IsRangeType(TFieldType t) { return t == ftString || IsFilterIntegerType(t) || IsFilterFloatType(t) || IsFilterDateType(t); }
} // namespace

bool FilterNumberOf(TFieldType Type, const QString& Text, double& Number)
{
    if (IsFilterIntegerType(Type) || IsFilterFloatType(Type)) {
        bool ok = false;
        Number = Text.trimmed().toDouble(&ok);
        return ok;
    }
    if (IsFilterDateType(Type))
        return ReadFilterDateValue(Type, Text, Number);
    if (Type == ftBoolean) {
        const QVariant v = BindValueForType(Type, Text);
        if (v.typeId() != QMetaType::LongLong)
            return false;
        Number = double(v.toLongLong());
        return true;
    }
    return false;
}

TdaRecordTest::TdaRecordTest(const QList<TdaFieldInfo>& Criteria, const QList<TRecordTestField>& Fields,
                             const TdaFieldOperators& Operators, quint16 UpperRangePadChar)
{
    for (int i = 0; i < Criteria.size(); ++i) {
        const TdaFieldInfo& in = Criteria[i];
        const TRecordTestField field = i < Fields.size() ? Fields[i] : TRecordTestField{};
        TCompiled c;
        c.Type = field.Type;
        c.Match = in.MatchType;
        c.Folds = !in.CaseSensitive;
        c.NonMatching = in.NonMatching && in.MatchType != fdMatchRange;
        auto fold = [&](const QString& s) { return c.Folds ? s.toUpper() : s; };
        if (in.MatchType == fdMatchRange) {
            const bool text = c.Type == ftString;
            auto bound = [&](const QString& s, bool pad) {
                TBound b;
                b.Given = !s.isEmpty();
                if (!b.Given)
                    return b;
                b.Text = text ? fold(s) : s;
                if (text && pad)
                    b.Text = PadToSize(field.Size, b.Text, UpperRangePadChar);
                if (!text)
                    b.HasNumber = FilterNumberOf(c.Type, s, b.Number);
                return b;
            };
            c.Lo = bound(in.MinValue, false);
            c.Hi = bound(in.MaxValue, true);
        } else {
            QString op;
            const QStringList parts = ValueParts(in.FilterValue, Operators, &op);
            c.AnyPasses = !op.isEmpty() && op == Operators.OrChar();
            for (const QString& raw : parts) {
                TAlternative a;
                const QString part = raw.trimmed();
                a.IsNull = !Operators.NullChar().isEmpty() && part.compare(Operators.NullChar(), Qt::CaseInsensitive) == 0;
                a.Text = fold(part);
                a.HasNumber = FilterNumberOf(c.Type, part, a.Number);
                c.Alternatives.push_back(a);
            }
        }
        FCriteria.push_back(c);
    }
}

bool TdaRecordTest::Accept(const std::function<TFilterFieldValue(int)>& Value) const
{
    for (int i = 0; i < int(FCriteria.size()); ++i) {
        const TCompiled& c = FCriteria[size_t(i)];
        bool pass = Passes(c, Value(i));
        if (c.NonMatching)
            pass = !pass;
        if (!pass)
            return false;
    }
    return true;
}

bool TdaRecordTest::Passes(const TCompiled& c, const TFilterFieldValue& v) const
{
    if (c.Match == fdMatchRange)
        return RangePasses(c, v);
    const bool empty = v.Null || v.Text.isEmpty();
    const QString text = c.Folds ? v.Text.toUpper() : v.Text;
    if (c.AnyPasses) {
        for (const TAlternative& a : c.Alternatives)
            if (ValuePasses(c, a, text, empty))
                return true;
        return false;
    }
    for (const TAlternative& a : c.Alternatives)
        if (!ValuePasses(c, a, text, empty))
            return false;
    return true;
}

bool TdaRecordTest::ValuePasses(const TCompiled& c, const TAlternative& a, const QString& text, bool empty) const
{
    if (a.IsNull)
        return empty;
    switch (c.Match) {
    case fdMatchStart: return text.startsWith(a.Text);
    case fdMatchAny: return text.contains(a.Text);
    case fdMatchEnd: return text.endsWith(a.Text);
    case fdMatchExact:
        if (IsFilterValueType(c.Type)) {
            if (empty || a.Text.isEmpty())
                return empty && a.Text.isEmpty();
            double n = 0;
            if (!a.HasNumber || !FilterNumberOf(c.Type, text, n))
                return text == a.Text;
            return n == a.Number;
        }
        if (c.Type == ftMemo)
            return text.size() == a.Text.size() && text.contains(a.Text);
        return text == a.Text;
    default: return false;
    }
}

bool TdaRecordTest::RangePasses(const TCompiled& c, const TFilterFieldValue& v) const
{
    if (!IsRangeType(c.Type))
        return true;
    if (!c.Lo.Given && !c.Hi.Given)
        return true;
    if (v.Null)
        return false;
    if (c.Type == ftString) {
        const QString text = c.Folds ? v.Text.toUpper() : v.Text;
        if (c.Lo.Given && QString::compare(text, c.Lo.Text, Qt::CaseSensitive) < 0)
            return false;
        if (c.Hi.Given && QString::compare(text, c.Hi.Text, Qt::CaseSensitive) > 0)
            return false;
        return true;
    }
    double n = 0;
    if (!FilterNumberOf(c.Type, v.Text, n))
        return false;
    if (c.Lo.Given && (!c.Lo.HasNumber || n < c.Lo.Number))
        return false;
    if (c.Hi.Given && (!c.Hi.HasNumber || n > c.Hi.Number))
        return false;
    return true;
}
