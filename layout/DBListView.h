#pragma once
// TCustomDBListView / TDBListView: a list view that shows the records of a dataset, one
// item per record, in four view styles (large icons, small icons, list, details). The
// caption comes from DataField, report columns from DBColumns, image, state image and
// check box from fields. Items are answered on demand by an item model over the list
// view's data link, which holds either the visible page of records or, with
// LoadAllRecords, every record. The multi-selection is SelectedRows, a sorted list of
// bookmarks.
#include "layout/BookmarkDBListView.h"
#include "layout/DBListColumns.h"
#include "platform/ImageList.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"   // DataSource.h needs it first
#include "platform/db/DataSource.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QPointer>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QAbstractItemView;
class QScrollBar;
class QItemSelection;
class QModelIndex;
class TCustomDBListView;
class TDataSource;
class TDataSet;
class TField;
class TListViewModel;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TIconArrangement { iaTop, iaLeft };
enum TDragMode { dmManual, dmAutomatic };
enum TListHotTrackStyle { htHandPoint = 1, htUnderlineCold = 2, htUnderlineHot = 4 };
using TListHotTrackStyles = int;   // a set of TListHotTrackStyle bits

class TDataLinkDBListView : public TDataLink {
public:
    explicit TDataLinkDBListView(TCustomDBListView* listView) : FListView(listView) {}
    void Detach() { FListView = nullptr; }

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;

private:
    TCustomDBListView* FListView;
};

class TDBIconOptions {
public:
    explicit TDBIconOptions(TCustomDBListView* listView) : FListView(listView) {}
    TIconArrangement Arrangement() const { return FArrangement; }
    void SetArrangement(TIconArrangement value);
    bool WrapText() const { return FWrapText; }
    void SetWrapText(bool value);
    int ImageHeight() const { return FImageHeight; }
    void SetImageHeight(int value);   // values of 0 or less are ignored
    int ImageWidth() const { return FImageWidth; }
    void SetImageWidth(int value);
    void Assign(const TDBIconOptions& other);

private:
    TCustomDBListView* FListView;
    TIconArrangement FArrangement = iaTop;
    bool FWrapText = true;
    int FImageHeight = 50;
    int FImageWidth = 50;
};

class TCustomDBListView : public QFrame, public IDBListColumnsOwner, public IBookmarkListHost {
    Q_OBJECT
    friend class TDataLinkDBListView;
    friend class TDBIconOptions;
    friend class TListViewModel;
    friend class TDBListViewDelegate;

public:
    explicit TCustomDBListView(QWidget* parent = nullptr);
    ~TCustomDBListView() override;

