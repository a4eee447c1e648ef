// Page "1. Select Domain": the domain list, its commands (Add, Properties, Remove, Refresh,
// Next), view style and column sort.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/MainStatusBar.h"
#include "composer/dialogs/AddSiteForm.h"
#include "composer/dialogs/ModSiteForm.h"
#include "composer/files/PointerFiles.h"
#include "composer/pages/ListColumnWidths.h"
#include "composer/pages/ListGlyphs.h"
#include "composer/pages/PageButtons.h"
#include "composer/sites/DomainName.h"
#include "composer/sites/StoredDomain.h"
#include "controls/RadioGroup.h"
#include "data/DaDataSource.h"
#include "layout/DBListView.h"
#include "layout/LxToolbar.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/Field.h"
#include "platform/db/Sqlite.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Column that holds each domain's name in the domain table. The list shows it, Remove and Next
// read it from the current row of sitess, and the delete statements match rows on the same column.
const QString SiteField = QStringLiteral("Zazaza Site");
}

// Fills the "DomainListArea" widget of TabSheet4 with a toolbar and the domain list, and sends
// every list and button event through RunCommand. FData with its sitess query, TabSheet4 and
// PopupMenu1 must already exist when this runs.
void TForm1::BuildDomainPage()
{
    auto* area = TabSheet4->findChild<QWidget*>(QStringLiteral("DomainListArea"));
    auto* layout = qobject_cast<QVBoxLayout*>(area->layout());
    // Zero margins let the toolbar and the list fill the area edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);

    auto* bar = new TLxToolbar(area);
    bar->setObjectName(QStringLiteral("DomainToolbar"));
    // The button fields are kept because EnableDomainCommands turns them on and off by database
    // and table state. Help is left out of that and always stays usable.
    Button25 = ToolButton(bar, "Button25", QStringLiteral("Add "));
    Button35 = ToolButton(bar, "Button35", QStringLiteral("Properties"));
    Button26 = ToolButton(bar, "Button26", QStringLiteral("Remove"));
    Button27 = ToolButton(bar, "Button27", QStringLiteral("Refresh"));
    Button28 = ToolButton(bar, "Button28", QStringLiteral("Next"));
    Button29 = ToolButton(bar, "Button29", QStringLiteral("Help"));
    layout->addWidget(bar);

    // The 32-pixel set becomes the large images and the 16-pixel set the small images; each row
    // picks its picture from the "Image" field.
    FSiteImagesLarge = NewSiteImages(32, this);
    FSiteImagesSmall = NewSiteImages(16, this);
    // Sites binds the list to FData->sitess. The column-click sort later rewrites and reopens that
    // same query object, so the list follows the new order without being bound again.
    Sites = new TdaDataSource(this);
    Sites->setObjectName(QStringLiteral("Sites"));
    Sites->SetDataSet(FData->sitess);
    DBListView1 = new TDBListView(area);
    DBListView1->setObjectName(QStringLiteral("DBListView1"));
    DBListView1->SetLargeImages(FSiteImagesLarge);
    DBListView1->SetSmallImages(FSiteImagesSmall);
    DBListView1->SetDataField(SiteField);
    DBListView1->SetLargeImagesField(QStringLiteral("Image"));
    DBListView1->SetSmallImagesField(QStringLiteral("Image"));
    DBListView1->SetLoadAllRecords(true);
    // One read-only selection: Remove, Properties and Next all act on the single current row of
    // sitess.
    DBListView1->SetMultiSelect(false);
    DBListView1->SetReadOnly(true);
    DBListView1->SetHideSelection(false);
    DBListView1->SetHotTrack(true);
    DBListView1->SetHotTrackStyles(htHandPoint);
    // Each entry gives the table field, the header caption and the starting width in pixels. The
    // first field equals SiteField, and "Image" appears both as the Type column and as the image
    // index.
    const struct { const char* field; const char* caption; int width; } columns[] = {
        {"Zazaza Site", "Domain", 150}, {"Description", "Description", 150}, {"Owner", "Site Owner", 75},
        {"Added", "Date Created", 75},  {"Image", "Type", 20}};
    for (const auto& c : columns) {
        TDBListColumn* col = DBListView1->DBColumns().Add();
        col->SetDataField(QString::fromLatin1(c.field));
        col->SetCaption(QString::fromLatin1(c.caption));
        col->SetWidth(c.width);
    }
    // Dates are shown as m/d/yyyy: the widest is two digits of month and day.
    FitListColumns(DBListView1, {QString(), QString(), QString(), QStringLiteral("12/28/2088"), QStringLiteral("0")});
    // The list starts sorted ascending on the domain column. DBListView1ColumnClick flips from
    // this state, so the first click on Domain sorts it descending.
    DBListView1->DBColumns().Items(0)->SetSorted(lcsUp);
    DBListView1->SetDataSource(Sites);
    DBListView1->OnColumnClick = [this](QObject*, TDBListColumn* column) {
        RunCommand([this, column] { DBListView1ColumnClick(column); });
    };
    // A double click on a row does the same as Next.
    DBListView1->OnDblClick = [this](QObject*) { RunCommand([this] { Button28Click(); }); };
    DBListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The right-click menu is PopupMenu1, whose actions WireListMenus links to the same handlers
    // as the buttons. The click point is mapped from list to screen coordinates.
    connect(DBListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(DBListView1->mapToGlobal(pos)); });
    // Stretch 1 gives the list all the height the toolbar leaves free.
    layout->addWidget(DBListView1, 1);

    OnClick(Button25, this, [this] { Button25Click(); });
    OnClick(Button35, this, [this] { Button35Click(); });
    OnClick(Button26, this, [this] { Button26Click(); });
    OnClick(Button27, this, [this] { Button27Click(); });
    OnClick(Button28, this, [this] { Button28Click(); });
    // Help opens topic 2 directly, without going through RunCommand.
    OnClick(Button29, this, [] { Services().ShowHelp(2); });
    // The style arrives as an int and is cast straight to TViewStyle, so whoever emits the signal
    // must send a valid TViewStyle value.
    connect(this, &TForm1::DomainViewStyleChanged, this,
            [this](int style) {
                DBListView1->SetViewStyle(TViewStyle(style));
                DBListView1->SyncFocus(true); // the current domain stays marked in the new view
            });
}

