/*
 * Tests the internationalization settings object: its default texts and settings, how a connected
 * instance copies them into the global instance, name-based text access, and the creation and
 * sizing of dialog buttons, plus a form-position round trip. Texts are reached through the holders
 * that HoldersOf returns. A text inside a sub-holder is addressed as "Sub.Name" on its top holder.
 * kDefaults serves both as the expected values and, by its per-holder counts, as a check that no
 * text exists beyond it. The fixture deletes the global instance around each test, so every test
 * gets a default one from GlobalIntl().
 */
#include "data/DialogButton.h"
#include "data/FormPosition.h"
#include "data/Intl.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "tests/data/QtPrint.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

// Every holder of a TdaIntl by its property name.
std::map<QString, TdaIntlTexts*> HoldersOf(const TdaIntl& intl)
{
    // Builds a new map on every call. The pointers belong to intl, so the map must not outlive it.
    // The keys are the same names that kDefaults uses as the first section of its paths.
    return {{"Navigator", intl.Navigator()},       {"SearchDialog", intl.SearchDialog()},
            {"LocateDialog", intl.LocateDialog()}, {"MonthCalendar", intl.MonthCalendar()},
            {"FilterDialog", intl.FilterDialog()}, {"RichEdit", intl.RichEdit()},
            {"UserMessages", intl.UserMessages()}};
}

