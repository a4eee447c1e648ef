// "?" placeholders beside named parameters, and the letter-aware upper() of our connections.
#include "DbFixture.h"
#include "platform/db/Sqlite.h"

namespace {

class PlaceholderTest : public DbTest {};

TEST_F(PlaceholderTest, UnnamedValuesBindInTheirOrderBesideNamedOnes)
{
    MakeNumbers(20);
    auto q = Query(QStringLiteral("SELECT N FROM Nums WHERE N >= :lo AND (N = ? OR N = ?) AND Name <> '?' ORDER BY N"));
    q->ParamByName(QStringLiteral("lo")).SetAsInteger(5);
    ASSERT_EQ(q->Params().Count(), 3);
    EXPECT_EQ(q->Params().UnnamedCount(), 2);
    q->Params().Unnamed(0)->SetAsInteger(3);
    q->Params().Unnamed(1)->SetAsInteger(7);
    q->Open();
    QList<qint64> got;
    for (q->First(); !q->Eof(); q->Next())
        got << q->Fields(0)->AsInteger();
    EXPECT_EQ(got, QList<qint64>{7});
    q->Close();

    // A new text keeps the named value by name and the unnamed ones by place.
    q->SetSQLText(QStringLiteral("SELECT N FROM Nums WHERE N >= :LO AND N <= ? ORDER BY N"));
    EXPECT_EQ(q->Params().UnnamedCount(), 1);
    EXPECT_EQ(q->ParamByName(QStringLiteral("lo")).AsInteger(), 5);
    EXPECT_EQ(q->Params().Unnamed(0)->AsInteger(), 3);
    q->Params().Unnamed(0)->SetAsInteger(6);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
}

TEST_F(PlaceholderTest, UnboundPlaceholderIsAnError)
{
    MakeNumbers(3);
    auto q = Query(QStringLiteral("SELECT N FROM Nums WHERE N = ?"));
    EXPECT_THROW(q->Open(), EDatabaseError);
    EXPECT_FALSE(q->Active());
}

TEST_F(PlaceholderTest, UpperKnowsEveryLetter)
{
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {{"abc", "ABC"}, {"éclair", "ÉCLAIR"}, {"straße", "STRASSE"}, {"ǆ-x", "Ǆ-X"}, {"123", "123"},
                 // the ASCII letters' neighbours stay; a letter above ASCII late in the text
                 {"`az{@[AZ", "`AZ{@[AZ"}, {"", ""}, {"smith é", "SMITH É"}};
    for (const auto& c : cases) {
        TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT upper(?)"));
        st.Bind(1, QString::fromUtf8(c.In));
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.Column(0).toString(), QString::fromUtf8(c.Out)) << c.In;
    }
    // Texts either side of the short-text buffer, ASCII and not, and two results alive at once.
    for (const int n : {255, 256, 300}) {
        for (const QString& tail : {QStringLiteral("z"), QStringLiteral("é")}) {
            const QString in = QString(n, QLatin1Char('a')) + tail;
            TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT upper(?) || '|' || upper(?)"));
            st.Bind(1, in);
            st.Bind(2, QStringLiteral("ab"));
            ASSERT_TRUE(st.Step());
            EXPECT_EQ(st.Column(0).toString(), in.toUpper() + QStringLiteral("|AB")) << n;
        }
    }
    TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT upper(NULL) IS NULL, upper(12)"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Column(0).toLongLong(), 1);
    EXPECT_EQ(st.Column(1).toString(), QStringLiteral("12"));
}

} // namespace
