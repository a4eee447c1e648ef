#pragma once
// TSpellDlg: the spell-check component a window places to check its edit controls. It opens
// the dictionary its properties name, walks the words of an edit control, corrects words of
// its auto-correct list silently, and shows each unknown word in a modeless spelling dialog
// (one of three looks), waiting for the user's choice while the program stays usable.
//
// Configuring: set the properties after construction (the setters below). File names without
// a folder live in the program home; "APPLICATIONPATH" (any letter case) as DictionaryPath
// means the program home too.
//
// Tests and other callers reach the dialog only through TAbsSpellDialog; UseDialog installs
// another implementation of it (see tests/support/ScriptedSpellDialog.h).
#include "platform/Component.h"
#include "spell/SpellDialog.h"
#include "spell/SpellTypes.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

class QWidget;
class TAbsBuffer;

class TSpellDlg : public TComponent {
    Q_OBJECT
public:
    explicit TSpellDlg(QObject* owner = nullptr);
    ~TSpellDlg() override;

    // --- Properties ---
    TAccentSet AccentIcons() const { return FAccentIcons; }
    void SetAccentIcons(TAccentSet accents);
    QString AutoCorrectList() const { return FAutoCorrectList; }
    void SetAutoCorrectList(const QString& name) { FAutoCorrectList = name; }
    bool AutoShift() const { return FAutoShift; }
    void SetAutoShift(bool on) { FAutoShift = on; }
    bool AutoSuggest() const { return FAutoSuggest; }
    void SetAutoSuggest(bool on) { FAutoSuggest = on; }
    bool ConfirmAdd() const { return FConfirmAdd; }
    void SetConfirmAdd(bool on) { FConfirmAdd = on; }
    TDialogTypes DialogStyle() const { return FDialogStyle; }
    // Replaces the dialog by one of the new look.
    virtual void SetDialogStyle(TDialogTypes style);
    QString DictionaryName() const { return FDictionaryName; }
    void SetDictionaryName(const QString& name) { FDictionaryName = name; }
    QString DictionaryPath() const { return FDictionaryPath; }
    void SetDictionaryPath(const QString& path) { FDictionaryPath = path; }
    TLanguages DictionaryType() const { return FDictionaryType; }
    void SetDictionaryType(TLanguages language) { FDictionaryType = language; }
    QString ExclusionList() const { return FExclusionList; }
    void SetExclusionList(const QString& name);
    QFont Font() const { return FFont; }
    void SetFont(const QFont& font) { FFont = font; }
    bool Faster() const { return FFaster; }
    void SetFaster(bool on) { FFaster = on; }
    bool ForceModal() const { return FForceModal; }
    void SetForceModal(bool on) { FForceModal = on; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int context);
    TLanguages LabelLanguage() const { return FLabelLanguage; }
    void SetLabelLanguage(TLanguages language);
    int Suggestions() const { return FSuggestions; }
    // 1 to 255; 0 is refused with a message and 1 is used.
    void SetSuggestions(int count);
    bool ShowCompletedDialog() const { return FShowCompletedDialog; }
    void SetShowCompletedDialog(bool on) { FShowCompletedDialog = on; }
    bool ShowGlyphs() const { return FShowGlyphs; }
    void SetShowGlyphs(bool on) { FShowGlyphs = on; }
    bool SupportHTML() const { return FSupportHTML; }
    void SetSupportHTML(bool on) { FSupportHTML = on; }
    QString UserDictionary() const { return FUserDictionary; }
    void SetUserDictionary(const QString& name) { FUserDictionary = name; }

