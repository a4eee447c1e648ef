/*
 * Implements the data-aware combo box: the lines and their MapList mapping between the shown text
 * and the field's stored value, opening and closing the drop-down list, and owner-draw painting of
 * the edit. While the combo is closed, FItemIndex holds the current item; while FOpen is set,
 * ItemIndex reads the popup's selection instead. DataChange pushes the field's value into the text
 * through SetValue, and GetDisplayText turns the text back into a stored value. The popup is
 * created at the first DropDown and kept until destruction; the key, exit, cancel-mode and
 * window-hidden paths all close it through CloseUp.
 */
#include "controls/combo/DBComboBox.h"
#include "controls/combo/ComboGeometry.h"
#include "controls/combo/ComboItems.h"
#include "controls/combo/PopupListbox.h"

#include "platform/Command.h"
#include "platform/db/Field.h"
#include "platform/widgets/DropDownWindow.h"
#include "platform/widgets/SystemColors.h"

#include <QFontMetrics>
#include <QPainter>

TdaDBComboBox::TdaDBComboBox(QWidget* parent) : TdaDBCustomCombo(parent)
{
    SetButtonStyle(cbsDownArrow);
}

TdaDBComboBox::~TdaDBComboBox()
{
    // FOpen is cleared first, so the Hidden handler's check fails and deleting the window cannot
    // queue a CloseUp.
    if (FPopup) {
        FOpen = false;
        delete FPopup->Window();
        FPopup = nullptr;
    }
}

// ---- items and values ----

void TdaDBComboBox::SetItems(const TStringList& Value)
{
    // With a field, its value is shown again through the new lines.
    FItems.Assign(Value);
    if (Field())
        DataChange();
}

void TdaDBComboBox::SetMapList(bool Value)
{
    if (Value == FMapList)
        return;
    FMapList = Value;
    if (Field())
        DataChange();
}

void TdaDBComboBox::SetStyle(TComboBoxStyle Value)
{
    FStyle = Value;
    // csSimple is the only style without the button.
    SetShowButton(Value != csSimple);
    update();
    EditWidget()->update();
}

QString TdaDBComboBox::ValueToDisplay(const QString& Value) const { return ::ValueToDisplay(FItems, FMapList, Value); }

QString TdaDBComboBox::DisplayToValue(const QString& Text) const { return ::DisplayToValue(FItems, FMapList, Text); }

QString TdaDBComboBox::GetStoredValue() const
{
    // An empty text in free-text csDropDown stores empty without mapping. In the other styles an
    // empty text goes through DisplayToValue, which with MapList can find a line whose display
    // text is empty.
    if (FStyle == csDropDown && Text().isEmpty())
        return QString();
    return DisplayToValue(Text());
}

bool TdaDBComboBox::MapDisplayText(const QString& Value, QString& Text) const
{
    // Without MapList it returns false and leaves Text untouched.
    if (!FMapList)
        return false;
    Text = ValueToDisplay(Value);
    return true;
}

int TdaDBComboBox::ItemIndex() const
{
    if (FOpen && FPopup)
        return FPopup->ItemIndex();
    return FItemIndex;
}

void TdaDBComboBox::SetItemIndex(int Value)
{
    FItemIndex = Value;
    if (FOpen && FPopup)
        FPopup->SetItemIndex(Value);
    // An index outside the lines other than -1 changes only FItemIndex and keeps the current text.
    if (Value >= 0 && Value < FItems.Count())
        SetText(ItemDisplayText(FItems[Value]).toString());
    else if (Value == -1)
        SetText(QString());
    // The owner-draw styles paint the edit from FItemIndex, so both widgets are repainted.
    if (IsOwnerDrawStyle()) {
        update();
        EditWidget()->update();
    }
}

