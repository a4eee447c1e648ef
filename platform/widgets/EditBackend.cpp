/*
 * Implements the two edit backends, TLineEditBackend over QLineEdit and TMemoEditBackend over
 * QPlainTextEdit, each reporting to the IEditBackendHost given by SetHost. Paste and cut keys, and
 * the context menu's cut, paste and delete entries, are passed to the host instead of being acted
 * on. Text change, focus, paint, resize and double-click events are also passed to the host. Each
 * backend keeps its own maximum length and checks it against typed characters, Return and pasted
 * text. Committed input-method text is replayed as one key press per character, so the key
 * handlers see it.
 */
#include "platform/widgets/EditBackend.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// QLineEdit has no caret switch: its caret width comes from the style.
class TNoCaretStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // A zero-width text cursor is how QLineEdit's caret is hidden; every other metric comes
        // from the base style.
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

bool Printable(const QString& text)
{
    // Empty text, or text containing a control character or DEL, is not printable; Backspace's
    // "\b", for example, does not count against the length limit.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return !text.isEmpty();
}

// The context menu every edit shows; its clipboard entries run the host's steps.
void ShowEditMenu(QWidget* widget, QContextMenuEvent* e, IEditBackendHost* host, bool readOnly, bool hasSelection,
                  bool canUndo, const std::function<void()>& undo, const std::function<void()>& copy,
                  const std::function<void()>& selectAll)
{
    // The menu is modal here; read-only disables Undo, Cut, Paste and Delete, but never Copy or
    // Select All.
    QMenu menu(widget);
    QAction* a = menu.addAction(QApplication::translate("QLineEdit", "&Undo"), undo);
    a->setEnabled(canUndo && !readOnly);
    menu.addSeparator();
    // Cut, Paste and Delete call the host, so they go through the same steps as the keys.
    a = menu.addAction(QApplication::translate("QLineEdit", "Cu&t"), [host] { if (host) host->EditCut(); });
    a->setObjectName(QStringLiteral("edit-cut"));
    a->setEnabled(hasSelection && !readOnly);
    a = menu.addAction(QApplication::translate("QLineEdit", "&Copy"), copy);
    a->setEnabled(hasSelection);
    a = menu.addAction(QApplication::translate("QLineEdit", "&Paste"), [host] { if (host) host->EditPaste(); });
    a->setObjectName(QStringLiteral("edit-paste"));
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Paste is offered only when the clipboard holds text.
    a->setEnabled(!readOnly && clipboard && !clipboard->text().isEmpty());
    a = menu.addAction(QApplication::translate("QLineEdit", "Delete"), [host] { if (host) host->EditClear(); });
    a->setObjectName(QStringLiteral("edit-delete"));
    a->setEnabled(hasSelection && !readOnly);
    menu.addSeparator();
    menu.addAction(QApplication::translate("QLineEdit", "Select All"), selectAll);
    menu.exec(e->globalPos());
}

bool IsCtrlSpace(const QKeyEvent& e)
{
    // Apart from the keypad flag, Ctrl must be the only modifier; Ctrl+Shift+Space does not count.
    return e.key() == Qt::Key_Space && (e.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

QString ClipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace

TClipboardKey ClipboardKeyOf(const QKeyEvent& event)
{
    // After the platform's standard sequences, Shift+Insert and Shift+Delete also count, with
    // Shift as the only modifier.
    if (event.matches(QKeySequence::Paste))
        return TClipboardKey::Paste;
    if (event.matches(QKeySequence::Cut))
        return TClipboardKey::Cut;
    const Qt::KeyboardModifiers m = event.modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ShiftModifier && event.key() == Qt::Key_Insert)
        return TClipboardKey::Paste;
    if (m == Qt::ShiftModifier && event.key() == Qt::Key_Delete)
        return TClipboardKey::Cut;
    return TClipboardKey::None;
}

// ---- one line ----

TLineEditBackend::TLineEditBackend(QWidget* parent) : TKeyDispatch<QLineEdit>(parent)
{
    // The limit is kept here: QLineEdit's own would also cut text the program sets.
    QLineEdit::setMaxLength(1 << 30);
    // With drops off, text enters only through typing and pasting, both of which apply the limit.
    setAcceptDrops(false);
    // textChanged fires for the user's edits and for programmatic changes, except those made
    // through SetText, which blocks it.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (FHost)
            FHost->EditChanged();
    });
}

void TLineEditBackend::SetHost(IEditBackendHost* host)
{
    FHost = host;
    SetKeyHandler(host);
}

void TLineEditBackend::SetText(const QString& text)
{
    // The blocker suppresses EditChanged for this set, and Modified is cleared afterwards.
    QSignalBlocker block(this);
    setText(text);
    setModified(false);
}

