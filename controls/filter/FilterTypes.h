#pragma once
// The filter dialog's enumerations and its two record kinds: a criterion the user entered
// (TdaFieldInfo) and a field the dialog offers (TdaDBFieldInfo).
#include "platform/db/DbTypes.h"

#include <QString>
#include <QtGlobal>
#include <functional>

enum TdaFilterDialogOption : unsigned {
    fdCaseSensitive = 1u << 0,
    fdShowCaseSensitive = 1u << 1,
    fdShowOKCancel = 1u << 2,
    fdShowViewSummary = 1u << 3,
    fdShowFieldOrder = 1u << 4,
    fdShowValueRangeTab = 1u << 5,
    fdShowNonMatching = 1u << 6,
};
using TdaFilterDialogOptions = unsigned;
constexpr TdaFilterDialogOptions DefaultFilterDialogOptions =
    fdShowCaseSensitive | fdShowOKCancel | fdShowViewSummary | fdShowFieldOrder | fdShowValueRangeTab;

enum TdaFilterDialogSort { fdSortByFieldNo, fdSortByFieldName };
enum TdaFilterMatchType { fdMatchStart, fdMatchAny, fdMatchExact, fdMatchEnd, fdMatchRange, fdMatchNone };
using TdaDefaultMatchType = TdaFilterMatchType;   // fdMatchStart..fdMatchExact
enum TdaFilterMethodAll { fdByFilter, fdByQueryModify, fdByQueryParams };
using TdaFilterMethod = TdaFilterMethodAll;
enum TdaDefaultFilterBy { fdSmartFilter, fdFilterByRange, fdFilterByValue };
enum TdaFilterOptimization { fdNone, fdUseAllIndexes, fdUseActiveIndex };
enum TdaQueryFormatDateMode { qfdMonthDayYear, qfdDayMonthYear, qfdYearMonthDay };

// One criterion, in the order the user entered them.
struct TdaFieldInfo {
    QString FieldName;      // the dataset's field (filled from DisplayLabel when empty)
    QString DisplayLabel;   // as the field list shows it ("~" read as a blank)
    TdaFilterMatchType MatchType = fdMatchStart;
    QString FilterValue;    // the value typed, possibly with operator words
    QString MinValue;       // range start (fdMatchRange)
    QString MaxValue;       // range end (fdMatchRange)
    bool CaseSensitive = false;
    bool NonMatching = false;

    bool operator==(const TdaFieldInfo&) const = default;
};

// One field the dialog offers.
struct TdaDBFieldInfo {
    QString FieldName;        // unique name used by the dialog
    QString TableFieldName;   // the field's own name in its table
    QString TableAlias;       // alias or table name that qualifies it in SQL ('' for one dataset)
    TFieldType DataType = ftUnknown;
    QString DisplayLabel;
    int Size = 0;             // field size (pads range ends)
};

// Called with a date, time or date-time value, the field's type and name and the text the
// dialog made for it; a different text replaces it.
using TdaOnEncodeDateTimeEvent =
    std::function<void(double ADateTime, TFieldType AFieldType, const QString& AFieldName, QString& FormattedDateStr)>;