void TdaDBComboBox::SetValue(const QString& Value)
{
    // An empty value with MapList never takes the early return, so it still resets the index and
    // text even when the current text's stored value is empty too.
    if (Value == GetStoredValue() && !(Value.isEmpty() && FMapList))
        return;
    // Free text without mapping is shown as given, and FItemIndex becomes whatever line
    // FItems.IndexOf finds for it.
    if (FStyle == csDropDown && !FMapList) {
        SetText(Value);
        FItemIndex = FItems.IndexOf(Value);
        return;
    }
    int index;
    if (Value.isEmpty() && !FMapList)
        index = -1;
    else if (FMapList)
        index = IndexOfStoredValue(FItems, Value);
    else
        index = FItems.IndexOf(Value);
    // The previous index is read before SetItemIndex replaces it. When neither the old nor the new
    // value has an item, the text is cleared explicitly.
    const int current = ItemIndex();
    SetItemIndex(index);
    if (index < 0 && current < 0)
        SetText(QString());
}

void TdaDBComboBox::DataChange()
{
    TField* field = Field();
    if (field)
        // With MapList the edit shows descriptions, which the stored value's size does not
        // limit.
        ApplyFieldFormat(field, !FMapList);
    if (FMapList) {
        // With MapList, a missing field shows as an empty value; otherwise it is the field's raw
        // AsString that gets mapped, not its display text.
        SetValue(field ? field->AsString() : QString());
    } else if (field) {
        SetValue(field->DisplayText());
        if (IsOwnerDrawStyle()) {
            // Owner-draw styles draw FItemIndex, so it is taken from the field's raw value, which
            // may differ from the display text that SetValue matched.
            FItemIndex = FItems.IndexOf(field->AsString());
            update();
            EditWidget()->update();
        }
    }
    update();
    EditWidget()->update();
}

bool TdaDBComboBox::CanEditText() const
{
    if (IsOwnerDrawStyle())
        return false;
    // csDropDownList takes typed text only while the list is open or when ShowMatchText completes
    // it.
    if (FStyle == csDropDownList && !FOpen && !FShowMatchText)
        return false;
    return true;
}

bool TdaDBComboBox::IsTextStyle() const { return !IsOwnerDrawStyle() && FStyle != csDropDownList; }

bool TdaDBComboBox::ChooseItem(int Index, bool SelectText)
{
    // When a field cannot go into editing, the choice is refused: nothing changes and false is
    // returned.
    if (Field() && !EditCanModify())
        return false;
    SetItemIndex(Index);
    MarkModified(true);
    if (SelectText && CanEditText())
        SelectAll();
    return true;
}

// ---- drop-down ----

TdaPopupListbox* TdaDBComboBox::EnsurePopup()
{
    if (!FPopup) {
        FPopup = new TdaPopupListbox(this);
        // A tick source set before the popup existed is handed over here.
        if (FTickCount)
            FPopup->TickCount = FTickCount;
        // The window's Hidden signal closes the list, accepting, only while it is still open;
        // CloseUp runs through RunCommand.
        connect(FPopup->Window(), &TDropDownWindow::Hidden, this, [this] {
            // Closed by the window system (another window activated): as losing the focus.
            if (FOpen)
                RunCommand([this] { CloseUp(true); });
        });
    }
    return FPopup;
}

void TdaDBComboBox::SetTickCount(std::function<qint64()> Ticks)
{
    FTickCount = std::move(Ticks);
    if (FPopup)
        FPopup->TickCount = FTickCount;
}

