#pragma once
// Which control the record-view dialog gives a field, without a window: a check box or a
// lent control named by the field's ControlType line, else a new control by field type.
#include "controls/recordview/RecordViewTypes.h"
#include "platform/db/DbTypes.h"

#include <QString>
#include <functional>

class TStringList;

enum class TRvControlKind {
    CheckBox,         // TdaLabel + TdaDBCheckBox
    Lent,             // a control of the owner window, lent for the time the dialog is open
    DateTimePicker,   // TdaDBDateTimePicker (when registered)
    RichEdit,         // TdaDBRichEdit (when registered)
    RichTextView,     // until then: the rich text's plain text, read-only
    Memo,             // TdaDBMemo
    Image,            // TDBImage
    Edit,             // TdaDBEdit
};

struct TRvControlChoiceInput {
    TdaRecordViewOptions Options = DefaultRecordViewOptions;
    QString FieldName;
    TFieldType DataType = ftString;
    bool RichText = false;                 // a rich-text blob (a "RichEdit" line or RTF data)
    const TStringList* ControlType = nullptr;
    // Whether the owner window has an edit of that name that can be lent.
    std::function<bool(const QString& Name)> CanLend;
    bool PickerRegistered = false;
    bool RichEditRegistered = false;
};

struct TRvControlChoice {
    TRvControlKind Kind = TRvControlKind::Edit;
    QString CheckedValue;     // CheckBox
    QString UncheckedValue;
    QString LentName;         // Lent
    QString LentKind;         // the line's kind: "CustomEdit", "LookupCombo", "Combo", "RichEdit"
};

TRvControlChoice RecordViewControlChoice(const TRvControlChoiceInput& In);

// A rich-text blob field for the dialog: IsRichTextField (the dataset's "RichEdit" line or
// RTF data), or a "RichEdit" line of the list the dialog reads.
bool IsRecordViewRichText(const class TField* Field, const TStringList* ControlType);
