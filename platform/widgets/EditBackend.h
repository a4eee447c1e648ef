#pragma once
// The edit backend: the Qt widget an edit control types into. Two kinds behind one
// interface: one line (QLineEdit) and several lines (QPlainTextEdit, for word wrap and
// returns). The control (TCustomEdit) owns one backend at a time and can switch kinds.
//
// A backend routes everything the control must decide to its host: keys (through the
// host's KeyDown / KeyPress / KeyUp, before the backend handles them), clipboard commands
// (Ctrl+V, Shift+Ins, Ctrl+X, Shift+Del and the context menu's Paste, Cut and Delete
// run the host's paste / cut steps, which call BasePaste / BaseCut), text changes, focus
// changes, painting and size changes.
#include "platform/widgets/KeyDispatch.h"

#include <QLineEdit>
#include <QMargins>
#include <QPlainTextEdit>

class IEditBackendHost : public TKeyHandler {
public:
    virtual void EditPaste() = 0;
    virtual void EditCut() = 0;
    // The context menu's Delete: removes the selection.
    virtual void EditClear() = 0;
    virtual void EditChanged() {}
    virtual void EditFocusIn(QFocusEvent* event) {}
    virtual void EditFocusOut(QFocusEvent* event) {}
    // True when the host painted the widget itself (the backend then paints nothing).
    virtual bool EditPaint(QWidget* widget, QPaintEvent* event) { return false; }
    virtual void EditResized() {}
    virtual void EditDoubleClicked() {}
};

class TEditBackend {
public:
    virtual ~TEditBackend() = default;
    virtual QWidget* Widget() = 0;
    virtual bool MultiLine() const = 0;
    virtual void SetHost(IEditBackendHost* host) = 0;

    virtual QString Text() const = 0;
    // Sets the text without a change notification to the host; Modified becomes false.
    virtual void SetText(const QString& text) = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    // Selects `length` characters from `start`; the caret goes to the selection's end.
    virtual void SetSel(int start, int length) = 0;
    // Replaces the selection as typing would (undoable), then the caret follows it.
    virtual void ReplaceSel(const QString& text) = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    // 0 = no limit. Typing and pasting stop at the limit; text set by the program may pass it.
    virtual int MaxLength() const = 0;
    virtual void SetMaxLength(int length) = 0;
    virtual void SetAlignment(Qt::Alignment alignment) = 0;
    virtual void SetPasswordChar(QChar ch) = 0;
    virtual void SetCaretVisible(bool visible) = 0;
    virtual void SetFrame(bool frame) = 0;
    // Space between the widget's frame and the text (the formatting rectangle).
    virtual void SetTextMargins(const QMargins& margins) = 0;
    // Multi-line only: Enter inserts a line break (else it is left to the window).
    virtual void SetWantReturns(bool want) {}
    virtual void SetWordWrap(bool wrap) {}
    virtual void SetVertScrollBar(bool show) {}

    // The platform's own clipboard steps (what the host's paste / cut steps call).
    virtual void BasePaste() = 0;
    virtual void BaseCut() = 0;
    virtual void BaseCopy() = 0;
    virtual void BaseClear() = 0;
};

// One line.
class TLineEditBackend : public TKeyDispatch<QLineEdit>, public TEditBackend {
    Q_OBJECT
public:
    explicit TLineEditBackend(QWidget* parent);
    QWidget* Widget() override { return this; }
    bool MultiLine() const override { return false; }
    void SetHost(IEditBackendHost* host) override;
    QString Text() const override { return text(); }
    void SetText(const QString& text) override;
    int SelStart() const override;
    int SelLength() const override;
    void SetSel(int start, int length) override;
    void ReplaceSel(const QString& text) override;
    bool Modified() const override { return isModified(); }
    void SetModified(bool modified) override { setModified(modified); }
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    int MaxLength() const override { return FMaxLength; }
    void SetMaxLength(int length) override;
    void SetAlignment(Qt::Alignment alignment) override { setAlignment(alignment); }
    void SetPasswordChar(QChar ch) override;
    void SetCaretVisible(bool visible) override;
    void SetFrame(bool frame) override { setFrame(frame); }
    void SetTextMargins(const QMargins& margins) override { setTextMargins(margins); }
    void BasePaste() override;
    void BaseCut() override { cut(); }
    void BaseCopy() override { copy(); }
    void BaseClear() override { del(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    IEditBackendHost* FHost = nullptr;
    int FMaxLength = 0;
    QObject* FCaretStyle = nullptr;
};

// Several lines.
class TMemoEditBackend : public TKeyDispatch<QPlainTextEdit>, public TEditBackend {
    Q_OBJECT
public:
    explicit TMemoEditBackend(QWidget* parent);
    QWidget* Widget() override { return this; }
    bool MultiLine() const override { return true; }
    void SetHost(IEditBackendHost* host) override;
    QString Text() const override { return toPlainText(); }
    void SetText(const QString& text) override;
    int SelStart() const override;
    int SelLength() const override;
    void SetSel(int start, int length) override;
    void ReplaceSel(const QString& text) override;
    bool Modified() const override;
    void SetModified(bool modified) override;
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    int MaxLength() const override { return FMaxLength; }
    void SetMaxLength(int length) override { FMaxLength = std::max(0, length); }
    void SetAlignment(Qt::Alignment alignment) override;
    void SetPasswordChar(QChar ch) override {}
    void SetCaretVisible(bool visible) override { setCursorWidth(visible ? 1 : 0); }
    void SetFrame(bool frame) override { setFrameShape(frame ? QFrame::StyledPanel : QFrame::NoFrame); }
    void SetTextMargins(const QMargins& margins) override { setViewportMargins(margins); }
    void SetWantReturns(bool want) override { FWantReturns = want; }
    void SetWordWrap(bool wrap) override { setLineWrapMode(wrap ? WidgetWidth : NoWrap); }
    void SetVertScrollBar(bool show) override;
    void BasePaste() override { paste(); }
    void BaseCut() override { cut(); }
    void BaseCopy() override { copy(); }
    void BaseClear() override { textCursor().removeSelectedText(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int Room() const;

    IEditBackendHost* FHost = nullptr;
    int FMaxLength = 0;
    bool FWantReturns = false;
};

// Whether a key press is the platform's paste (Ctrl+V, Shift+Ins) or cut (Ctrl+X, Shift+Del).
enum class TClipboardKey { None, Paste, Cut };
TClipboardKey ClipboardKeyOf(const QKeyEvent& event);
