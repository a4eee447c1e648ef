/*
 * Connects the data-aware list view to Qt's item views. The table model answers each cell and
 * header query by asking the list view for text, pictures, check state and alignment. The delegate
 * adjusts item fonts, colours, sizes and the in-place label editor, and the header paints sort
 * pictures at a section's right edge. Row and column counts are cached only in Reset, so the list
 * view calls Reset when its item count, view style or column count changes, and the RowsChanged,
 * HeaderChanged or ColumnsChanged methods when only values change. Check and label edits go back
 * through RunCommand to ToggleCheck and CommitLabelEdit.
 */
#include "layout/ListViewModel.h"

#include "layout/DBListView.h"
#include "layout/SortArrows.h"
#include "platform/Command.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>

// ---- model --------------------------------------------------------------------------------

QString TListViewModel::OneLine(const QString& text)
{
    // Every item and cell shows one line: a value holding line breaks (a description typed
    // over two lines, or stored with a break at its end) shows its lines side by side, so
    // all rows keep one height and a click lands on the row it hits.
    bool breaks = false;
    // A first pass finds out whether any break exists, so text without one is returned as it is
    // and no copy is built.
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            breaks = true;
            break;
        }
    if (!breaks)
        return text;
    // Example: "ab\r\ncd\n" gives "ab cd". The two breaks between the lines set one pending blank,
    // and the trailing break is never emitted. A break at the start adds nothing, because out is
    // still empty.
    QString out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            pendingBlank = !out.isEmpty();
            continue;
        }
        // No blank is added when one is already there on either side of the break, so "a \nb"
        // stays "a b" rather than "a  b".
        if (pendingBlank && !out.endsWith(u' ') && c != u' ')
            out += u' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

TListViewModel::TListViewModel(TCustomDBListView* listView) : QAbstractTableModel(listView), FListView(listView) {}

int TListViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FRows; }

int TListViewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FColumns; }

void TListViewModel::Reset()
{
    beginResetModel();
    FRows = FListView->ItemCount();
    // In report style there is one model column per list column, with at least one so an empty
    // column list still shows items. Other styles use a single column.
    FColumns = FListView->ViewStyle() == vsReport ? std::max(1, FListView->DBColumns().Count()) : 1;
    endResetModel();
}

void TListViewModel::RowsChanged(int first, int last)
{
    // With no rows, or an empty range, there is nothing to re-query. Both ends are then clamped,
    // so a range such as -5..1000 over 10 rows becomes 0..9.
    if (FRows == 0 || first > last)
        return;
    first = std::clamp(first, 0, FRows - 1);
    last = std::clamp(last, 0, FRows - 1);
    emit dataChanged(index(first, 0), index(last, FColumns - 1));
}

void TListViewModel::HeaderChanged()
{
    if (FColumns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, FColumns - 1);
}

void TListViewModel::ColumnsChanged()
{
    // Only a change in the column count needs a full reset. Otherwise the header and every row are
    // re-queried in place. With zero rows, RowsChanged returns at once.
    const int want = FListView->ViewStyle() == vsReport ? std::max(1, FListView->DBColumns().Count()) : 1;
    if (want != FColumns) {
        Reset();
        return;
    }
    HeaderChanged();
    RowsChanged(0, FRows - 1);
}

QVariant TListViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FRows)
        return {};
    const int row = index.row(), col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Views draw the flattened one-line text, while the editor receives the raw text with its
        // breaks kept.
        return OneLine(FListView->ItemText(row, col));
    case Qt::EditRole:
        return FListView->ItemText(row, col);
    case Qt::DecorationRole:
        // Column 0 always asks for a picture. Other columns ask only when OnSubImageIndex is set.
        return col == 0 || FListView->OnSubImageIndex ? FListView->ItemImage(row, col) : QVariant();
    case Qt::CheckStateRole:
        if (col != 0 || FListView->CheckField().isEmpty())
            return {};
        return FListView->ItemChecked(row) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        // Column 0, columns past the defined list columns, and all non-report styles align left.
        // For other columns the alignment comes from the column, so taRightJustify gives
        // AlignRight | AlignVCenter.
        if (FListView->ViewStyle() != vsReport || col == 0 || col >= FListView->DBColumns().Count())
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        const TAlignment a = FListView->DBColumns().Items(col)->Alignment();
        return int((a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    }
    case Qt::ToolTipRole:
        // Outside report style a tooltip shows the full column-0 text, which icon and list items
        // may cut or wrap.
        return FListView->ViewStyle() == vsReport ? QVariant() : QVariant(FListView->ItemText(row, 0));
    default:
        return {};
    }
}

