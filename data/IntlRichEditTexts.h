/*
 * Defines the rich-text editor's tree of holders. TdaDBRichEditIntl holds the toolbar hints and
 * the status captions itself. Its constructor creates one menu, one popup-menu, one
 * paragraph-dialog and one tab-dialog holder as QObject children. Every text is a QString field
 * with a MEMBER Q_PROPERTY of the same name, and that property is all that TdaIntlTexts'
 * AssignTexts, TextNames, ReadText and WriteText can see. A field added without its Q_PROPERTY
 * line is never copied or listed. Sub-holders are exposed as constant pointer properties, so texts
 * get names like "MenuLabels.FileCaption", and declaration order fixes the order of TextNames.
 */
#pragma once
// The rich-text editor's texts of the settings object: toolbar hints, menu and popup-menu
// labels, the paragraph and tab dialogs, and the CAP / NUM status captions.
#include "data/IntlTexts.h"

// Main-menu labels, in the order their defaults run: the File group, the Edit group, the View
// group, then Format and Help. TdaDBRichEditIntl reaches them as "MenuLabels.<Name>", and
// TextNames lists them in the order of the Q_PROPERTY lines below.
class TdaRichEditMenuLabels : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString FileCaption MEMBER FileCaption)
    Q_PROPERTY(QString LoadCaption MEMBER LoadCaption)
    Q_PROPERTY(QString SaveAsCaption MEMBER SaveAsCaption)
    Q_PROPERTY(QString SaveExitCaption MEMBER SaveExitCaption)
    Q_PROPERTY(QString PrintCaption MEMBER PrintCaption)
    Q_PROPERTY(QString PageSetupCaption MEMBER PageSetupCaption)
    Q_PROPERTY(QString ExitCaption MEMBER ExitCaption)
    Q_PROPERTY(QString EditCaption MEMBER EditCaption)
    Q_PROPERTY(QString UndoCaption MEMBER UndoCaption)
    Q_PROPERTY(QString CutCaption MEMBER CutCaption)
    Q_PROPERTY(QString CopyCaption MEMBER CopyCaption)
    Q_PROPERTY(QString PasteCaption MEMBER PasteCaption)
    Q_PROPERTY(QString ClearCaption MEMBER ClearCaption)
    Q_PROPERTY(QString SelectallCaption MEMBER SelectallCaption)
    Q_PROPERTY(QString FindCaption MEMBER FindCaption)
    Q_PROPERTY(QString FindNextCaption MEMBER FindNextCaption)
    Q_PROPERTY(QString ReplaceCaption MEMBER ReplaceCaption)
    Q_PROPERTY(QString InsertObjectCaption MEMBER InsertObjectCaption)
    Q_PROPERTY(QString InsertCaption MEMBER InsertCaption)
    Q_PROPERTY(QString RulerCaption MEMBER RulerCaption)
    Q_PROPERTY(QString RedoCaption MEMBER RedoCaption)
    Q_PROPERTY(QString ViewCaption MEMBER ViewCaption)
    Q_PROPERTY(QString ToolbarCaption MEMBER ToolbarCaption)
    Q_PROPERTY(QString FormatBarCaption MEMBER FormatBarCaption)
    Q_PROPERTY(QString ViewStatusBarCaption MEMBER ViewStatusBarCaption)
    Q_PROPERTY(QString OptionsCaption MEMBER OptionsCaption)
    Q_PROPERTY(QString FormatCaption MEMBER FormatCaption)
    Q_PROPERTY(QString FontCaption MEMBER FontCaption)
    Q_PROPERTY(QString BulletStyleCaption MEMBER BulletStyleCaption)
    Q_PROPERTY(QString ParagraphCaption MEMBER ParagraphCaption)
    Q_PROPERTY(QString TabsCaption MEMBER TabsCaption)
    Q_PROPERTY(QString HelpCaption MEMBER HelpCaption)
