/*
 * Defines the report view's columns and the collection that owns them. A column talks to the list
 * view only through its collection's IDBListColumnsOwner: caption, alignment and sort changes call
 * ColumnHeaderChanged, and widths are written to and read from the header window. A DataField
 * change while the dataset is active takes the field's caption and width and then calls
 * ColumnFieldChanged. The collection's Building flag is set only inside BuildFromFields. While it
 * is set, new columns count as automatic, and their widths and the field callback are left out.
 * Items throws on a bad index, and Delete and Move use it as a range check.
 */
#include "layout/DBListColumns.h"

#include "platform/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <algorithm>

// ---- TDBListColumn ------------------------------------------------------------------------

TDBListColumn::TDBListColumn(TDBListColumns* collection) : FCollection(collection)
{
    // A column made while the collection builds from the fields is an automatic one.
    FIsCustom = !(collection && collection->Building());
}

TDBListColumn::~TDBListColumn() = default;

// A linear search through the collection; -1 when the column has no collection or is not in it.
int TDBListColumn::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TDBListColumn::Changed()
{
    // Sends a notice only when the column has an owner and is still found in its collection.
    if (FCollection && FCollection->Owner() && Index() >= 0)
        FCollection->Owner()->ColumnHeaderChanged(Index());
}

void TDBListColumn::SetCaption(const QString& caption)
{
    FCaption = caption;
    Changed();
}

void TDBListColumn::SetAlignment(TAlignment alignment)
{
    // Column 0's alignment is fixed: the request is dropped with no Changed.
    if (Index() == 0)
        return;
    FAlignment = alignment;
    Changed();
}

int TDBListColumn::Width() const
{
    // The header's live width wins, so widths set by the user are seen. The owner returns -1
    // without a report window or for an index beyond the header or model, and then the stored
    // width is used.
    if (FCollection && FCollection->Owner()) {
        const int w = FCollection->Owner()->ColumnWindowWidth(Index());
        if (w >= 0)
            return w;
    }
    return FWidth;
}

void TDBListColumn::SetWidth(int width)
{
    // Stored even without a window, so RebuildColumns can apply it to the header later.
    FWidth = width;
    if (FCollection && FCollection->Owner() && Index() >= 0)
        FCollection->Owner()->SetColumnWindowWidth(Index(), width);
}

void TDBListColumn::SetSorted(TDBListColumnSort sorted)
{
    if (sorted == FSorted)
        return;
    IDBListColumnsOwner* owner = FCollection ? FCollection->Owner() : nullptr;
    // At most one column keeps a sort marker: a non-none sort clears every other column's sort.
    // While the owner is loading, stored values are kept as they come. The nested
    // SetSorted(lcsNone) calls never loop further, because lcsNone skips this block.
    if (sorted != lcsNone && FCollection && !(owner && owner->ColumnsOwnerLoading())) {
        for (int i = 0; i < FCollection->Count(); ++i) {
            TDBListColumn* other = FCollection->Items(i);
            if (other != this && other->Sorted() != lcsNone)
                other->SetSorted(lcsNone);
        }
    }
    FSorted = sorted;
    Changed();
}

void TDBListColumn::SetDataField(const QString& name)
{
    if (name == FDataField)
        return;
    // The old binding is dropped first. Without an owner, while loading, without an active dataset
    // or when the field is missing, only the name is stored and Field stays empty.
    FField = nullptr;
    FDataField = name;
    IDBListColumnsOwner* owner = FCollection ? FCollection->Owner() : nullptr;
    if (!owner || owner->ColumnsOwnerLoading())
        return;
    TDataSet* ds = owner->ColumnsDataSet();
    if (!ds)
        return;
    TField* f = ds->FindField(name);
    if (!f)
        return;
    FCaption = f->DisplayLabel();
    if (!FCollection->Building()) {
        const int cw = std::max(1, owner->MaxCharWidth());
        // Example: font width 8, caption "Name" (4 characters), DisplayWidth 20 gives max(32, 160,
        // 50) = 160.
        FWidth = std::max({int(FCaption.size()) * cw, f->DisplayWidth() * cw, 50});
        owner->SetColumnWindowWidth(Index(), FWidth);
    }
    FField = f;
    Changed();
    // Skipped while building, because RebuildColumns updates the model itself after
    // BuildFromFields.
    if (!FCollection->Building())
        owner->ColumnFieldChanged(Index());
}

