/*
 * Turns stored filter criteria into a parameterised SQL condition for SQLite.
 * BuildCriterionCondition makes one fragment per criterion and collects its bound values through
 * TFragmentBuilder in the order of the "?" marks. BuildFilterCondition looks up each criterion's
 * field, builds its fragment, orders the fragments by cost, and concatenates their SQL and values.
 * QualifiedFieldName and the two escape helpers shape the field reference and the pattern text.
 */
#include "controls/filter/FilterCondition.h"

#include "controls/filter/FilterValues.h"
#include "platform/db/Sqlite.h"

#include <algorithm>

namespace {
// An alias stays unquoted only when it is made of ASCII letters, digits and underscores and does
// not start with a digit.
bool IsPlainWord(const QString& s)
{
    if (s.isEmpty() || s[0].isDigit())
        return false;
    for (QChar c : s)
        if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'))))
            return false;
    return true;
}

// Values grows with each Compare call, so fragments must be added to the SQL in the same order as
// their Compare calls for each value to line up with its "?".
struct TFragmentBuilder {
    const TdaDBFieldInfo& Field;
    const TFilterBuildSettings& Settings;
    QVariantList Values;

    QString Name(bool upper) const
    {
        const QString q = QualifiedFieldName(Field);
        return upper ? QStringLiteral("upper(") + q + QLatin1Char(')') : q;
    }
    QString Compare(const QString& name, const char* op, const QVariant& value)
    {
        Values << value;
        return name + QLatin1Char(' ') + QLatin1String(op) + QStringLiteral(" ?");
    }
};
} // namespace

QString QualifiedFieldName(const TdaDBFieldInfo& Field)
{
    // TableFieldName is the column in the base table; FieldName serves when it is empty.
    const QString name = QuoteIdent(Field.TableFieldName.isEmpty() ? Field.FieldName : Field.TableFieldName);
    if (Field.TableAlias.isEmpty())
        return name;
    const QString alias = IsPlainWord(Field.TableAlias) ? Field.TableAlias : QuoteIdent(Field.TableAlias);
    return alias + QLatin1Char('.') + name;
}

