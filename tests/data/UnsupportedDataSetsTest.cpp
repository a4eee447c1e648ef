// Query-by-example and stored procedures: the settings and the variable substitution are
// kept; running them fails with a clear message and changes nothing.
#include "data/DaQBE.h"
#include "data/DaStoredProc.h"
#include "tests/data/DaFixture.h"

namespace {

class UnsupportedTest : public DaTest {};

TEST(QBEVariablesTest, SubstitutionTable)
{
    struct Case {
        QStringList lines, names, values, expected;
    };
    const Case cases[] = {
        // Unmatched ~names become one blank, in any case; lines without "~" stay as they are.
        {{"Items | Region |", "       | ~Region |"}, {}, {}, {"Items | Region |", "       |   |"}},
        {{"a ~REGION b"}, {"region"}, {"West"}, {"a West b"}},
        // Variables go from the last to the first: "~ab" is taken before "~a".
        {{"~a ~ab"}, {"a", "ab"}, {"1", "2"}, {"1 2"}},
        {{"~a ~ab"}, {"ab", "a"}, {"2", "1"}, {"1 1b"}},
        // A value is put in once, not searched again.
        {{"x ~a y"}, {"a"}, {"~a"}, {"x   y"}},
        {{"~x_1#2!rest"}, {}, {}, {" !rest"}},
        {{"~"}, {}, {}, {" "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituteQBEVariables(c.lines, c.names, c.values), c.expected) << c.lines.join(QLatin1Char('/')).toStdString();
    // Values are cut at 255 characters.
    const QStringList long1 = SubstituteQBEVariables({"~v"}, {"v"}, {QString(300, QLatin1Char('x'))});
    EXPECT_EQ(long1.first().size(), 255);
}

TEST_F(UnsupportedTest, QBEAndStoredProceduresFailClearly)
{
    const QStringList before = Rows(QStringLiteral("Items"));
    TdaQBE qbe;
    qbe.SetSessionName(QStringLiteral("DaSession"));
    qbe.SetDatabaseName(QStringLiteral("dadb"));
    TStringList text;
    text.SetText(QStringLiteral("Items | Name |\nDELETE | |"));
    qbe.SetQBE(text);
    try {
        qbe.Open();
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Query-by-example is not supported by this database."));
    }
    EXPECT_FALSE(qbe.Active());
    EXPECT_TRUE(qbe.AuxiliaryTables);
    EXPECT_TRUE(qbe.BlankAsZero);

    TdaStoredProc proc;
    proc.SetSessionName(QStringLiteral("DaSession"));
    proc.SetDatabaseName(QStringLiteral("dadb"));
    proc.SetStoredProcName(QStringLiteral("DropEverything"));
    proc.Params().CreateParam(QStringLiteral("x")).SetAsInteger(1);
    for (auto run : {std::function<void()>([&] { proc.Open(); }), std::function<void()>([&] { proc.ExecProc(); })}) {
        try {
            run();
            ADD_FAILURE();
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Stored procedures are not supported by this database."));
        }
    }
    EXPECT_FALSE(proc.Active());
    EXPECT_EQ(Rows(QStringLiteral("Items")), before);
}

}  // namespace
