/*
 * Binds a rich-text edit to one dataset field through a TFieldDataLink, whose data, editing and
 * update callbacks call DataChange, EditingChange and UpdateFieldData. DataChange picks what the
 * control shows for the current record: empty text, a plain field's text, the rich bytes loaded by
 * LoadField, or a "(label)" placeholder. EditingChange keeps the window read-only unless the link
 * is editing and the field is loaded and did not fail. Editing keys, paste, cut, drops and Change
 * call StartFieldEdit to put the dataset into edit state. UpdateFieldData writes back only a
 * modified, loaded document whose load did not fail; most paths check the shared FFieldLoaded and
 * FLoadFailed flags.
 */
#include "controls/richedit/DBRichEdit.h"

#include "controls/ControlFactory.h"
#include "data/FieldSettingsLists.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QEvent>
#include <QFocusEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

TdaDBRichEdit::TdaDBRichEdit(QWidget* parent)
    : TdaCustomRichEdit(parent), FDataLink(std::make_unique<TFieldDataLink>()), FExit(this)
{
    SetOleOptions(reoAdjustPopupMenu);
    SetLeftTextMargin(3);
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink->OnEditingChange = [this](TFieldDataLink*) { EditingChange(); };
    FDataLink->OnUpdateData = [this](TFieldDataLink*) { UpdateFieldData(); };
}

