// What the data grid paints, probed on its image: the indicator in both colours and three
// states, title buttons, and the footer band with its cells.
#include "tests/controls/grid/GridFixture.h"

#include "controls/grid/GridCanvas.h"
#include "platform/widgets/SystemColors.h"
#include "data/Intl.h"

namespace {
// The indicator picture's pixel (px, py) in an indicator cell: the 6 × 9 pictures sit at
// x = (right − 6) div 2 + 1, y = (top + bottom − 9) div 2.
QColor IndicatorPixel(const QImage& img, const QRect& cell, int px, int py)
{
    const int right = cell.left() + cell.width(), bottom = cell.top() + cell.height();
    return img.pixelColor((right - 6) / 2 + 1 + px, (cell.top() + bottom - 9) / 2 + py);
}
}

TEST_F(GridTest, IndicatorBlackAndYellow)
{
    Open();
    const QRect cell = Grid->CellRect(0, 1);
    QImage img = Shot();
    EXPECT_EQ(IndicatorPixel(img, cell, 0, 4).rgb(), QColor(Qt::black).rgb());
    EXPECT_EQ(IndicatorPixel(img, cell, 4, 4).rgb(), QColor(Qt::black).rgb());
    EXPECT_EQ(IndicatorPixel(img, cell, 5, 0).rgb(), Grid->TitleColor().rgb());   // white under AND keeps the cell
    EXPECT_EQ(IndicatorPixel(img, Grid->CellRect(0, 2), 0, 4).rgb(), Grid->TitleColor().rgb());   // other rows: none

    Grid->SetIndicatorColor(icYellow);
    img = Shot();
    EXPECT_EQ(IndicatorPixel(img, cell, 0, 4).rgb(), QColor(255, 255, 0).rgb());
    EXPECT_EQ(IndicatorPixel(img, cell, 5, 0).rgb(), Grid->TitleColor().rgb());   // white became the cell's colour

    // Edit state shows the I-beam, insert state the star.
    Q->Edit();
    img = Shot();
    EXPECT_EQ(IndicatorPixel(img, cell, 2, 4).rgb(), QColor(255, 255, 0).rgb());
    EXPECT_EQ(IndicatorPixel(img, cell, 0, 4).rgb(), Grid->TitleColor().rgb());
    Q->Cancel();
    Q->Insert();
    img = Shot();
    EXPECT_EQ(IndicatorPixel(img, Grid->CellRect(0, Grid->Row()), 2, 4).rgb(), QColor(255, 255, 0).rgb());
    EXPECT_EQ(IndicatorPixel(img, Grid->CellRect(0, Grid->Row()), 2, 1).rgb(), Grid->TitleColor().rgb());
    Q->Cancel();
}

TEST_F(GridTest, TitleButtonsRaisedAndPressed)
{
    Open();
    Grid->SetTitleButtons(true);
    const QRect title = Grid->CellRect(2, 0);
    QImage img = Shot();
    EXPECT_EQ(img.pixelColor(title.topLeft()).rgb(), SysColor(TSysColor::clBtnHighlight).rgb());
    EXPECT_EQ(img.pixelColor(title.right() + 1, title.top() + 3).rgb(), SysColor(TSysColor::clBtnShadow).rgb());
    Grid->PressTitle(2);
    img = Shot();
    EXPECT_EQ(img.pixelColor(title.topLeft()).rgb(), QColor(Qt::black).rgb());
    EXPECT_EQ(img.pixelColor(title.left() + 1, title.top() + 1).rgb(), SysColor(TSysColor::clBtnShadow).rgb());
    EXPECT_EQ(img.pixelColor(title.right() + 1, title.top() + 3).rgb(), SysColor(TSysColor::clBtnHighlight).rgb());
}

TEST_F(GridTest, FooterCells)
{
    Open();
    Grid->SetOptions(Grid->Options() | dgShowFooter);
    Grid->SetFooterCellColor(Qt::yellow);
    Grid->SetFooterColor(Qt::cyan);
    Grid->ColumnByIndex(1)->SetFooterValue(QStringLiteral("10 rows"));
    bool askedForName = false;
    Grid->OnDrawFooterCell = [&](TdaCustomDBGrid*, TGridCanvas&, const QRect&, TField* f, const QString&, bool& def) {
        if (f->FieldName() == QLatin1String("N"))
            def = false;   // left to the application
        askedForName |= f->FieldName() == QLatin1String("Name");
    };
    Grid->ColumnByIndex(0)->SetFooterValue(QStringLiteral("sum"));
    const QImage img = Shot();
    const QRect band = Grid->GetFooterRect();
    const QRect nCol = Grid->CellRect(1, 1), nameCol = Grid->CellRect(2, 1), bornCol = Grid->CellRect(3, 1);
    const int y = band.top() + band.height() / 2;
    EXPECT_TRUE(askedForName);
    EXPECT_EQ(img.pixelColor(nCol.left() + 3, y).rgb(), QColor(Qt::cyan).rgb());                // not drawn by the grid
    EXPECT_EQ(img.pixelColor(nameCol.left(), band.top() + 2).rgb(), SysColor(TSysColor::clBtnShadow).rgb());   // sunken frame
    EXPECT_EQ(img.pixelColor(nameCol.right() - 2, y).rgb(), QColor(Qt::yellow).rgb());
    EXPECT_EQ(img.pixelColor(bornCol.left() + 3, y).rgb(), QColor(Qt::cyan).rgb());             // empty value: band only
    // The default column keeps no footer text.
    Grid->DefaultColumn()->SetFooterValue(QStringLiteral("x"));
    EXPECT_EQ(Grid->DefaultColumn()->FooterValue(), QString());
}
