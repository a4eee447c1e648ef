#pragma once
// Texts of the spell checker, per language: the dialogs' captions for each look, and the
// component's status texts and messages.
#include "spell/SpellTypes.h"

#include <QString>

// Captions of one look's controls; null where the look has no such control.
struct TSpellLookTexts {
    const char* lblSpellChk;
    const char* lblFound;
    const char* NotFound;   // the look's own "not found" wording
    const char* lblReplace;
    const char* lblSuggestions;
    const char* btnReplace;
    const char* btnReplaceAll;
    const char* btnAdd;
    const char* btnSkip;
    const char* btnSkipAll;
    const char* btnSuggest;
    const char* btnClose;
    const char* btnAutoCorrect;
    const char* btnOptions;
    const char* btnUndo;
    const char* btnHelp;
};

struct TSpellLanguageTexts {
    const char* Caption;          // window caption of the language
    const char* DictionaryBase;   // base of the default dictionary name
    TSpellLookTexts Looks[3];     // by TDialogTypes
    // The component's texts.
    const char* StatusFound;      // while words pass
    const char* StatusNotFound;   // at an unknown word
    const char* Placeholder;      // shown while words pass with Faster on
    const char* AddConfirm;       // %1 = the word
    const char* AddRefused;       // %1 = the word
    const char* NoErrors;
    const char* Completed;
};

const TSpellLanguageTexts& SpellTexts(TLanguages language);
// A text of the table as a QString (empty for null).
inline QString SpellText(const char* text) { return text ? QString::fromUtf8(text) : QString(); }
