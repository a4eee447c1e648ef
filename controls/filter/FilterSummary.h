#pragma once
// The rows of the search summary: per criterion the field's label, how it is searched and
// the value (NOT before a non-matching value, in parentheses when it holds an operator
// word) or the range (">=start, <=end").
#include "controls/filter/FieldOperators.h"
#include "controls/filter/FilterTypes.h"

#include <QList>
#include <QStringList>

class TdaFilterDialogIntl;

QList<QStringList> FilterSummaryRows(const QList<TdaFieldInfo>& Criteria, const TdaFieldOperators& Operators,
                                     const TdaFilterDialogIntl& Texts);
// A caption without its "&" accelerator marks ("&&" stays one "&").
QString StripAccelerator(const QString& Caption);
