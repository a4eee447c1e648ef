// Page "2. Select File": the domain's files, their commands (Add Files, Select All, Clear
// All, Remove, Restore, Refresh, Next), sort, pointer types and the read on selection.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/pages/PageButtons.h"
#include "composer/schemas/SchemaCommands.h"
#include "composer/MainStatusBar.h"
#include "composer/dialogs/PtrConfigForm.h"
#include "composer/files/PointerFiles.h"
#include "composer/files/RestoreFiles.h"
#include "composer/pages/ListColumnWidths.h"
#include "composer/pages/ListGlyphs.h"
#include "composer/reader/MainDataStores.h"
#include "composer/reader/ReadHtmlCommand.h"
#include "composer/writer/PointerFill.h"
#include "data/DaDataSource.h"
#include "layout/DBListView.h"
#include "layout/LxToolbar.h"
#include "platform/Command.h"
#include "platform/DateTime.h"
#include "platform/Services.h"
#include "platform/db/Field.h"
#include "platform/db/Sqlite.h"
#include "platform/db/Table.h"

#include <QAction>
#include "controls/lookup/DBLookupCombo.h"
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Lists the current site's files on the "Select File" page and handles its commands. Add Files
// inserts rows into three tables, Remove deletes them, Restore works on the selected rows, and
// Next binds the other pages to the selection. The list view shows the dataset sfileq through the
// data source selfileh. Most handlers reopen sfileq with the site filter, either through
// OpenDomainFiles or with an ORDER BY appended by a column click. SelectedFiles is shared state:
// addActiveFiles refills it from the view's bookmarks, and Remove, Restore and Next each call it
// before they use the list.
const QString SiteField = QStringLiteral("Zazaza Site");
const QString FileField = QStringLiteral("Zazaza HTM File");
const QString DomainFilesSql = QStringLiteral("SELECT * FROM TagMain WHERE (\"Zazaza Site\" = :site)");

// Wraps a path in single quotes and doubles any quote inside it, so O'Hara.htm becomes
// 'O''Hara.htm'; the parameter is taken by value because replace changes it in place.
QString Quoted(QString path) { return QLatin1Char('\'') + path.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }
}

// Builds the toolbar and the report-style list view. Sorting, double click and the context menu
// are wired to the same handlers the toolbar buttons use.
void TForm1::BuildFilePage()
{
    auto* layout = new QVBoxLayout(FileSelection);
    auto* bar = new TLxToolbar(FileSelection);
    bar->setObjectName(QStringLiteral("FileToolbar"));
    Button19 = ToolButton(bar, "Button19", QStringLiteral("Add Files"));
    Button20 = ToolButton(bar, "Button20", QStringLiteral("Select All"));
    Button21 = ToolButton(bar, "Button21", QStringLiteral("Clear All"));
    Button23 = ToolButton(bar, "Button23", QStringLiteral("Remove"));
    Button24 = ToolButton(bar, "Button24", QStringLiteral("Next"));
    Button30 = ToolButton(bar, "Button30", QStringLiteral("Help"));
    BitBtn23 = ToolButton(bar, "BitBtn23", QStringLiteral("Restore"));
    Button22 = ToolButton(bar, "Button22", QStringLiteral("Refresh"));
    layout->addWidget(bar);

    FFileImages = NewFileImages(16, this);
    selfileh = new TdaDataSource(this);
    selfileh->setObjectName(QStringLiteral("selfileh"));
    // The view reads sfileq through this data source, so every reopen of sfileq elsewhere in this
    // page changes what the list shows.
    selfileh->SetDataSet(FData->sfileq);
    DBListView2 = new TDBListView(FileSelection);
    DBListView2->setObjectName(QStringLiteral("DBListView2"));
    DBListView2->SetSmallImages(FFileImages);
    DBListView2->SetLargeImages(FFileImages);
    DBListView2->SetDataField(FileField);
    // The glyph comes from each row's Image column, which Add Files sets to 1 for pointer pages
    // and 0 for all other files.
    DBListView2->SetSmallImagesField(QStringLiteral("Image"));
    DBListView2->SetLargeImagesField(QStringLiteral("Image"));
    DBListView2->SetLoadAllRecords(true);
    DBListView2->SetMultiSelect(true);
    DBListView2->SetReadOnly(true);
    DBListView2->SetHideSelection(false);
    DBListView2->SetRowSelect(true);
    DBListView2->SetViewStyle(vsReport);
    const struct { const char* field; const char* caption; int width; } columns[] = {
        {"Zazaza HTM File", "Web Document", 360}, {"Last Updated", "Last Date", 75}, {"Timeu", "Last Time", 75}};
    for (const auto& c : columns) {
        TDBListColumn* col = DBListView2->DBColumns().Add();
        col->SetDataField(QString::fromLatin1(c.field));
        col->SetCaption(QString::fromLatin1(c.caption));
        col->SetWidth(c.width);
    }
    FitListColumns(DBListView2, {QString(), QStringLiteral("12/28/2088"), QStringLiteral("28:58:58")});
    // The file column starts marked as descending, so the first click on it switches to ascending,
    // because DBListView2ColumnClick flips anything that is not lcsUp to lcsUp.
    DBListView2->DBColumns().Items(0)->SetSorted(lcsDown);
    DBListView2->SetDataSource(selfileh);
    // Column clicks and double clicks go through RunCommand rather than calling the handlers
    // directly; double clicking a row does the same as Next.
    DBListView2->OnColumnClick = [this](QObject*, TDBListColumn* column) {
        RunCommand([this, column] { DBListView2ColumnClick(column); });
    };
    DBListView2->OnDblClick = [this](QObject*) { RunCommand([this] { Button24Click(); }); };
    DBListView2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBListView2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu2->popup(DBListView2->mapToGlobal(pos)); });
    layout->addWidget(DBListView2, 1);

    OnClick(Button19, this, [this] { Button19Click(); });
    OnClick(Button20, this, [this] { Button20Click(); });
    OnClick(Button21, this, [this] { Button21Click(); });
    OnClick(Button23, this, [this] { Button23Click(); });
    OnClick(Button24, this, [this] { Button24Click(); });
    OnClick(Button30, this, [] { Services().ShowHelp(3); });
    OnClick(BitBtn23, this, [this] { BitBtn23Click(); });
    OnClick(Button22, this, [this] { Button22Click(); });
}

