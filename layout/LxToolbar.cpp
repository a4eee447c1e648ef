/*
 * Keeps a toolbar's child widgets in an ordered control list and places them with LayoutToolbar
 * whenever a child is added, removed, resized, shown or hidden, or a layout setting changes. Child
 * and filtered child events add entries and post LayoutRequest events, so placement happens after
 * the current event rather than inside it. LayoutControls does nothing while loading, while
 * already laying out or once destruction has begun. A stored name order waits in the list until
 * Loaded() resolves it against the window, putting named controls first and appending the
 * remaining children. When the computed extent differs, the toolbar fixes its own width or height
 * and asks its parent to lay out again.
 */
#include "layout/LxToolbar.h"

#include "layout/LxSpacer.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>

// ---- control list ----

int TLxToolbarControlList::IndexOf(const QObject* control) const
{
    // Matching is by identity against the QPointer's current target, so an entry whose control was
    // deleted holds null and matches a null argument.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (static_cast<const QObject*>(FItems[i]->Control.data()) == control)
            return int(i);
    return -1;
}

int TLxToolbarControlList::Add(QWidget* control)
{
    // Re-adding a listed control returns its current index without moving it, which keeps the
    // order stable when Add is called on every resize, show or hide.
    const int existing = IndexOf(control);
    if (existing >= 0)
        return existing;
    auto item = CreateItem();
    item->Control = control;
    // The name is captured when the control is added; WriteNames uses it only once the control
    // itself is gone.
    item->Name = control ? control->objectName() : QString();
    FItems.push_back(std::move(item));
    return Count() - 1;
}

int TLxToolbarControlList::Remove(const QObject* control)
{
    const int index = IndexOf(control);
    if (index >= 0)
        FItems.erase(FItems.begin() + index);
    return index;
}

int TLxToolbarControlList::RemoveDeleted()
{
    const auto before = FItems.size();
    // Survivors keep their order; the result is the number dropped, e.g. 5 entries of which 2 were
    // deleted gives 2.
    std::erase_if(FItems, [](const auto& item) { return item->Control.isNull(); });
    return int(before - FItems.size());
}

