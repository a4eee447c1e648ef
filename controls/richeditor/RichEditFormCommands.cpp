// The editor window's commands: formats, fonts, edit commands, files, colours.
#include "controls/combo/DBComboBox.h"
#include "controls/richedit/PageSetupDialog.h"
#include "controls/richeditor/EditorButton.h"
#include "controls/richeditor/RichEditForm.h"
#include "controls/richeditor/RulerPanel.h"
#include "data/Intl.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <algorithm>

// ---- style buttons ------------------------------------------------------------------------------

void TdaRichEditForm::BoldButtonMouseDown(TdaEditorButton* Sender) { FStyleButtonWasDown = Sender->Down(); }

// Sets bold to the opposite of the state saved in FStyleButtonWasDown at mouse-down, so a button
// that was down turns bold off. KeyPress fills the same field from the current format before
// calling here, and the underline, italic and bullet handlers follow the same pattern.
void TdaRichEditForm::BoldButtonClick()
{
    FRichEdit->SetSelBold(!FStyleButtonWasDown);
    UpdateControls();
}

void TdaRichEditForm::UnderlineButtonClick()
{
    FRichEdit->SetSelUnderline(!FStyleButtonWasDown);
    UpdateControls();
}

void TdaRichEditForm::ItalicButtonClick()
{
    FRichEdit->SetSelItalic(!FStyleButtonWasDown);
    UpdateControls();
}

void TdaRichEditForm::BulletButtonClick()
{
    FRichEdit->SetBullet(!FStyleButtonWasDown);
    UpdateControls();
}

void TdaRichEditForm::BulletStyle1Click()
{
    // Loads the paragraph's current bullet into the shared flag so BulletButtonClick flips it: a
    // bulleted paragraph loses its bullet and a plain one gains it.
    TdaParaFormat para;
    FRichEdit->GetParaFormat(para);
    FStyleButtonWasDown = para.Bullet;
    BulletButtonClick();
}

namespace {

void SetAlignment(TdaCustomRichEdit* Edit, TRtfAlignment Alignment)
{
    TdaParaFormat f;
    f.Mask = pmAlignment;
    f.Alignment = Alignment;
    Edit->ApplyParaFormat(f);
}

}  // namespace

void TdaRichEditForm::LeftButtonClick()
{
    SetAlignment(FRichEdit, TRtfAlignment::Left);
    UpdateControls();
}

void TdaRichEditForm::CenterButtonClick()
{
    SetAlignment(FRichEdit, TRtfAlignment::Center);
    UpdateControls();
}

void TdaRichEditForm::RightButtonClick()
{
    SetAlignment(FRichEdit, TRtfAlignment::Right);
    UpdateControls();
}

// ---- fonts and colours --------------------------------------------------------------------------

void TdaRichEditForm::SetSelectionFontName(const QString& Name)
{
    const QStringList families = FRichEdit->currentCharFormat().fontFamilies().toStringList();
    // An empty family list means the text uses the document's default font, so that family is the
    // one compared.
    const QString current = families.isEmpty() ? FRichEdit->document()->defaultFont().family() : families.first();
    // An empty or unchanged name merges nothing, but focus returns to the editor and the states
    // refresh either way.
    if (!Name.isEmpty() && Name != current) {
        QTextCharFormat f;
        // The name is cut to its first 31 characters before it is merged into the current
        // character format.
        f.setFontFamilies(QStringList{Name.left(31)});
        FRichEdit->mergeCurrentCharFormat(f);
    }
    FRichEdit->setFocus();
    UpdateControls();
}

void TdaRichEditForm::FontNameComboCloseUp() { SetSelectionFontName(FFontNameCombo->Text().trimmed()); }

void TdaRichEditForm::FontNameComboDropDown()
{
    // UpdateControls paints an unknown font name red, and opening the list turns the text black
    // again.
    QPalette pal = FFontNameCombo->palette();
    pal.setColor(QPalette::Text, Qt::black);
    FFontNameCombo->setPalette(pal);
}

// Only whole sizes from 1 to 1638 are taken; any other text beeps and keeps the size.
void TdaRichEditForm::SetFontSizeFromText(const QString& Text)
{
    if (Text.trimmed().isEmpty())
        return;
    const std::optional<int> size = ParseFontSize(Text);
    // A rejected entry such as "12.5", "0" or "2000" beeps, and UpdateControls puts the combo back
    // to the current size.
    if (!size) {
        Services().Beep();
        UpdateControls();
        return;
    }
    QTextCharFormat f;
    f.setFontPointSize(*size);
    FRichEdit->mergeCurrentCharFormat(f);
    FRichEdit->setFocus();
    UpdateControls();
}

void TdaRichEditForm::FontSizeComboCloseUp() { SetFontSizeFromText(FFontSizeCombo->Text()); }

void TdaRichEditForm::SetSelectionColor(const QColor& Color)
{
    QTextCharFormat f;
    f.setForeground(Color);
    FRichEdit->mergeCurrentCharFormat(f);
    UpdateControls();
}

void TdaRichEditForm::SpeedButton1Click()
{
    TdaEditorButton* b = Button(QStringLiteral("SpeedButton1"));
    // FPopupMenu1 opens just under the button's lower-left corner, one pixel to the left, mapped
    // to screen coordinates.
    FPopupMenu1->popup(b->mapToGlobal(QPoint(-1, b->height())));
}

// ---- edit commands ------------------------------------------------------------------------------

void TdaRichEditForm::Undo1Click()
{
    FRichEdit->undo();
    UpdateControls();
}

