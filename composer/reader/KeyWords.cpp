/*
 * Splits a comma-separated keyword text into ten slots and joins slots back into one text. When
 * there are more than ten keywords, `ParseKeyWords` first folds them evenly into neighbouring
 * slots, then packs each slot greedily, and as a last resort appends the rest to the last slot.
 * Its result tells whether every slot stays within the slot width.
 */
#include "composer/reader/KeyWords.h"

namespace {
// Counts the joining comma: a 250-character slot plus a 4-character keyword makes 255, which fits.
bool Fits(const QString& slot, const QString& next) { return slot.size() + 1 + next.size() <= KeyWordSlotWidth; }
}

bool ParseKeyWords(const QString& input, QStringList& list)
{
    QString text = input.trimmed();
    QStringList items;
    qsizetype comma;
    while ((comma = text.indexOf(u',')) >= 0) {
        items << text.left(comma).trimmed();
        text.remove(0, comma + 1);
    }
    if (!text.trimmed().isEmpty()) items << text.trimmed();
    list.clear();
    const qsizetype n = items.size();
    bool fitted = true;
    if (n <= KeyWordSlots) {
        list = items;
    } else {
        // First pass: the folding rule, never over the slot width.
        const qsizetype factor = n / KeyWordSlots;
        qsizetype joinsLeft = n - KeyWordSlots;
        qsizetype idx = 0;
        while (list.size() < KeyWordSlots && idx < n) {
            QString slot = items[idx++];
            for (qsizetype k = 0; k < factor && joinsLeft > 0 && idx < n && Fits(slot, items[idx]); ++k, --joinsLeft)
                slot += u',' + items[idx++];
            list << slot;
        }
        if (idx < n) {
            // Long keywords: pack each slot as full as the width allows.
            list.clear();
            idx = 0;
            while (list.size() < KeyWordSlots && idx < n) {
                QString slot = items[idx++];
                // A slot stops taking keywords once the keywords left would just fill the
                // remaining slots one each.
                const qsizetype slotsAfter = KeyWordSlots - list.size() - 1;
                while (idx < n && n - idx > slotsAfter && Fits(slot, items[idx])) slot += u',' + items[idx++];
                list << slot;
            }
            if (idx < n) {
                QString& last = list.last();
                while (idx < n) last += u',' + items[idx++];
            }
        }
    }
    while (list.size() < KeyWordSlots) list << QString();
    // False only when some slot is longer than the width: the overflowing last slot, or a single
    // keyword that was already too long.
    for (const auto& s : list)
        if (s.size() > KeyWordSlotWidth) fitted = false;
    return fitted;
}

void AddDescText(const QString& text, QStringList& list) { list.insert(0, text); }

QString JoinKeyWords(const QStringList& slotList)
{
    QString out;
    for (const auto& k : slotList) {
        if (k.isEmpty()) continue;
        if (!out.isEmpty()) out += QStringLiteral(", ");
        out += k;
    }
    return out;
}