// path is a top holder name, optionally followed by "." and a sub-holder name. name is the text
// property, and text is the expected default, compared exactly, including doubled spaces and "&"
// accelerators.
struct DefaultText { const char* path; const char* name; const char* text; };
// The library's default texts, holder by holder ("Holder.Sub" for sub-holders).
const DefaultText kDefaults[] = {
    {"Navigator", "ConfirmDeleteMessage", "Delete record?"},
    {"Navigator.Hints", "FirstHint", "Move to first record"},
    {"Navigator.Hints", "PriorHint", "Move to prior record"},
    {"Navigator.Hints", "NextHint", "Move to next record"},
    {"Navigator.Hints", "LastHint", "Move to last record"},
    {"Navigator.Hints", "InsertHint", "Insert new record"},
    {"Navigator.Hints", "DeleteHint", "Delete current record"},
    {"Navigator.Hints", "EditHint", "Edit current record"},
    {"Navigator.Hints", "PostHint", "Post changes of current record"},
    {"Navigator.Hints", "CancelHint", "Cancel changes made to current record"},
    {"Navigator.Hints", "RefreshHint", "Refresh the contents of the dataset"},
    {"Navigator.Hints", "PriorPageHint", "Move backward %d records"},
    {"Navigator.Hints", "NextPageHint", "Move forward %d records"},
    {"Navigator.Hints", "SaveBookmarkHint", "Bookmark current record"},
    {"Navigator.Hints", "RestoreBookmarkHint", "Go back to saved bookmark"},
    {"Navigator.Hints", "RecordViewDialogHint", "View current record"},
    {"Navigator.Hints", "LocateDialogHint", "Locate a specific record"},
    {"Navigator.Hints", "FilterDialogHint", "Filter the dataset"},
    {"Navigator.Hints", "SearchDialogHint", "Search the dataset"},
    {"SearchDialog", "SearchCharLabel", "&Search Characters"},
    {"SearchDialog", "SearchCharShortLabel", "&Search Char"},
    {"SearchDialog", "SearchByLabel", "Search &By"},
    {"SearchDialog", "StatusRecLabel", "Rec #"},
    {"SearchDialog", "StatusOfLabel", "of"},
    {"SearchDialog", "SearchCharHint", "Enter characters for incremental search"},
    {"SearchDialog", "SearchByHint", "Incremental searching and sorting order"},
    {"LocateDialog", "FieldValueLabel", "Field &Value"},
    {"LocateDialog", "SearchTypeLabel", "&Search Type"},
    {"LocateDialog", "CaseSensitiveLabel", "&Case-sensitive"},
    {"LocateDialog", "MatchExactLabel", "&Exact Match"},
    {"LocateDialog", "MatchStartLabel", "&Partial Match at Beginning"},
    {"LocateDialog", "MatchAnyLabel", "Partial Match &Anywhere"},
    {"LocateDialog", "FieldsLabel", "&Fields"},
    {"LocateDialog", "BtnFirst", "Fi&rst"},
    {"LocateDialog", "BtnNext", "&Next"},
    {"LocateDialog", "BtnCancel", "Cancel"},
    {"LocateDialog", "FieldValueHint", "Enter field's search value"},
    {"LocateDialog", "CaseSensitiveHint", "Searching is case-sensitive"},
    {"LocateDialog", "MatchExactHint", "Match occurs only if there is an exact match"},
    {"LocateDialog", "MatchStartHint", "Match occurs if the start of the field's value matches"},
    {"LocateDialog", "MatchAnyHint", "Match occurs if any part of the field matches"},
    {"LocateDialog", "BtnFirstHint", "Find first match"},
    {"LocateDialog", "BtnNextHint", "Find next match from current record"},
    {"LocateDialog", "FieldNameHint", "Select the field to search on"},
    {"MonthCalendar", "PopupYearLabel", "Edit Year"},
    {"MonthCalendar", "EnterYearPrompt", "Enter Valid Year"},
    {"FilterDialog", "BtnViewSummary", "View Su&mmary"},
    {"FilterDialog", "BtnViewSummaryHint", "View summary of current search criteria"},
    {"FilterDialog", "ViewSummaryNotText", "NOT"},
    {"FilterDialog", "BtnNewSearch", "&New Search"},
    {"FilterDialog", "BtnNewSearchHint", "Start a new search"},
    {"FilterDialog", "FieldOrderLabel", "Field Order"},
    {"FilterDialog", "FieldOrderHint", "Sort field list alphabetically or in their natural logical order"},
    {"FilterDialog", "AlphabeticLabel", "Alpha&betic"},
    {"FilterDialog", "LogicalLabel", "&Logical"},
    {"FilterDialog", "AllFieldsLabel", "&All"},
    {"FilterDialog", "SearchedFieldsLabel", "&Searched"},
    {"FilterDialog", "StartingRangeLabel", "&Starting Range"},
    {"FilterDialog", "EndingRangeLabel", "En&ding Range"},
    {"FilterDialog", "StartingRangeHint", "Enter starting range for field"},
    {"FilterDialog", "EndingRangeHint", "Enter ending range for field"},
    {"FilterDialog", "BtnClearMin", "&Clear"},
    {"FilterDialog", "BtnClearMax", "Cl&ear"},
    {"FilterDialog", "BtnClearFilterValue", "&Clear"},
    {"FilterDialog", "BtnClearMinHint", "Clear starting range for field"},
    {"FilterDialog", "BtnClearMaxHint", "Clear ending range for field"},
    {"FilterDialog", "BtnClearFilterValueHint", "Clear the current field's search value"},
    {"FilterDialog", "ByValueLabel", "By &Value"},
    {"FilterDialog", "ByRangeLabel", "By &Range"},
    {"FilterDialog", "FieldValueLabel", "Field &Value"},
    {"FilterDialog", "FieldValueHint", "Enter field's search value"},
    {"FilterDialog", "SearchTypeLabel", "Search Type"},
    {"FilterDialog", "SearchTypeHint", "Specify how the Field Value should be compared"},
    {"FilterDialog", "MatchExactLabel", "&Exact Match"},
    {"FilterDialog", "MatchStartLabel", "&Partial Match at Beginning"},
    {"FilterDialog", "MatchAnyLabel", "Partial Match Any&where"},
    {"FilterDialog", "CaseSensitiveLabel", "Case Sensi&tive"},
    {"FilterDialog", "CaseSensitiveHint", "Searching is case-sensitive"},
    {"FilterDialog", "NonMatchingLabel", "N&on-matching records"},
    {"FilterDialog", "NonMatchingHint", "Show records that do not match the field value criteria"},
    {"FilterDialog", "SummaryFieldLabel", "Field"},
    {"FilterDialog", "SummarySearchLabel", "Search Type"},
    {"FilterDialog", "SummaryValueLabel", "Value"},
    {"FilterDialog", "SummaryCaption", ""},
    {"FilterDialog", "FieldsLabel", "&Fields"},
    {"FilterDialog", "ValueRangeTabHint", "Search fields by value or by range"},
    {"FilterDialog", "AllSearchedTabHint", "Show all fields or only currently searched fields"},
    {"UserMessages", "daDBGridDiscardChanges", "Discard changes to this record?"},
    {"UserMessages", "PictureValidateError", "Invalid characters. Field : "},
    {"UserMessages", "LocateNoMatches", "No matches found"},
    {"UserMessages", "LocateNoMoreMatches", "No more matches found"},
    {"UserMessages", "MemoChangesWarning", "Changes have been made!  Are you sure you wish to cancel?"},
    {"UserMessages", "RichEditExitWarning", "Changes have been made!  Do you wish to save your changes?"},
    {"UserMessages", "RichEditClearWarning", "Clear entire text?"},
    {"UserMessages", "FilterDlgNoCriteria", "You have not selected any search criteria"},
    {"UserMessages", "RecordViewExitWarning", "Changes have been made!  Do you wish to save your changes?"},
    {"RichEdit", "FontNameComboHint", "Font | Changes the font of the selection"},
    {"RichEdit", "FontSizeComboHint", "Font Size | Changes the font size of the selection"},
    {"RichEdit", "NewButtonHint", "New | Creates a new document"},
    {"RichEdit", "LoadButtonHint", "Load | Load from file"},
    {"RichEdit", "SaveAsButtonHint", "Save As | Save to file"},
    {"RichEdit", "PrintButtonHint", "Print | Prints the active document"},
    {"RichEdit", "FindButtonHint", "Find | Finds the specified text"},
    {"RichEdit", "CutButtonHint", "Cut | Cuts the selection and puts it on the Clipboard"},
    {"RichEdit", "CopyButtonHint", "Copy | Copies the selection and puts it on the Clipboard"},
    {"RichEdit", "UndoButtonHint", "Undo | Reverses the last action"},
    {"RichEdit", "RedoButtonHint", ""},
    {"RichEdit", "PasteButtonHint", "Paste | Inserts Clipboard contents"},
    {"RichEdit", "BoldButtonHint", "Bold | Makes the selection bold (toggle)"},
    {"RichEdit", "UnderlineButtonHint", "Underline | Formats the selection with a continuous underline (toggle)"},
    {"RichEdit", "ItalicButtonHint", "Italic | Makes the selection italic (toggle)"},
    {"RichEdit", "LeftButtonHint", "Align Left | Left-justifies paragraph (toggle)"},
    {"RichEdit", "CenterButtonHint", "Center | Center-justifies paragraph (toggle)"},
    {"RichEdit", "RightButtonHint", "Align Right | Right-justifies paragraph (toggle)"},
    {"RichEdit", "BulletButtonHint", "Bullets | Inserts a bullet on this line (toggle)"},
    {"RichEdit", "SaveExitHint", "Save And Exit | Saves changes and exits editor"},
    {"RichEdit", "PageSetupHint", "Page Setup | Changes page layout settings"},
    {"RichEdit", "ExitHint", "Exit"},
    {"RichEdit", "ClearHint", "Erases the Selection"},
    {"RichEdit", "SelectAllHint", "Selects all of the text"},
    {"RichEdit", "FindNextHint", "Repeats the last find"},
    {"RichEdit", "ReplaceHint", "Replaces specific text with different text"},
    {"RichEdit", "InsertObjectHint", "Inserts new embedded object"},
    {"RichEdit", "ToolbarHint", "Shows or hides the toolbar"},
    {"RichEdit", "FormatBarHint", "Shows or hides the format bar"},
    {"RichEdit", "ViewStatusBarHint", "Shows or hides the status bar"},
    {"RichEdit", "OptionsHint", "Sets options"},
    {"RichEdit", "FontHint", "Selects font for current selection"},
    {"RichEdit", "ParagraphHint", "Formats current or selected paragraph(s)"},
    {"RichEdit", "TabsHint", "Sets tabs"},
    {"RichEdit", "CAPLockCaption", "CAP"},
    {"RichEdit", "NUMLockCaption", "NUM"},
    {"RichEdit.MenuLabels", "FileCaption", "&File"},
    {"RichEdit.MenuLabels", "LoadCaption", "&Load"},
    {"RichEdit.MenuLabels", "SaveAsCaption", "Save &As"},
    {"RichEdit.MenuLabels", "SaveExitCaption", "&Save and Exit"},
    {"RichEdit.MenuLabels", "PrintCaption", "&Print"},
    {"RichEdit.MenuLabels", "PageSetupCaption", "Page Set&up"},
    {"RichEdit.MenuLabels", "ExitCaption", "E&xit"},
    {"RichEdit.MenuLabels", "EditCaption", "&Edit"},
    {"RichEdit.MenuLabels", "UndoCaption", "&Undo"},
    {"RichEdit.MenuLabels", "CutCaption", "Cu&t"},
    {"RichEdit.MenuLabels", "CopyCaption", "&Copy"},
    {"RichEdit.MenuLabels", "PasteCaption", "&Paste"},
    {"RichEdit.MenuLabels", "ClearCaption", "Cle&ar"},
    {"RichEdit.MenuLabels", "SelectallCaption", "Select A&ll"},
    {"RichEdit.MenuLabels", "FindCaption", "&Find"},
    {"RichEdit.MenuLabels", "FindNextCaption", "Find &Next"},
    {"RichEdit.MenuLabels", "ReplaceCaption", "R&eplace"},
    {"RichEdit.MenuLabels", "InsertObjectCaption", "&Object..."},
    {"RichEdit.MenuLabels", "InsertCaption", ""},
    {"RichEdit.MenuLabels", "RulerCaption", ""},
    {"RichEdit.MenuLabels", "RedoCaption", ""},
    {"RichEdit.MenuLabels", "ViewCaption", "&View"},
    {"RichEdit.MenuLabels", "ToolbarCaption", "&Toolbar"},
    {"RichEdit.MenuLabels", "FormatBarCaption", "&Format Bar"},
    {"RichEdit.MenuLabels", "ViewStatusBarCaption", "&Status Bar"},
    {"RichEdit.MenuLabels", "OptionsCaption", "&Options"},
    {"RichEdit.MenuLabels", "FormatCaption", "F&ormat"},
    {"RichEdit.MenuLabels", "FontCaption", "&Font"},
    {"RichEdit.MenuLabels", "BulletStyleCaption", "&Bullet Style"},
    {"RichEdit.MenuLabels", "ParagraphCaption", "&Paragraph"},
    {"RichEdit.MenuLabels", "TabsCaption", "&Tabs"},
    {"RichEdit.MenuLabels", "HelpCaption", "Help"},
    {"RichEdit.PopupMenuLabels", "EditCaption", "&Edit"},
    {"RichEdit.PopupMenuLabels", "ViewCaption", "&View"},
    {"RichEdit.PopupMenuLabels", "CutCaption", "Cu&t"},
    {"RichEdit.PopupMenuLabels", "CopyCaption", "&Copy"},
    {"RichEdit.PopupMenuLabels", "PasteCaption", "&Paste"},
    {"RichEdit.PopupMenuLabels", "FontCaption", "&Font"},
    {"RichEdit.PopupMenuLabels", "BulletStyleCaption", "&Bullet Style"},
    {"RichEdit.PopupMenuLabels", "BoldCaption", "B&old"},
    {"RichEdit.PopupMenuLabels", "ItalicCaption", "&Italic"},
    {"RichEdit.PopupMenuLabels", "UnderlineCaption", "&Underline"},
    {"RichEdit.PopupMenuLabels", "ParagraphCaption", "P&aragraph"},
    {"RichEdit.PopupMenuLabels", "TabsCaption", "&Tabs"},
    {"RichEdit.PopupMenuLabels", "FindCaption", "Fin&d"},
    {"RichEdit.PopupMenuLabels", "ReplaceCaption", "&Replace"},
    {"RichEdit.PopupMenuLabels", "InsertObjectCaption", "Insert &Object..."},
    {"RichEdit.ParagraphDialog", "ParagraphDlgCaption", "Paragraph"},
    {"RichEdit.ParagraphDialog", "IndentationGroupBoxCaption", "Indentation"},
    {"RichEdit.ParagraphDialog", "LeftEditCaption", "Left:"},
    {"RichEdit.ParagraphDialog", "RightEditCaption", "Right:"},
    {"RichEdit.ParagraphDialog", "FirstLineEditCaption", "First line:"},
    {"RichEdit.ParagraphDialog", "AlignmentCaption", "Alignment"},
    {"RichEdit.ParagraphDialog", "LeftEditHint", "Left Indentation"},
    {"RichEdit.ParagraphDialog", "RightEditHint", "Right Indentation"},
    {"RichEdit.ParagraphDialog", "FirstLineEditHint", "First Line of Paragraph Indentation"},
    {"RichEdit.ParagraphDialog", "SpacingGroupCaption", "Spacing"},
    {"RichEdit.ParagraphDialog", "BeforeParagraphCaption", "&Before"},
    {"RichEdit.ParagraphDialog", "AfterParagraphCaption", "Aft&er"},
    {"RichEdit.ParagraphDialog", "WithinParagraphCaption", "Li&ne Spacing"},
    {"RichEdit.ParagraphDialog", "WithinParagraphAtCaption", "&At"},
    {"RichEdit.ParagraphDialog", "AlignmentHint", "Changes Alignment of Paragraph"},
    {"RichEdit.ParagraphDialog", "AlignLeft", "Left"},
    {"RichEdit.ParagraphDialog", "AlignRight", "Right"},
    {"RichEdit.ParagraphDialog", "AlignCenter", "Center"},
    {"RichEdit.ParagraphDialog", "SpacingSingle", ""},
    {"RichEdit.ParagraphDialog", "Spacing1_5", ""},
    {"RichEdit.ParagraphDialog", "SpacingDouble", ""},
    {"RichEdit.ParagraphDialog", "SpacingAtLeast", ""},
    {"RichEdit.ParagraphDialog", "SpacingExactly", ""},
    {"RichEdit.ParagraphDialog", "SpacingMultiple", ""},
    {"RichEdit.TabDialog", "TabDlgCaption", "Tab"},
    {"RichEdit.TabDialog", "TabGroupBoxCaption", "&Tab Stop Position"},
    {"RichEdit.TabDialog", "SetTabButtonCaption", "Set"},
    {"RichEdit.TabDialog", "ClearTabButtonCaption", "Clear"},
    {"RichEdit.TabDialog", "ClearAllButtonCaption", "Clear All"},
    {"RichEdit.TabDialog", "TabPositionEditHint", "Tab Position Edit Box"},
    {"RichEdit.TabDialog", "ListBoxHint", "List of tabs and their positions"},
    {"RichEdit.TabDialog", "SetButtonHint", "Set a new tab position"},
    {"RichEdit.TabDialog", "ClearButtonHint", "Clear the selected tab position"},
    {"RichEdit.TabDialog", "ClearAllButtonHint", "Clear all the tabs"},
};

