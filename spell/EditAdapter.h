#pragma once
// What the spell check needs of an edit control: its text, selecting a range, replacing the
// selection through the widget's own cursor (so the user can undo it), where the caret line
// is on the screen, and a counter that moves whenever the text changes. Single-line edits
// (QLineEdit), plain-text editors (QPlainTextEdit) and rich-text editors (QTextEdit) are
// edit controls; every other widget is not.
//
// Positions are 0-based character positions, as the widgets count them. The adapter holds
// the widget weakly: when the widget is destroyed it answers an empty text and does nothing.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class TEditAdapter {
public:
    // The adapter for `control`, or null when it is not an edit control.
    static std::unique_ptr<TEditAdapter> For(QWidget* control);
    static bool IsEdit(const QWidget* control);

    virtual ~TEditAdapter();
    TEditAdapter(const TEditAdapter&) = delete;
    TEditAdapter& operator=(const TEditAdapter&) = delete;

    QWidget* Widget() const { return FWidget; }
    bool Alive() const { return !FWidget.isNull(); }

    virtual QString Text() const = 0;
    virtual int TextLength() const = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    // Selects [start, start + length), clamped to the text, and shows it.
    virtual void Select(int start, int length) = 0;
    // Replaces the selection by `text` as one undoable edit.
    virtual void ReplaceSelection(const QString& text) = 0;
    // Screen Y of the top of the line that holds the selection start.
    virtual int CaretScreenY() const = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified() = 0;
    // Moves on every change of the text (typed, pasted or set by code).
    quint64 ChangeCount() const { return *FChanges; }

    // Shows the selection in the active colours while the control has no focus (the
    // spelling dialog has it), until RestoreSelectionColors.
    void ShowSelectionWithoutFocus();
    void RestoreSelectionColors();

protected:
    explicit TEditAdapter(QWidget* widget);
    void Track(const QMetaObject::Connection& c) { FConnection = c; }
    std::shared_ptr<quint64> Counter() const { return FChanges; }

    QPointer<QWidget> FWidget;

private:
    std::shared_ptr<quint64> FChanges = std::make_shared<quint64>(0);
    QMetaObject::Connection FConnection;
    bool FColorsChanged = false;
    bool FHadOwnPalette = false;
    QPalette FPalette;
};