// Reopens sfileq with the plain site filter and no ORDER BY, which drops any order chosen with a
// column click.
void TForm1::OpenDomainFiles()
{
    FData->OpenSelection(*FData->sfileq, DomainFilesSql, {{QStringLiteral("site"), CurrentSite}});
}

// Enables commands only while the database is open and sfileq is active with at least one row. Add
// Files, Help, Refresh and the toolbar Restore button are left as they are.
void TForm1::EnableFileCommands()
{
    const bool rows = FData->IsOpen() && FData->sfileq->Active() && !FData->sfileq->IsEmpty();
    for (QPushButton* b : {Button20, Button21, Button23, Button24})
        b->setEnabled(rows);
    // Popup menu actions are found by object name; a name with no matching action is skipped.
    for (const char* name : {"SelectAll1", "ClearAll1", "Remove2", "Next2", "Restore1"})
        if (auto* a = PopupMenu2->findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(rows);
}

void TForm1::FileSelectionEnter()
{
    EnableFileCommands();
    // Status panel 2 holds "F=OK" after Next or Restore and "F=NONE" after Remove, and that choice
    // decides which hint appears in panel 3.
    SetStatus(3, Status(2) == QLatin1String("F=OK") ? QStringLiteral("Double Click on a file to change selection")
                                                    : QStringLiteral("Please select a file"));
}

// When the database is closed this does nothing; otherwise leaving the page puts the list back
// into unsorted site order.
void TForm1::FileSelectionExit()
{
    if (!FData->IsOpen())
        return;
    OpenDomainFiles();
}

// Reads the site's pointer file types and rebuilds the pointer path and body-tag lists and the
// filter used by the Add Files dialog.
void TForm1::LoadFileTypes()
{
    FData->RequireOpen();
    // The lists are cleared first, so a failed query leaves them empty rather than holding another
    // site's types.
    PointerPaths.Clear();
    PointerBodyTags.Clear();
    QList<TPointerType> types;
    // Ordered by rowid, so the types keep the order in which they were stored; each row gives file
    // type, body text tag and HTTP path, in that order.
    if (FData->OpenSelection(*FData->qptrtypes, QStringLiteral("SELECT * FROM TagSitePtrs WHERE (\"Zazaza Site\" = :site) ORDER BY rowid"),
                             {{QStringLiteral("site"), CurrentSite}})) {
        TQuery* q = FData->qptrtypes;
        for (q->First(); !q->Eof(); q->Next())
            types.append({q->FieldByName(QStringLiteral("FileType"))->AsString(),
                          q->FieldByName(QStringLiteral("BodyTextTag"))->AsString(),
                          q->FieldByName(QStringLiteral("HTTPPath"))->AsString()});
    }
    FillPointerLists(types, PointerPaths, PointerBodyTags);
    OpenDialog1Filter = FileDialogFilter(types);
}

QString TForm1::AddFilesFolder()
{
    // The deepest folder holding every page of the domain (pointer pages live in the
    // program home and do not count).
    QStringList common;
    bool any = false;
    if (FData->OpenSelection(*FData->sds2,
                             QStringLiteral("SELECT \"Zazaza HTM File\" FROM TagMain WHERE \"Zazaza Site\" = :site AND "
                                            "(Image IS NULL OR Image <> 1)"),
                             {{QStringLiteral("site"), CurrentSite}})) {
        TQuery* q = FData->sds2;
        for (q->First(); !q->Eof(); q->Next()) {
            const QString file = q->Fields(0)->AsString();
            // Only absolute paths take part, so a relative entry never shortens the common folder.
            if (!file.startsWith(QLatin1Char('/')))
                continue;
            // Splits the folder into its parts; for example, /a/b/c/x.htm gives [a, b, c].
            const QStringList parts = QFileInfo(file).absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
            if (!any) {
                common = parts;
                any = true;
                continue;
            }
            // Keeps only the leading parts shared with the current prefix. With [a, b, c] and [a,
            // b, d], n stops at 2, so the prefix becomes [a, b] and the result is /a/b.
            qsizetype n = 0;
            while (n < common.size() && n < parts.size() && common[n] == parts[n])
                ++n;
            common = common.mid(0, n);
        }
        q->Close();
    }
    const QString domainFolder = QLatin1Char('/') + common.join(QLatin1Char('/'));
    // An empty prefix would give just "/", so it is rejected here. The folder must also still
    // exist on disk.
    if (any && !common.isEmpty() && QFileInfo(domainFolder).isDir())
        return domainFolder;
    // Falls back to the folder of the last Add Files batch, and then to the home directory.
    if (!FLastAddFolder.isEmpty() && QFileInfo(FLastAddFolder).isDir())
        return FLastAddFolder;
    return QDir::homePath();
}

// Asks for files, registers each one under the current site and then reloads the file list and the
// settings query.
void TForm1::Button19Click()
{
    FData->RequireOpen();
    const QStringList chosen = Services().OpenFiles(QStringLiteral("Select Files"), OpenDialog1Filter, AddFilesFolder(), true);
    // Remembers only the first chosen file's folder, for use by the next Add Files.
    if (!chosen.isEmpty())
        FLastAddFolder = QFileInfo(chosen.first()).absolutePath();
    if (!chosen.isEmpty()) {
        TWaitCursor wait;
        // One transaction for the batch: each failing insert is still shown and passed
        // over, and the disk is synchronised once instead of three times per file.
        TTransaction transaction(FData->Connection());
        // Pointer pages claimed so far in this batch. The database lookup below only sees rows
        // that existed before the batch started.
        QSet<QString> pagesOfThisRun;
        for (const QString& path : chosen) {
            QString entry = QFileInfo(path).absoluteFilePath();
            int image = 0;
            // A file of a pointer type is not registered itself. Its pointer page under
            // PointerFolder is created and registered in its place.
            if (IsPointerFileType(path, PointerPaths)) {
                const QString page = PointerPagePath(PointerFolder, PointerTypeOf(path, PointerPaths), path);
                // One pointer page stands for one document: a page already registered (or
                // claimed earlier in this run) is never handed to another document.
                const QVariant known = FData->sfileq->Active() ? FData->sfileq->Lookup(FileField, page, FileField) : QVariant();
                const bool registered = known.isValid() && !known.isNull();
                if (registered || pagesOfThisRun.contains(page)) {
                    Services().ShowMessage(QStringLiteral("The pointer page ") + page
                                           + QStringLiteral(" is already in use; ") + path
                                           + QStringLiteral(" was not added."));
                    continue;
                }
                pagesOfThisRun.insert(page);
                try {
                    CreatePointerPage(page); // an existing page keeps what it holds
                } catch (const Exception& e) {
                    Services().ErrorBox(e.Message());
                    continue;
                }
                // From here the row stores the pointer page path, and Image = 1 marks it so that
                // AddFilesFolder leaves it out.
                entry = page;
                image = 1;
            }
            // The date is stored in ISO form and the time separately in the Timeu column, which is
            // shown as "Last Time".
            const TDateTime now = Services().Now();
            const TSqlArgs key{{QStringLiteral("site"), CurrentSite}, {QStringLiteral("file"), entry}};
            TSqlArgs main = key;
            main.push_back({QStringLiteral("updated"), DateToIso(now)});
            main.push_back({QStringLiteral("timeu"), FormatDateTime(QStringLiteral("h:nn:ss"), now)});
            main.push_back({QStringLiteral("image"), image});
            FData->RunStatement(*FData->qafile,
                                QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\", \"Last Updated\", "
                                               "Timeu, Image) VALUES (:site, :file, :updated, :timeu, :image)"),
                                main);
            // Each file gets empty TagKeyWords and TagSettings rows with the same site and file
            // key, which Next later opens and Remove deletes together.
            FData->RunStatement(*FData->qafile,
                                QStringLiteral("INSERT INTO TagKeyWords (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:site, :file)"),
                                key);
            FData->RunStatement(*FData->qafile,
                                QStringLiteral("INSERT INTO TagSettings (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:site, :file)"),
                                key);
        }
        // Both queries are reopened after the commit so that the list and the settings query
        // include the new rows.
        transaction.Commit();
        FData->sfileq->Close();
        FData->sfileq->Open();
        FData->tssq->Close();
        FData->tssq->Open();
        EnableFileCommands();
    }
    // Runs even when the dialog was cancelled.
    DBListView2->RefreshData();
}