// Each test starts and ends with a fresh GlobalIntl.
class Intl : public ::testing::Test {
protected:
    // GlobalIntl() creates a new instance on demand after a deletion, as
    // GlobalCopiesNothingIntoItselfAndComesBackAfterDestruction shows. Deleting here discards
    // whatever an earlier test left, and the test's first call gets defaults.
    void SetUp() override { delete GlobalIntl(); }
    // Discards the changes a test makes to the global, such as the caption and font style in
    // CreateDialogButtonKinds, so they cannot reach later tests.
    void TearDown() override { delete GlobalIntl(); }
};

} // namespace

// Checks both directions: every table row reads back by name with its exact text, and each
// holder's TextNames() has as many entries as the table has rows for it, so no text exists outside
// the table.
TEST_F(Intl, DefaultTextsExactlyAsWritten)
{
    TdaIntl intl;
    // Counts rows per top holder name. For Navigator that is 1 own text plus 18 hints, so 19.
    std::map<QString, int> seen;
    for (const auto& d : kDefaults) {
        QString path = d.path;
        // For "RichEdit.MenuLabels", section 0 gives "RichEdit" and section 1 gives "MenuLabels".
        // For "Navigator", the sub part is empty.
        const QString holderName = path.section('.', 0, 0);
        const QString sub = path.section('.', 1);
        // at() throws if a path names no holder, which fails the test instead of inserting a null
        // pointer.
        TdaIntlTexts* holder = HoldersOf(intl).at(holderName);
        // The sentinel ensures that rows whose expected text is empty pass only if ReadText
        // actually wrote the value.
        QString value = "unread";
        // The name read is "MenuLabels.FileCaption" for a sub-holder row and just the name
        // otherwise. ASSERT stops at the first unreadable name, and the streamed path and name
        // identify it.
        ASSERT_TRUE(holder->ReadText(sub.isEmpty() ? QString(d.name) : sub + "." + d.name, value))
            << d.path << "." << d.name;
        EXPECT_EQ(value, QString(d.text)) << d.path << "." << d.name;
        // Sub-holder rows count toward their top holder, so a holder's TextNames() must include
        // its sub-holders' texts as well.
        ++seen[holderName];
    }
    // Nothing beyond the list: every text property of every holder is one of them.
    for (const auto& [name, holder] : HoldersOf(intl))
        EXPECT_EQ(holder->TextNames().size(), seen[name]) << name.toStdString();
    // The 18 hints rows of the table: the sub-holder reports only its own texts.
    EXPECT_EQ(intl.Navigator()->Hints()->TextNames().size(), 18);
    // TextNames() returns an ordered list, and its first RichEdit entry is the first RichEdit row
    // of the table.
    EXPECT_EQ(intl.RichEdit()->TextNames().first(), "FontNameComboHint");
    // The texts are also plain members, and reading one directly gives the same default as reading
    // it by name.
    EXPECT_EQ(intl.UserMessages()->MemoChangesWarning, "Changes have been made!  Are you sure you wish to cancel?");
}

