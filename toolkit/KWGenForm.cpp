/*
 * Builds and runs the keyword generator dialog. GenerateKeyWords reads the active HTML file and
 * cuts out its body within BodyCheckCount characters. It feeds the body through the TickXMLp
 * parser, whose callback joins the text runs into FText one per line, then ranks the words against
 * NoiseWords and ChosenWords into ListView1. Checked rows move out of the list into ChosenWords,
 * or into NoiseWords and its file. TopCount follows the spin box; it is read from the settings at
 * creation and written back on close. The noise-word memo's modified flag decides when closing,
 * loading or merging must ask first.
 */
#include "toolkit/KWGenForm.h"

#include "net/TickXMLp.h"
#include "platform/Command.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "toolkit/KeywordAnalysis.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// This is the settings section and value name for the listed-word count. DefaultTopCount applies
// when the value cannot be read, and MaxTopCount caps both the spin box and any stored value.
const char* const RegistryKey = "Wexa/Brevin";
const char* const TopCountValue = "kwgcount";
constexpr int DefaultTopCount = 25;
constexpr int MaxTopCount = 300;

// Creates a flat, text-only tool button with an object name, used for the five list and noise-word
// actions.
QToolButton* FlatButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
}

// Builds four tabs (two of them hidden later), the status, Close and Help row, and the parser,
// then connects the handlers and calls FormCreate. Most handlers go through RunCommand so their
// errors are shown there. Close calls accept, which ends in done().
TKWGenForm::TKWGenForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("KWGenForm"));
    setWindowTitle(QStringLiteral("Brevin Key Word Generator"));
    resize(431, 310);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // "Key Words"
    KeyWordsPage = new QWidget;
    KeyWordsPage->setObjectName(QStringLiteral("KeyWordsPage"));
    GroupBox1 = new QGroupBox(KeyWordsPage);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* hint = new QLabel(QStringLiteral("Check the words in the list and either add them to the key words tag "
                                           "or add them to the Noise Words list"),
                            GroupBox1);
    hint->setWordWrap(true);
    ListView1 = new QTreeWidget(GroupBox1);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QStringLiteral("Word"), QStringLiteral("Occurences"), QStringLiteral("% of Total Words")});
    ListView1->setRootIsDecorated(false);
    // Sorting and clickable headers are off so the rows keep the ranking order that CountWords
    // gives them.
    ListView1->setSortingEnabled(false);
    ListView1->setUniformRowHeights(true);
    ListView1->header()->setSectionsClickable(false);
    ListView1->setColumnWidth(0, 223);
    ListView1->setColumnWidth(1, 70);
    ListView1->setColumnWidth(2, 95);
    ListView1->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    ListView1->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    SpeedButton1 = FlatButton(GroupBox1, "SpeedButton1", QStringLiteral("Add Checked to Key Words"));
    SpeedButton3 = FlatButton(GroupBox1, "SpeedButton3", QStringLiteral("Add Checked to Noise Words"));
    SpeedButton2 = FlatButton(GroupBox1, "SpeedButton2", QStringLiteral("Refresh List"));
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(hint);
    groupLayout->addWidget(ListView1, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(SpeedButton1);
    listButtons->addWidget(SpeedButton3);
    listButtons->addStretch(1);
    listButtons->addWidget(SpeedButton2);
    groupLayout->addLayout(listButtons);
    auto* keyLayout = new QVBoxLayout(KeyWordsPage);
    keyLayout->addWidget(GroupBox1);
    PageControl1->addTab(KeyWordsPage, QStringLiteral("Key Words"));

    // "Setup"
    SetupPage = new QWidget;
    SetupPage->setObjectName(QStringLiteral("SetupPage"));
    UpDown1 = new QSpinBox(SetupPage);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // The range is 0..300. The default set here is replaced by the stored value in LoadTopCount.
    UpDown1->setRange(0, MaxTopCount);
    UpDown1->setValue(DefaultTopCount);
    if (auto* edit = UpDown1->findChild<QLineEdit*>())
        edit->setObjectName(QStringLiteral("Edit1"));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Find the top"), SetupPage));
    countRow->addWidget(UpDown1);
    countRow->addWidget(new QLabel(QStringLiteral("word occurences"), SetupPage));
    countRow->addStretch(1);
    auto* noiseBox = new QGroupBox(QStringLiteral("Noise Words"), SetupPage);
    nwMemo = new QPlainTextEdit(noiseBox);
    nwMemo->setObjectName(QStringLiteral("nwMemo"));
    nwMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    SpeedButton4 = FlatButton(noiseBox, "SpeedButton4", QStringLiteral("Load Noise Words"));
    SpeedButton5 = FlatButton(noiseBox, "SpeedButton5", QStringLiteral("Save Noise Words"));
    auto* noiseLayout = new QVBoxLayout(noiseBox);
    noiseLayout->addWidget(nwMemo, 1);
    auto* noiseButtons = new QHBoxLayout;
    noiseButtons->addWidget(SpeedButton4);
    noiseButtons->addWidget(SpeedButton5);
    noiseButtons->addStretch(1);
    noiseLayout->addLayout(noiseButtons);
    auto* setupLayout = new QVBoxLayout(SetupPage);
    setupLayout->addLayout(countRow);
    setupLayout->addWidget(noiseBox, 1);
    PageControl1->addTab(SetupPage, QStringLiteral("Setup"));

    // "HTML" (hidden): the extracted body and the parsed text runs.
    HtmlPage = new QWidget;
    HtmlPage->setObjectName(QStringLiteral("HtmlPage"));
    RichEdit2 = new QPlainTextEdit(HtmlPage);
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    RichEdit1 = new QPlainTextEdit(HtmlPage);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // Both editors are read-only because they only show intermediate results of the last analysis.
    for (QPlainTextEdit* e : {RichEdit1, RichEdit2}) {
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        e->setReadOnly(true);
    }
    auto* htmlLayout = new QVBoxLayout(HtmlPage);
    htmlLayout->addWidget(RichEdit2);
    htmlLayout->addWidget(RichEdit1);
    PageControl1->addTab(HtmlPage, QStringLiteral("HTML"));

    // "Statistics" (hidden, never filled).
    StatisticsPage = new QWidget;
    StatisticsPage->setObjectName(QStringLiteral("StatisticsPage"));
    auto* statsLayout = new QVBoxLayout(StatisticsPage);
    statsLayout->addWidget(new QLabel(QStringLiteral("File length:"), StatisticsPage));
    statsLayout->addWidget(new QLabel(QStringLiteral("Body length:"), StatisticsPage));
    statsLayout->addWidget(new QTableWidget(StatisticsPage), 1);
    PageControl1->addTab(StatisticsPage, QStringLiteral("Statistics"));

    // Bottom row.
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    Button1 = new QPushButton(QStringLiteral("&Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // As the default button, Close is triggered by Enter, which also ends in done().
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Help"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(StatusLabel, 1);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl1, 1);
    main->addLayout(bottom);

    Parser = new TickXMLp(this);
    Parser->setObjectName(QStringLiteral("Parser"));
    // Each text run the parser reports is appended to FText, with a newline before every run
    // except the first. ParseBodyText resets FFirstRun. For example, the runs "Hello" and "world"
    // give "Hello\nworld".
    KeywordAnalysis::PrepareBodyParser(*Parser, [this](std::string_view run) {
        if (!FFirstRun)
            FText += '\n';
        FFirstRun = false;
        FText.append(run.data(), qsizetype(run.size()));
    });

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { RunCommand([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { RunCommand([this] { SpeedButton2Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { RunCommand([this] { SpeedButton3Click(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { RunCommand([this] { SpeedButton4Click(); }); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { RunCommand([this] { SpeedButton5Click(); }); });
    // A spin box change updates TopCount and the caption at once, without RunCommand.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { Edit1Change(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, [this] { RunCommand([this] { Button2Click(); }); });

    FormCreate();
}

TKWGenForm::~TKWGenForm() = default;

// The Key Words tab is shown first. The HTML and Statistics tabs stay in the widget but are
// hidden. The count is read through RunCommand, so a settings error is shown rather than thrown
// out of the constructor.
void TKWGenForm::FormCreate()
{
    ProgramDir = ProgramHome::Path();
    PageControl1->setCurrentWidget(KeyWordsPage);
    PageControl1->setTabVisible(PageControl1->indexOf(StatisticsPage), false);
    PageControl1->setTabVisible(PageControl1->indexOf(HtmlPage), false);
    RunCommand([this] { LoadTopCount(); });
}

void TKWGenForm::LoadTopCount()
{
    // A missing, empty or unreadable value gives 25; anything else is held to 0..300.
    TRegistry reg;
    reg.OpenKey(QLatin1String(RegistryKey), true);
    bool ok = false;
    // Some worked cases: " 400 " parses to 400 and is held to 300, "-5" becomes 0, and "abc" fails
    // to parse and gives 25.
    const qlonglong stored = reg.ReadString(QLatin1String(TopCountValue)).trimmed().toLongLong(&ok);
    const int n = ok ? int(std::clamp<qlonglong>(stored, 0, MaxTopCount)) : DefaultTopCount;
    UpDown1->setValue(n);
    // setValue emits no change signal when the value is already 25. That is why TopCount and the
    // caption are set here instead of being left to Edit1Change.
    TopCount = qint16(UpDown1->value());
    UpdateGroupCaption();
}

// Writes TopCount as text and flushes. It is called from done() only when the dialog actually
// closes.
void TKWGenForm::SaveTopCount()
{
    TRegistry reg;
    reg.OpenKey(QLatin1String(RegistryKey), true);
    reg.WriteString(QLatin1String(TopCountValue), QString::number(TopCount));
    reg.Flush();
}

// Every way of closing passes through here. Cancel on the prompt, or a failed save, keeps the
// dialog open. The count is saved only on a real close, and a failure there is reported without
// stopping the close.
void TKWGenForm::done(int result)
{
    // Noise words typed into the memo and not saved are not dropped without a word.
    if (nwMemo->document()->isModified()) {
        const int answer = Services().MessageDlg(QStringLiteral("Noise Words have been modified.\rSave them?"),
                                                 TMsgDlgType::mtConfirmation, mbYesNoCancel);
        if (answer == mrCancel)
            return;
        if (answer == mrYes && !RunCommand([this] { SpeedButton5Click(); }))
            return;   // not saved (the error was shown): the window stays
    }
    RunCommand([this] { SaveTopCount(); });
    QDialog::done(result);
}

void TKWGenForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only non-spontaneous show events, from show() or exec(), run FormShow. A show sent by the
    // window system, such as restoring a minimized window, does not repeat the empty-list message.
    if (!event->spontaneous())
        FormShow();
}

void TKWGenForm::FormShow()
{
    // ActiveFile is set by GenerateKeyWords, which the caller runs before exec().
    setWindowTitle(QStringLiteral("Brevin Key word Generator - ") + ActiveFile);
    // The list is also empty after a failed analysis, since GenerateKeyWords clears it first.
    if (ListView1->topLevelItemCount() == 0)
        Services().ShowMessage(QStringLiteral(
            "No unique words were found in the number of characters that you specified in the body check count, "
            "go to '7.Tag Analysis' to change settings if you wish"));
    UpdateGroupCaption();
}

void TKWGenForm::UpdateGroupCaption()
{
    GroupBox1->setTitle(QStringLiteral("These are the top %1 word occurences in the active file").arg(TopCount));
}

// Only TopCount and the caption change here. The list is not ranked again until Refresh.
void TKWGenForm::Edit1Change()
{
    TopCount = qint16(UpDown1->value());
    UpdateGroupCaption();
}

void TKWGenForm::SetStatus(const QString& text)
{
    // StatusText reads this label back, so callers see the last note, such as a missing noise-word
    // file.
    StatusLabel->setText(text);
}

QString TKWGenForm::StatusText() const
{
    return StatusLabel->text();
}

void TKWGenForm::LoadNoiseWords()
{
    // A missing list leaves nothing out; the analysis goes on and the status says so.
    if (!QFileInfo::exists(NoiseFileName())) {
        // The list is cleared here, so the next analysis looks for the file again.
        NoiseWords.Clear();
        SetStatus(QStringLiteral("Noise word list \"srexclude.txt\" not found: no words are left out."));
        return;
    }
    NoiseWords.LoadFromFile(NoiseFileName());
}

// Runs the three steps in order and records the step reached in `step`. A failure message ends
// with 0 (noise words), 1 (body), 2 (parsing) or 3 (counting). Both kinds of exception are shown
// and never rethrown. Noise words are loaded only when the list is empty, so a list assigned by
// the caller is kept. If extraction returns early, FBody stays empty and the later steps list
// nothing.
void TKWGenForm::GenerateKeyWords(const QString& fileName)
{
    ActiveFile = fileName;
    TWaitCursor wait;
    int step = 0;
    SetStatus(QString());
    ListView1->clear();
    try {
        if (NoiseWords.IsEmpty())
            LoadNoiseWords();
        step = 1;
        ExtractBodyText();
        step = 2;
        ParseBodyText();
        step = 3;
        CountWords();
    } catch (const Exception& e) {
        Services().ShowMessage(e.ClassName() + QLatin1Char('\r') + e.Message() + QLatin1Char('\r') + QString::number(step));
    } catch (const std::exception& e) {
        Services().ShowMessage(QStringLiteral("Exception\r") + QString::fromUtf8(e.what()) + QLatin1Char('\r') +
                               QString::number(step));
    }
}

void TKWGenForm::ExtractBodyText()
{
    // A missing name or file throws, and the caller reports it with step 1. A file that cannot be
    // opened only shows an error and returns with FBody empty.
    if (ActiveFile.isEmpty())
        throw kwgdisp::ENoFile(QStringLiteral("ERROR: Cannot Load Active File\rFile Name Missing"));
    RichEdit2->clear();
    FBody.clear();
    if (!QFileInfo::exists(ActiveFile))
        throw kwgdisp::ENoFile(QStringLiteral("ERROR: Cannot Load Active File: ") + ActiveFile +
                               QStringLiteral(" because it no longer exists!"));
    QFile file(ActiveFile);
    if (!file.open(QIODevice::ReadOnly)) {
        Services().MessageDlg(QStringLiteral("ERROR: Cannot Load Active File: ") + ActiveFile +
                                  QStringLiteral("\r\n") + file.errorString(),
                              TMsgDlgType::mtError, mbOK);
        return;
    }
    // `body` is a string_view, so its bytes are copied into FBody while `page` is still alive.
    const QByteArray page = KeywordAnalysis::PageTextUtf8(file.readAll());
    std::string_view body;
    switch (KeywordAnalysis::ExtractBodyUtf8(std::string_view(page.constData(), size_t(page.size())), BodyCheckCount, body)) {
    case KeywordAnalysis::TBodyCut::NoBodyTag:
        Services().ShowMessage(QStringLiteral("Body or FrameSet tag not found, cannot generate key words"));
        return;
    // When there is no closing tag, the method returns quietly and FBody stays empty.
    case KeywordAnalysis::TBodyCut::NoClosingTag:
        return;
    case KeywordAnalysis::TBodyCut::Found:
        break;
    }
    FBody = QByteArray(body.data(), qsizetype(body.size()));
    RichEdit2->setPlainText(QString::fromUtf8(FBody));
}

void TKWGenForm::ParseBodyText()
{
    // FText and FFirstRun are reset before the input because the parser callback appends to them
    // while Input runs.
    FText.clear();
    FFirstRun = true;
    RichEdit1->clear();
    Parser->Reset(true);
    Parser->Input(FBody);
    Parser->Reset(true);
    RichEdit1->setPlainText(QString::fromUtf8(FText));
}

void TKWGenForm::CountWords()
{
    // RankUtf8 ranks the words of FText, leaving out NoiseWords and ChosenWords, with TopCount as
    // the number to list. So words already handed over as keywords are not listed again.
    const auto ranking = KeywordAnalysis::RankUtf8(std::string_view(FText.constData(), size_t(FText.size())), NoiseWords, ChosenWords, TopCount);
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(ranking.Rows.size()));
    for (const auto& row : ranking.Rows) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, row.Word);
        item->setText(1, QString::number(row.Count));
        item->setText(2, row.Percent);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // Each row gets an unchecked box in column 0. Ticked rows are what TakeCheckedWords
        // collects.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        items << item;
    }
    ListView1->addTopLevelItems(items);
}

QStringList TKWGenForm::TakeCheckedWords()
{
    QStringList words;
    // The loop walks from the last row up so that removing row i does not shift rows not yet
    // visited. Prepending keeps list order: checked rows 1 and 3 give [row 1, row 3].
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked) {
            words.prepend(item->text(0));
            // takeTopLevelItem only detaches the item, so it is deleted here.
            delete ListView1->takeTopLevelItem(i);
        }
    }
    return words;
}

// Checked words not already in ChosenWords are added, and duplicates are dropped. All checked rows
// leave the list either way.
void TKWGenForm::SpeedButton1Click()
{
    int added = 0;
    for (const QString& word : TakeCheckedWords()) {
        if (ChosenWords.IndexOf(word) < 0) {
            ChosenWords.Add(word);
            ++added;
        }
    }
    Services().ShowMessage(added > 0 ? QStringLiteral("Key Words words were added to the keywords tag")
                                     : QStringLiteral("No words were added to the keywords tag"));
}

// Adds the new checked words to NoiseWords and saves the whole list to the file at once. Unsaved
// memo edits get the new words merged in and stay marked modified. A non-blank memo without edits
// is refilled from NoiseWords, and a blank memo is left blank.
void TKWGenForm::SpeedButton3Click()
{
    int added = 0;
    QStringList newWords;
    for (const QString& word : TakeCheckedWords()) {
        if (NoiseWords.IndexOf(word) < 0) {
            NoiseWords.Add(word);
            newWords << word;
            ++added;
        }
    }
    if (nwMemo->document()->isModified()) {
        // Words typed into the memo and not yet saved stay: the new words join them.
        TStringList lines;
        lines.SetText(nwMemo->toPlainText());
        for (const QString& word : newWords)
            if (lines.IndexOf(word) < 0)
                lines.Add(word);
        nwMemo->setPlainText(lines.Text());
        nwMemo->document()->setModified(true);
    } else if (!nwMemo->toPlainText().trimmed().isEmpty()) {
        nwMemo->setPlainText(NoiseWords.Text());
    }
    NoiseWords.SaveToFile(NoiseFileName());
    Services().ShowMessage(added > 0 ? QStringLiteral("Words were added to the Noise Words list.")
                                     : QStringLiteral("No words were added to the Noise Words list."));
}

// Unsaved memo edits are overwritten only after a Yes. The memo shows NoiseWords as held in
// memory, which may include words added this session. The file is read only when that list is
// empty.
void TKWGenForm::SpeedButton4Click()
{
    if (nwMemo->document()->isModified() &&
        Services().MessageDlg(QStringLiteral("Noise Words have been modified.\rOverwrite these values with the saved ones?"),
                              TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    if (NoiseWords.IsEmpty())
        LoadNoiseWords();
    nwMemo->setPlainText(NoiseWords.Text());
    nwMemo->document()->setModified(false);
    FNoiseMemoLoaded = true;
}

void TKWGenForm::SpeedButton5Click()
{
    // The memo starts empty: saving it before the list was ever loaded would replace the
    // whole saved list with whatever the memo holds, so that needs the user's word.
    if (!FNoiseMemoLoaded && QFileInfo(NoiseFileName()).size() > 0
        && Services().MessageDlg(QStringLiteral("The Noise Words were not loaded.\rReplace the saved Noise Words with the "
                                                "words in the editor?"),
                                 TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    // The memo, one word per line, replaces NoiseWords entirely and then the file. No confirmation
    // is asked when the file is missing or empty, because no saved words would be lost. Once
    // saved, later saves no longer ask.
    TStringList lines;
    lines.SetText(nwMemo->toPlainText());
    NoiseWords.Assign(lines);
    NoiseWords.SaveToFile(NoiseFileName());
    nwMemo->document()->setModified(false);
    FNoiseMemoLoaded = true;
}

void TKWGenForm::SpeedButton2Click()
{
    // Runs the whole analysis again on the same file, so changes to TopCount and to the noise and
    // chosen words take effect.
    GenerateKeyWords(ActiveFile);
}

void TKWGenForm::Button2Click()
{
    Services().ShowHelp(21);
}
