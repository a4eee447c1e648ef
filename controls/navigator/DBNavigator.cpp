/*
 * A data-aware navigator widget that owns a list of navigator buttons. A helper collection counts,
 * finds, adds, shows, hides and positions them, and a data link forwards dataset notifications so
 * every button refreshes its state. Layout arithmetic is left to PositionNavButtons and
 * SizeNavButtons, and the autosize style decides whether the navigator follows its buttons or the
 * buttons fill the navigator. Bookmarks saved per dataset live in FBookmarks and are dropped when
 * that dataset closes or is destroyed. If the list is still empty at polish or paint, the default
 * buttons are created then.
 */
#include "controls/navigator/DBNavigator.h"

#include "controls/navigator/NavGlyphs.h"
#include "data/DataSetHelpers.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/Drawing.h"
#include "platform/widgets/SystemColors.h"

#include <QChildEvent>
#include <QPainter>

// ---- data link ------------------------------------------------------------------------------

TdaNavDataLink::~TdaNavDataLink()
{
    // FNavigator is cleared first, so notifications fired while the source detaches cannot reach a
    // navigator that is being destroyed.
    FNavigator = nullptr;
    SetDataSource(nullptr);
}

void TdaNavDataLink::ActiveChanged()
{
    if (FNavigator)
        FNavigator->ActiveChanged();
}

void TdaNavDataLink::DataSetChanged()
{
    if (FNavigator)
        FNavigator->DataSetChanged();
}

void TdaNavDataLink::EditingChanged()
{
    if (FNavigator)
        FNavigator->EditingChanged();
}

TdaNavBookmark::~TdaNavBookmark()
{
    // Each record frees its own bookmark when it is erased from FBookmarks or when the list is
    // cleared.
    if (DataSet)
        DataSet->FreeBookmark(Bookmark);
}

// ---- buttons collection -------------------------------------------------------------------

int TdaNavButtons::GetCount() const { return int(FNavigator->FButtonList.size()); }

TdaNavButton* TdaNavButtons::GetButton(int Index) const
{
    // Index counts every button, hidden ones included.
    if (Index < 0 || Index >= GetCount())
        throw EInvalidOperation(QStringLiteral("Index of Buttons[] out of range"));
    return FNavigator->FButtonList[size_t(Index)];
}

bool TdaNavButtons::IsHidden(const TdaNavButton* Button) const { return !Button->Visible(); }

int TdaNavButtons::GetVisibleCount() const
{
    int n = 0;
    for (TdaNavButton* b : FNavigator->FButtonList)
        if (!IsHidden(b))
            ++n;
    return n;
}

TdaNavButton* TdaNavButtons::GetVisibleButton(int Index) const
{
    int n = 0;
    for (TdaNavButton* b : FNavigator->FButtonList)
        if (!IsHidden(b) && n++ == Index)
            return b;
    throw EInvalidOperation(QStringLiteral("Index of VisibleButtons[] out of range"));
}

TdaNavButton* TdaNavButtons::RightMostButton() const
{
    TdaNavButton* best = nullptr;
    for (TdaNavButton* b : FNavigator->FButtonList)
        if (!IsHidden(b) && (!best || RectRight(b->geometry()) > RectRight(best->geometry())))
            best = b;
    return best;
}

TdaNavButton* TdaNavButtons::BottomMostButton() const
{
    TdaNavButton* best = nullptr;
    for (TdaNavButton* b : FNavigator->FButtonList)
        if (!IsHidden(b) && (!best || RectBottom(b->geometry()) > RectBottom(best->geometry())))
            best = b;
    return best;
}