    // ---- data ---------------------------------------------------------------------------
    TDataSource* DataSource() const;
    TDataSource* GetDataSource() const { return DataSource(); }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    QString DataField() const { return FDataField; }
    void SetDataField(const QString& name);
    QString CheckField() const { return FCheckField; }
    void SetCheckField(const QString& name);
    QString ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const QString& value);
    QString ValueUnChecked() const { return FValueUnChecked; }
    void SetValueUnChecked(const QString& value);
    QString LargeImagesField() const { return FLargeImagesField; }
    void SetLargeImagesField(const QString& name);
    QString SmallImagesField() const { return FSmallImagesField; }
    void SetSmallImagesField(const QString& name);
    QString StateImagesField() const { return FStateImagesField; }
    void SetStateImagesField(const QString& name);
    bool LoadAllRecords() const { return FLoadAllRecords; }
    void SetLoadAllRecords(bool on);
    bool QuickDraw() const { return FQuickDraw; }
    void SetQuickDraw(bool on);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool on);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool on);
    TDBIconOptions& IconOptions() { return FIconOptions; }
    TImageList* LargeImages() const { return FLargeImages; }
    void SetLargeImages(TImageList* list);
    TImageList* SmallImages() const { return FSmallImages; }
    void SetSmallImages(TImageList* list);
    TImageList* StateImages() const { return FStateImages; }
    void SetStateImages(TImageList* list);

    // ---- look ---------------------------------------------------------------------------
    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle style);
    TDBListColumns& DBColumns() { return FColumns; }
    void SetDBColumns(const TDBListColumns& columns) { FColumns.Assign(columns); RecreateView(); }
    bool ColumnClick() const { return FColumnClick; }
    void SetColumnClick(bool on);
    bool ShowColumnHeaders() const { return FShowColumnHeaders; }
    void SetShowColumnHeaders(bool on);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool on);
    bool GridLines() const { return FGridLines; }
    void SetGridLines(bool on);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool on);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool on);
    TListHotTrackStyles HotTrackStyles() const { return FHotTrackStyles; }
    void SetHotTrackStyles(TListHotTrackStyles styles);
    bool HeaderDragDrop() const { return FHeaderDragDrop; }
    void SetHeaderDragDrop(bool on);
    bool FullDrag() const { return FFullDrag; }
    void SetFullDrag(bool on);
    bool SortedBmpOnRight() const { return FSortedBmpOnRight; }
    void SetSortedBmpOnRight(bool on);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& color);
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode mode);

    // ---- operations ---------------------------------------------------------------------
    // Unless a page load runs: re-binds the fields and rebuilds the items.
    void RefreshData();
    // Clears the selected state of the focused item, if any.
    void UnselectFocused();
    TBookmarkDBListView& SelectedRows() { return FSelectedRows; }
    // Loads the page of records (Distance: rows the dataset moved; Reset: start over).
    void LoadPage(int distance, bool reset);
    // Moves the dataset by Distance keeping the focused row's place in the page.
    void ScrollBy(int distance);
    // Focuses the active item (and selects it when Select and single selection).
    void SyncFocus(bool select);
    // Items per line of the current arrangement (100 without items).
    int ItemsPerLine() const;
    bool ShortData() const { return FShortData; }
    bool Loading() const { return FLoading; }
    int ItemCount() const { return FItemCount; }
    int FocusedItem() const;
    bool ItemSelected(int item) const;
    void SetItemSelected(int item, bool selected);
    int SelCount() const;
    // Shows the text of item `item`, column `column` as the view shows it.
    QString ItemText(int item, int column = 0) const;
    // Whether the item's box is checked as shown.
    bool ItemChecked(int item) const;
    // The item's picture in column `column` (with its state picture in front).
    QVariant ItemImage(int item, int column) const;
    // Runs fn with window row `row` as the row fields read, then puts the active row back.
    template <typename Fn> void WithRow(int row, Fn fn) const
    {
        const int old = FDataLink.ActiveRecord();
        FDataLink.SetActiveRecord(row);
        try {
            fn();
        } catch (...) {
            FDataLink.SetActiveRecord(old);
            throw;
        }
        FDataLink.SetActiveRecord(old);
    }
    // The field a label edit writes: the first column's in the report view, else DataField's.
    TField* CaptionTargetField() const;
    // The item's parameter value given by OnUseListItemParam (empty without one).
    QString ItemParam(int item) const;
    // The bookmark of the record under a drag, empty when none.
    QString DropTargetBookmark() const { return FDropTargetBookmark; }
    int DropTarget() const { return FDropTarget; }
    // The widget that shows the items (re-made when the view style changes).
    QAbstractItemView* View() const { return FView; }
    // The bar that stands for the dataset's position while only a page is loaded.
    QScrollBar* DataScrollBar() const { return FDataBar; }
    TListViewModel* Model() const { return FModel; }
    TDataLinkDBListView& DataLink() { return FDataLink; }
    // Writes a check box change of `item` back into CheckField (as a click does).
    void ToggleCheck(int item, bool checked);
    // Commits a label edit of the focused item (as the edit box does).
    void CommitLabelEdit(int item, const QString& text);
    // Whether a label edit may start now (dataset modifiable, OnEditing allows it).
    bool CanStartLabelEdit();
    // Whether a character typed into the label edit box is accepted; beeps when not.
    bool AcceptLabelChar(QChar c);
    // Sets the drag target to the item under the view point `pos` (viewport coordinates).
    void DragOverAt(const QPoint& pos);
    void DragLeave();

    // ---- events -------------------------------------------------------------------------
    std::function<void(QObject* sender, TDBListColumn* column)> OnColumnClick;
    std::function<void(QObject* sender, TDBListColumn* column)> OnColumnWidthChanged;
    std::function<void(QObject* sender, QFont& font, QColor& color, QColor& bkColor)> OnCustomDraw;
    std::function<void(QObject* sender, bool& allowEdit)> OnEditing;
    std::function<void(QObject* sender, QString& s)> OnEdited;
    std::function<void(QObject* sender, int columnIndex, QString& text)> OnGetDisplayText;
    std::function<void(QObject* sender, TDBListColumn* column, int& imageIndex)> OnSubImageIndex;
    std::function<void(QObject* sender, int& imageIndex)> OnSetImageIndex;
    std::function<void(QObject* sender, int& imageIndex)> OnSetStateIndex;
    std::function<void(QObject* sender, QString& text)> OnUseListItemParam;
    // Drag and drop (the class library's events).
    std::function<void(QObject* sender, QObject* source, int x, int y, bool& accept)> OnDragOver;
    std::function<void(QObject* sender, QObject* source, int x, int y)> OnDragDrop;
    std::function<void(QObject* sender)> OnDblClick;

    // Custom drawing: whether OnCustomDraw is assigned and no page load runs.
    virtual bool IsCustomDrawn() const;
    virtual void DoCustomDraw(int row, QFont& font, QColor& color, QColor& bkColor);
    // Fires OnColumnClick.
    virtual void ColumnClicked(TDBListColumn* column);

    // ---- IDBListColumnsOwner ------------------------------------------------------------
    bool ColumnsOwnerLoading() const override { return false; }
    TDataSet* ColumnsDataSet() const override;
    void ColumnHeaderChanged(int index) override;
    int ColumnWindowWidth(int index) const override;
    void SetColumnWindowWidth(int index, int width) override;
    int MaxCharWidth() const override;
    void ColumnFieldChanged(int index) override;
    void ColumnRemoved(int index) override;

    // ---- IBookmarkListHost --------------------------------------------------------------
    TDataSet* SelectionDataSet() const override;
    bool SelectionSyncing() const override { return FSyncing; }
    bool FocusedItemSelected() const override;
    void SetFocusedItemSelected(bool selected) override;
    void SelectionReload() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Rebinding, loading (DBListView.cpp)
    void Rebind();
    void UpdateBlobModes();
    void RebuildColumns();
    void RecreateView();
    void DropView();
    void ApplyViewOptions();
    void ApplySelectionToView();
    void ApplyCheckStyle();
    int PageCapacity() const;
    int CountPerPage() const;
    void ResetItems(int count);
    QString BookmarkOfRow(int row) const;
    void ClearBlobCache();
    void FocusItem(int item, bool select);
    QPixmap BlobPicture(int row, bool large) const;
    // The scroll bar of a page (DBListViewScroll.cpp)
    void UpdateScrollBar();
    void ScrollBarAction(int action);
    void ScrollBarReleased();
    // Input (DBListViewInput.cpp)
    void OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    bool HandleKey(QKeyEvent* event);
    bool HandleWheel(QWheelEvent* event);
    void HeaderSectionResized(int logical, int oldSize, int newSize);
    void HeaderSectionMoved(int logical, int oldVisual, int newVisual);
    void HeaderSectionClicked(int logical);
    void PostOtherRow(int row);
    void MoveToRow(int row);
    // Data link
    void LinkDataSetChanged();
    void LinkDataSetScrolled(int distance);
    void LinkRecordChanged(TField* field);

    mutable TDataLinkDBListView FDataLink;
    TBookmarkDBListView FSelectedRows;
    TDBListColumns FColumns;
    TDBIconOptions FIconOptions;
    TListViewModel* FModel = nullptr;
    QPointer<QAbstractItemView> FView;
    QScrollBar* FDataBar = nullptr;   // stands for the dataset while a page is shown
    TImageList FLargeBlobs{50, 50};
    TImageList FSmallBlobs{16, 16};
    QPointer<TImageList> FLargeImages, FSmallImages, FStateImages;

    QString FDataField, FCheckField, FValueChecked = QStringLiteral("True"),
            FValueUnChecked = QStringLiteral("False");
    QString FLargeImagesField, FSmallImagesField, FStateImagesField;
    TField* FCaptionFieldPtr = nullptr;
    TField* FCheckFieldPtr = nullptr;
    TField* FLargeImageField = nullptr;
    TField* FSmallImageField = nullptr;
    TField* FStateImageField = nullptr;
    bool FLargeBlobMode = false, FSmallBlobMode = false;
    bool FLoadAllRecords = false, FQuickDraw = true, FMultiSelect = false, FReadOnly = false;
    TViewStyle FViewStyle = vsIcon;
    bool FColumnClick = true, FShowColumnHeaders = true, FHideSelection = true;
    bool FGridLines = false, FHotTrack = false, FRowSelect = false;
    TListHotTrackStyles FHotTrackStyles = 0;
    bool FHeaderDragDrop = false, FFullDrag = false, FSortedBmpOnRight = true;
    QColor FColor;
    TDragMode FDragMode = dmManual;

    int FItemCount = 0;
    mutable std::vector<QString> FRowBookmarks;   // per item; empty = not known yet
    mutable std::unordered_map<int, QPixmap> FBlobCache;   // item -> picture read from its blob
    std::vector<QString> FItemParams;
    bool FLoading = false;
    bool FSyncing = false;
    mutable bool FPeeking = false;
    bool FShortData = false;
    bool FNavigating = false;
    int FLastKey = 0;
    int FSavedActive = 0;
    int FCheckRow = -1;
    QString FEditText;
    QString FDropTargetBookmark;
    int FDropTarget = -1;
    bool FDestroying = false;
};

// The published list view; adds nothing.
class TDBListView : public TCustomDBListView {
    Q_OBJECT
public:
    using TCustomDBListView::TCustomDBListView;
};
