/*
 * Keeps the selected records of a dataset-bound list view as a sorted list of bookmark strings,
 * reaching the dataset only through the host. Find's binary search uses the dataset's own bookmark
 * order and gives both membership and an insertion point, so inserting there keeps the list
 * sorted. Single-row changes go through Find, then Insert or Remove, then Invalidate. SelectAll
 * and InvertSelection rebuild the list from a full Walk, during which FBulk is set; FUpdating
 * stops re-entry while the host echoes a change back.
 */
#include "layout/BookmarkDBListView.h"

#include "platform/Exception.h"
#include "platform/db/DataSet.h"

#include <QSet>

TBookmarkDBListView::TBookmarkDBListView(IBookmarkListHost* host) : FHost(host) {}

// An index outside the list throws EStringListError instead of reading past the end.
QString TBookmarkDBListView::Items(int index) const
{
    if (index < 0 || index >= FItems.size())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[index];
}

void TBookmarkDBListView::Insert(int index, const QString& bookmark)
{
    FItems.insert(index, bookmark);
    Invalidate();
}

void TBookmarkDBListView::Remove(int index)
{
    FItems.removeAt(index);
    Invalidate();
}

// An already empty list returns early without calling Invalidate.
void TBookmarkDBListView::Clear()
{
    if (FItems.isEmpty())
        return;
    FItems.clear();
    Invalidate();
}

void TBookmarkDBListView::ClearAndReload()
{
    Clear();
    if (FHost)
        FHost->SelectionReload();
}

// Bookmarks go to the dataset as Latin-1 bytes; with no dataset the strings are compared as plain
// text.
int TBookmarkDBListView::Compare(const QString& bookmark1, const QString& bookmark2) const
{
    TDataSet* ds = FHost ? FHost->SelectionDataSet() : nullptr;
    if (!ds)
        return QString::compare(bookmark1, bookmark2);
    return ds->CompareBookmarks(bookmark1.toLatin1(), bookmark2.toLatin1());
}

// An empty string stands for "no current row", and every caller below checks for it before using
// the result.
QString TBookmarkDBListView::CurrentRow() const
{
    if (!FLinkActive || !FHost || !FHost->SelectionDataSet())
        return {};
    return QString::fromLatin1(FHost->SelectionDataSet()->GetBookmark());
}

bool TBookmarkDBListView::Find(const QString& bookmark, int& index) const
{
    // Asking for the same bookmark twice in a row is answered from the remembered result.
    if (bookmark == FCacheKey && FCacheIndex >= 0) {
        index = FCacheIndex;
        return FCacheFound;
    }
    bool found = false;
    int low = 0, high = int(FItems.size()) - 1;
    while (low <= high) {
        // The midpoint is taken as unsigned so that low + high cannot overflow int.
        const int i = int((unsigned(low) + unsigned(high)) >> 1);
        const int c = Compare(FItems[i], bookmark);
        if (c < 0) {
            low = i + 1;
        } else {
            high = i - 1;
            // On a match the search keeps going left. For [A,B,C] and B: i=1 matches, so high=0
            // and low=1, the loop ends, and the index is 1. For [A,C] and B the loop ends with
            // low=1, which is where B would be inserted.
            if (c == 0) {
                found = true;
                low = i;
            }
        }
    }
    index = low;
    FCacheKey = bookmark;
    FCacheIndex = low;
    FCacheFound = found;
    return found;
}

bool TBookmarkDBListView::CurrentRowSelected() const
{
    int i;
    return Find(CurrentRow(), i);
}

void TBookmarkDBListView::SetRowSelected(const QString& bookmark, bool value)
{
    if (bookmark.isEmpty())
        return;
    int index;
    // Nothing changes when the row is already in the asked state, so a bookmark is never added
    // twice.
    if (Find(bookmark, index) == value)
        return;
    if (value)
        Insert(index, bookmark);
    else
        Remove(index);
}

void TBookmarkDBListView::SetCurrentRowSelected(bool value)
{
    // SetFocusedItemSelected may call back into this method; the flag is cleared on both the
    // normal and the throwing path.
    if (FUpdating)
        return;
    const QString current = CurrentRow();
    if (current.isEmpty())
        return;
    int index;
    if (Find(current, index) == value)
        return;
    FUpdating = true;
    try {
        if (value)
            Insert(index, current);
        else
            Remove(index);
        // The host is not told while it is syncing, during a bulk walk, or when its focused item
        // already agrees.
        if (FHost && !FHost->SelectionSyncing() && !FBulk && FHost->FocusedItemSelected() != value)
            FHost->SetFocusedItemSelected(value);
    } catch (...) {
        FUpdating = false;
        throw;
    }
    FUpdating = false;
}

void TBookmarkDBListView::SetLinkActive(bool value)
{
    // A link change drops the whole selection, since the old bookmarks may not belong to the new
    // data.
    Clear();
    FLinkActive = value;
}

bool TBookmarkDBListView::Walk(QStringList& all)
{
    TDataSet* ds = FHost ? FHost->SelectionDataSet() : nullptr;
    if (!ds || !ds->Active())
        return false;
    FBulk = true;
    ds->DisableControls();
    const TBookmark back = ds->GetBookmark();
    // Back to the remembered record and controls on again, on every path.
    auto finish = [&](bool passing) {
        try {
            if (!back.isEmpty())
                ds->GotoBookmark(back);
        } catch (...) {
            if (!passing) {
                ds->EnableControls();
                FBulk = false;
                throw;
            }
        }
        ds->EnableControls();
        FBulk = false;
    };
    try {
        all.reserve(ds->RecordCount());
        ds->First();
        while (!ds->Eof()) {
            all << QString::fromLatin1(ds->GetBookmark());
            ds->Next();
        }
    } catch (...) {
        // The list is left untouched; the host reloads and the error goes on to the caller.
        finish(true);
        if (FHost)
            FHost->SelectionReload();
        throw;
    }
    finish(false);
    return true;
}

// Both walk every record first and change the list only when the walk got to the end: a
// walk that fails leaves the selection as it was. The walk gives the records in the
// dataset's order, which is the list's order.
void TBookmarkDBListView::SelectAll()
{
    QStringList all;
    if (!Walk(all))
        return;
    FItems = std::move(all);
    Invalidate();
    if (FHost)
        FHost->SelectionReload();
}

void TBookmarkDBListView::InvertSelection()
{
    QStringList all;
    if (!Walk(all))
        return;
    // For records r1, r2, r3 with {r2} selected, the result is {r1, r3} in walk order. Selected
    // bookmarks that the walk did not find drop out.
    const QSet<QString> before(FItems.cbegin(), FItems.cend());
    QStringList flipped;
    flipped.reserve(all.size());
    for (const QString& b : all)
        if (!before.contains(b))
            flipped << b;
    FItems = std::move(flipped);
    Invalidate();
    if (FHost)
        FHost->SelectionReload();
}