TdaNavButton* TdaNavButtons::ButtonAtPoint(TdaNavButton* Button, int X, int Y) const
{
    const auto& list = FNavigator->FButtonList;
    if (list.empty())
        return Button;
    // Negative coordinates are clamped to 0, so a point left of or above the navigator still hits
    // the first row or column.
    const QPoint p(std::max(X, 0), std::max(Y, 0));
    for (TdaNavButton* b : list)
        if (b != Button && !IsHidden(b) && b->geometry().contains(p))
            return b;
    // Past the last list button's right or bottom edge there is no button; anywhere else that no
    // other button covers, Button itself is kept.
    const QRect last = list.back()->geometry();
    if (p.x() >= RectRight(last) || p.y() >= RectBottom(last))
        return nullptr;
    return Button;
}

void TdaNavButtons::ShowStyle(TdaNavButtonStyle Style)
{
    for (TdaNavButton* b : FNavigator->FButtonList)
        if (b->Style() == Style) {
            b->SetVisible(true);
            return;
        }
    TdaNavButton* b = AddButton(Style, nullptr);
    b->SetIndex(std::min(int(Style), GetCount() - 1));
}

void TdaNavButtons::HideStyle(TdaNavButtonStyle Style)
{
    for (TdaNavButton* b : FNavigator->FButtonList)
        if (b->Style() == Style)
            b->SetVisible(false);
}

TdaNavButton* TdaNavButtons::AddButton(TdaNavButtonStyle Style, TdaCustomDialog* Dialog)
{
    TdaDBNavigator* nav = FNavigator;
    BeginUpdate();
    auto* b = new TdaNavButton(nav);   // joins the navigator's buttons at the end
    b->FButtons = this;
    b->SetVisible(true);
    b->SetStyle(Style);
    b->UpdateState(ucRefresh);
    b->SetFlat(nav->Flat());
    b->SetShowHint(nav->ShowHint());
    if (IsDialogStyle(Style))
        b->SetDialog(Dialog);
    b->RefreshHint();
    b->AssignDefaultName();
    b->UpdateState(ucRefresh);
    EndUpdate();
    // This is skipped while an outer BeginUpdate is open, as in AddDefaultButtons, which leaves
    // arranging to its caller.
    PositionButtons();
    if (!b->FitsInNavigator()) {
        if (nav->AutosizeStyle() == asSizeNavigator) {
            // Horizontally the navigator grows down to the new button's bottom; vertically it
            // grows out to its right edge.
            if (nav->Layout() == nlHorizontal)
                nav->resize(nav->width(), RectBottom(b->geometry()));
            else
                nav->resize(RectRight(b->geometry()), nav->height());
        } else {
            nav->ApplyAutosize();
        }
    }
    nav->updateGeometry();
    return b;
}

void TdaNavButtons::AddDefaultButtons()
{
    BeginUpdate();
    for (TdaNavButtonStyle s : {nbsFirst, nbsPriorPage, nbsPrior, nbsNext, nbsNextPage, nbsLast, nbsInsert, nbsDelete,
                                nbsEdit, nbsPost, nbsCancel, nbsRefresh, nbsSaveBookmark, nbsRestoreBookmark})
        AddButton(s, nullptr);
    EndUpdate();
}

void TdaNavButtons::AddDialogButtons()
{
    BeginUpdate();
    for (TdaNavButtonStyle s : {nbsFilterDialog, nbsRecordViewDialog, nbsLocateDialog, nbsSearchDialog})
        AddButton(s, nullptr);
    EndUpdate();
    Arrange();
}

void TdaNavButtons::Clear()
{
    // Each deleted button leaves FButtonList through childEvent's ChildRemoved handling, which is
    // what ends this loop.
    while (!FNavigator->FButtonList.empty())
        delete FNavigator->FButtonList.back();
}

std::vector<TNavButtonPlace> TdaNavButtons::VisiblePlaces() const
{
    std::vector<TNavButtonPlace> places;
    for (TdaNavButton* b : FNavigator->FButtonList)
        if (!IsHidden(b))
            places.push_back({b->size(), b->LineBreak()});
    return places;
}

