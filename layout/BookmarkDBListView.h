#pragma once
// TBookmarkDBListView: the multi-selection of a data-aware list view, kept as a sorted list
// of the dataset's bookmarks (in the dataset's order, not the order of clicks).
#include "platform/db/DbTypes.h"

#include <QString>
#include <QStringList>

class TDataSet;

// What the selection list needs from its list view.
class IBookmarkListHost {
public:
    virtual ~IBookmarkListHost() = default;
    virtual TDataSet* SelectionDataSet() const = 0;
    // The focus or selection of items is being set from the data.
    virtual bool SelectionSyncing() const = 0;
    // The focused item's selected state.
    virtual bool FocusedItemSelected() const = 0;
    virtual void SetFocusedItemSelected(bool selected) = 0;
    // Shows the items' selected state from the list again (a reload without reset).
    virtual void SelectionReload() = 0;
};

class TBookmarkDBListView {
public:
    explicit TBookmarkDBListView(IBookmarkListHost* host);

    int Count() const { return int(FItems.size()); }
    int GetCount() const { return Count(); }
    // The Index-th bookmark in the dataset's order.
    QString Items(int index) const;
    QString GetItem(int index) const { return Items(index); }
    const QStringList& List() const { return FItems; }

    void Clear();
    // Clear, then show the items' selected state again.
    void ClearAndReload();
    // Empties the selection and redraws the items (what "Clear All" means).
    void ClearSelection() { ClearAndReload(); }
    // The dataset's bookmark order (-1, 0, 1).
    int Compare(const QString& bookmark1, const QString& bookmark2) const;
    // The current record's bookmark; empty when the link is not active.
    QString CurrentRow() const;
    // True when found; Index is the position or the insertion point.
    bool Find(const QString& bookmark, int& index) const;
    bool Contains(const QString& bookmark) const { int i; return Find(bookmark, i); }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool value);
    // Adds or removes one bookmark (for rows that are not the current record).
    void SetRowSelected(const QString& bookmark, bool value);
    bool LinkActive() const { return FLinkActive; }
    void SetLinkActive(bool value);
    // Walk the whole dataset with its controls disabled and come back to the record it was
    // on, also when an error passes (the selection then stays as it was).
    void SelectAll();
    void InvertSelection();
    bool Bulk() const { return FBulk; }

private:
    // Every record's bookmark, in the dataset's order; the dataset comes back to its record.
    // False without an active dataset.
    bool Walk(QStringList& all);
    void Invalidate() const { FCacheIndex = -1; }
    void Insert(int index, const QString& bookmark);
    void Remove(int index);

    IBookmarkListHost* FHost;
    QStringList FItems;
    bool FLinkActive = false;
    bool FBulk = false;
    bool FUpdating = false;
    mutable QString FCacheKey;
    mutable int FCacheIndex = -1;
    mutable bool FCacheFound = false;
};