void TForm1::Button20Click() { DBListView2->SelectedRows().SelectAll(); }

void TForm1::Button21Click()
{
    // Clears the whole selection (never selects files the user did not choose).
    DBListView2->SelectedRows().ClearSelection();
}

void TForm1::Button22Click()
{
    FData->RequireOpen();
    FData->sfileq->Close();
    FData->sfileq->Open();
}

// Flips the clicked column's sort marker and reopens sfileq ordered by that column's field. The
// field name is quoted, with any double quote doubled; for example, Last Updated becomes
// tagmain."Last Updated", with DESC added for a descending sort.
void TForm1::DBListView2ColumnClick(TDBListColumn* column)
{
    FData->RequireOpen();
    if (!column)
        return;
    const TDBListColumnSort next = column->Sorted() == lcsUp ? lcsDown : lcsUp;
    column->SetSorted(next);
    QString field = column->DataField();
    field.replace(QLatin1Char('"'), QLatin1String("\"\""));
    QString sql = DomainFilesSql + QStringLiteral(" Order by tagmain.\"") + field + QLatin1Char('"');
    if (next == lcsDown)
        sql += QStringLiteral(" DESC");
    FData->OpenSelection(*FData->sfileq, sql, {{QStringLiteral("site"), CurrentSite}});
}

