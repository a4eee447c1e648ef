/*
 * Hosts one editing backend, single-line or memo, in a margin-free layout and forwards text,
 * selection and option calls to it. The options are also stored in fields, so SetMultiLine can
 * build the other backend kind, copy state over and swap it in without the caller noticing. The
 * backend reports edits, focus and clipboard actions back through the host methods, which run user
 * handlers through RunCommand. Focus changes drive enter and exit: FEntered ensures one exit per
 * enter, and the FExit helper lets an exit handler refuse the exit and restore the edit.
 */
#include "platform/widgets/CustomEdit.h"
#include "platform/Command.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

// Vertical centering is always added; taLeftJustify and any other value give left alignment.
Qt::Alignment QtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

// Every edit starts single-line; the backend widget is the focus proxy, so focusing the edit
// focuses it.
TCustomEdit::TCustomEdit(QWidget* parent) : QWidget(parent), FExit(this)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* line = new TLineEditBackend(this);
    FBackend = line;
    layout->addWidget(line);
    line->SetHost(this);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(line);
    setSizePolicy(line->sizePolicy());
}

TCustomEdit::~TCustomEdit()
{
    // The backend may still send focus events while the widgets are torn down.
    if (FBackend)
        FBackend->SetHost(nullptr);
}

QWidget* TCustomEdit::EditWidget() const { return FBackend->Widget(); }

QString TCustomEdit::Text() const { return FBackend->Text(); }

void TCustomEdit::SetText(const QString& text)
{
    // The same text again changes nothing: selection and Modified stay.
    if (text == FBackend->Text())
        return;
    // A text set from code reports a change like typing does, through OnChange and Changed.
    FBackend->SetText(text);
    EditChanged();
}

int TCustomEdit::SelStart() const { return FBackend->SelStart(); }

// Setting the start collapses the selection to a caret there; SetSelLength keeps the current
// start.
void TCustomEdit::SetSelStart(int start) { FBackend->SetSel(start, 0); }

int TCustomEdit::SelLength() const { return FBackend->SelLength(); }

void TCustomEdit::SetSelLength(int length) { FBackend->SetSel(FBackend->SelStart(), length); }

void TCustomEdit::SetSel(int start, int length) { FBackend->SetSel(start, length); }

// The selected text is taken from the full text by start and length.
QString TCustomEdit::SelText() const { return FBackend->Text().mid(SelStart(), SelLength()); }

void TCustomEdit::SetSelText(const QString& text) { FBackend->ReplaceSel(text); }

void TCustomEdit::SelectAll() { FBackend->SetSel(0, int(FBackend->Text().size())); }

bool TCustomEdit::Modified() const { return FBackend->Modified(); }

void TCustomEdit::SetModified(bool modified) { FBackend->SetModified(modified); }

bool TCustomEdit::WindowReadOnly() const { return FBackend->ReadOnly(); }

void TCustomEdit::SetWindowReadOnly(bool readOnly) { FBackend->SetReadOnly(readOnly); }

int TCustomEdit::MaxLength() const { return FBackend->MaxLength(); }

void TCustomEdit::SetMaxLength(int length) { FBackend->SetMaxLength(length); }

void TCustomEdit::SetBorder(bool on)
{
    // Each option is stored as well as forwarded, so ApplySettings can replay it on a new backend.
    FBorder = on;
    FBackend->SetFrame(on);
}

void TCustomEdit::SetPasswordChar(QChar ch)
{
    FPasswordChar = ch;
    FBackend->SetPasswordChar(ch);
}

void TCustomEdit::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    FBackend->SetAlignment(QtAlignment(alignment));
}

void TCustomEdit::SetCaretVisible(bool visible)
{
    FCaretVisible = visible;
    FBackend->SetCaretVisible(visible);
}

bool TCustomEdit::MultiLine() const { return FBackend->MultiLine(); }

void TCustomEdit::SetWantReturns(bool on)
{
    FWantReturns = on;
    FBackend->SetWantReturns(on);
}

void TCustomEdit::SetWordWrapLines(bool on)
{
    FWordWrapLines = on;
    FBackend->SetWordWrap(on);
}

void TCustomEdit::SetVertScrollBar(bool on)
{
    FVertScrollBar = on;
    FBackend->SetVertScrollBar(on);
}

void TCustomEdit::SetTextMargins(const QMargins& margins)
{
    FTextMargins = margins;
    FBackend->SetTextMargins(margins);
}