public:
    // Like every leaf holder here, the constructor only sets the QObject parent; TdaDBRichEditIntl
    // passes itself.
    explicit TdaRichEditMenuLabels(QObject* parent = nullptr) : TdaIntlTexts(parent) {}
    // FileCaption, EditCaption, ViewCaption, FormatCaption and HelpCaption head the groups; only
    // HelpCaption has no accelerator.
    QString FileCaption = QStringLiteral("&File");
    QString LoadCaption = QStringLiteral("&Load");
    QString SaveAsCaption = QStringLiteral("Save &As");
    QString SaveExitCaption = QStringLiteral("&Save and Exit");
    QString PrintCaption = QStringLiteral("&Print");
    QString PageSetupCaption = QStringLiteral("Page Set&up");
    QString ExitCaption = QStringLiteral("E&xit");
    QString EditCaption = QStringLiteral("&Edit");
    QString UndoCaption = QStringLiteral("&Undo");
    // CutCaption marks t and ClearCaption marks a, which leaves C to CopyCaption.
    QString CutCaption = QStringLiteral("Cu&t");
    QString CopyCaption = QStringLiteral("&Copy");
    QString PasteCaption = QStringLiteral("&Paste");
    QString ClearCaption = QStringLiteral("Cle&ar");
    QString SelectallCaption = QStringLiteral("Select A&ll");
    QString FindCaption = QStringLiteral("&Find");
    QString FindNextCaption = QStringLiteral("Find &Next");
    QString ReplaceCaption = QStringLiteral("R&eplace");
    // InsertObjectCaption reads "&Object..." here but "Insert &Object..." in the popup holder; the
    // two are separate properties.
    QString InsertObjectCaption = QStringLiteral("&Object...");
    // InsertCaption, RulerCaption and RedoCaption have no default text, and neither has
    // RedoButtonHint below.
    QString InsertCaption;
    QString RulerCaption;
    QString RedoCaption;
    // ToolbarCaption, FormatBarCaption and ViewStatusBarCaption have same-named ...Hint texts in
    // TdaDBRichEditIntl, and each is set separately from its label.
    QString ViewCaption = QStringLiteral("&View");
    QString ToolbarCaption = QStringLiteral("&Toolbar");
    QString FormatBarCaption = QStringLiteral("&Format Bar");
    QString ViewStatusBarCaption = QStringLiteral("&Status Bar");
    QString OptionsCaption = QStringLiteral("&Options");
    // FormatCaption marks o; &F belongs to FileCaption, and FontCaption also marks F.
    QString FormatCaption = QStringLiteral("F&ormat");
    QString FontCaption = QStringLiteral("&Font");
    QString BulletStyleCaption = QStringLiteral("&Bullet Style");
    QString ParagraphCaption = QStringLiteral("&Paragraph");
    QString TabsCaption = QStringLiteral("&Tabs");
    QString HelpCaption = QStringLiteral("Help");
};

// Right-click menu labels: a subset of the main menu's names plus BoldCaption, ItalicCaption and
// UnderlineCaption. Same-named properties here and in TdaRichEditMenuLabels are distinct.
// AssignTexts never copies between the two classes, so translating one leaves the other unchanged.
class TdaRichEditPopupMenuLabels : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString EditCaption MEMBER EditCaption)
    Q_PROPERTY(QString ViewCaption MEMBER ViewCaption)
    Q_PROPERTY(QString CutCaption MEMBER CutCaption)
    Q_PROPERTY(QString CopyCaption MEMBER CopyCaption)
    Q_PROPERTY(QString PasteCaption MEMBER PasteCaption)
    Q_PROPERTY(QString FontCaption MEMBER FontCaption)
    Q_PROPERTY(QString BulletStyleCaption MEMBER BulletStyleCaption)
    Q_PROPERTY(QString BoldCaption MEMBER BoldCaption)
    Q_PROPERTY(QString ItalicCaption MEMBER ItalicCaption)
    Q_PROPERTY(QString UnderlineCaption MEMBER UnderlineCaption)
    Q_PROPERTY(QString ParagraphCaption MEMBER ParagraphCaption)
    Q_PROPERTY(QString TabsCaption MEMBER TabsCaption)
    Q_PROPERTY(QString FindCaption MEMBER FindCaption)
    Q_PROPERTY(QString ReplaceCaption MEMBER ReplaceCaption)
    Q_PROPERTY(QString InsertObjectCaption MEMBER InsertObjectCaption)