void TdaRichEditForm::Redo1Click()
{
    FRichEdit->redo();
    UpdateControls();
}

void TdaRichEditForm::Cut1Click() { FRichEdit->cut(); }
void TdaRichEditForm::Copy1Click() { FRichEdit->copy(); }
void TdaRichEditForm::Paste1Click() { FRichEdit->paste(); }
void TdaRichEditForm::SelectAll1Click() { FRichEdit->selectAll(); }
void TdaRichEditForm::Clear1Click() { FRichEdit->textCursor().removeSelectedText(); }

void TdaRichEditForm::Find1Click() { FRichEdit->ExecuteFindDialog(); }

void TdaRichEditForm::FindNext1Click()
{
    FRichEdit->FindNext();
    UpdateControls();
}

void TdaRichEditForm::Replace1Click() { FRichEdit->ExecuteReplaceDialog(); }

void TdaRichEditForm::Font1Click()
{
    FRichEdit->ExecuteFontDialog();
    UpdateControls();
}

void TdaRichEditForm::Paragraph1Click()
{
    // Ruler markers are refreshed only when the dialog call returns true; the states refresh
    // either way.
    if (FRichEdit->ExecuteParagraphDialog())
        FRuler->UpdateRulerMarkers();
    UpdateControls();
}

void TdaRichEditForm::Tabs1Click() { FRichEdit->ExecuteTabsDialog(); }

// The print dialog asks with Collate on; the text is printed once per copy asked for.
void TdaRichEditForm::Print1Click()
{
    QPrinter& printer = FRichEdit->Printer();
    printer.setCollateCopies(true);
    if (!Services().PrintDialog(printer))
        return;
    // The count is read back with a floor of 1 and then reset to 1, so each Print call makes one
    // copy. For example, 3 copies asked means three calls.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    const QString job = FControl ? FControl->PrintJobName() : FRichEdit->PrintJobName();
    try {
        for (int i = 0; i < copies; ++i)
            FRichEdit->Print(job);
    } catch (const Exception& e) {
        // An exception in any copy ends the loop, so later copies are not printed, and its message
        // is shown.
        Services().ErrorBox(e.Message());
    }
}

void TdaRichEditForm::PageSetup1Click()
{
    TdaPageSetupDialog dialog;
    dialog.SetRichEdit(FRichEdit);
    if (!dialog.Execute())
        return;
    // In printer-size mode the ruler is refitted to the page and its right indent marker is
    // applied again. Otherwise only the edit rectangle is recomputed, and FormResize lays the
    // window out in both cases.
    if (FRichEdit->EditWidth() == rewPrinterSize) {
        FRuler->FitRulerToPage();
        FRuler->UpdateRulerMarkers();
        FRuler->ApplyRulerMarker(FRuler->RightIndentMarker());
    } else {
        FRichEdit->UpdateEditRect();
    }
    FormResize();
}

// ---- files --------------------------------------------------------------------------------------

void TdaRichEditForm::NewButtonClick()
{
    // Only OK clears. The empty document is then marked modified, so closing by any path other
    // than Save and Exit asks first (FormCloseQuery).
    if (Services().MessageDlg(GlobalIntl()->UserMessages()->RichEditClearWarning, TMsgDlgType::mtConfirmation,
                              mbOKCancel) != mrOk)
        return;
    FRichEdit->clear();
    FRichEdit->document()->setModified(true);
    UpdateControls();
}

void TdaRichEditForm::Load1Click()
{
    const QStringList files = Services().OpenFiles(QStringLiteral("Open"), kRichEditorFileFilter, QString(), false);
    if (files.isEmpty())
        return;
    QFile file(files.first());
    if (!file.open(QIODevice::ReadOnly)) {
        Services().ErrorBox(QStringLiteral("Cannot open file \"%1\". %2").arg(files.first(), file.errorString()));
        return;
    }
    // Only the first chosen file is read, whole, into memory. If StreamInText throws, its message
    // is shown and the modified flag, focus and states are left as they were.
    const QByteArray data = file.readAll();
    try {
        FRichEdit->StreamInText(data);
    } catch (const Exception& e) {
        Services().ErrorBox(e.Message());
        return;
    }
    FRichEdit->document()->setModified(true);
    FRichEdit->setFocus();
    UpdateControls();
}

void TdaRichEditForm::SaveAs1Click()
{
    const QString chosen = Services().SaveFile(QStringLiteral("Save As"), kRichEditorFileFilter, QString(), QString());
    if (chosen.isEmpty())
        return;
    // A name with no suffix gets .rtf, so "report" becomes "report.rtf"; the overwrite check and
    // the write both use that final name.
    const QString fileName = WithDefaultExtension(chosen);
    if (QFileInfo::exists(fileName)) {
        const QString text = QStringLiteral("OK to overwrite %1").arg(fileName);
        // Only Yes overwrites; No and Cancel both abandon the save.
        if (Services().MessageDlg(text, TMsgDlgType::mtConfirmation, mbYesNoCancel) != mrYes)
            return;
    }
    // A name whose suffix is txt, in any case, is written as UTF-8 plain text; every other suffix,
    // .rtf included, gets the editor's rich text.
    const QByteArray data = SavesAsPlainText(fileName) ? FRichEdit->toPlainText().toUtf8() : FRichEdit->RichText();
    try {
        // Open, Write and Commit run in that order, and an exception at any step skips the rest
        // and shows its message.
        TAtomicFile file(fileName);
        file.Open();
        file.Write(data);
        file.Commit();
    } catch (const Exception& e) {
        Services().ErrorBox(e.Message());
    }
}
