#pragma once
// The lookup controls' published enumerations, option sets and event types.
#include <QString>
#include <functional>

class QObject;
class TDataSet;

enum TdaDBLookupComboStyle { csDropDown, csDropDownList };

enum TdaDBLookupListOption : unsigned { loColLines = 1u << 0, loRowLines = 1u << 1, loTitles = 1u << 2 };
using TdaDBLookupListOptions = unsigned;

enum TdaSeqSearchOption : unsigned { ssoEnabled = 1u << 0, ssoCaseSensitive = 1u << 1 };
using TdaSeqSearchOptions = unsigned;

// After the list closes: FillTable is the data source's dataset (or null), Modified says
// whether a value was taken.
using TNotifyCloseUpEvent =
    std::function<void(QObject* Sender, TDataSet* LookupTable, TDataSet* FillTable, bool Modified)>;
// The typed text matches no record; Accept keeps it.
using TNotInListEvent =
    std::function<void(QObject* Sender, TDataSet* LookupTable, const QString& NewValue, bool& Accept)>;
using TLookupNotifyEvent = std::function<void(QObject* Sender)>;