public:
    explicit TdaRichEditPopupMenuLabels(QObject* parent = nullptr) : TdaIntlTexts(parent) {}
    // EditCaption and ViewCaption repeat the main menu's group headings but are set separately
    // from them.
    QString EditCaption = QStringLiteral("&Edit");
    QString ViewCaption = QStringLiteral("&View");
    QString CutCaption = QStringLiteral("Cu&t");
    QString CopyCaption = QStringLiteral("&Copy");
    QString PasteCaption = QStringLiteral("&Paste");
    QString FontCaption = QStringLiteral("&Font");
    QString BulletStyleCaption = QStringLiteral("&Bullet Style");
    QString BoldCaption = QStringLiteral("B&old");
    QString ItalicCaption = QStringLiteral("&Italic");
    QString UnderlineCaption = QStringLiteral("&Underline");
    // In this holder &P belongs to PasteCaption, so ParagraphCaption marks a; FindCaption marks d
    // because FontCaption holds &F.
    QString ParagraphCaption = QStringLiteral("P&aragraph");
    QString TabsCaption = QStringLiteral("&Tabs");
    QString FindCaption = QStringLiteral("Fin&d");
    // ReplaceCaption marks R here and e in the main-menu holder.
    QString ReplaceCaption = QStringLiteral("&Replace");
    QString InsertObjectCaption = QStringLiteral("Insert &Object...");
};

// Paragraph dialog texts: the window caption, the indentation edits with their hints, the
// alignment choices and the line-spacing options. Reached as "ParagraphDialog.<Name>".
class TdaRichEditParagraphDlg : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString ParagraphDlgCaption MEMBER ParagraphDlgCaption)
    Q_PROPERTY(QString IndentationGroupBoxCaption MEMBER IndentationGroupBoxCaption)
    Q_PROPERTY(QString LeftEditCaption MEMBER LeftEditCaption)
    Q_PROPERTY(QString RightEditCaption MEMBER RightEditCaption)
    Q_PROPERTY(QString FirstLineEditCaption MEMBER FirstLineEditCaption)
    Q_PROPERTY(QString AlignmentCaption MEMBER AlignmentCaption)
    Q_PROPERTY(QString LeftEditHint MEMBER LeftEditHint)
    Q_PROPERTY(QString RightEditHint MEMBER RightEditHint)
    Q_PROPERTY(QString FirstLineEditHint MEMBER FirstLineEditHint)
    Q_PROPERTY(QString SpacingGroupCaption MEMBER SpacingGroupCaption)
    Q_PROPERTY(QString BeforeParagraphCaption MEMBER BeforeParagraphCaption)
    Q_PROPERTY(QString AfterParagraphCaption MEMBER AfterParagraphCaption)
    Q_PROPERTY(QString WithinParagraphCaption MEMBER WithinParagraphCaption)
    Q_PROPERTY(QString WithinParagraphAtCaption MEMBER WithinParagraphAtCaption)
    Q_PROPERTY(QString AlignmentHint MEMBER AlignmentHint)
    Q_PROPERTY(QString AlignLeft MEMBER AlignLeft)
    Q_PROPERTY(QString AlignRight MEMBER AlignRight)
    Q_PROPERTY(QString AlignCenter MEMBER AlignCenter)
    Q_PROPERTY(QString SpacingSingle MEMBER SpacingSingle)
    Q_PROPERTY(QString Spacing1_5 MEMBER Spacing1_5)
    Q_PROPERTY(QString SpacingDouble MEMBER SpacingDouble)
    Q_PROPERTY(QString SpacingAtLeast MEMBER SpacingAtLeast)
    Q_PROPERTY(QString SpacingExactly MEMBER SpacingExactly)
    Q_PROPERTY(QString SpacingMultiple MEMBER SpacingMultiple)
