// Custom cells on the grid's image over a real query: check boxes in both looks, pictures
// from blobs (sizings, copy modes, a blob that is no picture), image-list images; and the
// binding rules of TdaDBGrid (a dataset that is not the library's, settings lines of
// missing fields, `Selected` applied to the fields).
#include "tests/controls/grid/GridFixture.h"

#include "data/Intl.h"
#include "platform/ImageList.h"
#include "platform/widgets/SystemColors.h"

#include "controls/grid/CustomCells.h"
#include "platform/db/Sqlite.h"

#include <QBuffer>
#include <QtEndian>
#include <QPainter>

namespace {
QByteArray Png(QColor color)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

QRgb Rgb(QColor c) { return c.rgb(); }
}

class GridCellsTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // Row 1 a red picture, row 2 bytes that are no picture, row 3 a blue picture with the
        // 8-byte header.
        const QByteArray blue = Png(Qt::blue);
        QByteArray header(8, '\0');
        header[0] = 1;
        header[3] = 1;
        qToLittleEndian<quint32>(quint32(blue.size()), header.data() + 4);
        for (auto [n, bytes] : {std::pair{1, Png(Qt::red)}, std::pair{2, QByteArray("not a picture at all")},
                                std::pair{3, header + blue}}) {
            TSqlStatement st(Db->Connection().Handle(), QStringLiteral("UPDATE Items SET Pic = ? WHERE N = ?"));
            st.Bind(1, bytes);
            st.Bind(2, n);
            st.Step();
        }
    }
    // Opens the query with these ControlType lines.
    void OpenWith(const QStringList& controlType)
    {
        Q = DaQuery(QStringLiteral("SELECT * FROM Items ORDER BY N"));
        for (const QString& line : controlType)
            Q->ControlType().Add(line);
        Src.SetDataSet(Q.get());
        Grid->SetDataSource(&Src);
        Grid->show();
        Q->Open();
        QApplication::processEvents();
        Grid->clearFocus();   // the current row is not highlighted
    }
    QRect Cell(const char* field, int record) const
    {
        for (int c = 0; c < Grid->DataColumnCount(); ++c)
            if (Grid->GetColumnField(c)->FieldName() == QLatin1String(field))
                return Grid->CellRect(c + Grid->IndicatorOffset(), record + Grid->TitleOffset());
        return {};
    }
    QRgb Centre(const QImage& img, const QRect& r) const { return img.pixel(r.center()); }
};

TEST_F(GridCellsTest, CheckBoxesInBothLooks)
{
    OpenWith({QStringLiteral("Flag;CheckBox;true;false")});
    QImage img = Shot();
    const QRect checked = CheckBoxRect(Cell("Flag", 0)), unchecked = CheckBoxRect(Cell("Flag", 1));
    // Row 1 holds "True" (the checked value ignoring case): the mark's first stroke.
    EXPECT_EQ(img.pixel(checked.left() + 2, checked.top() + 4), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(checked.left() + 8, checked.top() + 3), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(unchecked.left() + 2, unchecked.top() + 4), Rgb(SysColor(TSysColor::clWindow)));
    EXPECT_EQ(img.pixel(checked.left(), checked.top()), qRgb(0, 0, 0));   // the frame

    GlobalIntl()->SetCheckBoxInGridStyle(cbStyleXmark);
    img = Shot();
    GlobalIntl()->SetCheckBoxInGridStyle(cbStyleAuto);
    EXPECT_EQ(img.pixel(checked.left() + 8, checked.top() + 2), qRgb(0, 0, 0));   // (R − 2, T + 2)
    EXPECT_EQ(img.pixel(checked.left() + 2, checked.top() + 2), qRgb(0, 0, 0));   // (L + 2, T + 2)
    EXPECT_EQ(img.pixel(checked.left() + 2, checked.top() + 5), Rgb(SysColor(TSysColor::clWindow)));
    EXPECT_EQ(img.pixel(unchecked.left() + 2, unchecked.top() + 2), Rgb(SysColor(TSysColor::clWindow)));

    // With custom controls switched off the cell shows its text.
    Grid->SetEditControlOptions(Grid->EditControlOptions() | ecoDisableCustomControls);
    img = Shot();
    EXPECT_EQ(img.pixel(checked.left() + 2, checked.top() + 4), Rgb(SysColor(TSysColor::clWindow)));
}

