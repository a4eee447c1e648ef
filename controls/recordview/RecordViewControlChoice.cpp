/*
 * Chooses the control for one field in three passes. The first looks for a CheckBox line in the
 * ControlType list, the second for a line that lends a control of the owner window. The last picks
 * a default by data type and the rich-text flag. IsRecordViewRichText supplies that flag.
 */
#include "controls/recordview/RecordViewControlChoice.h"

#include "data/FieldSettingsLists.h"
#include "platform/StringList.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

TRvControlChoice RecordViewControlChoice(const TRvControlChoiceInput& In)
{
    TRvControlChoice c;
    // Both ControlType passes run only with rvoUseCustomControls and a list. Otherwise the choice
    // falls straight to the type-based defaults.
    if (In.Options.Contains(rvoUseCustomControls) && In.ControlType) {
        // 1. A check box: field and kind compared with case, both values given.
        for (const QString& line : *In.ControlType) {
            const QStringList items = SplitSettingsLine(line);
            // The field name and the kind must match case-sensitively here, unlike in the lending
            // pass. A line with fewer than four items is skipped: "Paid;CheckBox;Y" has no
            // unchecked value.
            if (items.size() >= 4 && items[0] == In.FieldName && items[1] == QLatin1String("CheckBox")) {
                c.Kind = TRvControlKind::CheckBox;
                c.CheckedValue = items[2];
                c.UncheckedValue = items[3];
                return c;
            }
        }
        // 2. A lent control: the first line of the field with a kind that names one.
        for (const QString& line : *In.ControlType) {
            const QStringList items = SplitSettingsLine(line);
            if (items.size() < 2 || items[0].compare(In.FieldName, Qt::CaseInsensitive) != 0)
                continue;
            if (!IsControlKindWithControl(items[1]) && items[1] != QLatin1String("RichEdit"))
                continue;
            // A lent control needs a third item naming it, and CanLend must accept that name. If
            // either fails, the pass ends at the break below.
            if (items.size() >= 3 && In.CanLend && In.CanLend(items[2])) {
                c.Kind = TRvControlKind::Lent;
                c.LentName = items[2];
                c.LentKind = items[1];
                return c;
            }
            break;   // the line lends nothing: the field gets a control of its own
        }
    }
    // 3. A new control by the field's type.
    switch (In.DataType) {
    case ftDate:
    case ftTime:
    case ftDateTime:
        // Date and time fields never become memos or rich text. The picker needs both the option
        // and its registered class; without either they get a plain edit.
        c.Kind = In.Options.Contains(rvoUseDateTimePicker) && In.PickerRegistered ? TRvControlKind::DateTimePicker
                                                                                  : TRvControlKind::Edit;
        return c;
    default: break;
    }
    // Rich text is tested before ftMemo, so a memo blob that holds RTF gets a rich-text control,
    // not a memo.
    if (In.RichText) {
        c.Kind = In.RichEditRegistered ? TRvControlKind::RichEdit : TRvControlKind::RichTextView;
        return c;
    }
    if (In.DataType == ftMemo)
        c.Kind = TRvControlKind::Memo;
    else if (In.DataType == ftGraphic)
        c.Kind = TRvControlKind::Image;
    else
        c.Kind = TRvControlKind::Edit;
    return c;
}

bool IsRecordViewRichText(const TField* Field, const TStringList* ControlType)
{
    // Only blob fields can be rich text. A null field gives false.
    if (!Field || !Field->IsBlob())
        return false;
    if (IsRichTextField(Field, true))
        return true;
    if (ControlType) {
        // This is a case-sensitive prefix test. For field Notes the line
        // "Notes;RichEdit;NotesEdit" counts, while "notes;RichEdit" and "NotesX;RichEdit" do not.
        const QString prefix = Field->FieldName() + QStringLiteral(";RichEdit");
        for (const QString& line : *ControlType)
            if (line.startsWith(prefix, Qt::CaseSensitive))
                return true;
    }
    return false;
}
