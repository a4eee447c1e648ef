#pragma once
// TdaCustomRichEdit: the library's rich-text edit control, on QTextEdit. It shows formatted
// text (fonts, colours, bold, italic, underline, bullets, indents, tab stops, spacing) or,
// in plain-text mode, plain text; its contents go in and out as rich text (RTF) through the
// program's own reader and writer (data/RtfDocument.h). Paragraph measures are twips.
//
// The data-aware descendant TdaDBRichEdit binds it to a field; this base answers the hooks
// it overrides (GetReadOnly, StartFieldEdit, UpdateFieldData, IsFieldLoaded, GetField).
//
// The editor window, the paragraph and tab dialogs, find and replace dialogs, printing and
// page setup read and call what is declared here. Some operations carry two names (the
// editor window's and the control's own) for the same thing: GetParagraphIndents and
// GetIndents, GetParagraphFormat and GetParaFormat, SetParagraphFormat and SetParaFormat,
// SetBullet and SetBullets, TwipsToUnits and TwipsToMeasure, ParseMeasure and
// MeasureToTwips, GetFontCharset and FontCharset, CopyContentTo and AssignRichText,
// CanFindNext and HasSearchText; each pair is one implementation.
//
// Embedded objects are not supported: an object in loaded rich text is dropped, and the
// object options only keep their values. The control behaves as with reoDisableOLE always
// set: no insert-object entry, no object items in its popup menu.
//
// Commands (find and replace, font, paragraph and tab dialogs) live in RichEditCommands.cpp,
// the popup menu in RichEditPopupMenu.cpp, detected addresses in RichEditLinks.cpp, printing
// and paper in RichEditPrinting.cpp.
#include "controls/richedit/FindReplace.h"
#include "controls/richedit/RichEditMeasures.h"
#include "controls/richedit/RichTextFormats.h"
#include "data/FormPosition.h"
#include "data/Intl.h"
#include "platform/widgets/KeyDispatch.h"

#include <QPointer>
#include <QTextEdit>
#include <functional>

class QMenu;
class QMimeData;
class QPrinter;
class QSyntaxHighlighter;
class TField;
class TdaFindReplaceDialog;
class TdaRichEditPopupMenu;
class TdaCustomRichEdit;
class TdaDBRichEdit;

// A stream the control could not load, neither as rich text nor as plain text.
BREVIN_EXCEPTION(EOutOfResources, Exception);
// Printing refused or failed (the job is aborted).
BREVIN_EXCEPTION(EPrintError, Exception);

enum TdaRichEditWidth { rewWindowSize, rewPrinterSize };

// Popup menu entries (bits 0-13).
enum TdaRichEditPopupOption : unsigned {
    rpoPopupEdit = 1u << 0,
    rpoPopupCut = 1u << 1,
    rpoPopupCopy = 1u << 2,
    rpoPopupPaste = 1u << 3,
    rpoPopupBold = 1u << 4,
    rpoPopupItalic = 1u << 5,
    rpoPopupUnderline = 1u << 6,
    rpoPopupFont = 1u << 7,
    rpoPopupBullet = 1u << 8,
    rpoPopupParagraph = 1u << 9,
    rpoPopupTabs = 1u << 10,
    rpoPopupFind = 1u << 11,
    rpoPopupReplace = 1u << 12,
    rpoPopupInsertObject = 1u << 13,
};
using TdaRichEditPopupOptions = unsigned;
// All but bold, italic and underline.
constexpr TdaRichEditPopupOptions kDefaultPopupOptions = 16271;

// Editor window options (bits 0-12).
enum TdaRichEditOption : unsigned {
    reoShowLoad = 1u << 0,
    reoShowSaveAs = 1u << 1,
    reoShowSaveExit = 1u << 2,
    reoShowPrint = 1u << 3,
    reoShowPageSetup = 1u << 4,
    reoShowFormatBar = 1u << 5,
    reoShowToolBar = 1u << 6,
    reoShowStatusBar = 1u << 7,
    reoShowHints = 1u << 8,
    reoShowRuler = 1u << 9,
    reoShowInsertObject = 1u << 10,
    reoCloseOnEscape = 1u << 11,
    reoFlatButtons = 1u << 12,
};
using TdaRichEditOptions = unsigned;
// All but load and save-as.
constexpr TdaRichEditOptions kDefaultEditorOptions = 8188;

