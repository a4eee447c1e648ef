#pragma once
// TLxToolbar: a bordered panel docked at an edge that lays its child widgets out in rows (or
// columns) of a fixed height, wrapping when they do not fit, and sizes itself to show every
// row. The order of the controls is kept in a control list; its names can be read and
// written as a list (the stored "ToolbarControls" order) and are resolved on Loaded().
#include "layout/LxAlign.h"
#include "layout/LxPanel.h"
#include "layout/ToolbarLayout.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TLxToolbar;

class TLxToolbarControl {
public:
    QPointer<QWidget> Control;
    QString Name;
};

class TLxToolbarControlList {
public:
    explicit TLxToolbarControlList(TLxToolbar* toolbar) : FToolbar(toolbar) {}

    int Count() const { return int(FItems.size()); }
    TLxToolbarControl& Items(int index) { return *FItems.at(size_t(index)); }
    const TLxToolbarControl& Items(int index) const { return *FItems.at(size_t(index)); }

    int IndexOf(const QObject* control) const;   // -1 when absent
    int Add(QWidget* control);                   // index of the existing or new entry
    int Remove(const QObject* control);          // index the entry had, -1 when absent
    int RemoveDeleted();                         // drops entries whose control is gone
    void Clear() { FItems.clear(); }

    // Names read from a stored order, kept until ResolveNames.
    int IndexOfName(const QString& name) const;  // case-insensitive, -1 when absent
    int AddName(const QString& name);            // reuses an equal name
    bool HasNames() const { return FNames.has_value(); }
    void ReadNames(const QStringList& names);
    // The names of the listed controls in list order ("ToolbarControls"); empty when the
    // list is empty, in which case nothing is stored.
    QStringList WriteNames() const;
    // Puts the stored names' controls (children of the toolbar found by name under form)
    // first, in stored order, and forgets the names.
    void ResolveNames(QWidget* form);

protected:
    virtual std::unique_ptr<TLxToolbarControl> CreateItem() { return std::make_unique<TLxToolbarControl>(); }

private:
    TLxToolbar* FToolbar;
    std::vector<std::unique_ptr<TLxToolbarControl>> FItems;
    std::optional<QStringList> FNames;
};

class TLxToolbar : public TLxCustomPanel {
    Q_OBJECT
public:
    explicit TLxToolbar(QWidget* parent = nullptr);
    ~TLxToolbar() override;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    bool AutoResize() const { return FAutoResize; }
    void SetAutoResize(bool value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation value);
    int RowHeight() const { return FRowHeight; }
    void SetRowHeight(int value);
    bool ShowDivider() const { return FShowDivider; }
    void SetShowDivider(bool value);
    bool WrapControls() const { return FWrapControls; }
    void SetWrapControls(bool value);

    TLxToolbarControlList& ControlList() { return *FControls; }

    // Stored order of the controls: ReadNames while loading, resolved by Loaded().
    QStringList ToolbarControls() const { return FControls->WriteNames(); }
    void SetToolbarControls(const QStringList& names);
    void BeginLoading() { FLoading = true; }
    void Loaded();

    virtual int GetRowHeight(int row) const;
    void LayoutControls();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void AlignControls(QWidget* control);

private:
    void SetUpBorders();
    void SetExtent(std::optional<int> width, std::optional<int> height);
    void RequestLayout();
    void Watch(QWidget* child);

    std::unique_ptr<TLxToolbarControlList> FControls;
    TAlign FAlign = alTop;
    bool FAutoResize = true;
    int FMargin = 4;
    TOrientation FOrientation = orHorizontal;
    int FRowHeight = 25;
    bool FShowDivider = true;
    bool FWrapControls = true;
    bool FLoading = false;
    bool FInLayout = false;
    bool FDestroying = false;
    int FPitch = 25;  // row pitch used by the last layout
};