void TdaNavButtons::Arrange()
{
    // Order matters: for asSizeNavButtons the buttons are sized before being placed; otherwise
    // they are placed first and the navigator is fitted to them.
    if (FNavigator->AutosizeStyle() == asSizeNavButtons) {
        FNavigator->ApplyAutosize();
        PositionButtons();
    } else {
        PositionButtons();
        FNavigator->ApplyAutosize();
    }
}

void TdaNavButtons::PositionButtons()
{
    if (FNavigator->FDestroying || Updating())
        return;
    // places holds the visible buttons in list order, the same order the loop below consumes with
    // i.
    const std::vector<QPoint> places =
        PositionNavButtons(VisiblePlaces(), FNavigator->Layout(), FNavigator->size(), FNavigator->BorderIndent());
    BeginUpdate();
    size_t i = 0;
    for (TdaNavButton* b : FNavigator->FButtonList)
        if (!IsHidden(b))
            b->move(places[i++]);
    EndUpdate();
}

void TdaNavButtons::UpdateStates(TdaUpdateCause Cause)
{
    // A handler may add or remove buttons: walk a copy.
    const std::vector<TdaNavButton*> list = FNavigator->FButtonList;
    for (TdaNavButton* b : list)
        b->UpdateState(Cause);
}

// ---- navigator ------------------------------------------------------------------------------

TdaDBNavigator::TdaDBNavigator(QWidget* Parent)
    : QWidget(Parent), FButtons(std::make_unique<TdaNavButtons>(this)),
      FDataLink(std::make_unique<TdaNavDataLink>(this))
{
    // A width of 1 marks a navigator not sized yet, which TakeButtonsSize checks.
    resize(1, 41);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setEnabled(false);   // no data source yet
}

TdaDBNavigator::~TdaDBNavigator()
{
    // FDestroying stops positioning, resize and enable handling while the buttons are deleted; the
    // link goes first so no dataset notification reaches the buttons being torn down.
    FDestroying = true;
    FDataLink.reset();
    FButtons->Clear();
    FBookmarks.clear();
}

void TdaDBNavigator::SetDataSource(TDataSource* Value)
{
    FDataSource = Value;
    FDataLink->SetDataSource(Value);
    setEnabled(Value != nullptr);
    FButtons->UpdateStates(ucRefresh);
}

void TdaDBNavigator::SetDataSourceFromDataSet(TDataSet* DataSet, bool Force)
{
    if (!DataSet)
        return;
    TDataSource* source = GetDataSetDataSource(DataSet);
    // When the dataset has no source, the current one is kept unless Force, which clears it.
    if (source || Force)
        SetDataSource(source);
}

TDataSet* TdaDBNavigator::GetDataSet(bool MustExist) const
{
    if (!FDataSource) {
        if (MustExist)
            throw EInvalidOperation(QStringLiteral("Error, DataSource not assigned"));
        return nullptr;
    }
    TDataSet* ds = FDataSource->DataSet();
    if (!ds && MustExist)
        throw EInvalidOperation(QStringLiteral("Error, DataSource has no DataSet assigned"));
    return ds;
}

void TdaDBNavigator::SetAutosizeStyle(TdaNavAutoSizeStyle Value)
{
    if (Value == FAutosizeStyle)
        return;
    FAutosizeStyle = Value;
    FButtons->Arrange();
}

void TdaDBNavigator::SetLayout(TdaNavLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    FButtons->Arrange();
}

void TdaDBNavigator::SetFlat(bool Value)
{
    FFlat = Value;
    for (TdaNavButton* b : FButtonList)
        b->SetFlat(Value);
}

void TdaDBNavigator::SetImageList(TImageList* List)
{
    FImageList = List;
    for (TdaNavButton* b : FButtonList)
        if (b->GetImageIndex() != -1)
            b->SetImageList(List);
}