TdaDBRichEdit::~TdaDBRichEdit()
{
    // The callbacks capture this, so they are cleared before the link is detached; detaching then
    // cannot call back into a control that is being destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnEditingChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TdaDBRichEdit::DataSource() const { return FDataLink->DataSource(); }

void TdaDBRichEdit::SetDataSource(TDataSource* Value) { FDataLink->SetDataSource(Value); }

QString TdaDBRichEdit::DataField() const { return FDataLink->FieldName(); }

void TdaDBRichEdit::SetDataField(const QString& Value)
{
    // Binding a new, non-empty field makes the window read-only at once. It stays that way until
    // EditingChange sees an editing link and a loaded field. Clearing the name falls back to the
    // unbound read-only setting.
    if (!Value.isEmpty() && Value != FDataLink->FieldName())
        SetWindowReadOnly(true);
    FBoundToField = !Value.isEmpty();
    if (Value.isEmpty())
        SetWindowReadOnly(GetReadOnly());
    FDataLink->SetFieldName(Value);
}

TField* TdaDBRichEdit::GetField() const { return FDataLink->Field(); }

bool TdaDBRichEdit::IsRichField() const { return IsRichTextField(GetField(), true); }

bool TdaDBRichEdit::GetReadOnly() const
{
    const TField* field = GetField();
    // With no field and no field name, the base setting applies. A named field that is missing, or
    // one without a dataset, counts as writable unless the link is read-only. A dataset that
    // cannot modify forces read-only whatever the field says.
    if (!field && FDataLink->FieldName().isEmpty())
        return TdaCustomRichEdit::GetReadOnly();
    if (FDataLink->ReadOnly())
        return true;
    const TDataSet* ds = field ? field->DataSet() : nullptr;
    if (!field || !ds)
        return false;
    return ds->CanModify() ? field->ReadOnly() : true;
}

void TdaDBRichEdit::SetReadOnly(bool Value)
{
    // While a field is linked, the window's read-only state is left to EditingChange; the link
    // records the value in every case.
    if (!GetField())
        TdaCustomRichEdit::SetReadOnly(Value);
    FDataLink->SetReadOnly(Value);
}

void TdaDBRichEdit::SetWantTabs(bool Value)
{
    FWantTabs = Value;
    setTabChangesFocus(!Value);
}

void TdaDBRichEdit::SetAutoDisplay(bool Value)
{
    // Without a field, the value is not even stored. Switching on loads at once; switching off
    // leaves any loaded text in place.
    if (!GetField() || Value == FAutoDisplay)
        return;
    FAutoDisplay = Value;
    if (Value)
        LoadField();
}

void TdaDBRichEdit::SetControlText(const QString& Text)
{
    WithInternalChange([&] { setPlainText(Text); });
    // Setting text marks the document modified; clearing the flag keeps UpdateFieldData from
    // writing a placeholder or display text back.
    document()->setModified(false);
}

void TdaDBRichEdit::ShowPlaceholder(const QString& Text) { SetControlText(Text); }

// ---- loading ------------------------------------------------------------------------------------

void TdaDBRichEdit::LoadFromBlobField(TField* Field)
{
    if (!Field)
        return;
    WithInternalChange([&] { StreamInText(Field->AsBytes()); });
}

void TdaDBRichEdit::LoadFieldPreview(TField* Field)
{
    if (!Field)
        return;
    WithInternalChange([&] { StreamInText(Field->AsBytes(), true); });
    // A preview is not the field's full contents, so it must not count as loaded; otherwise Change
    // could start an edit and UpdateFieldData could store it.
    FFieldLoaded = false;
}

void TdaDBRichEdit::LoadField()
{
    TField* field = GetField();
    // Plain fields never come here; DataChange sets their text directly.
    if (!field || FFieldLoaded || !IsRichField())
        return;
    TWaitCursor wait;
    WithInternalChange([&] {
        FFieldLoaded = true;
        FLoadFailed = false;
        try {
            LoadFromBlobField(field);
            if (field->AsBytes().isEmpty()) {
                // An empty field starts left-aligned, without bullets, in black.
                QTextCursor c(document());
                if (QTextList* list = c.block().textList())
                    list->remove(c.block());
                QTextBlockFormat bf = c.blockFormat();
                bf.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
                c.setBlockFormat(bf);
                QTextCharFormat cf;
                cf.setForeground(QColor(Qt::black));
                c.mergeBlockCharFormat(cf);
                setTextCursor(c);
                mergeCurrentCharFormat(cf);
            }
        } catch (const EOutOfResources& e) {
            // The stored data stays as it is: nothing is written back from this state.
            FFieldLoaded = false;
            FLoadFailed = true;
            setPlainText(QStringLiteral("(%1)").arg(e.Message()));
        }
    });
    // If the link is already editing, the window becomes writable now; after a failed load it
    // stays read-only.
    EditingChange();
    // Streaming the bytes in marks the document modified, which would otherwise let
    // UpdateFieldData store an unchanged field.
    document()->setModified(false);
}

// ---- the link -----------------------------------------------------------------------------------

void TdaDBRichEdit::DataChange()
{
    TField* field = GetField();
    FLoadFailed = false;
    // Example of the plain branch: a blob field shows AsString(); a non-blob field shows Text()
    // while focused and modifiable, and DisplayText() otherwise.
    if (!field) {
        SetControlText(QString());
        FFieldLoaded = false;
    } else if (!IsRichField()) {
        FFieldLoaded = false;
        // A plain memo shows its text (its display text only names its kind).
        const QString text = field->IsBlob() ? field->AsString()
                             : FFocused && FDataLink->CanModify() ? field->Text()
                                                                  : field->DisplayText();
        // The same text again (entering edit state) keeps the caret and the selection.
        if (text != toPlainText())
            SetControlText(text);
        FFieldLoaded = true;
    } else if (FAutoDisplay || (FDataLink->Editing() && FFieldLoaded)) {
        // Entering edit state: the control already holds what the user is typing.
        if (!FEditStartText.isEmpty() && FEditStartText == field->Text())
            return;
        FFieldLoaded = false;
        // A hidden control defers the load: with FFieldLoaded false, paintEvent loads it when it
        // is painted and AutoDisplay is on.
        if (isVisible())
            LoadField();
    } else {
        FFieldLoaded = false;
        ShowPlaceholder(QStringLiteral("(%1)").arg(field->DisplayLabel()));
    }
    EditingChange();
    viewport()->update();
}

void TdaDBRichEdit::EditingChange()
{
    if (GetField())
        SetWindowReadOnly(!(FDataLink->Editing() && FFieldLoaded) || FLoadFailed);
}

void TdaDBRichEdit::StartFieldEdit()
{
    TField* field = GetField();
    if (!field || FDataLink->Editing() || FLoadFailed)
        return;
    // Only rich fields need the saved text, because the plain branch of DataChange already keeps
    // the control's text when it is unchanged.
    if (IsRichField())
        FEditStartText = field->Text();
    try {
        FDataLink->Edit();
    } catch (...) {
        // Cleared on both paths, so a stale value cannot later make DataChange skip a real change
        // of record.
        FEditStartText.clear();
        throw;
    }
    FEditStartText.clear();
}

void TdaDBRichEdit::UpdateFieldData()
{
    TField* field = GetField();
    // Each guard blocks a write of text that is not the user's edit of this field: an unmodified
    // document, a placeholder or preview, or a failed load.
    if (!field || !document()->isModified() || !FFieldLoaded || FLoadFailed)
        return;
    if (IsRichField())
        field->SetAsBytes(RichText());
    else
        field->SetAsString(toPlainText());
}

void TdaDBRichEdit::Change()
{
    // Only user changes to a loaded field start an edit; changes made while InternalChange() is
    // true, and changes to read-only fields, only reach the base handler.
    if (GetField() && FFieldLoaded && !InternalChange() && !FParentChanging && !GetReadOnly()) {
        StartFieldEdit();
        FDataLink->SetModified();
    }
    TdaCustomRichEdit::Change();
}

// ---- keys, mouse, focus -------------------------------------------------------------------------

bool TdaDBRichEdit::WantsKey(int Key, TShiftState Shift)
{
    if (Key == VK_RETURN)
        return FWantReturns;
    if (Key == VK_TAB)
        return FWantTabs;
    return false;
}

void TdaDBRichEdit::KeyDown(int& Key, TShiftState Shift)
{
    // Setting Key to 0 consumes F2, so the base control does not also handle it.
    if (Key == VK_F2 && (PopupOptions() & rpoPopupEdit)) {
        ExecuteEditor();
        Key = 0;
        return;
    }
    const bool ctrlOnly = (Shift & ssCtrl) && !(Shift & ssShift) && !(Shift & ssAlt);
    const bool paste = (Key == VK_INSERT && (Shift & ssShift)) || (Key == 'V' && ctrlOnly);
    // A paste that cannot be done is swallowed before it can start an edit.
    if (paste && !CanPaste()) {
        Key = 0;
        return;
    }
    // An unwanted Return is left untouched for the surrounding window to handle.
    if (Key == VK_RETURN && !FWantReturns)
        return;
    if (!GetField() || !FFieldLoaded)
        return;
    const bool cut = Key == 'X' && ctrlOnly;
    // Only keys that change text here start an edit; typed characters are handled in KeyPress.
    if (Key == VK_DELETE || Key == VK_BACK || paste || cut || Key == VK_RETURN)
        StartFieldEdit();
}

void TdaDBRichEdit::KeyPress(QChar& Key)
{
    TField* field = GetField();
    if (!field)
        return;
    const char16_t k = Key.unicode();
    // Before the field is loaded, every character is swallowed; Enter (13) loads the field instead
    // of typing.
    if (!FFieldLoaded) {
        if (k == 13)
            LoadField();
        Key = QChar();
        return;
    }
    // A printable character that the field rejects beeps and is dropped before any edit starts.
    if (k > 31 && !field->IsValidChar(Key)) {
        Services().Beep();
        Key = QChar();
        return;
    }
    // Backspace, tab, line feed and carriage return (8 to 10, 13), Ctrl+V (22), Ctrl+X (24) and
    // printable characters start an edit; Escape (27) resets the link.
    if ((k >= 8 && k <= 10) || k == 13 || k == 22 || k == 24 || k >= 32)
        StartFieldEdit();
    else if (k == 27)
        FDataLink->Reset();
}

void TdaDBRichEdit::insertFromMimeData(const QMimeData* source)
{
    if (GetField())
        StartFieldEdit();
    TdaCustomRichEdit::insertFromMimeData(source);
}

void TdaDBRichEdit::SetFocused(bool Value)
{
    if (FFocused == Value)
        return;
    FFocused = Value;
    // DataChange picks Text() or DisplayText() for a plain field by FFocused, so a change of focus
    // resets the link for the shown text to be chosen again.
    if (GetField() && !IsRichField())
        FDataLink->Reset();
}

void TdaDBRichEdit::focusInEvent(QFocusEvent* event)
{
    if (!FExit.ConsumeReturn() && FBoundToField)
        SetFocused(true);
    TdaCustomRichEdit::focusInEvent(event);
}

void TdaDBRichEdit::focusOutEvent(QFocusEvent* event)
{
    if (FBoundToField && FExit.IsExit(*event)) {
        // Focus counts as left only when FExit.Run reports success for the record update.
        if (FExit.Run([this] { FDataLink->UpdateRecord(); }))
            SetFocused(false);
    }
    TdaCustomRichEdit::focusOutEvent(event);
}

void TdaDBRichEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (GetField() && !FFieldLoaded) {
        // On a field that is not loaded, a double click loads it instead of selecting a word.
        RunCommand([this] { LoadField(); });
        return;
    }
    TdaCustomRichEdit::mouseDoubleClickEvent(event);
}

void TdaDBRichEdit::paintEvent(QPaintEvent* event)
{
    // FLoadFailed stops a failed load from being retried on every paint.
    if (!FFieldLoaded && !FLoadFailed && FAutoDisplay && GetField() && IsRichField())
        RunCommand([this] { LoadField(); });
    TdaCustomRichEdit::paintEvent(event);
}

bool TdaDBRichEdit::event(QEvent* e)
{
    // Moved to another window: the field is loaded again when next painted, unless the
    // user's changes are still to be written.
    if (e->type() == QEvent::ParentChange && GetField() && IsRichField() && !document()->isModified()) {
        FParentChanging = true;
        // The field is loaded again on the next paint when AutoDisplay is on.
        FFieldLoaded = false;
        FParentChanging = false;
    }
    return TdaCustomRichEdit::event(e);
}

void RegisterDBRichEdit()
{
    RegisterControlClass(QStringLiteral("TdaDBRichEdit"), [](QWidget* parent) { return new TdaDBRichEdit(parent); });
}