public:
    explicit TdaRichEditParagraphDlg(QObject* parent = nullptr) : TdaIntlTexts(parent) {}
    QString ParagraphDlgCaption = QStringLiteral("Paragraph");
    QString IndentationGroupBoxCaption = QStringLiteral("Indentation");
    QString LeftEditCaption = QStringLiteral("Left:");
    QString RightEditCaption = QStringLiteral("Right:");
    QString FirstLineEditCaption = QStringLiteral("First line:");
    QString AlignmentCaption = QStringLiteral("Alignment");
    // LeftEditHint, RightEditHint and FirstLineEditHint are the hint counterparts of the three
    // edit captions above, which end with a colon.
    QString LeftEditHint = QStringLiteral("Left Indentation");
    QString RightEditHint = QStringLiteral("Right Indentation");
    QString FirstLineEditHint = QStringLiteral("First Line of Paragraph Indentation");
    QString SpacingGroupCaption = QStringLiteral("Spacing");
    // Of this holder's texts, only BeforeParagraphCaption, AfterParagraphCaption,
    // WithinParagraphCaption and WithinParagraphAtCaption carry accelerators.
    QString BeforeParagraphCaption = QStringLiteral("&Before");
    QString AfterParagraphCaption = QStringLiteral("Aft&er");
    QString WithinParagraphCaption = QStringLiteral("Li&ne Spacing");
    QString WithinParagraphAtCaption = QStringLiteral("&At");
    QString AlignmentHint = QStringLiteral("Changes Alignment of Paragraph");
    QString AlignLeft = QStringLiteral("Left");
    QString AlignRight = QStringLiteral("Right");
    QString AlignCenter = QStringLiteral("Center");
    // The six spacing choices have no default text; ReadText still answers true for them because
    // the properties exist.
    QString SpacingSingle;
    QString Spacing1_5;
    QString SpacingDouble;
    QString SpacingAtLeast;
    QString SpacingExactly;
    QString SpacingMultiple;
};

// Tab dialog texts: the caption, the group box, three buttons, and hints for the position edit,
// the list and the buttons. Reached as "TabDialog.<Name>".
class TdaRichEditTabDlg : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString TabDlgCaption MEMBER TabDlgCaption)
    Q_PROPERTY(QString TabGroupBoxCaption MEMBER TabGroupBoxCaption)
    Q_PROPERTY(QString SetTabButtonCaption MEMBER SetTabButtonCaption)
    Q_PROPERTY(QString ClearTabButtonCaption MEMBER ClearTabButtonCaption)
    Q_PROPERTY(QString ClearAllButtonCaption MEMBER ClearAllButtonCaption)
    Q_PROPERTY(QString TabPositionEditHint MEMBER TabPositionEditHint)
    Q_PROPERTY(QString ListBoxHint MEMBER ListBoxHint)
    Q_PROPERTY(QString SetButtonHint MEMBER SetButtonHint)
    Q_PROPERTY(QString ClearButtonHint MEMBER ClearButtonHint)
    Q_PROPERTY(QString ClearAllButtonHint MEMBER ClearAllButtonHint)
public:
    explicit TdaRichEditTabDlg(QObject* parent = nullptr) : TdaIntlTexts(parent) {}
    // Only TabGroupBoxCaption carries an accelerator; the button captions Set, Clear and Clear All
    // have none.
    QString TabDlgCaption = QStringLiteral("Tab");
    QString TabGroupBoxCaption = QStringLiteral("&Tab Stop Position");
    QString SetTabButtonCaption = QStringLiteral("Set");
    QString ClearTabButtonCaption = QStringLiteral("Clear");
    QString ClearAllButtonCaption = QStringLiteral("Clear All");
    // These hints name each control plainly and have no "short | long" bar, unlike the toolbar
    // hints.
    QString TabPositionEditHint = QStringLiteral("Tab Position Edit Box");
    QString ListBoxHint = QStringLiteral("List of tabs and their positions");
    QString SetButtonHint = QStringLiteral("Set a new tab position");
    QString ClearButtonHint = QStringLiteral("Clear the selected tab position");
    QString ClearAllButtonHint = QStringLiteral("Clear all the tabs");
};