void TdaDBNavigator::SetMoveBy(int Value)
{
    if (Value == FMoveBy)
        return;
    FMoveBy = Value;
    // The hints are built again from the library's templates, so the new distance shows.
    for (TdaNavButton* b : FButtonList)
        if (b->Style() == nbsPriorPage || b->Style() == nbsNextPage)
            b->RefreshHint();
}

void TdaDBNavigator::SetShowHint(bool Value)
{
    FShowHint = Value;
    for (TdaNavButton* b : FButtonList)
        b->SetShowHint(Value);
}

void TdaDBNavigator::SetBevelInner(TdaPanelBevel Value)
{
    FBevelInner = Value;
    FButtons->Arrange();
    update();
}

void TdaDBNavigator::SetBevelOuter(TdaPanelBevel Value)
{
    FBevelOuter = Value;
    FButtons->Arrange();
    update();
}

void TdaDBNavigator::SetName(const QString& NewName)
{
    const QString old = objectName();
    setObjectName(NewName);
    if (old.isEmpty())
        return;
    for (TdaNavButton* b : FButtonList)
        if (b->objectName().startsWith(old, Qt::CaseSensitive))
            b->setObjectName(NewName + b->objectName().mid(old.size()));
}

TdaNavButtonStyles TdaDBNavigator::GetNavButtonStyles() const
{
    TdaNavButtonStyles set;
    for (TdaNavButton* b : FButtonList)
        set.Include(b->Style());
    // Only styles in NavigationStyles are reported, whatever other buttons the list holds.
    return set & NavigationStyles;
}

void TdaDBNavigator::SetNavButtonStyles(TdaNavButtonStyles Set)
{
    // On an empty navigator the defaults exist first, so styles missing from Set are hidden rather
    // than absent.
    if (FButtonList.empty())
        FButtons->AddDefaultButtons();
    for (int s = 0; s < NavButtonStyleCount; ++s) {
        if (Set.Contains(TdaNavButtonStyle(s)))
            FButtons->ShowStyle(TdaNavButtonStyle(s));
        else
            FButtons->HideStyle(TdaNavButtonStyle(s));
    }
    TakeButtonsSize();
}

void TdaDBNavigator::TakeButtonsSize()
{
    // A navigator not sized yet (width 1) takes the shown buttons' width in one row.
    if (width() == 1 && FButtons->GetVisibleCount() > 0)
        resize(ButtonsWidth() + 2 * BorderIndent(), FButtons->GetVisibleButton(0)->height() + 2 * BorderIndent());
    FButtons->Arrange();
    updateGeometry();
}

// One pixel for each bevel that is not bvNone: 0, 1 or 2.
int TdaDBNavigator::BorderIndent() const { return (FBevelInner != bvNone ? 1 : 0) + (FBevelOuter != bvNone ? 1 : 0); }

int TdaDBNavigator::ButtonsWidth() const
{
    int w = 0;
    for (TdaNavButton* b : FButtonList)
        if (!FButtons->IsHidden(b))
            w += b->width();
    return w;
}

void TdaDBNavigator::ApplyAutosize()
{
    if (FAutosizeStyle == asNone || FButtons->GetVisibleCount() == 0)
        return;
    const int indent = BorderIndent();
    if (FAutosizeStyle == asSizeNavigator) {
        const TdaNavButton* right = FButtons->RightMostButton();
        const TdaNavButton* bottom = FButtons->BottomMostButton();
        // Both lookups return a button, because the visible count was checked above to be
        // non-zero.
        resize(indent + RectRight(right->geometry()), indent + RectBottom(bottom->geometry()));
        updateGeometry();
        return;
    }
    std::vector<TNavButtonPlace> places;
    std::vector<TdaNavButton*> shown;
    for (TdaNavButton* b : FButtonList)
        if (!FButtons->IsHidden(b)) {
            places.push_back({b->size(), b->LineBreak()});
            shown.push_back(b);
        }
    // sizes[i] belongs to shown[i], since both follow the visible buttons in list order.
    const std::vector<QSize> sizes = SizeNavButtons(places, FLayout, size(), indent);
    FButtons->BeginUpdate();
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->resize(sizes[i]);
    FButtons->EndUpdate();
}