// Without a selection, the start is the caret and the length is 0.
int TLineEditBackend::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

int TLineEditBackend::SelLength() const { return hasSelectedText() ? selectionLength() : 0; }

void TLineEditBackend::SetSel(int start, int length)
{
    const int size = int(text().size());
    // Both values are clamped: with text "abcde", SetSel(3, 10) selects "de", SetSel(-2, 1)
    // selects "a", and a length of 0 only moves the caret.
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    if (length == 0) {
        deselect();
        setCursorPosition(start);
    } else {
        setSelection(start, length);
    }
}

void TLineEditBackend::ReplaceSel(const QString& text) { insert(text); }

// A negative length becomes 0, which the checks below treat as no limit.
void TLineEditBackend::SetMaxLength(int length) { FMaxLength = std::max(0, length); }

// Only whether the character is null matters; any other character switches to Password echo.
void TLineEditBackend::SetPasswordChar(QChar ch) { setEchoMode(ch.isNull() ? Normal : Password); }

void TLineEditBackend::SetCaretVisible(bool visible)
{
    if (visible) {
        // The application style is restored before the proxy is deleted, so the widget never holds
        // a deleted style.
        setStyle(nullptr);
        delete FCaretStyle;
        FCaretStyle = nullptr;
    } else if (!FCaretStyle) {
        auto* style = new TNoCaretStyle;
        style->setParent(this);
        FCaretStyle = style;
        setStyle(style);
    }
}

void TLineEditBackend::BasePaste()
{
    if (isReadOnly())
        return;
    QString clip = ClipboardText();
    // One line takes the clipboard's first line, and only as much as the limit leaves room for.
    const int lineEnd = int(clip.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
    if (lineEnd >= 0)
        clip.truncate(lineEnd);
    if (FMaxLength > 0) {
        // Room is counted after the selection is replaced: limit 10, text of 8 with 3 selected
        // gives room 5, so "123456789" pastes "12345".
        const int room = FMaxLength - (int(text().size()) - int(selectedText().size()));
        clip.truncate(std::max(0, room));
    }
    // Empty text still goes in when there is a selection, which deletes it.
    if (clip.isEmpty() && !hasSelectedText())
        return;
    insert(clip);
}

void TLineEditBackend::keyPressEvent(QKeyEvent* e)
{
    // The host handles clipboard keys before any other check, even when the control is read-only;
    // accepting them keeps QLineEdit from acting on them too.
    switch (ClipboardKeyOf(*e)) {
    case TClipboardKey::Paste:
        if (FHost)
            FHost->EditPaste();
        e->accept();
        return;
    case TClipboardKey::Cut:
        if (FHost)
            FHost->EditCut();
        e->accept();
        return;
    case TClipboardKey::None:
        break;
    }
    if (FMaxLength > 0 && !isReadOnly() && Printable(e->text())
        && int(text().size()) - int(selectedText().size()) + int(e->text().size()) > FMaxLength) {
        e->accept();
        return;
    }
    if (IsCtrlSpace(*e)) {   // types a blank, as the platform's edits do
        if (!isReadOnly())
            insert(QStringLiteral(" "));
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TLineEditBackend::inputMethodEvent(QInputMethodEvent* e)
{
    // A committed text is typed character by character, so the key handlers see it.
    if (!e->commitString().isEmpty() && e->preeditString().isEmpty() && e->replacementLength() == 0) {
        const QString commit = e->commitString();
        for (QChar ch : commit) {
            // Each character goes through event(), so the key dispatch and the length check run on
            // it.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            event(&key);
        }
        e->accept();
        return;
    }
    QLineEdit::inputMethodEvent(e);
}

void TLineEditBackend::focusInEvent(QFocusEvent* e)
{
    // The base handler runs first, so the host sees the widget's focus state already updated.
    QLineEdit::focusInEvent(e);
    if (FHost)
        FHost->EditFocusIn(e);
}

void TLineEditBackend::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (FHost)
        FHost->EditFocusOut(e);
}

void TLineEditBackend::paintEvent(QPaintEvent* e)
{
    // When the host has painted, the default painting is skipped.
    if (FHost && FHost->EditPaint(this, e))
        return;
    QLineEdit::paintEvent(e);
}

void TLineEditBackend::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    if (FHost)
        FHost->EditResized();
}

void TLineEditBackend::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (FHost)
        FHost->EditDoubleClicked();
}

void TLineEditBackend::contextMenuEvent(QContextMenuEvent* e)
{
    ShowEditMenu(this, e, FHost, isReadOnly(), hasSelectedText(), isUndoAvailable(), [this] { undo(); },
                 [this] { copy(); }, [this] { selectAll(); });
}