// Hints with a bar hold the short hint before it and the long hint after it.
class TdaDBRichEditIntl : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString FontNameComboHint MEMBER FontNameComboHint)
    Q_PROPERTY(QString FontSizeComboHint MEMBER FontSizeComboHint)
    Q_PROPERTY(QString NewButtonHint MEMBER NewButtonHint)
    Q_PROPERTY(QString LoadButtonHint MEMBER LoadButtonHint)
    Q_PROPERTY(QString SaveAsButtonHint MEMBER SaveAsButtonHint)
    Q_PROPERTY(QString PrintButtonHint MEMBER PrintButtonHint)
    Q_PROPERTY(QString FindButtonHint MEMBER FindButtonHint)
    Q_PROPERTY(QString CutButtonHint MEMBER CutButtonHint)
    Q_PROPERTY(QString CopyButtonHint MEMBER CopyButtonHint)
    Q_PROPERTY(QString UndoButtonHint MEMBER UndoButtonHint)
    Q_PROPERTY(QString RedoButtonHint MEMBER RedoButtonHint)
    Q_PROPERTY(QString PasteButtonHint MEMBER PasteButtonHint)
    Q_PROPERTY(QString BoldButtonHint MEMBER BoldButtonHint)
    Q_PROPERTY(QString UnderlineButtonHint MEMBER UnderlineButtonHint)
    Q_PROPERTY(QString ItalicButtonHint MEMBER ItalicButtonHint)
    Q_PROPERTY(QString LeftButtonHint MEMBER LeftButtonHint)
    Q_PROPERTY(QString CenterButtonHint MEMBER CenterButtonHint)
    Q_PROPERTY(QString RightButtonHint MEMBER RightButtonHint)
    Q_PROPERTY(QString BulletButtonHint MEMBER BulletButtonHint)
    Q_PROPERTY(QString SaveExitHint MEMBER SaveExitHint)
    Q_PROPERTY(QString PageSetupHint MEMBER PageSetupHint)
    Q_PROPERTY(QString ExitHint MEMBER ExitHint)
    Q_PROPERTY(QString ClearHint MEMBER ClearHint)
    Q_PROPERTY(QString SelectAllHint MEMBER SelectAllHint)
    Q_PROPERTY(QString FindNextHint MEMBER FindNextHint)
    Q_PROPERTY(QString ReplaceHint MEMBER ReplaceHint)
    Q_PROPERTY(QString InsertObjectHint MEMBER InsertObjectHint)
    Q_PROPERTY(QString ToolbarHint MEMBER ToolbarHint)
    Q_PROPERTY(QString FormatBarHint MEMBER FormatBarHint)
    Q_PROPERTY(QString ViewStatusBarHint MEMBER ViewStatusBarHint)
    Q_PROPERTY(QString OptionsHint MEMBER OptionsHint)
    Q_PROPERTY(QString FontHint MEMBER FontHint)
    Q_PROPERTY(QString ParagraphHint MEMBER ParagraphHint)
    Q_PROPERTY(QString TabsHint MEMBER TabsHint)
    Q_PROPERTY(TdaRichEditMenuLabels* MenuLabels READ MenuLabels CONSTANT)
    Q_PROPERTY(TdaRichEditPopupMenuLabels* PopupMenuLabels READ PopupMenuLabels CONSTANT)
    Q_PROPERTY(TdaRichEditParagraphDlg* ParagraphDialog READ ParagraphDialog CONSTANT)
    Q_PROPERTY(TdaRichEditTabDlg* TabDialog READ TabDialog CONSTANT)
    Q_PROPERTY(QString CAPLockCaption MEMBER CAPLockCaption)
    Q_PROPERTY(QString NUMLockCaption MEMBER NUMLockCaption)
