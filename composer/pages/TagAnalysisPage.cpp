// Page "7. Tag Analysis": the sub-pages "Analysis" (the checker's report `Clearpost` beside a
// short explanation) and "Setup", whose controls edit the checker's 'Default' settings row
// through `DataSource4` over `daQuery4`, and the noise-word memo `Memo2` (plain: it is
// loaded and saved as a file). The commands are in TagAnalysisHandlers.cpp.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/pages/PageButtons.h"
#include "controls/edits/DBCheckBox.h"
#include "controls/edits/DBEdit.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "layout/LxToolbar.h"
#include "platform/Command.h"
#include "platform/Services.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Tooltip shared by every check box of the " Required " group.
const char* const RequiredHint = "If selected, Tag Analysis expects to find a value for the named tag";

// Makes the Setup page's data-aware controls, each bound to `Source` and one field. The counters
// number the object names in creation order: the third `Check` call gives "DBCheckBox3".
// Reordering the calls in `BuildTagAnalysisPage` therefore renames controls.
struct TSetupPage {
    QWidget* Page;
    TdaDataSource* Source;
    int Checks = 0;
    int Edits = 0;

    TDBCheckBox* Check(QWidget* parent, const QString& caption, const char* field)
    {
        auto* box = new TDBCheckBox(caption, parent);
        box->setObjectName(QStringLiteral("DBCheckBox%1").arg(++Checks));
        box->SetDataSource(Source);
        box->SetDataField(QString::fromLatin1(field));
        return box;
    }
    TDBEdit* Edit(QWidget* parent, const char* field)
    {
        auto* edit = new TDBEdit(parent);
        edit->setObjectName(QStringLiteral("DBEdit%1").arg(++Edits));
        edit->SetDataSource(Source);
        edit->SetDataField(QString::fromLatin1(field));
        // Limit edits are kept narrow (90 pixels) so the groups fit side by side.
        edit->setMaximumWidth(90);
        return edit;
    }
    // A group of a required flag and limits: "Required (X)" above its labelled edits.
    QGroupBox* Limits(const QString& caption, const char* flag, std::initializer_list<std::pair<const char*, const char*>> edits)
    {
        // Row 0 holds the "Required (X)" flag across two columns. Each (label, field) pair takes
        // the next row from 1. For the title group: flag in row 0, `TitleMin` in row 1, `TitleMax`
        // in row 2. Column 2 stretches, which keeps the controls at the left.
        auto* box = new QGroupBox(caption, Page);
        auto* grid = new QGridLayout(box);
        grid->addWidget(Check(box, QStringLiteral("Required (X)"), flag), 0, 0, 1, 2);
        int row = 1;
        for (const auto& [label, field] : edits) {
            grid->addWidget(new QLabel(QString::fromUtf8(label), box), row, 0);
            grid->addWidget(Edit(box, field), row, 1);
            ++row;
        }
        grid->setColumnStretch(2, 1);
        return box;
    }
};

// Rich text: `QLabel` detects the HTML tags and renders them.
const char* const Explanation =
    "<p><b>Tag Analysis</b> checks whether the tags of the selected file are ready to be submitted to "
    "search engines.</p>"
    "<p>It composes the tags of pages 3 to 5 as <i>6. Generate Tags</i> does and checks them against "
    "the settings of the <i>Setup</i> page: which tags are required, and how long the key words, the "
    "description and the title should be.</p>"
    "<p>It also warns of key words repeated too often, looks for the key words in the title and the "
    "description, and counts them in the first characters of the page's body. Noise words are left "
    "out.</p>"
    "<p>The report ends with the tags that <i>Update</i> would write. Nothing is written to the page.</p>";

} // namespace

