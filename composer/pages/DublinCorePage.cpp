// Page "DCORE": the Dublin Core entries of the current file in six sub-pages. Each element
// shows its parallel lists (content, and modifier, scheme and web link where it has them);
// "+", "-" and a double click add, delete and edit entries through the element editor.
// The entries live in DcLists (the only store); the list boxes show it. "L-Def" and "W-Def"
// load and write the default entries ("dcdef.htm").
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dublincore/DcDefaults.h"
#include "composer/dublincore/DcFileRead.h"
#include "composer/dublincore/EditDCTagForm.h"
#include "composer/head/HeadExceptions.h"
#include "composer/reader/ReadHtmlCommand.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/Query.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The list-box name prefixes, in element order.
const char* const kPrefix[DcElementCount] = {"Title", "Subject", "Desc",   "Creator", "Publisher",
                                             "Contrib", "Date",  "Type",  "Format",  "Ident",
                                             "Relation", "Source", "Rights", "Lang", "Coverage"};
// Captions by column index: content, modifier, scheme, web link. The content column gets no
// caption.
const char* const kColumnCaption[4] = {"", "Modifier", "Scheme", "Web Link"};
// This note is shown at the foot of every sub-page.
const char* const kNote = "For New or Additional Values Click on the [+] Button";

// Describes one tab of PageControl2: its object name, tab caption, status-bar text, and the
// element indexes it holds.
struct TSubPage {
    const char* Name;
    const char* Caption;
    const char* Status;
    std::initializer_list<int> Elements; // in the order they stand on the page
};
// The order of these entries must match the six TabSheet fields in BuildDublinCorePage and the
// enter handlers chosen by tab index.
const TSubPage kSubPages[] = {
    {"TabSheet7", "1. Title, Subj.", "Dublin Core Title and Subject", {0, 1}},
    {"TabSheet8", "2. Desc, Creator", "Dublin Core Description and Creator", {2, 3}},
    {"TabSheet15", "3. Pub, Contributor", "Dublin Core Publisher and Contributor", {5, 4}},
    {"TabSheet16", "4. Date, Type, Fmt, Id", "Dublin Core Date, Type, Format and Identifier", {6, 7, 8, 9}},
    {"TabSheet17", "5. Relation, Source, Rights", "Dublin Core Relation, Source and Rights", {10, 11, 12}},
    {"TabSheet18", "6. Lang, Coverage", "Dublin Core Language and Coverage", {13, 14}},
};

// Both the list boxes and the +/- buttons store an int under this property name, and the handlers
// decode it back to an element index.
const char* const TagProperty = "Tag";

// A null control gives 0. Every decoder turns 0 into element -1 (0/100-1, (0+1)/2-1 and 0/2-1), so
// the handlers return early.
int TagOf(const QObject* control) { return control ? control->property(TagProperty).toInt() : 0; }

// Columns 0 to 2 map to content, modifier and scheme; any other column, including 3, gives the web
// link.
QString ColumnValue(const TDcEntry& entry, int column)
{
    switch (column) {
    case 0: return entry.Content;
    case 1: return entry.Modifier;
    case 2: return entry.Scheme;
    default: return entry.WebLink;
    }
}

// The content column always exists; the other three depend on the element's flags.
bool HasColumn(int element, int column)
{
    const TDcElementInfo& info = DcElement(element);
    return column == 0 || (column == 1 && info.HasModifier) || (column == 2 && info.HasScheme) || (column == 3 && info.HasWebLink);
}

// The list's tag: 100k for the content, then 100k + 1 upward for the modifier, scheme and
// web link the element has; Date numbers its scheme 701 and its modifier 702.
int ListTag(int element, int column)
{
    // Only the columns present are counted, so numbers stay packed: an element with a modifier and
    // a web link but no scheme gets 100k+1 and 100k+2. Every tag of element index e stays in the
    // 100s of e+1, including 701 and 702, so tag/100-1 gives the element back.
    const int k = element + 1;
    if (column == 0)
        return 100 * k;
    if (QLatin1String(DcElement(element).Name) == QLatin1String("Date"))
        return column == 2 ? 701 : 702;
    int n = 0;
    for (int c = 1; c <= column; ++c)
        if (HasColumn(element, c))
            ++n;
    return 100 * k + n;
}

