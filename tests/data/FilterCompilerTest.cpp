// The filter-expression compiler: the block byte for byte, typed constants under the pinned
// regional settings, tree shapes, and texts that must be refused.
#include "data/FilterCompiler.h"
#include "platform/db/FilterExpression.h"
#include "tests/data/DaFixture.h"

#include <QtEndian>

namespace {

class FilterCompilerTest : public DaTest {
protected:
    void SetUp() override
    {
        DaTest::SetUp();
        Exec("CREATE TABLE Kinds (Qty INTEGER, Name VARCHAR(40), Price FLOAT, Paid BOOLEAN, Born DATE, At TIME, "
             "Stamp TIMESTAMP, Cost BCD(10,2), Code SMALLINT, A VARCHAR(5), B VARCHAR(5), C VARCHAR(5), D VARCHAR(5), "
             "Notes MEMO)");
        T = Table(QStringLiteral("Kinds"));
        T->Open();
    }
    std::unique_ptr<TdaTable> T;
    TFormatSettingsGuard Settings;   // the pinned settings: m/d/yyyy, '.', AM/PM
};

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

TEST_F(FilterCompilerTest, QtyGreaterThanTenIsWrittenByteForByte)
{
    const QByteArray block = CompileFilterText(QStringLiteral("Qty > 10"), T.get());
    ASSERT_EQ(block.size(), 14 * 3 + 1010);
    const QByteArray expected = Hex("0100" "3c00" "0300" "0a00" "3400"          // version, 60, 3 nodes, 10, 52
                                    "02000000" "05000000" "1c00" "0e00" "0000"  // slot 0: ">" over 28 and 14
                                    "05000000" "0e000000" "0600" "0400" "0400"  // slot 1: integer, 4 bytes at 4
                                    "04000000" "0d000000" "0100" "0000" "0000"  // slot 2: field 1, name at 0
                                    "51747900" "0a000000");                     // "Qty" 0, 10
    EXPECT_EQ(block.left(60).toHex(), expected.toHex());
    EXPECT_EQ(block.mid(60), QByteArray(block.size() - 60, '\0'));
}

// Slot 1 of "<field> <op> <constant>" is the constant; its value follows the field's name.
TEST_F(FilterCompilerTest, ConstantsTakeTheTypeOfTheFieldOnTheLeft)
{
    struct Case {
        const char* text;
        int type;
        const char* value;   // hex of the literal bytes
    };
    const Case cases[] = {
        {"Name = \"Smith\"", 1, "536d69746800"},
        {"Name = Smith Jones", 1, "536d697468204a6f6e657300"},   // the identifier runs over the blank
        {"Name = 10", 1, "313000"},
        {"Paid = \"T\"", 4, "ffff"},
        {"Paid = true", 4, "ffff"},
        {"Paid = yes", 4, "0000"},
        {"Born = \"1/2/2026\"", 2, "22490b00"},                      // day 739618 from 0001-01-01
        {"At = \"10:30:15 AM\"", 10, "d8024102"},                     // 37,815,000 ms
        {"Stamp = \"1/2/2026 10:30 AM\"", 11, "002080ca4a0fcd42"},   // ms as a double
        {"Stamp = \"1/2/2026\"", 11, "00001caa490fcd42"},
        {"Price < 2.5", 7, "0000000000000440"},
        {"Qty > -5", 6, "fbffffff"},
        {"Code = 7", 5, "0700"},
        // Precision 32, sign and scale, 32 digits packed in 16 bytes, 16 bytes unused.
        {"Cost >= 12.34", 8, "2002" "0000000000000000000000000000" "1234" "00000000000000000000000000000000"},
        {"Cost < -12", 8, "2082" "0000000000000000000000000000" "1200" "00000000000000000000000000000000"},
        {"Cost > 0.5", 8, "2002" "0000000000000000000000000000" "0050" "00000000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray block = CompileFilterText(QString::fromUtf8(c.text), T.get());
        ASSERT_FALSE(block.isEmpty());
        const int slot1 = 10 + 14;
        const int literalStart = qFromLittleEndian<quint16>(block.constData() + 8);
        const int nameBytes = qFromLittleEndian<quint16>(block.constData() + 10 + 28 + 10) == 0
            ? int(qstrlen(block.constData() + literalStart)) + 1
            : -1;
        EXPECT_EQ(qFromLittleEndian<quint32>(block.constData() + slot1), 5u);
        EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + slot1 + 8), c.type);
        const int size = qFromLittleEndian<quint16>(block.constData() + slot1 + 10);
        EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + slot1 + 12), nameBytes);
        EXPECT_EQ(block.mid(literalStart + nameBytes, size).toHex(), Hex(c.value).toHex());
        EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 2), literalStart + nameBytes + size);
    }
}

TEST_F(FilterCompilerTest, DecimalSeparatorFollowsTheRegionalSettings)
{
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    const QByteArray block = CompileFilterText(QStringLiteral("Price < 2,5"), T.get());
    ASSERT_FALSE(block.isEmpty());
    EXPECT_EQ(block.mid(52 + 6, 8).toHex(), Hex("0000000000000440").toHex());
    // With ',' as separator "2.5" is no number: the text left over refuses the filter.
    EXPECT_TRUE(CompileFilterText(QStringLiteral("Price < 2.5"), T.get()).isEmpty());
}