// Builds both sub-pages inside `TabSheet12` and wires their buttons. `FData->daQuery4` must exist
// already, because `DataSource4` is bound to it here and every Setup control is bound at creation.
void TForm1::BuildTagAnalysisPage()
{
    auto* pageLayout = new QVBoxLayout(TabSheet12);
    PageControl3 = new QTabWidget(TabSheet12);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    pageLayout->addWidget(PageControl3);
    TabSheet13 = new QWidget(PageControl3);
    TabSheet13->setObjectName(QStringLiteral("TabSheet13"));
    PageControl3->addTab(TabSheet13, QStringLiteral("Analysis"));
    TabSheet14 = new QWidget(PageControl3);
    TabSheet14->setObjectName(QStringLiteral("TabSheet14"));
    PageControl3->addTab(TabSheet14, QStringLiteral("Setup"));

    // "Analysis": the report beside its explanation.
    auto* analysisLayout = new QVBoxLayout(TabSheet13);
    auto* analysisBar = new TLxToolbar(TabSheet13);
    analysisBar->setObjectName(QStringLiteral("AnalysisToolbar"));
    Button31 = ToolButton(analysisBar, "Button31", QStringLiteral("Examine Meta Tags Now"), QStringLiteral("Perform Meta Tag Analysis Now"));
    mta = ToolButton(analysisBar, "mta", QStringLiteral("Help"));
    analysisLayout->addWidget(analysisBar);
    auto* reportRow = new QHBoxLayout();
    Clearpost = new QPlainTextEdit(TabSheet13);
    Clearpost->setObjectName(QStringLiteral("Clearpost"));
    Clearpost->setReadOnly(true);
    // No wrapping, so each report line stays on one screen line and keeps its layout.
    Clearpost->setLineWrapMode(QPlainTextEdit::NoWrap);
    Clearpost->setToolTip(QStringLiteral("Tag Analysis report"));
    auto* explanation = new QLabel(QString::fromUtf8(Explanation), TabSheet13);
    explanation->setObjectName(QStringLiteral("ClearpostExplanation"));
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Fixed width, while the report gets stretch 1 below, so only the report grows with the
    // window.
    explanation->setFixedWidth(190);
    reportRow->addWidget(Clearpost, 1);
    reportRow->addWidget(explanation);
    analysisLayout->addLayout(reportRow, 1);
    OnClick(Button31, this, [this] { Button31Click(); });
    OnClick(mta, this, [] { Services().ShowHelp(32); });
    // Switching sub-pages updates the status text: "Analysis" gets `TabSheet13Enter`'s text,
    // "Setup" gets the page text from `TabSheet12Enter`.
    connect(PageControl3, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl3->widget(index) == TabSheet13)
            RunCommand([this] { TabSheet13Enter(); });
        else
            RunCommand([this] { TabSheet12Enter(); });
    });

    // The data source is created before `setup`, because `TSetupPage` binds every control to it as
    // it makes it.
    DataSource4 = new TdaDataSource(this);
    DataSource4->setObjectName(QStringLiteral("DataSource4"));
    DataSource4->SetDataSet(FData->daQuery4);
    TSetupPage setup{TabSheet14, DataSource4};

    auto* setupLayout = new QVBoxLayout(TabSheet14);
    auto* setupBar = new TLxToolbar(TabSheet14);
    setupBar->setObjectName(QStringLiteral("SetupToolbar"));
    saveset = ToolButton(setupBar, "saveset", QStringLiteral("Save Policy Settings"), QStringLiteral("Save the Tag Analysis settings"));
    Button37 = ToolButton(setupBar, "Button37", QStringLiteral("Help"));
    loadpol = ToolButton(setupBar, "loadpol", QStringLiteral("Load Noise Words"), QStringLiteral("Loads the Noise Words into the above editor"));
    savepol = ToolButton(setupBar, "savepol", QStringLiteral("Save Noise Words"), QStringLiteral("Saves the Noise words."));
    setupLayout->addWidget(setupBar);
    OnClick(saveset, this, [this] { savesetClick(); });
    OnClick(Button37, this, [] { Services().ShowHelp(92); });
    OnClick(loadpol, this, [this] { loadpolClick(); });
    OnClick(savepol, this, [this] { savepolClick(); });
    auto* layout = new QGridLayout();
    setupLayout->addLayout(layout, 1);
    // The key word group: the `KeyWords` flag and three limit edits in rows 0 to 3, with the
    // body-check row added after them.
    QGroupBox* keywords = setup.Limits(QStringLiteral(" Key Word Settings "), "KeyWords",
                                       {{"Min Value (500)", "KeyWordMin"}, {"Max Value (1000)", "KeyWordMax"},
                                        {"Repitition (6)", "KeyWordRepeats"}});
    {
        // `Limits` installed a `QGridLayout`, so the cast holds. `rowCount` is 4 here (the flag
        // row plus three edits), so the `BodyChk` row goes into row 4.
        auto* grid = static_cast<QGridLayout*>(keywords->layout());
        const int row = grid->rowCount();
        // `BodyChk` decides in `Button31Click` whether the first selected page is read. `CkAmt` is
        // edited beside it.
        grid->addWidget(setup.Check(keywords, QStringLiteral("<Body> Check"), "BodyChk"), row, 0);
        grid->addWidget(setup.Edit(keywords, "CkAmt"), row, 1);
    }
    // Outer grid: row 0 holds the key word, title and description groups in columns 0 to 2; row 1
    // holds " Required " across columns 0–1 and the noise words in column 2.
    layout->addWidget(keywords, 0, 0);
    layout->addWidget(setup.Limits(QStringLiteral(" Title Settings "), "Title",
                                   {{"Min Value (50)", "TitleMin"}, {"Max Value (80)", "TitleMax"}}),
                      0, 1);
    layout->addWidget(setup.Limits(QStringLiteral(" Description Settings "), "Description",
                                   {{"Min Value (120) ", "DescriptionMin"}, {"Max Value (200)", "DescriptionMax"}}),
                      0, 2);

    auto* required = new QGroupBox(QStringLiteral(" Required  "), TabSheet14);
    auto* checks = new QGridLayout(required);
    // Caption and `daQuery4` field of each required-tag flag. The field names must match the
    // settings row's columns.
    const std::pair<const char*, const char*> flags[] = {
        {"Generator", "Generator"}, {"S-Bots (X)", "Sbots"},       {"Distribution", "Distribution"},
        {"Rating", "Rating"},       {"Classification", "Classification"}, {"Copyright (X)", "Copyright"},
        {"Author", "Author"},       {"Language", "Language"},     {"Pragma", "Pragma"},
        {"Revisit (X)", "Revisit"}, {"Weburbia", "WEBURBIA"},     {"RSACi", "RSAC"},
        {"Safe Surf", "SSURF"},
    };
    int i = 0;
    for (const auto& [caption, field] : flags) {
        TDBCheckBox* box = setup.Check(required, QString::fromLatin1(caption), field);
        box->setToolTip(QString::fromLatin1(RequiredHint));
        // Filled column by column, five per column. Entry 7 goes to row 2, column 1, and the 13
        // flags fill three columns of 5, 5 and 3.
        checks->addWidget(box, i % 5, i / 5);
        ++i;
    }
    layout->addWidget(required, 1, 0, 1, 2);

    auto* noise = new QGroupBox(QStringLiteral(" Noise Words "), TabSheet14);
    auto* noiseLayout = new QVBoxLayout(noise);
    // `Memo2` is not bound to the dataset. Only `loadpolClick` and `savepolClick` move its text to
    // and from the noise-word file.
    Memo2 = new QPlainTextEdit(noise);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setToolTip(QStringLiteral("Words to ignore during the BODY Check"));
    noiseLayout->addWidget(Memo2);
    layout->addWidget(noise, 1, 2);
    // Row 1 (required flags and noise words) takes the spare height.
    layout->setRowStretch(1, 1);
}
