#pragma once
// The item model, item delegate and header of the data-aware list view. The model holds no
// copy of the data: every text, picture and check state is read from the list view's data
// link row on request (the window asks only for the items it paints).
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>

class TCustomDBListView;

class TListViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The text an item shows: line breaks become one blank (a trailing one goes).
    static QString OneLine(const QString& text);
    explicit TListViewModel(TCustomDBListView* listView);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The list view's item count or columns changed.
    void Reset();
    // Items first..last must be asked again.
    void RowsChanged(int first, int last);
    void HeaderChanged();
    void ColumnsChanged();

private:
    TCustomDBListView* FListView;
    int FRows = 0;
    int FColumns = 1;
};

class TDBListViewDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TDBListViewDelegate(TCustomDBListView* listView);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TCustomDBListView* FListView;
};

// Header of the report view: paints the sort picture right of the caption.
class TDBListHeader : public QHeaderView {
    Q_OBJECT
public:
    TDBListHeader(TCustomDBListView* listView, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TCustomDBListView* FListView;
};