void TdaDBNavigator::EnsureDefaultButtons()
{
    // FCreatingDefaults stops a polish or paint raised while the defaults are being added from
    // adding them twice.
    if (!FButtonList.empty() || FCreatingDefaults)
        return;
    FCreatingDefaults = true;
    FButtons->AddDefaultButtons();
    FCreatingDefaults = false;
    TakeButtonsSize();
}

QSize TdaDBNavigator::sizeHint() const
{
    const int indent = BorderIndent();
    // Before any button exists the hint assumes 14 buttons 25 wide: with both bevels, 354 by 29.
    if (FButtonList.empty())
        return QSize(14 * 25 + 2 * indent, 25 + 2 * indent);
    if (FAutosizeStyle == asSizeNavigator) {
        // The buttons' own arrangement: rows (columns) broken only where a button asks for
        // it. Not the present one: a layout that squeezed the navigator once would keep the
        // wrapped rows for good.
        std::vector<TNavButtonPlace> places;
        for (TdaNavButton* b : FButtonList)
            if (!FButtons->IsHidden(b))
                places.push_back({b->size(), b->LineBreak()});
        // Unbounded along the layout's main axis, so rows wrap only where a button's line break
        // asks.
        const QSize unbounded =
            FLayout == nlHorizontal ? QSize(QWIDGETSIZE_MAX, height()) : QSize(width(), QWIDGETSIZE_MAX);
        if (const auto s = NavigatorSizeForButtons(PositionNavButtons(places, FLayout, unbounded, indent), places, indent))
            return *s;
    }
    // This is also the fallback when NavigatorSizeForButtons returns nothing.
    return size();
}

TBookmark TdaDBNavigator::FindBookmark(TDataSet* DataSet, bool Save)
{
    if (!DataSet)
        return {};
    // The newest records are searched first. Without Save, the newest valid bookmark for the
    // dataset comes back, or an empty one. With Save, each record is refreshed in turn until one
    // is valid, and a new record is added only if none is.
    for (size_t i = FBookmarks.size(); i-- > 0;) {
        TdaNavBookmark& rec = *FBookmarks[i];
        if (rec.Id != DataSet)
            continue;
        if (Save) {
            DataSet->FreeBookmark(rec.Bookmark);
            rec.Bookmark = DataSet->GetBookmark();
            FButtons->UpdateStates(ucRefresh);
        }
        if (!rec.Bookmark.isEmpty() && DataSet->BookmarkValid(rec.Bookmark))
            return rec.Bookmark;
    }
    if (!Save)
        return {};
    auto rec = std::make_unique<TdaNavBookmark>();
    rec->Id = DataSet;
    rec->DataSet = DataSet;
    rec->Bookmark = DataSet->GetBookmark();
    const TBookmark bookmark = rec->Bookmark;
    // Every new record makes its own connection, so a destroyed dataset's records are erased even
    // though no close was seen.
    connect(DataSet, &QObject::destroyed, this, [this](QObject* gone) { DataSetDestroyed(gone); });
    FBookmarks.push_back(std::move(rec));
    FButtons->UpdateStates(ucRefresh);
    return bookmark;
}

void TdaDBNavigator::ForgetBookmarks(TDataSet* DataSet)
{
    // The loop walks backwards so erasing an entry does not skip the next one.
    for (size_t i = FBookmarks.size(); i-- > 0;)
        if (FBookmarks[i]->Id == DataSet)
            FBookmarks.erase(FBookmarks.begin() + std::ptrdiff_t(i));
}