int TLxToolbarControlList::IndexOfName(const QString& name) const
{
    // With no stored name list nothing matches; otherwise the first case-insensitive match wins.
    if (!FNames)
        return -1;
    for (int i = 0; i < FNames->size(); ++i)
        if (FNames->at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TLxToolbarControlList::AddName(const QString& name)
{
    // The name list is created on first use, and a name equal to an earlier one apart from case is
    // kept only once, at its first position.
    if (!FNames)
        FNames.emplace();
    const int existing = IndexOfName(name);
    if (existing >= 0)
        return existing;
    FNames->append(name);
    return int(FNames->size()) - 1;
}

void TLxToolbarControlList::ReadNames(const QStringList& names)
{
    // Earlier stored names are replaced, not merged, and duplicates collapse through AddName:
    // "Save", "save", "Open" becomes "Save", "Open".
    FNames.emplace();
    for (const QString& n : names)
        AddName(n);
}

QStringList TLxToolbarControlList::WriteNames() const
{
    QStringList names;
    // Entries whose control was deleted still produce a name, the one captured by Add or
    // ResolveNames.
    for (const auto& item : FItems)
        names << (item->Control ? item->Control->objectName() : item->Name);
    return names;
}

void TLxToolbarControlList::ResolveNames(QWidget* form)
{
    if (!FNames || !form)
        return;
    // Each stored name that finds a toolbar child contributes that child, either taken from its
    // existing entry or newly listed; names with no match are skipped. Example: items A, B, C with
    // names "c", "x", "a" give C, A, B.
    std::vector<std::unique_ptr<TLxToolbarControl>> resolved;
    for (const QString& name : *FNames) {
        // Only a control that sits on this toolbar is placed by it.
        QWidget* control = nullptr;
        // All descendants of form are searched, but only direct children of this toolbar are
        // accepted; when several share a name the first in findChildren order is used.
        for (QWidget* w : form->findChildren<QWidget*>())
            if (w->parentWidget() == FToolbar && w->objectName().compare(name, Qt::CaseInsensitive) == 0) {
                control = w;
                break;
            }
        if (!control)
            continue;
        const int index = IndexOf(control);
        if (index >= 0) {
            // Moving the entry out and erasing it leaves FItems holding only controls that no
            // stored name matched, so no control is listed twice.
            resolved.push_back(std::move(FItems[size_t(index)]));
            FItems.erase(FItems.begin() + index);
        } else {
            auto item = CreateItem();
            item->Control = control;
            item->Name = name;
            resolved.push_back(std::move(item));
        }
    }
    // Unnamed entries follow the named ones in their previous relative order.
    for (auto& rest : FItems)
        resolved.push_back(std::move(rest));
    FItems = std::move(resolved);
    // Clearing the names makes HasNames false, so a later Loaded() does not reorder again.
    FNames.reset();
}

// ---- toolbar ----

TLxToolbar::TLxToolbar(QWidget* parent)
    : TLxCustomPanel(parent), FControls(std::make_unique<TLxToolbarControlList>(this))
{
    // The 32 x 32 start is followed by SetUpBorders, which fixes the docked extent at 32 until a
    // layout changes it.
    SetBorderWidth(0);
    resize(32, 32);
    SetUpBorders();
}

TLxToolbar::~TLxToolbar()
{
    // LayoutControls checks this flag and returns, so it never places children while the toolbar
    // is being destroyed.
    FDestroying = true;
}

void TLxToolbar::SetUpBorders()
{
    // Always the newer look: a groove divider on the side that faces the window's content.
    SetBorderInner(fsNone);
    // Frame sides are cleared so that only the outer border remains, on one side; any alignment
    // other than left, right or bottom gets the top side.
    SetFrameSides(TSides{});
    SetBorderOuter(FShowDivider ? fsGroove : fsNone);
    switch (FAlign) {
    case alLeft: SetBorderSides(TSides{sdLeft}); break;
    case alRight: SetBorderSides(TSides{sdRight}); break;
    case alBottom: SetBorderSides(TSides{sdBottom}); break;
    default: SetBorderSides(TSides{sdTop}); break;
    }
    update();
    // A side-docked toolbar gets a width of 32 and any other a height of 32; the other extent
    // keeps its current value.
    if (FAlign == alLeft || FAlign == alRight)
        SetExtent(32, std::nullopt);
    else
        SetExtent(std::nullopt, 32);
}

void TLxToolbar::SetExtent(std::optional<int> width, std::optional<int> height)
{
    // A toolbar docked at the top or bottom owns its height, one at a side its width; the
    // other extent is the hosting layout's.
    const bool sideways = FAlign == alLeft || FAlign == alRight;
    const bool topBottom = FAlign == alTop || FAlign == alBottom;
    // Limits from an earlier fixed extent are lifted first; otherwise, after switching from top to
    // left docking, the old fixed height of 32 would remain.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A missing value keeps the current size; with an alignment other than the four edges, neither
    // extent is fixed and the widget is only resized.
    const int w = width.value_or(this->width());
    const int h = height.value_or(this->height());
    if (sideways)
        setFixedWidth(w);
    if (topBottom)
        setFixedHeight(h);
    resize(w, h);
}

void TLxToolbar::SetAlign(TAlign value)
{
    // There is no early return, so setting the same alignment still rebuilds the borders and
    // resets the owned extent to 32.
    FAlign = value;
    SetUpBorders();
}

void TLxToolbar::SetAutoResize(bool value)
{
    if (FAutoResize == value) return;
    FAutoResize = value;
    LayoutControls();
}

void TLxToolbar::SetMargin(int value)
{
    if (FMargin == value) return;
    FMargin = value;
    LayoutControls();
}

void TLxToolbar::SetOrientation(TOrientation value)
{
    if (FOrientation == value) return;
    FOrientation = value;
    LayoutControls();
}

void TLxToolbar::SetRowHeight(int value)
{
    if (FRowHeight == value) return;
    FRowHeight = value;
    LayoutControls();
}

void TLxToolbar::SetShowDivider(bool value)
{
    if (FShowDivider == value) return;
    FShowDivider = value;
    // Only the border style and a repaint follow; the controls are not placed again here.
    SetBorderOuter(FShowDivider ? fsGroove : fsNone);
    update();
}

void TLxToolbar::SetWrapControls(bool value)
{
    if (FWrapControls == value) return;
    FWrapControls = value;
    LayoutControls();
}

void TLxToolbar::SetToolbarControls(const QStringList& names)
{
    // Outside loading, the names are resolved at once through Loaded(), which also lays the
    // controls out.
    FControls->ReadNames(names);
    if (!FLoading)
        Loaded();
}

void TLxToolbar::Loaded()
{
    // The flag is cleared first so that Add and LayoutControls below are not suppressed.
    FLoading = false;
    if (FControls->HasNames())
        FControls->ResolveNames(window());
    // Children not named in the stored order follow in child order.
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) {
            // Watch removes the filter before installing it, so a child is never filtered twice.
            Watch(w);
            FControls->Add(w);
        }
    LayoutControls();
}

// Every row has the same pitch here; an override can vary it per row, since LayoutToolbar obtains
// it through RowPitch.
int TLxToolbar::GetRowHeight(int) const
{
    return FRowHeight;
}

void TLxToolbar::LayoutControls()
{
    // FInLayout blocks re-entry: setGeometry on a child raises Resize through the event filter,
    // which calls AlignControls and then LayoutControls again.
    if (FLoading || FInLayout || FDestroying)
        return;
    FInLayout = true;
    std::vector<QWidget*> controls;
    std::vector<TToolbarItem> items;
    for (int i = 0; i < FControls->Count(); ++i) {
        QWidget* w = FControls->Items(i).Control;
        // Entries whose control was deleted or moved to another parent are skipped but kept, and
        // controls stays index-aligned with r.Rects.
        if (!w || w->parentWidget() != this)
            continue;
        controls.push_back(w);
        items.push_back({w->size(), qobject_cast<TLxSpacer*>(w) != nullptr});
    }
    TToolbarLayoutParams params;
    params.Orientation = FOrientation;
    params.ToolbarSize = size();
    params.Align = FAlign;
    params.Margin = FMargin;
    params.RowHeight = FRowHeight;
    params.WrapControls = FWrapControls;
    params.AutoResize = FAutoResize;
    params.RowPitch = [this](int row) { return GetRowHeight(row); };
    const TToolbarLayoutResult r = LayoutToolbar(items, params);
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i]->setGeometry(r.Rects[i]);
    FPitch = GetRowHeight(r.Rows);
    // Only a changed size calls SetExtent; the posted LayoutRequest lets the parent rearrange its
    // children after the toolbar grows or shrinks, e.g. after wrapping onto a second row.
    if ((r.NewWidth && *r.NewWidth != width()) || (r.NewHeight && *r.NewHeight != height())) {
        SetExtent(r.NewWidth, r.NewHeight);
        if (QWidget* p = parentWidget())
            QCoreApplication::postEvent(p, new QEvent(QEvent::LayoutRequest));
    }
    FInLayout = false;
}