// The name is the element prefix, "ListBox" and the column letter; for example, element 0 in
// column 0 becomes "TitleListBoxC".
QString ListName(int element, int column)
{
    static const char letters[] = {'C', 'M', 'S', 'W'};
    QChar letter = QLatin1Char(letters[column]);
    if (column == 1 && element == DcElementIndex(QStringLiteral("Identifier")))
        letter = QLatin1Char('m'); // the identifier's modifier list is spelled so
    return QLatin1String(kPrefix[element]) + QStringLiteral("ListBox") + letter;
}

// Tooltip of an element's "-" button: Language and Coverage speak of the current record, every
// other element of the selected item.
QString DeleteHint(int element)
{
    const QString name = QLatin1String(DcElement(element).Name);
    if (name == QLatin1String("Language"))
        return QStringLiteral("Delet Current Record");
    if (name == QLatin1String("Coverage"))
        return QStringLiteral("Delete Current Record");
    return QStringLiteral("Delete Selected Item");
}
}

// Builds PageControl2 in TabSheet6 from kSubPages: one group box per element with a list per
// present column and +/- buttons. The lists are registered in DcListBoxes, which RefreshDcLists
// and the click handlers need, so this must run before them.
void TForm1::BuildDublinCorePage()
{
    auto* pageLayout = new QVBoxLayout(TabSheet6);
    PageControl2 = new QTabWidget(TabSheet6);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    pageLayout->addWidget(PageControl2);
    // Pointers to the six TabSheet fields in kSubPages order, so each new sheet is stored into the
    // matching field as it is built.
    QWidget** sheets[] = {&TabSheet7, &TabSheet8, &TabSheet15, &TabSheet16, &TabSheet17, &TabSheet18};
    int s = 0;
    for (const TSubPage& sub : kSubPages) {
        auto* sheet = new QWidget(PageControl2);
        sheet->setObjectName(QLatin1String(sub.Name));
        PageControl2->addTab(sheet, QLatin1String(sub.Caption));
        *sheets[s++] = sheet;
        auto* sheetLayout = new QVBoxLayout(sheet);
        // Holds the open row layout between the Type group and the Format group.
        QHBoxLayout* row = nullptr;
        for (int element : sub.Elements) {
            const TDcElementInfo& info = DcElement(element);
            auto* group = new QGroupBox(u' ' + QLatin1String(info.Name) + u' ', sheet);
            group->setObjectName(QLatin1String(kPrefix[element]) + QStringLiteral("GroupBox"));
            auto* grid = new QGridLayout(group);
            grid->setVerticalSpacing(2);
            int col = 0;
            // col counts only the columns present, so labels and lists sit side by side and the
            // buttons take the next free grid column.
            for (int c = 0; c < 4; ++c) {
                if (!HasColumn(element, c))
                    continue;
                grid->addWidget(new QLabel(QLatin1String(kColumnCaption[c]), group), 0, col);
                auto* list = new QListWidget(group);
                list->setObjectName(ListName(element, c));
                list->setProperty(TagProperty, ListTag(element, c));
                list->setMinimumHeight(48);
                grid->addWidget(list, 1, col);
                grid->setColumnStretch(col, c == 0 ? 3 : 2);
                // Missing columns leave their DcListBoxes slot null, and RefreshDcLists and
                // TitleListBoxCClick skip null slots.
                DcListBoxes[size_t(element)][size_t(c)] = list;
                // While FDcSyncing is set, RefreshDcLists or TitleListBoxCClick is moving the rows
                // itself, so the handler stays quiet instead of syncing again.
                connect(list, &QListWidget::currentRowChanged, this, [this, list] {
                    if (!FDcSyncing)
                        RunCommand([this, list] { TitleListBoxCClick(list); });
                });
                // Only the content list opens the editor on a double click.
                if (c == 0)
                    connect(list, &QListWidget::itemDoubleClicked, this,
                            [this, list] { RunCommand([this, list] { TitleListBoxCDblClick(list); }); });
                ++col;
            }
            auto* buttons = new QVBoxLayout();
            auto* add = new QPushButton(QStringLiteral("+"), group);
            add->setObjectName(QLatin1String(kPrefix[element]) + QStringLiteral("AddButton"));
            add->setToolTip(QStringLiteral("Add Item"));
            // Add gets the odd tag and Delete the even one. For element 3, Add is 7 and Delete is
            // 8; Button56Click computes (7+1)/2-1 = 3 and Button55Click computes 8/2-1 = 3.
            add->setProperty(TagProperty, 2 * (element + 1) - 1);
            auto* del = new QPushButton(QStringLiteral("-"), group);
            del->setObjectName(QLatin1String(kPrefix[element]) + QStringLiteral("DeleteButton"));
            del->setToolTip(DeleteHint(element));
            del->setProperty(TagProperty, 2 * (element + 1));
            for (QPushButton* b : {add, del}) {
                // Both buttons get the same width: one "+" plus 24 pixels.
                b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("+")) + 24);
                buttons->addWidget(b);
            }
            buttons->addStretch(1);
            grid->addLayout(buttons, 1, col);
            connect(add, &QPushButton::clicked, this, [this, add] { RunCommand([this, add] { Button56Click(add); }); });
            connect(del, &QPushButton::clicked, this, [this, del] { RunCommand([this, del] { Button55Click(del); }); });
            // Type and Format are small: they share one row.
            const QString name = QLatin1String(info.Name);
            // Type opens a row with stretch 1. Format joins it with stretch 2 only if a row is
            // open, which closes that row; a Format with no Type before it gets a line of its own.
            if (name == QLatin1String("Type")) {
                row = new QHBoxLayout();
                row->addWidget(group, 1);
                sheetLayout->addLayout(row, 1);
            } else if (name == QLatin1String("Format") && row) {
                row->addWidget(group, 2);
                row = nullptr;
            } else {
                sheetLayout->addWidget(group, 1);
            }
        }
        auto* foot = new QHBoxLayout();
        auto* note = new QLabel(QLatin1String(kNote), sheet);
        note->setObjectName(QLatin1String(sub.Name) + QStringLiteral("Note"));
        foot->addWidget(note, 1);
        // This holds only on the last sub-page, since its field was filled earlier in this pass.
        // Button68 and Button69 are created there and connected after the loop.
        if (sheet == TabSheet18) {
            Button68 = new QPushButton(QStringLiteral("L-Def"), sheet);
            Button68->setObjectName(QStringLiteral("Button68"));
            Button68->setToolTip(QStringLiteral("Load Default Values"));
            Button69 = new QPushButton(QStringLiteral("W-Def"), sheet);
            Button69->setObjectName(QStringLiteral("Button69"));
            Button69->setToolTip(QStringLiteral("Write Current Values as Default"));
            foot->addWidget(Button68);
            foot->addWidget(Button69);
        }
        sheetLayout->addLayout(foot);
    }
    connect(Button68, &QPushButton::clicked, this, [this] { RunCommand([this] { Button68Click(); }); });
    connect(Button69, &QPushButton::clicked, this, [this] { RunCommand([this] { Button69Click(); }); });
    // Sub-page switches call the enter handlers directly, without RunCommand; an index outside 0
    // to 5, such as -1, does nothing.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        void (TForm1::*enter[])() = {&TForm1::TabSheet7Enter,  &TForm1::TabSheet8Enter,  &TForm1::TabSheet15Enter,
                                      &TForm1::TabSheet16Enter, &TForm1::TabSheet17Enter, &TForm1::TabSheet18Enter};
        if (index >= 0 && index < 6)
            (this->*enter[index])();
    });
    // This is a second slot on the main tab switch, next to PageChanged, that reacts only to
    // TabSheet6.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet6)
            RunCommand([this] { TabSheet6Enter(); });
    });
}

