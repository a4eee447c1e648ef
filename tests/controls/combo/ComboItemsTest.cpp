// The combo box's items without windows: display/stored mapping, completion, first-letter
// cycling and the open list's typed prefix.
#include "controls/combo/ComboItems.h"

#include <gtest/gtest.h>

namespace {
TStringList Lines(std::initializer_list<const char*> lines)
{
    TStringList l;
    for (const char* s : lines)
        l.Add(QString::fromUtf8(s));
    return l;
}
const TStringList Colours = Lines({"Red\tR", "Green\tG", "Blue\tB", "Black\tK", "Brown\tN"});
} // namespace

TEST(ComboItems, MapsStoredValuesAndDisplayTextsBothWays)
{
    struct Case {
        const char* name;
        TStringList items;
        bool mapList;
        const char* value;     // field value
        const char* display;   // what the edit shows for it
    };
    const TStringList odd = Lines({"NoTab", "Two\tT\textra", "Empty\t", "Red\tR"});
    const Case cases[] = {
        {"mapped value shows its text", Colours, true, "R", "Red"},
        {"later line", Colours, true, "K", "Black"},
        {"value compared exactly", Colours, true, "r", ""},
        {"unknown value shows nothing", Colours, true, "Z", ""},
        {"empty value shows nothing", Colours, true, "", ""},
        {"line without a TAB holds no value", odd, true, "NoTab", ""},
        {"second TAB item is the value", odd, true, "T", "Two"},
        {"rest after the second TAB is not the value", odd, true, "T\textra", ""},
        {"empty stored value is not matched by an empty field", odd, true, "", ""},
        {"without MapList the value shows as itself", Colours, false, "R", "R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValueToDisplay(c.items, c.mapList, QString::fromUtf8(c.value)), QString::fromUtf8(c.display));
    }

    struct Back {
        const char* text;
        bool mapList;
        const char* stored;
    };
    const Back backs[] = {
        {"Red", true, "R"}, {"Brown", true, "N"}, {"red", true, ""}, {"Purple", true, ""},
        {"", true, ""}, {"Purple", false, "Purple"},
    };
    for (const Back& b : backs) {
        SCOPED_TRACE(b.text);
        EXPECT_EQ(DisplayToValue(Colours, b.mapList, QString::fromUtf8(b.text)), QString::fromUtf8(b.stored));
    }
    // A line without a TAB maps its text to an empty stored value.
    EXPECT_EQ(DisplayToValue(odd, true, QStringLiteral("NoTab")), QString());
}

TEST(ComboItems, LongItemsMapWhole)
{
    const QString longText(1000, QLatin1Char('x'));
    TStringList items;
    items.Add(longText + QLatin1Char('\t') + QStringLiteral("L"));
    EXPECT_EQ(ValueToDisplay(items, true, QStringLiteral("L")), longText);
    EXPECT_EQ(DisplayToValue(items, true, longText), QStringLiteral("L"));
    EXPECT_EQ(FindDisplayPrefix(items, longText.left(999), 0), 0);
}

TEST(ComboItems, PredictsTypedTextAroundTheSelection)
{
    struct Case {
        const char* text;
        int selStart, selLength;
        char ch;
        const char* predicted;
    };
    const Case cases[] = {
        {"", 0, 0, 'b', "b"},
        {"Bl", 2, 0, 'u', "Blu"},
        {"Blue", 2, 2, 'a', "Bla"},        // the completed tail selected is replaced
        {"Blue", 0, 4, 'g', "g"},
        {"Blue", 1, 0, 'x', "Bxlue"},
        {"Blue", 9, 3, 'x', "Bluex"},      // a selection past the end stays at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PredictTypedText(QString::fromUtf8(c.text), c.selStart, c.selLength, QChar(c.ch)),
                  QString::fromUtf8(c.predicted));
    }
}

TEST(ComboItems, FindsPrefixesCircularlyFromTheCurrentItem)
{
    struct Case {
        const char* prefix;
        int start;
        int found;
    };
    const Case cases[] = {
        {"b", 0, 2},      // Blue, the first from the start
        {"B", 3, 3},      // starting at Black finds Black itself
        {"bR", 4, 4},     // case ignored
        {"r", 3, 0},      // wraps to Red
        {"b", -1, 2},     // no current item: from the start
        {"b", 99, 2},     // out of range: from the start
        {"x", 0, -1},
        {"", 3, 3},       // an empty prefix matches where the search starts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(FindDisplayPrefix(Colours, QString::fromUtf8(c.prefix), c.start), c.found);
    }
    EXPECT_EQ(FindDisplayPrefix(TStringList(), QStringLiteral("a"), 0), -1);
}

