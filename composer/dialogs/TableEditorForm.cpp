/*
 * A table-picker dialog. Six toolbar buttons each show one table in the shared grid and navigator.
 * Three more open sub-windows for the current site's default tags, default keywords and Dublin
 * Core elements. Every table switch, sub-window and close first posts any pending edit on all the
 * queries, and stops if a post fails. The queries are created in the constructor; the two
 * site-bound ones get their SQL only on the first show.
 */
#include "composer/dialogs/TableEditorForm.h"
#include "composer/dublincore/DCTblEditor.h"
#include "controls/grid/DBGrid.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/recordview/RecordViewDialog.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "layout/LxToolbar.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The caption put back after each sub-window closes.
const QString SelectCaption = QStringLiteral("Brevin Table Editor - Select a table");
// The site value meaning no site is chosen; FormShow compares against it exactly.
const QString NotSelected = QStringLiteral("Not Selected");

QToolButton* ToolbarButton(QWidget* toolbar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(toolbar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // Buttons are at least 60 by 22, so short captions stay easy to click.
    b->resize(b->sizeHint().expandedTo(QSize(60, 22)));
    return b;
}

// The window's caption while a sub-window runs; "Select a table" again afterwards, also when
// the sub-window fails.
class TCaptionScope {
public:
    TCaptionScope(QWidget* window, const QString& caption) : FWindow(window) { FWindow->setWindowTitle(caption); }
    // Runs during stack unwinding too, so the caption is restored when Execute or exec throws. It
    // restores the select caption, not the earlier title: after "Ratings" was shown, the caption
    // ends as "Select a table".
    ~TCaptionScope() { FWindow->setWindowTitle(SelectCaption); }
    TCaptionScope(const TCaptionScope&) = delete;
    TCaptionScope& operator=(const TCaptionScope&) = delete;

private:
    QWidget* FWindow;
};

// A closed data set counts as not editing, so PostEdits skips it.
bool Editing(const TDataSet* ds) { return ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert); }
}

TForm3::TForm3(const QString& currentSite, QWidget* parent) : QDialog(parent), FCurrentSite(currentSite)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Brevin Tables - Select a Table to Edit"));
    // Removes the title bar's context-help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(900, 460);

    Toolbar = new TLxToolbar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    SBotTextButton = ToolbarButton(Toolbar, "SBotTextButton", QStringLiteral("S-Bot Text"));
    SiteClassButton = ToolbarButton(Toolbar, "SiteClassButton", QStringLiteral("Site Class"));
    RatingsButton = ToolbarButton(Toolbar, "RatingsButton", QStringLiteral("Ratings"));
    KeyWordsButton = ToolbarButton(Toolbar, "KeyWordsButton", QStringLiteral("Key Words"));
    DistributionButton = ToolbarButton(Toolbar, "DistributionButton", QStringLiteral("Distribution"));
    DefaultTagsButton = ToolbarButton(Toolbar, "DefaultTagsButton", QStringLiteral("Default Tags"));
    DublinCoreButton = ToolbarButton(Toolbar, "DublinCoreButton", QStringLiteral("Dublin Core"));
    DefaultKeyWordsButton = ToolbarButton(Toolbar, "DefaultKeyWordsButton", QStringLiteral("Default key words"));
    CloseButton = ToolbarButton(Toolbar, "CloseButton", QStringLiteral("Close"));
    HelpButton = ToolbarButton(Toolbar, "HelpButton", QStringLiteral("Help"));
    CustomButton = ToolbarButton(Toolbar, "CustomButton", QStringLiteral("Custom"));

    tabnav = new TdaDBNavigator(this);
    tabnav->setObjectName(QStringLiteral("tabnav"));
    tabnav->SetNavButtonStyles(StandardNavStyles);
    tabnav->SetShowHint(true);
    tabgrd = new TdaDBGrid(this);
    tabgrd->setObjectName(QStringLiteral("tabgrd"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Toolbar);
    layout->addWidget(tabnav, 0, Qt::AlignLeft);
    layout->addWidget(tabgrd, 1);

    // Each entry gives the button, the query name (the data source is this name plus "src"), the
    // SQL, the live flag and the caption. The Schemas query is not requested live, and ShowTable
    // sets the grid read-only whenever CanModify is false.
    const struct {
        QToolButton* button;
        const char* query;
        const char* sql;
        bool live;
        const char* caption;
    } tables[] = {
        {SBotTextButton, "sbotq", "Select * from tagrtext", true, "Brevin Table Editor - Search Robot Text"},
        {SiteClassButton, "siteclassq", "Select * from tagsiteclass", true, "Brevin Table Editor - Site Class"},
        {RatingsButton, "ratingsq", "Select * from tagrattext", true, "Brevin Table Editor - Ratings"},
        {KeyWordsButton, "keywordsq", "Select * from Keywordlist", true, "Brevin Table Editor - Key Words"},
        {DistributionButton, "distq", "Select * from tagdist", true, "Brevin Table Editor - Page Distribution"},
        {CustomButton, "customq", "Select * from SCTPLATE", false, "Brevin Table Editor - Schemas"},
    };
    for (const auto& t : tables) {
        TTableChoice choice;
        choice.Button = t.button;
        choice.Query = MakeQuery(t.query, QString::fromLatin1(t.sql), t.live);
        choice.Source = new TdaDataSource(this);
        choice.Source->setObjectName(QString::fromLatin1(t.query) + QStringLiteral("src"));
        choice.Source->SetDataSet(choice.Query);
        choice.Caption = QString::fromLatin1(t.caption);
        FTables.push_back(choice);
    }
    for (int i = 0; i < int(FTables.size()); ++i)
        connect(FTables[size_t(i)].Button, &QToolButton::clicked, this, [this, i] { RunCommand([this, i] { ShowTable(i); }); });

    // Created without SQL; FormShow gives them the site-filtered text. With no site chosen they
    // never get any, and their buttons are disabled.
    deftagset = MakeQuery("deftagset", QString(), true);
    kwset = MakeQuery("kwset", QString(), true);
    deftagsrc = new TdaDataSource(this);
    deftagsrc->setObjectName(QStringLiteral("deftagsrc"));
    deftagsrc->SetDataSet(deftagset);
    kwsrc = new TdaDataSource(this);
    kwsrc->setObjectName(QStringLiteral("kwsrc"));
    kwsrc->SetDataSet(kwset);
    defsettings = MakeRecordView("defsettings", deftagsrc, DefSettingsSelected(), QStringLiteral("Default Tags"));
    defkeys = MakeRecordView("defkeys", kwsrc, DefKeysSelected(),
                             QStringLiteral("Keyword and Descriptions Defaults for active site"));

    connect(DefaultTagsButton, &QToolButton::clicked, this, [this] { RunCommand([this] { DefaultTagsClick(); }); });
    connect(DefaultKeyWordsButton, &QToolButton::clicked, this, [this] { RunCommand([this] { DefaultKeyWordsClick(); }); });
    connect(DublinCoreButton, &QToolButton::clicked, this, [this] { RunCommand([this] { DublinCoreClick(); }); });
    connect(CloseButton, &QToolButton::clicked, this, [this] { RunCommand([this] { CloseClick(); }); });
    connect(HelpButton, &QToolButton::clicked, this, [] { Services().ShowHelp(14); });
}

