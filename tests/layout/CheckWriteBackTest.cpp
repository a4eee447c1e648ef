// Check boxes of the list view write CheckField back into a live query.
#include "tests/layout/ListViewFixture.h"

#include "platform/Exception.h"

#include <QVariant>

namespace {
struct CheckCase {
    const char* checked;
    const char* unchecked;
    const char* stored;    // the field before the click; nullptr = null
    bool click;            // the box's new state
    bool readOnly;
    const char* expected;  // the field afterwards; nullptr = null
    bool boxShown;         // the box as drawn afterwards
};

const char* const Null = nullptr;

const CheckCase kCases[] = {
    {"True", "False", "False", true, false, "True", true},
    {"True", "False", "True", false, false, "False", false},
    {"True", "False", Null, true, false, "True", true},
    {"Y", "", "Y", false, false, Null, false},          // empty unchecked value writes null
    {"Y", "null", "Y", false, false, Null, false},      // "null" in any case writes null
    {"Y", "NULL", "Y", false, false, Null, false},
    {"Y", "N", "maybe", true, false, "Y", true},
    {"Y", "N", "maybe", false, false, "maybe", false},  // clearing a box that was not "Y": no write
    {"X", "X", "X", false, false, "X", false},          // equal values: no check-box handling
    {"True", "False", "False", true, true, "False", false},   // read-only: springs back
    {"True", "False", "True", false, true, "True", true},
};
} // namespace

class CheckWriteBackTest : public ListViewTest {
protected:
    void SetUp() override
    {
        ListViewTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE Flags (N INTEGER PRIMARY KEY, Name VARCHAR(20), Done VARCHAR(10))"));
        Exec(QStringLiteral("INSERT INTO Flags VALUES (1, 'one', NULL), (2, 'two', NULL), (3, 'three', NULL)"));
        View->SetLoadAllRecords(true);
        View->SetViewStyle(vsReport);
    }
    QVariant Stored(int n)
    {
        TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT Done FROM Flags WHERE N = ?"));
        st.Bind(1, qint64(n));
        st.Step();
        return st.Column(0);
    }
};

TEST_F(CheckWriteBackTest, ClickWritesTheFieldByTheTable)
{
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.checked << "/" << c.unchecked << " stored "
                                        << (c.stored ? c.stored : "null") << " click " << c.click
                                        << " ro " << c.readOnly);
        TSqlStatement set(Db->Connection().Handle(), QStringLiteral("UPDATE Flags SET Done = ? WHERE N = 2"));
        if (c.stored)
            set.Bind(1, QString::fromUtf8(c.stored));
        else
            set.Bind(1, QVariant());
        set.Step();
        View->SetDataSource(nullptr);
        View->SetReadOnly(c.readOnly);
        View->SetValueChecked(QString::fromUtf8(c.checked));
        View->SetValueUnChecked(QString::fromUtf8(c.unchecked));
        View->SetCheckField(QStringLiteral("Done"));
        OpenList(QStringLiteral("SELECT * FROM Flags"), true);
        Q->First();

        const QModelIndex item = View->Model()->index(1, 0);
        View->Model()->setData(item, c.click ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);

        const QVariant v = Stored(2);
        if (c.expected)
            EXPECT_EQ(v.toString(), QString::fromUtf8(c.expected));
        else
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        EXPECT_EQ(View->Model()->data(item, Qt::CheckStateRole).toInt() == Qt::Checked, c.boxShown);
        EXPECT_EQ(Q->State(), dsBrowse);
        EXPECT_EQ(Stored(1).isNull(), true);   // the neighbours are untouched
        Q->Close();
    }
}

TEST_F(CheckWriteBackTest, AnEditInProgressIsNotPostedByTheBox)
{
    View->SetCheckField(QStringLiteral("Done"));
    OpenList(QStringLiteral("SELECT * FROM Flags"), true);
    Q->First();
    Q->Edit();
    Q->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("uno"));
    View->Model()->setData(View->Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Q->State(), dsEdit);   // the user's edit goes on; the box joined it
    EXPECT_TRUE(Stored(1).isNull());
    Q->Post();
    EXPECT_EQ(Stored(1).toString(), QStringLiteral("True"));

    // An edit of another row is posted before the box of this one is written.
    Q->First();
    Q->Edit();
    Q->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("eins"));
    View->Model()->setData(View->Model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Stored(3).toString(), QStringLiteral("True"));
    TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT Name FROM Flags WHERE N = 1"));
    st.Step();
    EXPECT_EQ(st.Column(0).toString(), QStringLiteral("eins"));
}

TEST_F(CheckWriteBackTest, AValueTooLongForTheFieldLeavesTheRecordAsItWas)
{
    View->SetValueChecked(QStringLiteral("much-too-long-for-ten"));
    View->SetCheckField(QStringLiteral("Done"));
    OpenList(QStringLiteral("SELECT * FROM Flags"), true);
    EXPECT_THROW(View->ToggleCheck(1, true), Exception);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_TRUE(Stored(2).isNull());
    // Through the window the error becomes a message box, never a crash.
    View->Model()->setData(View->Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Scripted.S.Errors.size(), 1);
    EXPECT_TRUE(Stored(2).isNull());
}
