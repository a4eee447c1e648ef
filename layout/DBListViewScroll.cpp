// The data-aware list view: the scroll bar that stands for the dataset while only a page of
// records is loaded (with every record loaded the view's own bars scroll).
#include "layout/DBListView.h"

#include "layout/ListScrollMapping.h"
#include "platform/Command.h"
#include "platform/db/DataSet.h"

#include <QGridLayout>
#include <QScrollBar>

void TCustomDBListView::UpdateScrollBar()
{
    if (!FDataBar || !FView)
        return;
    // Paging means only a full page of a longer dataset is loaded. The view's own bar in that
    // direction is then turned off and FDataBar stands in for it.
    const bool paging = !FLoadAllRecords && FDataLink.Active() && !FShortData
                     && FDataLink.RecordCount() >= FDataLink.BufferCount();
    const bool vertical = FViewStyle == vsReport || (FViewStyle == vsIcon && FIconOptions.Arrangement() == iaTop);
    FView->setVerticalScrollBarPolicy(paging && vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    FView->setHorizontalScrollBarPolicy(paging && !vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // While loading, the bar is left as it is; it is only hidden when there is nothing to page.
    if (!paging || FLoading) {
        if (!paging)
            FDataBar->hide();
        return;
    }
    // The widget's layout is taken to be a grid. The bar goes at column 1 of row 0 when vertical
    // and at row 1 of column 0 when horizontal.
    auto* grid = static_cast<QGridLayout*>(layout());
    const Qt::Orientation o = vertical ? Qt::Vertical : Qt::Horizontal;
    if (FDataBar->orientation() != o || grid->indexOf(FDataBar) < 0) {
        grid->removeWidget(FDataBar);
        FDataBar->setOrientation(o);
        if (vertical)
            grid->addWidget(FDataBar, 0, 1);
        else
            grid->addWidget(FDataBar, 1, 0);
    }
    TDataSet* ds = FDataLink.DataSet();
    TListScrollState st;
    st.Sequenced = ds->IsSequenced();
    st.LinkRecordCount = FDataLink.RecordCount();
    st.RecordCount = ds->RecordCount();
    st.RecNo = ds->RecNo();
    st.State = ds->State();
    st.Bof = ds->Bof();
    st.Eof = ds->Eof();
    st.ActiveRow = FDataLink.ActiveRecord();
    st.LastRow = FDataLink.RecordCount() - 1;
    const TListScrollInfo old{FDataBar->minimum(), FDataBar->maximum(), FDataBar->pageStep(), FDataBar->value()};
    const TListScrollInfo now = ListScrollInfo(st, old);
    // The bar is written only when something changed. Its signals are blocked so setting the value
    // does not come back as a ScrollBarAction.
    if (!(now == old)) {
        const QSignalBlocker block(FDataBar);
        // The maximum is the last thumb position, so the page minus one is taken off. Example: Min
        // 1, Max 109, Page 10 gives the range 1..100.
        FDataBar->setRange(now.Min, std::max(now.Min, now.Max - std::max(0, now.Page - 1)));
        FDataBar->setPageStep(std::max(1, now.Page));
        FDataBar->setSliderPosition(now.Pos);
        FDataBar->setValue(now.Pos);
    }
    FDataBar->show();
}

void TCustomDBListView::ScrollBarAction(int action)
{
    TDataSet* ds = FDataLink.DataSet();
    if (!FDataLink.Active() || FLoading || FLoadAllRecords || action == QAbstractSlider::SliderMove
        || action == QAbstractSlider::SliderNoAction)
        return;   // the thumb is taken when it is let go
    // Any open editor is closed before the active record moves away from it.
    if (FView)
        FView->closePersistentEditor(FView->currentIndex());
    RunCommand([&] {
        const int row = FDataLink.ActiveRecord();
        const int last = FDataLink.RecordCount() - 1;
        const bool report = FViewStyle == vsReport;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            // Away from the window's first row, or at the start of the data, the step only goes to
            // the first row. Example: row 3 goes to row 0. Only at row 0 does the data itself
            // move: one record in report style, one line of items otherwise.
            if (ds->Bof() || row != 0)
                FDataLink.MoveBy(-row);
            else if (report)
                ds->Prior();
            else
                ScrollBy(-ItemsPerLine());
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            if (ds->Eof() || row != last)
                FDataLink.MoveBy(last - row);
            else if (report)
                ds->Next();
            else
                ScrollBy(ItemsPerLine());
            break;
        case QAbstractSlider::SliderPageStepSub:
            // A page step moves by the number of items. At the start of the data it goes to the
            // first row instead.
            if (ds->Bof())
                FDataLink.MoveBy(-row);
            else
                FDataLink.MoveBy(-FItemCount);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            if (ds->Eof())
                FDataLink.MoveBy(last - row);
            else
                FDataLink.MoveBy(FItemCount);
            break;
        case QAbstractSlider::SliderToMinimum:
            ds->First();
            break;
        case QAbstractSlider::SliderToMaximum:
            ds->Last();
            break;
        default:
            // An action not handled here returns before SyncFocus.
            return;
        }
        SyncFocus(false);
    });
    UpdateScrollBar();
}

void TCustomDBListView::ScrollBarReleased()
{
    TDataSet* ds = FDataLink.DataSet();
    if (!FDataLink.Active() || FLoading || FLoadAllRecords)
        return;
    // A drag acts only on release, through the thumb's final position.
    const TThumbTarget t = ThumbTarget(ds->IsSequenced(), FDataBar->sliderPosition(), ds->RecordCount());
    if (t.Action == TThumbAction::Nothing)
        return;
    RunCommand([&] {
        switch (t.Action) {
        case TThumbAction::First: ds->First(); break;
        case TThumbAction::Last: ds->Last(); break;
        case TThumbAction::PageUp: FDataLink.MoveBy(-FItemCount); break;
        case TThumbAction::PageDown: FDataLink.MoveBy(FItemCount); break;
        case TThumbAction::GotoRecNo: ds->SetRecNo(t.RecNo); break;
        case TThumbAction::Nothing: break;
        }
        SyncFocus(false);
    });
    UpdateScrollBar();
}