enum TdaRichEditOleOption : unsigned { reoAdjustPopupMenu = 1u << 0, reoDisableOLE = 1u << 1 };
using TdaRichEditOleOptions = unsigned;

// Search options of SearchText.
enum TdaSearchOption : unsigned { stWholeWord = 1u << 0, stMatchCase = 1u << 1 };


// Margins of the printed page in inches (the printing part reads and sets them).
struct TdaPrintMargins {
    double Left = 1.0;
    double Top = 1.0;
    double Right = 1.0;
    double Bottom = 1.0;
};

using TdaOnRichEditDlgEvent = std::function<void(QWidget* Form)>;
using TdaURLOpenEvent = std::function<void(TdaCustomRichEdit* Sender, const QString& URLLink, bool& UseDefault)>;

// `Lines`: the paragraphs of the control as a list of lines (a line is a paragraph).
class TdaRichEditStrings {
public:
    explicit TdaRichEditStrings(TdaCustomRichEdit& Owner) : FOwner(Owner) {}
    // The paragraphs, without the empty one the text ends with.
    int Count() const;
    QString Get(int Index) const;
    void Put(int Index, const QString& S);
    // A paragraph before line Index; past the last line it follows the previous line, and
    // nothing happens when that line is empty or missing.
    void Insert(int Index, const QString& S);
    void Add(const QString& S) { Insert(Count(), S); }
    void Delete(int Index);
    void Clear();
    QString Text() const;
    void SetText(const QString& Text);
    QStringList ToStringList() const;

private:
    TdaCustomRichEdit& FOwner;
};

class TdaCustomRichEdit : public TKeyDispatch<QTextEdit>, public TKeyHandler {
    Q_OBJECT
public:
    explicit TdaCustomRichEdit(QWidget* parent = nullptr);
    ~TdaCustomRichEdit() override;

    // ---- properties ----
    TdaRichEditPopupOptions PopupOptions() const { return FPopupOptions; }
    void SetPopupOptions(TdaRichEditPopupOptions v) { FPopupOptions = v & 0x3FFF; }
    TdaRichEditOptions EditorOptions() const { return FEditorOptions; }
    void SetEditorOptions(TdaRichEditOptions v) { FEditorOptions = v & 0x1FFF; }
    TdaRichEditOleOptions OleOptions() const { return FOleOptions; }
    void SetOleOptions(TdaRichEditOleOptions v) { FOleOptions = v & 0x3; }
    QString EditorCaption() const { return FEditorCaption; }
    void SetEditorCaption(const QString& v) { FEditorCaption = v; }
    TdaFormPosition& EditorPosition() { return FEditorPosition; }
    TdaMeasurementUnits MeasurementUnits() const { return FMeasurementUnits; }
    void SetMeasurementUnits(TdaMeasurementUnits v) { FMeasurementUnits = v; }
    TdaPrintMargins& PrintMargins() { return FPrintMargins; }
    TdaRichEditWidth EditWidth() const { return FEditWidth; }
    void SetEditWidth(TdaRichEditWidth v);
    QString PrintJobName() const { return FPrintJobName; }
    void SetPrintJobName(const QString& v) { FPrintJobName = v; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    bool AutoURLDetect() const { return FAutoURLDetect; }
    // On: web and mail addresses in the text are shown as links (underlined) and a click on
    // one opens it (DoURLOpen). Off: plain text again.
    void SetAutoURLDetect(bool v);
    QWidget* UserSpeedButton1() const { return FUserSpeedButton1; }
    void SetUserSpeedButton1(QWidget* Button);
    QWidget* UserSpeedButton2() const { return FUserSpeedButton2; }
    void SetUserSpeedButton2(QWidget* Button);
    // The control's own read-only flag (the data-aware control answers for its field).
    bool ReadOnly() const { return GetReadOnly(); }
    virtual void SetReadOnly(bool Value);
    TdaRichEditStrings& Lines() { return FLines; }
    // Plain-text mode: loading and saving go as plain text, pasting drops formatting.
    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool On);
    // The screen's pixels per inch, taken at creation (the ruler's scale).
    int ScreenPixelsPerInch() const { return FScreenLogPixels; }
    // The left text margin in pixels (3 for the data-aware control).
    int LeftTextMargin() const { return FLeftTextMargin; }
    void SetLeftTextMargin(int Pixels);
    // Set by the editor window while it lays itself out.
    bool Resizing() const { return FResizing; }
    void SetResizing(bool On) { FResizing = On; }

