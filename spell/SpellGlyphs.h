#pragma once
// Small button pictures of the spelling dialogs (drawn here, 16 x 16).
#include <QIcon>

enum class TSpellGlyph { Replace, ReplaceAll, Add, Skip, SkipAll, Suggest, Close, AutoCorrect, Options, Undo, Help };

QIcon SpellGlyph(TSpellGlyph glyph);