void TDBListColumn::Assign(const TDBListColumn& other)
{
    // SetDataField runs last, so when the dataset is active, the field's caption and width replace
    // the copied ones. The width comes from StoredWidth, not from the source's window. Alignment
    // is dropped when this column is at index 0.
    SetAlignment(other.Alignment());
    SetWidth(other.StoredWidth());
    SetCaption(other.Caption());
    SetDataField(other.DataField());
}

// ---- TDBListColumns -----------------------------------------------------------------------

TDBListColumns::TDBListColumns(IDBListColumnsOwner* owner) : FOwner(owner) {}

TDBListColumns::~TDBListColumns()
{
    FOwner = nullptr;   // no window calls while going away
    // Clearing the vector destroys the columns directly, without Delete, so ColumnRemoved is not
    // sent.
    FItems.clear();
}

TDBListColumn* TDBListColumns::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[size_t(index)].get();
}

TDBListColumn* TDBListColumns::Add()
{
    FItems.push_back(std::make_unique<TDBListColumn>(this));
    return FItems.back().get();
}

void TDBListColumns::Delete(int index)
{
    // Range check: throws before the owner hears about a removal that cannot happen. The owner is
    // told while the column is still at index.
    Items(index);
    if (FOwner)
        FOwner->ColumnRemoved(index);
    FItems.erase(FItems.begin() + index);
}

void TDBListColumns::Clear()
{
    // Deleting from the end keeps every index valid and sends ColumnRemoved once per column, from
    // last to first.
    while (!FItems.empty())
        Delete(Count() - 1);
}

void TDBListColumns::Move(int from, int to)
{
    Items(from);
    Items(to);
    // Erasing and then inserting makes `to` the final position. Example: moving 0 to 2 in [A, B,
    // C] gives [B, C, A].
    auto item = std::move(FItems[size_t(from)]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(item));
}

int TDBListColumns::IndexOf(const TDBListColumn* column) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == column)
            return int(i);
    return -1;
}

TDBListColumn* TDBListColumns::SortedColumn() const
{
    for (const auto& c : FItems)
        if (c->Sorted() != lcsNone)
            return c.get();
    return nullptr;
}

void TDBListColumns::Assign(const TDBListColumns& other)
{
    // Clear sends ColumnRemoved for each old column. IsCustom is copied before Assign, and Sorted
    // after it, so the copied sort clears the sort on any earlier column of this collection.
    Clear();
    for (int i = 0; i < other.Count(); ++i) {
        TDBListColumn* c = Add();
        c->SetIsCustom(other.Items(i)->IsCustom());
        c->Assign(*other.Items(i));
        c->SetSorted(other.Items(i)->Sorted());
    }
}

void TDBListColumns::BuildFromFields(TDataSet* dataSet)
{
    if (!dataSet)
        return;
    // Building is turned off again before a failure is rethrown, so later columns don't count as
    // automatic by mistake.
    FBuilding = true;
    try {
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            TField* f = dataSet->Fields(i);
            if (!f->Visible())
                continue;
            TDBListColumn* c = Add();
            c->SetIsCustom(false);
            c->SetDataField(f->FieldName());
            // SetDataField fills the caption only with an active dataset and an owner that is not
            // loading; this fallback covers the other cases.
            if (c->Caption().isEmpty())
                c->SetCaption(f->DisplayLabel());
        }
    } catch (...) {
        FBuilding = false;
        throw;
    }
    FBuilding = false;
}

void TDBListColumns::BindFields(TDataSet* dataSet)
{
    for (auto& c : FItems)
        c->SetField(dataSet && !c->DataField().isEmpty() ? dataSet->FindField(c->DataField()) : nullptr);
}

void TDBListColumns::UnbindFields()
{
    for (auto& c : FItems)
        c->SetField(nullptr);
}
