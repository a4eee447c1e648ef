/*
 * Builds the search summary from the working criteria, one row of label, search kind and value per
 * criterion, in the criteria's order; captions taken from the dialog texts lose their accelerator
 * marks first.
 */
#include "controls/filter/FilterSummary.h"

#include "data/IntlTexts.h"

// Copies the caption, dropping each lone "&" and turning "&&" into one "&": "&Save && Exit" gives
// "Save & Exit", and a trailing "&" is dropped.
QString StripAccelerator(const QString& Caption)
{
    QString out;
    for (int i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == QLatin1Char('&')) {
            if (i + 1 < Caption.size() && Caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += Caption[i];
    }
    return out;
}

QList<QStringList> FilterSummaryRows(const QList<TdaFieldInfo>& Criteria, const TdaFieldOperators& Operators,
                                     const TdaFilterDialogIntl& Texts)
{
    QList<QStringList> rows;
    for (const TdaFieldInfo& c : Criteria) {
        QString label = c.DisplayLabel.isEmpty() ? c.FieldName : c.DisplayLabel;
        // An empty label falls back to the field name, and "~" is shown as a blank.
        label.replace(QLatin1Char('~'), QLatin1Char(' '));
        QString search, value;
        if (c.MatchType == fdMatchRange) {
            search = StripAccelerator(Texts.ByRangeLabel);
            // Only the ends given appear: min 5 and max 9 give ">=5, <=9", only max 9 gives "<=9",
            // and neither gives an empty value.
            if (!c.MinValue.isEmpty())
                value = QStringLiteral(">=") + c.MinValue;
            if (!c.MinValue.isEmpty() && !c.MaxValue.isEmpty())
                value += QStringLiteral(", ");
            if (!c.MaxValue.isEmpty())
                value += QStringLiteral("<=") + c.MaxValue;
        } else {
            search = StripAccelerator(c.MatchType == fdMatchExact ? Texts.MatchExactLabel
                                      : c.MatchType == fdMatchAny ? Texts.MatchAnyLabel
                                                                  : Texts.MatchStartLabel);
            value = c.FilterValue;
            // A value holding an operator is wrapped in parentheses after the not-text, so the
            // negation reads as covering all of it.
            if (c.NonMatching)
                value = FindOperator(c.FilterValue, Operators).Operator.isEmpty()
                            ? Texts.ViewSummaryNotText + QLatin1Char(' ') + c.FilterValue
                            : Texts.ViewSummaryNotText + QStringLiteral(" (") + c.FilterValue + QLatin1Char(')');
        }
        rows << QStringList{label, search, value};
    }
    return rows;
}
