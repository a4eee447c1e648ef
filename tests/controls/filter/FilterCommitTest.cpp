// The check and store of the filter window's entry, and the summary rows.
#include "controls/filter/FilterCommit.h"
#include "controls/filter/FilterSummary.h"
#include "data/IntlTexts.h"

#include <gtest/gtest.h>

namespace {

// Builds a field of the given type; the tilde in the label is kept as typed, and a stored
// criterion copies this label unchanged (see the check on "The~Field" below).
TdaDBFieldInfo FieldOf(TFieldType type)
{
    TdaDBFieldInfo f;
    f.FieldName = QStringLiteral("F");
    f.DisplayLabel = QStringLiteral("The~Field");
    f.DataType = type;
    return f;
}

// One table row: RangePage decides whether the entry came from the range page, where MinValue and
// MaxValue are checked, or the value page. Expected also drives the list-size and Modified checks
// in the loop.
struct CommitCase {
    const char* Name;
    TFieldType Type;
    bool RangePage;
    const char* Value;
    const char* Min;
    const char* Max;
    TCommitResult Expected;
};

TEST(FilterCommit, ChecksEachPieceAndBound)
{
    // Each piece split off by "or" is checked on its own. "5or7" fails because "or" cuts only as a
    // separate word. "40000" is over the smallint limit. "1,5" is refused as a float. "13/45/2026"
    // has neither a valid month nor a valid day in either order. On the range page a bad Value
    // still gives BadValue, so Value is checked there too. A blank entry gives Unchanged.
    const CommitCase cases[] = {
        {"abc on an integer field", ftInteger, false, "abc", "", "", TCommitResult::BadValue},
        {"integers or", ftInteger, false, "5 or 7", "", "", TCommitResult::Stored},
        {"the null word passes", ftSmallint, false, "5 OR NULL", "", "", TCommitResult::Stored},
        {"a bad second piece", ftInteger, false, "5 or x", "", "", TCommitResult::BadValue},
        {"or inside a word does not cut", ftInteger, false, "5or7", "", "", TCommitResult::BadValue},
        {"smallint out of range", ftSmallint, false, "40000", "", "", TCommitResult::BadValue},
        {"float", ftFloat, false, "1.5", "", "", TCommitResult::Stored},
        {"float with a comma", ftFloat, false, "1,5", "", "", TCommitResult::BadValue},
        {"date", ftDate, false, "1/2/2026", "", "", TCommitResult::Stored},
        {"no such date", ftDate, false, "13/45/2026", "", "", TCommitResult::BadValue},
        {"text takes anything", ftString, false, "x' or 1=1", "", "", TCommitResult::Stored},
        {"bad range start", ftInteger, true, "", "abc", "9", TCommitResult::BadMin},
        {"bad range end", ftInteger, true, "", "1", "1.5", TCommitResult::BadMax},
        {"date range", ftDate, true, "", "1/1/2020", "12/31/2020", TCommitResult::Stored},
        {"a bad value on the value page counts on the range page too", ftInteger, true, "abc", "1", "", TCommitResult::BadValue},
        {"nothing typed, nothing stored", ftInteger, false, "", "", "", TCommitResult::Unchanged},
    };
    // Each case starts from an empty list, so a Stored result must leave exactly one criterion and
    // every other result none.
    for (const CommitCase& c : cases) {
        QList<TdaFieldInfo> criteria;
        TFilterEntry e;
        e.RangePage = c.RangePage;
        e.Value = QString::fromUtf8(c.Value);
        e.MinValue = QString::fromUtf8(c.Min);
        e.MaxValue = QString::fromUtf8(c.Max);
        // Default operators apply here, so the "or" word splits in either case ("5 or 7" and "5 OR
        // NULL").
        const TCommitOutcome out = CommitFilterEntry(criteria, FieldOf(c.Type), e, TdaFieldOperators{});
        EXPECT_EQ(out.Result, c.Expected) << c.Name;
        EXPECT_EQ(criteria.size(), c.Expected == TCommitResult::Stored ? 1 : 0) << c.Name;
        // Modified is true only when something was stored; an Unchanged or refused entry leaves it
        // false.
        EXPECT_EQ(out.Modified, c.Expected == TCommitResult::Stored) << c.Name;
    }
}

// The steps run in sequence on one list, each working on the criterion the step before it left.
TEST(FilterCommit, StoresUpdatesAndRemoves)
{
    QList<TdaFieldInfo> criteria;
    TFilterEntry e;
    e.RangePage = true;
    e.MinValue = QStringLiteral("5");
    e.CaseSensitive = true;
    // A range entry with only a lower bound is enough to store, and the stored criterion takes the
    // range match type.
    EXPECT_EQ(CommitFilterEntry(criteria, FieldOf(ftInteger), e, {}).Result, TCommitResult::Stored);
    ASSERT_EQ(criteria.size(), 1);
    EXPECT_EQ(criteria[0].MatchType, fdMatchRange);
    EXPECT_EQ(criteria[0].DisplayLabel, QStringLiteral("The~Field"));
    // The same entry again changes nothing.
    const TCommitOutcome again = CommitFilterEntry(criteria, FieldOf(ftInteger), e, {});
    EXPECT_EQ(again.Result, TCommitResult::Unchanged);
    EXPECT_FALSE(again.Modified);
    // The value page's match type replaces the range.
    e.RangePage = false;
    e.Value = QStringLiteral("7");
    e.ValueMatch = fdMatchExact;
    EXPECT_EQ(CommitFilterEntry(criteria, FieldOf(ftInteger), e, {}).Result, TCommitResult::Stored);
    EXPECT_EQ(criteria[0].MatchType, fdMatchExact);
    // Both bounds and the value cleared: the criterion goes.
    e = TFilterEntry{};
    const TCommitOutcome removed = CommitFilterEntry(criteria, FieldOf(ftInteger), e, {});
    EXPECT_EQ(removed.Result, TCommitResult::Removed);
    EXPECT_TRUE(removed.Modified);
    EXPECT_TRUE(criteria.isEmpty());
}

// OrPieces splits on the operators' or-character and trims each piece: "5|7 | 9" gives three
// pieces whether or not blanks surround the bar. With the default word, the "or" inside "oregon"
// does not cut.
TEST(FilterCommit, OrPiecesWithAOneCharacterOrChar)
{
    TdaFieldOperators ops;
    ops.SetOrChar(QStringLiteral("|"));
    EXPECT_EQ(OrPieces(QStringLiteral("5|7 | 9"), ops), (QStringList{"5", "7", "9"}));
    EXPECT_EQ(OrPieces(QStringLiteral("oregon OR ohio"), TdaFieldOperators{}), (QStringList{"oregon", "ohio"}));
}

// Each criterion gives a row of label, match-type text and value text. The tilde is dropped from
// the label, and an empty label falls back to FieldName ("Qty"). NonMatching prefixes NOT and puts
// brackets round a value that has or-pieces. A range shows ">=lo, <=hi", leaving out a bound that
// is empty.
TEST(FilterSummary, RowsPerCriterion)
{
    // Default texts, which supply the English match-type names expected below.
    TdaFilterDialogIntl texts;
    auto value = [](const char* label, TdaFilterMatchType m, const char* v, bool nonMatching = false) {
        TdaFieldInfo c;
        c.DisplayLabel = QString::fromUtf8(label);
        c.MatchType = m;
        c.FilterValue = QString::fromUtf8(v);
        c.NonMatching = nonMatching;
        return c;
    };
    auto range = [](const char* lo, const char* hi) {
        TdaFieldInfo c;
        c.FieldName = QStringLiteral("Qty");
        c.MatchType = fdMatchRange;
        c.MinValue = QString::fromUtf8(lo);
        c.MaxValue = QString::fromUtf8(hi);
        return c;
    };
    const QList<QStringList> rows = FilterSummaryRows(
        {value("Last~Name", fdMatchStart, "smi"), value("City", fdMatchExact, "Boston", true),
         value("City", fdMatchAny, "a or b", true), range("1", "9"), range("1", ""), range("", "9")},
        TdaFieldOperators{}, texts);
    EXPECT_EQ(rows, (QList<QStringList>{{"Last Name", "Partial Match at Beginning", "smi"},
                                        {"City", "Exact Match", "NOT Boston"},
                                        {"City", "Partial Match Anywhere", "NOT (a or b)"},
                                        {"Qty", "By Range", ">=1, <=9"},
                                        {"Qty", "By Range", ">=1"},
                                        {"Qty", "By Range", "<=9"}}));
    // A doubled ampersand becomes one literal "&", and a single accelerator "&" is removed.
    EXPECT_EQ(StripAccelerator(QStringLiteral("Save && &Close")), QStringLiteral("Save & Close"));
}

} // namespace
