/*
 * Reads per-field settings lines, split by SplitSettingsLine into field name, kind and parameters.
 * From these lines and a few facts about a cell it decides which control a field names, a check
 * box's two texts and what a click writes, whether a cell uses a control, which text it shows, and
 * the memo dialog's caption. Every function is stateless, so the caller passes the lines and facts
 * on each call.
 */
#include "controls/grid/CellControlRules.h"
#include "data/FieldSettingsLists.h"
#include "data/StringHelpers.h"
#include "platform/StringList.h"

namespace {
bool IsControlKindExact(const QString& Kind)
{
    // The match is exact and case-sensitive, so a kind such as "combo" matches none of the three.
    return Kind == QLatin1String("CustomEdit") || Kind == QLatin1String("LookupCombo") || Kind == QLatin1String("Combo");
}
}

QString CellControlNameInLines(const TStringList& Lines, const QString& FieldName)
{
    for (const QString& line : Lines) {
        const QStringList items = SplitSettingsLine(line);
        // items.value returns an empty string for a missing index, so a short line simply fails to
        // match, and a matching line with no third item yields ''.
        if (items.value(0) == FieldName && IsControlKindExact(items.value(1)))
            return items.value(2);
    }
    return {};
}

QString RichEditControlNameInLines(const TStringList& Lines, const QString& FieldName)
{
    for (const QString& line : Lines) {
        const QStringList items = SplitSettingsLine(line);
        if (items.value(0) == FieldName && items.value(1) == QLatin1String("RichEdit"))
            return items.value(2);
    }
    return {};
}

bool CheckBoxValuesInLines(const TStringList& Lines, const QString& FieldName, QString& Checked, QString& Unchecked)
{
    for (const QString& line : Lines) {
        const QStringList items = SplitSettingsLine(line);
        // More than three items are needed, so a CheckBox line without its unchecked value is
        // skipped and the search goes on to later lines.
        if (items.size() > 3 && items[0] == FieldName && items[1] == QLatin1String("CheckBox")) {
            Checked = items[2];
            Unchecked = items[3];
            return true;
        }
    }
    return false;
}

bool CheckBoxShowsChecked(const QString& CellText, const QString& Checked) { return TextEqualsNoCase(CellText, Checked); }

QString CheckBoxToggledText(const QString& CellText, const QString& Checked, const QString& Unchecked)
{
    return CheckBoxShowsChecked(CellText, Checked) ? Unchecked : Checked;
}

// Inequality of two bools: with the option, a single click (DoubleClick false) toggles; without
// it, only a double click does.
bool CheckBoxClickToggles(bool SingleClickOption, bool DoubleClick) { return SingleClickOption != DoubleClick; }

bool UsesCellControlKind(const QString& Kind, bool ControlFound, bool DateTimeField, bool PickerDisabled)
{
    if (Kind == QLatin1String("Bitmap") || Kind == QLatin1String("ImageIndex") || Kind == QLatin1String("CheckBox")
        || (IsControlKindExact(Kind) && ControlFound))
        return true;
    // Any other kind falls through to here, for example a "Combo" whose control was not found: a
    // date-time field then uses the picker unless pickers are off.
    return DateTimeField && !PickerDisabled;
}

TCellTextSource CellTextSource(const TCellTextFacts& f)
{
    using S = TCellTextSource;
    if (!f.HasField)
        return S::None;
    // This is checked before the memo test, so a blob with a RichEdit line shows its plain text
    // even when it is also a memo.
    if (f.Blob && f.RichEditLine)
        return S::RichText;
    if (f.Memo) {
        // Inserting into an empty dataset still shows the memo text or the marker for the new
        // record.
        if (f.DataSetEmpty && !f.Inserting)
            return S::MemoEmpty;
        return f.GridShow ? S::MemoText : S::MemoMarker;
    }
    return f.ControlMaps ? S::MappedText : S::DisplayText;
}

TCellControlName SplitCellControlName(const QString& Name)
{
    const int dot = Name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {false, Name};
    return {true, Name.mid(dot + 1)};
}

QString MemoDialogCaption(const QString& DisplayLabel)
{
    QString caption = DisplayLabel;
    caption.replace(QLatin1Char('~'), QLatin1Char(' '));
    return caption;
}
