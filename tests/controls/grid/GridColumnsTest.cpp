// The data grid's columns over a real query: `Selected` columns, moving columns, the
// width write-back after sizing with the mouse, and what a width that is not a number does.
#include "tests/controls/grid/GridFixture.h"

#include "platform/Exception.h"

#include <QMouseEvent>

namespace {
TStringList Lines(std::initializer_list<const char*> lines)
{
    TStringList l;
    for (const char* s : lines)
        l.Add(QString::fromUtf8(s));
    return l;
}

void Drag(QWidget* w, QPoint from, QPoint to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The line after a column, in the title row.
QPoint TitleBorder(TCustomGrid& g, int col) { return {g.CellRect(col, 0).right() + 1, 5}; }
}

TEST_F(GridTest, SelectedLinesMakeTheColumns)
{
    Grid->SetUseTFields(false);
    Grid->SetSelected(Lines({"Name\t10\tThe~Name\tT", "Missing\t5\tGone", "N\t3"}));
    Open();
    // The line of a field the dataset lacks is dropped from `Selected`.
    EXPECT_EQ(Grid->Selected().Count(), 2);
    EXPECT_EQ(Grid->Selected()[1], QStringLiteral("N\t3"));
    EXPECT_EQ(Grid->DataColumnCount(), 2);
    EXPECT_EQ(Grid->GetColumnField(0), Q->FieldByName(QStringLiteral("Name")));
    EXPECT_EQ(Grid->ColWidths(1), 74);
    // A line without a title is measured by the field's label: "N" is 11, 3 × 7 + 4 is 25.
    EXPECT_EQ(Grid->ColWidths(2), 25);
    EXPECT_FALSE(Grid->TabStops(1));   // "T": read-only
    EXPECT_TRUE(Grid->TabStops(2));
    EXPECT_TRUE(Grid->ColumnByName(QStringLiteral("name"))->ReadOnly());
    EXPECT_EQ(Grid->ColumnByName(QStringLiteral("Missing")), Grid->DefaultColumn());
}

TEST_F(GridTest, MovingColumns)
{
    Grid->SetUseTFields(false);
    Grid->SetSelected(Lines({"N\t3\tNo", "Name\t10\tName", "Flag\t5\tFlag\tT"}));
    Open();
    std::vector<std::pair<int, int>> moves;
    Grid->OnColumnMoved = [&](TdaCustomDBGrid*, int from, int to) { moves.push_back({from, to}); };
    Grid->ColumnMoved(3, 1);   // grid columns: the indicator is column 0
    EXPECT_EQ(Grid->Selected().Text(), QStringLiteral("Flag\t5\tFlag\tT\nN\t3\tNo\nName\t10\tName\n"));
    EXPECT_EQ(Grid->GetColumnField(0), Q->FieldByName(QStringLiteral("Flag")));
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{2, 0}}));

    // With the dataset's fields as columns the field itself moves.
    Grid->SetUseTFields(true);
    TField* name = Q->FieldByName(QStringLiteral("Name"));
    ASSERT_EQ(Grid->GetColumnField(1), name);
    Grid->ColumnMoved(2, 4);
    EXPECT_EQ(name->Index(), 3);
    EXPECT_EQ(Grid->GetColumnField(3), name);
    EXPECT_EQ(moves.back(), std::make_pair(1, 3));
}

TEST_F(GridTest, SizedColumnsWriteTheirWidthBack)
{
    Open();
    QWidget* vp = Grid->viewport();
    TField* name = Q->FieldByName(QStringLiteral("Name"));
    name->SetDisplayWidth(10);
    Grid->LayoutChanged();
    ASSERT_EQ(Grid->ColWidths(2), 74);
    // 80 pixels still write 10 characters; 84 write 11.
    Drag(vp, TitleBorder(*Grid, 2), TitleBorder(*Grid, 2) + QPoint(6, 0));
    EXPECT_EQ(name->DisplayWidth(), 10);
    EXPECT_EQ(Grid->ColWidths(2), 74);
    Drag(vp, TitleBorder(*Grid, 2), TitleBorder(*Grid, 2) + QPoint(10, 0));
    EXPECT_EQ(name->DisplayWidth(), 11);
    EXPECT_EQ(Grid->ColWidths(2), 81);

    // `Selected` lines keep their title and fourth item; later items go.
    Grid->SetUseTFields(false);
    Grid->SetSelected(Lines({"N\t3\tNo\tT\tmore", "Name\t10"}));
    Drag(vp, TitleBorder(*Grid, 1), TitleBorder(*Grid, 1) + QPoint(14, 0));
    Drag(vp, TitleBorder(*Grid, 2), TitleBorder(*Grid, 2) + QPoint(-7, 0));
    EXPECT_EQ(Grid->Selected().Text(), QStringLiteral("N\t5\tNo\tT\nName\t9\n"));
}