// Links menu actions, found by object name, to the same handlers as the toolbar buttons for both
// list menus. It also connects the pointer-file configuration item and the main tab switch.
void TForm1::WireListMenus()
{
    struct Link { QMenu* menu; const char* name; std::function<void()> handler; };
    const Link links[] = {
        {PopupMenu1, "Add1", [this] { Button25Click(); }},      {PopupMenu1, "Properties1", [this] { Button35Click(); }},
        {PopupMenu1, "Remove1", [this] { Button26Click(); }},   {PopupMenu1, "Refresh1", [this] { Button27Click(); }},
        {PopupMenu1, "Next1", [this] { Button28Click(); }},     {PopupMenu2, "AddFiles1", [this] { Button19Click(); }},
        {PopupMenu2, "SelectAll1", [this] { Button20Click(); }}, {PopupMenu2, "ClearAll1", [this] { Button21Click(); }},
        {PopupMenu2, "Restore1", [this] { BitBtn23Click(); }},  {PopupMenu2, "Refresh2", [this] { Button22Click(); }},
        {PopupMenu2, "Remove2", [this] { Button23Click(); }},   {PopupMenu2, "Next2", [this] { Button24Click(); }},
    };
    for (const Link& l : links) {
        auto* a = l.menu->findChild<QAction*>(QString::fromLatin1(l.name));
        // An action missing from its menu is skipped without notice, so renaming it in the menu
        // only leaves it unlinked.
        if (!a)
            continue;
        // Every found action starts enabled; EnableDomainCommands later narrows the PopupMenu1
        // entries by table state.
        a->setEnabled(true);
        // The handler is copied into the lambda because the links array is local and is gone once
        // this function returns.
        connect(a, &QAction::triggered, this, [h = l.handler] { RunCommand(h); });
    }
    connect(PointerFileConfiguration1, &QAction::triggered, this,
            [this] { RunCommand([this] { PointerFileConfiguration1Click(); }); });
    // The Dublin Core page builder connects this same signal a second time for TabSheet6, so both
    // slots run on every tab switch.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
}

// FLastPage is read before it is overwritten, because it names the page being left. For example,
// going from FileSelection to TabSheet4 runs FileSelectionExit and then TabSheet4Enter;
// re-entering FileSelection runs only FileSelectionEnter.
void TForm1::PageChanged(int index)
{
    QWidget* left = PageControl1->widget(FLastPage);
    FLastPage = index;
    QWidget* entered = PageControl1->widget(index);
    if (left == FileSelection && entered != FileSelection)
        RunCommand([this] { FileSelectionExit(); });
    if (entered == TabSheet4)
        RunCommand([this] { TabSheet4Enter(); });
    else if (entered == FileSelection)
        RunCommand([this] { FileSelectionEnter(); });
}