    TdaOnRichEditDlgEvent OnInitDialog;
    TdaOnRichEditDlgEvent OnCloseDialog;
    TdaOnRichEditDlgEvent OnCreateDialog;
    TdaURLOpenEvent OnURLOpen;
    std::function<void(QObject* Sender)> OnChange;
    std::function<void(QObject* Sender)> OnSelectionChange;

    // ---- contents ----
    // The whole text as rich text (as plain text in plain-text mode).
    QByteArray RichText() const;
    // Replaces the text, under InternalChange (not a user's change).
    void SetRichText(const QByteArray& Data);
    // Loads Data: rich text when it begins with "{\rtf" and the control is not in
    // plain-text mode, else plain text. Rich text that cannot be read is loaded again as
    // plain text; data that is no text at all raises EOutOfResources "Failed to Load
    // Stream", data over 4 MB EOutOfResources with its size. FirstBlockOnly (the grid's preview) reads at most the first part of the data
    // and shows its plain text. IntoSelection replaces the selection instead of the text.
    virtual void StreamInText(const QByteArray& Data, bool FirstBlockOnly = false, bool IntoSelection = false);
    // Copies this control's text into Target (loading a field that is not loaded yet).
    void AssignRichText(TdaCustomRichEdit* Target);
    void CopyContentTo(TdaDBRichEdit* Target);
    bool InternalChange() const { return FInternalChange; }

    // ---- character and paragraph formats ----
    // Style: TFontStyle flags (fsBold, fsItalic, fsUnderline, fsStrikeOut).
    void SetSelFont(const QString& Name, int Size, const QColor& Color, unsigned Style);
    void SetSelBold(bool On);
    void SetSelItalic(bool On);
    void SetSelUnderline(bool On);
    void SetBullets(bool On);
    void SetBullet(bool On) { SetBullets(On); }
    // The current paragraph's offset, right indent and start indent in twips.
    void GetIndents(int& Offset, int& RightIndent, int& StartIndent) const;
    void GetParagraphIndents(int& Offset, int& RightIndent, int& StartIndent) const
    {
        GetIndents(Offset, RightIndent, StartIndent);
    }
    void GetParaFormat(TdaParaFormat& Format) const;
    void GetParagraphFormat(TdaParaFormat& Format) const { GetParaFormat(Format); }
    // The members (TdaParaMember) of the selection's paragraphs. The alignment comes from a
    // caption: the paragraph dialog's "left" text gives left, its "right" text right, any
    // other centre. At most 32 tab stops are kept.
    void SetParaFormat(unsigned Members, const QString& AlignmentText, bool Bullet, int StartIndent, int RightIndent,
                       int Offset, int TabCount, const QList<int>& Tabs, int SpaceBefore, int SpaceAfter,
                       int LineSpacing, int LineSpacingRule);
    void SetParagraphFormat(unsigned Mask, const QString& AlignmentText, int LineSpacingRule, int LineSpacing,
                            int SpaceAfter, int SpaceBefore, const QList<int>& Tabs, int TabCount, int StartIndent,
                            int RightIndent, int Offset, bool Bullet)
    {
        SetParaFormat(Mask, AlignmentText, Bullet, StartIndent, RightIndent, Offset, TabCount, Tabs, SpaceBefore,
                      SpaceAfter, LineSpacing, LineSpacingRule);
    }
    // The paragraph format applied as such (the alignment given directly).
    void ApplyParaFormat(const TdaParaFormat& Format);
    // Character sets do not exist here: always the default set (1).
    int FontCharset() const { return 1; }
    int GetFontCharset() const { return FontCharset(); }

