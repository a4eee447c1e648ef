/*
 * Supplies the combo box's drop-down list: a model over a copy of the combo's lines, a delegate
 * that paints rows at the list's fixed item height, and a list view placed inside a drop-down
 * window created for the combo. The view never takes focus. The combo's edit is made the window's
 * key target, and characters passed to KeyPress feed a type-ahead whose prefix is searched over
 * the same lines. ItemIndex and SetItemIndex read and write the single selection, and a
 * left-button release inside the viewport closes the combo with acceptance.
 */
#include "controls/combo/PopupListbox.h"
#include "controls/combo/DBComboBox.h"

#include "platform/Command.h"
#include "platform/widgets/DropDownWindow.h"
#include "platform/widgets/SystemColors.h"

#include <QAbstractItemDelegate>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

void TdaPopupListModel::SetLines(const TStringList& Lines)
{
    // Matching revision and count skip the reset. An empty list filled again with an equally empty
    // one of the same revision leaves the view as it is.
    if (Lines.Revision() == FLines.Revision() && Lines.Count() == FLines.Count())
        return;
    // A model reset makes the view drop every row and its selection, so an actual refill loses the
    // selected item.
    beginResetModel();
    FLines = Lines;   // a copy keeps the revision, so an unchanged list is not filled again
    endResetModel();
}

// The list is flat: any valid parent has no children.
int TdaPopupListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FLines.Count(); }

QVariant TdaPopupListModel::data(const QModelIndex& index, int role) const
{
    // Only the display role is answered, and rows past the end give an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= FLines.Count())
        return QVariant();
    return ItemDisplayText(FLines[index.row()]).toString();
}

namespace {
// Rows of one height; the combo's OnDrawItem draws them in the owner-draw styles.
class TPopupItemDelegate : public QAbstractItemDelegate {
public:
    TPopupItemDelegate(TdaPopupListbox* List, TdaDBComboBox* Combo) : QAbstractItemDelegate(List), FList(List), FCombo(Combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Every row has the list's ItemHeight whatever its text, which setUniformItemSizes relies
        // on.
        return QSize(option.rect.width(), FList->ItemHeight());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& pal = FList->palette();
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QRect r = option.rect;
        // Owner drawing needs both the list's flag and a combo handler. If either is missing,
        // plain text is drawn.
        if (FList->OwnerDraw() && FCombo->OnDrawItem) {
            // Selected rows are not pre-filled; the handler gets the highlight brush and pen to
            // paint them itself.
            if (!selected)
                painter->fillRect(r, pal.color(QPalette::Base));
            // A selected row reports both odSelected and odFocused, so the handler draws it as
            // focused.
            TOwnerDrawState state = selected ? (odSelected | odFocused) : 0u;
            // Saving and restoring keeps pen, brush and font changes made by the handler from
            // reaching the next row.
            painter->save();
            painter->setFont(FList->font());
            painter->setPen(selected ? SysColor(TSysColor::clHighlightText, pal) : pal.color(QPalette::Text));
            painter->setBrush(selected ? SysColor(TSysColor::clHighlight, pal) : pal.color(QPalette::Base));
            FCombo->OnDrawItem(FCombo, *painter, index.row(), r, state);
            painter->restore();
            return;
        }
        // The selection drawn as focused, whether or not the window is active.
        QColor text = pal.color(QPalette::Text);
        if (selected) {
            painter->fillRect(r, SysColor(TSysColor::clHighlight, pal));
            text = SysColor(TSysColor::clHighlightText, pal);
        } else {
            painter->fillRect(r, pal.color(QPalette::Base));
        }
        painter->setPen(text);
        painter->setFont(FList->font());
        // The text is inset 2 pixels on each side and clipped to a single line.
        painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          FList->ItemText(index.row()));
    }

private:
    TdaPopupListbox* FList;
    TdaDBComboBox* FCombo;
};

qint64 SystemTickCount()
{
    // The timer starts on the first call, so ticks count from that moment and the first call
    // returns about 0.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}
} // namespace

// The view is created without a parent; adding it to the layout puts it inside the drop-down
// window.
TdaPopupListbox::TdaPopupListbox(TdaDBComboBox* Combo)
    : QListView(nullptr), TickCount(SystemTickCount), FCombo(Combo), FWindow(new TDropDownWindow(Combo)),
      FModel(new TdaPopupListModel(this))
{
    auto* layout = new QVBoxLayout(FWindow);
    // A 1-pixel margin leaves a band of the window around the list.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(this);
    setFrameShape(QFrame::NoFrame);
    setMinimumSize(1, 1);
    // NoFocus keeps the focus in the combo's edit while the list is open.
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling moves by whole rows, so the top row is never cut off.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setMouseTracking(false);
    setItemDelegate(new TPopupItemDelegate(this, Combo));
    setModel(FModel);
    // Keys typed while the window is open are sent to the combo's edit.
    FWindow->SetKeyTarget(Combo->EditWidget());
}

TdaPopupListbox::~TdaPopupListbox() = default;

void TdaPopupListbox::Fill(const TStringList& Items) { FModel->SetLines(Items); }

QString TdaPopupListbox::ItemText(int Index) const
{
    const TStringList& lines = FModel->Lines();
    // Indexes out of range give an empty string rather than a failure.
    return Index >= 0 && Index < lines.Count() ? ItemDisplayText(lines[Index]).toString() : QString();
}

int TdaPopupListbox::ItemIndex() const
{
    const QModelIndex current = currentIndex();
    // A current row counts only when it is also selected; otherwise the result is -1.
    if (!current.isValid() || !selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void TdaPopupListbox::SetItemIndex(int Index)
{
    // For example, -1 or Count() clears the selection and scrolls nothing.
    if (Index < 0 || Index >= Count()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex i = FModel->index(Index);
    // ClearAndSelect leaves exactly one selected row and makes it current, as single selection
    // requires.
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

void TdaPopupListbox::SetItemHeight(int Height)
{
    // Zero, negative or unchanged heights are ignored. Otherwise doItemsLayout lays out every row
    // again at the new height.
    if (Height <= 0 || Height == FItemHeight)
        return;
    FItemHeight = Height;
    doItemsLayout();
}

int TdaPopupListbox::SelectString(const QString& Prefix) const
{
    return FSearch.FindPrefix(FModel->Lines(), Prefix.left(255), 0);
}

void TdaPopupListbox::KeyPress(QChar Key)
{
    const bool ownerDraw = FCombo->IsOwnerDrawStyle();
    // Type decides from the key, the time and the combo's text and selection whether there is a
    // new prefix to search. Without a TickCount the time is 0.
    if (!FTypeAhead.Type(Key, TickCount ? TickCount() : 0, ownerDraw, FCombo->Text(), FCombo->SelStart(),
                         FCombo->SelLength()))
        return;
    const int found = SelectString(FTypeAhead.Prefix());
    // When no row matches, the old selection stays if ShowMatchText is set; otherwise it is
    // cleared.
    if (found >= 0)
        SetItemIndex(found);
    else if (!FCombo->ShowMatchText())
        SetItemIndex(-1);
}

void TdaPopupListbox::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    // The base handler runs first, so the row under the mouse is selected before CloseUp reads it.
    // A release outside the viewport, such as on the scroll bar, does not close the combo.
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint()))
        RunCommand([this] { FCombo->CloseUp(true); });
}
