/*
 * Makes the rich editor window's decisions without touching widgets: which items and bars an
 * option set shows, which commands a control state enables, the order in which bars change
 * visibility, and the rectangles of bars, ruler, editor and status bar. The form gathers options,
 * state or sizes into plain structs, calls these functions and applies what they return. Smaller
 * helpers parse font sizes, pick save names and formats, list colours and split hint text.
 */
#include "controls/richeditor/RichEditorState.h"

#include "platform/widgets/SystemMetrics.h"

#include <QFileInfo>
#include <algorithm>

TRichEditorItems RichEditorItems(TdaRichEditOptions Options, bool ReadOnly)
{
    TRichEditorItems r;
    // Read-only clears kReadOnlyDroppedOptions first, so both the returned Options and every flag
    // below come from the reduced set.
    if (ReadOnly)
        Options &= ~kReadOnlyDroppedOptions;
    r.Options = Options;
    r.Load = Options & reoShowLoad;
    r.SaveAs = Options & reoShowSaveAs;
    r.Print = Options & reoShowPrint;
    r.PageSetup = Options & reoShowPageSetup;
    r.SaveExit = Options & reoShowSaveExit;
    r.Insert = false;
    // FileSep2 shows with Print or Page Setup, and FileSep1 with Load or Save and Exit.
    r.FileSep2 = r.Print || r.PageSetup;
    r.FileSep1 = r.Load || r.SaveExit;
    r.StatusBar = Options & reoShowStatusBar;
    r.FormatBar = Options & reoShowFormatBar;
    r.ToolBar = Options & reoShowToolBar;
    r.Ruler = Options & reoShowRuler;
    r.FormatMenu = !ReadOnly;
    r.ViewMenu = !ReadOnly;
    r.NewButton = !ReadOnly;
    r.FlatButtons = Options & reoFlatButtons;
    r.CloseOnEscape = Options & reoCloseOnEscape;
    return r;
}

TRichEditorCommands RichEditorCommands(const TRichEditorControlState& S)
{
    TRichEditorCommands c;
    // Text exists with two or more lines or one non-empty line. A single empty line disables
    // Select All, Find and Replace.
    const bool hasText = S.LineCount > 1 || (S.LineCount == 1 && !S.FirstLineEmpty);
    // Paste, Cut, Clear and Replace also need a writable editor; Copy, Undo and Redo don't.
    c.Paste = S.CanPaste && !S.ReadOnly;
    c.Undo = S.CanUndo;
    c.Redo = S.CanRedo;
    c.Cut = S.HasSelection && !S.ReadOnly;
    c.Clear = c.Cut;
    c.Copy = S.HasSelection;
    c.SelectAll = hasText;
    c.Find = hasText;
    c.FindNext = S.HasSearchText;
    c.Replace = hasText && !S.ReadOnly;
    return c;
}

std::vector<TRichEditorBarStep> ShowBarsSteps(bool T, bool F)
{
    using B = TRichEditorBar;
    std::vector<TRichEditorBarStep> steps;
    // Showing adds the toolbar's bevel before the bar, and hiding removes the bar before its
    // bevel; the format bar follows the same rule.
    auto toolbarPair = [&] {
        if (T) {
            steps.push_back({B::ToolBarBevel, true});
            steps.push_back({B::ToolBar, true});
        } else {
            steps.push_back({B::ToolBar, false});
            steps.push_back({B::ToolBarBevel, false});
        }
    };
    // When the format bar shows, the toolbar's steps come first; when it hides, its own steps come
    // first. For example, T and F both false gives FormatBar, FormatBarBevel, ToolBar,
    // ToolBarBevel, all false.
    if (F) {
        toolbarPair();
        steps.push_back({B::FormatBarBevel, true});
        steps.push_back({B::FormatBar, true});
    } else {
        steps.push_back({B::FormatBar, false});
        steps.push_back({B::FormatBarBevel, false});
        toolbarPair();
    }
    return steps;
}