// Each sub-page puts its kSubPages Status text in slot 3.
void TForm1::TabSheet7Enter() { SetStatus(3, QLatin1String(kSubPages[0].Status)); }
void TForm1::TabSheet8Enter() { SetStatus(3, QLatin1String(kSubPages[1].Status)); }
void TForm1::TabSheet15Enter() { SetStatus(3, QLatin1String(kSubPages[2].Status)); }
void TForm1::TabSheet16Enter() { SetStatus(3, QLatin1String(kSubPages[3].Status)); }
void TForm1::TabSheet17Enter() { SetStatus(3, QLatin1String(kSubPages[4].Status)); }
void TForm1::TabSheet18Enter() { SetStatus(3, QLatin1String(kSubPages[5].Status)); }

// Rebuilds the list boxes from DcLists, the only store; a negative element means all elements.
// Each list gets one item per entry, so row i is the same entry in every list of an element.
void TForm1::RefreshDcLists(int element)
{
    // The previous flag is restored rather than cleared, so a call made during a sync keeps the
    // sync guard in place.
    const bool wasSyncing = FDcSyncing;
    FDcSyncing = true;
    for (int e = 0; e < DcElementCount; ++e) {
        if (element >= 0 && e != element)
            continue;
        for (int c = 0; c < 4; ++c) {
            QListWidget* list = DcListBoxes[size_t(e)][size_t(c)];
            if (!list)
                continue;
            const int row = list->currentRow();
            list->clear();
            QStringList items;
            items.reserve(DcLists.Entries[e].size());
            for (const TDcEntry& entry : DcLists.Entries[e])
                items << ColumnValue(entry, c);
            list->addItems(items);
            // The old row is kept while it still exists; for example, row 4 in a list cut down to
            // 3 entries leaves no row selected.
            if (row >= 0 && row < list->count())
                list->setCurrentRow(row);
        }
    }
    FDcSyncing = wasSyncing;
}