QString EscapeLikePattern(const QString& Text)
{
    QString out;
    out.reserve(Text.size());
    for (QChar c : Text) {
        // Puts a backslash before each %, _ and \, to match the ESCAPE '\' clause added beside
        // LIKE. For example, 50%_off becomes 50\%\_off.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString EscapeGlobPattern(const QString& Text)
{
    QString out;
    out.reserve(Text.size());
    for (QChar c : Text) {
        // GLOB has no escape character, so each wildcard is wrapped in a one-character class: a*b
        // becomes a[*]b.
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            out += QLatin1Char('[') + QString(c) + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

TFilterCondition BuildCriterionCondition(const TdaFieldInfo& Criterion, const TdaDBFieldInfo& Field,
                                         const TFilterBuildSettings& Settings)
{
    TFragmentBuilder b{Field, Settings, {}};
    const TFieldType type = Field.DataType;
    // Folding applies only to text types that ignore case; the field (through upper()) and the
    // value are both upper-cased so that they compare alike.
    const bool folds = !Criterion.CaseSensitive && IsFilterTextType(type);
    auto fold = [folds](const QString& s) { return folds ? s.toUpper() : s; };
    // Turns one typed text into its bound value. Dates go through BindDateValue with the date mode
    // and the encode event, other value types go through BindValueForType, and text is folded when
    // needed.
    auto bound = [&](const QString& text) -> QVariant {
        if (IsFilterDateType(type)) {
            QVariant v;
            if (BindDateValue(type, Field.FieldName, text, Settings.DateMode, Settings.OnEncodeDateTime, v))
                return v;
            return QVariant(text);   // no date: matches nothing
        }
        if (IsFilterValueType(type))
            return BindValueForType(type, text);
        return QVariant(fold(text));
    };

    TFilterCondition result;
    if (Criterion.MatchType == fdMatchRange) {
        // Ranges apply only to value types and ftString; other types give an empty condition,
        // which BuildFilterCondition drops.
        if (!IsFilterValueType(type) && type != ftString)
            return result;
        QStringList lines;
        const QString name = b.Name(folds);
        if (!Criterion.MinValue.isEmpty())
            lines << b.Compare(name, ">=", bound(Criterion.MinValue));
        if (!Criterion.MaxValue.isEmpty()) {
            QString hi = Criterion.MaxValue;
            // The bound is folded before padding so it matches the upper-cased field. It is then
            // padded with UpperRangePadChar up to Field.Size, so "Sm" in a size-5 field gains
            // three pad characters.
            if (type == ftString)
                hi = PadToSize(Field.Size, fold(hi), Settings.UpperRangePadChar);
            lines << b.Compare(name, "<=", bound(hi));
        }
        if (lines.isEmpty())
            return result;
        result.Sql = QLatin1Char('(') + lines.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        result.Values = b.Values;
        return result;
    }

    QString op;
    const QStringList parts = ValueParts(Criterion.FilterValue, Settings.Operators, &op);
    // Alternatives are ORed only when the operator found is OrChar; AndChar, or no operator word
    // at all, joins them with AND.
    const QString joiner = !op.isEmpty() && op == Settings.Operators.OrChar() ? QStringLiteral(" OR ")
                                                                              : QStringLiteral(" AND ");
    QStringList alternatives;
    for (const QString& raw : parts) {
        const QString part = raw.trimmed();
        if (!Settings.Operators.NullChar().isEmpty()
            && part.compare(Settings.Operators.NullChar(), Qt::CaseInsensitive) == 0) {
            alternatives << b.Name(false) + QStringLiteral(" IS NULL");
            continue;
        }
        // Numbers, dates and Booleans always compare by equality, whatever the match type.
        if (IsFilterValueType(type) || Criterion.MatchType == fdMatchExact) {
            alternatives << b.Compare(b.Name(folds), "=", bound(part));
            continue;
        }
        const QString v = fold(part);
        if (folds) {
            QString pattern = EscapeLikePattern(v);
            // fdMatchStart appends the wildcard and fdMatchEnd prepends it; any other match type
            // wraps the value to match anywhere in the field.
            if (Criterion.MatchType == fdMatchStart)
                pattern += QLatin1Char('%');
            else if (Criterion.MatchType == fdMatchEnd)
                pattern.prepend(QLatin1Char('%'));
            else
                pattern = QLatin1Char('%') + pattern + QLatin1Char('%');
            alternatives << b.Compare(b.Name(true), "LIKE", pattern) + QStringLiteral(" ESCAPE '\\'");
        } else {
            QString pattern = EscapeGlobPattern(v);
            if (Criterion.MatchType == fdMatchStart)
                pattern += QLatin1Char('*');
            else if (Criterion.MatchType == fdMatchEnd)
                pattern.prepend(QLatin1Char('*'));
            else
                pattern = QLatin1Char('*') + pattern + QLatin1Char('*');
            alternatives << b.Compare(b.Name(false), "GLOB", pattern);
        }
    }
    QString sql = QLatin1Char('(') + alternatives.join(joiner) + QLatin1Char(')');
    // NOT of a NULL comparison is still NULL, which would drop rows with empty fields; COALESCE
    // turns that NULL into 0, so NOT keeps those rows.
    if (Criterion.NonMatching)
        sql = QStringLiteral("NOT COALESCE(") + sql + QStringLiteral(", 0)");
    result.Sql = sql;
    result.Values = b.Values;
    return result;
}

TFilterCondition BuildFilterCondition(const QList<TdaFieldInfo>& Criteria,
                                      const std::function<const TdaDBFieldInfo*(const QString&)>& FindField,
                                      const std::function<QString(const QString&)>& ResolveLabel,
                                      const TFilterBuildSettings& Settings)
{
    // SQLite tests the conditions of an AND from left to right: comparisons of numbers,
    // dates and Booleans come first, then case-sensitive text patterns, and the patterns
    // that upper-case the field for every row last, so they run only on the rows the cheap
    // tests let through. The order of the criteria is kept within each kind.
    struct TPart {
        int Cost;
        TFilterCondition Condition;
    };
    QList<TPart> parts;
    for (const TdaFieldInfo& c : Criteria) {
        QString name = c.FieldName;
        if (name.isEmpty()) {
            name = ResolveLabel ? ResolveLabel(c.DisplayLabel) : QString();
            if (name.isEmpty())
                name = c.DisplayLabel;
        }
        const TdaDBFieldInfo* field = FindField ? FindField(name) : nullptr;
        if (!field)
            throw EFilterDialogError(QStringLiteral("TdaFilterDialog: Field not found (%1)").arg(name));
        TFilterCondition one = BuildCriterionCondition(c, *field, Settings);
        // A criterion that asks for nothing adds neither a fragment nor values.
        if (one.Sql.isEmpty())
            continue;
        // Example: criteria Name (ignoring case), Age (number) and City (case-sensitive) come out
        // in the order Age, City, Name.
        const int cost = IsFilterValueType(field->DataType) ? 0 : c.CaseSensitive ? 1 : 2;
        parts.append({cost, std::move(one)});
    }
    std::stable_sort(parts.begin(), parts.end(), [](const TPart& x, const TPart& y) { return x.Cost < y.Cost; });
    TFilterCondition all;
    QStringList fragments;
    for (const TPart& p : parts) {
        fragments << p.Condition.Sql;
        all.Values << p.Condition.Values;
    }
    // With no fragments, the result's Sql is empty.
    all.Sql = fragments.join(QStringLiteral(" AND "));
    return all;
}
