// Page "3. Key Words && Desc": ten keyword edits bound to `descws`, the description memo
// `edit1` and the title box `Titlebox`, with the page's toolbar and commands, and the page
// changes of the tag pages (3 to 7).
#include "composer/KeywordGeneratorRun.h"
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/pages/KeyWordsCommands.h"
#include "composer/pages/MultiFileSet.h"
#include "composer/pages/PageButtons.h"
#include "composer/reader/KeyWords.h"
#include "controls/edits/DBEdit.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "layout/LxToolbar.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "spell/DBEnterEdit.h"
#include "spell/SpellDlg.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Walks from w up through its parents. A null w answers false, which covers focus arriving from no
// widget.
bool IsInside(const QWidget* w, const QWidget* container)
{
    for (; w; w = w->parentWidget())
        if (w == container)
            return true;
    return false;
}

} // namespace

// descws starts bound to the file's descw rows. BindPagesToWorkingSet and BindPagesToFileRows
// later rebind it together with tss.
void TForm1::BuildKeyWordsPage()
{
    descws = new TdaDataSource(this);
    descws->setObjectName(QStringLiteral("descws"));
    descws->SetDataSet(FData->descw);

    auto* layout = new QVBoxLayout(TabSheet1);
    auto* bar = new TLxToolbar(TabSheet1);
    bar->setObjectName(QStringLiteral("KeyWordsToolbar"));
    Button16 = ToolButton(bar, "Button16", QStringLiteral("Load Defaults"), QStringLiteral("Load the domain's default key words and description"));
    Button18 = ToolButton(bar, "Button18", QStringLiteral("Write Defaults"), QStringLiteral("Make these key words and description the domain's defaults"));
    BitBtn11 = ToolButton(bar, "BitBtn11", QStringLiteral("Description"), QStringLiteral("Check the spelling of the description"));
    Button15 = ToolButton(bar, "Button15", QStringLiteral("Read Html"), QStringLiteral("Read Properties from HTML"));
    SpeedButton8 = ToolButton(bar, "SpeedButton8", QStringLiteral("Clear All"), QStringLiteral("Empty the key words, description and title"));
    savekeywds = ToolButton(bar, "savekeywds", QStringLiteral("Next"), QStringLiteral("Save and go on to the options"));
    KeyWordsHelp = ToolButton(bar, "KeyWordsHelp", QStringLiteral("Help"));
    SpeedButton9 = ToolButton(bar, "SpeedButton9", QStringLiteral("Key Words"), QStringLiteral("Suggest key words from the page's text"));
    layout->addWidget(bar);

    GroupBox2 = new QGroupBox(QStringLiteral(" Key Words "), TabSheet1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* grid = new QGridLayout(GroupBox2);
    // Lays the ten slots out in two groups of five rows. Slot i goes to row i % 5, and its group
    // starts at column (i / 5) * 3 with a label, an edit and a lookup button. For example, i = 7
    // gives row 2, columns 3 to 5.
    for (int i = 0; i < 10; ++i) {
        const int row = i % 5;
        const int column = (i / 5) * 3;
        // A space follows labels "1)" to "9)" only, bringing them closer to the width of "10)".
        auto* label = new QLabel(QStringLiteral("%1)").arg(i + 1) + (i < 9 ? QStringLiteral(" ") : QString()), GroupBox2);
        auto* edit = new TDBEnterEdit(GroupBox2);
        edit->setObjectName(QStringLiteral("DBEnterEdit%1").arg(i + 1));
        edit->SetDataSource(descws);
        edit->SetDataField(KeyWordsCommands::KeyWordField(i + 1));
        label->setBuddy(edit->EditWidget());
        auto* lookup = new QPushButton(QStringLiteral("..."), GroupBox2);
        lookup->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        lookup->setAutoDefault(false);
        lookup->setFixedWidth(lookup->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
        lookup->setToolTip(QStringLiteral("Key Words Lookup"));
        // The index is captured by value, so each button passes its own slot number, i + 1.
        OnClick(lookup, this, [this, i] { KeyWordLookupClick(i + 1); });
        DBEnterEdits[i] = edit;
        LookupButtons[i] = lookup;
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        grid->addWidget(lookup, row, column + 2);
    }
    // Only the two edit columns, 1 and 4, take the extra width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    layout->addWidget(GroupBox2);
    BuildKeyWordLookup();

    auto* descriptionLabel = new QLabel(QStringLiteral("Page Description ( Use Keywords in your description for best results!)"), TabSheet1);
    edit1 = new QPlainTextEdit(TabSheet1);
    edit1->setObjectName(QStringLiteral("edit1"));
    edit1->setToolTip(QStringLiteral("Document Abstract"));
    edit1->setTabChangesFocus(true);
    descriptionLabel->setBuddy(edit1);
    layout->addWidget(descriptionLabel);
    layout->addWidget(edit1, 1);

    auto* titleRow = new QHBoxLayout();
    auto* titleLabel = new QLabel(QStringLiteral("Title"), TabSheet1);
    Titlebox = new QLineEdit(TabSheet1);
    Titlebox->setObjectName(QStringLiteral("Titlebox"));
    Titlebox->setToolTip(QStringLiteral("Title of the document"));
    titleLabel->setBuddy(Titlebox);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(Titlebox, 1);
    layout->addLayout(titleRow);

    OnClick(Button16, this, [this] { Button16Click(); });
    OnClick(Button18, this, [this] { Button18Click(); });
    OnClick(BitBtn11, this, [this] { BitBtn11Click(); });
    OnClick(Button15, this, [this] { Button15Click(); });
    OnClick(SpeedButton8, this, [this] { SpeedButton8Click(); });
    OnClick(savekeywds, this, [this] { savekeywdsClick(); });
    OnClick(KeyWordsHelp, this, [] { Services().ShowHelp(4); });
    OnClick(SpeedButton9, this, [this] { SpeedButton9Click(); });

    // Entering the keyword group.
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now && IsInside(now, GroupBox2) && !IsInside(old, GroupBox2))
            RunCommand([this] { GroupBox2Enter(); });
    });
    // The tag pages' enter and leave steps (before page 6 composes).
    FTagPageShown = PageControl1->currentWidget();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { TagPagesChanged(index); });
}