TRichEditorLayout RichEditorLayout(const TRichEditorLayoutInput& In)
{
    TRichEditorLayout L;
    const int w = In.ClientWidth;
    // Parts stack from y = 0, each visible bar and the ruler taking its height plus a 2-pixel
    // bevel. Bars of 30 and 28 and a 26-pixel ruler put the editor at y = 90; with client height
    // 400 and status 19 it gets 291 pixels and the status bar starts at 381.
    int y = 0;
    if (In.ToolBarVisible) {
        L.ToolBar = QRect(0, y, w, In.ToolBarHeight);
        L.ToolBarBevel = QRect(0, y + In.ToolBarHeight, w, 2);
        y += In.ToolBarHeight + 2;
    }
    if (In.FormatBarVisible) {
        L.FormatBar = QRect(0, y, w, In.FormatBarHeight);
        L.FormatBarBevel = QRect(0, y + In.FormatBarHeight, w, 2);
        y += In.FormatBarHeight + 2;
    }
    // In printer-width mode the ruler keeps its own width; otherwise it spans the client. Its
    // drawing rect is inset 6 pixels at the sides and 4 at top and bottom, and is computed even
    // when the ruler is hidden.
    const int rulerWidth = In.PrinterWidth ? In.RulerWidth : w;
    L.RulerDrawRect = QRect(QPoint(6, 4), QPoint(rulerWidth - 6 - 1, In.RulerHeight - 4 - 1));
    if (In.RulerVisible) {
        L.RulerBevel = QRect(0, y, w, 2);
        L.Ruler = QRect(0, y + 2, rulerWidth, In.RulerHeight);
        y += In.RulerHeight + 2;
    }
    const int statusHeight = In.StatusBarVisible ? In.StatusBarHeight : 0;
    L.Edit = QRect(In.EditLeft, y, w, std::max(0, In.ClientHeight - y - statusHeight));
    if (In.StatusBarVisible)
        L.StatusBar = QRect(0, L.Edit.bottom() + 1, w, In.StatusBarHeight);
    // The form's outer width (client + 8) less the three small panels and the frame.
    L.StatusPanel0Width = std::max(0, w + 8 - ScaleByPixelsPerInch(90, In.PixelsPerInch));
    return L;
}

QRect EditorWindowGeometry(const TdaFormPosition& Position, const QRect& WorkArea, int PixelsPerInch)
{
    // A width or height of 0 or less takes the design size scaled to the screen. A Left or Top
    // below 1 centres the window in the work area, clamped to its edge: a work area from 0 and
    // 1000 wide gives left 200 for width 600 and 0 for width 1200.
    const int width = Position.Width > 0 ? Position.Width : ScaleByPixelsPerInch(kEditorDesignWidth, PixelsPerInch);
    const int height = Position.Height > 0 ? Position.Height : ScaleByPixelsPerInch(kEditorDesignHeight, PixelsPerInch);
    const int left = Position.Left >= 1 ? Position.Left
                                        : std::max(WorkArea.left(), WorkArea.left() + (WorkArea.width() - width) / 2);
    const int top = Position.Top >= 1 ? Position.Top
                                      : std::max(WorkArea.top(), WorkArea.top() + (WorkArea.height() - height) / 2);
    return QRect(left, top, width, height);
}

QStringList FontSizeItems()
{
    return {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
            QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
            QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
            QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
}

std::optional<int> ParseFontSize(const QString& Text)
{
    bool ok = false;
    // Text is trimmed and must be a whole number from 1 to 1638, so " 14 " gives 14 while "14.5"
    // or "0" gives none.
    const int size = Text.trimmed().toInt(&ok);
    if (!ok || size < 1 || size > 1638)
        return std::nullopt;
    return size;
}

QString WithDefaultExtension(const QString& FileName)
{
    if (FileName.isEmpty() || !QFileInfo(FileName).suffix().isEmpty())
        return FileName;
    return FileName + QStringLiteral(".rtf");
}

bool SavesAsPlainText(const QString& FileName, const QString& SelectedFilter)
{
    const QString suffix = QFileInfo(FileName).suffix();
    // A suffix decides alone, with txt in any case meaning plain text. Only a name without a
    // suffix falls back to whether the filter starts with "Text Files".
    if (!suffix.isEmpty())
        return suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    return SelectedFilter.startsWith(QLatin1String("Text Files"), Qt::CaseInsensitive);
}

const std::vector<TRichEditorColor>& RichEditorColors()
{
    // Each name pairs with an integer colour value, and Automatic carries the same value as Black.
    // The table is built on the first call and shared after that.
    static const std::vector<TRichEditorColor> colors = {
        {QStringLiteral("Black"), 0},         {QStringLiteral("Maroon"), 128},
        {QStringLiteral("Green"), 32768},     {QStringLiteral("Olive"), 32896},
        {QStringLiteral("Navy"), 8388608},    {QStringLiteral("Purple"), 8388736},
        {QStringLiteral("Teal"), 8421376},    {QStringLiteral("Gray"), 8421504},
        {QStringLiteral("Silver"), 12632256}, {QStringLiteral("Red"), 255},
        {QStringLiteral("Lime"), 65280},      {QStringLiteral("Yellow"), 65535},
        {QStringLiteral("Blue"), 16711680},   {QStringLiteral("Fuchsia"), 16711935},
        {QStringLiteral("Aqua"), 16776960},   {QStringLiteral("White"), 16777215},
        {QStringLiteral("Automatic"), 0},
    };
    return colors;
}

// Text before the first '|' is the short hint and text after it the long one, both trimmed.
// "Bold|Makes text bold" gives "Bold" and "Makes text bold", and a hint with no '|' gives the
// whole trimmed text to both.
QString ShortHint(const QString& Hint)
{
    const int bar = Hint.indexOf(QLatin1Char('|'));
    return (bar < 0 ? Hint : Hint.left(bar)).trimmed();
}

QString LongHint(const QString& Hint)
{
    const int bar = Hint.indexOf(QLatin1Char('|'));
    return (bar < 0 ? Hint : Hint.mid(bar + 1)).trimmed();
}
