// The navigator's rules without a window: the enable table, positions, sizes, hints.
#include "controls/navigator/NavRules.h"
#include "data/Intl.h"

#include <gtest/gtest.h>

namespace {

// An open, modifiable table with Bof and Eof both set is an empty table. Every moving button, plus
// Delete, Post, Cancel and Restore bookmark, is decided off. Insert, Refresh, Edit, Save bookmark
// and Locate dialog are decided on.
TEST(NavEnableTable, EmptyActiveModifiableTable)
{
    TNavStateFacts f;
    f.HasDataSet = f.Active = f.Bof = f.Eof = f.CanModify = true;
    // A value inside the optional means the rule decides the state; nullopt, seen below, means the
    // rule leaves the button as it is.
    for (TdaNavButtonStyle s : {nbsFirst, nbsPrior, nbsPriorPage, nbsNext, nbsLast, nbsNextPage, nbsDelete, nbsPost,
                                nbsCancel, nbsRestoreBookmark})
        EXPECT_EQ(NavButtonEnabled(s, ucRefresh, f), std::optional<bool>(false)) << NavButtonStyleName(s).toStdString();
    for (TdaNavButtonStyle s : {nbsInsert, nbsRefresh, nbsEdit, nbsSaveBookmark, nbsLocateDialog})
        EXPECT_EQ(NavButtonEnabled(s, ucRefresh, f), std::optional<bool>(true)) << NavButtonStyleName(s).toStdString();
    // Read-only: nothing that changes data.
    f.CanModify = false;
    // Clearing CanModify turns off Insert, Refresh, Edit and Delete.
    for (TdaNavButtonStyle s : {nbsInsert, nbsRefresh, nbsEdit, nbsDelete})
        EXPECT_EQ(NavButtonEnabled(s, ucRefresh, f), std::optional<bool>(false)) << NavButtonStyleName(s).toStdString();
}

// Neither Bof nor Eof is set, so the record is in the middle. Edit is on only while not editing,
// and Post is on only while editing.
TEST(NavEnableTable, StatesOfARecordInTheMiddle)
{
    struct Case {
        TdaNavButtonStyle style;
        bool editing;
        bool expected;
    };
    TNavStateFacts f;
    f.HasDataSet = f.Active = f.CanModify = true;
    const Case cases[] = {
        {nbsFirst, false, true}, {nbsNextPage, false, true}, {nbsDelete, false, true}, {nbsEdit, false, true},
        {nbsEdit, true, false},  {nbsPost, false, false},    {nbsPost, true, true},    {nbsCancel, true, true},
    };
    for (const Case& c : cases) {
        f.Editing = c.editing;
        EXPECT_EQ(NavButtonEnabled(c.style, ucDataChanged, f), std::optional<bool>(c.expected))
            << NavButtonStyleName(c.style).toStdString() << c.editing;
    }
    // At the first record only the backward buttons go off.
    f.Editing = false;
    // Bof alone turns off Prior and leaves Next on.
    f.Bof = true;
    EXPECT_EQ(NavButtonEnabled(nbsPrior, ucDataChanged, f), std::optional<bool>(false));
    EXPECT_EQ(NavButtonEnabled(nbsNext, ucDataChanged, f), std::optional<bool>(true));
}

// Without a dataset every built-in style is off, and nbsCustom gets nullopt because no rule
// applies to it.
TEST(NavEnableTable, WithoutDataSetOrInactive)
{
    TNavStateFacts none;
    // The loop covers the built-in styles because they come before nbsCustom in the enum.
    for (int s = 0; s < nbsCustom; ++s)
        EXPECT_EQ(NavButtonEnabled(TdaNavButtonStyle(s), ucRefresh, none), std::optional<bool>(false));
    EXPECT_EQ(NavButtonEnabled(nbsCustom, ucRefresh, none), std::nullopt);
    // A dataset that is not active turns every built-in style off on an active change. Restore
    // bookmark is left out of this loop.
    TNavStateFacts closed;
    closed.HasDataSet = true;
    closed.CanModify = true;
    for (int s = 0; s < nbsCustom; ++s)
        if (s != nbsRestoreBookmark)
            EXPECT_EQ(NavButtonEnabled(TdaNavButtonStyle(s), ucActiveChanged, closed), std::optional<bool>(false)) << s;
}

// Restore bookmark is on only when a bookmark is both saved and valid, for data, active and
// refresh causes alike.
TEST(NavEnableTable, RestoreBookmark)
{
    TNavStateFacts f;
    f.HasDataSet = f.Active = true;
    EXPECT_EQ(NavButtonEnabled(nbsRestoreBookmark, ucRefresh, f), std::optional<bool>(false));
    f.BookmarkSaved = f.BookmarkValid = true;
    for (TdaUpdateCause c : {ucDataChanged, ucActiveChanged, ucRefresh})
        EXPECT_EQ(NavButtonEnabled(nbsRestoreBookmark, c, f), std::optional<bool>(true));
    // An editing change leaves the button alone, whatever the bookmark.
    EXPECT_EQ(NavButtonEnabled(nbsRestoreBookmark, ucEditingChanged, f), std::nullopt);
    // A saved bookmark that is no longer valid turns the button off.
    f.BookmarkValid = false;
    EXPECT_EQ(NavButtonEnabled(nbsRestoreBookmark, ucRefresh, f), std::optional<bool>(false));
    // A dialog without a dataset disables its button.
    f.DialogUsable = false;
    EXPECT_EQ(NavButtonEnabled(nbsRecordViewDialog, ucRefresh, f), std::optional<bool>(false));
}

// Builds n equal places, 25x25 unless a size is given, with the second member false; the tests set
// LineBreak on single places.
std::vector<TNavButtonPlace> Buttons(int n, QSize size = QSize(25, 25))
{
    return std::vector<TNavButtonPlace>(size_t(n), TNavButtonPlace{size, false});
}

// 352 / 14 is 25 with 2 left over, and the first two buttons take one extra pixel each: 26, 26,
// then twelve of 25.
TEST(NavLayout, SizeButtonsShares352PixelsAmong14)
{
    const std::vector<QSize> sizes = SizeNavButtons(Buttons(14), nlHorizontal, QSize(352, 25), 0);
    ASSERT_EQ(sizes.size(), 14u);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(sizes[size_t(i)], QSize(i < 2 ? 26 : 25, 25)) << i;
}

TEST(NavLayout, SizeButtonsWithLineBreakSplitsRowsAndRemainders)
{
    // 5 buttons, the fourth starts row 2: rows 3 + 2; height 51 - 2 = 49 over 2 rows: 25, 24.
    std::vector<TNavButtonPlace> b = Buttons(5);
    b[3].LineBreak = true;
    // With a border of 1 the width is 102 - 2 = 100. Row one shares it among three, 33 remainder
    // 1, giving 34, 33, 33; row two shares it between two, giving 50 each.
    const std::vector<QSize> sizes = SizeNavButtons(b, nlHorizontal, QSize(102, 51), 1);
    const std::vector<QSize> expected{{34, 25}, {33, 25}, {33, 25}, {50, 24}, {50, 24}};
    EXPECT_EQ(sizes, expected);
}

// In the vertical layout the fifth place starts a new column. Column 0 holds four buttons at y 0
// to 75, and the rest sit at x 25.
TEST(NavLayout, VerticalLineBreakOnFifthGivesTwoColumns)
{
    std::vector<TNavButtonPlace> b = Buttons(8);
    b[4].LineBreak = true;
    const std::vector<QPoint> p = PositionNavButtons(b, nlVertical, QSize(60, 400), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p[size_t(i)], QPoint(i < 4 ? 0 : 25, 25 * (i % 4))) << i;
}

TEST(NavLayout, HorizontalRowsBreakAtTheWidth)
{
    // Border 1 leaves 78 of 80, which holds three 25-pixel buttons, so the fourth wraps to y 26.
    const std::vector<QPoint> p = PositionNavButtons(Buttons(5), nlHorizontal, QSize(80, 60), 1);
    const std::vector<QPoint> expected{{1, 1}, {26, 1}, {51, 1}, {1, 26}, {26, 26}};
    EXPECT_EQ(p, expected);
    // The size reaches the last right edge, 51 + 25 = 76, and the last bottom, 26 + 25 = 51, each
    // plus the border of 1. No buttons give nullopt.
    EXPECT_EQ(NavigatorSizeForButtons(p, Buttons(5), 1), QSize(77, 52));
    EXPECT_EQ(NavigatorSizeForButtons({}, {}, 1), std::nullopt);
}

// The library text is used when no own hint is given, and page buttons put the move count into it.
// A custom style gets an empty hint. An own hint replaces the library text and is formatted, with
// %d becoming the count and %% becoming %.
TEST(NavHints, LibraryTextsPageButtonsAndOwnHint)
{
    EXPECT_EQ(NavButtonHint(nbsNext, QString(), 10), QStringLiteral("Move to next record"));
    EXPECT_EQ(NavButtonHint(nbsPriorPage, QString(), 10), QStringLiteral("Move backward 10 records"));
    EXPECT_EQ(NavButtonHint(nbsNextPage, QString(), 7), QStringLiteral("Move forward 7 records"));
    EXPECT_EQ(NavButtonHint(nbsRecordViewDialog, QString(), 7), QStringLiteral("View current record"));
    EXPECT_EQ(NavButtonHint(nbsCustom, QString(), 7), QString());
    EXPECT_EQ(NavButtonHint(nbsNext, QStringLiteral("Onward"), 7), QStringLiteral("Onward"));
    EXPECT_EQ(NavButtonHint(nbsNextPage, QStringLiteral("Skip %d (100%%)"), 7), QStringLiteral("Skip 7 (100%)"));
}

// A style's name is its enum spelling. The name base replaces the "nbs" prefix with the given
// base, and a custom style uses "Button". An unknown name returns false.
TEST(NavNames, StyleNamesAndNameBase)
{
    EXPECT_EQ(NavButtonStyleName(nbsPriorPage), QStringLiteral("nbsPriorPage"));
    EXPECT_EQ(NavButtonNameBase(QStringLiteral("Nav"), nbsPriorPage), QStringLiteral("NavPriorPage"));
    EXPECT_EQ(NavButtonNameBase(QStringLiteral("Nav"), nbsCustom), QStringLiteral("NavButton"));
    TdaNavButtonStyle s = nbsFirst;
    EXPECT_TRUE(NavButtonStyleFromName(QStringLiteral("nbsLocateDialog"), s));
    EXPECT_EQ(s, nbsLocateDialog);
    EXPECT_FALSE(NavButtonStyleFromName(QStringLiteral("nbsLookupDialog"), s));
}

} // namespace