bool TListViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= FRows)
        return false;
    // Only column 0 accepts a check or a label edit. After the list view handles it, the row is
    // re-queried so the new values appear.
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const int row = index.row();
        const bool checked = value.toInt() == Qt::Checked;
        RunCommand([&] { FListView->ToggleCheck(row, checked); });
        RowsChanged(index.row(), index.row());
        return true;
    }
    if (role == Qt::EditRole && index.column() == 0) {
        const int row = index.row();
        RunCommand([&] { FListView->CommitLabelEdit(row, value.toString()); });
        RowsChanged(index.row(), index.row());
        return true;
    }
    return false;
}

Qt::ItemFlags TListViewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Editing, checking and dragging exist only on the first column, matching the roles setData
    // accepts.
    if (index.column() == 0) {
        if (!FListView->ReadOnly())
            f |= Qt::ItemIsEditable;
        if (!FListView->CheckField().isEmpty())
            f |= Qt::ItemIsUserCheckable;
        if (FListView->DragMode() == dmAutomatic)
            f |= Qt::ItemIsDragEnabled;
    }
    return f;
}

QVariant TListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections outside the defined list columns, and vertical headers, fall back to Qt's default
    // header data.
    if (orientation != Qt::Horizontal || section < 0 || section >= FListView->DBColumns().Count())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TDBListColumn* c = FListView->DBColumns().Items(section);
    switch (role) {
    case Qt::DisplayRole:
        return c->Caption();
    case Qt::DecorationRole:
        // The sort picture is a decoration left of the caption only when SortedBmpOnRight is off.
        // When it is on, TDBListHeader::paintSection draws it at the right edge instead.
        if (!FListView->SortedBmpOnRight() && c->Sorted() != lcsNone)
            return SortArrows::Picture(c->Sorted());
        return {};
    case Qt::TextAlignmentRole: {
        // The first section is always left-aligned, whatever its column's alignment is.
        const TAlignment a = section == 0 ? taLeftJustify : c->Alignment();
        return int((a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

// ---- delegate -----------------------------------------------------------------------------

TDBListViewDelegate::TDBListViewDelegate(TCustomDBListView* listView)
    : QStyledItemDelegate(listView), FListView(listView) {}

void TDBListViewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Long names without blanks (host names, paths) may break after a dot or slash.
    if ((option->features & QStyleOptionViewItem::WrapText) && FListView->ViewStyle() == vsIcon) {
        // A zero-width space after each dot and slash gives the wrapping text a place to break,
        // for example "host.example.org" after "host.". This happens only in icon style when
        // wrapping is on.
        option->text.replace(QLatin1Char('.'), QStringLiteral(".\u200B"));
        option->text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    }
    // Hot tracking underlines the item under the mouse, or every other item.
    const bool hot = option->state & QStyle::State_MouseOver;
    const TListHotTrackStyles ht = FListView->HotTrackStyles();
    if ((hot && (ht & htUnderlineHot)) || (!hot && (ht & htUnderlineCold)))
        option->font.setUnderline(true);
    // The current drop target row is drawn as selected while something is dragged over it.
    if (index.row() == FListView->DropTarget())
        option->state |= QStyle::State_Selected;
    // The custom-draw handler starts from the view's own font, text colour and base colour and may
    // change any of them.
    if (FListView->IsCustomDrawn()) {
        QFont font = FListView->font();
        QColor color = FListView->palette().color(QPalette::Text);
        QColor bk = FListView->palette().color(QPalette::Base);
        try {
            FListView->DoCustomDraw(index.row(), font, color, bk);
        } catch (...) {
            // Underline and drop-target changes made above stay, because they were applied before
            // the handler ran.
            return;   // a failing handler leaves the item as the view draws it
        }
        option->font = font;
        option->palette.setColor(QPalette::Text, color);
        // The background is overridden only when the handler changed it from the base colour.
        // Otherwise the style's own background, such as the selection, stays.
        if (bk != FListView->palette().color(QPalette::Base))
            option->backgroundBrush = bk;
    }
}

QSize TDBListViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Icon labels wrap under the picture over two lines of the cell's width.
    auto* list = qobject_cast<const QListView*>(option.widget);
    // Example: a grid 80 wide, 32-pixel icons and a 15-pixel font give 76 x 68 (32 + 2 * 15 + 6).
    // The 4 pixels keep neighbouring cells apart.
    if (list && list->viewMode() == QListView::IconMode && list->wordWrap() && list->gridSize().isValid())
        return {list->gridSize().width() - 4, list->iconSize().height() + 2 * option.fontMetrics.height() + 6};
    // Small icons fill their cell, so long names are cut only at the cell's edge.
    if (list && list->viewMode() == QListView::ListMode && list->gridSize().isValid())
        return {list->gridSize().width() - 4, QStyledItemDelegate::sizeHint(option, index).height()};
    return QStyledItemDelegate::sizeHint(option, index);
}

QWidget* TDBListViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Returning null means Qt opens no editor, so only column 0 can be edited, and only when the
    // list view allows it.
    if (index.column() != 0 || !FListView->CanStartLabelEdit())
        return nullptr;
    auto* edit = new QLineEdit(parent);
    edit->setFrame(true);
    // The delegate filters the editor's keys so eventFilter can refuse characters. The const_cast
    // is needed because createEditor is const.
    edit->installEventFilter(const_cast<TDBListViewDelegate*>(this));
    return edit;
}

void TDBListViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    TField* f = FListView->CaptionTargetField();
    // Without a caption target field the editor opens empty. With one, the item text is replaced
    // by the field's Text read for that row through WithRow.
    edit->setText(f ? FListView->ItemText(index.row(), 0) : QString());
    if (f) {
        // The label shows the field's text, not its display form.
        FListView->WithRow(index.row(), [&] { edit->setText(f->Text()); });
        // A positive display width limits the label's length. Zero or less leaves it unlimited.
        if (f->DisplayWidth() > 0)
            edit->setMaxLength(f->DisplayWidth());
    }
    // Everything is selected so that typing replaces the old label.
    edit->selectAll();
}

void TDBListViewDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // The model argument is not used; the label goes straight to the list view's CommitLabelEdit.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        RunCommand([&] { FListView->CommitLabelEdit(index.row(), edit->text()); });
}

bool TDBListViewDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // A key press is swallowed when any character of its text is refused by AcceptLabelChar. Keys
    // without text, such as arrows, always pass. Other events reach the base filter, which handles
    // Enter, Escape and Tab.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        for (QChar c : text)
            if (!FListView->AcceptLabelChar(c))
                return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// ---- header -------------------------------------------------------------------------------

TDBListHeader::TDBListHeader(TCustomDBListView* listView, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), FListView(listView) {}

void TDBListHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Save and restore keep painter state set by the default section painting from leaking into
    // the picture drawn next.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!FListView->SortedBmpOnRight() || logicalIndex < 0 || logicalIndex >= FListView->DBColumns().Count())
        return;
    const TDBListColumnSort s = FListView->DBColumns().Items(logicalIndex)->Sorted();
    if (s == lcsNone)
        return;
    const QPixmap& pm = SortArrows::Picture(s);
    // The picture sits 6 pixels in from the right edge and is centred vertically. Example: a
    // section 100 wide from 0 has right() 99, so a 10-wide picture starts at 83. If the section is
    // only 20 wide, x is 3, which is at most left + 4, so nothing is drawn.
    const int x = rect.right() - pm.width() - 6;
    if (x <= rect.left() + 4)
        return;
    painter->drawPixmap(x, rect.top() + (rect.height() - pm.height()) / 2, pm);
}