// Empties the store first and then the lists, so both end up empty together.
void TForm1::ClearDCLists()
{
    DcLists.ClearDCLists();
    RefreshDcLists();
}

void TForm1::TitleListBoxCClick(QObject* sender)
{
    const auto* clicked = qobject_cast<QListWidget*>(sender);
    const int element = TagOf(sender) / 100 - 1;
    if (!clicked || element < 0 || element >= DcElementCount)
        return;
    // The clicked list's row is copied to its sibling lists, so all columns point at the same
    // entry.
    const int row = clicked->currentRow();
    FDcSyncing = true;
    for (QListWidget* list : DcListBoxes[size_t(element)])
        if (list && list != clicked)
            list->setCurrentRow(row);
    // The flag is cleared, not restored.
    FDcSyncing = false;
}

void TForm1::Button56Click(QObject* sender)
{
    FData->RequireOpen(); // the editor offers the lookup tables
    // Decodes the odd Add tag to the element index. The editor opens in add mode with every field
    // empty, and nothing changes unless it is accepted.
    const int element = (TagOf(sender) + 1) / 2 - 1;
    if (element < 0 || element >= DcElementCount)
        return;
    TEditDCTagForm editor(this);
    editor.SetEditMode(TEditDCTagForm::emAdd);
    editor.SetElement(QLatin1String(DcElement(element).Name));
    editor.SetContent(QString());
    editor.SetModifier(QString());
    editor.SetScheme(QString());
    editor.SetWebLink(QString());
    if (editor.exec() != QDialog::Accepted)
        return;
    DcLists.Add(element, {editor.GetContent(), editor.GetModifier(), editor.GetScheme(), editor.GetWebLink()});
    RefreshDcLists(element);
    // The new entry's row is taken as the last row of the element's store.
    const int row = int(DcLists.Entries[element].size()) - 1;
    // This row change runs with FDcSyncing clear, so the currentRowChanged handler moves the
    // sibling lists too.
    if (QListWidget* content = DcListBoxes[size_t(element)][0]) {
        content->setCurrentRow(row); // the row follows in every list of the element
    }
}

