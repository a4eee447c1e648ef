#pragma once
// Enumerations shared by the spell-check component and its dialogs.

// The three looks of the spelling dialog.
enum TDialogTypes { dtWordPerfect = 0, dtMSWord = 1, dtWordPro96 = 2 };

// Languages of the dictionaries and of the dialogs' texts.
enum TLanguages { lgEnglish = 0 };

// Accent button panels the dialog may show, as a set.
enum TAccents : unsigned { acSpanish = 1u << 0 };
using TAccentSet = unsigned;

// What CheckEdit and CheckComponent answer.
enum TSpellResult : int {
    srNothingReplaced = 0,   // the user chose no replacement (silent corrections do not count)
    srReplaced = 1,          // the user chose Replace or Replace All at least once
    srCancelled = 2,         // the user closed the dialog, or the check could not run or finish
};

// Action codes the dialog's buttons set.
enum TSpellAction : int {
    saNone = 0,
    saClose = 2,
    saReplace = 20,
    saAdd = 21,
    saSkip = 22,
    saSkipAll = 23,
    saReplaceAll = 24,
};
