// Narrowing a table to an index range before the local filter never loses a record the
// record test accepts: mixed-case names and names with characters above "z".
#include "FilterFixture.h"
#include "data/DaTable.h"

namespace {

// Opens a Names table with a chosen index and checks that any index range taken before the local
// filter keeps the same records as no optimisation at all.
class FilterNarrowingTest : public FilterTest {
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        Exec("CREATE TABLE Names (Id INTEGER PRIMARY KEY, Name VARCHAR(10), Qty INTEGER)");
        // There is one case-insensitive and one case-sensitive index on Name, so narrowing is
        // checked against both sort orders.
        Exec("CREATE INDEX NameCI ON Names (Name COLLATE NOCASE)");
        Exec("CREATE INDEX NameCS ON Names (Name)");
        Exec("CREATE INDEX NamesByQty ON Names (Qty)");
        const char* names[] = {"apple", "Apple", "APPLE", "apricot", "\u00c1bc", "abc~", "ab{", "abz", "ab\u00ff",
                               "ac",    "b",     "AB",    "ab",      "smith",  "Smith", "SMITH", "sm~x", "sm\u00ffa",
                               "Zed",   "zed",   "a_b",   "a%b",     "null",   ""};
        int id = 1;
        for (const char* n : names) {
            // Bound parameters let accented text and symbols go in without escaping.
            TSqlStatement st(Db->Connection().Handle(), QStringLiteral("INSERT INTO Names VALUES (?, ?, ?)"));
            st.Bind(1, qint64(id));
            st.Bind(2, QString::fromUtf8(n));
            // This spreads quantities over 0 to 16 with repeats. For example, id 1 gives 3, id 6
            // gives 18 % 17 = 1, and id 24 gives 72 % 17 = 4.
            st.Bind(3, qint64(id * 3 % 17));
            st.Step();
            ++id;
        }
        Exec("INSERT INTO Names VALUES (99, NULL, NULL)");
    }
    // The table and dialog are rebuilt on every call, so no filter or range from an earlier call
    // remains. RangeApplied reports whether an index range was actually used.
    QList<qint64> Apply(const TdaFieldInfo& c, TdaFilterOptimization opt, const QString& index, bool* narrowed = nullptr)
    {
        Dialog.reset();
        Source.SetDataSet(nullptr);
        Names = Table(QStringLiteral("Names"), index);
        Names->Open();
        Source.SetDataSet(Names.get());
        Dialog = std::make_unique<TdaFilterDialog>();
        Dialog->SetDataSource(&Source);
        Dialog->FilterOptimization = opt;
        Dialog->SetCriteria({c});
        EXPECT_TRUE(Dialog->ApplyCriteria());
        if (narrowed)
            *narrowed = Dialog->RangeApplied();
        QList<qint64> ids = Ids(Names.get());
        // Sorting makes the comparison independent of the order of the index used.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void TearDown() override
    {
        Dialog.reset();
        Source.SetDataSet(nullptr);
        Names.reset();
        FilterTest::TearDown();
    }
    std::unique_ptr<TdaTable> Names;
};

// Each criterion's baseline comes from fdNone with no index. Every index configuration must then
// return exactly the same ids.
TEST_F(FilterNarrowingTest, NeverLosesARecordTheTestAccepts)
{
    const QList<TdaFieldInfo> criteria = {
        Value("Name", fdMatchStart, "ab"),       Value("Name", fdMatchStart, "ab", true),
        Value("Name", fdMatchStart, "AB"),       Value("Name", fdMatchStart, "sm"),
        Value("Name", fdMatchStart, "SM", true), Value("Name", fdMatchStart, "a_"),
        Value("Name", fdMatchExact, "apple"),    Value("Name", fdMatchExact, "Apple", true),
        Value("Name", fdMatchExact, "null"),     Value("Name", fdMatchExact, "ab or zed"),
        Value("Name", fdMatchAny, "b"),          Range("Name", "a", "b"),
        Range("Name", "a", "b", true),           Range("Name", "ab", "", true),
        Range("Name", "", "sm", true),           Range("Qty", "3", "9"),
        Value("Qty", fdMatchExact, "6"),         Value("Name", fdMatchStart, "\u00e1"),
    };
    // The configurations are the two Name indexes as the active index, all indexes with none
    // active, and the Qty index as the active index.
    const struct {
        TdaFilterOptimization Opt;
        const char* Index;
    } configs[] = {{fdUseActiveIndex, "NameCI"}, {fdUseActiveIndex, "NameCS"}, {fdUseAllIndexes, ""},
                   {fdUseActiveIndex, "NamesByQty"}};
    int narrowings = 0;
    for (const TdaFieldInfo& c : criteria) {
        const QList<qint64> expected = Apply(c, fdNone, QString());
        for (const auto& cfg : configs) {
            bool narrowed = false;
            EXPECT_EQ(Apply(c, cfg.Opt, QString::fromLatin1(cfg.Index), &narrowed), expected)
                << c.FilterValue.toStdString() << c.MinValue.toStdString() << ".." << c.MaxValue.toStdString()
                << (c.CaseSensitive ? " case" : "") << " opt " << int(cfg.Opt) << " " << cfg.Index;
            narrowings += narrowed ? 1 : 0;
        }
    }
    // This guards against a pass in which no range was ever applied, which would make the
    // comparisons trivial.
    EXPECT_GT(narrowings, 10);   // the ranges were really applied in many of the cases

    // The case named in the dialog's description: a start match narrows on the name index.
    bool narrowed = false;
    EXPECT_EQ(Apply(Value("Name", fdMatchStart, "sm"), fdUseActiveIndex, QStringLiteral("NameCI"), &narrowed),
              (QList<qint64>{14, 15, 16, 17, 18}));
    EXPECT_TRUE(narrowed);
    // The record count of the narrowed table agrees with the five ids.
    EXPECT_EQ(Names->RecordCount(), 5);
}

} // namespace