// currentChanged gives only the new index, so the page that was left is taken from FTagPageShown
// before that member is overwritten.
void TForm1::TagPagesChanged(int index)
{
    QWidget* left = FTagPageShown;
    QWidget* entered = PageControl1->widget(index);
    FTagPageShown = entered;
    // Leaving TabSheet3 saves the options only for a single chosen file with data open and a
    // non-empty tssq. In multi-file mode nothing is saved here.
    if (left == TabSheet3 && entered != TabSheet3 && !MultipleFiles() && !CurrentFile.isEmpty() && FData->IsOpen())
        RunCommand([this] {
            if (FData->tssq->Active() && !FData->tssq->IsEmpty())
                SaveOptionsPage();
        });
    if (entered == TabSheet1)
        RunCommand([this] { TabSheet1Enter(); });
    else if (entered == TabSheet2)
        RunCommand([this] { TabSheet2Enter(); });
    else if (entered == TabSheet3)
        RunCommand([this] { TabSheet3Enter(); });
    else if (entered == TabSheet12)
        RunCommand([this] { TabSheet12Enter(); });
}

// The comparison ignores letter case, so any casing of "MULT" selects multi-file mode.
bool TForm1::MultipleFiles() const { return CurrentFile.compare(QLatin1String("MULT"), Qt::CaseInsensitive) == 0; }

// Follows descws' current binding, so it answers descw or the working table, depending on the last
// bind.
TDataSet* TForm1::KeyWordRows() const { return descws->DataSet(); }

TDataSet* TForm1::SettingRows() const { return tss->DataSet(); }

QStringList TForm1::KeyWordEditTexts() const
{
    QStringList texts;
    for (TDBEnterEdit* edit : DBEnterEdits)
        texts << edit->Text();
    return texts;
}

// Leaves multi-file mode. A pending edit on the working table is cancelled, not posted, before the
// set closes. Both data sources then return to the file's rows, and FPagesSite records which site
// they show.
void TForm1::BindPagesToFileRows()
{
    if (FMultiSet) {
        TDataSet* work = FMultiSet->Table();
        if (work->State() == dsEdit || work->State() == dsInsert)
            work->Cancel();
        FMultiSet->Close();
    }
    descws->SetDataSet(FData->descw);
    tss->SetDataSet(FData->tssq);
    FPagesSite = CurrentSite;
}

void TForm1::BindPagesToWorkingSet()
{
    FData->RequireOpen();
    // The working set is created on first use and reused afterwards.
    if (!FMultiSet)
        FMultiSet = std::make_unique<TMultiFileSet>(*FData);
    TDataSet* keywords = KeyWordRows();
    TDataSet* settings = SettingRows();
    // True when the pages already show the working table, for example on a second call while
    // several files stay selected.
    const bool working = keywords == FMultiSet->Table();
    // What the pages show carries over when they show this domain's rows.
    const bool carry = working || FPagesSite == CurrentSite;
    const QString description = carry ? edit1->toPlainText() : QString();
    if (carry)
        for (TDataSet* ds : {keywords, settings})
            if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
                ds->UpdateRecord();
    // Without carry-over, Fill gets null datasets and an empty description. For example, if the
    // pages showed a file of site A and CurrentSite is now B, the working set and the memo start
    // empty.
    FMultiSet->Fill(carry ? keywords : nullptr, carry ? settings : nullptr, description);
    // The last single file's rows keep what is stored: nothing typed reaches them.
    for (TDataSet* ds : {static_cast<TDataSet*>(FData->descw), static_cast<TDataSet*>(FData->tssq),
                         static_cast<TDataSet*>(FData->descg)})
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Cancel();
    // Both sources point at the same working table, so keyword and setting fields share one row.
    descws->SetDataSet(FMultiSet->Table());
    tss->SetDataSet(FMultiSet->Table());
    edit1->setPlainText(description);
    FPagesSite = CurrentSite;
}

