/*
 * Compiles each criterion once into a TCompiled, with its bounds or alternatives already
 * upper-cased, padded and read as numbers. Accept then runs the compiled list per record: Passes
 * sends each criterion to RangePasses, or to ValuePasses per alternative. NeedsText tells a reader
 * which fields it must supply as text. FilterNumberOf is the shared reader of numbers and day
 * serials, used by both compiling and testing.
 */
#include "controls/filter/RecordTest.h"

#include "controls/filter/FilterValues.h"
#include "platform/DateTime.h"

namespace {
// The types whose ranges RangePasses compares; any other type passes every range.
bool IsRangeType(TFieldType t) { return t == ftString || IsFilterIntegerType(t) || IsFilterFloatType(t) || IsFilterDateType(t); }
} // namespace

bool FilterNumberOf(TFieldType Type, const QString& Text, double& Number)
{
    if (IsFilterIntegerType(Type) || IsFilterFloatType(Type)) {
        bool ok = false;
        // Numbers are read as plain decimal after trimming, so " 12 " gives 12 and "12a" names
        // none.
        Number = Text.trimmed().toDouble(&ok);
        return ok;
    }
    if (IsFilterDateType(Type))
        return ReadFilterDateValue(Type, Text, Number);
    if (Type == ftBoolean) {
        // BindValueForType yields a LongLong only for a recognised Boolean word and gives any
        // other text back as text, which is how an unknown word is told apart.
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
        // A criterion without a field description is taken as a string field of size 0.
        const TRecordTestField field = i < Fields.size() ? Fields[i] : TRecordTestField{};
        TCompiled c;
        c.Type = field.Type;
        c.Match = in.MatchType;
        c.Folds = !in.CaseSensitive;
        // A non-matching flag on a range criterion is dropped: ranges are never inverted.
        c.NonMatching = in.NonMatching && in.MatchType != fdMatchRange;
        auto fold = [&](const QString& s) { return c.Folds ? s.toUpper() : s; };
        if (in.MatchType == fdMatchRange) {
            const bool text = c.Type == ftString;
            // Text bounds are upper-cased when the criterion folds case, to meet the upper-cased
            // field text RangePasses compares, and only the end is padded. Non-text bounds are
            // read as numbers or day serials; one that reads as none is still Given.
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
            // Only OrChar lets any one alternative pass; with AndChar, or no operator, all of them
            // are needed.
            c.AnyPasses = !op.isEmpty() && op == Operators.OrChar();
            for (const QString& raw : parts) {
                TAlternative a;
                const QString part = raw.trimmed();
                a.IsNull = !Operators.NullChar().isEmpty() && part.compare(Operators.NullChar(), Qt::CaseInsensitive) == 0;
                a.Text = fold(part);
                // The number is read from the trimmed text before upper-casing, so an exact
                // numeric match can compare by value.
                a.HasNumber = FilterNumberOf(c.Type, part, a.Number);
                c.Alternatives.push_back(a);
            }
        }
        FCriteria.push_back(c);
    }
}

