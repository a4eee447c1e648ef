// Operator words of filter values: which word joins the alternatives, the parts it cuts,
// the padding of range ends and the warnings of the operator setters.
#include "controls/filter/FieldOperators.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

namespace {

struct OperatorCase {
    const char* Value;
    const char* OrChar;
    const char* AndChar;
    const char* Operator;        // expected operator
    QStringList Parts;           // expected alternatives
};

class OperatorTable : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorTable, FindsOperatorAndParts)
{
    const OperatorCase& c = GetParam();
    TScriptedScope scripted;
    TdaFieldOperators ops;
    ops.SetOrChar(QString::fromUtf8(c.OrChar));
    ops.SetAndChar(QString::fromUtf8(c.AndChar));
    const QString value = QString::fromUtf8(c.Value);
    EXPECT_EQ(FindOperator(value, ops).Operator, QString::fromUtf8(c.Operator)) << c.Value;
    EXPECT_EQ(ValueParts(value, ops), c.Parts) << c.Value;

    // NextValuePart walks the same parts one by one.
    const QString op = FindOperator(value, ops).Operator;
    QStringList walked;
    int pos = 0;
    while (pos >= 0) {
        const QString part = NextValuePart(value, ops, op, pos);
        if (!part.isEmpty())
            walked << part;
    }
    if (walked.isEmpty())
        walked << QString();
    EXPECT_EQ(walked, c.Parts) << c.Value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, OperatorTable,
    ::testing::Values(
        // the first operator word found decides; the rest stays in its part
        OperatorCase{"a or b and c", "or", "and", "or", {"a", "b and c"}},
        OperatorCase{"a and b or c", "or", "and", "and", {"a", "b or c"}},
        OperatorCase{"smith OR jones", "or", "and", "or", {"smith", "jones"}},
        // a leading operator word is no operator
        OperatorCase{"or smith", "or", "and", "", {"or smith"}},
        OperatorCase{"and", "or", "and", "", {"and"}},
        // a one-character OrChar splits without blanks
        OperatorCase{"5|7|9", "|", "&", "|", {"5", "7", "9"}},
        OperatorCase{"a&b", "|", "&", "&", {"a", "b"}},
        // quoted text is one token: its operator words do not count
        OperatorCase{"\"smith or jones\"", "or", "and", "", {"smith or jones"}},
        OperatorCase{"\"new york\" or boston", "or", "and", "or", {"new york", "boston"}},
        // blanks are collapsed, a trailing operator word adds no empty alternative
        OperatorCase{"  smith   or  ", "or", "and", "or", {"smith"}},
        OperatorCase{"", "or", "and", "", {""}},
        // words that only contain the operator are no operator
        OperatorCase{"oregon orchard", "or", "and", "", {"oregon orchard"}}));

TEST(FilterOperators, PadToSize)
{
    EXPECT_EQ(PadToSize(5, QStringLiteral("ab"), 'z'), QStringLiteral("abzzz"));
    EXPECT_EQ(PadToSize(2, QStringLiteral("abc"), 'z'), QStringLiteral("abc"));
    EXPECT_EQ(PadToSize(5, QStringLiteral("ab"), 0), QStringLiteral("ab"));
    EXPECT_EQ(PadToSize(0, QString(), 'z'), QString());
}

TEST(FilterOperators, SettersTrimAndWarnWhenNotUnique)
{
    TScriptedScope scripted;
    TdaFieldOperators ops;
    ops.SetOrChar(QStringLiteral(" \tOR  "));
    EXPECT_EQ(ops.OrChar(), QStringLiteral("OR"));
    EXPECT_TRUE(scripted.S.Messages.isEmpty());
    ops.SetAndChar(QStringLiteral("or"));   // equal to OrChar ignoring case: stored, warned
    EXPECT_EQ(ops.AndChar(), QStringLiteral("or"));
    EXPECT_EQ(scripted.S.Messages, QStringList{QStringLiteral("Operators do not have a unique value.")});
    ops.SetAndChar(QStringLiteral("and"));
    ops.SetNullChar(QStringLiteral("AND"));
    EXPECT_EQ(scripted.S.Messages.size(), 2);
}

} // namespace
