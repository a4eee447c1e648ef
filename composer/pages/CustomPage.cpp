// Page "Custom": the custom tag schemas. A toolbar (New Tag, Read Html, Delete Schema, Help,
// Save As, New Schema, "Administration"), the schema chooser and the grid of custom tags.
// The grid shows the working copy of the chosen schema (SQUE, through daDataSource7), in
// which the current file's values are typed; in administration mode it edits the schema's
// rows in sctplate themselves (the schema query, through schemasrc). Rows may be edited,
// inserted and deleted (deletes asked first), and Enter moves to the next cell.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/head/HeadSinks.h"
#include "composer/reader/MetaRecordStore.h"
#include "composer/reader/ReadHtmlCommand.h"
#include "composer/schemas/SchemaCommands.h"
#include "controls/grid/DBGrid.h"
#include "controls/lookup/DBLookupCombo.h"
#include "data/DaDataSource.h"
#include "data/DataSetScopes.h"
#include "layout/LxToolbar.h"
#include "platform/Command.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Text-only, auto-raised button at least 60 by 22 pixels, sized once here from its size hint.
QToolButton* ToolbarButton(QWidget* toolbar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(toolbar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->resize(b->sizeHint().expandedTo(QSize(60, 22)));
    return b;
}

// The custom read's values go into the working copy, row by row.
class TWorkingCopyStore : public IMetaRecordStore {
public:
    // Holds a reference to the caller's TSchemaCommands, so it must not outlive it;
    // SpeedButton2Click keeps both on its stack. Only custom values are kept; title, description,
    // keywords, settings and Post do nothing, so a read through this store changes only the
    // working copy.
    explicit TWorkingCopyStore(TSchemaCommands& schemas) : FSchemas(schemas) {}
    void SetTitle(const QString&) override {}
    void SetDescription(const QString&) override {}
    void SetKeyWord(int, const QString&) override {}
    void SetSetting(const QString&, const QString&) override {}
    void SetCustomValue(const QString& tag, const QString& value) override { FSchemas.SetWorkingCopyValue(tag, value); }
    void Post() override {}

private:
    TSchemaCommands& FSchemas;
};
}

