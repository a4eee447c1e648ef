#pragma once
// The commands of pages "4. Options" and "5. Other" without their window. `settings` is the
// dataset the option edits are bound to: the file's TagSettings row (tssq), or the working
// set while several files are selected.
#include <QString>

class TDataSet;
class TMainData;

// The values "Write Defaults" stores: the edits' texts and the option combos' values.
struct TOptionTexts {
    QString Generator, Robots, Rating, Distribution, Copyright, Author, Classification, Language, Replyto, Refresh,
        Expires, Link, Rel, Rsac, Ssurf, Weburbia;
};

namespace OptionsCommands {

// Next for one file (saveoptClick): the row is put into editing, posted and put into
// editing again. The engine's refusal passes on to the caller; the row keeps its values.
void PostOptionsPage(TDataSet& settings);

// Write Defaults (wdefoptClick): the domain's DefaultTagSettings row gets every value,
// Expires included (so that Load Defaults copies back what was written). Two statements;
// each failure is shown. Answers whether both were written.
bool WriteOptionDefaults(TMainData& data, const QString& site, const TOptionTexts& values);

// Load Defaults (ldefoptClick): Generator, Sbots, Rating, Distribution, "Site
// Classification", Copyright, Author, Language, Replyto, refresh, Expires, RSAC, SSURF,
// WEBURBIA, LINK and REL of the domain's DefaultTagSettings row go into `settings` (put into
// editing); BullDate and BullText stay. When the row cannot be read the error is shown and
// nothing changes.
bool LoadOptionDefaults(TMainData& data, const QString& site, TDataSet& settings);

// Clear All on page 4 (SpeedButton7Click): the page's values become empty, the four option
// combos' values included.
void ClearOptionsPage(TDataSet& settings);
// Clear All on page 5 (SpeedButton5Click), the stored part: SSURF, RSAC, WEBURBIA, LINK, REL.
void ClearOtherPage(TDataSet& settings);

// "Safe for Kids": the PICS-1.1 label of the rating service whose labels the WEBURBIA field
// holds, for a page suitable for all.
QString SafeForKidsLabel();
// Button11Click: WEBURBIA becomes that label (in the edit buffer).
void SetSafeForKids(TDataSet& settings);

} // namespace OptionsCommands