    // ---- measures in MeasurementUnits ----
    QString FormatMeasure(double Value) const { return ::FormatMeasure(FMeasurementUnits, Value); }
    QString FormatMeasureRounded(int Steps, double Value) const
    {
        return ::FormatMeasureRounded(FMeasurementUnits, Steps, Value);
    }
    int MeasureToTwips(const QString& Text) const { return ::MeasureToTwips(FMeasurementUnits, Text); }
    int ParseMeasure(const QString& Text) const { return MeasureToTwips(Text); }
    double TwipsToMeasure(int Twips) const { return ::TwipsToMeasure(FMeasurementUnits, Twips); }
    double TwipsToUnits(int Twips) const { return TwipsToMeasure(Twips); }

    // ---- search and state ----
    // The position of Text in [Start, Start + Length), or -1.
    virtual int SearchText(const QString& Text, int Start, unsigned Options, int Length) const;
    bool CanPaste() const;
    // Whether the clipboard data can be pasted: text, HTML and rich text can; image-only data
    // cannot, as pictures are not supported.
    static bool CanPasteMimeData(const QMimeData* Data);
    bool CanUndo() const;
    bool CanRedo() const;
    bool HasSelection() const;
    bool HasSearchText() const { return !FLastSearch.isEmpty(); }
    bool CanFindNext() const { return HasSearchText(); }
    QString LastSearchText() const { return FLastSearch; }
    void SetLastSearchText(const QString& Text) { FLastSearch = Text; }

    // ---- layout ----
    // Text wraps at the widget's width, or at the printable width of the page in screen
    // pixels under rewPrinterSize.
    void UpdateEditRect();
    void FitToPrinterWidth();
    // The printable width of the page less the print margins, in screen pixels.
    int PrinterLineWidth() const;
    // The page's width and height in inches (the printing part sets the paper).
    void SetPageSizeInches(double Width, double Height);
    double PageWidthInches() const { return FPageWidth; }
    double PageHeightInches() const { return FPageHeight; }

    // ---- hooks of the data-aware control ----
    virtual bool GetReadOnly() const { return FReadOnly; }
    virtual void StartFieldEdit() {}
    virtual void UpdateFieldData() {}
    virtual bool IsFieldLoaded() const { return true; }
    virtual TField* GetField() const { return nullptr; }
    // The editor window (F2 and the popup menu's edit entry); nothing while there is none.
    virtual bool ExecuteEditor() { return false; }

    // ---- commands ----
    // The modeless find / replace dialog, opened with the selection as find text (the last
    // search text when the selection is empty or holds a line break); the search starts at
    // the caret.
    virtual void ExecuteFindDialog();
    virtual void ExecuteReplaceDialog();
    // The font dialog with the selection's font and colour; OK applies them to the selection.
    virtual void ExecuteFontDialog();
    // The next match of the last search (F3); "No more matches found" at the end.
    virtual void FindNext();
    // Replace (or Replace All) as the replace dialog says.
    virtual void DoReplace();
    // One search step with the dialog's find text and options; Replacing replaces the
    // selected match by Replacement first (never on a read-only control).
    void FindReplace(TdaFindReplaceDialog* Dialog, bool Replacing, const QString& Replacement);
    // The paragraph and tab dialogs for the current paragraph; true when confirmed.
    bool ExecuteParagraphDialog();
    bool ExecuteTabsDialog();
    // The dialogs, created at first use (owned by the control).
    TdaFindReplaceDialog* FindDialog();
    TdaFindReplaceDialog* ReplaceDialog();
    TFindState FindState() const { return FFindState; }

