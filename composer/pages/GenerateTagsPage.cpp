// Page "6. Generate Tags": the preview of the tag lines and the Update command that writes
// them into the selected files.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dialogs/HtmlEditorForm.h"
#include "composer/head/HeadSinks.h"
#include "composer/pages/OptionsCommands.h"
#include "composer/pages/PageButtons.h"
#include "composer/reader/MainDataStores.h"
#include "composer/schemas/SchemaCommands.h"
#include "composer/writer/PageFileSystem.h"
#include "composer/writer/UpdateRun.h"
#include "layout/LxToolbar.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// A field's text, or empty when the dataset is closed, empty or has no such field.
QString FieldText(TDataSet* ds, const QString& name)
{
    // A null dataset is accepted here, so callers can pass KeyWordRows() or SettingRows() without
    // checking them. A closed or rowless dataset yields an empty string instead of a read from a
    // missing current row.
    if (!ds || !ds->Active() || ds->IsEmpty())
        return {};
    // FindField answers null for an absent column, and the next line turns that into an empty
    // string. This lets the same field list be read from the file's rows or from the working set.
    TField* f = ds->FindField(name);
    return f ? f->AsString() : QString();
}
}

// Builds page 6 inside TabSheet5: a toolbar with four buttons, the two option check boxes and a
// read-only preview. It also hooks page changes, so entering this page composes the preview again.
void TForm1::BuildGenerateTagsPage()
{
    auto* layout = new QVBoxLayout(TabSheet5);
    auto* buttons = new TLxToolbar(TabSheet5);
    buttons->setObjectName(QStringLiteral("GenerateTagsToolbar"));
    Button34 = ToolButton(buttons, "Button34", QStringLiteral("Update"), QStringLiteral("Write meta tags to your file"));
    Button32 = ToolButton(buttons, "Button32", QStringLiteral("Clipboard"), QStringLiteral("Copy Tags to the Clipboard"));
    Button33 = ToolButton(buttons, "Button33", QStringLiteral("Open File"),
                          QStringLiteral("Open The selected file in the HTML Editor"));
    Button17 = ToolButton(buttons, "Button17", QStringLiteral("Help"), QString());
    layout->addWidget(buttons);

    auto* options = new QHBoxLayout();
    CheckBox2 = new QCheckBox(QStringLiteral("Create Backup Files"), TabSheet5);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // Backups start turned on and CheckBox4 starts unchecked. Both states are read by
    // CurrentUpdateRequest when Update is pressed, not stored here.
    CheckBox2->setChecked(true);
    CheckBox4 = new QCheckBox(QStringLiteral("Remove '<meta' Blanks"), TabSheet5);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    CheckBox4->setToolTip(QStringLiteral("Remove meta tag values which were left blank"));
    options->addWidget(CheckBox2);
    options->addWidget(CheckBox4);
    options->addStretch(1);
    layout->addLayout(options);

    TagLines = new QPlainTextEdit(TabSheet5);
    TagLines->setObjectName(QStringLiteral("TagLines"));
    TagLines->setReadOnly(true);
    // With no wrapping, each composed tag line stays on one visual line, the same text that
    // Button32 copies.
    TagLines->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(TagLines, 1);

    OnClick(Button34, this, [this] { Button34Click(); });
    OnClick(Button32, this, [this] { Button32Click(); });
    OnClick(Button33, this, [this] { Button33Click(); });
    connect(Button17, &QPushButton::clicked, this, [] { Services().ShowHelp(6); });
    // TabSheet5Enter runs through RunCommand each time page 6 becomes current, so the preview
    // reflects whatever pages 3 to 5 hold at that moment.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet5)
            RunCommand([this] { TabSheet5Enter(); });
    });
}

