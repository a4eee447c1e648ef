/*
 * Decides from a released key whether an incremental search starts, and derives the search timer's
 * interval.
 */
#include "controls/lookupdialog/SearchStart.h"
#include "data/KeyHelpers.h"
#include "platform/widgets/VirtualKeys.h"

TSearchStart DecideSearchStart(const QString& Text, const QString& LastSearched, int Key, bool ShowMatchText)
{
    if (Text == LastSearched || !IsTextEditKey(Key))
        return TSearchStart::None;
    if (ShowMatchText && (Key == VK_BACK || Key == VK_DELETE))
        return TSearchStart::DeletedOnly;
    return TSearchStart::Start;
}

int SearchTimerInterval(int SearchInterval, bool LocalEngineDataSet)
{
    // Example: 500 becomes 250 on a local-engine dataset; odd values round down.
    return LocalEngineDataSet ? SearchInterval / 2 : SearchInterval;
}
