#pragma once
// The editor window's rules that need no window: which menu items and bars the options leave,
// which commands the editing control's state enables, the order bars show and hide in, where
// bars, ruler, editing area and status bar go, where the window opens, the typed font size,
// and the format a saved file gets. The window (RichEditForm) applies what these answer.
#include "controls/richedit/CustomRichEdit.h"
#include "platform/widgets/SystemColors.h"   // ColorFromColorRef, ColorRefFromColor

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

// ---- options -----------------------------------------------------------------------------

// The options a read-only control drops: load, save as, save and exit, format bar, toolbar,
// status bar and ruler.
constexpr TdaRichEditOptions kReadOnlyDroppedOptions =
    reoShowLoad | reoShowSaveAs | reoShowSaveExit | reoShowFormatBar | reoShowToolBar | reoShowStatusBar | reoShowRuler;

// What the window shows of its menus, buttons and bars for the caller's options.
struct TRichEditorItems {
    TdaRichEditOptions Options = 0;   // the options after a read-only control's pruning
    bool Load = false;           // "&Load" and LoadButton1
    bool SaveAs = false;         // "Save &As" and SaveAsButton
    bool SaveExit = false;       // "&Save and Exit"
    bool Print = false;          // "&Print" and PrintButton
    bool PageSetup = false;      // "Page Set&up"
    bool FileSep1 = false;       // the separator after "&Save and Exit"
    bool FileSep2 = false;       // the separator before "E&xit"
    bool Insert = false;         // "&Insert" and "&Object..."
    bool StatusBar = false;
    bool FormatBar = false;      // with its bevel
    bool ToolBar = false;        // with its bevel
    bool Ruler = false;
    bool FormatMenu = false;     // "F&ormat"
    bool ViewMenu = false;       // "&View"
    bool NewButton = false;
    bool FlatButtons = false;
    bool CloseOnEscape = false;
};

// Embedded objects are not supported, so "&Insert" and "&Object..." never show.
TRichEditorItems RichEditorItems(TdaRichEditOptions Options, bool ReadOnly);

// ---- enabled and checked commands ----------------------------------------------------------

struct TRichEditorControlState {
    bool ReadOnly = false;
    bool CanPaste = false;
    bool CanUndo = false;
    bool CanRedo = false;
    bool HasSelection = false;
    int LineCount = 0;           // paragraphs
    bool FirstLineEmpty = true;  // the first paragraph has no text
    bool HasSearchText = false;  // an earlier search text exists
};

struct TRichEditorCommands {
    bool Paste = false;      // item and button
    bool Undo = false;       // item and button
    bool Redo = false;       // item and button
    bool Cut = false;        // item and button
    bool Clear = false;
    bool Copy = false;       // item and button
    bool SelectAll = false;
    bool Find = false;       // item and button
    bool FindNext = false;
    bool Replace = false;
};

TRichEditorCommands RichEditorCommands(const TRichEditorControlState& State);

// ---- bars ------------------------------------------------------------------------------------

enum class TRichEditorBar { ToolBar, ToolBarBevel, FormatBar, FormatBarBevel };
struct TRichEditorBarStep {
    TRichEditorBar Bar;
    bool Visible;
    bool operator==(const TRichEditorBarStep&) const = default;
};

// ShowBars(ToolbarVisible, FormatBarVisible) as the order of visibility changes: a shown
// format bar comes after the toolbar pair, a hidden one goes before it; a bevel shows before
// its bar and hides after it.
std::vector<TRichEditorBarStep> ShowBarsSteps(bool ToolbarVisible, bool FormatBarVisible);

// ---- layout ----------------------------------------------------------------------------------

struct TRichEditorLayoutInput {
    int ClientWidth = 0;
    int ClientHeight = 0;
    bool ToolBarVisible = true;
    int ToolBarHeight = 24;
    bool FormatBarVisible = true;
    int FormatBarHeight = 26;
    bool RulerVisible = true;
    int RulerHeight = 25;
    bool StatusBarVisible = true;
    int StatusBarHeight = 19;
    int EditLeft = 0;
    bool PrinterWidth = false;   // EditWidth is rewPrinterSize: the ruler keeps its width
    int RulerWidth = 0;          // its width then
    int PixelsPerInch = 96;
};

struct TRichEditorLayout {
    QRect ToolBar, ToolBarBevel, FormatBar, FormatBarBevel;
    QRect RulerBevel, Ruler;
    QRect RulerDrawRect;   // in the ruler's own coordinates
    QRect Edit;
    QRect StatusBar;
    int StatusPanel0Width = 0;
};

// The window lays itself out from top to bottom: toolbar and its 2-pixel bevel, format bar
// and its bevel, the ruler's bevel and the ruler, the editing area, the status bar. The
// platform's form measured its width with a 4-pixel frame on each side: its "width − 8" is
// the client width here.
TRichEditorLayout RichEditorLayout(const TRichEditorLayoutInput& In);

// The editor window's size at 96 pixels per inch.
constexpr int kEditorDesignWidth = 610;
constexpr int kEditorDesignHeight = 455;

// Where the window opens: a stored width or height is its size (in pixels, as stored), else
// the design size scaled by PixelsPerInch / 96; a stored left or top of 1 or more is used as
// is, else the window is centred in the work area on that axis (never left of or above it).
QRect EditorWindowGeometry(const TdaFormPosition& Position, const QRect& WorkArea, int PixelsPerInch);

// ---- format bar ------------------------------------------------------------------------------

// The sizes the size combo lists.
QStringList FontSizeItems();
// A typed font size: whole numbers 1 to 1638 only.
std::optional<int> ParseFontSize(const QString& Text);

// ---- files -----------------------------------------------------------------------------------

inline const QString kRichEditorFileFilter = QStringLiteral("Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT");
// A chosen name without an extension gets ".rtf".
QString WithDefaultExtension(const QString& FileName);
// Saving writes plain text for a ".txt" name or the "Text Files" filter, rich text otherwise.
bool SavesAsPlainText(const QString& FileName, const QString& SelectedFilter = QString());

// ---- colour menu -----------------------------------------------------------------------------

struct TRichEditorColor {
    QString Caption;
    unsigned ColorRef;   // red in the low byte; "Automatic" takes the control's text colour
};
// The 17 entries, "Black" to "White", then "Automatic".
const std::vector<TRichEditorColor>& RichEditorColors();

// ---- hints -----------------------------------------------------------------------------------

// "Short | Long": the part before the bar (the tool tip) and the part after it (the status
// line); a hint without a bar is both.
QString ShortHint(const QString& Hint);
QString LongHint(const QString& Hint);
