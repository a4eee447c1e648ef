#pragma once
// Shared types of the dataset engine: field types, dataset states, data events, locate
// options and bookmarks.
#include <QByteArray>
#include <QString>
#include <QVariant>

enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic
};

enum TFieldKind { fkData, fkCalculated, fkLookup };

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter };

// What a dataset tells its data sources and links.
enum TDataEvent {
    deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
    deUpdateRecord, deUpdateState, deCheckBrowseMode, deFocusControl
};

enum TLocateOption : unsigned { loCaseInsensitive = 1u << 0, loPartialKey = 1u << 1 };
using TLocateOptions = unsigned;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A bookmark is an opaque value that can be kept as text (list views store them as strings).
// Empty means "no bookmark".
using TBookmark = QByteArray;

// Values are held in their storage form: null (invalid QVariant), qint64, double, QString
// or QByteArray. Booleans are stored as 0/1, dates and times as ISO text.
using TStorageValue = QVariant;

// Compares two storage values in SQLite's order (null < numbers < text < bytes); text
// either exactly or without regard to case. Returns <0, 0, >0.
int CompareStorageValues(const QVariant& a, const QVariant& b, bool caseInsensitive = false);
