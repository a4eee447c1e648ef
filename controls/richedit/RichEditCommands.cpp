// The rich-text control's commands: find and replace, the font dialog, the paragraph and tab
// dialogs.
#include "controls/richedit/CustomRichEdit.h"

#include "controls/richedit/FindReplaceDialog.h"
#include "controls/richedit/RichParagraphDialog.h"
#include "controls/richedit/RichTabDialog.h"
#include "data/Intl.h"
#include "platform/Services.h"

#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// Neither dialog loops on its own: only the replace dialog's Replace All button asks for it.
constexpr TFindOptions kInitialFindOptions = frHideUpDown;

// The document's text with one character per position (paragraph ends as line feeds).
QString PlainTextOf(const QTextDocument& Document)
{
    return Document.toPlainText();
}
}  // namespace

TdaFindReplaceDialog* TdaCustomRichEdit::FindDialog()
{
    // Created on first use as a child of the control and then kept. Only OnFind is wired, because
    // this dialog has no replace buttons.
    if (!FFindDialog) {
        FFindDialog = new TdaFindReplaceDialog(false, kInitialFindOptions, this);
        FFindDialog->OnFind = [this](TdaFindReplaceDialog* d) { FindDialogFind(d); };
    }
    return FFindDialog;
}

TdaFindReplaceDialog* TdaCustomRichEdit::ReplaceDialog()
{
    if (!FReplaceDialog) {
        // The replace dialog's Find Next shares FindDialogFind. OnReplace ignores its sender,
        // since DoReplace fetches ReplaceDialog() itself.
        FReplaceDialog = new TdaFindReplaceDialog(true, kInitialFindOptions, this);
        FReplaceDialog->OnFind = [this](TdaFindReplaceDialog* d) { FindDialogFind(d); };
        FReplaceDialog->OnReplace = [this](TdaFindReplaceDialog*) { DoReplace(); };
    }
    return FReplaceDialog;
}

void TdaCustomRichEdit::OpenFindDialog(TdaFindReplaceDialog* Dialog)
{
    const QTextCursor c = textCursor();
    // The text comes from InitialFindText, given the selection and the last search. The search
    // state restarts at the selection's start with its flag cleared.
    Dialog->SetFindText(InitialFindText(c.selectedText(), FLastSearch));
    FFindState = {c.selectionStart(), false};
    Dialog->show();
    Dialog->raise();
    Dialog->activateWindow();
    Dialog->FindEdit->setFocus();
    Dialog->FindEdit->selectAll();
}

void TdaCustomRichEdit::ExecuteFindDialog() { OpenFindDialog(FindDialog()); }

void TdaCustomRichEdit::ExecuteReplaceDialog() { OpenFindDialog(ReplaceDialog()); }

void TdaCustomRichEdit::FindDialogFind(TdaFindReplaceDialog* Dialog)
{
    FLastSearch = Dialog->FindText();
    TdaFindReplaceDialog* find = FindDialog();
    // A search from the replace dialog is copied into the find dialog: its text plus its match
    // case and whole word flags, while the find dialog keeps its other flags. FindNext always
    // searches with the find dialog.
    if (Dialog != find) {
        find->SetFindText(FLastSearch);
        find->SetOptions((find->Options() & ~(frMatchCase | frWholeWord)) |
                         (Dialog->Options() & (frMatchCase | frWholeWord)));
    }
    FindNext();
}

void TdaCustomRichEdit::FindNext()
{
    TdaFindReplaceDialog* find = FindDialog();
    // FindNext can run before the find dialog was ever filled; its empty text is then taken from
    // the last search.
    if (find->FindText().isEmpty())
        find->SetFindText(FLastSearch);
    FindReplace(find, false, QString());
}

void TdaCustomRichEdit::DoReplace()
{
    TdaFindReplaceDialog* replace = ReplaceDialog();
    FLastSearch = replace->FindText();
    // The replace dialog's Options() carry the pressed button's frReplace or frReplaceAll to the
    // search.
    FindReplace(replace, true, replace->ReplaceText());
}

void TdaCustomRichEdit::FindReplace(TdaFindReplaceDialog* Dialog, bool Replacing, const QString& Replacement)
{
    if (!Dialog || Dialog->FindText().isEmpty())
        return;
    if (Replacing && GetReadOnly())
        Replacing = false;   // a read-only text is searched, never changed
    QTextCursor c = textCursor();
    const int selStart = c.selectionStart();
    const int selLength = c.selectionEnd() - selStart;
    // The free FindReplace works on the plain text and returns the edits to apply, the new
    // selection, the search state and whether matches ran out.
    const TFindResult r = ::FindReplace(PlainTextOf(*document()), selStart, selLength, FFindState, Dialog->Options(),
                                        Dialog->FindText(), Replacing, Replacement);
    if (!r.Edits.isEmpty()) {
        StartFieldEdit();
        QTextCursor edit(document());
        // All edits share one edit block, so they undo as a single step. Each edit selects its
        // range and replaces it with its text, in the listed order.
        edit.beginEditBlock();
        for (const TFindEdit& e : r.Edits) {
            edit.setPosition(e.Start);
            edit.setPosition(e.Start + e.Length, QTextCursor::KeepAnchor);
            edit.insertText(e.Text);
        }
        edit.endEditBlock();
    }
    FFindState = r.State;
    QTextCursor sel(document());
    // Both ends are clamped to characterCount() - 1, the last position a cursor may take.
    sel.setPosition(std::min(r.SelStart, document()->characterCount() - 1));
    sel.setPosition(std::min(r.SelStart + r.SelLength, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(sel);
    ensureCursorVisible();
    if (r.NoMoreMatches)
        Services().MessageDlg(GlobalIntl()->UserMessages()->LocateNoMoreMatches, TMsgDlgType::mtInformation, mbOK);
}

void TdaCustomRichEdit::ExecuteFontDialog()
{
    if (GetReadOnly())
        return;   // a read-only text keeps its formats
    const QTextCharFormat f = textCursor().charFormat();
    QFont font = f.font();
    // A format with no family falls back to the document's default font; one without a foreground
    // brush uses the palette's text colour.
    if (font.family().isEmpty())
        font = document()->defaultFont();
    QColor color = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : palette().text().color();
    if (!Services().FontDialog(font, color))
        return;
    StartFieldEdit();
    unsigned style = 0;
    if (font.bold())
        style |= fsBold;
    if (font.italic())
        style |= fsItalic;
    if (font.underline())
        style |= fsUnderline;
    if (font.strikeOut())
        style |= fsStrikeOut;
    // pointSize() is -1 for a font sized in pixels, so such a font is applied at 10 points.
    SetSelFont(font.family(), font.pointSize() > 0 ? font.pointSize() : 10, color, style);
}

bool TdaCustomRichEdit::ExecuteParagraphDialog() { return ShowRichParagraphDialog(this); }

bool TdaCustomRichEdit::ExecuteTabsDialog() { return ShowRichTabDialog(this); }