// An inactive or empty descg clears the memo.
void TForm1::ShowFileDescription()
{
    TDataSet* descg = FData->descg;
    QString text;
    if (descg->Active() && !descg->IsEmpty())
        text = descg->FieldByName(QStringLiteral("Description"))->AsString();
    edit1->setPlainText(text);
}

void TForm1::TabSheet1Enter() { SetStatus(3, QStringLiteral("Complete Key Words, Description and Title")); }

void TForm1::GroupBox2Enter()
{
    if (!FData->IsOpen())
        return;
    // The file list is refreshed; it is not put into editing: the list of page 2 keeps its
    // selection by moving through it, which editing would hold up.
    TDataSet* files = FData->sfileq;
    if (files->Active() && files->State() == dsBrowse)
        files->Refresh();
    TDataSet* keywords = KeyWordRows();
    // The keyword row is put into editing only from browse state and only when it holds a row, so
    // the bound edits can write straight into it.
    if (keywords && keywords->Active() && !keywords->IsEmpty() && keywords->State() == dsBrowse)
        keywords->Edit();
}

// In multi-file mode nothing is posted before moving to TabSheet2. For one file, a failed post
// keeps the user on this page.
void TForm1::savekeywdsClick()
{
    FData->RequireOpen();
    if (!MultipleFiles() && !KeyWordsCommands::PostKeyWordsPage(*FData, *FData->descw, edit1->toPlainText()))
        return;
    PageControl1->setCurrentWidget(TabSheet2);
}

void TForm1::BitBtn11Click() { SpellDlg1->CheckEdit(edit1); }

// The keyword fields change only in the edit buffer. The memo and the title box are plain widgets
// and are cleared directly.
void TForm1::SpeedButton8Click()
{
    if (TDataSet* keywords = KeyWordRows(); keywords && keywords->Active())
        KeyWordsCommands::ClearKeyWordFields(*keywords);
    edit1->clear();
    Titlebox->clear();
}

void TForm1::Button16Click()
{
    FData->RequireOpen();
    QString description;
    // On failure the memo keeps its current text.
    if (KeyWordsCommands::LoadKeyWordDefaults(*FData, CurrentSite, *KeyWordRows(), description)) {
        edit1->clear();
        edit1->setPlainText(description);
    }
}

void TForm1::Button18Click()
{
    FData->RequireOpen();
    // The answer is not used here. All ten edit texts are passed, empty ones included.
    KeyWordsCommands::WriteKeyWordDefaults(*FData, CurrentSite, KeyWordEditTexts(), edit1->toPlainText());
}

void TForm1::SetKeywordGenerator(std::function<void(QWidget* owner, TKeywordGeneratorRun& run)> generator)
{
    FKeywordGenerator = std::move(generator);
}

// Checks in order: multi-file mode, open data, an installed generator, a selected file. The first
// is reported with an error box and a return; the others throw.
void TForm1::SpeedButton9Click()
{
    if (CurrentFile.toUpper() == QLatin1String("MULT")) {
        Services().ErrorBox(QStringLiteral("Cannot Perform Action on Multiple Files."));
        return;
    }
    FData->RequireOpen();
    if (!FKeywordGenerator)
        throw Exception(QStringLiteral("The keyword generator is not available."));
    if (SelectedFiles.IsEmpty())
        throw Exception(QStringLiteral("No File Selected."));
    TKeywordGeneratorRun run;
    // The body-check amount is read from DBEdit4 on TabSheet14. If that edit is not found, the
    // empty text gives the default of 5000.
    auto* ckAmt = TabSheet14->findChild<TDBEdit*>(QStringLiteral("DBEdit4"));
    run.BodyCheckCount = KeyWordsCommands::GeneratorBodyCheckAmount(ckAmt ? ckAmt->Text() : QString());
    // Noise words are passed only when Memo2 has text, and only then is the run's list written
    // back into it.
    const bool noiseShown = !Memo2->toPlainText().isEmpty();
    if (noiseShown)
        run.NoiseWords = Memo2->toPlainText().split(QLatin1Char('\n'));
    run.FileName = SelectedFiles[0];
    FKeywordGenerator(this, run);
    // When no words were chosen, the keyword fields stay untouched. Otherwise ParseKeyWords folds
    // the merged comma text into slot texts, which are written into all ten fields.
    if (!run.ChosenWords.isEmpty()) {
        const QString merged = KeyWordsCommands::MergeGeneratedKeyWords(KeyWordEditTexts(), run.ChosenWords);
        QStringList slotTexts;
        ParseKeyWords(merged, slotTexts);
        KeyWordsCommands::SetKeyWordFields(*KeyWordRows(), slotTexts);
    }
    if (noiseShown)
        Memo2->setPlainText(run.NoiseWords.join(QLatin1Char('\n')));
}