void TdaDBComboBox::DropDown()
{
    if (FOpen || FStyle == csSimple)
        return;
    TdaPopupListbox* list = EnsurePopup();
    update();
    list->Fill(FItems);
    if (OnDropDown) {
        OnDropDown(this);
        list->Fill(FItems);   // the handler may have changed the items
    }
    list->SetOwnerDraw(IsOwnerDrawStyle());
    list->setPalette(palette());
    list->setFont(font());
    // Example: a font 13 pixels high gives rows 15 pixels high.
    const int itemHeight = FItemHeight > 0 ? FItemHeight : QFontMetrics(font()).height() + 2;
    list->SetItemHeight(itemHeight);

    // The current item.
    int selected;
    // Owner-draw styles locate the field's raw value. The other styles find the first line whose
    // display text equals the edit's text, ignoring case.
    if (IsOwnerDrawStyle() && Field())
        selected = FItems.IndexOf(Field()->AsString());
    else if (Text().isEmpty())
        selected = -1;
    else
        selected = FItemSearch.IndexOfDisplayText(FItems, Text());
    // A new drop starts with no typed prefix left from the previous one.
    list->ClearTypeAhead();

    TComboListInput in;
    in.Control = QRect(mapToGlobal(QPoint(0, 0)), size());
    in.ItemCount = list->Count();
    in.DropDownCount = FDropDownCount;
    in.ItemHeight = itemHeight;
    in.DropDownWidth = FDropDownWidth;
    in.Area = DropDownArea(this);
    const QRect r = ComboListRect(in);
    TDropDownWindow* window = list->Window();
    window->resize(r.size());
    window->ShowAt(r.topLeft());
    list->SetItemIndex(selected);

    FOpen = true;
    // FFreshDrop lets KeyDown clear the edit on the first text key after opening, in the styles
    // that allow it.
    FFreshDrop = true;
    if (!IsFocused())
        EditWidget()->setFocus(Qt::PopupFocusReason);
    // Opening by typing leaves the edit's selection as it is.
    if (!FDroppingByTyping && CanEditText())
        SelectAll();
    SetCaretVisible(CanEditText());
    update();
    EditWidget()->update();
}

void TdaDBComboBox::CloseUp(bool Accept)
{
    if (!FOpen)
        return;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    TdaPopupListbox* list = FPopup;
    // The list's index and the chosen text are read before its window closes.
    const int listIndex = list->ItemIndex();
    QString chosen;
    // Declining keeps the current text in csDropDown. Declining in the other styles, or accepting
    // with no selection there, gives an empty choice.
    if (Accept && listIndex >= 0)
        chosen = list->ItemText(listIndex);
    else if (FStyle == csDropDown)
        chosen = Text();
    FOpen = false;
    list->Window()->CloseUp();
    // An empty choice clears the text only in csDropDownList or with MapList; in the owner-draw
    // styles it leaves the text but still sets FItemIndex and Modified.
    if (Accept && chosen != Text() && EditCanModify()) {
        if (!chosen.isEmpty())
            SetText(chosen);
        else if (FStyle == csDropDownList || FMapList)
            SetText(QString());
        FItemIndex = listIndex;
        MarkModified(true);
    }
    SetCaretVisible(CanEditText());
    update();
    EditWidget()->update();
    if (CanEditText())
        SelectAll();
    if (OnCloseUp)
        OnCloseUp(this, Accept);
}

void TdaDBComboBox::CMExit()
{
    // An open list accepts its selection when the focus leaves, before the base class's exit runs.
    if (FOpen)
        CloseUp(true);
    TdaDBCustomCombo::CMExit();
}

bool TdaDBComboBox::event(QEvent* event)
{
    if (event->type() == TCancelModeEvent::EventType()) {
        // A press outside the open list (on the button, the edit or elsewhere).
        if (FOpen)
            RunCommand([this] { CloseUp(true); });
        // The cancel-mode event is consumed whether or not the list is open.
        return true;
    }
    return TdaDBCustomCombo::event(event);
}

// ---- painting ----

void TdaDBComboBox::PaintText(QPainter& Canvas, const QRect& Rect, int X, int Y, const QString& Text)
{
    if (IsOwnerDrawStyle() && OnDrawItem) {
        const QPalette& pal = palette();
        const bool focused = IsFocused();
        const bool highlight = focused && !FOpen;
        const QColor back = highlight ? SysColor(TSysColor::clHighlight, pal) : pal.color(QPalette::Base);
        Canvas.fillRect(Rect, back);
        Canvas.save();
        Canvas.setBrush(back);
        Canvas.setPen(highlight ? SysColor(TSysColor::clHighlightText, pal) : pal.color(QPalette::Text));
        // The handler draws FItemIndex (-1 when none) with the brush and pen set to its colours,
        // and the Text argument is not used. The save and restore pair keeps the handler's painter
        // changes out of later painting.
        OnDrawItem(this, Canvas, FItemIndex, Rect, focused ? odFocused | odComboBoxEdit : odComboBoxEdit);
        Canvas.restore();
        return;
    }
    TdaDBCustomCombo::PaintText(Canvas, Rect, X, Y, Text);
}
