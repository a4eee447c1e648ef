#pragma once
// TdaRichEditForm: the modal "Edit Rich Text" window a rich-text control opens to edit a copy
// of its text at full size: menus, a toolbar, a format bar (font name and size, bold,
// underline, italic, alignment, bullets, text colour), a ruler with indent markers, the
// editing control "RichEdit1" and a status bar. Components carry their names as object
// names. ExecuteEditor (ExecuteEditor.cpp) creates it, runs it and copies the text back.
//
// Files: RichEditForm.cpp builds the window; RichEditFormShow.cpp has showing, the enabled
// states, bars, layout, keys and closing; RichEditFormCommands.cpp the commands.
// RichEditorState.h and RulerMath.h hold the rules that need no window.
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richeditor/RichEditorState.h"
#include "platform/Services.h"
#include "platform/widgets/KeyDispatch.h"

#include <QDialog>
#include <QPointer>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class TdaDBComboBox;
class TdaEditorButton;
class TdaRulerPanel;
class TKeyPreview;
class TLxPanel;
class TPanelStatusBar;

class TdaRichEditForm : public QDialog, public TKeyHandler {
    Q_OBJECT
public:
    // Builds the window for Control (which must outlive it): the ruler, the markers and the
    // inner control "RichEdit1" with the control's settings. The text comes in at FormShow.
    explicit TdaRichEditForm(TdaCustomRichEdit* Control, QWidget* Parent = nullptr);
    ~TdaRichEditForm() override;

    TdaCustomRichEdit* Control() const { return FControl; }
    TdaCustomRichEdit* RichEdit1() const { return FRichEdit; }
    TdaRulerPanel* Ruler() const { return FRuler; }
    // OK when the window closed to keep the text.
    int ModalResult() const { return FModalResult; }
    // Pixels per inch of the window (the screen's unless a test sets another).
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }

    // ---- handlers of the window ----
    void FormShow();
    void FormResize();
    void FormCloseQuery(bool& CanClose);
    void FormClose();
    void UpdateControls();
    void UpdateKeyStatus();
    void ShowBars(bool ToolbarVisible, bool FormatBarVisible);
    void SetSelectionFontName(const QString& Name);
    void RichEdit1SelectionChange();

    // ---- commands ----
    void BoldButtonMouseDown(TdaEditorButton* Sender);
    void BoldButtonClick();
    void UnderlineButtonClick();
    void ItalicButtonClick();
    void LeftButtonClick();
    void CenterButtonClick();
    void RightButtonClick();
    void BulletButtonClick();
    void BulletStyle1Click();
    void FontNameComboCloseUp();
    void FontSizeComboCloseUp();
    void FontNameComboDropDown();
    void Undo1Click();
    void Redo1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Clear1Click();
    void SelectAll1Click();
    void Find1Click();
    void FindNext1Click();
    void Replace1Click();
    void Font1Click();
    void Paragraph1Click();
    void Tabs1Click();
    void Print1Click();
    void PageSetup1Click();
    void Load1Click();
    void SaveAs1Click();
    void NewButtonClick();
    void Ruler1Click();
    void Toolbar1Click();
    void FormatBar1Click();
    void StatusBar1Click();
    void Exit1Click();
    void SaveExit1Click();
    void SpeedButton1Click();
    // Sets the selection's text colour (a colour menu item's click).
    void SetSelectionColor(const QColor& Color);

    // ---- components by name ----
    QAction* Item(const QString& Name) const;
    QMenu* Menu(const QString& Name) const;
    TdaEditorButton* Button(const QString& Name) const;
    TdaDBComboBox* FontNameCombo() const { return FFontNameCombo; }
    TdaDBComboBox* FontSizeCombo() const { return FFontSizeCombo; }
    TLxPanel* Toolbar() const { return FToolbar; }
    TLxPanel* FormatBar() const { return FFormatBar; }
    TPanelStatusBar* StatusBar() const { return FStatusBar; }
    QMenu* PopupMenu1() const { return FPopupMenu1; }
    QMenuBar* MainMenu() const { return FMainMenu; }
    bool StyleButtonWasDown() const { return FStyleButtonWasDown; }

    // ---- form-level keys (key preview) ----
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    void KeyUp(int& Key, TShiftState Shift) override;

    // Closes the window with a modal result (mrOk keeps the text); the close query runs.
    void CloseWith(int Result);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void reject() override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildFormatBar();
    void BuildColorMenu();
    void BuildRuler();
    void BuildRichEdit();
    void ApplyEditorTexts();
    void PrepareColorMenu();
    void ApplyOptions();
    void AdoptUserButtons();
    QAction* AddItem(QMenu* Menu, const char* Name, const QString& Caption, const QKeySequence& Shortcut,
                     void (TdaRichEditForm::*Handler)());
    QAction* AddSeparator(QMenu* Menu, const char* Name);
    TdaEditorButton* AddButton(QWidget* Bar, const char* Name, int Glyph, int Left, int Width,
                               void (TdaRichEditForm::*Handler)());
    TLxPanel* AddBevel(QWidget* Parent, const char* Name);
    bool RichEditIsReadOnly() const;
    void SetFontSizeFromText(const QString& Text);
    void ShowStatusHint(const QString& Text);

    QPointer<TdaCustomRichEdit> FControl;
    TdaCustomRichEdit* FRichEdit = nullptr;
    TdaRulerPanel* FRuler = nullptr;
    QMenuBar* FMainMenu = nullptr;
    TLxPanel* FToolbar = nullptr;
    TLxPanel* FToolBarBevel = nullptr;
    TLxPanel* FFormatBar = nullptr;
    TLxPanel* FFormatBarBevel = nullptr;
    TLxPanel* FRulerBevel = nullptr;
    TLxPanel* FUserButtonBevel = nullptr;
    TdaDBComboBox* FFontNameCombo = nullptr;
    TdaDBComboBox* FFontSizeCombo = nullptr;
    TPanelStatusBar* FStatusBar = nullptr;
    QMenu* FPopupMenu1 = nullptr;
    TKeyPreview* FKeyPreview = nullptr;
    std::map<QString, QAction*> FItems;
    std::map<QString, QMenu*> FMenus;
    std::map<QString, TdaEditorButton*> FButtons;
    // The user's speed buttons and their parents before the window took them.
    struct TAdoptedButton {
        QPointer<QWidget> Button;
        QPointer<QWidget> Parent;
        QRect Geometry;
        bool Visible = false;
    };
    std::vector<TAdoptedButton> FAdopted;
    TRichEditorItems FShown;
    int FModalResult = mrNone;
    int FPixelsPerInch = 96;
    bool FStyleButtonWasDown = false;
    TShiftState FLastKeyShift = 0;
    bool FShownOnce = false;
    bool FClosed = false;
    bool FWaitCursorOn = false;
    friend bool ExecuteRichEditor(TdaCustomRichEdit* Control);
};

// ExecuteEditor of a rich-text control: runs the window modally on a copy of the control's
// text; true when it closed with OK (the text, margins and paper size copied back).
bool ExecuteRichEditor(TdaCustomRichEdit* Control);