// Checks each non-text setting of a fresh instance against its default.
TEST_F(Intl, SettingsDefaults)
{
    TdaIntl intl;
    EXPECT_TRUE(intl.OKCancelBitmapped);
    EXPECT_EQ(intl.BtnOKCaption, "&OK");
    EXPECT_EQ(intl.BtnCancelCaption, "Cancel");
    EXPECT_EQ(intl.CheckBoxInGridStyle(), cbStyleAuto);
    EXPECT_EQ(intl.FilterMemoSize, 65536);
    EXPECT_TRUE(intl.UseLocateMethodForSearch);
    EXPECT_EQ(intl.DialogFontStyle, 0u);
    EXPECT_EQ(intl.DefaultEpochYear, 1950);
    // A new instance is not connected, so creating one changes nothing globally.
    EXPECT_FALSE(intl.Connected());
    EXPECT_TRUE(intl.SQLRangeReopen);
    // GetFilterMemoSize answers from the global instance, not from intl.
    EXPECT_EQ(GetFilterMemoSize(), 65536);
    GlobalIntl()->FilterMemoSize = 0;
    // A stored zero is reported as 1.
    EXPECT_EQ(GetFilterMemoSize(), 1);
}

// Gives every text of a placed instance a unique value and every setting a non-default value, then
// connects it and checks that the global holds exactly those values.
TEST_F(Intl, ConnectingCopiesEveryTextOfEveryHolder)
{
    TdaIntl placed;
    // The counter makes each marker unique. Because std::map iterates by key, FilterDialog comes
    // first, so its first text gets "<1:name>". A text copied into the wrong property or holder
    // then shows a foreign marker.
    int n = 0;
    std::map<QString, QString> markers;
    for (const auto& [name, holder] : HoldersOf(placed))
        for (const QString& text : holder->TextNames()) {
            const QString marker = QStringLiteral("<%1:%2>").arg(++n).arg(text);
            // Writing by the same names that TextNames() lists must succeed for every one of them.
            ASSERT_TRUE(holder->WriteText(text, marker));
            markers[name + "." + text] = marker;
        }
    // One marker per table row proves that the names from all holders cover the table, with no
    // name repeated within a holder, since a repeat would collapse to one map key.
    ASSERT_EQ(int(markers.size()), int(std::size(kDefaults)));
    // Every setting below differs from its default, so a setting left uncopied fails one of the
    // checks after connecting.
    placed.OKCancelBitmapped = false;
    placed.BtnOKCaption = "Jawohl";
    placed.BtnCancelCaption = "Abbruch";
    placed.DialogFontStyle = fsBold | fsItalic;
    placed.UseLocateMethodForSearch = false;
    placed.SQLRangeReopen = false;
    placed.DefaultEpochYear = 1930;
    placed.FilterMemoSize = 4096;
    placed.SetCheckBoxInGridStyle(cbStyleXmark);

    // Not connected: nothing changes globally.
    TdaIntl* global = GlobalIntl();
    // Before connecting, the placed instance's changes must not reach the global.
    EXPECT_EQ(global->Navigator()->ConfirmDeleteMessage, "Delete record?");
    EXPECT_EQ(global->CheckBoxInGridStyle(), cbStyleAuto);

    // Kept so the check after connecting can tell copied values from swapped holder objects.
    TdaDBNavigatorIntlHints* globalHints = global->Navigator()->Hints();
    // Outside loading, connecting copies at once, which is why the reads below need no further
    // call.
    placed.SetConnected(true);
    // Reads through the global's own holders, by the same names, and compares each value with the
    // marker written under that holder and name.
    for (const auto& [name, holder] : HoldersOf(*global))
        for (const QString& text : holder->TextNames()) {
            QString value;
            ASSERT_TRUE(holder->ReadText(text, value));
            EXPECT_EQ(value, markers[name + "." + text]) << name.toStdString() << "." << text.toStdString();
        }
    EXPECT_FALSE(global->OKCancelBitmapped);
    EXPECT_EQ(global->BtnOKCaption, "Jawohl");
    EXPECT_EQ(global->BtnCancelCaption, "Abbruch");
    EXPECT_EQ(global->DialogFontStyle, unsigned(fsBold | fsItalic));
    EXPECT_FALSE(global->UseLocateMethodForSearch);
    EXPECT_FALSE(global->SQLRangeReopen);
    EXPECT_EQ(global->DefaultEpochYear, 1930);
    EXPECT_EQ(global->FilterMemoSize, 4096);
    EXPECT_EQ(global->CheckBoxInGridStyle(), cbStyleXmark);
    // The global's connection flag stays false even though the placed one is true.
    EXPECT_FALSE(global->Connected());                        // not copied
    // Connecting copies values into the existing holders rather than replacing them, so pointers
    // taken from the global before connecting stay valid.
    EXPECT_EQ(global->Navigator()->Hints(), globalHints);     // the holders stay the global's own
    EXPECT_NE(global->Navigator()->Hints(), placed.Navigator()->Hints());

    // While connected, the grid check-box style follows at once; other values wait.
    placed.SetCheckBoxInGridStyle(cbStyleCheckmark);
    // The grid check-box style is the only value here shown to reach the global on a later change
    // of a connected instance.
    EXPECT_EQ(global->CheckBoxInGridStyle(), cbStyleCheckmark);
    // A plain member assignment runs no code, so the global keeps "Jawohl" until another copy
    // happens.
    placed.BtnOKCaption = "Later";
    EXPECT_EQ(global->BtnOKCaption, "Jawohl");
}