// Each sheet's index is looked up at call time from the widget, so callers never deal with tab
// positions.
void TForm1::SetTabsVisible(std::initializer_list<QWidget*> sheets, bool visible)
{
    for (QWidget* sheet : sheets)
        PageControl1->setTabVisible(PageControl1->indexOf(sheet), visible);
}

// A closed database counts as empty, so callers need no separate open check. Otherwise sitess is
// opened if needed and left active afterwards.
bool TForm1::DomainTableEmpty()
{
    if (!FData->IsOpen())
        return true;
    if (!FData->sitess->Active())
        FData->sitess->Open();
    return FData->sitess->IsEmpty();
}

void TForm1::EnableDomainCommands()
{
    // Without a database nothing on the page can work: its commands wait (the reason was
    // shown when the database failed to open).
    const bool open = FData->IsOpen();
    // Next, Remove and Properties need a current domain row; Add and Refresh only need an open
    // database.
    const bool rows = open && !DomainTableEmpty();
    for (QPushButton* b : {Button28, Button26, Button35})
        b->setEnabled(rows);
    for (QPushButton* b : {Button25, Button27})
        b->setEnabled(open);
    for (const char* name : {"Next1", "Remove1", "Properties1"})
        if (auto* a = PopupMenu1->findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(rows);
    for (const char* name : {"Add1", "Refresh1"})
        if (auto* a = PopupMenu1->findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(open);
}

void TForm1::TabSheet4Enter()
{
    EnableDomainCommands();
    // Slot 1 reads "S=OK" once Next has chosen a site, so the hint changes after a domain has been
    // picked.
    SetStatus(3, Status(1) == QLatin1String("S=OK") ? QStringLiteral("Double Click on a site to change selection")
                                                    : QStringLiteral("Please select a site"));
}

// The dialog lives in an inner scope so it is destroyed before sitess is reopened. The
// close-and-open re-reads the table whether or not a domain was added.
void TForm1::Button25Click()
{
    FData->RequireOpen();
    {
        TForm2 dialog(FData, ProgramDir, this);
        dialog.exec();
    }
    FData->sitess->Close();
    FData->sitess->Open();
    EnableDomainCommands();
    DBListView1->RefreshData();
}

void TForm1::Button35Click()
{
    FData->RequireOpen();
    if (DomainTableEmpty())
        return;
    // Button27Click is handed to the dialog as its refresh callback; the dialog gets the sitess
    // query, whose current row is the domain being edited.
    Tmodsite dialog(FData, FData->sitess, [this] { Button27Click(); }, this);
    dialog.exec();
}

void TForm1::Button26Click()
{
    FData->RequireOpen();
    if (DomainTableEmpty())
        return;
    // The domain being removed is the current row of sitess; CurrentSite, set by Next, is
    // protected.
    const QString site = FData->sitess->FieldByName(SiteField)->AsString();
    if (site == CurrentSite) {
        Services().ShowMessage(QStringLiteral("You cannot delete the Active Site"));
        return;
    }
    const QString question = QStringLiteral("%1 %2 %3?").arg(
        QStringLiteral("Warning:"),
        QStringLiteral(" The Domain will be removed from the management system. This process cannot be undone! "),
        QStringLiteral("Continue"));
    if (Services().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    {
        TWaitCursor wait;
        // The domain's rows go together or not at all.
        TTransaction transaction(FData->Connection());
        // The call comes before "&& ok", so every table's delete still runs after an earlier
        // failure. ok stays true only if all seven statements succeed, and only then is Commit
        // called.
        bool ok = true;
        for (const char* table : {"TagSite", "TagMain", "TagKeyWords", "DefaultTagSettings", "DefaultKeySettings",
                                  "TagSettings", "TagSitePtrs"})
            ok = FData->RunStatement(*FData->dsite,
                                     QStringLiteral("DELETE FROM %1 WHERE \"Zazaza Site\" = :site").arg(QLatin1String(table)),
                                     {{QStringLiteral("site"), site}})
                 && ok;
        if (ok)
            transaction.Commit();
        else
            Services().ErrorBox(QStringLiteral("The Domain ") + site + QStringLiteral(" was not removed."));
    }
    // The reopen comes after the transaction scope has closed, so the list shows the table as the
    // transaction left it.
    FData->sitess->Close();
    FData->sitess->Open();
    EnableDomainCommands();
}

void TForm1::Button27Click()
{
    FData->RequireOpen();
    FData->sitess->Close();
    FData->sitess->Open();
    EnableDomainCommands();
}

// Flips the clicked column's direction and replaces the SQL of sitess with an ordered select on
// that column. For example, if Description is not marked lcsUp, a click marks it lcsUp and runs
// Select * from TagSite Order by tagsite."Description".
void TForm1::DBListView1ColumnClick(TDBListColumn* column)
{
    FData->RequireOpen();
    if (!column)
        return;
    const TDBListColumnSort next = column->Sorted() == lcsUp ? lcsDown : lcsUp;
    column->SetSorted(next);
    QString field = column->DataField();
    // Each double quote is doubled so the field name stays inside the quoted identifier; for
    // example, a"b becomes "a""b".
    field.replace(QLatin1Char('"'), QLatin1String("\"\""));
    QString order = QStringLiteral("Order by tagsite.\"") + field + QLatin1Char('"');
    if (next == lcsDown)
        order += QStringLiteral(" DESC");
    TQuery* q = FData->sitess;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(QStringLiteral("Select * "));
    q->SQL().Add(QStringLiteral("from TagSite"));
    q->SQL().Add(order);
    q->Open();
}

// Makes the current row the active domain and moves to the file page. Every check comes before any
// state changes, so a refused name throws Exception and leaves all pages as they were.
void TForm1::Button28Click()
{
    FData->RequireOpen();
    if (DomainTableEmpty())
        return;
    // The name becomes the backup and pointer folder names: a stored name that would leave
    // the program home is refused before anything changes.
    const QString chosen = FData->sitess->FieldByName(SiteField)->AsString();
    // The name is first checked on its own; only if that passes is it compared with other stored
    // domains, using DomainIsStored as the lookup.
    QString problem = DomainFolderError(chosen);
    if (problem.isEmpty())
        problem = DomainFolderClash(chosen, false, [this](const QString& other) {
            return DomainIsStored(FData->Connection(), other);
        });
    if (!problem.isEmpty())
        throw Exception(problem);
    // 1. A new domain: the later pages start over.
    DCNeedsReload = false;
    ClearDCLists();
    SaveKeywords1->setEnabled(false);
    SaveOptions1->setEnabled(false);
    // 2. The current site.
    CurrentSite = FData->sitess->FieldByName(SiteField)->AsString();
    setWindowTitle(QStringLiteral("Brevin - Site = ") + CurrentSite);
    // 3. Every page past the file list hides until files are chosen.
    SetTabsVisible({TabSheet2, TabSheet5, TabSheet3, TabSheet1, TabSheet12, TabSheet6, CustomTab}, false);
    HTMLEditor1->setEnabled(false);
    CurrentFile.clear();
    SelectedFiles.Clear();
    // 4. Pointer folder and types.
    PointerFolder = PointerFolderFor(ProgramDir, CurrentSite);
    PointerFileConfiguration1->setEnabled(true);
    LoadFileTypes();
    // 5-6. Status and the domain's files.
    SetStatus(0, QStringLiteral("Ready"));
    SetStatus(3, QStringLiteral("Please select a site"));
    SetStatus(1, QStringLiteral("S=OK"));
    {
        // The wait cursor covers only opening the domain's files and switching to the file page.
        TWaitCursor wait;
        OpenDomainFiles();
        // 7. The file page.
        SetTabsVisible({FileSelection}, true);
        PageControl1->setCurrentWidget(FileSelection);
        SetStatus(3, QStringLiteral("Please select a file"));
    }
    SetStatus(0, QStringLiteral("Ready"));
    SetStatus(1, QStringLiteral("S=OK"));
    // Slot 2 reads "F=NONE" because CurrentFile and SelectedFiles were cleared above.
    SetStatus(2, QStringLiteral("F=NONE"));
    Button23->setEnabled(true);
    // Button23 is the handler behind the file menu's Remove2 entry. Clearing the DBListView2
    // selection means EnableFileCommands sees no chosen files.
    DBListView2->SelectedRows().ClearSelection();
    EnableFileCommands();
}