// Gathers every input the composer needs into one value. It is used for the preview and again at
// Update time. It is not a pure read: it may post the custom working copy and flush edit buffers
// into the current records.
TTagSources TForm1::CurrentTagSources() const
{
    // The values as pages 3 to 5 show them: the title box, the description memo, the
    // revisit text and the pragma box, and the bound rows (the file's, or the working set
    // of several files) with what was typed and not yet posted.
    TTagSources s;
    s.MultipleFiles = MultipleFiles();
    s.Title = Titlebox->text();
    s.Description = edit1->toPlainText();
    s.Revisit = Edit2->text();
    s.Pragma = CheckBox1->isChecked();
    // The Dublin Core page's entries (they apply to every selected file).
    s.DCLines = BuildDCTags(DcLists);
    // The custom page's tags: none in administration mode; otherwise the working copy's
    // rows, a value still being typed posted first.
    s.AdminMode = CheckBox3->isChecked();
    // Only with data open is the working copy posted. A failed post leaves CustomRows empty and
    // sets CustomPostFailed, which TabSheet5Enter checks before reporting success.
    if (!s.AdminMode && FData->IsOpen()) {
        TSchemaCommands schemas = Schemas();
        s.CustomPostFailed = !schemas.PostWorkingCopy();
        if (!s.CustomPostFailed)
            s.CustomRows = schemas.WorkingCopyRows();
    }
    // With no data open, the keyword, setting and option members stay at their defaults. The
    // datasets below are not touched.
    if (!FData->IsOpen())
        return s;
    TDataSet* k = KeyWordRows();
    TDataSet* t = SettingRows();
    // UpdateRecord moves what the bound editors hold into the record buffer without posting, so
    // FieldText below reads the typed values. Datasets in browse state are left as they are.
    for (TDataSet* ds : {k, t})
        if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
            ds->UpdateRecord();
    // This always adds ten entries, empty ones included, so list index i holds slot i + 1 (slot 1
    // at index 0).
    for (int i = 1; i <= 10; ++i)
        s.KeyWords << FieldText(k, QStringLiteral("Key Word %1").arg(i));
    s.Rsac = FieldText(t, QStringLiteral("RSAC"));
    s.Ssurf = FieldText(t, QStringLiteral("SSURF"));
    s.Weburbia = FieldText(t, QStringLiteral("WEBURBIA"));
    s.Generator = FieldText(t, QStringLiteral("Generator"));
    s.Copyright = FieldText(t, QStringLiteral("Copyright"));
    s.Author = FieldText(t, QStringLiteral("Author"));
    s.Replyto = FieldText(t, QStringLiteral("Replyto"));
    s.Refresh = FieldText(t, QStringLiteral("refresh"));
    s.Language = FieldText(t, QStringLiteral("Language"));
    s.BullDate = FieldText(t, QStringLiteral("BullDate"));
    s.BullText = FieldText(t, QStringLiteral("BullText"));
    s.Expires = FieldText(t, QStringLiteral("Expires"));
    s.Link = FieldText(t, QStringLiteral("LINK"));
    s.Rel = FieldText(t, QStringLiteral("REL"));
    // Classification, robots, distribution and rating come from the option texts, not from the
    // setting rows.
    const TOptionTexts options = OptionTexts();
    s.Classification = options.Classification;
    s.Robots = options.Robots;
    s.Distribution = options.Distribution;
    s.Rating = options.Rating;
    return s;
}

// Composes the tags from the current sources and keeps the result in ComposedTags. A later Update
// reuses that result, so the preview and the written tags come from the same composition.
void TForm1::TabSheet5Enter()
{
    SetStatus(3, QStringLiteral("Update your Document"));
    Clearpost->clear();
    // One file opens in the editor; with several selected there is no one file to open.
    Button33->setEnabled(CurrentFile.compare(QLatin1String("MULT"), Qt::CaseInsensitive) != 0);
    SetStatus(0, QStringLiteral("Working..."));
    const TTagSources sources = CurrentTagSources();
    // Messages raised by the composer are shown in a message box. ComposedTags is assigned whether
    // or not a message was shown.
    ComposedTags = ComposeTags(sources, [](const QString& message) { Services().ShowMessage(message); });
    // Preview lines are joined with single newlines.
    TagLines->setPlainText(ComposedTags.Preview.join(QLatin1Char('\n')));
    // A custom value that could not be posted ends the composition before its lines.
    if (!sources.CustomPostFailed)
        SetStatus(3, QStringLiteral("Tags have been generated"));
    SetStatus(0, QStringLiteral("Ready"));
}

