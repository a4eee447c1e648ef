/*
 * Binds a multi-line edit to a field through a field data link. DataChange loads the field's text,
 * and UpdateData writes the whole text back when the link asks. Keys, cut, paste and text changes
 * go through MarkEdited, which puts the link into editing and flags it modified. FLoading marks
 * text set by DataChange so loading never counts as an edit. The window's read-only state is
 * recomputed from ReadOnly and the link's CanModify on each data or editing change.
 */
#include "controls/edits/DBMemo.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

TDBMemo::TDBMemo(QWidget* parent) : TCustomEdit(parent), FDataLink(std::make_unique<TFieldDataLink>())
{
    SetMultiLine(true);
    SetWantReturns(true);
    SetWordWrapLines(true);
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink->OnEditingChange = [this](TFieldDataLink*) { EditingChange(); };
    FDataLink->OnUpdateData = [this](TFieldDataLink*) { UpdateData(); };
}

TDBMemo::~TDBMemo()
{
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnEditingChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TDBMemo::DataSource() const { return FDataLink->DataSource(); }

void TDBMemo::SetDataSource(TDataSource* Value) { FDataLink->SetDataSource(Value); }

QString TDBMemo::DataField() const { return FDataLink->FieldName(); }

void TDBMemo::SetDataField(const QString& Value) { FDataLink->SetFieldName(Value); }

TField* TDBMemo::Field() const { return FDataLink->Field(); }

bool TDBMemo::ReadOnly() const { return FDataLink->ReadOnly(); }

void TDBMemo::SetReadOnly(bool Value)
{
    FDataLink->SetReadOnly(Value);
    // A bound memo whose link cannot modify stays read-only even when ReadOnly is off.
    SetWindowReadOnly(Value || (Field() && !FDataLink->CanModify()));
}

// An empty text gives one empty line.
QStringList TDBMemo::Lines() const { return Text().split(QLatin1Char('\n')); }

void TDBMemo::SetLines(const QStringList& lines)
{
    // The link goes into editing before the text is replaced, so the change lands in an editing
    // record.
    MarkEdited();
    SetText(lines.join(QLatin1Char('\n')));
    SetModified(true);
}

void TDBMemo::DataChange()
{
    FLoading = true;
    const TField* field = Field();
    QString text = field ? field->AsString() : QString();
    // CRLF pairs become "\n" so Lines splits them into single lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    SetText(text);
    FLoading = false;
    // A memo can always be typed into while its field can be modified: the first change
    // puts the dataset into editing.
    SetWindowReadOnly(ReadOnly() || (field && !FDataLink->CanModify()));
}

void TDBMemo::EditingChange() { SetWindowReadOnly(ReadOnly() || (Field() && !FDataLink->CanModify())); }

void TDBMemo::MarkEdited()
{
    if (Field()) {
        FDataLink->Edit();
        FDataLink->SetModified();
    }
}

void TDBMemo::Change()
{
    // Only user changes count, because FLoading is set while DataChange itself sets the text.
    if (!FLoading && Modified())
        MarkEdited();
    TCustomEdit::Change();
}

void TDBMemo::KeyDown(int& Key, TShiftState Shift)
{
    if (Key == VK_DELETE)
        MarkEdited();
}

void TDBMemo::KeyPress(QChar& Key)
{
    const ushort k = Key.unicode();
    // Esc resets the link, selects all the text and swallows the key.
    if (k == 27) {
        FDataLink->Reset();
        SelectAll();
        Key = QChar();
        return;
    }
    // Text keys, backspace, return, Ctrl+V and Ctrl+X all start editing before the character is
    // applied.
    if (k >= 32 || k == 8 || k == 13 || k == 22 || k == 24)
        MarkEdited();
}

void TDBMemo::WMPaste()
{
    MarkEdited();
    TCustomEdit::WMPaste();
}

void TDBMemo::WMCut()
{
    MarkEdited();
    TCustomEdit::WMCut();
}

void TDBMemo::UpdateData()
{
    if (TField* field = Field())
        field->SetAsString(Text());
}

void TDBMemo::CMExit()
{
    // Pending changes are written to the record before focus leaves.
    FDataLink->UpdateRecord();
    TCustomEdit::CMExit();
}
