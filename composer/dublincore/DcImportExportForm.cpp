/*
 * Builds the modal import/export dialog in code and wires its buttons to the exchange functions.
 * The two browse buttons store a full exchange-file path in FImportFile or FExportFile and show it
 * in a label. The Import and Export buttons check that path, hand it to ImportDcLookups or
 * ExportDcLookups, and show errors and results through Services. Every button except Close runs
 * its handler through RunCommand, and the help dialog shows a fixed HTML text.
 */
#include "composer/dublincore/DcImportExportForm.h"
#include "composer/dublincore/DcExchange.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
const char* const kFilter = "Data table|*.db";
const char* const kNote = "Be sure to Close Brevin before using these functions.";

// Makes a named push button parented to parent; an empty hint leaves the tooltip unset.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString())
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// Adds a group box for one numbered step to the page's vertical layout. The caller fills the box's
// own layout.
QGroupBox* Step(QWidget* page, QVBoxLayout* pageLayout, const QString& caption)
{
    auto* box = new QGroupBox(caption, page);
    pageLayout->addWidget(box);
    return box;
}

// A selectable, wrapping label, so a long path can be read in full and copied.
QLabel* PathLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

QLabel* Note(QWidget* parent)
{
    auto* label = new QLabel(QLatin1String(kNote), parent);
    label->setWordWrap(true);
    return label;
}
}