// The copied text is the whole preview. selectAll only shows the user what was copied.
void TForm1::Button32Click()
{
    TagLines->selectAll();
    QApplication::clipboard()->setText(TagLines->toPlainText());
}

void TForm1::Button33Click()
{
    // Checks run in order: a selection, then a single file, then an available editor. Each failure
    // throws an Exception carrying the message.
    if (SelectedFiles.IsEmpty())
        throw Exception(QStringLiteral("You must select a file to continue"));
    if (CurrentFile.compare(QLatin1String("MULT"), Qt::CaseInsensitive) == 0)
        throw Exception(QStringLiteral("Cannot Perform Action on Multiple Files."));
    if (!FHtmlEditor)
        throw Exception(QStringLiteral("The HTML editor is not available."));
    // Only the first selected file is opened. The editor is shown application-modal only when
    // OpenFile answers true.
    if (FHtmlEditor->OpenFile(SelectedFiles[0])) {
        FHtmlEditor->setWindowModality(Qt::ApplicationModal);
        FHtmlEditor->show();
        FHtmlEditor->raise();
    }
}

// Snapshots what the update run needs, so RunUpdateRequest works from values instead of widgets.
// The sources are gathered again here (which may post edits once more), but the tags are the
// ComposedTags from the last time page 6 was entered.
TUpdateRequest TForm1::CurrentUpdateRequest() const
{
    TUpdateRequest rq;
    rq.Site = CurrentSite;
    rq.ProgramDir = ProgramDir;
    rq.SelectedFiles = SelectedFiles.ToQStringList();
    rq.CurrentFile = CurrentFile;
    rq.CreateBackups = CheckBox2->isChecked();
    rq.RemoveBlanks = CheckBox4->isChecked();
    rq.CustomPageShown = PageControl1->isTabVisible(PageControl1->indexOf(CustomTab));
    rq.Sources = CurrentTagSources();
    rq.Tags = ComposedTags;
    rq.PointerFolder = PointerFolder;
    rq.PointerPaths.Assign(PointerPaths);
    rq.PointerBodyTags.Assign(PointerBodyTags);
    return rq;
}

void TForm1::Button34Click()
{
    // Open data is required before the request is built, because building it reads the datasets.
    FData->RequireOpen();
    RunUpdateRequest(CurrentUpdateRequest());
}

// Runs the update against the page file system, a stamp object over the main data, and status
// panels routed to SetStatus; FUpdateBusy is handed to the run as well. A refused run returns
// without refreshing the list or showing a log.
void TForm1::RunUpdateRequest(const TUpdateRequest& rq)
{
    TPageFileSystem files;
    TMainDataUpdateStamp stamp(*FData);
    TFunctionStatusPanels panels([this](int panel, const QString& text) { SetStatus(panel, text); });
    const TUpdateReport report = RunUpdateCommand(rq, files, &stamp, &panels, FUpdateBusy);
    if (report.Refused)
        return;
    // The stamps show in the file list.
    if (FData->sfileq->Active())
        FData->sfileq->Refresh();
    // The log shows only when the editor exists and ShowLog answers true. Its lines are joined
    // with newlines.
    if (FHtmlEditor && FHtmlEditor->ShowLog(QStringLiteral("Log Report"), report.Log.join(QLatin1Char('\n')))) {
        FHtmlEditor->show();
        FHtmlEditor->raise();
    }
}