    // --- Checking ---
    // Checks the text of an edit control and corrects it in place; the control's selection
    // is restored afterwards. Answers a TSpellResult. Another widget: "Error : Unknown
    // control." and 0. While this component's check runs, a second one is refused (beep).
    virtual int CheckEdit(QWidget* control);
    // Checks every edit control `owner` holds, in order, until the user closes the dialog.
    virtual int CheckComponent(QObject* owner, bool showMessage);
    // The check loop over a buffer (a control's or a plain text's).
    virtual int RunCheck(TAbsBuffer& buffer);
    // Counts the words of an edit control in the word-count window.
    virtual void CountEditWords(QWidget* control, int& total, int& unique);
    // Checks the word before the caret after Enter (13) or blank (32) was typed: a word of
    // the auto-correct list is corrected (with `autoCorrect`); an unknown one goes to
    // DoTypedWord.
    virtual void CheckTypedWord(QWidget* control, bool autoCorrect, int key);
    // The word left of the caret and its 0-based start; the selection is not changed.
    virtual QString GetWordBeforeCaret(QWidget* control, int& start);
    // Called for an unknown typed word; does nothing here.
    virtual void DoTypedWord(QWidget* control, const QString& word, int start);
    // Brings the notebook pages holding `control` to the front.
    virtual void ShowControlPage(QWidget* control);
    bool IsRunning() const { return FRunning; }

    // --- Dictionary ---
    bool OpenDictionary();
    // OpenDictionary, or the error message and false.
    bool EnsureDictionary();
    void LoadAutoCorrectList();
    bool IsWord(const QString& word);
    // The folder and full path the dictionary is looked for at.
    QString DictionaryFolder() const;
    QString DictionaryFile() const;
    // Frees the process's dictionary object when this component made it and no check runs.
    void FreeDictionary();

    // --- Dialog ---
    TAbsSpellDialog* Dialog() const { return FDialog; }
    // Installs `dialog` (taking it over) in place of the current dialog; it is given the
    // component's settings. Kept until the dialog style changes.
    void UseDialog(TAbsSpellDialog* dialog);
    void ShowDialog();
    // Moves the dialog to the half of the screen away from `y` (a screen Y; 0 = leave it).
    void MoveDialogAway(int y);
    void CloseDialog();

    // The auto-correct and Change All pairs (lower-case word -> replacement) and the Ignore
    // All words (lower case).
    const QHash<QString, QString>& ReplaceAllWords() const { return FReplaceAll; }
    const QSet<QString>& SkipAllWords() const { return FSkipAll; }

private:
    // Counts the checks running in the process (of any component) for the scope.
    class TCheckCount;
    static int FChecksRunning;

    // Disables the program's other windows for ForceModal; EnableWindows undoes it.
    void DisableWindows();
    void EnableWindows();
    // Shows `word` and waits for the user's choice; answers the action code.
    int AskUser(TAbsBuffer& buffer, const QString& word);
    int WaitForAction(QWidget* control);
    // Applies the component's settings to the dialog.
    void ConfigureDialog();
    QString HomeFile(const QString& name) const;

    TAccentSet FAccentIcons = 0;
    QString FAutoCorrectList;
    bool FAutoShift = false;
    bool FAutoSuggest = true;
    bool FConfirmAdd = true;
    TDialogTypes FDialogStyle = dtWordPerfect;
    QString FDictionaryName;
    QString FDictionaryPath = QStringLiteral("APPLICATIONPATH");
    TLanguages FDictionaryType = lgEnglish;
    QString FExclusionList;
    QFont FFont;
    bool FFaster = true;
    bool FForceModal = false;
    int FHelpContext = 0;
    TLanguages FLabelLanguage = lgEnglish;
    int FSuggestions = 10;
    bool FShowCompletedDialog = true;
    bool FShowGlyphs = true;
    bool FSupportHTML = false;
    QString FUserDictionary = QStringLiteral("CUSTOM.DIC");

    QPointer<TAbsSpellDialog> FDialog;
    QHash<QString, QString> FReplaceAll;
    QSet<QString> FSkipAll;
    QList<QPointer<QWidget>> FDisabledWindows;
    bool FSingleRun = true;
    bool FRunning = false;
};
