/*
 * A main window around one QPlainTextEdit, showing either a page read from disk or a text with no
 * file. Opening reads the bytes into a TEditedPage and first checks that its lines survive the
 * round trip through the text document's blocks. Saving builds bytes from the current blocks with
 * Compose and writes them through TAtomicFile. Every command lives in one QAction; the toolbar and
 * popup entries forward their triggers to it and copy its enabled state. The document's modified
 * flag feeds CanCloseText, which guards opening a file, showing a log and closing. An empty
 * FFileName means no file: Save is disabled and only Save As writes.
 */
#include "composer/dialogs/HtmlEditorForm.h"
#include "composer/dialogs/AboutBox.h"
#include "platform/Command.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/Services.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

namespace {
// The action is owned by owner. A shortcut is set only when one is given.
QAction* Make(QObject* owner, const char* name, const QString& caption, const QKeySequence& key = {})
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}
}

QString TForm4::InitialText()
{
    return QStringLiteral("You have reached here in an improper manner, Please choose File/exit without saving!");
}

TForm4::TForm4(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Brevin HTML Editor"));
    resize(720, 520);

    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    RichEdit1->setFont(mono);
    // The page is built from the same text the box shows, so Compose has lines to match even
    // before a file is opened.
    FPage = TEditedPage::FromText(InitialText());
    RichEdit1->setPlainText(FPage.Text());
    setCentralWidget(RichEdit1);
    // Shift+Enter would put a line separator inside the line: it starts a new line as Enter.
    RichEdit1->installEventFilter(this);

    Save1 = Make(this, "Save1", QStringLiteral("&Save"));
    SaveAs1 = Make(this, "SaveAs1", QStringLiteral("Save &As"));
    Exit1 = Make(this, "Exit1", QStringLiteral("E&xit"));
    Cut1 = Make(this, "Cut1", QStringLiteral("Cu&t to Clipboard"), QKeySequence(Qt::CTRL | Qt::Key_X));
    Copy1 = Make(this, "Copy1", QStringLiteral("&Copy to the Clipboard"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste1 = Make(this, "Paste1", QStringLiteral("&Paste From Clipboard"), QKeySequence(Qt::CTRL | Qt::Key_V));
    CheckSpelling1 = Make(this, "CheckSpelling1", QStringLiteral("Check &Spelling"), QKeySequence(Qt::Key_F7));
    UsingTheHTMLEditor1 = Make(this, "UsingTheHTMLEditor1", QStringLiteral("Using The HTML Editor"), QKeySequence(Qt::Key_F1));
    About1 = Make(this, "About1", QStringLiteral("About"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    CheckSpelling1->setEnabled(false); // until the main window hands over its spell checker

    // The editor's own shortcuts must win over the text box's.
    for (QAction* a : {Cut1, Copy1, Paste1})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    // The menu commands run through RunCommand, while Help and About below are called directly.
    connect(Save1, &QAction::triggered, this, [this] { RunCommand([this] { Save1Click(); }); });
    connect(SaveAs1, &QAction::triggered, this, [this] { RunCommand([this] { SaveAs1Click(); }); });
    connect(Exit1, &QAction::triggered, this, [this] { RunCommand([this] { Exit1Click(); }); });
    connect(Cut1, &QAction::triggered, this, [this] { RunCommand([this] { Cut1Click(); }); });
    connect(Copy1, &QAction::triggered, this, [this] { RunCommand([this] { Copy1Click(); }); });
    connect(Paste1, &QAction::triggered, this, [this] { RunCommand([this] { Paste1Click(); }); });
    connect(CheckSpelling1, &QAction::triggered, this, [this] { RunCommand([this] { CheckSpelling1Click(); }); });
    connect(UsingTheHTMLEditor1, &QAction::triggered, this, [] { Services().ShowHelp(15); });
    connect(About1, &QAction::triggered, this, [this] {
        TAboutBox box(this);
        box.exec();
    });

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addActions({Save1, SaveAs1});
    file->addSeparator();
    file->addAction(Exit1);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addActions({Cut1, Copy1, Paste1});
    edit->addSeparator();
    edit->addAction(CheckSpelling1);
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addActions({UsingTheHTMLEditor1, About1});

    ToolBar1 = addToolBar(QStringLiteral("Tools"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each toolbar button triggers its menu action and follows that action's enabled state through
    // the changed signal. So SetSpellChecker or UpdateActions also grey or enable the toolbar
    // copy.
    auto tool = [this](const char* name, const QString& caption, QAction* target) {
        QAction* a = ToolBar1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, target, &QAction::trigger);
        connect(target, &QAction::changed, a, [a, target] { a->setEnabled(target->isEnabled()); });
        a->setEnabled(target->isEnabled());
    };
    tool("ExitButton", QStringLiteral("Exit"), Exit1);
    tool("SaveButton", QStringLiteral("Save"), Save1);
    tool("CutButton", QStringLiteral("Cut"), Cut1);
    tool("CopyButton", QStringLiteral("Copy"), Copy1);
    tool("PasteButton", QStringLiteral("Paste"), Paste1);
    tool("SpellingButton", QStringLiteral("Spelling"), CheckSpelling1);
    tool("HelpButton", QStringLiteral("Help"), UsingTheHTMLEditor1);

    cpm = new QMenu(this);
    cpm->setObjectName(QStringLiteral("cpm"));
    auto popup = [this](const char* name, const QString& caption, QAction* target) {
        QAction* a = cpm->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, target, &QAction::trigger);
        connect(target, &QAction::changed, a, [a, target] { a->setEnabled(target->isEnabled()); });
        a->setEnabled(target->isEnabled());
    };
    popup("CopytoClipboard1", QStringLiteral("Copy to Clipboard"), Copy1);
    popup("CuttoClipboard1", QStringLiteral("Cut to Clipboard"), Cut1);
    popup("PastefromClipboard1", QStringLiteral("Paste from Clipboard"), Paste1);
    popup("CheckSpelling2", QStringLiteral("Check Spelling"), CheckSpelling1);
    // A custom context menu replaces the text box's own menu with cpm, placed at the click point
    // mapped to screen coordinates.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { cpm->popup(RichEdit1->mapToGlobal(p)); });

    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(FStatus, 1);
    // No file is set yet, so this turns Save off.
    UpdateActions();
}

void TForm4::UpdateActions() { Save1->setEnabled(!FFileName.isEmpty()); }

void TForm4::SetStatus(const QString& text) { FStatus->setText(text); }

QString TForm4::StatusText() const { return FStatus->text(); }

// There is one entry per text block, so a line ends only where the document starts a block. This
// list is what Compose compares with the page's lines.
QStringList TForm4::Lines() const
{
    QStringList lines;
    const QTextDocument* doc = RichEdit1->document();
    lines.reserve(doc->blockCount());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    return lines;
}

QString TForm4::Text() const { return Lines().join(QLatin1Char('\n')); }

bool TForm4::IsModified() const { return RichEdit1->document()->isModified(); }

// Yes counts only if the save cleared the modified flag. A cancelled Save As or a failed write
// leaves it set, and the answer is false. Cancel, or any other answer, also gives false.
bool TForm4::CanCloseText()
{
    if (!IsModified())
        return true;
    const QString what = FFileName.isEmpty() ? QStringLiteral("the text") : FFileName;
    const int answer = Services().MessageDlg(QStringLiteral("Save changes to %1?").arg(what), TMsgDlgType::mtConfirmation,
                                             mbYesNoCancel);
    if (answer == mrNo)
        return true;
    if (answer != mrYes)
        return false;
    if (FFileName.isEmpty())
        SaveAs1Click();
    else
        Save1Click();
    return !IsModified();
}

bool TForm4::OpenFile(const QString& path)
{
    // The question comes before reading, so refusing it leaves the shown text and file untouched.
    if (!CanCloseText())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Services().ErrorBox(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
        return false;
    }
    const QByteArray bytes = f.readAll();
    // A read can fail after a successful open, so the error state is checked again after readAll.
    if (f.error() != QFileDevice::NoError) {
        Services().ErrorBox(QStringLiteral("Cannot read file \"%1\". %2").arg(path, f.errorString()));
        return false;
    }
    TEditedPage page = TEditedPage::FromBytes(bytes);
    // The editor's text must hold every line exactly as it is in the file (a paragraph
    // separator would split a line): otherwise the file is not opened at all.
    {
        // The page text is loaded into a scratch document and compared block by block with the
        // page's lines. A different block count means some character started an extra block.
        QTextDocument check;
        check.setPlainText(page.Text());
        int i = 0;
        bool same = check.blockCount() == page.Lines().size();
        for (QTextBlock b = check.begin(); same && b.isValid(); b = b.next(), ++i)
            same = b.text() == page.Lines()[i];
        if (!same) {
            Services().ErrorBox(QStringLiteral("The file \"%1\" holds characters the HTML Editor cannot keep exactly "
                                               "(such as a paragraph separator); it was not opened and stays as it is.")
                                    .arg(path));
            return false;
        }
    }
    // The page and the shown text are replaced only after the check passes. The modified flag is
    // cleared so the freshly loaded text does not count as edited.
    FPage = std::move(page);
    RichEdit1->setPlainText(FPage.Text());
    RichEdit1->document()->setModified(false);
    FFileName = path;
    setWindowTitle(path);
    SetStatus(QString());
    UpdateActions();
    return true;
}

bool TForm4::ShowLog(const QString& caption, const QString& text)
{
    if (!CanCloseText())
        return false;
    // SetText clears the file name, so Save is off for the log. The caption is set afterwards
    // because SetText does not touch it.
    SetText(text);
    setWindowTitle(caption);
    return true;
}

void TForm4::SetText(const QString& text)
{
    // A page built from text has UTF-8 and LF breaks, so Save As writes the text that way.
    FPage = TEditedPage::FromText(text);
    RichEdit1->setPlainText(FPage.Text());
    RichEdit1->document()->setModified(false);
    FFileName.clear();
    UpdateActions();
}

void TForm4::WriteTo(const QString& path)
{
    // Lines not edited keep their bytes and breaks; the page keeps its byte order mark.
    const QByteArray bytes = FPage.Compose(Lines());
    // SaveTo catches any std::exception that leaves this call.
    TAtomicFile::WriteWhole(path, bytes);
}

void TForm4::Save1Click()
{
    if (FFileName.isEmpty())
        return; // a log or scratch text has no file of its own: Save As names one
    SaveTo(FFileName);
}

bool TForm4::SaveTo(const QString& path)
{
    // On failure the modified flag stays set, so CanCloseText still treats the text as unsaved.
    try {
        WriteTo(path);
    } catch (const std::exception& e) {
        SetStatus(QStringLiteral("Save was unSuccessful"));
        Services().ShowMessage(ExceptionText(e));
        return false;
    }
    // The flag is cleared only after the write returned.
    RichEdit1->document()->setModified(false);
    SetStatus(QStringLiteral("Save was Successful"));
    return true;
}

void TForm4::SaveAs1Click()
{
    // The folder and name are filled in only when a file is open; for a log or scratch text both
    // stay empty. The target is written, but FFileName and the caption stay as they were.
    const QFileInfo current(FFileName.isEmpty() ? windowTitle() : FFileName);
    const QString dir = FFileName.isEmpty() ? QString() : current.absolutePath();
    const QString name = FFileName.isEmpty() ? QString() : current.fileName();
    // The filter lists description|patterns pairs. An empty result means the dialog was cancelled
    // and nothing is written.
    const QString target = Services().SaveFile(QStringLiteral("Save As"),
                                               QStringLiteral("HTML Files|*.HTML;*.htm|ASP Files|*.asp|All Files|*.*"), dir, name);
    if (!target.isEmpty())
        SaveTo(target);
}

void TForm4::Cut1Click()
{
    // The status is set whether or not anything was selected.
    RichEdit1->cut();
    SetStatus(QStringLiteral("Selected lines Cut to Clipboard"));
}

void TForm4::Copy1Click()
{
    RichEdit1->copy();
    SetStatus(QStringLiteral("Selected lines Copied to Clipboard"));
}

void TForm4::Paste1Click()
{
    RichEdit1->paste();
    SetStatus(QStringLiteral("Selected lines pasted from Clipboard"));
}

// close() goes through closeEvent, so unsaved text is asked about here too.
void TForm4::Exit1Click() { close(); }

bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichEdit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The key is left to the box when it is read-only. Returning true stops the box from
        // inserting its own separator.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier)
            && !RichEdit1->isReadOnly()) {
            // insertBlock starts a new block, which Lines reports as a new line.
            RichEdit1->textCursor().insertBlock();
            RichEdit1->ensureCursorVisible();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm4::closeEvent(QCloseEvent* event)
{
    // When the user keeps unsaved text, the close is refused and the window stays shown.
    if (!CanCloseText()) {
        event->ignore();
        return;
    }
    event->accept(); // the window is only hidden: it lives for the run
}