void TCustomEdit::ApplySettings(TEditBackend* backend)
{
    // Only the stored options are replayed; text, limits, read-only, selection and the modified
    // flag are copied from the old backend in SetMultiLine.
    backend->SetFrame(FBorder);
    backend->SetPasswordChar(FPasswordChar);
    backend->SetAlignment(QtAlignment(FAlignment));
    backend->SetCaretVisible(FCaretVisible);
    backend->SetWantReturns(FWantReturns);
    backend->SetWordWrap(FWordWrapLines);
    backend->SetVertScrollBar(FVertScrollBar);
    backend->SetTextMargins(FTextMargins);
}

void TCustomEdit::SetMultiLine(bool multiLine)
{
    // Asking for the current mode does nothing, so the widget is not rebuilt.
    if (multiLine == FBackend->MultiLine())
        return;
    TEditBackend* old = FBackend;
    TEditBackend* next;
    if (multiLine)
        next = new TMemoEditBackend(this);
    else
        next = new TLineEditBackend(this);
    QWidget* oldWidget = old->Widget();
    QWidget* nextWidget = next->Widget();
    nextWidget->setFont(oldWidget->font());
    nextWidget->setPalette(oldWidget->palette());
    next->SetText(old->Text());
    next->SetMaxLength(old->MaxLength());
    next->SetReadOnly(old->ReadOnly());
    ApplySettings(next);
    // Selection and the modified flag are restored after the text, since both depend on it.
    next->SetSel(old->SelStart(), old->SelLength());
    next->SetModified(old->Modified());
    // replaceWidget returns the layout item of the old widget, which is deleted here; the widget
    // itself lives on until deleteLater.
    delete layout()->replaceWidget(oldWidget, nextWidget);
    // The old backend loses its host before FBackend moves on, so its remaining events reach
    // nothing.
    old->SetHost(nullptr);
    FBackend = next;
    next->SetHost(this);
    setFocusProxy(nextWidget);
    // Focus is read before hiding, because hiding the focused widget would move focus elsewhere.
    const bool hadFocus = oldWidget->hasFocus();
    nextWidget->show();
    if (hadFocus)
        nextWidget->setFocus(Qt::OtherFocusReason);
    oldWidget->hide();
    // deleteLater defers destruction, since this may be running from one of the old widget's own
    // events.
    oldWidget->deleteLater();
}

bool TCustomEdit::IsFocused() const { return FBackend->Widget()->hasFocus(); }

void TCustomEdit::CopyToClipboard() { FBackend->BaseCopy(); }

void TCustomEdit::Change()
{
    if (OnChange)
        OnChange(this);
    emit Changed();
}

void TCustomEdit::WMPaste() { FBackend->BasePaste(); }

void TCustomEdit::WMCut() { FBackend->BaseCut(); }

void TCustomEdit::WMClear() { FBackend->BaseClear(); }

void TCustomEdit::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TCustomEdit::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TCustomEdit::RefuseExit()
{
    FExitRefused = true;
    FExit.Refuse();
}

void TCustomEdit::EditPaste() { RunCommand([this] { WMPaste(); }); }

void TCustomEdit::EditCut() { RunCommand([this] { WMCut(); }); }

void TCustomEdit::EditClear() { RunCommand([this] { WMClear(); }); }

void TCustomEdit::EditChanged() { RunCommand([this] { Change(); }); }

void TCustomEdit::EditDoubleClicked()
{
    RunCommand([this] {
        if (OnDblClick)
            OnDblClick(this);
    });
}

void TCustomEdit::EditFocusIn(QFocusEvent* event)
{
    // FEntered keeps a repeated focus-in, such as the return after a refused exit, from firing
    // enter twice.
    FExit.ConsumeReturn();
    if (FEntered)
        return;
    FEntered = true;
    RunCommand([this] { CMEnter(); });
}

void TCustomEdit::EditFocusOut(QFocusEvent* event)
{
    // Only a focus loss that FExit counts as an exit, after an enter, runs exit handling.
    if (!FEntered || !FExit.IsExit(*event))
        return;
    FEntered = false;
    FExitRefused = false;
    // The modified flag is captured before exit handlers run, so a refused exit can restore it
    // while selecting all the text.
    const bool modified = Modified();
    FExit.Run([this] { CMExit(); },
              [this, modified] {
                  FEntered = true;
                  SelectAll();
                  SetModified(modified);
              });
    // When CMExit refused through RefuseExit, the edit counts as entered again, so the next
    // focus-in does not fire enter.
    if (FExitRefused)
        FEntered = true;
}