bool TdaRecordTest::Accept(const std::function<TFilterFieldValue(int)>& Value) const
{
    // Value(i) is called only once every earlier criterion has passed, so a failing criterion
    // spares the reads of the ones after it.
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

namespace {
enum class TTextOp { Starts, Ends, Equals, Contains };

bool PlainMatch(const QString& text, const QString& pattern, TTextOp op)
{
    switch (op) {
    case TTextOp::Starts: return text.startsWith(pattern);
    case TTextOp::Ends: return text.endsWith(pattern);
    case TTextOp::Equals: return text == pattern;
    case TTextOp::Contains: return text.contains(pattern);
    }
    return false;
}

// Text upper-cased against an upper-cased pattern. ASCII text is compared character by
// character without a copy (its upper case is ASCII too); other text is upper-cased whole.
bool FoldedMatch(const QString& text, const QString& pattern, TTextOp op)
{
    const QChar* t = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        if (t[i].unicode() >= 128)
            return PlainMatch(text.toUpper(), pattern, op);
    // Code units 'a' to 'z' become 'A' to 'Z' by subtracting 32. The pattern is already
    // upper-case, so "abc" Starts "AB" compares 'A' with 'A' and 'B' with 'B'.
    auto up = [](char16_t u) { return char16_t(u >= u'a' && u <= u'z' ? u - 32 : u); };
    const QChar* p = pattern.constData();
    const qsizetype m = pattern.size();
    auto equalAt = [&](qsizetype at) {
        for (qsizetype i = 0; i < m; ++i)
            if (up(t[at + i].unicode()) != p[i].unicode())
                return false;
        return true;
    };
    switch (op) {
    case TTextOp::Starts: return m <= n && equalAt(0);
    case TTextOp::Ends: return m <= n && equalAt(n - m);
    case TTextOp::Equals: return m == n && equalAt(0);
    case TTextOp::Contains:
        // An empty pattern is contained at position 0 of any text, including an empty one.
        for (qsizetype at = 0; at + m <= n; ++at)
            if (equalAt(at))
                return true;
        return false;
    }
    return false;
}

// A date kept in its stored form (ISO) in the program's text, for text matches.
QString DateShownText(TFieldType type, const QString& text)
{
    double d = 0;
    // Only a text with '-' at index 4 (the ISO form) that reads as a value of the type is
    // rewritten into the program's date, time or date-time text. Any other text is matched as
    // given.
    if (text.size() < 8 || text[4] != QLatin1Char('-') || !ReadFilterDateValue(type, text, d))
        return text;
    return type == ftDate ? DateToStr(d) : type == ftTime ? TimeToStr(d) : DateTimeToStr(d);
}
} // namespace

bool TdaRecordTest::NeedsText(int i) const
{
    // An unknown index answers true, the answer that never withholds text.
    if (i < 0 || i >= int(FCriteria.size()))
        return true;
    const TCompiled& c = FCriteria[size_t(i)];
    // A numeric range can be tested from Number alone; string and date ranges ask for text.
    if (c.Match == fdMatchRange)
        return !(IsFilterIntegerType(c.Type) || IsFilterFloatType(c.Type));
    // Text can be skipped only for exact matches on integers, floats and Booleans, and only when
    // every alternative except the NullChar word read as a number. Otherwise ValuePasses falls
    // back to comparing texts.
    if (c.Match != fdMatchExact || !(IsFilterIntegerType(c.Type) || IsFilterFloatType(c.Type) || c.Type == ftBoolean))
        return true;
    for (const TAlternative& a : c.Alternatives)
        if (!a.IsNull && !a.HasNumber)
            return true;
    return false;
}

bool TdaRecordTest::Passes(const TCompiled& c, const TFilterFieldValue& v) const
{
    if (c.Match == fdMatchRange)
        return RangePasses(c, v);
    // A field is empty when it is null, or when it carries neither a number nor text.
    const bool empty = v.Null || (!v.HasNumber && v.Text.isEmpty());
    if (c.AnyPasses) {
        for (const TAlternative& a : c.Alternatives)
            if (ValuePasses(c, a, v, empty))
                return true;
        return false;
    }
    // A criterion with no alternatives passes here.
    for (const TAlternative& a : c.Alternatives)
        if (!ValuePasses(c, a, v, empty))
            return false;
    return true;
}

bool TdaRecordTest::ValuePasses(const TCompiled& c, const TAlternative& a, const TFilterFieldValue& v, bool empty) const
{
    // The NullChar word passes empty fields and only those.
    if (a.IsNull)
        return empty;
    auto match = [&](TTextOp op) {
        // A date field given in ISO form is first turned into the program's date text, so a
        // pattern meets the same text as for a field already given in that form.
        const QString text = IsFilterDateType(c.Type) ? DateShownText(c.Type, v.Text) : v.Text;
        return c.Folds ? FoldedMatch(text, a.Text, op) : PlainMatch(text, a.Text, op);
    };
    switch (c.Match) {
    case fdMatchStart: return match(TTextOp::Starts);
    case fdMatchAny: return match(TTextOp::Contains);
    case fdMatchEnd: return match(TTextOp::Ends);
    case fdMatchExact:
        if (IsFilterValueType(c.Type)) {
            // An empty side matches only an empty side: both empty passes, one empty fails.
            if (empty || a.Text.isEmpty())
                return empty && a.Text.isEmpty();
            double n = 0;
            // The field's number comes from Number when the reader gave one, else from its text.
            // For example, an integer field "10" against "10.0" compares 10 with 10 and passes.
            const bool number = v.HasNumber ? (n = v.Number, true) : FilterNumberOf(c.Type, v.Text, n);
            if (!a.HasNumber || !number)
                return match(TTextOp::Equals);
            return n == a.Number;
        }
        if (c.Type == ftMemo)
            return match(TTextOp::Equals);
        return match(TTextOp::Equals);
    // Any other match type passes nothing.
    default: return false;
    }
}

bool TdaRecordTest::RangePasses(const TCompiled& c, const TFilterFieldValue& v) const
{
    if (!IsRangeType(c.Type))
        return true;
    if (!c.Lo.Given && !c.Hi.Given)
        return true;
    // A null field falls outside any range that has a bound.
    if (v.Null)
        return false;
    if (c.Type == ftString) {
        // Compared by character codes: with a folding criterion "apple" becomes "APPLE" and lies
        // between bounds "A" and "B" (the latter padded).
        const QString text = c.Folds ? v.Text.toUpper() : v.Text;
        if (c.Lo.Given && QString::compare(text, c.Lo.Text, Qt::CaseSensitive) < 0)
            return false;
        if (c.Hi.Given && QString::compare(text, c.Hi.Text, Qt::CaseSensitive) > 0)
            return false;
        return true;
    }
    double n = 0;
    if (v.HasNumber)
        n = v.Number;
    else if (!FilterNumberOf(c.Type, v.Text, n))
        return false;
    // A given bound that reads as no number rejects every record; both bounds are inclusive.
    if (c.Lo.Given && (!c.Lo.HasNumber || n < c.Lo.Number))
        return false;
    if (c.Hi.Given && (!c.Hi.HasNumber || n > c.Hi.Number))
        return false;
    return true;
}