void TdaDBNavigator::DataSetDestroyed(QObject* DataSet)
{
    for (size_t i = FBookmarks.size(); i-- > 0;)
        if (static_cast<QObject*>(FBookmarks[i]->Id) == DataSet)
            FBookmarks.erase(FBookmarks.begin() + std::ptrdiff_t(i));
}

void TdaDBNavigator::DataSetChanged() { FButtons->UpdateStates(ucDataChanged); }

void TdaDBNavigator::EditingChanged() { FButtons->UpdateStates(ucEditingChanged); }

void TdaDBNavigator::ActiveChanged()
{
    TDataSet* ds = FDataSource ? FDataSource->DataSet() : nullptr;
    // A dataset that has closed loses its saved bookmarks before the buttons refresh.
    if (ds && !ds->Active())
        ForgetBookmarks(ds);
    FButtons->UpdateStates(ucActiveChanged);
}

void TdaDBNavigator::ControlListChanged(QWidget* Control, bool Inserting)
{
    // Any widget that is not a navigator button throws when it is inserted; removals of other
    // widgets are ignored.
    if (Inserting && !qobject_cast<TdaNavButton*>(Control))
        throw EInvalidOperation(QStringLiteral("TdaDBNavigator only accepts controls derived from TdaNavButton"));
    if (auto* b = qobject_cast<TdaNavButton*>(Control))
        Inserting ? FButtons->ButtonInserted(b) : FButtons->ButtonRemoved(b);
}

void TdaDBNavigator::Loaded()
{
    SetFlat(FFlat);
    SetImageList(FImageList);
}

void TdaDBNavigator::RemoveButton(QObject* Button)
{
    for (auto it = FButtonList.begin(); it != FButtonList.end(); ++it)
        if (static_cast<QObject*>(*it) == Button) {
            FButtonList.erase(it);
            return;
        }
}

void TdaDBNavigator::MoveButton(TdaNavButton* Button, int NewIndex)
{
    RemoveButton(Button);
    // Clamped after the removal, so e.g. a NewIndex of 99 in a 5-button list puts the button last.
    NewIndex = std::clamp(NewIndex, 0, int(FButtonList.size()));
    FButtonList.insert(FButtonList.begin() + NewIndex, Button);
}

void TdaDBNavigator::paintEvent(QPaintEvent*)
{
    // Paint also creates the defaults, in case the polish event has not done so yet.
    EnsureDefaultButtons();
    QPainter canvas(this);
    const QPalette pal = palette();
    QRect r = rect();
    for (TdaPanelBevel bevel : {FBevelOuter, FBevelInner}) {
        if (bevel == bvNone)
            continue;
        const QColor light = SysColor(TSysColor::clBtnHighlight, pal), dark = SysColor(TSysColor::clBtnShadow, pal);
        // r takes DrawSides' result before the inner bevel is drawn, so the inner bevel is painted
        // inside the outer one.
        r = bevel == bvRaised ? DrawSides(canvas, r, light, dark, AllSides) : DrawSides(canvas, r, dark, light, AllSides);
    }
}

void TdaDBNavigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // FArranging stops a resize caused by Arrange itself from starting another arrange.
    if (FArranging || FDestroying)
        return;
    FArranging = true;
    FButtons->Arrange();
    FArranging = false;
}

void TdaDBNavigator::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only a change to enabled refreshes the button states; disabling does not.
    if (event->type() == QEvent::EnabledChange && isEnabled() && !FDestroying)
        FButtons->UpdateStates(ucRefresh);
}

void TdaDBNavigator::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->type() == QEvent::ChildRemoved) {
        // A removed child leaves FButtonList; a child that is not a button is not found and
        // nothing changes.
        RemoveButton(event->child());
    } else if (event->type() == QEvent::ChildPolished && event->child()->isWidgetType()) {
        auto* w = static_cast<QWidget*>(event->child());
        RunCommand([&] { ControlListChanged(w, true); });
    }
}

bool TdaDBNavigator::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        EnsureDefaultButtons();
    return QWidget::event(event);
}