void TForm1::BuildCustomPage()
{
    auto* layout = new QVBoxLayout(CustomTab);
    layout->setContentsMargins(2, 2, 2, 2);

    CustomToolbar = new TLxToolbar(CustomTab);
    CustomToolbar->setObjectName(QStringLiteral("CustomToolbar"));
    newtag = ToolbarButton(CustomToolbar, "newtag", QStringLiteral("New Tag"));
    SpeedButton2 = ToolbarButton(CustomToolbar, "SpeedButton2", QStringLiteral("Read Html"));
    SpeedButton3 = ToolbarButton(CustomToolbar, "SpeedButton3", QStringLiteral("Delete Schema"));
    CustomHelp = ToolbarButton(CustomToolbar, "CustomHelp", QStringLiteral("Help"));
    Button38 = ToolbarButton(CustomToolbar, "Button38", QStringLiteral("Save As"));
    Button41 = ToolbarButton(CustomToolbar, "Button41", QStringLiteral("New Schema"));
    CheckBox3 = new QCheckBox(QStringLiteral("Administration"), CustomToolbar);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->resize(CheckBox3->sizeHint());
    // These four start disabled; CheckBox3Click enables them only in administration mode, while
    // Read Html is enabled only outside it.
    for (QToolButton* b : {newtag, SpeedButton3, Button38, Button41})
        b->setEnabled(false);
    layout->addWidget(CustomToolbar);
    layout->addWidget(BuildSchemaChooser(CustomTab));

    daDataSource7 = new TdaDataSource(this);
    daDataSource7->setObjectName(QStringLiteral("daDataSource7"));
    // The two sources stay bound to their datasets; ShowSchemaInGrid only chooses which one the
    // grid shows.
    daDataSource7->SetDataSet(FData->SQUE);
    schemasrc = new TdaDataSource(this);
    schemasrc->setObjectName(QStringLiteral("schemasrc"));
    schemasrc->SetDataSet(FData->schemaquery);

    daDBGrid1 = new TdaDBGrid(CustomTab);
    daDBGrid1->setObjectName(QStringLiteral("daDBGrid1"));
    daDBGrid1->setToolTip(QStringLiteral("Data Entry Area for custom tags"));
    daDBGrid1->Selected().Add(QStringLiteral("Tag\t25\tTag"));
    daDBGrid1->Selected().Add(QStringLiteral("Value\t55\tValue"));
    daDBGrid1->SetKeyOptions(dgEnterToTab | dgAllowDelete | dgAllowInsert);
    // The grid starts on the working copy, matching the unchecked Administration box.
    daDBGrid1->SetDataSource(daDataSource7);
    layout->addWidget(daDBGrid1, 1);

    // Each toolbar handler, the checkbox and the tab change run through RunCommand; Help alone
    // calls the service directly.
    auto command = [this](QToolButton* b, void (TForm1::*handler)()) {
        connect(b, &QToolButton::clicked, this, [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    };
    command(newtag, &TForm1::newtagClick);
    command(SpeedButton2, &TForm1::SpeedButton2Click);
    command(SpeedButton3, &TForm1::SpeedButton3Click);
    command(Button38, &TForm1::Button38Click);
    command(Button41, &TForm1::Button41Click);
    connect(CustomHelp, &QToolButton::clicked, this, [] { Services().ShowHelp(7); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { RunCommand([this] { CheckBox3Click(); }); });
    // Only a switch to the Custom tab runs CustomTabEnter; leaving it does nothing here.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == CustomTab)
            RunCommand([this] { CustomTabEnter(); });
    });
}

// A new TSchemaCommands over FData on each call; methods keep one in a local for their whole
// sequence of steps.
TSchemaCommands TForm1::Schemas() const { return TSchemaCommands(*FData); }

void TForm1::ShowSchemaInGrid(bool administration)
{
    TdaDataSource* source = administration ? schemasrc : daDataSource7;
    // Rebinds only on a change, so repeating the same mode leaves the grid's binding alone.
    if (daDBGrid1->DataSource() != source)
        daDBGrid1->SetDataSource(source);
}

void TForm1::CustomTabEnter()
{
    FData->RequireOpen();
    SetStatus(3, QStringLiteral("Complete custom meta data elements as required"));
    TSchemaCommands schemas = Schemas();
    // A remembered schema is chosen again and its query refilled; when daTable1 is closed the
    // schema names are reopened and the chooser refilled first, so the chooser holds the names
    // again.
    if (!LastSchema.isEmpty()) {
        if (!FData->daTable1->Active()) {
            schemas.ReopenSchemaNames();
            FillSchemaChooser();
        }
        SetSchemaChoice(LastSchema);
        schemas.RefillSchemaQuery(SchemaChoice());
    }
    if (CheckBox3->isChecked()) {
        ShowSchemaInGrid(true);
    } else {
        ShowSchemaInGrid(false);
        // The working copy is built only when SQUE is closed, so values already typed survive
        // leaving and entering the tab again; a closed schema query is refilled first.
        if (!FData->SQUE->Active()) {
            if (!FData->schemaquery->Active())
                schemas.RefillSchemaQuery(SchemaChoice());
            schemas.BuildWorkingCopy();
        }
    }
}

void TForm1::daDBComboBox1CloseUp()
{
    FData->RequireOpen();
    TSchemaCommands schemas = Schemas();
    // The schema chosen last is the one the page shows again when it is entered.
    LastSchema = SchemaChoice();
    // Unlike entering the tab, a choice always rebuilds the working copy outside administration
    // mode.
    schemas.RefillSchemaQuery(SchemaChoice());
    if (CheckBox3->isChecked()) {
        ShowSchemaInGrid(true);
    } else {
        ShowSchemaInGrid(false);
        schemas.BuildWorkingCopy();
    }
}

void TForm1::CheckBox3Click()
{
    // Without admin rights the box is unchecked under a signal blocker, so setChecked emits
    // nothing, and the buttons keep their state.
    if (!AdminAllowed) {
        const QSignalBlocker block(CheckBox3);
        CheckBox3->setChecked(false);
        Services().ShowMessage(QStringLiteral("You do not have admin rights!"));
        return;
    }
    const bool administration = CheckBox3->isChecked();
    // Administration mode enables the four schema buttons and disables Read Html; leaving it does
    // the reverse.
    for (QToolButton* b : {Button41, newtag, SpeedButton3, Button38})
        b->setEnabled(administration);
    SpeedButton2->setEnabled(!administration);
    if (administration) {
        ShowSchemaInGrid(true);
        return;
    }
    // Back to the file's values: the working copy follows what the schema is now (tags
    // added, renamed or removed, or another schema chosen), keeping the values typed for
    // the tags that are still there.
    TSchemaCommands schemas = Schemas();
    // A failed post ends here, before the grid is switched back to the working copy.
    if (!schemas.PostSchemaQuery())
        return;
    // With no open data the working copy is not rebuilt, but the grid still switches to it.
    if (FData->IsOpen()) {
        if (!FData->schemaquery->Active())
            schemas.RefillSchemaQuery(SchemaChoice());
        schemas.BuildWorkingCopy(true);
    }
    ShowSchemaInGrid(false);
}

void TForm1::newtagClick()
{
    FData->RequireOpen();
    Schemas().NewTag(SchemaChoice());
}

void TForm1::Button41Click()
{
    FData->RequireOpen();
    QString name;
    // A cancelled dialog or a name of blanks only does nothing.
    if (!Services().InputQuery(QStringLiteral("New Schema"), QStringLiteral("Enter Name for New Schema"), name))
        return;
    name = name.trimmed();
    if (name.isEmpty())
        return;
    TSchemaCommands schemas = Schemas();
    schemas.NewSchema(name);
    // The names are reopened and the chooser refilled before the new name is chosen, so the
    // chooser holds it; the new schema also becomes the one remembered for the tab.
    schemas.ReopenSchemaNames();
    FillSchemaChooser();
    SetSchemaChoice(name);
    LastSchema = SchemaChoice();
    {
        // The guard's scope is this block: it covers only the refill and ends before the grid
        // takes focus.
        TControlsDisabled frozen(FData->schemaquery);
        schemas.RefillSchemaQuery(SchemaChoice());
    }
    daDBGrid1->setFocus();
}

void TForm1::SpeedButton3Click()
{
    FData->RequireOpen();
    const QString question = QStringLiteral("%1 %2 %3?").arg(
        QStringLiteral("Warning:"),
        QStringLiteral(" The meta data schema will be removed from the system. This process cannot be undone, "),
        QStringLiteral("Continue"));
    if (Services().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    TSchemaCommands schemas = Schemas();
    const QString schema = SchemaChoice();
    // After deleting, the chooser is emptied and the remembered schema forgotten if it was the
    // deleted one, so entering the tab does not choose it again.
    schemas.DeleteSchema(schema);
    schemas.ReopenSchemaNames();
    schemas.RefreshSchemaQuery();
    FillSchemaChooser();
    SetSchemaChoice(QString());
    if (LastSchema == schema)
        LastSchema.clear();
    daDBComboBox1->setFocus();
    {
        TControlsDisabled frozen(FData->schemaquery);
        // The query is refilled for the now empty choice.
        schemas.RefillSchemaQuery(SchemaChoice());
    }
}

void TForm1::Button38Click()
{
    FData->RequireOpen();
    TSchemaCommands schemas = Schemas();
    const QString from = SchemaChoice();
    // Pending schema edits are posted before anything else; a failed post stops the copy before
    // any check or dialog.
    if (!schemas.PostSchemaQuery())
        return;
    if (from.isEmpty()) {
        Services().ShowMessage(QStringLiteral("Choose a schema to copy first."));
        return;
    }
    QString name;
    if (!Services().InputQuery(QStringLiteral("Copy Schema"), QStringLiteral("Enter Name for New Schema"), name))
        return;
    name = name.trimmed();
    if (name.isEmpty())
        return;
    // A false result leaves the chooser and the remembered schema as they were.
    if (!schemas.CopySchema(from, name))
        return;
    schemas.ReopenSchemaNames();
    FillSchemaChooser();
    SetSchemaChoice(name);
    LastSchema = SchemaChoice();
    {
        TControlsDisabled frozen(FData->schemaquery);
        schemas.RefillSchemaQuery(SchemaChoice());
    }
    Services().ShowMessage(QStringLiteral("Schema \"%1\" copied to \"%2\" (tags only).").arg(from, name));
    daDBGrid1->setFocus();
}

void TForm1::SpeedButton2Click()
{
    FData->RequireOpen();
    TSchemaCommands schemas = Schemas();
    TReadHtmlRequest request;
    request.Kind = TReadHtmlKind::Custom;
    request.CurrentFile = CurrentFile;
    request.SelectedFiles = SelectedFiles.ToQStringList();
    // No current file, or "MULT" in any letter case, is not one file: then no schema tags are
    // gathered and the working copy is neither posted nor frozen.
    const bool oneFile = !CurrentFile.isEmpty() && CurrentFile.toUpper() != QLatin1String("MULT");
    // The tags to look for; a change of the schema that cannot be posted stops the read.
    if (oneFile && !schemas.SchemaTags(request.CustomTags))
        return;
    // A value being typed is kept before the read fills in the others.
    if (oneFile)
        schemas.PostWorkingCopy();
    // The store and the status object live on this frame and are handed to the request by address,
    // so they must outlast RunReadHtml.
    TWorkingCopyStore store(schemas);
    TFunctionStatusPanels status([this](int panel, const QString& text) { SetStatus(panel, text); });
    request.Store = &store;
    request.Status = &status;
    TDataSet* work = FData->SQUE;
    // Without one file, or with SQUE closed, the read runs without the guard.
    if (!oneFile || !work->Active()) {
        RunReadHtml(request);
        return;
    }
    {
        // The guard spans the read; afterwards a non-empty working copy goes back to its first
        // row.
        TControlsDisabled frozen(work);
        RunReadHtml(request);
        if (work->Active() && !work->IsEmpty())
            work->First();
    }
}