// Shows that the end of loading copies into the global only for a connected instance, and that the
// copied values stay after that instance is destroyed.
TEST_F(Intl, LoadedCopiesOnlyWhenConnectedAndValuesOutliveThePlacedInstance)
{
    {
        // Never connected, so Loaded() must leave the global's texts alone.
        TdaIntl off;
        off.BeginLoading();
        off.UserMessages()->LocateNoMatches = "nichts";
        off.Loaded();
        EXPECT_EQ(GlobalIntl()->UserMessages()->LocateNoMatches, "No matches found");
    }
    {
        // As a window's reader does it: Connected is read first, the texts after it; the
        // copy at the end of loading brings the texts read later.
        auto* owner = new QObject;
        // Created with owner as its parent, so deleting owner below ends it. The global must keep
        // the copied values afterwards, which shows they were copied and not referenced.
        auto* on = new TdaIntl(owner);
        on->BeginLoading();
        // During loading, connecting does not copy yet: the check below still sees the default
        // text.
        on->SetConnected(true);
        on->UserMessages()->LocateNoMatches = "nichts";
        on->DefaultEpochYear = 2000;
        EXPECT_EQ(GlobalIntl()->UserMessages()->LocateNoMatches, "No matches found");
        // Loaded() ends loading and performs the copy, bringing the values set after SetConnected.
        on->Loaded();
        EXPECT_FALSE(on->IsLoading());
        EXPECT_EQ(GlobalIntl()->UserMessages()->LocateNoMatches, "nichts");
        delete owner;
    }
    // Read after owner and the instance are gone: both the text and the epoch year must survive.
    EXPECT_EQ(GlobalIntl()->UserMessages()->LocateNoMatches, "nichts");
    EXPECT_EQ(GlobalIntl()->DefaultEpochYear, 2000);
}

