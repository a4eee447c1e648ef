#pragma once
// The commands of page "3. Key Words && Desc" without their window: they work on the main
// window's datasets and take the texts of the page's controls as values. `keywords` is the
// dataset the keyword edits are bound to: the file's TagKeyWords row (descw), or the working
// set while several files are selected.
#include <QString>
#include <QStringList>

class TDataSet;
class TMainData;

namespace KeyWordsCommands {

// Next for one file (savekeywdsClick): reopens descg and posts `description` as the file's
// description, then posts the keyword row when it is being edited; after each post the
// keyword row is put back into editing. A refused post shows "Could Not Post Changes to
// Current Tag." with the engine's message and answers false (the command stops there).
bool PostKeyWordsPage(TMainData& data, TDataSet& keywords, const QString& description);

// Load Defaults (Button16Click): the domain's DefaultKeySettings row; its ten keywords go
// into `keywords` (put into editing), its description is answered for the memo. When the
// row cannot be read the error is shown, nothing changes and the answer is empty.
bool LoadKeyWordDefaults(TMainData& data, const QString& site, TDataSet& keywords, QString& description);

// Write Defaults (Button18Click): the ten edit texts and the memo's whole text become the
// domain's DefaultKeySettings row (empty texts stay empty texts). A database error is shown;
// answers whether the row was written.
bool WriteKeyWordDefaults(TMainData& data, const QString& site, const QStringList& editTexts, const QString& memoText);

// Clear All (SpeedButton8Click), the keyword part: the ten fields become empty in the edit
// buffer; nothing is stored until the page is saved.
void ClearKeyWordFields(TDataSet& keywords);

// The body-check amount handed to the keyword generator: the CkAmt edit's text as an
// integer, or 5000 when it is empty or "0". EConvertError for text that is not a number.
int GeneratorBodyCheckAmount(const QString& ckAmtText);

// The generator's words merged into the keywords (before they are folded into ten slots):
// the non-empty edit texts joined with ", ", then, from the last chosen word to the first,
// ","+word for each word the keywords (split as comma text) do not already hold, compared
// without regard to letter case.
QString MergeGeneratedKeyWords(const QStringList& editTexts, const QStringList& chosenWords);

// "Key Word 1" .. "Key Word 10" of `keywords` (put into editing) get slots 0 .. 9.
void SetKeyWordFields(TDataSet& keywords, const QStringList& slotTexts);

// The field name of keyword slot n (1 .. 10).
QString KeyWordField(int n);

} // namespace KeyWordsCommands
