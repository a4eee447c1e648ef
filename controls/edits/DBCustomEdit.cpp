/*
 * Joins the masked edit to a field link. DataChange fills the text from the field, and
 * EditingChange opens or closes the window for writing. UpdateData turns the text back into a
 * field value through DecideUpdateData. Focus entry and exit go through FocusChanged, which resets
 * the link after FFocused changes, so the text follows the field's edit or display form. Exit
 * first writes the record with UpdateRecord. Without a field the edit keeps its own text, saved on
 * entry as FUnboundText for Reset.
 */
#include "controls/edits/DBCustomEdit.h"
#include "controls/edits/DBEditRules.h"
#include "controls/edits/HostGrid.h"

#include "data/DaDataSource.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QGuiApplication>

TdaDBCustomEdit::TdaDBCustomEdit(QWidget* parent)
    : TdaCustomMaskEdit(parent), FDataLink(std::make_unique<TFieldDataLink>())
{
    // The window starts read-only; Loaded or the link's editing state opens it.
    SetWindowReadOnly(true);
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink->OnEditingChange = [this](TFieldDataLink*) { EditingChange(); };
    FDataLink->OnUpdateData = [this](TFieldDataLink*) { UpdateData(); };
    SetUsePictureMask(true);
}

TdaDBCustomEdit::~TdaDBCustomEdit()
{
    // The callbacks are cleared before detaching, so unlinking cannot reach a half-destroyed edit.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnEditingChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

// ---- binding ----

TDataSource* TdaDBCustomEdit::DataSource() const { return qobject_cast<TdaDataSource*>(FDataLink->DataSource()); }

void TdaDBCustomEdit::SetDataSource(TDataSource* Value) { FDataLink->SetDataSource(Value); }

QString TdaDBCustomEdit::DataField() const { return FDataLink->FieldName(); }

void TdaDBCustomEdit::SetDataField(const QString& Value)
{
    // A limit the old field gave goes before the new field's data arrives.
    ResetMaxLength();
    FDataLink->SetFieldName(Value);
}

TField* TdaDBCustomEdit::Field() const { return FDataLink->Field(); }

bool TdaDBCustomEdit::IsFieldBound() const
{
    const TDataSource* source = DataSource();
    return source && source->DataSet() && !DataField().isEmpty();
}

TDataSet* TdaDBCustomEdit::PictureDataSet() const { return IsFieldBound() ? DataSource()->DataSet() : nullptr; }

QString TdaDBCustomEdit::PictureFieldName() const { return DataField(); }

bool TdaDBCustomEdit::IsDateField() const
{
    // With a field, the field's class decides; unbound, FUnboundDataType does.
    return Field() ? dynamic_cast<const TDateField*>(Field()) != nullptr : FUnboundDataType == daEdtDate;
}

bool TdaDBCustomEdit::IsTimeField() const
{
    return Field() ? dynamic_cast<const TTimeField*>(Field()) != nullptr : FUnboundDataType == daEdtTime;
}

bool TdaDBCustomEdit::IsDateTimeField() const
{
    return Field() ? dynamic_cast<const TDateTimeField*>(Field()) != nullptr : FUnboundDataType == daEdtDateTime;
}

bool TdaDBCustomEdit::IsMemoField() const { return Field() && Field()->DataType() == ftMemo; }

bool TdaDBCustomEdit::ReadOnly() const { return FDataLink->ReadOnly(); }

void TdaDBCustomEdit::SetReadOnly(bool Value)
{
    FDataLink->SetReadOnly(Value);
    // Both the link and the window are set, so the window stays closed even while the link edits.
    SetWindowReadOnly(Value);
}

bool TdaDBCustomEdit::DataSourceAutoEdit() const
{
    const TDataSource* source = FDataLink->DataSource();
    return source && source->AutoEdit();
}

TdaDBPicture* TdaDBCustomEdit::Picture()
{
    // Every read of Picture reloads it from the dataset; PictureObject reads without reloading.
    PictureObject()->ReloadFromDataSet();
    return PictureObject();
}

void TdaDBCustomEdit::SetPicture(const TdaDBPicture& Value)
{
    TdaDBPicture* own = PictureObject();
    own->Assign(Value);
    // The platform mask is cleared whenever the picture applies or no field is bound, so the two
    // masks never act together.
    SetEditMask(UsesPictureMask() || !Field() ? QString() : Field()->EditMask());
    // A non-empty picture on a field-bound edit is also handed to SetFieldPictureMask for this
    // field.
    if (!Value.PictureMask().isEmpty() && IsFieldBound())
        SetFieldPictureMask(PictureDataSet(), DataField(), Value.PictureMask(), Value.AutoFill(), false, true, true, false);
}

// ---- life ----

void TdaDBCustomEdit::Loaded()
{
    FLoaded = true;
    ResetMaxLength();
    if (Field())
        DataChange();   // the field's data again, with its size as the limit
    else if (!ReadOnly())
        SetWindowReadOnly(false);
}

void TdaDBCustomEdit::showEvent(QShowEvent* event)
{
    TdaCustomMaskEdit::showEvent(event);
    // Loaded runs once, through RunCommand, on the first show; it sets FLoaded itself.
    if (!FLoaded)
        RunCommand([this] { Loaded(); });
}

void TdaDBCustomEdit::ResetMaxLength()
{
    const TField* f = IsFieldBound() ? Field() : nullptr;
    // The current limit, whether a field is bound, whether it is a string and its size decide the
    // new limit in the helper.
    SetMaxLength(::ResetMaxLength(MaxLength(), f != nullptr, f && f->DataType() == ftString, f ? f->Size() : 0));
}

void TdaDBCustomEdit::MarkModified(bool Value)
{
    // A read-only field refuses to become modified; clearing Modified is always allowed.
    if (Value && Field() && Field()->ReadOnly())
        return;
    if (Value)
        FDataLink->SetModified();
    SetModified(Value);
}

bool TdaDBCustomEdit::EditCanModify()
{
    if (!Field())
        return true;
    const bool editing = FDataLink->Edit();
    // When Edit fails for a calculated or lookup field that is not read-only, the dataset's
    // CanModify decides instead.
    if (!editing && !ReadOnly() && IsCalcOrLookupField(Field()) && !Field()->ReadOnly() && Field()->DataSet())
        return Field()->DataSet()->CanModify();
    return editing;
}

bool TdaDBCustomEdit::StartEdit() { return FDataLink->Edit(); }

void TdaDBCustomEdit::Reset()
{
    if (Field())
        FDataLink->Reset();
    else
        SetText(FUnboundText);
    // Both paths select all and clear Modified. A listener also gets the restored text rated.
    SelectAll();
    MarkModified(false);
    if (OnCheckValue)
        IsValidPictureText(Text());
}

void TdaDBCustomEdit::CommitToField() { FDataLink->UpdateRecord(); }

// ---- link handlers ----

void TdaDBCustomEdit::DataChange()
{
    TField* field = Field();
    // Without a field the edit is emptied, left-aligned and unmasked.
    if (!field) {
        FFieldAlignment = taLeftJustify;
        SetEditMask(QString());
        SetText(QString());
        return;
    }
    ApplyFieldFormat(field, true);
    const bool memo = IsMemoField();
    // The edit text shows only while focused, or for a memo, and only when the link can modify.
    // Otherwise the field's display text shows.
    if ((FFocused || memo) && FDataLink->CanModify())
        SetText(memo ? field->AsString() : field->Text());
    else
        SetText(field->DisplayText());
    update();
    EditWidget()->update();
}

void TdaDBCustomEdit::ApplyFieldFormat(TField* field, bool fieldLength)
{
    if (field->Alignment() != FFieldAlignment) {
        // An alignment change empties the text first; DataChange sets it again right after.
        SetText(QString());
        FFieldAlignment = field->Alignment();
    }
    // Unless the picture is used, the platform edit mask follows the field's (the picture is
    // looked up only when the masks differ).
    if (EditMask() != field->EditMask() && !UsesPictureMask())
        SetEditMask(field->EditMask());
    if (fieldLength)
        SetMaxLength(MaxLengthForField(MaxLength(), field->DataType() == ftString, field->Size()));
}

void TdaDBCustomEdit::EditingChange() { SetWindowReadOnly(!FDataLink->Editing()); }

void TdaDBCustomEdit::UpdateData()
{
    // A read-only window never writes, since nothing typed there can need saving.
    if (WindowReadOnly())
        return;
    TField* field = Field();
    if (!field)
        return;
    const QString text = GetDisplayText();
    // GetDisplayText, not Text, is what gets rated and written, so a descendant's mapping of the
    // text applies.
    if (!PictureObject()->PictureMask().isEmpty() && GetValidateWithMask(field->DataSet())) {
        if (!IsValidPictureText(text)) {
            // A dataset handler takes an invalid value instead of the beep and the exception;
            // returning normally lets the write go on.
            if (const TdaInvalidValueEvent handler = GetOnInvalidValueEvent(field->DataSet())) {
                handler(field->DataSet(), field);
            } else {
                Services().Beep();
                throw EInvalidOperation(QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
            }
        }
    }
    // A memo is tested before a date-time field.
    const TEditFieldKind kind = IsMemoField()        ? TEditFieldKind::Memo
                                : IsDateTimeField() ? TEditFieldKind::DateTime
                                                    : TEditFieldKind::Other;
    const TEditWriteDecision d =
        DecideUpdateData(kind, Modified(), FDataLink->Editing() || IsCalcOrLookupField(field), text, FEpochYear);
    switch (d.Action) {
    case TEditWrite::Nothing: break;
    case TEditWrite::MemoText: field->SetAsString(text); break;
    case TEditWrite::Clear: field->SetText(QString()); break;
    case TEditWrite::DateValue: field->SetAsDateTime(d.Date); break;
    case TEditWrite::Text: field->SetText(text); break;
    }
}

void TdaDBCustomEdit::FocusChanged(bool Focused)
{
    // Repeating the same focus state does nothing, so the link is not reset twice.
    if (FFocused == Focused)
        return;
    FFocused = Focused;
    if (FFieldAlignment != taLeftJustify && EditMask().isEmpty())
        EditWidget()->update();
    // With a field, the link's Reset runs after FFocused changes, so the value is read with the
    // new focus state. Unbound, the text on entry is kept for Reset.
    if (Field())
        FDataLink->Reset();
    else if (Focused)
        FUnboundText = Text();
}

void TdaDBCustomEdit::Change()
{
    // Only an unbound edit marks itself modified here.
    if (!Field())
        MarkModified(true);
    TdaCustomMaskEdit::Change();
}

// ---- focus ----

void TdaDBCustomEdit::CMEnter()
{
    FocusChanged(true);
    // Auto-select is skipped while the left button is down, so a click can place the caret.
    if (AutoSelect() && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        SelectAll();
    TdaCustomMaskEdit::CMEnter();
    if (!CanEditText())
        EditWidget()->update();
}

void TdaDBCustomEdit::DoEnter()
{
    TdaCustomMaskEdit::DoEnter();
    // The picture is reloaded on every entry, so a mask changed in the dataset applies from then
    // on.
    PictureObject()->ReloadFromDataSet();
    if (IHostGrid* grid = HostGrid(); grid && grid->IsDataGrid())
        SelectAll();
    // An unbound edit starts each visit unmodified.
    if (!Field())
        SetModified(false);
}

void TdaDBCustomEdit::CMExit()
{
    // A failure here refuses the exit: the text is selected, Modified kept, the focus
    // comes back and the error is shown (TCustomEdit).
    FDataLink->UpdateRecord();
    TdaCustomMaskEdit::CMExit();
    // A refused exit leaves the focus state and the selection as they are.
    if (!FInvalidExit) {
        FocusChanged(false);
        // A successful exit puts the caret at 0, so the start of the text shows.
        SetSelStart(0);
    }
    if (!CanEditText())
        EditWidget()->update();
}
