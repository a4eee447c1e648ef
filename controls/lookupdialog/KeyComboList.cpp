/*
 * Computes the index chooser's item list and maps a chosen item back to an index, working only on
 * the plain TKeyComboListInput snapshot, so no widget or dataset is needed. BuildKeyComboList
 * either keeps the current items (on a refresh where each item still names a field label) or
 * rebuilds them, then selects the item for the dataset's current index. ResolveKeyComboChoice
 * turns the chosen text into either an index name or a position in Indexes. Items are compared
 * with labels that read '~' as a blank and carry " - Desc" for descending indexes.
 */
#include "controls/lookupdialog/KeyComboList.h"

namespace {

const QString kDesc = QStringLiteral(" - Desc");

// Field names match case-insensitively; the first matching field wins.
const TKeyComboField* FindField(const TKeyComboListInput& in, const QString& name)
{
    for (const TKeyComboField& f : in.Fields)
        if (f.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Strips one trailing " - Desc", then compares with each label exactly; for example "Last Name -
// Desc" names a field labelled "Last~Name".
bool LabelNamesField(const TKeyComboListInput& in, QString item)
{
    if (item.endsWith(kDesc))
        item.chop(kDesc.size());
    for (const TKeyComboField& f : in.Fields)
        if (KeyComboLabel(f.DisplayLabel) == item)
            return true;
    return false;
}

QString ItemText(const TKeyComboField& field, const TKeyComboIndex& index)
{
    return KeyComboLabel(field.DisplayLabel) + (index.Descending ? kDesc : QString());
}

// Searches from the end, case-insensitively, so of several equal items the last is chosen; -1 when
// none matches.
int LastEqual(const QStringList& items, const QString& text)
{
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (items[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

QString KeyComboPrimaryName(const QString& PrimaryKeyName)
{
    return PrimaryKeyName.isEmpty() ? QStringLiteral("PrimaryKey") : PrimaryKeyName;
}

QString KeyComboLabel(const QString& DisplayLabel)
{
    QString s = DisplayLabel;
    return s.replace(QLatin1Char('~'), QLatin1Char(' '));
}

TKeyComboList BuildKeyComboList(const TKeyComboListInput& in)
{
    TKeyComboList out{in.Items, in.ItemIndex};
    if (in.HasMasterSource)
        return out;   // a detail dataset's order is its master link's

    // One item that names no field label makes the list stale and forces a full rebuild; a refresh
    // of an empty list finds nothing stale and keeps no items.
    bool refreshing = in.Refreshing;
    bool stale = false;
    for (const QString& item : in.Items)
        if (!LabelNamesField(in, item))
            stale = true;
    if (!refreshing || stale) {
        refreshing = false;
        out.Items.clear();
        // By name, one item per index in definition order; the unnamed index shows as the primary
        // name.
        if (in.ShowAllIndexes)
            for (const TKeyComboIndex& ix : in.Indexes)
                out.Items << (ix.Name.isEmpty() ? KeyComboPrimaryName(in.PrimaryKeyName) : ix.Name);
    }

    int wanted = -1;
    if (in.ShowAllIndexes) {
        // Selects the item equal to IndexName, or to the primary name when IndexName is empty; -1
        // when no item matches.
        wanted = LastEqual(out.Items, in.IndexName.isEmpty() ? KeyComboPrimaryName(in.PrimaryKeyName) : in.IndexName);
    } else {
        // The current index's item: its label, with " - Desc" when it is descending, so that
        // of two indexes on one field the one in force is the one shown.
        QString current;
        bool found = false;
        for (const TKeyComboIndex& ix : in.Indexes) {
            const TKeyComboField* f = FindField(in, ix.FirstField());
            // An index whose first field is missing or not shown gets no item and can never be the
            // selected one.
            if (!f || !f->Visible)
                continue;
            const QString text = ItemText(*f, ix);
            // Only a rebuild adds items, and never twice: two indexes with the same label and
            // direction share one item.
            if (!refreshing && !out.Items.contains(text))
                out.Items << text;
            // IndexFieldNames, when set, decides the current index by its field list, so "a;b"
            // matches an index on "A;B"; otherwise IndexName does.
            const bool isCurrent = in.IndexFieldNames.isEmpty()
                                       ? ix.Name.compare(in.IndexName, Qt::CaseInsensitive) == 0
                                       : ix.Fields.compare(in.IndexFieldNames, Qt::CaseInsensitive) == 0;
            // The first current index in definition order gives the text; later matches are
            // ignored.
            if (isCurrent && !found) {
                current = text;
                found = true;
            }
        }
        // Without a current index among the listed ones, no item is selected (-1).
        if (found)
            wanted = LastEqual(out.Items, current);
    }
    out.ItemIndex = wanted;
    return out;
}

TKeyComboChoice ResolveKeyComboChoice(const TKeyComboListInput& in, const QString& ChosenText)
{
    TKeyComboChoice choice;
    if (in.ShowAllIndexes) {
        // Any text is accepted as a name without checking that such an index exists; the primary
        // name maps to an empty IndexName.
        choice.Found = true;
        choice.ByName = true;
        choice.IndexName = ChosenText == KeyComboPrimaryName(in.PrimaryKeyName) ? QString() : ChosenText;
        return choice;
    }
    // Two passes: case-insensitive indexes first, then all of them, so when two indexes give the
    // same text a case-insensitive one is chosen, otherwise the first in definition order. No
    // match leaves Found false and the dataset untouched.
    for (bool caseInsensitiveOnly : {true, false})
        for (int i = 0; i < int(in.Indexes.size()); ++i) {
            const TKeyComboIndex& ix = in.Indexes[size_t(i)];
            if (caseInsensitiveOnly && !ix.CaseInsensitive)
                continue;
            const TKeyComboField* f = FindField(in, ix.FirstField());
            if (f && ItemText(*f, ix) == ChosenText) {
                choice.Found = true;
                choice.IndexPosition = i;
                return choice;
            }
        }
    return choice;
}