// The global instance connected to itself must keep its own values. After deletion, GlobalIntl()
// must hand out a new default instance.
TEST_F(Intl, GlobalCopiesNothingIntoItselfAndComesBackAfterDestruction)
{
    TdaIntl* global = GlobalIntl();
    // Two calls without a deletion in between return the same instance.
    EXPECT_EQ(global, GlobalIntl());
    global->BtnOKCaption = "Mine";
    // Connecting the global copies nothing into itself, so "Mine" and the later style change both
    // stay.
    global->SetConnected(true);
    global->SetCheckBoxInGridStyle(cbStyleXmark);
    EXPECT_EQ(global->BtnOKCaption, "Mine");
    EXPECT_EQ(global->CheckBoxInGridStyle(), cbStyleXmark);
    // The next GlobalIntl() call then builds a fresh instance with defaults and connection off.
    // TearDown deletes that one in turn.
    delete global;
    TdaIntl* fresh = GlobalIntl();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->BtnOKCaption, "&OK");
    EXPECT_FALSE(fresh->Connected());
}

// Name-based access accepts only text names, including "Sub.Name" forms, and rejects anything else
// with false.
TEST_F(Intl, TextAccessByName)
{
    TdaIntl intl;
    QString v;
    EXPECT_TRUE(intl.RichEdit()->ReadText("TabDialog.TabDlgCaption", v));
    EXPECT_EQ(v, "Tab");
    // A sub-holder's own name is not a text, so reading it fails.
    EXPECT_FALSE(intl.RichEdit()->ReadText("TabDialog", v));       // a holder is no text
    EXPECT_FALSE(intl.RichEdit()->ReadText("NoSuch.Text", v));
    // objectName is a property but not a text, so ReadText rejects it too.
    EXPECT_FALSE(intl.RichEdit()->ReadText("objectName", v));
    // Writing an unknown name returns false instead of creating anything.
    EXPECT_FALSE(intl.Navigator()->WriteText("Missing", "x"));
    TdaSearchDialogIntl other;
    // Assigning from a holder of another kind copies nothing, so BtnFirst keeps its default.
    intl.LocateDialog()->AssignTexts(other);                      // different kinds exchange nothing
    EXPECT_EQ(intl.LocateDialog()->BtnFirst, "Fi&rst");
}

