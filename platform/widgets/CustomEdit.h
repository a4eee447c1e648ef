#pragma once
// TCustomEdit: the platform's edit control, which the library's edits derive from. A
// container widget holding one edit backend (EditBackend.h), one line or several; switching
// (SetMultiLine) keeps the text, the selection and Modified. It gives its descendants the
// platform's hooks:
//   KeyDown / KeyPress / KeyUp     (TKeyHandler; before the backend sees the key)
//   Change                         text changed, by the user or the program
//   WMPaste / WMCut / WMClear      the clipboard commands, from keys and the context menu
//   CMEnter / CMExit               the focus arrived / leaves (exit steps may refuse:
//                                  throw, or call RefuseExit; see ValidatingExit.h)
//   PaintSelf                      paint the control instead of the backend
// Focus changes from window (de)activation and popups are neither enter nor exit.
#include "platform/db/DbTypes.h"
#include "platform/widgets/EditBackend.h"
#include "platform/widgets/ValidatingExit.h"

#include <QWidget>
#include <functional>

class TCustomEdit : public QWidget, public IEditBackendHost {
    Q_OBJECT
public:
    explicit TCustomEdit(QWidget* parent = nullptr);
    ~TCustomEdit() override;

    QString Text() const;
    // Sets a different text (Modified false, then Change); the same text changes nothing.
    void SetText(const QString& text);
    int SelStart() const;
    // Collapses the selection and puts the caret at `start`.
    void SetSelStart(int start);
    int SelLength() const;
    // Selects `length` characters from the caret.
    void SetSelLength(int length);
    void SetSel(int start, int length);
    QString SelText() const;
    void SetSelText(const QString& text);
    void SelectAll();
    bool Modified() const;
    void SetModified(bool modified);
    // The window's read-only state (typing and the clipboard's paste and cut are refused).
    bool WindowReadOnly() const;
    void SetWindowReadOnly(bool readOnly);
    // The control's ReadOnly property: the window's state here; data-aware edits keep it
    // in their field link.
    virtual bool ReadOnly() const { return WindowReadOnly(); }
    virtual void SetReadOnly(bool readOnly) { SetWindowReadOnly(readOnly); }
    int MaxLength() const;
    void SetMaxLength(int length);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool on) { FAutoSelect = on; }
    bool HasBorder() const { return FBorder; }
    void SetBorder(bool on);
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar ch);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    void SetCaretVisible(bool visible);
    // The platform edit mask. Masks of the platform edit are not supported: the program's
    // fields define none, so the mask is always empty in use; it is kept for the checks
    // ("is there a platform edit mask") that depend on it.
    QString EditMask() const { return FEditMask; }
    void SetEditMask(const QString& mask) { FEditMask = mask; }

    bool MultiLine() const;
    void SetMultiLine(bool multiLine);
    // Multi-line options.
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool on);
    bool WordWrapLines() const { return FWordWrapLines; }
    void SetWordWrapLines(bool on);
    bool VertScrollBar() const { return FVertScrollBar; }
    void SetVertScrollBar(bool on);
    // The formatting rectangle as margins inside the backend's frame.
    void SetTextMargins(const QMargins& margins);

    TEditBackend* Backend() const { return FBackend; }
    QWidget* EditWidget() const;
    bool IsFocused() const;

    // The clipboard commands, as the keys and the context menu run them.
    void PasteFromClipboard() { EditPaste(); }
    void CutToClipboard() { EditCut(); }
    void CopyToClipboard();

    std::function<void(QObject* sender)> OnChange;
    std::function<void(QObject* sender)> OnEnter;
    std::function<void(QObject* sender)> OnExit;
    std::function<void(QObject* sender)> OnDblClick;

signals:
    void Changed();

protected:
    virtual void Change();
    virtual void WMPaste();
    virtual void WMCut();
    virtual void WMClear();
    virtual void CMEnter() { DoEnter(); }
    virtual void CMExit() { DoExit(); }
    virtual void DoEnter();
    virtual void DoExit();
    // Paints the control into `widget` (the backend's drawing surface) instead of the
    // backend; answers false to let the backend paint.
    virtual bool PaintSelf(QWidget* widget, QPaintEvent* event) { return false; }
    virtual void Resized() {}
    // During CMExit: refuses the exit without an exception (the control has said why).
    void RefuseExit();
    TValidatingExit& ExitHelper() { return FExit; }

    // IEditBackendHost
    void EditPaste() final;
    void EditCut() final;
    void EditClear() final;
    void EditChanged() final;
    void EditFocusIn(QFocusEvent* event) final;
    void EditFocusOut(QFocusEvent* event) final;
    bool EditPaint(QWidget* widget, QPaintEvent* event) final { return PaintSelf(widget, event); }
    void EditResized() final { Resized(); }
    void EditDoubleClicked() final;

private:
    void ApplySettings(TEditBackend* backend);

    TEditBackend* FBackend = nullptr;
    TValidatingExit FExit;
    bool FEntered = false;
    bool FExitRefused = false;
    bool FAutoSelect = true;
    bool FBorder = true;
    QChar FPasswordChar;
    TAlignment FAlignment = taLeftJustify;
    bool FWantReturns = false;
    bool FWordWrapLines = true;
    bool FVertScrollBar = false;
    bool FCaretVisible = true;
    QMargins FTextMargins;
    QString FEditMask;
};
