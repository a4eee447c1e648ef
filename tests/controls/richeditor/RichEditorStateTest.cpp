/*
 * Tests the pure helpers behind the rich editor. They cover which menu items, bars and separators
 * an options set and a read-only flag leave, and which edit commands a control state enables. They
 * also cover the order bars are hidden and shown, the rectangles stacked in the client area, and
 * the window placed from a stored position. The rest check font-size parsing, the save format, the
 * colour menu and hint splitting. Each test runs a table of cases through one free function and
 * compares every field, with SCOPED_TRACE naming the failing row.
 */
#include "controls/richeditor/RichEditorState.h"

#include <gtest/gtest.h>

namespace {

TEST(RichEditorStateTest, OptionsPruneMenusBarsAndSeparators)
{
    // One row per options set, with the expected flags listed in the same order as the comparisons
    // below.
    struct Case {
        const char* name;
        TdaRichEditOptions options;
        bool readOnly;
        bool load, saveAs, saveExit, print, pageSetup, fileSep1, fileSep2;
        bool toolBar, formatBar, statusBar, ruler, formatMenu, viewMenu, newButton;
    };
    // Used as the full options set for the "everything" row and for both read-only checks after
    // the loop.
    const TdaRichEditOptions all = 0x1FFF;
    // The rows pin the separator rules: FileSep1 follows Load alone (load alone keeps it, save as
    // alone does not), and FileSep2 is kept while Print or PageSetup is kept. The format menu,
    // view menu and New button stay even with options 0, and only read-only removes them.
    // Read-only with every option keeps only Print, PageSetup and FileSep2 from the file group and
    // drops every bar and the ruler.
    const Case cases[] = {
        {"defaults", kDefaultEditorOptions, false, false, false, true, true, true, true, true,
         true, true, true, true, true, true, true},
        {"everything", all, false, true, true, true, true, true, true, true, true, true, true, true, true, true, true},
        {"read-only drops editing and the bars", all, true, false, false, false, true, true, false, true,
         false, false, false, false, false, false, false},
        {"neither print nor page setup: no separator before exit", all & ~(reoShowPrint | reoShowPageSetup), false,
         true, true, true, false, false, true, false, true, true, true, true, true, true, true},
        {"page setup alone keeps it", reoShowPageSetup, false, false, false, false, false, true, false, true,
         false, false, false, false, true, true, true},
        {"load alone keeps the first separator", reoShowLoad, false, true, false, false, false, false, true, false,
         false, false, false, false, true, true, true},
        {"save as alone does not", reoShowSaveAs, false, false, true, false, false, false, false, false,
         false, false, false, false, true, true, true},
        {"nothing", 0, false, false, false, false, false, false, false, false, false, false, false, false, true, true,
         true},
    };
    // Every flag is compared separately, so one failing row reports each wrong item rather than
    // stopping at the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRichEditorItems r = RichEditorItems(c.options, c.readOnly);
        EXPECT_EQ(r.Load, c.load);
        EXPECT_EQ(r.SaveAs, c.saveAs);
        EXPECT_EQ(r.SaveExit, c.saveExit);
        EXPECT_EQ(r.Print, c.print);
        EXPECT_EQ(r.PageSetup, c.pageSetup);
        EXPECT_EQ(r.FileSep1, c.fileSep1);
        EXPECT_EQ(r.FileSep2, c.fileSep2);
        EXPECT_EQ(r.ToolBar, c.toolBar);
        EXPECT_EQ(r.FormatBar, c.formatBar);
        EXPECT_EQ(r.StatusBar, c.statusBar);
        EXPECT_EQ(r.Ruler, c.ruler);
        EXPECT_EQ(r.FormatMenu, c.formatMenu);
        EXPECT_EQ(r.ViewMenu, c.viewMenu);
        EXPECT_EQ(r.NewButton, c.newButton);
        // Insert is checked against no row because no options set or read-only flag turns it on.
        EXPECT_FALSE(r.Insert) << "embedded objects are never offered";
    }
    // Read-only keeps close-on-escape and flat buttons as they were.
    EXPECT_TRUE(RichEditorItems(all, true).CloseOnEscape);
    // The result carries the pruned options set: read-only removes exactly the
    // kReadOnlyDroppedOptions bits and leaves the rest.
    EXPECT_EQ(RichEditorItems(all, true).Options, all & ~kReadOnlyDroppedOptions);
}

