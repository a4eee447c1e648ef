#pragma once
// Small scope helpers of the dataset routines.
#include "platform/db/Database.h"
#include "platform/db/Table.h"

// Holds a dataset's control notifications back for the scope (one refresh at the end).
class TControlsDisabled {
public:
    explicit TControlsDisabled(TDataSet* ds) : FDs(ds) { FDs->DisableControls(); }
    ~TControlsDisabled() { FDs->EnableControls(); }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;
private:
    TDataSet* FDs;
};

// Whether the table's database is an SQL server (never here: this engine plays the local
// table engine; the range branches are kept for such a database).
inline bool IsSQLBasedTable(TTable* t)
{
    try {
        return t->Database()->IsSQLBased();
    } catch (const EDatabaseError&) {
        return false;
    }
}