Tmain::Tmain(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Dublin Core Import / Export Utility"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    // Page "Import".
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    // Added before Export, so Import is the first tab and the one shown when the dialog opens.
    PageControl1->addTab(TabSheet2, QStringLiteral("Import"));
    auto* imp = new QVBoxLayout(TabSheet2);
    QGroupBox* which = Step(TabSheet2, imp, QStringLiteral("1. Select Which Dublin Core File(s) to Import "));
    auto* whichLayout = new QVBoxLayout(which);
    CheckBox1 = new QCheckBox(QStringLiteral("Dublin Core Modifiers"), which);
    CheckBox2 = new QCheckBox(QStringLiteral("Dublin Core Schemes"), which);
    CheckBox3 = new QCheckBox(QStringLiteral("Dublin Core Web Links"), which);
    // Names the boxes CheckBox1 to CheckBox3 in the order listed and ticks all of them, so every
    // kind is imported unless the user unticks it.
    int n = 1;
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) {
        c->setObjectName(QStringLiteral("CheckBox%1").arg(n++));
        c->setChecked(true);
        whichLayout->addWidget(c);
    }
    QGroupBox* options = Step(TabSheet2, imp, QStringLiteral("2. Select Import Options"));
    auto* optionsLayout = new QVBoxLayout(options);
    RadioButton1 = new QRadioButton(QStringLiteral("Add New Only"), options);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Add Only New Values to the tables"));
    // Add New Only is the default. Button3Click passes replaceAll only when RadioButton2 is
    // checked.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Replace All"), options);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Replace All Existing Values with Imported values"));
    optionsLayout->addWidget(RadioButton1);
    optionsLayout->addWidget(RadioButton2);
    QGroupBox* source = Step(TabSheet2, imp, QStringLiteral("3. Select Import Source Directory"));
    auto* sourceLayout = new QHBoxLayout(source);
    Button4 = Button(source, "Button4", QStringLiteral("Browse..."));
    ImportPath = PathLabel(source, "ImportPath");
    sourceLayout->addWidget(Button4);
    sourceLayout->addWidget(ImportPath, 1);
    QGroupBox* run = Step(TabSheet2, imp, QStringLiteral("4. Import Selected Dublin Core File(s)"));
    auto* runLayout = new QHBoxLayout(run);
    Button3 = Button(run, "Button3", QStringLiteral("Import"));
    runLayout->addWidget(Button3);
    runLayout->addStretch(1);
    imp->addWidget(Note(TabSheet2));
    imp->addStretch(1);

    // Page "Export".
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Export"));
    auto* exp = new QVBoxLayout(TabSheet1);
    QGroupBox* dest = Step(TabSheet1, exp, QStringLiteral("1. Select Destination Directory for Export "));
    auto* destLayout = new QHBoxLayout(dest);
    Button5 = Button(dest, "Button5", QStringLiteral("Browse..."), QStringLiteral("Browse to the directory where Export is done."));
    ExportPath = PathLabel(dest, "ExportPath");
    destLayout->addWidget(Button5);
    destLayout->addWidget(ExportPath, 1);
    QGroupBox* write = Step(TabSheet1, exp, QStringLiteral("2. Export Dublin Core Lookup Files"));
    auto* writeLayout = new QHBoxLayout(write);
    Button6 = Button(write, "Button6", QStringLiteral("Export"), QStringLiteral("Export DC Values"));
    ExportResult = PathLabel(write, "ExportResult");
    writeLayout->addWidget(Button6);
    writeLayout->addWidget(ExportResult, 1);
    exp->addWidget(Note(TabSheet1));
    exp->addStretch(1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    Button1 = Button(this, "Button1", QStringLiteral("&Close"));
    Button2 = Button(this, "Button2", QStringLiteral("&Help"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    resize(520, 440);

    // The browse, import, export and help handlers run through RunCommand; Close calls its handler
    // directly.
    connect(Button4, &QPushButton::clicked, this, [this] { RunCommand([this] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { RunCommand([this] { Button5Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { RunCommand([this] { Button3Click(); }); });
    connect(Button6, &QPushButton::clicked, this, [this] { RunCommand([this] { Button6Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { RunCommand([this] { Button2Click(); }); });
    // Entering the Export tab clears the previous export's result text. Entering Import does
    // nothing.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet1)
            TabSheet1Enter();
    });
    // Runs after every widget exists, because FormCreate clears the path labels.
    FormCreate();
}

void Tmain::FormCreate()
{
    ImportPath->clear();
    ExportPath->clear();
}

// Keeps only the folder of the chosen file and puts the fixed exchange name in it. For example,
// /data/share/Other.db gives /data/share/DCExport.db. An empty choice stays empty.
QString Tmain::ExchangeFileIn(const QString& chosen)
{
    if (chosen.isEmpty())
        return QString();
    return QFileInfo(chosen).absolutePath() + QLatin1Char('/') + DcExchangeFileName();
}

// With no previous path the dialog starts at the program home. Otherwise it starts in the previous
// file's folder: /data/share/DCExport.db gives /data/share/DCExport.db again.
QString Tmain::StartPath(const QString& previous)
{
    const QString folder = previous.isEmpty() ? ProgramHome::Path() : QFileInfo(previous).absolutePath() + QLatin1Char('/');
    return folder + DcExchangeFileName();
}

void Tmain::Button4Click()
{
    // The exchange file must exist to be imported; only its folder counts.
    const QStringList chosen = Services().OpenFiles(QStringLiteral("Select Import Source Directory"), QLatin1String(kFilter),
                                                    StartPath(FImportFile), false);
    // value(0) yields an empty string when nothing was chosen, so cancelling clears both the
    // stored import path and its label.
    FImportFile = ExchangeFileIn(chosen.value(0));
    ImportPath->setText(FImportFile);
}

void Tmain::Button5Click()
{
    const QString start = StartPath(FExportFile);
    // The save dialog opens in the start path's folder and proposes DCExport.db as the name.
    const QString chosen = Services().SaveFile(QStringLiteral("Select Destination Directory for Export"), QLatin1String(kFilter),
                                               QFileInfo(start).absolutePath(), DcExchangeFileName());
    // As with the import, a cancelled dialog clears the stored export path and its label.
    FExportFile = ExchangeFileIn(chosen);
    ExportPath->setText(FExportFile);
}

void Tmain::Button6Click()
{
    if (FExportFile.isEmpty()) {
        Services().ShowMessage(QStringLiteral("Export Destination File, \"DCExport.db\", location has not been selected."));
        return;
    }
    try {
        // The wait cursor lives inside the try, so it is restored before any error box appears.
        TWaitCursor wait;
        ExportDcLookups(FExportFile);
    } catch (const EDatabaseError& e) {
        Services().ErrorBox(QStringLiteral("Error Exporting Values\n") + e.Message() + QStringLiteral("\nContact System Support."));
        return;
    } catch (const EInOutError& e) {
        Services().ErrorBox(QStringLiteral("Error Exporting Values\n") + e.Message() + QStringLiteral("\nContact System Support."));
        return;
    }
    // The result text is set only after a successful export, because both error paths return
    // first.
    ExportResult->setText(QStringLiteral("Dublin Core Files Exported to \n") + FExportFile);
}

void Tmain::Button3Click()
{
    if (FImportFile.isEmpty()) {
        Services().ShowMessage(QStringLiteral("Import Source File, \"DCExport.db\", location has not been selected."));
        return;
    }
    // ImportDcLookups does not check that the file exists, so a missing file is reported here
    // instead.
    if (!QFileInfo(FImportFile).isFile()) {
        Services().ShowMessage(QStringLiteral("Import Source File, \"DCExport.db\", does not exist in selected directory."));
        return;
    }
    // Index order matches the exchange kinds: 0 modifiers, 1 schemes, 2 web links.
    const bool kinds[3] = {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked()};
    if (!kinds[0] && !kinds[1] && !kinds[2]) {
        Services().ShowMessage(QStringLiteral("No Import selection has been made."));
        return;
    }
    TDcImportResult result;
    {
        // The inner block ends the wait cursor before any message box is shown.
        TWaitCursor wait;
        result = ImportDcLookups(FImportFile, kinds, RadioButton2->isChecked());
    }
    // Each failed kind gets its own error box, shown before the summary. Every checked kind adds a
    // line to Summary, so with at least one kind checked it is never empty here.
    for (const QString& error : result.Errors)
        Services().ErrorBox(error);
    if (!result.Summary.isEmpty())
        Services().ShowMessage(result.Summary);
}

void Tmain::TabSheet1Enter() { ExportResult->clear(); }

// Accepting the dialog ends its modal loop.
void Tmain::Button1Click() { accept(); }

void Tmain::Button2Click()
{
    // Shown modally as a stack object; exec returns once it is closed.
    TDcExchangeHelp help(this);
    help.exec();
}

TDcExchangeHelp::TDcExchangeHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DcExchangeHelp"));
    setWindowTitle(QStringLiteral("Dublin Core Import / Export Utility Help"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("HelpText"));
    text->setHtml(Text());
    layout->addWidget(text, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* close = Button(this, "CloseButton", QStringLiteral("&Close"));
    // The default button, so pressing Enter closes the help.
    close->setDefault(true);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(500, 420);
}

QString TDcExchangeHelp::Text()
{
    return QStringLiteral(
        "<h3>Dublin Core Import / Export Utility</h3>"
        "<p>The modifiers, schemes and web links that the Dublin Core element editor offers are kept in three "
        "lookup tables. This utility copies them into one exchange file, <b>DCExport.db</b>, and brings them back "
        "from such a file, so that several installations can share one set of values. The content values of the "
        "Type and Format elements are not exchanged.</p>"
        "<h4>Export</h4>"
        "<ol><li><b>Browse...</b> to the folder the exchange file is to be written to. Only the folder counts: the "
        "file is always called DCExport.db.</li>"
        "<li><b>Export</b> writes every modifier, scheme and web link into the file. An exchange file already in "
        "that folder is replaced once the new one is complete; if the export fails, the old file stays as it "
        "was.</li></ol>"
        "<h4>Import</h4>"
        "<ol><li>Tick the kinds of values to import: modifiers, schemes, web links.</li>"
        "<li>Choose how they are imported:"
        "<ul><li><b>Add New Only</b> adds the values that are not yet in the tables. Values already present (the "
        "same element with the same value) are left as they are, so importing the same file twice adds nothing "
        "the second time.</li>"
        "<li><b>Replace All</b> empties each ticked table and fills it with the file's values of that kind. "
        "Tables that are not ticked are not touched.</li></ul></li>"
        "<li><b>Browse...</b> to the exchange file (DCExport.db) to import from.</li>"
        "<li><b>Import</b> imports the ticked kinds and shows how many values of each were imported. Each kind is "
        "imported as a whole: if one fails, its table stays as it was, the error is shown and the next kind is "
        "still imported.</li></ol>"
        "<p>Only exchange files made by this program can be read.</p>");
}