// ---- several lines ----

TMemoEditBackend::TMemoEditBackend(QWidget* parent) : TKeyDispatch<QPlainTextEdit>(parent)
{
    setAcceptDrops(false);
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
    setLineWrapMode(WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (FHost)
            FHost->EditChanged();
    });
}

void TMemoEditBackend::SetHost(IEditBackendHost* host)
{
    FHost = host;
    SetKeyHandler(host);
}

void TMemoEditBackend::SetText(const QString& text)
{
    QSignalBlocker block(this);
    setPlainText(text);
    // The modified flag lives on the document, not on the widget.
    document()->setModified(false);
}

int TMemoEditBackend::SelStart() const { return textCursor().selectionStart(); }

int TMemoEditBackend::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TMemoEditBackend::SetSel(int start, int length)
{
    QTextCursor c = textCursor();
    // characterCount includes the document's final paragraph separator, hence the −1.
    const int size = document()->characterCount() - 1;
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    c.setPosition(start);
    // The anchor is at the start, so the caret ends at the selection's end.
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TMemoEditBackend::ReplaceSel(const QString& text) { insertPlainText(text); }

bool TMemoEditBackend::Modified() const { return document()->isModified(); }

void TMemoEditBackend::SetModified(bool modified) { document()->setModified(modified); }

void TMemoEditBackend::SetAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

void TMemoEditBackend::SetVertScrollBar(bool show)
{
    // The scroll bar is either always shown or never shown; it is never shown only as needed.
    setVerticalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int TMemoEditBackend::Room() const
{
    if (FMaxLength <= 0)
        return 1 << 30;
    // Text the program set is not cut to the limit, so Room can be negative when the text is
    // longer than the limit.
    return FMaxLength - (int(toPlainText().size()) - SelLength());
}

void TMemoEditBackend::keyPressEvent(QKeyEvent* e)
{
    switch (ClipboardKeyOf(*e)) {
    case TClipboardKey::Paste:
        if (FHost)
            FHost->EditPaste();
        e->accept();
        return;
    case TClipboardKey::Cut:
        if (FHost)
            FHost->EditCut();
        e->accept();
        return;
    case TClipboardKey::None:
        break;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Ignored, Return travels on to the parent widgets.
    if (enter && !FWantReturns) {
        e->ignore();   // left to the window (its default button)
        return;
    }
    // Return counts as one character: limit 10 with 10 characters gives Room 0 < 1, so the key is
    // swallowed.
    if (!isReadOnly() && (enter || Printable(e->text())) && Room() < (enter ? 1 : int(e->text().size()))) {
        e->accept();
        return;
    }
    if (IsCtrlSpace(*e)) {
        // Ctrl+Space inserts a blank only when there is room for one.
        if (!isReadOnly() && Room() >= 1)
            insertPlainText(QStringLiteral(" "));
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TMemoEditBackend::inputMethodEvent(QInputMethodEvent* e)
{
    if (!e->commitString().isEmpty() && e->preeditString().isEmpty() && e->replacementLength() == 0) {
        const QString commit = e->commitString();
        for (QChar ch : commit) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            event(&key);
        }
        e->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void TMemoEditBackend::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source)
        return;
    // Unlike the one-line paste, line breaks are kept; only the length is cut, and a negative Room
    // leaves nothing to insert.
    QString text = source->text();
    text.truncate(std::max(0, Room()));
    if (text.isEmpty() && SelLength() == 0)
        return;
    insertPlainText(text);
}

void TMemoEditBackend::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    if (FHost)
        FHost->EditFocusIn(e);
}

void TMemoEditBackend::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (FHost)
        FHost->EditFocusOut(e);
}

void TMemoEditBackend::paintEvent(QPaintEvent* e)
{
    // The viewport is passed because QPlainTextEdit draws its text there.
    if (FHost && FHost->EditPaint(viewport(), e))
        return;
    QPlainTextEdit::paintEvent(e);
}

void TMemoEditBackend::resizeEvent(QResizeEvent* e)
{
    QPlainTextEdit::resizeEvent(e);
    if (FHost)
        FHost->EditResized();
}

void TMemoEditBackend::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (FHost)
        FHost->EditDoubleClicked();
}

void TMemoEditBackend::contextMenuEvent(QContextMenuEvent* e)
{
    ShowEditMenu(this, e, FHost, isReadOnly(), textCursor().hasSelection(), document()->isUndoAvailable(),
                 [this] { undo(); }, [this] { copy(); }, [this] { selectAll(); });
}