TForm3::~TForm3()
{
    // The grid, the navigator and the record views let go of their data before the queries
    // close.
    tabgrd->SetDataSource(nullptr);
    tabnav->SetDataSource(nullptr);
    defsettings->SetDataSource(nullptr);
    defkeys->SetDataSource(nullptr);
    // Pending edits are not posted here; CloseClick and reject do that.
    for (const TTableChoice& t : FTables)
        t.Query->Close();
    deftagset->Close();
    kwset->Close();
}

TdaQuery* TForm3::MakeQuery(const char* name, const QString& sql, bool live)
{
    auto* q = new TdaQuery(this);
    q->SetName(QString::fromLatin1(name));
    q->SetSessionName(QStringLiteral("ZazazaSession"));
    q->SetDatabaseName(QStringLiteral("zazaza"));
    // SQL is added only when given, so the site queries start with an empty statement.
    if (!sql.isEmpty())
        q->SQL().Add(sql);
    q->SetRequestLive(live);
    return q;
}

TStringList TForm3::DefSettingsSelected()
{
    TStringList list;
    for (const char* line : {"Generator\t50\tGenerator", "Sbots\t20\tSearch bots", "Rating\t30\tRating",
                             "Distribution\t30\tDistribution", "Copyright\t50\tCopyright", "Author\t50\tAuthor",
                             "Site Classification\t50\tSite Classification", "Language\t50\tLanguage",
                             "Replyto\t40\tReplyto", "refresh\t50\tRefresh", "Expires\t50\tExpires", "RSAC\t255\tRSAC",
                             "SSURF\t255\tSSURF", "WEBURBIA\t255\tWEBURBIA", "LINK\t255\tLINK Help",
                             "REL\t255\tLink Contents"})
        list.Add(QString::fromLatin1(line));
    return list;
}

TStringList TForm3::DefKeysSelected()
{
    TStringList list;
    // Yields 11 entries: "Key Word 1" to "Key Word 10", each in the same three-part tab-separated
    // form, then Description.
    for (int i = 1; i <= 10; ++i)
        list.Add(QStringLiteral("Key Word %1\t255\tKey Word %1").arg(i));
    list.Add(QStringLiteral("Description\t255\tDescription"));
    return list;
}

void TForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only, so showing the dialog again does not reopen the site
    // queries.
    if (!FShown) {
        FShown = true;
        RunCommand([this] { FormShow(); });
    }
}

void TForm3::FormShow()
{
    // With no site chosen, the three site-bound buttons are disabled and the site queries stay
    // unopened. Dublin Core stays enabled otherwise.
    if (FCurrentSite == NotSelected) {
        for (QToolButton* b : {DefaultTagsButton, DefaultKeyWordsButton, DublinCoreButton})
            b->setEnabled(false);
        return;
    }
    TWaitCursor wait;
    // Each open failure is shown and the next query is still tried. The buttons are enabled even
    // after a failure; the click handlers then try Open again.
    const auto open = [this](TdaQuery* q, const QString& sql) {
        q->Close();
        q->SQL().Clear();
        q->SQL().Add(sql);
        q->ParamByName(QStringLiteral("site")).SetValue(FCurrentSite);
        try {
            q->Open();
        } catch (const EDatabaseError& e) {
            Services().ErrorBox(e.Message());
        }
    };
    open(deftagset, QStringLiteral("SELECT * FROM DefaultTagSettings WHERE (\"Zazaza Site\" = :site)"));
    DefaultTagsButton->setEnabled(true);
    DefaultKeyWordsButton->setEnabled(true);
    open(kwset, QStringLiteral("SELECT * FROM DefaultKeySettings WHERE (\"Zazaza Site\" = :site)"));
}

// Posts in a fixed order: the six tables, then the default tags, then the keywords. The first
// failure is shown and the rest stay unposted. For example, a failure on Ratings leaves
// Distribution, the tags and the keywords pending, and the false result keeps the caller where it
// is.
bool TForm3::PostEdits()
{
    std::vector<TDataSet*> sets;
    for (const TTableChoice& t : FTables)
        sets.push_back(t.Query);
    sets.push_back(deftagset);
    sets.push_back(kwset);
    for (TDataSet* ds : sets) {
        if (!Editing(ds))
            continue;
        try {
            ds->Post();
        } catch (const EDatabaseError& e) {
            Services().ErrorBox(e.Message());
            return false;
        }
    }
    return true;
}

void TForm3::ShowTable(int index)
{
    const TTableChoice& t = FTables.at(size_t(index));
    if (!PostEdits())
        return;
    // The chosen query is reopened even when it is already shown, so the grid shows fresh data;
    // its pending edit was posted above.
    t.Query->Close();
    t.Query->Open();
    setWindowTitle(t.Caption);
    tabgrd->SetReadOnly(!t.Query->CanModify());
    tabgrd->SetDataSource(t.Source);
    tabnav->SetDataSource(t.Source);
}

TdaRecordViewDialog* TForm3::MakeRecordView(const char* name, TdaDataSource* source, const TStringList& selected,
                                            const QString& caption)
{
    auto* d = new TdaRecordViewDialog(this);
    d->SetName(QString::fromLatin1(name));
    d->Caption = caption;
    d->Selected = selected;
    d->SetDataSource(source);
    return d;
}

void TForm3::DefaultTagsClick()
{
    // Opens on demand, since FormShow may have failed to open the query.
    if (!PostEdits())
        return;
    if (!deftagset->Active())
        deftagset->Open();
    const TCaptionScope caption(this, QStringLiteral("Brevin Table Editor - Default Tag Settings"));
    defsettings->Execute();
}

void TForm3::DefaultKeyWordsClick()
{
    if (!PostEdits())
        return;
    if (!kwset->Active())
        kwset->Open();
    const TCaptionScope caption(this, QStringLiteral("Brevin Table Editor - Default Key Settings"));
    defkeys->Execute();
}

void TForm3::DublinCoreClick()
{
    if (!PostEdits())
        return;
    const TCaptionScope caption(this, QStringLiteral("Brevin Table Editor - Dublin Core Elements"));
    std::unique_ptr<TDCTblEditor> editor;
    {
        // The wait cursor covers only the editor's construction; exec runs with the normal cursor.
        // The editor is destroyed before the caption scope restores the title.
        TWaitCursor wait;
        editor = std::make_unique<TDCTblEditor>(this);
    }
    editor->exec();
}

void TForm3::CloseClick()
{
    // A failed post keeps the dialog open, with the error already shown.
    if (PostEdits())
        accept();
}

void TForm3::reject()
{
    // Escape and the close box keep what was typed, as "Close" does.
    if (PostEdits())
        QDialog::reject();
}
