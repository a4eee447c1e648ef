// The date-time picker as a TdaDBGrid's cell editor: a date-time column gets it from the
// control factory (OnCreateDateTimePicker fires once), it steps an element, hands Tab to the
// grid and writes its date on leaving; the record-view dialog makes one for a date field,
// widened by its button.
#include "controls/ControlFactory.h"
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// The library's picker registered for the test's length.
struct TRealPickerScope {
    TRealPickerScope() { RegisterDateTimePicker(); }
    ~TRealPickerScope() { RegisterControlClass(QStringLiteral("TdaDBDateTimePicker"), nullptr); }
};

enum { cId = 0, cName, cBorn };

class PickerInGridTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Scripted.S.Clock = EncodeDate(2026, 1, 2) + EncodeTime(3, 4, 5, 0);
        Exec(QStringLiteral("CREATE TABLE Pages (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Born TIMESTAMP)"));
        Exec(QStringLiteral("INSERT INTO Pages VALUES (1, 'home', '2026-01-02 10:00:00'), "
                            "(2, 'news', '2026-02-03 11:00:00')"));
        Q = std::make_unique<TdaQuery>();
        Q->SetDatabaseName(QStringLiteral("testdb"));
        Q->SetSessionName(QStringLiteral("TestSession"));
        Q->SetSQLText(QStringLiteral("SELECT * FROM Pages ORDER BY Id"));
        Q->SetRequestLive(true);
        Src.SetDataSet(Q.get());
        Grid = Form.Add(new TdaDBGrid);
        Grid->setMinimumSize(560, 120);
        Other = Form.Add(new QLineEdit);
    }
    void TearDown() override
    {
        Form.form.hide();
        delete Grid;
        Grid = nullptr;
        Src.SetDataSet(nullptr);
        Q.reset();
        DbTest::TearDown();
    }
    void Open()
    {
        Grid->SetDataSource(&Src);
        Form.Show();
        Q->Open();
        QApplication::processEvents();
        widgettest::FocusTo(Grid);
    }
    void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
    {
        widgettest::KeyToFocus(key, mods, text);
        QApplication::processEvents();
    }
    void Column(int dataCol)
    {
        Grid->SelectColumn(dataCol);
        Grid->viewport()->repaint();
        QApplication::processEvents();
    }
    QStringList Stored(const QString& column)
    {
        QStringList values;
        auto q = Query(QStringLiteral("SELECT %1 FROM Pages ORDER BY Id").arg(column));
        q->Open();
        for (; !q->Eof(); q->Next())
            values << q->Fields(0)->AsString();
        return values;
    }

    TScriptedScope Scripted;
    TRealPickerScope Pickers;
    std::unique_ptr<TdaQuery> Q;
    TdaDataSource Src;
    widgettest::TForm Form;
    TdaDBGrid* Grid = nullptr;
    QLineEdit* Other = nullptr;
};

} // namespace

TEST_F(PickerInGridTest, DateColumnGetsThePickerAndTabWritesTheDate)
{
    int created = 0;
    Grid->OnCreateDateTimePicker = [&](TdaDBGrid*, QWidget* picker) {
        ++created;
        EXPECT_NE(dynamic_cast<TdaDBDateTimePicker*>(picker), nullptr);
    };
    Open();
    Column(cBorn);
    auto* picker = dynamic_cast<TdaDBDateTimePicker*>(Grid->Picker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->BorderStyle(), bsNone);
    EXPECT_EQ(picker->DataField(), QStringLiteral("Born"));
    EXPECT_EQ(picker->Model().Text(), QStringLiteral("1/2/2026 10:00:00 AM"));
    widgettest::FocusTo(picker);
    ASSERT_TRUE(picker->hasFocus());
    EXPECT_EQ(picker->Model().ElementIndex(), 1);
    // Everything selected: Right picks the next element; Up steps it.
    Press(Qt::Key_Right);
    EXPECT_EQ(picker->Model().ElementIndex(), 2);
    Press(Qt::Key_Up);
    EXPECT_EQ(picker->Model().Text(), QStringLiteral("1/3/2026 10:00:00 AM"));
    // Tab goes to the grid, which moves on from its last column to the next row, posting the
    // date the picker wrote on leaving.
    Press(Qt::Key_Tab);
    EXPECT_FALSE(picker->hasFocus());
    EXPECT_EQ(Grid->Row(), Grid->TitleOffset() + 1);
    EXPECT_EQ(Stored(QStringLiteral("Born")).value(0), QStringLiteral("1/3/2026 10:00:00 AM"));
    EXPECT_EQ(Stored(QStringLiteral("Born")).value(1), QStringLiteral("2/3/2026 11:00:00 AM"));
    // Up with everything selected moves the grid to the row above.
    Column(cBorn);
    widgettest::FocusTo(picker);
    ASSERT_TRUE(picker->Model().WholeTextSelected());
    const int row = Grid->Row();
    Press(Qt::Key_Up);
    EXPECT_EQ(Grid->Row(), row - 1);
    EXPECT_EQ(created, 1);
}