void TForm1::TitleListBoxCDblClick(QObject* sender)
{
    auto* content = qobject_cast<QListWidget*>(sender);
    const int element = TagOf(sender) / 100 - 1;
    if (!content || element < 0 || element >= DcElementCount)
        return;
    const int row = content->currentRow();
    // No selected row, or a row past the store, means nothing to edit.
    if (row < 0 || row >= DcLists.Entries[element].size())
        return;
    // The database check comes after the row check, so a double click on an empty list needs no
    // open database.
    FData->RequireOpen();
    const TDcEntry entry = DcLists.Entries[element][row];
    TEditDCTagForm editor(this);
    editor.SetEditMode(TEditDCTagForm::emEdit);
    editor.SetElement(QLatin1String(DcElement(element).Name));
    const TDcElementInfo& info = DcElement(element);
    editor.SetContent(entry.Content);
    // Columns the element lacks are passed empty, and the ones it has are passed trimmed.
    editor.SetModifier(info.HasModifier ? entry.Modifier.trimmed() : QString());
    editor.SetScheme(info.HasScheme ? entry.Scheme.trimmed() : QString());
    editor.SetWebLink(info.HasWebLink ? entry.WebLink.trimmed() : QString());
    if (editor.exec() != QDialog::Accepted)
        return;
    // The edited values replace the entry at the same row.
    DcLists.Replace(element, row, {editor.GetContent(), editor.GetModifier(), editor.GetScheme(), editor.GetWebLink()});
    RefreshDcLists(element);
}

// Returns true only when the user answers Yes.
bool TForm1::ConfirmDeleteDCElement(const QString& element)
{
    return Services().MessageDlg(QStringLiteral("Delete the Current %1 Element?").arg(element), TMsgDlgType::mtConfirmation,
                                 mbYesNo)
        == mrYes;
}

void TForm1::Button55Click(QObject* sender)
{
    // Decodes the even Delete tag to the element index; the row comes from the content list, which
    // the other lists of the element follow.
    const int element = TagOf(sender) / 2 - 1;
    if (element < 0 || element >= DcElementCount)
        return;
    QListWidget* content = DcListBoxes[size_t(element)][0];
    const int row = content ? content->currentRow() : -1;
    if (row < 0 || row >= DcLists.Entries[element].size())
        return; // nothing selected: nothing to delete
    if (!ConfirmDeleteDCElement(QLatin1String(DcElement(element).Name)))
        return;
    DcLists.Remove(element, row);
    RefreshDcLists(element);
}

// Reads the Dublin Core entries of the first selected file into DcLists, at most once each time
// DCNeedsReload is set.
void TForm1::TabSheet6Enter()
{
    FData->RequireOpen();
    // 1-2. Something to read, once per file selection.
    if (CurrentFile.isEmpty()) {
        Services().ErrorBox(QStringLiteral("No File Selected."));
        return;
    }
    if (!DCNeedsReload)
        return;
    // The flag is cleared before the multiple-file check and the read, so a refused or failed read
    // is not retried until something sets it again.
    DCNeedsReload = false;
    // A CurrentFile of "MULT", in any letter case, marks a multiple-file selection.
    if (CurrentFile.toUpper() == QLatin1String("MULT")) {
        Services().ErrorBox(QStringLiteral("Cannot Perform Action on Multiple Files."));
        return;
    }
    // 3. Status.
    PageControl2->setCurrentIndex(0);
    // The path is the first selected file, or empty if none is selected.
    const QString path = SelectedFiles.Count() > 0 ? SelectedFiles[0] : QString();
    SetStatus(0, QStringLiteral("Working"));
    bool ok = false;
    // finish runs after success, after a caught read error and after an escaping exception. With
    // withResult false, only the status, the lists and the file query are put right, and no result
    // text is shown.
    auto finish = [this, &ok](bool withResult) {
        // 6. Also after an error: the state, the file query, the result.
        SetStatus(0, QStringLiteral("Ready"));
        RefreshDcLists();
        TQuery* files = FData->sfileq;
        // A pending edit or insert on sfileq is posted and, if the query can be modified, put back
        // into edit mode.
        if (files->Active() && (files->State() == dsEdit || files->State() == dsInsert)) {
            files->Post();
            if (files->CanModify())
                files->Edit();
        }
        if (!withResult)
            return;
        if (ok) {
            SetStatus(3, QLatin1String(ReadHtmlTexts::Success));
            SetStatus(3, QStringLiteral("Dublin Core meta data set"));
        } else {
            SetStatus(3, QLatin1String(ReadHtmlTexts::Failed));
        }
    };
    // The inner catches turn the known read errors into messages and leave ok false. Anything else
    // reaches catch (...), which runs finish(false) and rethrows.
    try {
        TWaitCursor wait;
        SetStatus(3, QStringLiteral("Loading Dublin Core Elements from ") + path);
        Services().ProcessMessages();
        // 4. Load, shape and read.
        const TTagSources values = CurrentTagSources();
        // DcLists is emptied first, so the lists that finish shows hold only what this read put
        // in, also after a caught error.
        DcLists.ClearDCLists();
        try {
            // Each progress text goes to slot 3, and ProcessMessages lets the window repaint
            // during the read.
            ReadDcFile(path, DcLists, values.KeyWords, values.Description, [this](const QString& text) {
                SetStatus(3, text);
                Services().ProcessMessages();
            });
            ok = true;
        } catch (const EInvalidHTMLFile& e) {
            Services().ShowMessage(e.Message());
        } catch (const EInvalidMetaTag& e) {
            Services().ShowMessage(e.Message());
        } catch (const ENoFile& e) {
            Services().ShowMessage(e.Message());
        } catch (const EInOutError&) {
            Services().ErrorBox(QStringLiteral("File : ") + path + QStringLiteral(" Could Not be Opened\n")
                                + QStringLiteral("Check to Make Sure File Exists and update list accordingly."));
        }
    } catch (...) {
        finish(false);
        throw;
    }
    finish(true);
}