TEST(ComboItems, CyclesByFirstLetterWithWrap)
{
    // B three times from no item: Blue, Black, Brown, then back to Blue.
    int current = -1;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        current = NextItemByFirstLetter(Colours, CycleCharOfKey('B'), current);
        seen.push_back(current);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 2}));
    // From Red the next item beginning with R is Red itself after a full round.
    EXPECT_EQ(NextItemByFirstLetter(Colours, QChar('R'), 0), 0);
    EXPECT_EQ(NextItemByFirstLetter(Colours, QChar('Z'), 0), -1);

    // Keypad digits count as digits; other keys cycle by nothing.
    const TStringList sizes = Lines({"8", "10", "12", "1x"});
    EXPECT_EQ(CycleCharOfKey(0x61), QChar('1'));
    EXPECT_EQ(CycleCharOfKey(0x68), QChar('8'));
    EXPECT_EQ(CycleCharOfKey('1'), QChar('1'));
    EXPECT_TRUE(CycleCharOfKey(0x26).isNull());
    EXPECT_EQ(NextItemByFirstLetter(sizes, CycleCharOfKey(0x61), 1), 2);
    EXPECT_EQ(NextItemByFirstLetter(sizes, CycleCharOfKey(0x61), 3), 1);
}

TEST(ComboItems, OwnerDrawListPrefixKeepsItsTimeWindowAndLength)
{
    TListTypeAhead t;
    struct Step {
        char ch;
        qint64 tick;
        const char* prefix;
    };
    const Step steps[] = {
        {'b', 1000, "b"},
        {'l', 2500, "bl"},     // exactly 1500 ms later: still one prefix
        {'a', 4001, "a"},      // a longer pause starts a new prefix
        {'c', 4100, "ac"},
        {8, 4200, ""},         // Backspace clears
        {'k', 4300, "k"},
        {27, 4400, ""},        // Esc clears
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.prefix);
        t.Type(QChar(s.ch), s.tick, true, QStringLiteral("ignored"), 0, 0);
        EXPECT_EQ(t.Prefix(), QString::fromUtf8(s.prefix));
    }
    // Never past 32 characters, however fast the typing.
    t.Clear();
    for (int i = 0; i < 40; ++i)
        t.Type(QChar('a' + i % 26), 5000 + i, true, QString(), 0, 0);
    EXPECT_EQ(t.Prefix().size(), TListTypeAhead::MaxTypeAheadLength);
    EXPECT_EQ(t.Prefix(), QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdef"));
}

TEST(ComboItems, PlainListPrefixRestartsFromTheEditText)
{
    TListTypeAhead t;
    t.Type(QChar('x'), 0, false, QStringLiteral("Gre"), 3, 0);
    EXPECT_EQ(t.Prefix(), QStringLiteral("Grex"));
    // The edit's text counts, not what was typed before, and no time window applies.
    t.Type(QChar('e'), 100000, false, QStringLiteral("Gr"), 2, 0);
    EXPECT_EQ(t.Prefix(), QStringLiteral("Gre"));
    t.Type(QChar('u'), 100001, false, QStringLiteral("Blue"), 2, 2);
    EXPECT_EQ(t.Prefix(), QStringLiteral("Blu"));
    // An edit text of 32 characters or more is the prefix unchanged.
    const QString full(40, QLatin1Char('q'));
    t.Type(QChar('z'), 100002, false, full, 40, 0);
    EXPECT_EQ(t.Prefix(), full);
}

TEST(ComboItems, IndexedSearchesAnswerAsThePlainOnesAndFollowChanges)
{
    TStringList items = Lines({"Red\tR", "green\tG", "Blue", "", "\tX", "Ärger", "ärmel", "Black", "blue"});
    TComboItemIndex index;
    const char* prefixes[] = {"b", "B", "bl", "blue", "r", "x", "", "ä", "ÄR", "g", "zz"};
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const char* p : prefixes)
            for (int start = -1; start <= items.Count(); ++start) {
                const QString prefix = QString::fromUtf8(p);
                EXPECT_EQ(index.FindPrefix(items, prefix, start), FindDisplayPrefix(items, prefix, start))
                    << p << " from " << start;
                EXPECT_EQ(index.IndexOfDisplayText(items, prefix), IndexOfDisplayText(items, prefix)) << p;
            }
    };
    check("as built");
    // Changed lines are found at once, by every kind of change.
    items.Add(QStringLiteral("Bronze"));
    check("added");
    items.Delete(0);
    check("deleted");
    items.Exchange(0, 5);
    check("exchanged");
    items.SetStrings(1, QStringLiteral("Xylophone"));
    check("replaced");
    items.Assign(Lines({"zz top", "Zebra", "blue"}));
    check("assigned");
    items.SetSorted(true);
    check("sorted");
    items.Clear();
    check("cleared");
}
