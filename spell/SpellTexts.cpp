/*
 * Holds one English table of the dialogs' captions for each look and the component's messages.
 * SpellTexts answers this table whatever language is asked for.
 */
#include "spell/SpellTexts.h"

namespace {
// Rows of Looks follow the TDialogTypes order. Null marks a control that look lacks, which
// SpellText turns into an empty string.
const TSpellLanguageTexts kEnglish = {
    "Spell Checker",
    "English",
    {
        // dtWordPerfect
        {nullptr, "Found", "Not Found", "Replace &With", "Sugg&estions", "&Replace", nullptr, "&Add", "Skip &Once",
         "Skip &Always", "&Suggest", "Close", nullptr, nullptr, nullptr, nullptr},
        // dtMSWord
        {nullptr, "In Dictionary:", "Not in Dictionary:", "Change &To:", "Suggestio&ns:", "&Change", "C&hange All",
         "&Add", "&Ignore", "I&gnore All", "&Suggest", "Cancel", "AutoCorrect", "&Options", "&Undo Last", "Help"},
        // dtWordPro96
        {"Spell Check", "Word Found:", "Word in Question:", nullptr, nullptr, "&Replace", "Replace All", "&Add",
         "Skip &Once", "Skip &Always", nullptr, "&Done", nullptr, nullptr, nullptr, nullptr},
    },
    "Word found:",
    "Not found:",
    "  ...  ",
    "Add \"%1\" to dictionary?",
    "\"%1\" already in dictionary.",
    "No errors found. Spell checking complete...",
    "Spell checking complete.",
};
}

// The language argument is unnamed and unused, so every TLanguages value gets the English table.
const TSpellLanguageTexts& SpellTexts(TLanguages) { return kEnglish; }
