// Opening the editor window on a rich-text control and copying the text back.
#include "controls/richedit/DBRichEdit.h"
#include "controls/richeditor/RichEditForm.h"
#include "platform/db/Field.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>

// Runs the rich-text editor window modally for a control and, on OK, writes the edited text back:
// into the control's data field when it has one (rich bytes for a rich field, plain text
// otherwise), or else into the control's own document, then copies margins and page size.
// ExecuteRichEditor owns the form's lifetime and hands the wait cursor to it: the form's
// destructor switches the cursor off. TdaDBRichEdit::ExecuteEditor only forwards to it.
bool TdaDBRichEdit::ExecuteEditor() { return ExecuteRichEditor(this); }

namespace {

// Replaces Target's document by a copy of Source's; the copy belongs to Target's editor, so
// the next replacement frees it.
void CopyDocument(TdaCustomRichEdit* Source, TdaCustomRichEdit* Target)
{
    QTextDocument* copy = Source->document()->clone(Target->document()->parent());
    Target->setDocument(copy);
}

}  // namespace

bool ExecuteRichEditor(TdaCustomRichEdit* Control)
{
    if (!Control)
        return false;
    Services().SetWaitCursor(true);
    bool waitOn = true;
    std::unique_ptr<TdaRichEditForm> form;
    try {
        form = std::make_unique<TdaRichEditForm>(Control, Control->window());
        // From here the form's destructor turns the wait cursor off, so the catch block must not
        // do it as well.
        form->FWaitCursorOn = true;
        waitOn = false;
        // With no screen known, a fixed 1024 x 768 work area is used instead.
        const QScreen* screen = Control->screen() ? Control->screen() : QGuiApplication::primaryScreen();
        const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        form->setGeometry(EditorWindowGeometry(Control->EditorPosition(), work, form->PixelsPerInch()));
        Control->DoCreateDialog(form.get());
        form->exec();
        const bool ok = form->ModalResult() == mrOk;
        TdaCustomRichEdit* inner = form->RichEdit1();
        if (ok) {
            // Unmodified text is not written back, but on OK the margins and page size below are
            // still copied.
            if (inner->document()->isModified()) {
                Control->StartFieldEdit();
                if (TField* field = Control->GetField()) {
                    auto* db = dynamic_cast<TdaDBRichEdit*>(Control);
                    // A rich field takes the rich text; any other field the plain text.
                    if (db && db->IsRichField())
                        field->SetAsBytes(inner->RichText());
                    else
                        field->SetAsString(inner->toPlainText());
                } else {
                    CopyDocument(inner, Control);
                }
                Control->document()->setModified(true);
            }
            Control->PrintMargins() = inner->PrintMargins();
            Control->SetPageSizeInches(inner->PageWidthInches(), inner->PageHeightInches());
            Control->SetPaperSize(inner->PaperSize());
        }
        Control->DoCloseDialog(form.get());
        inner->clear();
        form.reset();
        return ok;
    } catch (...) {
        // Only when the form was never built does the handler switch the cursor off itself;
        // otherwise the form's destructor does it as form is released after the rethrow.
        if (waitOn)
            Services().SetWaitCursor(false);
        if (form)
            form->RichEdit1()->clear();
        throw;
    }
}