void TForm1::Button68Click()
{
    // The defaults are read as the current file would be; the file list and the current
    // file are the user's again afterwards.
    FData->RequireOpen();
    // Records whether a first entry existed and what it was, so it can be put back exactly.
    const bool hadFirst = SelectedFiles.Count() > 0;
    const QString first = hadFirst ? SelectedFiles[0] : QString();
    const QString current = CurrentFile;
    // The destructor runs on every exit, including an exception from TabSheet6Enter. It puts back
    // entry 0 or removes the added defaults path, and restores CurrentFile.
    struct TRestore {
        TForm1& form;
        bool hadFirst;
        QString first, current;
        ~TRestore()
        {
            if (hadFirst)
                form.SelectedFiles.SetStrings(0, first);
            else if (form.SelectedFiles.Count() > 0)
                form.SelectedFiles.Delete(0);
            form.CurrentFile = current;
        }
    } restore{*this, hadFirst, first, current};
    const QString defaults = DcDefaultsPath();
    // The defaults path takes slot 0 because TabSheet6Enter reads SelectedFiles[0].
    if (hadFirst)
        SelectedFiles.SetStrings(0, defaults);
    else
        SelectedFiles.Add(defaults);
    // CurrentFile is not changed here, so TabSheet6Enter loads the defaults only when a single
    // file is current; with an empty or "MULT" CurrentFile it shows its error instead.
    DCNeedsReload = true;
    ClearDCLists();
    TabSheet6Enter();
}

// Builds an update request from the current request and DcLists, and switches SelectedFiles and
// CurrentFile to the request's for the run. TagLines shows the request's Dublin Core tag lines and
// is not put back afterwards.
void TForm1::Button69Click()
{
    FData->RequireOpen();
    TStringList files;
    // A copy is made because SelectedFiles is cleared below. files is declared before restore, so
    // it still exists when restore's destructor copies it back.
    files.Assign(SelectedFiles);
    const QString current = CurrentFile;
    struct TRestore {
        TForm1& form;
        TStringList& files;
        QString current;
        ~TRestore()
        {
            form.SelectedFiles.Assign(files);
            form.CurrentFile = current;
        }
    } restore{*this, files, current};
    const TUpdateRequest request = DcDefaultsRequest(CurrentUpdateRequest(), DcLists);
    SelectedFiles.Clear();
    for (const QString& f : request.SelectedFiles)
        SelectedFiles.Add(f);
    CurrentFile = request.CurrentFile;
    TagLines->setPlainText(request.Tags.DCTagList.join(QLatin1Char('\n')));
    RunUpdateRequest(request);
}
