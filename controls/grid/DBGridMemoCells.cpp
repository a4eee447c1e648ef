// TdaDBGrid's memo and rich-text cells and the text each data cell shows: a memo shows
// "(Memo)" or, with mGridShow, its text; a rich-text blob its plain text; a value that the
// cell's masked-edit control maps to a display text that text, left-aligned. F2 and a double
// click open the memo dialog over a memo cell, or hand F2 to a rich-text cell's control.
#include "controls/edits/DBCustomEdit.h"
#include "controls/grid/CellControlRules.h"
#include "controls/grid/DBGrid.h"
#include "controls/memo/MemoDialog.h"
#include "controls/memo/MemoDlg.h"
#include "data/FieldSettingsLists.h"
#include "data/RtfText.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/widgets/KeyDispatch.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace {
// A memo's bytes as text; false when they are no text (binary bytes, broken UTF-8).
bool ReadMemoText(const QByteArray& bytes, QString& text)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}
}

bool TdaDBGrid::IsMemoCell(int col, int row) const
{
    const int c = col - IndicatorOffset();
    if (c < 0 || row < TitleOffset() || !DataLink()->Active())
        return false;
    const TField* field = GetColumnField(c);
    return field && (field->DataType() == ftMemo || IsRichTextField(field, false));
}

QString TdaDBGrid::RichTextOf(TField* field)
{
    const QByteArray bytes = field->AsBytes();
    QByteArray head = bytes.left(5);
    if (head.size() < 5)
        head.append(QByteArray(5 - head.size(), ' '));
    if (head == "{\\rtf")
        return RichTextToPlainText(bytes);
    QString text;
    return ReadMemoText(bytes, text) ? text : QString();
}

QString TdaDBGrid::GetCellText(int dataCol)
{
    TField* field = GetColumnField(dataCol);
    TCellTextFacts facts;
    facts.HasField = field != nullptr;
    if (!field)
        return {};
    QString kind, params;
    GetFieldControlType(field, kind, params);
    facts.Blob = field->IsBlob();
    facts.RichEditLine = kind == QLatin1String("RichEdit");
    facts.Memo = field->DataType() == ftMemo;
    TDataSet* ds = DataSet();
    facts.DataSetEmpty = ds && ds->IsEmpty();
    facts.Inserting = ds && ds->State() == dsInsert;
    facts.GridShow = MemoAttributes() & mGridShow;
    QString mapped;
    if (!facts.Memo && !facts.Blob && IsControlKindWithControl(kind))
        if (auto* edit = dynamic_cast<TdaDBCustomEdit*>(GetCellControl(dataCol + IndicatorOffset(), TitleOffset())))
            facts.ControlMaps = edit->MapDisplayText(field->AsString(), mapped);
    switch (CellTextSource(facts)) {
    case TCellTextSource::None:
    case TCellTextSource::MemoEmpty: return {};
    case TCellTextSource::RichText: return RichTextOf(field);
    case TCellTextSource::MemoMarker: return MemoCellMarker();
    case TCellTextSource::MemoText: {
        QString text;
        try {
            if (ReadMemoText(field->AsBytes(), text))
                return text;
        } catch (const std::exception&) {
        }
        return MemoCellMarker();
    }
    case TCellTextSource::MappedText: FForceLeft = true; return mapped;
    case TCellTextSource::DisplayText: break;
    }
    return field->DisplayText();
}

void TdaDBGrid::OpenMemoCell()
{
    if (MemoAttributes() & mDisableDialog)
        return;
    TField* field = SelectedField();
    if (!field)
        return;
    // Whatever happens in the dialog, the cell shows selected again and the editor is off.
    struct TRestore {
        TdaDBGrid* Grid;
        ~TRestore()
        {
            Grid->HideEditor();
            Grid->InvalidateCell(Grid->Col(), Grid->Row());
        }
    } restore{this};
    auto dialog = std::make_unique<TdaMemoDialog>(this);
    dialog->SetDataSource(TdaCustomDBGrid::DataSource());
    dialog->SetDataField(field->FieldName());
    TdaMemoAttributes attributes = MemoAttributes();
    if (!GridEditable() || field->ReadOnly())
        attributes |= mViewOnly;
    dialog->SetMemoAttributes(attributes);
    dialog->SetCaption(MemoDialogCaption(field->DisplayLabel()));
    dialog->SetFont(font());
    dialog->DlgLeft = -1;
    if (OnMemoOpen)
        OnMemoOpen(this, dialog.get());
    const bool confirmed = dialog->Execute();
    if (OnMemoClose)
        OnMemoClose(this, !confirmed);
}

void TdaDBGrid::DblClick()
{
    TdaCustomDBGrid::DblClick();
    if (!DataLink()->Active())
        return;
    const int col = Col(), row = Row();
    if (QWidget* rich = GetRichEditControl(col, row)) {
        const auto event = MakeKeyEvent(QEvent::KeyPress, VK_F2, 0);
        QCoreApplication::sendEvent(rich, event.get());
    } else if (IsMemoCell(col, row)) {
        OpenMemoCell();
    }
}