// Refills SelectedFiles with the file names of the view's selected rows, in the order the view
// reports them; it stays empty when sfileq is closed.
void TForm1::addActiveFiles()
{
    SelectedFiles.Clear();
    TQuery* ds = FData->sfileq;
    if (!ds->Active())
        return;
    TBookmarkDBListView& rows = DBListView2->SelectedRows();
    // Controls are detached while the cursor jumps between bookmarks, so the view does not redraw
    // on each move. They are reattached before any exception is rethrown.
    ds->DisableControls();
    try {
        for (int i = 0; i < rows.GetCount(); ++i) {
            // Bookmarks are held as strings by the view and converted to Latin-1 bytes for
            // GotoBookmark. After the loop the cursor rests on the last selected row.
            ds->GotoBookmark(rows.GetItem(i).toLatin1());
            SelectedFiles.Add(ds->FieldByName(FileField)->AsString());
        }
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

// Asks for confirmation and then deletes each selected file's rows from all three tables. The page
// is then reset, with the editing tabs hidden and no current file.
void TForm1::Button23Click()
{
    FData->RequireOpen();
    addActiveFiles();
    const QStringList files = SelectedFiles.ToQStringList();
    if (files.isEmpty()) {
        Services().ErrorBox(QStringLiteral("No file(s) selected."));
        return;
    }
    const QString question = QStringLiteral("%1 %2 %3?").arg(
        QStringLiteral("Warning:"),
        QStringLiteral(" The Following File(s) will be removed from the management system. This process cannot be undone! \n")
            + files.join(QLatin1Char('\n')),
        QStringLiteral("Continue"));
    if (Services().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    {
        TWaitCursor wait;
        TTransaction batch(FData->Connection());
        for (const QString& file : files) {
            // A file's three rows go together.
            TTransaction transaction(FData->Connection());
            bool ok = true;
            // The "&& ok" comes after the call so that all three deletes run even after one fails.
            // The file's transaction is committed only if all three succeeded.
            for (const char* table : {"TagMain", "TagKeyWords", "TagSettings"})
                ok = FData->RunStatement(*FData->qafile,
                                         QStringLiteral("DELETE FROM %1 WHERE (\"Zazaza Site\" = :site) AND "
                                                        "(\"Zazaza HTM File\" = :file)").arg(QLatin1String(table)),
                                         {{QStringLiteral("site"), CurrentSite}, {QStringLiteral("file"), file}})
                     && ok;
            if (ok)
                transaction.Commit();
        }
        batch.Commit();
        DBListView2->SelectedRows().ClearSelection();
        OpenDomainFiles();
        EnableFileCommands();
        // The editing tabs are hidden because no file is bound to them any more.
        SetTabsVisible({TabSheet12, TabSheet6, CustomTab, TabSheet5, TabSheet3, TabSheet2, TabSheet1}, false);
    }
    SelectedFiles.Clear();
    CurrentFile.clear();
    SetStatus(2, QStringLiteral("F=NONE"));
}

// Restores tags for the selected files. Fewer than two selected counts as single, and then only
// the first file is passed.
void TForm1::BitBtn23Click()
{
    FData->RequireOpen();
    if (DBListView2->SelectedRows().Count() == 0) {
        Services().ShowMessage(QStringLiteral("You must select a file to continue"));
        DBListView2->setFocus();
        return;
    }
    addActiveFiles();
    const int selected = SelectedFiles.Count();
    SelectionMode = selected < 2 ? QStringLiteral("single") : QStringLiteral("mult");
    const bool several = SelectionMode == QLatin1String("mult");
    QStringList files = SelectedFiles.ToQStringList();
    if (!several)
        files = files.mid(0, 1);
    TRestoreResult result;
    {
        TWaitCursor wait;
        // Progress appears in status panel 2 as number/total only for several files, and event
        // processing keeps the window responsive during the run.
        result = RestoreFiles(files, ProgramDir, CurrentSite, several, [this, several](int number, int total) {
            if (!several)
                return;
            SetStatus(2, QStringLiteral("%1/%2").arg(number).arg(total));
            Services().ProcessMessages();
        });
    }
    // The total is the number of selected files, and the restored and failed counts come from
    // RestoreFiles.
    Services().ShowMessage(QStringLiteral("Total Files To Restore Tags to : %1\nSuccessfully Restored %2 Files\nFailed To Restore %3 Files")
                               .arg(selected)
                               .arg(result.Restored)
                               .arg(result.Failed));
    SetStatus(0, QStringLiteral("Ready"));
    SetStatus(2, QStringLiteral("F=OK"));
    SetStatus(3, QStringLiteral("Completed HTML Restore"));
}

void TForm1::ClearCustomWorkingCopy()
{
    // Emptied and closed: the custom page builds it again from the chosen schema.
    Schemas().ClearWorkingCopy();
}

// Binds the other pages to the selection. With exactly one file, its TagMain, TagKeyWords and
// TagSettings rows are opened for editing. With several files, the pages edit a working set and
// saving is disabled.
void TForm1::Button24Click()
{
    FData->RequireOpen();
    if (DBListView2->SelectedRows().Count() == 0) {
        Services().ShowMessage(QStringLiteral("You must select a file to continue"));
        return;
    }
    // Returns without a message when the list is closed or empty, even though rows are selected.
    if (!FData->sfileq->Active() || FData->sfileq->IsEmpty())
        return;
    // The reload flag is set and the lists are cleared before SelectedFiles is refilled.
    DCNeedsReload = true;
    ClearDCLists();
    addActiveFiles();
    SelectionMode = SelectedFiles.Count() == 1 ? QStringLiteral("single") : QStringLiteral("mult");
    // One file's custom values never reach another file.
    ClearCustomWorkingCopy();
    // A site whose Image value is non-null and non-zero uses the TabSheet6 page instead of the
    // custom schema page.
    const QVariant image = FData->sitess->Active() ? FData->sitess->Lookup(SiteField, CurrentSite, QStringLiteral("Image"))
                                                   : QVariant();
    const bool dublinCore = image.isValid() && !image.isNull() && image.toInt() != 0;
    // The key uses the first selected file, or an empty name when nothing was collected; only the
    // single-file branch uses it.
    const TSqlArgs key{{QStringLiteral("site"), CurrentSite}, {QStringLiteral("file"), SelectedFiles.Count() ? SelectedFiles[0] : QString()}};

    if (SelectionMode == QLatin1String("single")) {
        TWaitCursor wait;
        HTMLEditor1->setEnabled(true);
        for (QPushButton* b : {Button20, Button21, Button23, Button24})
            b->setEnabled(true);
        SaveKeywords1->setEnabled(true);
        SaveOptions1->setEnabled(true);
        Titlebox->clear();
        SetStatus(0, QStringLiteral("Working..."));
        // CurrentFile holds the quoted form of the path, while the title shows it unquoted.
        CurrentFile = Quoted(SelectedFiles[0]);
        setWindowTitle(QStringLiteral("Brevin - ") + CurrentSite + QStringLiteral(", File= ") + SelectedFiles[0]);
        FData->OpenSelection(*FData->descg,
                             QStringLiteral("SELECT Description FROM TagMain WHERE (\"Zazaza Site\" = :site AND \"Zazaza HTM File\" = :file)"),
                             key);
        FData->OpenSelection(*FData->descw,
                             QStringLiteral("SELECT * FROM TagKeyWords WHERE (\"Zazaza Site\" = :site AND \"Zazaza HTM File\" = :file)"),
                             key);
        FData->OpenSelection(*FData->tssq,
                             QStringLiteral("SELECT * FROM TagSettings WHERE (\"Zazaza Site\" = :site AND \"Zazaza HTM File\" = :file)"),
                             key);
        BindPagesToFileRows();
        ShowFileDescription();
        SetTabsVisible({TabSheet1, TabSheet12}, true);
        OpenDomainFiles();
        if (dublinCore) {
            SetTabsVisible({TabSheet6}, true);
            SetTabsVisible({CustomTab}, false);
            FData->schemaquery->Close();
            FData->daTable1->Close();
        } else {
            SetTabsVisible({TabSheet6}, false);
            SetTabsVisible({CustomTab}, true);
            FData->schemaquery->Close();
            FData->daTable1->Close();
            // Before the custom page is rebuilt, every Value in sctplate is set to NULL and no
            // schema is chosen, so values from the previous file do not remain.
            FData->RunStatement(*FData->schtagins, QStringLiteral("UPDATE sctplate SET Value = NULL"));
            FData->daTable1->Open();
            FillSchemaChooser();
            SetSchemaChoice(QString());
            Schemas().RefillSchemaQuery(SchemaChoice());
        }
        SetTabsVisible({TabSheet2, TabSheet3, TabSheet5, TabSheet12}, true);
        PageControl1->setCurrentWidget(TabSheet1);
        SetStatus(0, QStringLiteral("Ready"));
        SetStatus(2, QStringLiteral("F=OK"));
    } else {
        // The pages edit a working set: nothing typed now reaches one file's records.
        BindPagesToWorkingSet();
        OpenDomainFiles();
        // "MULT" takes the place of a file name in CurrentFile and in the window title.
        CurrentFile = QStringLiteral("MULT");
        SaveKeywords1->setEnabled(false);
        SaveOptions1->setEnabled(false);
        SetTabsVisible({TabSheet1, TabSheet2, TabSheet3, TabSheet12}, true);
        SetTabsVisible({TabSheet6}, dublinCore);
        SetTabsVisible({CustomTab}, !dublinCore);
        HTMLEditor1->setEnabled(false);
        SetTabsVisible({TabSheet5}, true);
        PageControl1->setCurrentWidget(TabSheet1);
        SetStatus(0, QStringLiteral("Ready"));
        SetStatus(2, QStringLiteral("F=OK"));
        setWindowTitle(QStringLiteral("Brevin - ") + CurrentSite + QStringLiteral(", File= ") + CurrentFile);
        Titlebox->clear();
    }
    // Read-on-select reads one file; with several selected there is nothing it could read.
    if (GetMetaTagsonFileSelect1->isChecked() && SelectionMode == QLatin1String("single"))
        xread();
}

void TForm1::xread() { ReadPageTags(TReadHtmlKind::All); }

// Runs the pointer configuration dialog for the current site and then reloads the pointer types.
void TForm1::PointerFileConfiguration1Click()
{
    FData->RequireOpen();
    {
        // The dialog is scoped so that it is destroyed before LoadFileTypes rereads TagSitePtrs,
        // which then picks up whatever was saved in it.
        TPtrConfigForm form(FData, ProgramDir, this);
        form.ShowForSite(CurrentSite);
        form.exec();
    }
    LoadFileTypes();
}
