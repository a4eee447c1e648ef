/*
 * Implements the dialog's own field controls. A TdaDBCheckBox repaints its TdaLabel whenever its
 * focus changes, so the label's paintEvent can draw or drop the focus rectangle. TdaDBMemo sends
 * F2 to the registered memo dialog. TdaRichTextView refills itself from a read-only field data
 * link on each data change.
 */
#include "controls/recordview/RecordViewControls.h"

#include "controls/ControlFactory.h"
#include "data/DataSetHelpers.h"
#include "data/RtfText.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/widgets/Drawing.h"

#include <QPainter>

void TdaLabel::SetFocusControl(QWidget* Control)
{
    FFocusControl = Control;
    // setBuddy also makes the label's mnemonic move the focus to the control.
    setBuddy(Control);
}

void TdaLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    // The rectangle is drawn after the normal label paint so it lies on top. Because the pointer
    // is a QPointer, a destroyed control reads as null.
    if (FFocusControl && FFocusControl->hasFocus()) {
        QPainter canvas(this);
        DrawFocusRect(canvas, rect(), QColor(0x80, 0x80, 0x80));
    }
}

void TdaDBCheckBox::focusInEvent(QFocusEvent* event)
{
    TDBCheckBox::focusInEvent(event);
    if (FLabel)
        FLabel->update();
}

void TdaDBCheckBox::focusOutEvent(QFocusEvent* event)
{
    TDBCheckBox::focusOutEvent(event);
    if (FLabel)
        FLabel->update();
}

void TdaDBMemo::KeyDown(int& Key, TShiftState Shift)
{
    TDBMemo::KeyDown(Key, Shift);
    // The key goes to TDBMemo first. It is consumed only when both a field and a memo dialog
    // exist; otherwise Key stays as the base handler left it.
    if (Key == VK_F2 && Field() && MemoDialog()) {
        ShowMemoDialog();
        Key = 0;
    }
}

void TdaDBMemo::ShowMemoDialog()
{
    TField* field = Field();
    if (!field || !MemoDialog())
        return;
    TDataSet* ds = field->DataSet();
    TMemoDialogRequest request;
    request.Memo = this;
    request.DataSource = DataSource();
    request.DataField = DataField();
    request.Caption = field->DisplayLabel();
    // The dialog is view-only when the field is read-only, or when the dataset's class chain
    // includes TTable and that dataset is read-only.
    request.ViewOnly = field->ReadOnly() || (ds && ClassNameInChain(ds, QStringLiteral("TTable")) && ds->ReadOnly());
    request.CaretPosition = SelStart();
    // Text typed here and not yet written goes into the field first.
    if (DataLink()->Modified())
        DataLink()->UpdateRecord();
    MemoDialog()(request);
}

TdaRichTextView::TdaRichTextView(QWidget* parent) : QPlainTextEdit(parent), FDataLink(std::make_unique<TFieldDataLink>())
{
    setReadOnly(true);
    setTabChangesFocus(true);
    FDataLink->SetControl(this);
    FDataLink->SetReadOnly(true);
    // The text is refilled through DataChange each time the link reports a data change.
    FDataLink->OnDataChange = [this](TFieldDataLink*) { DataChange(); };
}

TdaRichTextView::~TdaRichTextView()
{
    // The callback captures this, so it is unhooked before the link is detached during
    // destruction.
    FDataLink->OnDataChange = nullptr;
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TdaRichTextView::DataSource() const { return FDataLink->DataSource(); }
void TdaRichTextView::SetDataSource(TDataSource* Value) { FDataLink->SetDataSource(Value); }
QString TdaRichTextView::DataField() const { return FDataLink->FieldName(); }
void TdaRichTextView::SetDataField(const QString& Value) { FDataLink->SetFieldName(Value); }

void TdaRichTextView::DataChange()
{
    const TField* field = FDataLink->Field();
    if (!field || field->IsNull()) {
        setPlainText(QString());
        return;
    }
    const QByteArray data = field->AsBytes();
    // The first five bytes decide the conversion. RTF data is turned into plain text; anything
    // else is shown as the field's string.
    setPlainText(IsRichText(QString::fromLatin1(data.left(5))) ? RichTextToPlainText(data) : field->AsString());
}
