/*
 * Implements the rich-text edit control on QTextEdit, together with its paragraph-list view. It
 * loads text or RTF into the document and writes it back, and it handles selection and paragraph
 * formatting, search, paste, and wrapping at the window width or the printable page width. Loads
 * and assignments run inside WithInternalChange, whose flag stops the textChanged connection from
 * calling Change, so only user edits reach Changed and OnChange. Formatting calls go through
 * StartFieldEdit before touching the document, giving a data-aware descendant the chance to start
 * editing its field. TdaRichEditStrings reads and edits the owner's document one block per line.
 */
#include "controls/richedit/CustomRichEdit.h"

#include "controls/richedit/DBRichEdit.h"
#include "controls/richedit/RichEditPopupMenu.h"
#include "data/Intl.h"
#include "data/RtfText.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

namespace {

// The grid's preview reads no more than this of a blob.
constexpr qsizetype kPreviewBytes = 64 * 1024;
// Larger data is not loaded into the control: the window would stay busy laying it out.
constexpr qsizetype kMaxLoadBytes = 4 * 1024 * 1024;

// RichTextOf checks these formats in this order, and the first one present wins.
const QStringList& RichTextMimeTypes()
{
    static const QStringList types{QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                   QStringLiteral("text/richtext")};
    return types;
}

// An empty array means no rich-text format was offered; callers treat that as no rich text at all.
QByteArray RichTextOf(const QMimeData* data)
{
    for (const QString& t : RichTextMimeTypes())
        if (data->hasFormat(t))
            return data->data(t);
    return {};
}

// The \r\n pairs are replaced first; replacing lone \r first would turn each \r\n into two line
// breaks.
QString NormaliseLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

// ---- Lines ------------------------------------------------------------------------------------

int TdaRichEditStrings::Count() const
{
    // A document always has at least one block, and text ending in a line break leaves an empty
    // last block. That block is not counted, so "a\nb\n" gives 2 and an empty document gives 0.
    const QTextDocument* doc = FOwner.document();
    int n = doc->blockCount();
    if (n > 0 && doc->lastBlock().text().isEmpty())
        --n;
    return n;
}

QString TdaRichEditStrings::Get(int Index) const
{
    // Any index with no block, negative or past the end, gives an invalid block and so an empty
    // string.
    const QTextBlock b = FOwner.document()->findBlockByNumber(Index);
    return b.isValid() ? b.text() : QString();
}

void TdaRichEditStrings::Put(int Index, const QString& S)
{
    const QTextBlock b = FOwner.document()->findBlockByNumber(Index);
    if (!b.isValid())
        return;
    // Selecting from the block's start to its end makes insertText replace the line's text while
    // the block itself stays.
    QTextCursor c(b);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(S);
}

void TdaRichEditStrings::Insert(int Index, const QString& S)
{
    QTextDocument* doc = FOwner.document();
    // A negative index inserts nothing.
    if (Index < 0)
        return;
    const QTextBlock b = doc->findBlockByNumber(Index);
    // Inside the text, S goes at the start of line Index and the block break after it pushes the
    // old line down, so S becomes line Index.
    if (b.isValid()) {
        QTextCursor c(b);
        c.insertText(S);
        c.insertBlock();
        return;
    }
    // Past every block, S is appended after block Index - 1, but only when that block exists and
    // has text. With "a\nb", Insert(2, "c") gives "a\nb\nc", while Insert(5, "c") does nothing.
    const QTextBlock prev = doc->findBlockByNumber(Index - 1);
    if (!prev.isValid() || prev.text().isEmpty())
        return;
    QTextCursor c(prev);
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertBlock();
    c.insertText(S);
}

void TdaRichEditStrings::Delete(int Index)
{
    QTextDocument* doc = FOwner.document();
    const QTextBlock b = doc->findBlockByNumber(Index);
    if (!b.isValid())
        return;
    QTextCursor c(b);
    // When a block follows, the selection runs to that block's start, taking the line together
    // with its break.
    if (b.next().isValid()) {
        c.setPosition(b.next().position(), QTextCursor::KeepAnchor);
    } else if (b.previous().isValid()) {
        c.setPosition(b.previous().position() + b.previous().length() - 1);
        c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    } else {
        // For the only block, just its text is removed, since the document keeps that block.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
}

void TdaRichEditStrings::Clear() { FOwner.clear(); }

QString TdaRichEditStrings::Text() const { return FOwner.toPlainText(); }

void TdaRichEditStrings::SetText(const QString& Text) { FOwner.setPlainText(NormaliseLineEnds(Text)); }

QStringList TdaRichEditStrings::ToStringList() const
{
    QStringList out;
    const int n = Count();
    // Built on Count, so the trailing empty paragraph is not included in the list.
    for (int i = 0; i < n; ++i)
        out.append(Get(i));
    return out;
}

// ---- the control --------------------------------------------------------------------------------

TdaCustomRichEdit::TdaCustomRichEdit(QWidget* parent) : TKeyDispatch<QTextEdit>(parent), FLines(*this)
{
    SetKeyHandler(this);
    setAcceptRichText(true);
    setTabChangesFocus(true);
    FPrintJobName = QCoreApplication::applicationName();
    // Read once at creation; PrinterLineWidth converts inches to pixels with this value.
    FScreenLogPixels = logicalDpiY();
    // Exceptions never leave a signal: they are shown in the error box.
    connect(this, &QTextEdit::textChanged, this, [this] {
        // Programmatic loads set FInternalChange, so they reach neither Changed nor OnChange.
        if (!FInternalChange)
            RunCommand([this] { Change(); });
    });
    connect(this, &QTextEdit::selectionChanged, this, [this] { RunCommand([this] { SelectionChange(); }); });
    UpdateEditRect();
    FPopupMenu = new TdaRichEditPopupMenu(this);
}

TdaCustomRichEdit::~TdaCustomRichEdit() = default;

void TdaCustomRichEdit::Change()
{
    emit Changed();
    if (OnChange)
        OnChange(this);
}

void TdaCustomRichEdit::SelectionChange()
{
    if (OnSelectionChange)
        OnSelectionChange(this);
    // Under rewWindowSize the wrap follows the widget, so a selection change while focused
    // refreshes the wrap settings.
    if (hasFocus() && FEditWidth == rewWindowSize)
        UpdateEditRect();
}

void TdaCustomRichEdit::WithInternalChange(const std::function<void()>& Body)
{
    // The old value is saved rather than cleared, so nested calls (SetRichText inside
    // AssignRichText) leave the flag set until the outermost call returns.
    const bool was = FInternalChange;
    FInternalChange = true;
    try {
        Body();
    } catch (...) {
        FInternalChange = was;
        throw;
    }
    FInternalChange = was;
}

void TdaCustomRichEdit::SetWindowReadOnly(bool On) { QTextEdit::setReadOnly(On); }

void TdaCustomRichEdit::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    // Sets this control's flag and the window state only; a data-aware descendant's GetReadOnly
    // may still answer for its field.
    SetWindowReadOnly(Value);
}

void TdaCustomRichEdit::SetPlainText(bool On)
{
    FPlainText = On;
    // Plain-text mode stops QTextEdit from accepting rich input; insertFromMimeData checks
    // FPlainText as well.
    setAcceptRichText(!On);
}

// Negative values are clamped to 0.
void TdaCustomRichEdit::SetLeftTextMargin(int Pixels) { FLeftTextMargin = std::max(0, Pixels); }

void TdaCustomRichEdit::SetWordWrap(bool v)
{
    FWordWrap = v;
    UpdateEditRect();
}

void TdaCustomRichEdit::SetEditWidth(TdaRichEditWidth v)
{
    FEditWidth = v;
    UpdateEditRect();
}

void TdaCustomRichEdit::SetUserSpeedButton1(QWidget* Button)
{
    // Passing the same button again does nothing; a new button is hidden, and the QPointer field
    // becomes null if that button is destroyed.
    if (FUserSpeedButton1 == Button)
        return;
    FUserSpeedButton1 = Button;
    if (Button)
        Button->hide();
}

void TdaCustomRichEdit::SetUserSpeedButton2(QWidget* Button)
{
    if (FUserSpeedButton2 == Button)
        return;
    FUserSpeedButton2 = Button;
    if (Button)
        Button->hide();
}

// ---- contents -----------------------------------------------------------------------------------

QByteArray TdaCustomRichEdit::RichText() const
{
    // In plain-text mode this returns UTF-8 bytes, not RTF; SetRichText on such bytes loads them
    // back as plain text.
    if (FPlainText)
        return toPlainText().toUtf8();
    return WriteRtf(RtfDocumentOf(*document()));
}

void TdaCustomRichEdit::SetRichText(const QByteArray& Data)
{
    // StreamInText wraps its work again; the nesting is fine because the flag is saved and
    // restored at each level.
    WithInternalChange([&] { StreamInText(Data); });
}

void TdaCustomRichEdit::LoadPlainText(const QByteArray& Data, bool IntoSelection)
{
    const QString text = NormaliseLineEnds(DecodeText(Data));
    // IntoSelection replaces the selection at the caret; otherwise the document is cleared and the
    // caret moved to the start.
    if (IntoSelection) {
        textCursor().insertText(text);
        return;
    }
    document()->clear();
    QTextCursor c(document());
    c.insertText(text);
    moveCursor(QTextCursor::Start);
}

void TdaCustomRichEdit::LoadRichDocument(const TRtfDocument& Document, bool IntoSelection)
{
    if (IntoSelection) {
        QTextCursor c = textCursor();
        c.removeSelectedText();
        InsertRtfDocument(c, Document);
        return;
    }
    QTextDocument* doc = document();
    // Undo is off for the whole replacement, so the load is not recorded as undoable edits, and is
    // then set back to its earlier state.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor c(doc);
    InsertRtfDocument(c, Document);
    doc->setUndoRedoEnabled(undo);
    moveCursor(QTextCursor::Start);
}

void TdaCustomRichEdit::StreamInText(const QByteArray& Data, bool FirstBlockOnly, bool IntoSelection)
{
    // Bytes that are no text (a picture, a document of another kind) load neither way.
    if (Data.contains('\0'))
        throw EOutOfResources(QStringLiteral("Failed to Load Stream"));
    // Previews skip the size limit because they only read the first kPreviewBytes; a 5 MB blob
    // shows its first 65536 bytes.
    if (!FirstBlockOnly && Data.size() > kMaxLoadBytes)
        throw EOutOfResources(QStringLiteral("Text too large to load: %1 bytes, at most %2")
                                  .arg(Data.size())
                                  .arg(kMaxLoadBytes));
    WithInternalChange([&] {
        if (FirstBlockOnly) {
            // Rich text in the head is reduced to its plain text, and the result is passed as
            // UTF-8 to LoadPlainText, which decodes it again.
            const QByteArray head = Data.left(kPreviewBytes);
            const QString text = IsRichText(head) ? RtfToPlainText(head) : DecodeText(head);
            LoadPlainText(text.toUtf8(), false);
            return;
        }
        // In plain-text mode even RTF bytes are shown as literal text.
        if (FPlainText || !IsRichText(Data)) {
            LoadPlainText(Data, IntoSelection);
            return;
        }
        TRtfDocument doc;
        try {
            doc = ReadRtf(Data, true);
        } catch (const ERtfError&) {
            // Unreadable rich text is shown as the text it is.
            LoadPlainText(Data, IntoSelection);
            return;
        }
        // Reached only when the data parsed as a rich-text document.
        LoadRichDocument(doc, IntoSelection);
    });
}

void TdaCustomRichEdit::AssignRichText(TdaCustomRichEdit* Target)
{
    // A null target or the control itself is ignored.
    if (!Target || Target == this)
        return;
    TWaitCursor wait;
    WithInternalChange([&] {
        // If a bound field is not loaded yet, a data-aware target loads straight from the blob and
        // this control's text is never read. Otherwise a data-aware source loads its field first,
        // so RichText returns the field's content.
        if (TField* field = GetField(); field && !IsFieldLoaded()) {
            if (auto* db = dynamic_cast<TdaDBRichEdit*>(Target)) {
                db->LoadFromBlobField(field);
                return;
            }
            if (auto* self = dynamic_cast<TdaDBRichEdit*>(this))
                self->LoadField();
        }
        // The target's SetRichText runs under its own internal-change guard, so the target fires
        // no Change.
        Target->SetRichText(RichText());
    });
}

void TdaCustomRichEdit::CopyContentTo(TdaDBRichEdit* Target) { AssignRichText(Target); }

// ---- formats ------------------------------------------------------------------------------------

void TdaCustomRichEdit::MergeSelectionFormat(const QTextCharFormat& Format)
{
    // Lets a data-aware control start editing its field before the format changes the document.
    StartFieldEdit();
    mergeCurrentCharFormat(Format);
}

void TdaCustomRichEdit::SetSelFont(const QString& Name, int Size, const QColor& Color, unsigned Style)
{
    QTextCharFormat f;
    // The family name is cut to 32 characters, and a Size of 0 or below leaves the point size
    // unchanged.
    f.setFontFamilies(QStringList{Name.left(32)});
    if (Size > 0)
        f.setFontPointSize(Size);
    f.setForeground(Color);
    // Every style bit is written, so a Style without fsBold removes bold from the selection rather
    // than leaving it as it was.
    f.setFontWeight(Style & fsBold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(Style & fsItalic);
    f.setFontUnderline(Style & fsUnderline);
    f.setFontStrikeOut(Style & fsStrikeOut);
    MergeSelectionFormat(f);
}

void TdaCustomRichEdit::SetSelBold(bool On)
{
    QTextCharFormat f;
    f.setFontWeight(On ? QFont::Bold : QFont::Normal);
    MergeSelectionFormat(f);
}

void TdaCustomRichEdit::SetSelItalic(bool On)
{
    QTextCharFormat f;
    f.setFontItalic(On);
    MergeSelectionFormat(f);
}

void TdaCustomRichEdit::SetSelUnderline(bool On)
{
    QTextCharFormat f;
    f.setFontUnderline(On);
    MergeSelectionFormat(f);
}

void TdaCustomRichEdit::SetBullets(bool On)
{
    StartFieldEdit();
    QTextCursor c = textCursor();
    SetBlockBullets(c, On, DocumentDpi(*document()));
}

void TdaCustomRichEdit::GetIndents(int& Offset, int& RightIndent, int& StartIndent) const
{
    const TdaParaFormat f = ReadParaFormat(textCursor().block(), DocumentDpi(*document()));
    Offset = f.Offset;
    RightIndent = f.RightIndent;
    StartIndent = f.StartIndent;
}

void TdaCustomRichEdit::GetParaFormat(TdaParaFormat& Format) const
{
    Format = ReadParaFormat(textCursor().block(), DocumentDpi(*document()));
}

void TdaCustomRichEdit::SetParaFormat(unsigned Members, const QString& AlignmentText, bool Bullet, int StartIndent,
                                      int RightIndent, int Offset, int TabCount, const QList<int>& Tabs,
                                      int SpaceBefore, int SpaceAfter, int LineSpacing, int LineSpacingRule)
{
    TdaParaFormat f;
    // Only member bits 0 to 8 are kept.
    f.Mask = Members & 0x1FF;
    const TdaRichEditParagraphDlg* texts = GlobalIntl()->RichEdit()->ParagraphDialog();
    // An empty or unknown caption falls through to Center.
    if (AlignmentText == texts->AlignLeft)
        f.Alignment = TRtfAlignment::Left;
    else if (AlignmentText != texts->AlignRight)
        f.Alignment = TRtfAlignment::Center;
    else
        f.Alignment = TRtfAlignment::Right;
    f.Bullet = Bullet;
    f.StartIndent = StartIndent;
    f.RightIndent = RightIndent;
    f.Offset = Offset;
    // The tab count is the smaller of TabCount and the list's size, clamped to 0..kRtfMaxTabs. A
    // TabCount of 40 with 50 stops keeps kRtfMaxTabs of them, and a TabCount of -1 keeps none.
    const int tabs = std::clamp<int>(std::min<qsizetype>(TabCount, Tabs.size()), 0, kRtfMaxTabs);
    f.Tabs = Tabs.mid(0, tabs);
    f.SpaceBefore = SpaceBefore;
    f.SpaceAfter = SpaceAfter;
    f.LineSpacing = LineSpacing;
    // Only the low byte of the rule is kept.
    f.LineSpacingRule = LineSpacingRule & 0xFF;
    ApplyParaFormat(f);
}

void TdaCustomRichEdit::ApplyParaFormat(const TdaParaFormat& Format)
{
    StartFieldEdit();
    QTextCursor c = textCursor();
    ApplyParaFormatToSelection(c, Format, DocumentDpi(*document()));
}

// ---- search and state ---------------------------------------------------------------------------

int TdaCustomRichEdit::SearchText(const QString& Text, int Start, unsigned Options, int Length) const
{
    // Empty text or a negative start finds nothing.
    if (Text.isEmpty() || Start < 0)
        return -1;
    QTextDocument::FindFlags flags;
    if (Options & stWholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (Options & stMatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    // Searches forward from Start to the end of the document, and the check below rejects a first
    // match that ends past Start + Length. With Start 10 and Length 5, a match ending at 18
    // exceeds 15 and gives -1. A negative Length means no limit.
    const QTextCursor found = document()->find(Text, Start, flags);
    if (found.isNull())
        return -1;
    if (Length >= 0 && found.selectionEnd() > qint64(Start) + Length)
        return -1;
    return found.selectionStart();
}

bool TdaCustomRichEdit::CanPasteMimeData(const QMimeData* Data)
{
    if (!Data)
        return false;
    // Plain text or HTML is enough; otherwise only a non-empty rich-text format counts, so
    // image-only data is refused.
    if (Data->hasText() || Data->hasHtml())
        return true;
    return !RichTextOf(Data).isEmpty();
}

bool TdaCustomRichEdit::CanPaste() const { return CanPasteMimeData(QApplication::clipboard()->mimeData()); }

bool TdaCustomRichEdit::canInsertFromMimeData(const QMimeData* source) const { return CanPasteMimeData(source); }

void TdaCustomRichEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    const QByteArray rtf = RichTextOf(source);
    // RTF is tried first unless the control is in plain-text mode; a parse failure falls through
    // to the text paths below.
    if (!FPlainText && IsRichText(rtf)) {
        try {
            const TRtfDocument doc = ReadRtf(rtf, true);
            QTextCursor c = textCursor();
            c.removeSelectedText();
            InsertRtfDocument(c, doc);
            ensureCursorVisible();
            return;
        } catch (const ERtfError&) {
            // Not readable: the data's text is pasted instead.
        }
    }
    // Plain-text mode pastes only the text format, so HTML-only data inserts nothing.
    if (FPlainText) {
        if (source->hasText())
            textCursor().insertText(NormaliseLineEnds(source->text()));
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

bool TdaCustomRichEdit::CanUndo() const { return document()->isUndoAvailable(); }

bool TdaCustomRichEdit::CanRedo() const { return document()->isRedoAvailable(); }

bool TdaCustomRichEdit::HasSelection() const { return !textCursor().selectedText().isEmpty(); }

// ---- layout -------------------------------------------------------------------------------------

void TdaCustomRichEdit::SetPageSizeInches(double Width, double Height)
{
    // A non-positive width or height leaves the current value.
    if (Width > 0)
        FPageWidth = Width;
    if (Height > 0)
        FPageHeight = Height;
    UpdateEditRect();
}

int TdaCustomRichEdit::PrinterLineWidth() const
{
    // Margins given in centimetres are converted to inches before they are subtracted from the
    // page width.
    auto inches = [this](double v) { return FMeasurementUnits == muCentimeters ? v / kCmPerInch : v; };
    const double printable = FPageWidth - inches(FPrintMargins.Left) - inches(FPrintMargins.Right);
    // For Letter width 8.5 with 1-inch margins, 96 dpi and no left margin: 0 + 4 + int(6.5 × 96) =
    // 628 pixels.
    int width = FLeftTextMargin + 4 + int(printable * FScreenLogPixels);
    const QScrollBar* bar = verticalScrollBar();
    // Only a visible scroll bar with a range takes width from the line.
    if (bar && bar->isVisible() && bar->maximum() > 0)
        width -= bar->width() + 5;
    // At least 1, so margins wider than the page never give a zero or negative wrap width.
    return std::max(1, width);
}

void TdaCustomRichEdit::UpdateEditRect()
{
    // The printer width wraps at a fixed pixel width whatever FWordWrap says; otherwise text wraps
    // at the widget's width or not at all.
    if (FEditWidth == rewPrinterSize) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(PrinterLineWidth());
        return;
    }
    setLineWrapMode(FWordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TdaCustomRichEdit::FitToPrinterWidth()
{
    // The fixed width is recomputed only under rewPrinterSize, inside WithInternalChange, so no
    // Change is reported for it.
    if (FEditWidth == rewWindowSize)
        return;
    WithInternalChange([&] { UpdateEditRect(); });
}

void TdaCustomRichEdit::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    // Only the window-size mode depends on the widget's size.
    if (FEditWidth == rewWindowSize)
        UpdateEditRect();
}

// ---- dialog events ------------------------------------------------------------------------------

void TdaCustomRichEdit::DoInitDialog(QWidget* Form)
{
    // A dialog event with no handler set does nothing.
    if (OnInitDialog)
        OnInitDialog(Form);
}

void TdaCustomRichEdit::DoCloseDialog(QWidget* Form)
{
    if (OnCloseDialog)
        OnCloseDialog(Form);
}

void TdaCustomRichEdit::DoCreateDialog(QWidget* Form)
{
    if (OnCreateDialog)
        OnCreateDialog(Form);
}
