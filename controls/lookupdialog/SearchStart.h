#pragma once
// When a key released in the incremental-search edit starts a search, without a window.
#include <QString>

enum class TSearchStart {
    None,          // nothing to do
    DeletedOnly,   // a deleting key while the matched text shows: no search (a narrowed
                   // table shows all again when the text is now empty)
    Start,         // (re)start the search timer
};

// Key is the virtual key released; Text the edit's text now; LastSearched the text of the
// last search. Only keys that edit text (IsTextEditKey) and a text that differs from the
// last search start anything.
TSearchStart DecideSearchStart(const QString& Text, const QString& LastSearched, int Key, bool ShowMatchText);

// The timer interval: half the search interval on the engine's own datasets (all of ours
// are local), the whole interval otherwise.
int SearchTimerInterval(int SearchInterval, bool LocalEngineDataSet);
