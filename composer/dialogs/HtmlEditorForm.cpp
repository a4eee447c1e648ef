#include "composer/dialogs/HtmlEditorForm.h"
#include "composer/dialogs/AboutBox.h"
#include "platform/Command.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

namespace {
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
    RichEdit1->setPlainText(InitialText());
    setCentralWidget(RichEdit1);

    Save1 = Make(this, "Save1", QStringLiteral("&Save"));
    SaveAs1 = Make(this, "SaveAs1", QStringLiteral("Save &As"));
    Exit1 = Make(this, "Exit1", QStringLiteral("E&xit"));
    Cut1 = Make(this, "Cut1", QStringLiteral("Cu&t to Clipboard"), QKeySequence(Qt::CTRL | Qt::Key_X));
    Copy1 = Make(this, "Copy1", QStringLiteral("&Copy to the Clipboard"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste1 = Make(this, "Paste1", QStringLiteral("&Paste From Clipboard"), QKeySequence(Qt::CTRL | Qt::Key_V));
    CheckSpelling1 = Make(this, "CheckSpelling1", QStringLiteral("Check &Spelling"), QKeySequence(Qt::Key_F7));
    UsingTheHTMLEditor1 = Make(this, "UsingTheHTMLEditor1", QStringLiteral("Using The HTML Editor"), QKeySequence(Qt::Key_F1));
    About1 = Make(this, "About1", QStringLiteral("About"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    CheckSpelling1->setEnabled(false); // the spell checker plugs in here

    // The editor's own shortcuts must win over the text box's.
    for (QAction* a : {Cut1, Copy1, Paste1})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    connect(Save1, &QAction::triggered, this, [this] { RunCommand([this] { Save1Click(); }); });
    connect(SaveAs1, &QAction::triggered, this, [this] { RunCommand([this] { SaveAs1Click(); }); });
    connect(Exit1, &QAction::triggered, this, [this] { RunCommand([this] { Exit1Click(); }); });
    connect(Cut1, &QAction::triggered, this, [this] { RunCommand([this] { Cut1Click(); }); });
    connect(Copy1, &QAction::triggered, this, [this] { RunCommand([this] { Copy1Click(); }); });
    connect(Paste1, &QAction::triggered, this, [this] { RunCommand([this] { Paste1Click(); }); });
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
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { cpm->popup(RichEdit1->mapToGlobal(p)); });

    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(FStatus, 1);
    UpdateActions();
}

void TForm4::UpdateActions() { Save1->setEnabled(!FFileName.isEmpty()); }

void TForm4::SetStatus(const QString& text) { FStatus->setText(text); }

QString TForm4::StatusText() const { return FStatus->text(); }

QString TForm4::Text() const { return RichEdit1->toPlainText(); }

bool TForm4::IsModified() const { return RichEdit1->document()->isModified(); }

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
    if (!CanCloseText())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Services().ErrorBox(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
        return false;
    }
    QByteArray bytes = f.readAll();
    const qsizetype lf = bytes.indexOf('\n');
    FLineBreak = (lf > 0 && bytes[lf - 1] == '\r') ? QByteArray("\r\n") : QByteArray("\n");
    FTrailingBreak = bytes.isEmpty() || bytes.endsWith('\n');
    FBom = bytes.startsWith("\xEF\xBB\xBF");
    QByteArray body = FBom ? bytes.mid(3) : bytes;
    FLatin = !IsValidUtf8(body);
    RichEdit1->setPlainText(DecodeText(bytes));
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
    SetText(text);
    setWindowTitle(caption);
    return true;
}

void TForm4::SetText(const QString& text)
{
    RichEdit1->setPlainText(text);
    RichEdit1->document()->setModified(false);
    FFileName.clear();
    FLineBreak = "\n";
    FLatin = false;
    FTrailingBreak = true;
    FBom = false;
    UpdateActions();
}

void TForm4::WriteTo(const QString& path)
{
    QString text = Text();
    QByteArray bytes = FLatin ? EncodeWindows1252(text) : text.toUtf8();
    if (FLineBreak != "\n")
        bytes.replace("\n", FLineBreak);
    if (FTrailingBreak && !bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += FLineBreak;
    if (FBom)
        bytes.prepend("\xEF\xBB\xBF");   // the page keeps the mark it was read with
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
    try {
        WriteTo(path);
    } catch (const std::exception& e) {
        SetStatus(QStringLiteral("Save was unSuccessful"));
        Services().ShowMessage(ExceptionText(e));
        return false;
    }
    RichEdit1->document()->setModified(false);
    SetStatus(QStringLiteral("Save was Successful"));
    return true;
}

void TForm4::SaveAs1Click()
{
    const QFileInfo current(FFileName.isEmpty() ? windowTitle() : FFileName);
    const QString dir = FFileName.isEmpty() ? QString() : current.absolutePath();
    const QString name = FFileName.isEmpty() ? QString() : current.fileName();
    const QString target = Services().SaveFile(QStringLiteral("Save As"),
                                               QStringLiteral("HTML Files|*.HTML;*.htm|ASP Files|*.asp|All Files|*.*"), dir, name);
    if (!target.isEmpty())
        SaveTo(target);
}

void TForm4::Cut1Click()
{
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

void TForm4::Exit1Click() { close(); }

void TForm4::closeEvent(QCloseEvent* event)
{
    if (!CanCloseText()) {
        event->ignore();
        return;
    }
    event->accept(); // the window is only hidden: it lives for the run
}
