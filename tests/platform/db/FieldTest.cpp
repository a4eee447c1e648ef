/*
 * Tests field types: reading a type and size from an SQL declaration and writing it back, which
 * class each type creates and which characters a type accepts. It also tests converting values to
 * and from text on a real row. FieldValueTest makes a table with one row in which only S has a
 * value and leaves it in edit mode, so tests can write every column. The tests also cover refusing
 * bad values, nulls, display properties, moving a field's index and keeping blob and memo bytes
 * through a post and refresh.
 */
#include "DbFixture.h"
#include "platform/db/Field.h"
#include "platform/StringList.h"

TEST(FieldTypes, DeclaredTypesGiveTypeAndSize)
{
    struct Case { const char* decl; TFieldType type; int size; };
    // Matching ignores case and spaces inside the parentheses. For BCD(18,4) the size kept is 4,
    // and types with no length give 0. An empty declaration is unknown.
    const Case cases[] = {
        {"VARCHAR(50)", ftString, 50}, {"varchar ( 10 )", ftString, 10}, {"CHAR(1)", ftString, 1},
        {"SMALLINT", ftSmallint, 0}, {"INTEGER", ftInteger, 0}, {"INT", ftInteger, 0}, {"WORD", ftWord, 0},
        {"BOOLEAN", ftBoolean, 0}, {"FLOAT", ftFloat, 0}, {"DOUBLE", ftFloat, 0}, {"CURRENCY", ftCurrency, 0},
        {"BCD(18,4)", ftBCD, 4}, {"DATE", ftDate, 0}, {"TIME", ftTime, 0}, {"TIMESTAMP", ftDateTime, 0},
        {"BYTES(8)", ftBytes, 8}, {"VARBYTES(16)", ftVarBytes, 16}, {"AUTOINC", ftAutoInc, 0},
        {"BLOB", ftBlob, 0}, {"TEXT", ftMemo, 0}, {"MEMO", ftMemo, 0}, {"GRAPHIC", ftGraphic, 0}, {"", ftUnknown, 0},
    };
    for (const auto& c : cases) {
        // -1 is never a valid size, so the check below proves TypeFromDecl always writes the size.
        int size = -1;
        EXPECT_EQ(TField::TypeFromDecl(QString::fromLatin1(c.decl), size), c.type) << c.decl;
        EXPECT_EQ(size, c.size) << c.decl;
        if (c.type != ftUnknown) {
            int again = -1;
            // The declaration DeclForType produces must read back as the same type.
            EXPECT_EQ(TField::TypeFromDecl(TField::DeclForType(c.type, c.size), again), c.type) << c.decl;
        }
    }
}

TEST(FieldTypes, ClassTree)
{
    auto d = TField::Create(ftDate);
    auto t = TField::Create(ftTime);
    auto m = TField::Create(ftMemo);
    EXPECT_NE(dynamic_cast<TDateTimeField*>(d.get()), nullptr);
    EXPECT_NE(dynamic_cast<TDateField*>(d.get()), nullptr);
    EXPECT_NE(dynamic_cast<TDateTimeField*>(t.get()), nullptr);
    EXPECT_NE(dynamic_cast<TBlobField*>(m.get()), nullptr);
    // A smallint field is created as an integer field subclass.
    EXPECT_NE(dynamic_cast<TIntegerField*>(TField::Create(ftSmallint).get()), nullptr);
}

TEST(FieldTypes, IsValidChar)
{
    auto i = TField::Create(ftInteger);
    auto f = TField::Create(ftFloat);
    auto s = TField::Create(ftString, 10);
    EXPECT_TRUE(i->IsValidChar(QLatin1Char('7')));
    // A minus sign is accepted for integers, but a decimal point is not; floats accept both the
    // point and an exponent letter.
    EXPECT_TRUE(i->IsValidChar(QLatin1Char('-')));
    EXPECT_FALSE(i->IsValidChar(QLatin1Char('.')));
    EXPECT_FALSE(i->IsValidChar(QLatin1Char('a')));
    EXPECT_TRUE(f->IsValidChar(QLatin1Char('.')));
    EXPECT_TRUE(f->IsValidChar(QLatin1Char('E')));
    // String fields accept non-ASCII letters.
    EXPECT_TRUE(s->IsValidChar(QChar(0x00E9)));
}

class FieldValueTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE T (S VARCHAR(5), I INTEGER, SI SMALLINT, W WORD, B BOOLEAN, F FLOAT, "
                            "C CURRENCY, D DATE, TM TIME, DT TIMESTAMP, M TEXT, BL BLOB)"));
        // Only S is given a value, so every other column starts null.
        Exec(QStringLiteral("INSERT INTO T (S) VALUES ('x')"));
        T = Table(QStringLiteral("T"));
        T->Open();
        // Left in edit mode so each test can set values without calling Edit itself.
        T->Edit();
    }
    std::unique_ptr<TTable> T;
};

TEST_F(FieldValueTest, TypesFromDeclarations)
{
    EXPECT_EQ(T->FieldByName("S")->DataType(), ftString);
    EXPECT_EQ(T->FieldByName("S")->Size(), 5);
    EXPECT_EQ(T->FieldByName("D")->DataType(), ftDate);
    // Field names are matched without regard to case.
    EXPECT_EQ(T->FieldByName("m")->DataType(), ftMemo);   // names without case
    EXPECT_THROW(T->FieldByName("nope"), EDatabaseError);
}

TEST_F(FieldValueTest, TextConversionsRoundTrip)
{
    struct Case { const char* field; const char* in; const char* out; };
    // Each case sets a field from text and reads it back. Booleans accept words such as "yes" and
    // "F" but show as True and False. Dates show as month/day/year whether typed that way or as
    // ISO. Timestamps show on a 12-hour clock, and memo text keeps its CRLF line break.
    const Case cases[] = {
        {"S", "abc", "abc"}, {"I", "-42", "-42"}, {"SI", "32767", "32767"}, {"W", "65535", "65535"},
        {"B", "yes", "True"}, {"B", "F", "False"}, {"F", "2.5", "2.5"}, {"C", "3.1", "3.1"},
        {"D", "1/2/2026", "1/2/2026"}, {"D", "2026-12-31", "12/31/2026"}, {"TM", "3:04:05 PM", "3:04:05 PM"},
        {"DT", "2/3/2024 13:14:15", "2/3/2024 1:14:15 PM"}, {"M", "line1\r\nline2", "line1\r\nline2"},
    };
    for (const auto& c : cases) {
        TField* f = T->FieldByName(QString::fromLatin1(c.field));
        f->SetAsString(QString::fromLatin1(c.in));
        EXPECT_EQ(f->AsString(), QString::fromLatin1(c.out)) << c.field << " " << c.in;
    }
    // A date field stores its value as an ISO string even though AsString shows month/day/year.
    EXPECT_EQ(T->FieldByName("D")->Value().toString(), QStringLiteral("2026-12-31"));   // ISO storage
    EXPECT_EQ(T->FieldByName("C")->DisplayText(), QStringLiteral("$3.10"));
    EXPECT_EQ(T->FieldByName("M")->DisplayText(), QStringLiteral("(MEMO)"));
}

TEST_F(FieldValueTest, BadValuesAreRefusedAndLeaveTheFieldUnchanged)
{
    struct Case { const char* field; const char* in; };
    // Each value is either too long for the size, not a number, outside the type's range (smallint
    // over 32767, negative word), in a malformed format or a bad date, or has a time where only a
    // date may go.
    const Case cases[] = {
        {"S", "toolong"}, {"I", "12a"}, {"SI", "40000"}, {"W", "-1"}, {"B", "maybe"}, {"F", "1,5"},
        {"D", "13/40/2020"}, {"TM", "25:00"}, {"D", "1/2/2020 3:00"},
    };
    for (const auto& c : cases) {
        TField* f = T->FieldByName(QString::fromLatin1(c.field));
        const QVariant before = f->Value();
        // Caught as the common base Exception, since the cases can raise different error classes.
        EXPECT_THROW(f->SetAsString(QString::fromLatin1(c.in)), Exception) << c.field << " " << c.in;
        // A refused value must leave the previous value in place.
        EXPECT_EQ(f->Value(), before) << c.field;
    }
    try {
        T->FieldByName("S")->SetAsString(QStringLiteral("123456"));
        FAIL();
    } catch (const EDatabaseError& e) {
        // The error text quotes the field's name.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'S'"))) << e.what();
    }
}

