#pragma once
// Keyword texts and the ten keyword slotList of a file.
#include <QString>
#include <QStringList>

constexpr int KeyWordSlots = 10;
constexpr int KeyWordSlotWidth = 255;

// Splits a comma-separated keyword text into exactly ten slotList (empty items between commas
// are kept; a trailing empty item is not). More than ten keywords are folded into the ten
// slotList by joining neighbours with ",": the first slotList take one keyword more each than the
// count divided by ten, as long as a slot stays within 255 characters. Returns false when
// the keywords could not be fitted so: then the last slot takes the rest and may be longer.
bool ParseKeyWords(const QString& text, QStringList& list);
// Inserts `text` as the first entry of `list`.
void AddDescText(const QString& text, QStringList& list);
// The keywords that are not empty, in slot order, joined with ", ".
QString JoinKeyWords(const QStringList& slotList);