    // ---- popup menu ----
    // The control's own menu (19 entries), shown on a context-menu request; its entries are
    // adjusted to PopupOptions and the control's state each time it opens.
    TdaRichEditPopupMenu* PopupMenu() const { return FPopupMenu; }
    void UpdatePopupMenu();

    // ---- detected addresses ----
    // Fires OnURLOpen; UseDefault left true opens the address (web and mail addresses only).
    virtual void DoURLOpen(const QString& URL, bool& UseDefault);
    // The detected address under a point of the viewport, or empty.
    QString LinkAt(const QPoint& ViewportPos) const;

    // ---- printing ----
    // The paper code (DMPAPER numbering, PaperSizes.h); 1 (Letter) at creation.
    int PaperSize() const { return FPaperSize; }
    void SetPaperSize(int Code);
    // Puts PaperSize on the printer.
    void ApplyPaperSize();
    // The printer printing and page setup use: the process's printer unless one was set.
    QPrinter& Printer() const;
    void SetPrinter(QPrinter* Printer) { FPrinter = Printer; }
    // Prints the whole text inside PrintMargins, page by page, as a job named JobTitle.
    // Margins that leave no room raise EPrintError "Margins leave no room to print" before
    // anything is printed; a failure while printing aborts the job and raises. Returns the
    // number of pages printed.
    int Print(const QString& JobTitle);

    void DoInitDialog(QWidget* Form);
    void DoCloseDialog(QWidget* Form);
    void DoCreateDialog(QWidget* Form);

signals:
    void Changed();

protected:
    // A change of the text or its formats; not while InternalChange.
    virtual void Change();
    virtual void SelectionChange();
    // Runs Body with InternalChange set (restored afterwards, also on an exception).
    void WithInternalChange(const std::function<void()>& Body);
    // The window's read-only state (the control's own flag is GetReadOnly).
    void SetWindowReadOnly(bool On);
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;
    void LoadPlainText(const QByteArray& Data, bool IntoSelection);
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void OpenFindDialog(TdaFindReplaceDialog* Dialog);
    void FindDialogFind(TdaFindReplaceDialog* Dialog);
    void LoadRichDocument(const TRtfDocument& Document, bool IntoSelection);
    void MergeSelectionFormat(const QTextCharFormat& Format);

    TdaRichEditStrings FLines;
    TdaRichEditPopupOptions FPopupOptions = kDefaultPopupOptions;
    TdaRichEditOptions FEditorOptions = kDefaultEditorOptions;
    TdaRichEditOleOptions FOleOptions = 0;
    QString FEditorCaption = QStringLiteral("Edit Rich Text");
    TdaFormPosition FEditorPosition;
    TdaMeasurementUnits FMeasurementUnits = muInches;
    TdaPrintMargins FPrintMargins;
    TdaRichEditWidth FEditWidth = rewWindowSize;
    QString FPrintJobName;
    bool FWordWrap = true;
    bool FAutoURLDetect = false;
    QPointer<QWidget> FUserSpeedButton1;
    QPointer<QWidget> FUserSpeedButton2;
    bool FReadOnly = false;
    bool FPlainText = false;
    bool FInternalChange = false;
    bool FResizing = false;
    QString FLastSearch;
    int FScreenLogPixels = 96;
    int FLeftTextMargin = 0;
    double FPageWidth = 8.5;   // inches, Letter
    double FPageHeight = 11.0;
    int FPaperSize = 1;
    QPrinter* FPrinter = nullptr;
    TdaFindReplaceDialog* FFindDialog = nullptr;     // children of the control
    TdaFindReplaceDialog* FReplaceDialog = nullptr;
    TFindState FFindState;
    TdaRichEditPopupMenu* FPopupMenu = nullptr;
    QSyntaxHighlighter* FLinkHighlighter = nullptr;
    bool FLinkPressed = false;
    QString FPressedLink;
};