// The expected values are the 96-ppi sizes scaled by ppi/96 and rounded down. For example, 27 ×
// 144/96 = 40.5 gives 40, and 77 × 120/96 = 96.25 gives 96. The glyph only makes a button taller:
// 27 against 24 at 96 ppi.
TEST_F(Intl, DialogButtonSizes)
{
    struct Case { bool glyph; int ppi, width, height; };
    for (const Case& c : {Case{true, 96, 77, 27}, {false, 96, 77, 24}, {true, 120, 96, 33}, {false, 120, 96, 30},
                          {true, 144, 115, 40}})
        EXPECT_EQ(std::pair(DialogButtonSize(c.glyph, c.ppi).Width, DialogButtonSize(c.glyph, c.ppi).Height),
                  std::pair(c.width, c.height)) << c.ppi << " " << c.glyph;
}

// Checks the parent, visibility, icon, caption and modal result of each button kind. It shows that
// global settings are read when a button is created, and that kinds outside the known ones throw.
TEST_F(Intl, CreateDialogButtonKinds)
{
    QDialog form;
    QPushButton* ok = CreateDialogButton(&form, dbkOK);
    QPushButton* cancel = CreateDialogButton(&form, dbkCancel);
    QPushButton* help = CreateDialogButton(&form, dbkHelp);
    // With the default OKCancelBitmapped true, each kind gets an icon and is left hidden.
    for (QPushButton* b : {ok, cancel, help}) {
        EXPECT_EQ(b->parentWidget(), &form);
        EXPECT_TRUE(b->isHidden());
        EXPECT_FALSE(b->icon().isNull());
    }
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(help->text(), "Help");
    // The ModalResult property carries the kind's result. Help has mrNone, so clicking it would
    // not end the dialog.
    EXPECT_EQ(ok->property("ModalResult").toInt(), int(mrOk));
    EXPECT_EQ(cancel->property("ModalResult").toInt(), int(mrCancel));
    EXPECT_EQ(help->property("ModalResult").toInt(), int(mrNone));
    // Sized with the form's vertical dpi, matching the glyph case of DialogButtonSize.
    const TDialogButtonSize glyphSize = DialogButtonSize(true, form.logicalDpiY());
    EXPECT_EQ(ok->width(), glyphSize.Width);
    EXPECT_EQ(ok->height(), glyphSize.Height);

    // The zero timer fires only once exec() runs its event loop, so the click happens inside the
    // modal loop. The value returned by exec() shows that the button's ModalResult closed the
    // dialog.
    QTimer::singleShot(0, cancel, &QPushButton::click);
    EXPECT_EQ(form.exec(), int(mrCancel));
    QTimer::singleShot(0, ok, &QPushButton::click);
    EXPECT_EQ(form.exec(), int(mrOk));

    // Settings are read when a button is created. These changes affect only buttons made from here
    // on, not ok, cancel or help.
    GlobalIntl()->OKCancelBitmapped = false;
    GlobalIntl()->BtnOKCaption = "Si";
    QPushButton* plain = CreateDialogButton(&form, dbkOK);
    EXPECT_TRUE(plain->icon().isNull());
    EXPECT_EQ(plain->text(), "Si");
    // Without a glyph, the height falls to the no-glyph size for the same dpi.
    EXPECT_EQ(plain->height(), DialogButtonSize(false, form.logicalDpiY()).Height);

    GlobalIntl()->OKCancelBitmapped = true;
    // DialogFontStyle is a bit set. Only the bold and underline bits are on, so italic must stay
    // off.
    GlobalIntl()->DialogFontStyle = fsBold | fsUnderline;
    QPushButton* styled = CreateDialogButton(&form, dbkHelp);
    EXPECT_TRUE(styled->font().bold());
    EXPECT_TRUE(styled->font().underline());
    EXPECT_FALSE(styled->font().italic());

    // Values outside the button kinds, 4 and 0 here, throw Exception instead of returning a
    // button.
    EXPECT_THROW(CreateDialogButton(&form, 4), Exception);
    EXPECT_THROW(CreateDialogButton(&form, 0), Exception);
}

// An empty position leaves a window alone. Once stored from one window, it moves and sizes another
// window to the same rectangle.
TEST(FormPosition, StoreAndApply)
{
    TdaFormPosition pos;
    // A zero sum of the four members stands for an empty position here.
    EXPECT_EQ(pos.Left + pos.Top + pos.Width + pos.Height, 0);
    QWidget w;
    w.setGeometry(40, 50, 300, 200);
    // Nothing stored yet, so the geometry must stay exactly as set.
    pos.ApplyTo(w);                     // nothing stored: the window keeps its place
    EXPECT_EQ(w.geometry(), QRect(40, 50, 300, 200));
    pos.StoreFrom(w);
    EXPECT_EQ(pos.Width, 300);
    QWidget other;
    // other starts with its own default geometry and ends with the stored rectangle.
    pos.ApplyTo(other);
    EXPECT_EQ(other.geometry(), QRect(40, 50, 300, 200));
}