TEST_F(GridTest, ColumnDraggedShutInANarrowFontKeepsAWidth)
{
    TFixedFontMeasurer narrow(1, 13);
    TFontMeasurerScope scope(narrow);
    Open();
    Drag(Grid->viewport(), TitleBorder(*Grid, 2), {Grid->CellRect(2, 0).left() - 50, 5});
    // (1 + 0 − 7) div 1 is −6 characters: kept at 0, so the next layout gives the title's
    // width ("Name" + 4), not a negative one.
    EXPECT_EQ(Q->FieldByName(QStringLiteral("Name"))->DisplayWidth(), 0);
    EXPECT_EQ(Grid->ColWidths(2), 8);
}

TEST_F(GridTest, WidthThatIsNotANumber)
{
    Grid->SetUseTFields(false);
    Grid->SetSelected(Lines({"N\t3\tNo", "Name\t10\tName"}));
    Open();
    const int nameWidth = Grid->ColWidths(2);
    const QStringList before = Stored();

    // Set by a command: the conversion error reaches it.
    EXPECT_THROW(Grid->SetSelected(Lines({"N\t3\tNo", "Name\tabc\tName"})), EConvertError);
    EXPECT_EQ(Grid->ColWidths(2), nameWidth);

    // A layout from a window event: shown once, the widths stay, nothing escapes.
    Grid->Selected().SetStrings(1, QStringLiteral("Name\tabc\tName"));
    QFont f = Grid->font();
    f.setPointSize(f.pointSize() + 1);
    Grid->setFont(f);
    f.setPointSize(f.pointSize() + 1);
    Grid->setFont(f);
    EXPECT_EQ(Scripted.S.Errors, QStringList{QStringLiteral("'abc' is not a valid integer value")});
    EXPECT_EQ(Grid->ColWidths(2), nameWidth);
    Grid->resize(Grid->width() + 20, Grid->height() + 20);
    QApplication::processEvents();
    EXPECT_EQ(Scripted.S.Errors.size(), 1);
    EXPECT_EQ(Stored(), before);
}

TEST_F(GridTest, RowHeightsFooterAndOptions)
{
    Open();
    Grid->SetRowHeightPercent(0);
    EXPECT_EQ(Grid->RowHeightPercent(), 100);
    Grid->SetRowHeightPercent(-5);
    EXPECT_EQ(Grid->RowHeightPercent(), 100);
    Grid->SetTitleLines(2);
    EXPECT_EQ(Grid->RowHeights(0), 30);
    Grid->SetTitleLines(0);   // ignored
    EXPECT_EQ(Grid->TitleLines(), 2);

    const int viewportHeight = Grid->viewport()->height();
    Grid->SetOptions(Grid->Options() | dgShowFooter);
    EXPECT_EQ(Grid->GetFooterRect(), QRect(0, viewportHeight - 20, Grid->viewport()->width(), 19));
    EXPECT_EQ(Grid->GridClientRect().height(), viewportHeight - 20);
    Grid->SetOptions(Grid->Options() | dgFooter3DCells);
    EXPECT_EQ(Grid->GridClientRect().height(), viewportHeight - 22);
    Grid->SetFooterHeight(-3);
    EXPECT_EQ(Grid->FooterHeight(), 0);

    // Titles and indicator off: no title row, no indicator column.
    Grid->SetOptions(Grid->Options() & ~(dgTitles | dgIndicator | dgShowFooter));
    EXPECT_EQ(Grid->TitleOffset(), 0);
    EXPECT_EQ(Grid->IndicatorOffset(), 0);
    EXPECT_EQ(Grid->FixedRows(), 0);
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->Row(), Q->RecNo() - 1);
}
