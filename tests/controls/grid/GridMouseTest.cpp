// The data grid's mouse over a real ten-row query: a click into a cell, titles as buttons,
// sizing a column, and dragging a column by its title (threshold, image, drop, auto-scroll).
#include "tests/controls/grid/GridFixture.h"

#include "controls/grid/DaInplaceEdit.h"

#include <QMouseEvent>

namespace {
void Send(QWidget* w, QEvent::Type type, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton, buttons, mods);
    QApplication::sendEvent(w, &e);
}
// The grid's window active, so that the grid can take the focus as a click gives it.
void Activate(QWidget* w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}
void Drag(QWidget* w, QPoint from, QPoint to)
{
    Send(w, QEvent::MouseButtonPress, from);
    Send(w, QEvent::MouseMove, to);
    Send(w, QEvent::MouseButtonRelease, to);
}
}

TEST_F(GridTest, ClickIntoACellMovesTheRecordAndTheColumn)
{
    Open();
    Activate(Grid.get());
    int mouseDowns = 0;
    Grid->OnMouseDown = [&](TdaCustomDBGrid*, Qt::MouseButton, TShiftState, int, int) { ++mouseDowns; };
    const QPoint p = Grid->CellRect(2, 3).center();
    Send(Grid->viewport(), QEvent::MouseButtonPress, p);
    Send(Grid->viewport(), QEvent::MouseButtonRelease, p);
    EXPECT_EQ(Q->RecNo(), 3);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(mouseDowns, 1);
    // A click on the current cell opens the editor.
    EXPECT_FALSE(Grid->EditorShowing());
    Send(Grid->viewport(), QEvent::MouseButtonPress, p);
    Send(Grid->viewport(), QEvent::MouseButtonRelease, p);
    EXPECT_TRUE(Grid->EditorShowing());
    EXPECT_EQ(Grid->InplaceEdit()->Text(), "row3");
    EXPECT_EQ(Grid->InplaceEdit()->geometry(), Grid->CellRect(2, 3));
}

TEST_F(GridTest, TitlePressIsAClickWithinTwoPixelsAndADragFromThree)
{
    Open();
    Activate(Grid.get());
    Grid->SetTitleButtons(true);
    QStringList clicked;
    Grid->OnTitleButtonClick = [&](TdaCustomDBGrid*, const QString& field) { clicked << field; };
    QWidget* vp = Grid->viewport();
    const QPoint name = Grid->CellRect(2, 0).center();

    // (2, 2): a click on the title, no drag.
    Drag(vp, name, name + QPoint(2, 2));
    EXPECT_EQ(clicked, QStringList{"Name"});
    EXPECT_FALSE(Grid->ColumnDragStarted());

    // (3, 0): a drag; released over its own title it moves nothing and clicks nothing.
    Send(vp, QEvent::MouseButtonPress, name);
    Send(vp, QEvent::MouseMove, name + QPoint(3, 0));
    EXPECT_TRUE(Grid->ColumnDragStarted());
    EXPECT_TRUE(Grid->ColumnDragTimerObject().isActive());
    EXPECT_EQ(Grid->ColumnDragTimerObject().interval(), 100);
    // The image: the title cell, as wide as the column, with the grab point kept.
    const QImage image = Grid->ColumnDragImage();
    EXPECT_EQ(image.size(), QSize(Grid->ColWidths(2), Grid->RowHeights(0)));
    EXPECT_EQ(image.pixelColor(image.width() - 1, 3), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(3, image.height() - 1), QColor(Qt::black));
    EXPECT_EQ(Grid->ColumnDragImagePos(), QPoint(Grid->CellRect(2, 0).left() + 3, Grid->DragVertOffset()));
    // It is drawn over the grid while it moves.
    Send(vp, QEvent::MouseMove, name + QPoint(40, 30));
    const QImage shot = Shot();
    const QPoint at = Grid->ColumnDragImagePos();
    EXPECT_EQ(shot.pixelColor(at.x() + image.width() - 1, at.y() + 3), QColor(Qt::black));
    Send(vp, QEvent::MouseButtonRelease, name + QPoint(3, 0));
    EXPECT_FALSE(Grid->ColumnDragTimerObject().isActive());
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(Grid->GetColumnField(1)->FieldName(), "Name");
}

TEST_F(GridTest, DroppedColumnLandsWithinTheDataColumns)
{
    Grid->resize(1200, Grid->height());
    Open();
    Activate(Grid.get());
    QWidget* vp = Grid->viewport();
    auto order = [&] {
        QStringList names;
        for (int i = 0; i < Grid->DataColumnCount(); ++i)
            names << Grid->GetColumnField(i)->FieldName();
        return names.join(QLatin1Char(','));
    };
    ASSERT_EQ(order(), "N,Name,Born,Flag,Pic");
    // Onto another title.
    Drag(vp, Grid->CellRect(1, 0).center(), Grid->CellRect(3, 0).center());
    EXPECT_EQ(order(), "Name,Born,N,Flag,Pic");
    // Past the left edge: the first data column, never the indicator.
    Drag(vp, Grid->CellRect(3, 0).center(), QPoint(-30, 8));
    EXPECT_EQ(order(), "N,Name,Born,Flag,Pic");
    // Right of the last column, with every column in view: last.
    const QRect last = Grid->CellRect(5, 0);
    Drag(vp, Grid->CellRect(1, 0).center(), QPoint(last.right() + 40, 8));
    EXPECT_EQ(order(), "Name,Born,Flag,Pic,N");
    EXPECT_TRUE(Scripted.S.Errors.isEmpty());
}

TEST_F(GridTest, DragAtTheRightEdgeScrollsOneColumnPerTick)
{
    Grid->resize(260, Grid->height());
    Open();
    Activate(Grid.get());
    QWidget* vp = Grid->viewport();
    const int maxFirst = Grid->Geometry().Cols.MaxFirst();
    ASSERT_GT(maxFirst, 2);
    Send(vp, QEvent::MouseButtonPress, Grid->CellRect(1, 0).center());
    Send(vp, QEvent::MouseMove, QPoint(vp->width() + 30, 8));
    ASSERT_TRUE(Grid->ColumnDragStarted());
    QList<int> lefts;
    for (int tick = 0; tick < maxFirst + 2; ++tick) {
        Grid->ColumnDragTimer();
        lefts << Grid->LeftCol();
    }
    QList<int> expected;
    for (int l = 2; l <= maxFirst; ++l)
        expected << l;
    while (expected.size() < lefts.size())
        expected << maxFirst;
    EXPECT_EQ(lefts, expected);
    // Back to the left edge: one column per tick the other way.
    Send(vp, QEvent::MouseMove, QPoint(-40, 8));
    Grid->ColumnDragTimer();
    EXPECT_EQ(Grid->LeftCol(), maxFirst - 1);
    Send(vp, QEvent::MouseButtonRelease, QPoint(-40, 8));
    EXPECT_FALSE(Grid->ColumnDragTimerObject().isActive());
}

TEST_F(GridTest, SizingAColumnReportsItsWidth)
{
    Open();
    Activate(Grid.get());
    QList<int> sized;
    Grid->OnColWidthChanged = [&](TdaCustomDBGrid*, int column) { sized << column; };
    const int border = Grid->CellRect(2, 0).right() + 1;
    Drag(Grid->viewport(), QPoint(border, 8), QPoint(border + 21, 8));
    EXPECT_EQ(sized, QList<int>{2});
    EXPECT_EQ(Q->FieldByName("Name")->DisplayWidth(), 23);
}
