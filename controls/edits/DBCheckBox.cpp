/*
 * Binds a QCheckBox to a field through a TFieldDataLink. The link's data-change callback maps the
 * field to a check state. A click must get the link into editing before the box changes. The
 * link's update callback writes the state back. Losing the focus with modified data writes the
 * record through TValidatingExit.
 */
#include "controls/edits/DBCheckBox.h"

#include "platform/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// Each ';' piece is compared ignoring case; e.g. "Yes;Y" matches "y". An empty list still splits
// into one empty piece, so it matches an empty text.
bool InValues(const QString& text, const QString& values)
{
    for (const QString& v : values.split(QLatin1Char(';')))
        if (text.compare(v, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

TDBCheckBox::TDBCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), FDataLink(std::make_unique<TFieldDataLink>()), FExit(this)
{
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink->OnUpdateData = [this](TFieldDataLink*) { UpdateData(); };
    setCheckState(Qt::Unchecked);
}

TDBCheckBox::~TDBCheckBox()
{
    // The callbacks are cleared before detaching, so unlinking the source cannot call back into a
    // box that is being destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TDBCheckBox::DataSource() const { return FDataLink->DataSource(); }

void TDBCheckBox::SetDataSource(TDataSource* Value) { FDataLink->SetDataSource(Value); }

QString TDBCheckBox::DataField() const { return FDataLink->FieldName(); }

void TDBCheckBox::SetDataField(const QString& Value) { FDataLink->SetFieldName(Value); }

TField* TDBCheckBox::Field() const { return FDataLink->Field(); }

bool TDBCheckBox::ReadOnly() const { return FDataLink->ReadOnly(); }

void TDBCheckBox::SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }

void TDBCheckBox::SetValueChecked(const QString& Value)
{
    FValueChecked = Value;
    // The box is redrawn from the field at once with the new list.
    DataChange();
}

void TDBCheckBox::SetValueUnchecked(const QString& Value)
{
    FValueUnchecked = Value;
    DataChange();
}

Qt::CheckState TDBCheckBox::FieldState() const
{
    const TField* field = Field();
    if (!field || field->IsNull())
        return Qt::PartiallyChecked;
    if (field->DataType() == ftBoolean)
        return field->AsBoolean() ? Qt::Checked : Qt::Unchecked;
    const QString text = field->Text();
    if (InValues(text, FValueChecked))
        return Qt::Checked;
    if (InValues(text, FValueUnchecked))
        return Qt::Unchecked;
    return Qt::PartiallyChecked;
}

void TDBCheckBox::DataChange()
{
    FUpdating = true;
    // Without a field the box is plainly unchecked, not partial. Tristate is on only while the
    // state shown is partial.
    const Qt::CheckState state = Field() ? FieldState() : Qt::Unchecked;
    setTristate(state == Qt::PartiallyChecked);
    setCheckState(state);
    FUpdating = false;
}

void TDBCheckBox::nextCheckState()
{
    // The box changes only when the dataset can be edited (a refusal is shown); a partially
    // checked box becomes checked.
    RunCommand([this] {
        if (!Field() || !FDataLink->Edit())
            return;
        // Both unchecked and partial go to checked; only checked goes to unchecked.
        const Qt::CheckState next = checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        setTristate(false);
        setCheckState(next);
        // Marking the link modified is what lets UpdateData write the state and focus loss post
        // it.
        FDataLink->SetModified();
    });
}

void TDBCheckBox::keyPressEvent(QKeyEvent* event)
{
    // Esc gives back the field's value.
    if (event->key() == Qt::Key_Escape && FDataLink->Modified()) {
        FDataLink->Reset();
        event->accept();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

void TDBCheckBox::UpdateData()
{
    TField* field = Field();
    if (!field)
        return;
    // Partial writes null, so a box that was null and is left untouched stays null.
    if (checkState() == Qt::PartiallyChecked)
        field->Clear();
    else if (field->DataType() == ftBoolean)
        field->SetAsBoolean(checkState() == Qt::Checked);
    else
        field->SetText((checkState() == Qt::Checked ? FValueChecked : FValueUnchecked).section(QLatin1Char(';'), 0, 0));
}

void TDBCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    // Only what FExit judges a real exit, with modified data, writes the record, and the write
    // runs inside FExit.Run.
    if (FExit.IsExit(*event) && FDataLink->Modified())
        FExit.Run([this] { FDataLink->UpdateRecord(); });
}