TEST_F(FieldValueTest, NumbersAndNulls)
{
    TField* i = T->FieldByName("I");
    EXPECT_TRUE(i->IsNull());
    // A null integer reads as 0 and as an empty string.
    EXPECT_EQ(i->AsInteger(), 0);
    EXPECT_EQ(i->AsString(), QString());
    i->SetAsInteger(7);
    EXPECT_DOUBLE_EQ(i->AsFloat(), 7.0);
    i->Clear();
    EXPECT_TRUE(i->IsNull());
    T->FieldByName("S")->SetAsString(QString());
    // Setting an empty string makes the field null.
    EXPECT_TRUE(T->FieldByName("S")->IsNull());   // an empty string is a blank field
    T->FieldByName("B")->SetAsBoolean(true);
    EXPECT_TRUE(T->FieldByName("B")->AsBoolean());
    T->FieldByName("DT")->SetAsDateTime(EncodeDate(2020, 2, 29) + EncodeTime(23, 59, 58, 0));
    EXPECT_DOUBLE_EQ(T->FieldByName("DT")->AsDateTime(), EncodeDate(2020, 2, 29) + EncodeTime(23, 59, 58, 0));
    T->Post();
    T->Refresh();
    // After posting and re-reading the row, the timestamp is stored as "yyyy-MM-dd HH:mm:ss".
    EXPECT_EQ(T->FieldByName("DT")->Value().toString(), QStringLiteral("2020-02-29 23:59:58"));
    EXPECT_TRUE(T->FieldByName("B")->AsBoolean());
}

TEST_F(FieldValueTest, DisplayPropertiesAndIndex)
{
    TField* s = T->FieldByName("S");
    EXPECT_EQ(s->DisplayLabel(), QStringLiteral("S"));
    s->SetDisplayLabel(QStringLiteral("Short"));
    EXPECT_EQ(s->DisplayLabel(), QStringLiteral("Short"));
    // The display width follows the declared size of 5.
    EXPECT_EQ(s->DisplayWidth(), 5);
    EXPECT_EQ(s->Index(), 0);
    // Moving S to position 3 reorders the field list, so Fields(3) now returns it.
    s->SetIndex(3);
    EXPECT_EQ(T->Fields(3), s);
    EXPECT_EQ(s->Index(), 3);
    // Numeric fields align to the right.
    EXPECT_EQ(T->FieldByName("I")->Alignment(), taRightJustify);
}

TEST_F(FieldValueTest, BlobsAndMemosKeepTheirBytes)
{
    auto* blob = dynamic_cast<TBlobField*>(T->FieldByName("BL"));
    auto* memo = dynamic_cast<TBlobField*>(T->FieldByName("M"));
    ASSERT_TRUE(blob && memo);
    // The length is given explicitly, so the embedded zero bytes are kept rather than ending the
    // array at the first one.
    const QByteArray bytes("\x00\x01\xff\xfe zero\x00end", 13);
    blob->SetAsBytes(bytes);
    TStringList lines;
    lines.Add(QStringLiteral("first line"));
    lines.Add(QStringLiteral("zweite Zeile ü"));
    memo->Assign(lines);
    T->Post();
    T->Refresh();
    EXPECT_EQ(blob->AsBytes(), bytes);
    EXPECT_EQ(blob->BlobSize(), 13);
    EXPECT_EQ(memo->AsString(), QStringLiteral("first line\r\nzweite Zeile ü"));
    const QString path = Home.File(QStringLiteral("blob.bin"));
    // The blob is written to disk so it can be loaded back after the field is cleared.
    blob->SaveToFile(path);
    T->Edit();
    blob->Clear();
    EXPECT_TRUE(blob->IsNull());
    blob->LoadFromFile(path);
    EXPECT_EQ(blob->AsBytes(), bytes);
    T->Cancel();
    // A missing file raises EInOutError.
    EXPECT_THROW(blob->LoadFromFile(Home.File(QStringLiteral("missing"))), EInOutError);
}
