#pragma once
// The HTML editor: a plain-text editor for one page, which also shows the logs of the
// update and read commands. Created at start and kept for the run; closing only hides it.
// Text that was changed is never dropped silently: closing or replacing it asks first.
// Saving a page writes back exactly the bytes of every line that was not edited (see
// TEditedPage); a file the editor could not hold exactly is refused when it is opened.
#include "composer/dialogs/EditedPage.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class TSpellDlg;

class TForm4 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    static QString InitialText();

    // Loads a page for editing; the caption becomes its path. Returns false when the user
    // kept unsaved text or the file could not be read (the message has been shown).
    bool OpenFile(const QString& path);
    // Shows a log (not a file): Save is off until the text is saved elsewhere with Save As.
    bool ShowLog(const QString& caption, const QString& text);
    // Replaces the text without a file (e.g. a scratch buffer other commands fill).
    void SetText(const QString& text);
    // The text shown, lines joined with LF (no-break spaces and other characters as they are).
    QString Text() const;
    QStringList Lines() const;
    QString FileName() const { return FFileName; }
    bool IsModified() const;
    QString StatusText() const;

    // Asks about unsaved changes: true when the text may be dropped (saved or discarded).
    bool CanCloseText();

    void Save1Click();
    void SaveAs1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Exit1Click();
    // Spell check of the page source with the checker handed over by the main window.
    void CheckSpelling1Click();
    void SetSpellChecker(TSpellDlg* checker);
    TSpellDlg* SpellChecker() const;

    QPlainTextEdit* RichEdit1 = nullptr;
    QMenu* cpm = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* CheckSpelling1 = nullptr;
    QAction* UsingTheHTMLEditor1 = nullptr;
    QAction* About1 = nullptr;
    QToolBar* ToolBar1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetStatus(const QString& text);
    // Writes the text to `path` atomically in the file's own encoding and line breaks.
    void WriteTo(const QString& path);
    // Writes and reports in the status; true on success.
    bool SaveTo(const QString& path);
    void UpdateActions();

    QLabel* FStatus = nullptr;
    QString FFileName;
    TEditedPage FPage;            // the lines as opened: their bytes, breaks and charset
    QPointer<TSpellDlg> FSpellDlg;
};
