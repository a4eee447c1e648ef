#pragma once
// TdaDBRichEdit: the rich-text control bound to one field through a field data link.
//
// A field is rich when IsRichTextField says so (a "RichEdit" ControlType line, or stored data
// that begins "{\rtf"): it is loaded and stored as rich text. Any other field, plain memos
// included, is shown and stored as plain text, so a memo's stored text never gains markup.
// Loading a rich field can wait (AutoDisplay off): the control then shows "(label)" until
// Enter, a double click or switching AutoDisplay on loads it. The control stays read-only
// while the dataset is not editing; the first editing key, cut, paste or formatting puts
// the dataset into edit state.
//
// A rich field that cannot be loaded shows "(message)"; the control then stays read-only
// and nothing is ever written back from that state, so the stored bytes stay as they are.
//
// Unbound, it is a plain rich-text box (the toolkit's results window).
#include "controls/richedit/CustomRichEdit.h"
#include "data/DataSetInterfaces.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/ValidatingExit.h"

#include <memory>

class TDataSource;

class TdaDBRichEdit : public TdaCustomRichEdit, public IDataControl {
    Q_OBJECT
public:
    explicit TdaDBRichEdit(QWidget* parent = nullptr);
    ~TdaDBRichEdit() override;

    TDataSource* DataSource() const override;
    void SetDataSource(TDataSource* Value) override;
    QString DataField() const override;
    void SetDataField(const QString& Value) override;
    TFieldDataLink* DataLink() const { return FDataLink.get(); }

    bool AutoDisplay() const { return FAutoDisplay; }
    // Acts only while a field is linked and the value changes; on loads the field.
    void SetAutoDisplay(bool Value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value);
    void SetReadOnly(bool Value) override;
    // The field's contents are in the control.
    bool FieldLoaded() const { return FFieldLoaded; }
    // The field is shown and stored as rich text.
    bool IsRichField() const;

    // Loads the linked rich field when it is not loaded yet (see the header comment).
    void LoadField();
    // Loads Field's bytes as rich text.
    void LoadFromBlobField(TField* Field);
    // Shows the plain text of the start of Field's rich text (the grid's cell preview); the
    // field does not count as loaded afterwards.
    void LoadFieldPreview(TField* Field);

    bool GetReadOnly() const override;
    void StartFieldEdit() override;
    void UpdateFieldData() override;
    bool IsFieldLoaded() const override { return FFieldLoaded; }
    TField* GetField() const override;
    // The editor window on a copy of the text (controls/richeditor/ExecuteEditor.cpp).
    bool ExecuteEditor() override;

protected:
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    bool WantsKey(int Key, TShiftState Shift) override;
    void Change() override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* e) override;

private:
    void DataChange();
    void EditingChange();
    void SetFocused(bool Value);
    void ShowPlaceholder(const QString& Text);
    void SetControlText(const QString& Text);

    std::unique_ptr<TFieldDataLink> FDataLink;
    TValidatingExit FExit;
    bool FFocused = false;
    bool FFieldLoaded = false;
    bool FLoadFailed = false;   // the field's data could not be loaded: never written back
    QString FEditStartText;
    bool FAutoDisplay = true;
    bool FBoundToField = false;
    bool FParentChanging = false;
    bool FWantReturns = true;
    bool FWantTabs = false;
};

// Registers "TdaDBRichEdit" with the control factory again (it is there from the start;
// record-view dialogs and grid cells create it by that name).
void RegisterDBRichEdit();
