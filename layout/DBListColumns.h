#pragma once
// Report-view columns of the data-aware list view: TDBListColumn (field, caption,
// alignment, width, sort marker) in the collection TDBListColumns.
#include "platform/db/DbTypes.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class TDataSet;
class TField;
class TDBListColumns;

enum TDBListColumnSort { lcsNone, lcsDown, lcsUp };

// What the columns need from the list view that owns them.
class IDBListColumnsOwner {
public:
    virtual ~IDBListColumnsOwner() = default;
    // Loading: the component is being set up; columns then only store values.
    virtual bool ColumnsOwnerLoading() const = 0;
    // The dataset when the list view's link is active, else none.
    virtual TDataSet* ColumnsDataSet() const = 0;
    // The header of column Index must show its caption, alignment and sort picture again.
    virtual void ColumnHeaderChanged(int index) = 0;
    // The window's current width of column Index, or -1 without a report window.
    virtual int ColumnWindowWidth(int index) const = 0;
    virtual void SetColumnWindowWidth(int index, int width) = 0;
    // Widest character of the list view's font, for column widths from display widths.
    virtual int MaxCharWidth() const = 0;
    // A column's DataField changed while the link is active: re-bind (report view).
    virtual void ColumnFieldChanged(int index) = 0;
    // The column at Index is going away: drop its window column.
    virtual void ColumnRemoved(int index) = 0;
};

class TDBListColumn {
public:
    explicit TDBListColumn(TDBListColumns* collection);
    ~TDBListColumn();
    TDBListColumn(const TDBListColumn&) = delete;
    TDBListColumn& operator=(const TDBListColumn&) = delete;

    int Index() const;
    TDBListColumns* Collection() const { return FCollection; }

    QString DataField() const { return FDataField; }
    void SetDataField(const QString& name);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);   // ignored for column 0
    int Width() const;
    void SetWidth(int width);
    bool IsCustom() const { return FIsCustom; }
    void SetIsCustom(bool custom) { FIsCustom = custom; }
    TDBListColumnSort Sorted() const { return FSorted; }
    void SetSorted(TDBListColumnSort sorted);

    // The bound field (run time only); none when the dataset lacks DataField.
    TField* Field() const { return FField; }
    void SetField(TField* field) { FField = field; }

    // Copies Alignment, Width, Caption and DataField through the setters.
    void Assign(const TDBListColumn& other);
    // The width stored in the column, whatever the window shows.
    int StoredWidth() const { return FWidth; }
    void StoreWidth(int width) { FWidth = width; }

private:
    void Changed();

    TDBListColumns* FCollection;
    QString FDataField;
    QString FCaption;
    TAlignment FAlignment = taLeftJustify;
    int FWidth = 50;
    bool FIsCustom = true;
    TDBListColumnSort FSorted = lcsNone;
    TField* FField = nullptr;
};

class TDBListColumns {
public:
    explicit TDBListColumns(IDBListColumnsOwner* owner = nullptr);
    ~TDBListColumns();
    TDBListColumns(const TDBListColumns&) = delete;
    TDBListColumns& operator=(const TDBListColumns&) = delete;

    IDBListColumnsOwner* Owner() const { return FOwner; }
    int Count() const { return int(FItems.size()); }
    TDBListColumn* Items(int index) const;   // EListError-like EStringListError when out of range
    TDBListColumn* GetItem(int index) const { return Items(index); }
    TDBListColumn* Add();
    void Delete(int index);
    void Clear();
    // Moves the column at `from` to index `to`.
    void Move(int from, int to);
    int IndexOf(const TDBListColumn* column) const;
    // The first column whose Sorted is not lcsNone, or none.
    TDBListColumn* SortedColumn() const;
    // Copies every column of `other` (assigning DBColumns).
    void Assign(const TDBListColumns& other);

    // True only while columns are being made from the dataset's fields.
    bool Building() const { return FBuilding; }
    void SetBuilding(bool on) { FBuilding = on; }
    // Adds one automatic column per visible field of the dataset, in field order.
    void BuildFromFields(TDataSet* dataSet);
    // Binds every column to its DataField (none when empty or missing), without raising.
    void BindFields(TDataSet* dataSet);
    void UnbindFields();

private:
    IDBListColumnsOwner* FOwner;
    std::vector<std::unique_ptr<TDBListColumn>> FItems;
    bool FBuilding = false;
};
