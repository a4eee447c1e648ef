#pragma once
// The condition a query filter adds to its SQL: one parenthesised fragment per criterion,
// joined by AND, with a "?" for every value and the values in a list beside it. No typed
// value is ever part of the SQL text.
//
// Per criterion: a value match gives "(A OR B ...)" (or AND, by the value's operator word)
// over its alternatives: the NullChar word gives IS NULL; numbers, Booleans, dates and
// times compare by value ("= ?"); text compares exactly ("= ?"), or as a pattern: LIKE
// with "%", "_" and "\" escaped and ESCAPE '\' when the criterion ignores case (field and
// value upper-cased), GLOB with "*", "?" and "[" escaped when it respects case (LIKE would
// ignore case). A non-matching criterion keeps every record its condition does not accept,
// empty fields included: NOT COALESCE((...), 0). A range gives ">= ?" and "<= ?" for the
// bounds given; a text range end is padded with the pad character to the field size.
#include "controls/filter/FieldOperators.h"
#include "controls/filter/FilterTypes.h"
#include "platform/Exception.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

BREVIN_EXCEPTION(EFilterDialogError, Exception);

struct TFilterCondition {
    QString Sql;            // '' when the criterion asks for nothing
    QVariantList Values;    // one per "?", in order
};

struct TFilterBuildSettings {
    TdaFieldOperators Operators;
    quint16 UpperRangePadChar = 122;
    TdaQueryFormatDateMode DateMode = qfdMonthDayYear;
    TdaOnEncodeDateTimeEvent OnEncodeDateTime;
};

// alias."name": the name always quoted with inner quotes doubled; the alias as written
// when it is a plain word, else quoted the same way; no alias, no qualifier.
QString QualifiedFieldName(const TdaDBFieldInfo& Field);
QString EscapeLikePattern(const QString& Text);
QString EscapeGlobPattern(const QString& Text);

TFilterCondition BuildCriterionCondition(const TdaFieldInfo& Criterion, const TdaDBFieldInfo& Field,
                                         const TFilterBuildSettings& Settings);

// The criteria's condition, joined by AND. FindField answers the field record of a name
// (ignoring case) or null; a criterion without FieldName takes it from ResolveLabel (the
// SelectedFields line of its display label) or its display label. A name with no field
// record: EFilterDialogError "TdaFilterDialog: Field not found (name)".
TFilterCondition BuildFilterCondition(const QList<TdaFieldInfo>& Criteria,
                                      const std::function<const TdaDBFieldInfo*(const QString&)>& FindField,
                                      const std::function<QString(const QString&)>& ResolveLabel,
                                      const TFilterBuildSettings& Settings);