void TLxToolbar::AlignControls(QWidget* control)
{
    // A control is listed only outside loading and only when it is a non-window child of this
    // toolbar; the layout call runs either way and returns by itself while loading.
    if (control && control->parentWidget() == this && !control->isWindow() && !FLoading)
        FControls->Add(control);
    LayoutControls();
}

void TLxToolbar::RequestLayout()
{
    // The request is posted rather than handled now, so placement runs after the current event,
    // e.g. after a newly added child has finished construction.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void TLxToolbar::Watch(QWidget* child)
{
    child->removeEventFilter(this);
    child->installEventFilter(this);
}

bool TLxToolbar::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ChildAdded:
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) {
            // The child is still being constructed: list it now, place it once it is built.
            Watch(w);
            if (!FLoading && !w->isWindow())
                FControls->Add(w);
            RequestLayout();
        }
        break;
    case QEvent::ChildRemoved:
        if (QObject* o = static_cast<QChildEvent*>(e)->child()) {
            // A relayout is requested when the departing child had an entry or when any entries
            // had lost their control; an unlisted child triggers nothing.
            const bool removed = FControls->Remove(o) >= 0;
            if (FControls->RemoveDeleted() > 0 || removed)
                RequestLayout();
        }
        break;
    case QEvent::LayoutRequest:
        LayoutControls();
        break;
    default:
        break;
    }
    return TLxCustomPanel::event(e);
}

bool TLxToolbar::eventFilter(QObject* watched, QEvent* e)
{
    // Only widgets that are still children count, so a watched widget moved to another parent
    // keeps the filter but is ignored.
    if (auto* w = qobject_cast<QWidget*>(watched); w && w->parentWidget() == this) {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            AlignControls(w);
            break;
        default:
            break;
        }
    }
    // Events are passed on to the base class and never swallowed here.
    return TLxCustomPanel::eventFilter(watched, e);
}

void TLxToolbar::resizeEvent(QResizeEvent* e)
{
    TLxCustomPanel::resizeEvent(e);
    // The base class handles the resize first, and then the children are placed for the new size.
    LayoutControls();
}
