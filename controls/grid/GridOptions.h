#pragma once
// The data grid's option sets, each a set of bits in the stored order (bit 0 first), and
// the grid's own exception.
#include "platform/Exception.h"

enum TdaDBGridOption : unsigned {
    dgEditing = 1u << 0,
    dgAlwaysShowEditor = 1u << 1,
    dgTitles = 1u << 2,
    dgIndicator = 1u << 3,
    dgColumnResize = 1u << 4,
    dgColLines = 1u << 5,
    dgRowLines = 1u << 6,
    dgTabs = 1u << 7,
    dgRowSelect = 1u << 8,
    dgAlwaysShowSelection = 1u << 9,
    dgConfirmDelete = 1u << 10,
    dgCancelOnExit = 1u << 11,
    dgWordWrap = 1u << 12,
    dgPerfectRowFit = 1u << 13,
    dgMultiSelect = 1u << 14,
    dgShowFooter = 1u << 15,
    dgFooter3DCells = 1u << 16,
    dgNoLimitColSize = 1u << 17,
    dgTrailingEllipsis = 1u << 18,
};
using TdaDBGridOptions = unsigned;
// dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
// dgConfirmDelete, dgCancelOnExit, dgWordWrap.
constexpr TdaDBGridOptions kDefaultDBGridOptions = 7421;

enum TdaDBGridKeyOption : unsigned { dgEnterToTab = 1u << 0, dgAllowDelete = 1u << 1, dgAllowInsert = 1u << 2 };
using TdaDBGridKeyOptions = unsigned;
constexpr TdaDBGridKeyOptions kDefaultDBGridKeyOptions = dgAllowDelete | dgAllowInsert;

enum TdaEditControlOption : unsigned {
    ecoCheckboxSingleClick = 1u << 0,
    ecoSearchOwnerForm = 1u << 1,
    ecoDisableCustomControls = 1u << 2,
    ecoDisableDateTimePicker = 1u << 3,
};
using TdaEditControlOptions = unsigned;

enum TdaMultiSelectOption : unsigned { msoAutoUnselect = 1u << 0, msoShiftSelect = 1u << 1 };
using TdaMultiSelectOptions = unsigned;

enum TdaMemoAttribute : unsigned {
    mSizeable = 1u << 0,
    mWordWrap = 1u << 1,
    mGridShow = 1u << 2,
    mViewOnly = 1u << 3,
    mDisableDialog = 1u << 4,
};
using TdaMemoAttributes = unsigned;

enum TIndicatorColorType { icBlack, icYellow };

// Raised by the grid's field map when asked for more columns than it can hold.
BREVIN_EXCEPTION(EInvalidGridOperation, Exception);
