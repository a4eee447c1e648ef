#pragma once
// TAbsSpellDialog: the spelling dialog as the spell-check component sees it. The component
// reaches its dialog only through these operations and the action code, so any window that
// implements them can serve (the three looks here; a scripted dialog in tests).
//
// The dialog is modeless. Its buttons set an action code and announce it (ActionChanged);
// hiding the dialog (its close button, Escape) announces Hidden, which the component reads
// as Close. The component waits in a local event loop for either.
//
// The shared handlers of the looks live here too: suggestions, completion as the user types,
// the accent buttons and the suggestion list.
#include "spell/SpellGlyphs.h"
#include "spell/SpellTypes.h"

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TEnterEdit;
class TNewListBox;

class TAbsSpellDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAbsSpellDialog(QWidget* parent = nullptr);

    // How many suggestions to ask for (1 to 255).
    int SuggestionCount() const { return FSuggestionCount; }
    void SetSuggestionCount(int count) { FSuggestionCount = count; }
    TLanguages Language() const { return FLanguage; }
    // Stores the language and takes its texts.
    void SetLanguage(TLanguages language);
    int HelpContextNumber() const { return FHelpContext; }
    void SetHelpContextNumber(int context) { FHelpContext = context; }

    // The action code: 0 until a button sets one; the component reads and resets it.
    int ActionCode() const { return FActionCode; }
    void SetActionCode(int code);

    // --- The dialog protocol ---
    virtual void SetStatusText(const QString& text);
    // Shows the unknown word (where the look has a place for it).
    virtual void SetBadWord(const QString& text);
    virtual void SetWordText(const QString& text);
    virtual QString GetWordText() const;
    // Focuses the word edit with its text selected.
    virtual void FocusWord();
    // Takes the captions of the language table.
    virtual void UpdateTexts();
    virtual void EnableSkip();
    virtual void DisableSkip();
    // Shows or hides the accent panel and gives the suggestion list the room.
    virtual void ShowAccents(TAccentSet accents) = 0;
    virtual void ClearSuggestions();
    // Fills the suggestion list for the word edit's text; the first goes into the word edit.
    virtual void Suggest();
    // Every push button loses its picture.
    virtual void RemoveGlyphs();

    // --- Handlers ---
    void btnReplaceClick() { SetActionCode(saReplace); }
    void btnAddClick() { SetActionCode(saAdd); }
    void btnSkipClick() { SetActionCode(saSkip); }
    void btnSkipAllClick() { SetActionCode(saSkipAll); }
    void btnReplaceAllClick() { SetActionCode(saReplaceAll); }
    void btnCloseClick() { SetActionCode(saClose); }
    void btnSuggestClick();
    // Completions of the word edit's text as the user types a word character.
    void QuickSuggest();
    // Inserts the first character of the button's caption at the word edit's caret.
    void AccentClick(QToolButton* button);
    // The selected suggestion goes into the word edit.
    void lstSuggestChange();
    // The selected suggestion (if any) goes into the word edit, and the action is Replace.
    void lstSuggestDblClick();

    // Controls every look has (null in a dialog without windows of its own).
    TEnterEdit* edtWord = nullptr;
    TNewListBox* lstSuggest = nullptr;
    QLabel* lblFound = nullptr;
    QPushButton* btnReplace = nullptr;
    QPushButton* btnReplaceAll = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnSkip = nullptr;
    QPushButton* btnSkipAll = nullptr;
    QPushButton* btnSuggest = nullptr;
    QPushButton* btnClose = nullptr;
    QFrame* pnlIcons = nullptr;
    QList<QToolButton*> AccentButtons;   // btnA, btnE, btnI, btnO, btnU, btnN, btnN2

signals:
    void ActionChanged(int code);
    void Hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Building blocks of the looks.
    QPushButton* MakeButton(QWidget* parent, const char* name, TSpellGlyph glyph, void (TAbsSpellDialog::*click)());
    QLabel* MakeLabel(QWidget* parent, const char* name, QWidget* buddy = nullptr);
    // The word edit and the suggestion list with their handlers.
    void MakeWordControls(QWidget* parent);
    // The accent panel at (x, y): seven 20 x 19 buttons.
    void MakeAccentPanel(QWidget* parent, int x, int y);
    // Sets a control's caption from the look's table entry (nothing for null).
    static void SetCaption(QWidget* control, const char* text);

private:
    int FSuggestionCount = 10;
    TLanguages FLanguage = lgEnglish;
    int FActionCode = saNone;
    int FHelpContext = 0;
};