public:
    // Creates the four sub-holders as children, so they are deleted with this holder and their
    // pointers stay fixed for its whole life.
    explicit TdaDBRichEditIntl(QObject* parent = nullptr);
    // Each getter backs a CONSTANT pointer property; AssignTexts and TextNames find the
    // sub-holders through these properties, not through the fields.
    TdaRichEditMenuLabels* MenuLabels() const { return FMenuLabels; }
    TdaRichEditPopupMenuLabels* PopupMenuLabels() const { return FPopupMenuLabels; }
    TdaRichEditParagraphDlg* ParagraphDialog() const { return FParagraphDialog; }
    TdaRichEditTabDlg* TabDialog() const { return FTabDialog; }
    // Up to SaveExitHint each hint has the "short | long" form with a space on each side of the
    // bar; the exception is RedoButtonHint, which has no default.
    QString FontNameComboHint = QStringLiteral("Font | Changes the font of the selection");
    QString FontSizeComboHint = QStringLiteral("Font Size | Changes the font size of the selection");
    QString NewButtonHint = QStringLiteral("New | Creates a new document");
    QString LoadButtonHint = QStringLiteral("Load | Load from file");
    QString SaveAsButtonHint = QStringLiteral("Save As | Save to file");
    QString PrintButtonHint = QStringLiteral("Print | Prints the active document");
    QString FindButtonHint = QStringLiteral("Find | Finds the specified text");
    QString CutButtonHint = QStringLiteral("Cut | Cuts the selection and puts it on the Clipboard");
    QString CopyButtonHint = QStringLiteral("Copy | Copies the selection and puts it on the Clipboard");
    QString UndoButtonHint = QStringLiteral("Undo | Reverses the last action");
    QString RedoButtonHint;
    QString PasteButtonHint = QStringLiteral("Paste | Inserts Clipboard contents");
    QString BoldButtonHint = QStringLiteral("Bold | Makes the selection bold (toggle)");
    QString UnderlineButtonHint = QStringLiteral("Underline | Formats the selection with a continuous underline (toggle)");
    QString ItalicButtonHint = QStringLiteral("Italic | Makes the selection italic (toggle)");
    QString LeftButtonHint = QStringLiteral("Align Left | Left-justifies paragraph (toggle)");
    QString CenterButtonHint = QStringLiteral("Center | Center-justifies paragraph (toggle)");
    QString RightButtonHint = QStringLiteral("Align Right | Right-justifies paragraph (toggle)");
    QString BulletButtonHint = QStringLiteral("Bullets | Inserts a bullet on this line (toggle)");
    QString SaveExitHint = QStringLiteral("Save And Exit | Saves changes and exits editor");
    QString PageSetupHint = QStringLiteral("Page Setup | Changes page layout settings");
    // From ExitHint on, the hints have no bar and hold a single text.
    QString ExitHint = QStringLiteral("Exit");
    QString ClearHint = QStringLiteral("Erases the Selection");
    QString SelectAllHint = QStringLiteral("Selects all of the text");
    QString FindNextHint = QStringLiteral("Repeats the last find");
    QString ReplaceHint = QStringLiteral("Replaces specific text with different text");
    QString InsertObjectHint = QStringLiteral("Inserts new embedded object");
    QString ToolbarHint = QStringLiteral("Shows or hides the toolbar");
    QString FormatBarHint = QStringLiteral("Shows or hides the format bar");
    QString ViewStatusBarHint = QStringLiteral("Shows or hides the status bar");
    QString OptionsHint = QStringLiteral("Sets options");
    QString FontHint = QStringLiteral("Selects font for current selection");
    QString ParagraphHint = QStringLiteral("Formats current or selected paragraph(s)");
    QString TabsHint = QStringLiteral("Sets tabs");
    // CAPLockCaption and NUMLockCaption are declared after the four sub-holder properties, so
    // TextNames lists them after every "TabDialog.*" name.
    QString CAPLockCaption = QStringLiteral("CAP");
    QString NUMLockCaption = QStringLiteral("NUM");
private:
    // The four are freed as QObject children; the class declares no destructor, so QObject's
    // deletion of its children frees them.
    TdaRichEditMenuLabels* FMenuLabels;   // owned
    TdaRichEditPopupMenuLabels* FPopupMenuLabels;   // owned
    TdaRichEditParagraphDlg* FParagraphDialog;   // owned
    TdaRichEditTabDlg* FTabDialog;   // owned
};