TEST_F(GridCellsTest, PicturesFromBlobs)
{
    OpenWith({QStringLiteral("Pic;Bitmap;Stretch To Fit;Source Copy")});
    const QStringList before = Stored();
    QImage img = Shot();
    EXPECT_EQ(Centre(img, Cell("Pic", 0)), qRgb(255, 0, 0));
    // No picture in the bytes: the cell's background only.
    EXPECT_EQ(Centre(img, Cell("Pic", 1)), Rgb(Grid->Color()));
    // The 8-byte header is skipped.
    EXPECT_EQ(Centre(img, Cell("Pic", 2)), qRgb(0, 0, 255));
    // No blob at all.
    EXPECT_EQ(Centre(img, Cell("Pic", 3)), Rgb(Grid->Color()));

    // Copy modes by name; an unknown name copies.
    Q->ControlType().SetStrings(0, QStringLiteral("Pic;Bitmap;Stretch To Fit;Not Source Copy"));
    img = Shot();
    EXPECT_EQ(Centre(img, Cell("Pic", 0)), qRgb(0, 255, 255));
    Q->ControlType().SetStrings(0, QStringLiteral("Pic;Bitmap;Stretch To Fit;Bogus"));
    img = Shot();
    EXPECT_EQ(Centre(img, Cell("Pic", 0)), qRgb(255, 0, 0));
    // "Original Size": the 8 × 8 picture from (left + 1, top + 1); the rest is background.
    Q->ControlType().SetStrings(0, QStringLiteral("Pic;Bitmap;Original Size;Source Copy"));
    img = Shot();
    const QRect pic = Cell("Pic", 0);
    EXPECT_EQ(img.pixel(pic.left() + 1, pic.top() + 1), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(pic.left() + 8, pic.top() + 8), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(pic.left() + 12, pic.top() + 4), Rgb(Grid->Color()));
    EXPECT_EQ(Stored(), before);
}

TEST_F(GridCellsTest, ImagesOfTheImageList)
{
    TImageList images(12, 12);
    const QColor colours[] = {Qt::black, Qt::red, Qt::green, Qt::blue};
    for (const QColor& c : colours) {
        QPixmap p(12, 12);
        p.fill(c);
        images.Add(p);
    }
    Grid->SetImageList(&images);
    Exec(QStringLiteral("UPDATE Items SET N = -N WHERE N = 3"));
    OpenWith({QStringLiteral("N;ImageIndex;Stretch")});
    const QImage img = Shot();
    // Sorted by N: -3 first (no image), then 1, 2, 4.
    EXPECT_EQ(Centre(img, Cell("N", 0)), Rgb(Grid->Color()));
    EXPECT_EQ(Centre(img, Cell("N", 1)), qRgb(255, 0, 0));
    EXPECT_EQ(Centre(img, Cell("N", 2)), qRgb(0, 255, 0));
    EXPECT_EQ(Centre(img, Cell("N", 3)), Rgb(Grid->Color()));   // index 4: past the list
    Grid->SetImageList(nullptr);
}

TEST_F(GridCellsTest, OnlyTheLibrarysDatasetsBind)
{
    const QStringList before = Stored();
    auto plain = Table(QStringLiteral("Items"));
    Src.SetDataSet(plain.get());
    plain->Open();
    Grid->show();
    Grid->SetDataSource(&Src);
    EXPECT_EQ(Scripted.S.Messages, QStringList{QStringLiteral("daGrid must use an RiveRavor compatible TDataSet.")});
    EXPECT_EQ(Grid->TdaCustomDBGrid::DataSource(), nullptr);
    EXPECT_FALSE(Grid->DataLink()->Active());
    plain->Close();
    Src.SetDataSet(nullptr);
    EXPECT_EQ(Stored(), before);
}

TEST_F(GridCellsTest, BindingAppliesSelectedAndDropsLinesOfMissingFields)
{
    Grid->Selected().Add(QStringLiteral("Name\t12\tPage name"));
    Grid->Selected().Add(QStringLiteral("N\t4\tNo."));
    OpenWith({QStringLiteral("Gone;CheckBox;T;F"), QStringLiteral("Flag;CheckBox;True;False")});
    EXPECT_EQ(Q->ControlType().Text(), QStringLiteral("Flag;CheckBox;True;False\n"));
    EXPECT_EQ(Grid->DataColumnCount(), 2);
    EXPECT_EQ(Grid->GetColumnField(0)->FieldName(), QStringLiteral("Name"));
    EXPECT_EQ(Grid->GetColumnField(0)->DisplayLabel(), QStringLiteral("Page name"));
    EXPECT_EQ(Grid->ColWidths(1), 12 * 7 + 4);
    EXPECT_EQ(Grid->ColWidths(2), 4 * 7 + 4);
    EXPECT_EQ(Grid->DataSource(), &Src);
}
