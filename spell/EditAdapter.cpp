/*
 * Wraps a QLineEdit, QPlainTextEdit or QTextEdit behind the TEditAdapter interface, and For
 * chooses the wrapper by the widget's type. Each wrapper holds its widget through a QPointer, so
 * after the widget is destroyed it answers empty text and zero positions and ignores edits. Each
 * constructor connects the widget's change signal to a lambda that increments the shared change
 * counter, and the destructor drops that connection. ShowSelectionWithoutFocus and
 * RestoreSelectionColors work as a pair: the first saves the palette and recolours the widget, and
 * the second puts the saved palette back.
 */
#include "spell/EditAdapter.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace {

class TLineEditAdapter final : public TEditAdapter {
public:
    explicit TLineEditAdapter(QLineEdit* edit) : TEditAdapter(edit), FEdit(edit) {
        // The lambda captures its own share of the counter, not the adapter, so the signal only
        // touches the counter.
        auto counter = Counter();
        Track(QObject::connect(edit, &QLineEdit::textChanged, [counter] { ++*counter; }));
    }
    QString Text() const override { return FEdit ? FEdit->text() : QString(); }
    int TextLength() const override { return FEdit ? int(FEdit->text().size()) : 0; }
    int SelStart() const override {
        if (!FEdit) return 0;
        // With no selection, selectionStart answers -1, so the caret position is used as the start
        // of the empty selection.
        return FEdit->hasSelectedText() ? FEdit->selectionStart() : FEdit->cursorPosition();
    }
    int SelLength() const override { return FEdit ? FEdit->selectionLength() : 0; }
    void Select(int start, int length) override {
        if (!FEdit) return;
        const int n = TextLength();
        // Clamps to the text: with 10 characters, Select(8, 5) becomes start 8, length 2, and
        // Select(-3, 4) becomes start 0, length 4.
        start = std::clamp(start, 0, n);
        length = std::clamp(length, 0, n - start);
        // A zero length only places the caret, which clears any old selection.
        if (length == 0) FEdit->setCursorPosition(start);
        else FEdit->setSelection(start, length);
    }
    void ReplaceSelection(const QString& text) override {
        // insert replaces the selected text through the widget's own editing, so the widget's undo
        // covers it.
        if (FEdit) FEdit->insert(text);
    }
    // A single-line edit has one line, so the widget's own top edge on the screen stands for the
    // caret line.
    int CaretScreenY() const override { return FEdit ? FEdit->mapToGlobal(QPoint(0, 0)).y() : 0; }
    bool IsModified() const override { return FEdit && FEdit->isModified(); }
    void SetModified() override {
        if (FEdit) FEdit->setModified(true);
    }

private:
    QPointer<QLineEdit> FEdit;
};

// QPlainTextEdit and QTextEdit share their cursor and document interface.
template <class Edit>
class TTextAdapter final : public TEditAdapter {
public:
    explicit TTextAdapter(Edit* edit) : TEditAdapter(edit), FEdit(edit) {
        auto counter = Counter();
        Track(QObject::connect(edit->document(), &QTextDocument::contentsChanged, [counter] { ++*counter; }));
    }
    QString Text() const override { return FEdit ? FEdit->document()->toPlainText() : QString(); }
    // characterCount includes the document's closing paragraph separator, so an empty document
    // counts 1 and gives 0 here, matching the length of toPlainText.
    int TextLength() const override { return FEdit ? FEdit->document()->characterCount() - 1 : 0; }
    int SelStart() const override { return FEdit ? FEdit->textCursor().selectionStart() : 0; }
    int SelLength() const override {
        if (!FEdit) return 0;
        const QTextCursor c = FEdit->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    void Select(int start, int length) override {
        if (!FEdit) return;
        const int n = TextLength();
        start = std::clamp(start, 0, n);
        length = std::clamp(length, 0, n - start);
        QTextCursor c(FEdit->document());
        // The anchor is set at start, and the KeepAnchor move extends the selection to start +
        // length.
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        FEdit->setTextCursor(c);
    }
    void ReplaceSelection(const QString& text) override {
        if (!FEdit) return;
        QTextCursor c = FEdit->textCursor();
        // The edit goes through a copy of the widget's cursor; writing it back leaves the caret
        // after the inserted text.
        c.insertText(text);
        FEdit->setTextCursor(c);
    }
    int CaretScreenY() const override {
        if (!FEdit) return 0;
        QTextCursor c = FEdit->textCursor();
        // The cursor is collapsed to the selection start so cursorRect gives the line of the start
        // rather than of the caret end; the rect is in viewport coordinates, hence the viewport's
        // mapToGlobal.
        c.setPosition(c.selectionStart());
        return FEdit->viewport()->mapToGlobal(FEdit->cursorRect(c).topLeft()).y();
    }
    bool IsModified() const override { return FEdit && FEdit->document()->isModified(); }
    void SetModified() override {
        if (FEdit) FEdit->document()->setModified(true);
    }

private:
    QPointer<Edit> FEdit;
};
}

TEditAdapter::TEditAdapter(QWidget* widget) : FWidget(widget) {}

TEditAdapter::~TEditAdapter() {
    QObject::disconnect(FConnection);
    // Puts back the palette if the adapter is destroyed while the selection colours are still
    // changed.
    RestoreSelectionColors();
}

bool TEditAdapter::IsEdit(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QTextEdit*>(control);
}

std::unique_ptr<TEditAdapter> TEditAdapter::For(QWidget* control) {
    if (auto* e = qobject_cast<QLineEdit*>(control)) return std::make_unique<TLineEditAdapter>(e);
    if (auto* e = qobject_cast<QPlainTextEdit*>(control)) return std::make_unique<TTextAdapter<QPlainTextEdit>>(e);
    if (auto* e = qobject_cast<QTextEdit*>(control)) return std::make_unique<TTextAdapter<QTextEdit>>(e);
    return nullptr;
}

void TEditAdapter::ShowSelectionWithoutFocus() {
    // A second call while the colours are changed does nothing, so the saved palette stays the
    // widget's original one.
    if (!FWidget || FColorsChanged) return;
    QPalette p = FWidget->palette();
    FPalette = p;
    FColorsChanged = true;
    // Records whether the widget had a palette set of its own, so the restore can either set it
    // back or return to the default palette the widget inherits.
    FHadOwnPalette = FWidget->testAttribute(Qt::WA_SetPalette);
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    FWidget->setPalette(p);
}

void TEditAdapter::RestoreSelectionColors() {
    if (!FColorsChanged) return;
    // The flag is cleared before the widget check, so a destroyed widget also ends the changed
    // state.
    FColorsChanged = false;
    if (!FWidget) return;
    FWidget->setPalette(FHadOwnPalette ? FPalette : QPalette());
}