TEST_F(FilterCompilerTest, TreeShapes)
{
    struct Case {
        const char* text;
        const char* tree;
    };
    const Case cases[] = {
        {"A = 1 OR B = 2 AND C = 3", "(((A = 1) OR (B = 2)) AND (C = 3))"},    // one precedence, from the left
        {"A = 1 AND (B = 2 OR C = 3)", "((A = 1) AND ((B = 2) OR (C = 3)))"},
        {"a = 1 or b = 2", "((a = 1) or (b = 2))"},
        {"(A) / (B) / (C) > (D)", "((A / (B / C)) > D)"},                       // "/" from the right
        {"(A) - (B) - (C) > (D)", "(((A - B) - C) > D)"},                       // "-" from the left
        {"(A) + (B) * (C) <> (D)", "((A + (B * C)) <> D)"},
        {"Name = Smith Jones", "(Name = Smith Jones)"},                         // one constant
        {"Name=\"x y\"", "(Name = \"x y\")"},
        {"Qty>=10", "(Qty >= 10)"},
        {"Qty > 10 AND Price < 2.5", "((Qty > 10) AND (Price < 2.5))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto root = ParseFilterText(QString::fromUtf8(c.text), T.get());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(FilterTreeText(root.get()), QString::fromUtf8(c.tree));
    }
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
}

TEST_F(FilterCompilerTest, FieldNodesCountFieldNodesAndNameTheirField)
{
    // "(Qty) * (2) > (Price)": the right side of ">" has a computed left side, so it is a field.
    const QByteArray block = CompileFilterText(QStringLiteral("(Qty) * (2) > (Price)"), T.get());
    ASSERT_FALSE(block.isEmpty());
    EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 4), 5);
    // Written children first: Qty (field 1) in slot 4, 2 in slot 3, "*" in 2, Price (field 2) in 1.
    const char* slot1 = block.constData() + 10 + 14;
    EXPECT_EQ(qFromLittleEndian<quint32>(slot1), 4u);
    EXPECT_EQ(qFromLittleEndian<quint16>(slot1 + 8), 2);
    const int literalStart = qFromLittleEndian<quint16>(block.constData() + 8);
    EXPECT_EQ(QByteArray(block.constData() + literalStart + qFromLittleEndian<quint16>(slot1 + 10)), "Price");
}

TEST_F(FilterCompilerTest, RefusedTextsGiveNoBlock)
{
    struct Case {
        QString text;
        QString message;   // the compiler's own warning, '' for none
    };
    QString deep(100000, QLatin1Char('('));
    deep += QStringLiteral("Qty > 1");
    QString chain = QStringLiteral("(Qty)");
    for (int i = 0; i < 5000; ++i)
        chain += QStringLiteral(" / (Qty)");
    chain += QStringLiteral(" > (Price)");
    QString ors = QStringLiteral("Qty = 1");
    for (int i = 0; i < 3000; ++i)
        ors += QStringLiteral(" OR Qty = 1");
    QString constants;
    for (int i = 0; i < 50; ++i)   // 2,000 characters of constants, each within a leaf's 64
        constants += (i ? QStringLiteral(" OR ") : QString()) + QStringLiteral("Name = \"") + QString(38, QLatin1Char('x'))
            + QLatin1Char('"');
    const Case cases[] = {
        {QStringLiteral("10 < Qty"), QStringLiteral("Field not found in Table. \r10")},
        {QStringLiteral("Nope = 1"), QStringLiteral("Field not found in Table. \rNope")},
        {QStringLiteral("(Qty > 10"), QString()},
        {QStringLiteral("Name = \"Smith"), QString()},
        {QStringLiteral("Qty => 5"), QString()},            // no longer the lone field Qty
        {QStringLiteral("Qty == 5"), QString()},
        {QStringLiteral("Qty"), QString()},                 // a field alone is no condition
        {QStringLiteral("(Qty) * (2)"), QString()},
        {QStringLiteral("Qty > 10 Price"), QString()},
        {QStringLiteral("Qty > 10 )"), QString()},
        {QStringLiteral("A = x OR B = y"), QString()},      // the constant "x OR B" swallows the OR
        {QStringLiteral("Qty >"), QString()},
        {QStringLiteral("("), QString()},
        {QStringLiteral(""), QString()},
        {deep, QString()},
        {chain, QString()},
        {ors, QString()},
        {constants, QStringLiteral("Filter text too long.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(60).toStdString());
        Scripted.S.Messages.clear();
        EXPECT_TRUE(CompileFilterText(c.text, T.get()).isEmpty());
        EXPECT_EQ(Scripted.S.Messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(FilterCompilerTest, ConstantsThatDoNotConvertRaise)
{
    const char* texts[] = {
        "Price > Qty * 2",         // the identifier "Qty * 2" read as a number
        "Qty > 10.5",
        "Qty > 99999999999",
        "Code = 40000",
        "Born = \"2/30/2026\"",
        "At = \"25:00\"",
        "Cost > abc",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(CompileFilterText(QString::fromUtf8(text), T.get()), EConvertError);
    }
}

TEST_F(FilterCompilerTest, EveryCompiledBlockIsOneTheEngineAccepts)
{
    const char* texts[] = {
        "Qty > 10", "Name = \"Smith\" OR Paid = T", "Born >= \"1/1/2020\" AND At < \"12:00\"",
        "Stamp <> \"1/2/2026 10:30 AM\"", "Cost <= 12.34", "(Qty) * (2) > (Price)", "Code = 7 AND (A = \"x\" OR B = \"y\")",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        QString error;
        EXPECT_NE(TFilterExpression::Build(CompileFilterText(QString::fromUtf8(text), T.get()), T.get(), &error), nullptr)
            << error.toStdString();
    }
}

}