// Checks how RichEditorCommands turns the control's reported state into enabled commands, and that
// read-only overrides paste, cut, clear and replace.
TEST(RichEditorStateTest, CommandsFollowTheControlState)
{
    struct Case {
        const char* name;
        TRichEditorControlState s;
        TRichEditorCommands c;
    };
    // Builds a state from arguments in field order, so each table row reads left to right as
    // read-only, paste, undo, redo, selection, line count, first line empty, search text.
    auto state = [](bool ro, bool paste, bool undo, bool redo, bool sel, int lines, bool firstEmpty, bool search) {
        TRichEditorControlState s;
        s.ReadOnly = ro;
        s.CanPaste = paste;
        s.CanUndo = undo;
        s.CanRedo = redo;
        s.HasSelection = sel;
        s.LineCount = lines;
        s.FirstLineEmpty = firstEmpty;
        s.HasSearchText = search;
        return s;
    };
    // Clear takes the same value as Cut, so every row expects the two commands to be enabled
    // together.
    auto cmds = [](bool paste, bool undo, bool redo, bool cut, bool copy, bool selAll, bool find, bool next,
                   bool replace) {
        TRichEditorCommands c;
        c.Paste = paste;
        c.Undo = undo;
        c.Redo = redo;
        c.Cut = cut;
        c.Clear = cut;
        c.Copy = copy;
        c.SelectAll = selAll;
        c.Find = find;
        c.FindNext = next;
        c.Replace = replace;
        return c;
    };
    // "Text" means more than one line or a first line that is not empty: one empty line gives no
    // Select All, Find or Replace, while two lines count even with an empty first line. Find Next
    // also needs search text, and Cut and Copy need a selection. Read-only still allows Undo,
    // Redo, Copy, Select All, Find and Find Next.
    const Case cases[] = {
        {"empty text", state(false, false, false, false, false, 0, true, false),
         cmds(false, false, false, false, false, false, false, false, false)},
        {"one empty line is no text", state(false, true, false, false, false, 1, true, false),
         cmds(true, false, false, false, false, false, false, false, false)},
        {"one line with text", state(false, false, false, false, false, 1, false, false),
         cmds(false, false, false, false, false, true, true, false, true)},
        {"two lines, selection, undo and redo", state(false, true, true, true, true, 2, true, true),
         cmds(true, true, true, true, true, true, true, true, true)},
        {"read-only: no paste, cut, clear or replace", state(true, true, true, true, true, 3, false, true),
         cmds(false, true, true, false, true, true, true, true, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRichEditorCommands r = RichEditorCommands(c.s);
        EXPECT_EQ(r.Paste, c.c.Paste);
        EXPECT_EQ(r.Undo, c.c.Undo);
        EXPECT_EQ(r.Redo, c.c.Redo);
        EXPECT_EQ(r.Cut, c.c.Cut);
        EXPECT_EQ(r.Clear, c.c.Clear);
        EXPECT_EQ(r.Copy, c.c.Copy);
        EXPECT_EQ(r.SelectAll, c.c.SelectAll);
        EXPECT_EQ(r.Find, c.c.Find);
        EXPECT_EQ(r.FindNext, c.c.FindNext);
        EXPECT_EQ(r.Replace, c.c.Replace);
    }
}

// ShowBarsSteps returns the visibility changes in order. Every hide comes before any show; a bar
// is hidden before its bevel and a bevel is shown before its bar. When both bars are hidden the
// format bar goes first, and when both are shown the toolbar goes first.
TEST(RichEditorStateTest, ShowBarsOrder)
{
    using B = TRichEditorBar;
    using S = std::vector<TRichEditorBarStep>;
    EXPECT_EQ(ShowBarsSteps(true, true),
              (S{{B::ToolBarBevel, true}, {B::ToolBar, true}, {B::FormatBarBevel, true}, {B::FormatBar, true}}));
    EXPECT_EQ(ShowBarsSteps(false, true),
              (S{{B::ToolBar, false}, {B::ToolBarBevel, false}, {B::FormatBarBevel, true}, {B::FormatBar, true}}));
    EXPECT_EQ(ShowBarsSteps(true, false),
              (S{{B::FormatBar, false}, {B::FormatBarBevel, false}, {B::ToolBarBevel, true}, {B::ToolBar, true}}));
    EXPECT_EQ(ShowBarsSteps(false, false),
              (S{{B::FormatBar, false}, {B::FormatBarBevel, false}, {B::ToolBar, false}, {B::ToolBarBevel, false}}));
}

// Checks the vertical stacking of toolbar, format bar, ruler bevel, ruler, edit and status bar in
// a fixed client area, and the width left for the first status panel.
TEST(RichEditorStateTest, LayoutStacksBarsRulerEditAndStatus)
{
    struct Case {
        const char* name;
        bool tool, format, ruler, status;
        int rulerTop, editTop, editHeight;
    };
    // Client 602 x 428: toolbar 24 + 2, format bar 26 + 2, ruler bevel 2, ruler 25, status 19.
    const Case cases[] = {
        {"all shown", true, true, true, true, 56, 81, 428 - 81 - 19},
        {"format bar hidden", true, false, true, true, 28, 53, 428 - 53 - 19},
        {"format bar then toolbar hidden: directly under the ruler", false, false, true, true, 2, 27, 428 - 27 - 19},
        {"no ruler", true, true, false, true, -1, 54, 428 - 54 - 19},
        {"no status bar", true, true, true, false, 56, 81, 428 - 81},
        {"nothing", false, false, false, false, -1, 0, 428},
    };
    // Worked case "all shown": ruler top = 24+2 + 26+2 + 2 = 56, edit top = 56 + 25 = 81, edit
    // height = 428 - 81 - 19 = 328. Without the ruler the edit starts at 54, so its bevel is
    // dropped with it. With no bars the ruler sits at 2, below its bevel alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRichEditorLayoutInput in;
        in.ClientWidth = 602;
        in.ClientHeight = 428;
        in.ToolBarVisible = c.tool;
        in.FormatBarVisible = c.format;
        in.RulerVisible = c.ruler;
        in.StatusBarVisible = c.status;
        const TRichEditorLayout L = RichEditorLayout(in);
        // A rulerTop of -1 marks rows without a ruler, whose ruler rectangles are not checked.
        if (c.ruler) {
            EXPECT_EQ(L.Ruler.top(), c.rulerTop);
            EXPECT_EQ(L.RulerBevel.top(), c.rulerTop - 2);
            EXPECT_EQ(L.Ruler.width(), 602);
        }
        // The edit always spans the full client width and fills the height the bars, ruler and
        // status bar leave.
        EXPECT_EQ(L.Edit, QRect(0, c.editTop, 602, c.editHeight));
        if (c.status)
            EXPECT_EQ(L.StatusBar, QRect(0, c.editTop + c.editHeight, 602, 19));
        // Rows never set PixelsPerInch, so every row expects the same panel width.
        EXPECT_EQ(L.StatusPanel0Width, 602 + 8 - 90);
    }
    // The ruler's drawing rectangle is inset 6 and 4; under the printer width it keeps its own width.
    TRichEditorLayoutInput in;
    in.ClientWidth = 602;
    in.ClientHeight = 428;
    // With PrinterWidth set, the ruler takes RulerWidth (636) instead of the client width (602).
    in.PrinterWidth = true;
    in.RulerWidth = 636;
    const TRichEditorLayout L = RichEditorLayout(in);
    EXPECT_EQ(L.Ruler.width(), 636);
    // QRect from two points is inclusive: x runs 6 to 629, 624 pixels, the 636 width less 6 on
    // each side; y runs 4 to 20 in a 25-pixel ruler.
    EXPECT_EQ(L.RulerDrawRect, QRect(QPoint(6, 4), QPoint(636 - 7, 25 - 5)));
    in.PixelsPerInch = 120;
    // At 120 pixels per inch the width taken from the panel grows from 90 to 113.
    EXPECT_EQ(RichEditorLayout(in).StatusPanel0Width, 602 + 8 - 113);
}

// Checks where the editor window opens inside a work area that starts at y = 30, from a stored
// left, top, width and height and the screen's pixels per inch.
TEST(RichEditorStateTest, WindowGeometryFromTheStoredPosition)
{
    const QRect work(0, 30, 1280, 994);
    struct Case {
        const char* name;
        TdaFormPosition pos;
        int ppi;
        QRect expected;
    };
    // A zero width and height uses a design size of 610 x 455 at 96, centred: x = (1280 - 610) / 2
    // = 335, y = 30 + (994 - 455) / 2 = 30 + 269. Left and top both 0 also centre a stored size.
    // At 120 the design size becomes 763 x 569 (762.5 and 568.75 rounded up). A window larger than
    // the work area keeps its size and is pinned to the work area's top-left corner.
    const Case cases[] = {
        {"nothing stored: centred, design size", {0, 0, 0, 0}, 96, QRect(335, 30 + 269, 610, 455)},
        {"left 0 and top 0 centre a stored size", {0, 0, 800, 600}, 96, QRect(240, 30 + 197, 800, 600)},
        {"stored place used as is", {10, 20, 800, 600}, 96, QRect(10, 20, 800, 600)},
        {"design size scaled at 120", {0, 0, 0, 0}, 120, QRect((1280 - 763) / 2, 30 + (994 - 569) / 2, 763, 569)},
        {"larger than the work area stays inside its top-left", {0, 0, 2000, 1500}, 96, QRect(0, 30, 2000, 1500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditorWindowGeometry(c.pos, work, c.ppi), c.expected);
    }
}

// Accepts only whole numbers from 1 to 1638, with surrounding spaces trimmed. Zero, negatives,
// values above 1638, decimals, units and empty text give no size.
TEST(RichEditorStateTest, TypedFontSizesAreWholeNumbersUpTo1638)
{
    struct Case {
        const char* text;
        std::optional<int> size;
    };
    const Case cases[] = {
        {"12", 12}, {" 9 ", 9}, {"1", 1}, {"1638", 1638}, {"abc", std::nullopt}, {"0", std::nullopt},
        {"-4", std::nullopt}, {"99999", std::nullopt}, {"1639", std::nullopt}, {"10.5", std::nullopt},
        {"", std::nullopt}, {"12pt", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFontSize(QString::fromLatin1(c.text)), c.size);
    }
    // The size drop-down offers 16 preset sizes, from "8" to "72".
    EXPECT_EQ(FontSizeItems().size(), 16);
    EXPECT_EQ(FontSizeItems().front(), QStringLiteral("8"));
    EXPECT_EQ(FontSizeItems().back(), QStringLiteral("72"));
}

// The file name's extension decides the format before the filter does: a ".txt" name in any case
// is plain even under a rich-text filter, and ".rtf" or ".doc" are not. Only a name with no
// extension falls back to the filter, and an empty filter then means rich text.
TEST(RichEditorStateTest, SavedFileFormatFollowsNameOrFilter)
{
    struct Case {
        const char* name;
        const char* filter;
        bool plain;
    };
    const Case cases[] = {
        {"/tmp/a.txt", "", true},
        {"/tmp/a.TXT", "Rich Text Files (*.RTF)", true},
        {"/tmp/a.rtf", "Text Files (*.TXT)", false},
        {"/tmp/a.doc", "", false},
        {"/tmp/a", "Text Files (*.TXT)", true},
        {"/tmp/a", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SavesAsPlainText(QString::fromLatin1(c.name), QString::fromLatin1(c.filter)), c.plain);
    }
    // ".rtf" is added only when the name has no extension; an existing ".txt" is left alone.
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/tmp/a")), QStringLiteral("/tmp/a.rtf"));
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/tmp/a.txt")), QStringLiteral("/tmp/a.txt"));
}

// Checks the colour menu's 17 entries, with "Automatic" last, and that each of the 12 named
// colours converts to its QColor and back to the same stored value.
TEST(RichEditorStateTest, ColourMenuValuesAreColorRefs)
{
    const auto& colors = RichEditorColors();
    ASSERT_EQ(colors.size(), 17u);
    EXPECT_EQ(colors.back().Caption, QStringLiteral("Automatic"));
    struct Case {
        const char* caption;
        QColor color;
    };
    const Case cases[] = {
        {"Black", QColor(0, 0, 0)},       {"Maroon", QColor(128, 0, 0)},    {"Navy", QColor(0, 0, 128)},
        {"Olive", QColor(128, 128, 0)},   {"Teal", QColor(0, 128, 128)},    {"Silver", QColor(192, 192, 192)},
        {"Red", QColor(255, 0, 0)},       {"Blue", QColor(0, 0, 255)},      {"Yellow", QColor(255, 255, 0)},
        {"Fuchsia", QColor(255, 0, 255)}, {"Aqua", QColor(0, 255, 255)},    {"White", QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const auto it = std::find_if(colors.begin(), colors.end(),
                                     [&](const TRichEditorColor& e) { return e.Caption == QLatin1String(c.caption); });
        // ASSERT rather than EXPECT, because a missing caption would make the dereferences below
        // invalid.
        ASSERT_NE(it, colors.end());
        EXPECT_EQ(ColorFromColorRef(it->ColorRef), c.color);
        EXPECT_EQ(ColorRefFromColor(c.color), it->ColorRef);
    }
}

// The short hint is the text before the bar and the long hint the text after it, both trimmed; a
// hint without a bar serves as both.
TEST(RichEditorStateTest, HintsSplitAtTheBar)
{
    EXPECT_EQ(ShortHint(QStringLiteral("Bold | Makes the selection bold (toggle)")), QStringLiteral("Bold"));
    EXPECT_EQ(LongHint(QStringLiteral("Bold | Makes the selection bold (toggle)")),
              QStringLiteral("Makes the selection bold (toggle)"));
    EXPECT_EQ(ShortHint(QStringLiteral("Sets tabs")), QStringLiteral("Sets tabs"));
    EXPECT_EQ(LongHint(QStringLiteral("Sets tabs")), QStringLiteral("Sets tabs"));
}

}  // namespace
