/*
 * Checks the string list: splitting text into lines, name=value lines, comma text, sorted lists
 * and their duplicate rules, range errors thrown as EStringListError, and a revision number that
 * moves on every change.
 */
#include "platform/Exception.h"
#include "platform/StringList.h"

#include <gtest/gtest.h>
#include <functional>

TEST(StringList, TextSplitsEveryLineBreakAndTrailingBreakAddsNoLine)
{
    struct Case { const char* text; QStringList lines; };
    // CR LF, a lone CR and a lone LF each end one line; a final break adds no empty line, so "\n"
    // gives one empty line and "a\n\n" gives "a" and "".
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
    };
    for (const auto& c : cases) {
        TStringList l;
        l.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(l.ToQStringList(), c.lines) << c.text;
    }
}

TEST(StringList, NameValueAccess)
{
    TStringList l;
    l.Add("Robots=index");
    l.Add("plain line");
    l.Add("a=b=c");
    // Names are matched without regard to case and split at the first '=', so "a=b=c" has the
    // value "b=c" and a line without '=' has an empty name.
    EXPECT_EQ(l.IndexOfName("ROBOTS"), 0);
    EXPECT_EQ(l.Values("a"), "b=c");
    EXPECT_EQ(l.Names(1), "");
    l.SetValues("robots", "noindex");
    // SetValues rewrites the whole line with the name as given, appends name=value when the name
    // is absent, and removes the line when the value is empty.
    EXPECT_EQ(l[0], "robots=noindex");
    l.SetValues("new", "x");
    EXPECT_EQ(l[3], "new=x");
    l.SetValues("a", "");
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.IndexOfName("a"), -1);
}

TEST(StringList, CommaTextRoundTripsAwkwardItems)
{
    TStringList l;
    for (const char* s : {"plain", "two words", "", "quo\"te", "com,ma"})
        l.Add(QString::fromLatin1(s));
    // Items with a blank, a comma or a quote, and the empty item, are put in quotes, and a quote
    // inside an item is doubled.
    EXPECT_EQ(l.CommaText(), "plain,\"two words\",\"\",\"quo\"\"te\",\"com,ma\"");
    TStringList back;
    back.SetCommaText(l.CommaText());
    EXPECT_EQ(back.ToQStringList(), l.ToQStringList());

    back.SetCommaText("  a b,, c ");
    // Unquoted blanks separate items too and are trimmed away, while an empty field between two
    // commas stays an empty item.
    EXPECT_EQ(back.ToQStringList(), (QStringList{"a", "b", "", "c"}));

    // A NUL ends the text (a keyword read from a damaged page must not hang the split).
    back.SetCommaText(QStringLiteral("a,b") + QChar(0) + QStringLiteral("c,d"));
    EXPECT_EQ(back.ToQStringList(), (QStringList{"a", "b"}));
}

TEST(StringList, SortedDuplicateRules)
{
    TStringList l;
    l.SetSorted(true);
    l.Add("b");
    l.Add("A");
    l.Add("a"); // ignored: case-insensitive duplicate
    l.Add("c");
    EXPECT_EQ(l.ToQStringList(), (QStringList{"A", "b", "c"}));
    l.Duplicates = TDuplicates::dupError;
    EXPECT_THROW(l.Add("B"), EStringListError);
    l.Duplicates = TDuplicates::dupAccept;
    l.Add("B");
    EXPECT_EQ(l.Count(), 4);
    int at = -1;
    // Find ignores case on the sorted list: "C" is found at index 3, behind the other three lines.
    EXPECT_TRUE(l.Find("C", at));
    EXPECT_EQ(at, 3);
    EXPECT_FALSE(l.Find("bb", at));
    EXPECT_EQ(at, 3);
    // A sorted list refuses Insert at a chosen index.
    EXPECT_THROW(l.Insert(0, "x"), EStringListError);
}

TEST(StringList, OutOfRangeIsAnExceptionNotACrash)
{
    TStringList l;
    l.Add("x");
    EXPECT_THROW(l[1], EStringListError);
    EXPECT_THROW(l.Delete(-1), EStringListError);
    EXPECT_THROW(l.Insert(3, "y"), EStringListError);
}

TEST(StringList, RevisionChangesWithEveryChangeOfTheLines)
{
    struct Case {
        const char* name;
        std::function<void(TStringList&)> change;
    };
    const Case cases[] = {
        {"Add", [](TStringList& l) { l.Add(QStringLiteral("d")); }},
        {"Insert", [](TStringList& l) { l.Insert(0, QStringLiteral("d")); }},
        {"Delete", [](TStringList& l) { l.Delete(1); }},
        {"SetStrings", [](TStringList& l) { l.SetStrings(0, QStringLiteral("x")); }},
        {"Exchange", [](TStringList& l) { l.Exchange(0, 2); }},
        {"Move", [](TStringList& l) { l.Move(0, 2); }},
        {"SetValues", [](TStringList& l) { l.SetValues(QStringLiteral("k"), QStringLiteral("v")); }},
        {"SetText", [](TStringList& l) { l.SetText(QStringLiteral("p\nq")); }},
        {"SetCommaText", [](TStringList& l) { l.SetCommaText(QStringLiteral("p,q")); }},
        {"Sorted", [](TStringList& l) { l.SetSorted(true); }},
        {"Clear", [](TStringList& l) { l.Clear(); }},
        {"Assign", [](TStringList& l) { l.Assign(TStringList(QStringList{"z"})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList l(QStringList{"c", "a", "b"});
        const TStringList copy = l;
        // The copy takes the revision of its source, so any difference after the change comes from
        // the change itself.
        EXPECT_EQ(copy.Revision(), l.Revision());   // a copy holds the same lines
        c.change(l);
        EXPECT_NE(l.Revision(), copy.Revision());
    }
    // Reading changes nothing.
    TStringList l(QStringList{"a=1"});
    const quint64 r = l.Revision();
    (void)l.Values(QStringLiteral("a"));
    (void)l.IndexOf(QStringLiteral("a=1"));
    (void)l.Text();
    EXPECT_EQ(l.Revision(), r);
}
