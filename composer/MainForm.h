#pragma once
// The main window: page control with the nine work pages, status bar, main menu and the two
// list pop-up menus, the settings read at start and saved on request, and the state every
// page shares (current site and file, selection, pointer folder, schema and admin flags).
#include "platform/StringList.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <memory>

#include "composer/dublincore/DcElements.h"
#include "composer/writer/TagComposer.h"
#include "composer/writer/UpdateRun.h"
#include "platform/Command.h"

#include <array>

class QAction;
class QPlainTextEdit;
class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TdaDataSource;
class TdaDBEdit;
class TdaDBGrid;
class TdaDBLookupCombo;
class QLineEdit;
class TDBListColumn;
class TDBListView;
class TForm4;
class TImageList;
class TMainData;
class TMainStatusBar;
class TRadioGroup;
class TSpellDlg;
class TLxToolbar;
class QToolButton;
class TSchemaCommands;
class TDBEnterEdit;
class TdaLookupDialog;
class TdaLookupDlg;
class QGroupBox;
class TMultiFileSet;
struct TKeywordGeneratorRun;
enum class TReadHtmlKind;
struct TOptionTexts;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate. `htmlEditor` is the shared HTML editor / log
    // window (may be set later with SetHtmlEditor).
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void SetHtmlEditor(TForm4* editor);
    TForm4* HtmlEditor() const;
    // Opens the webmaster toolkit modally; set by the program's start (the toolkit sits
    // beside this window's library). Tools > "Webmasters Toolkit" is enabled once it is set.
    void SetWebmastersToolkit(std::function<void(QWidget* owner)> opener);
    void WebmastersToolkit1Click();
    TMainData* Data() const { return FData; }

    // --- State shared by the pages ---
    QString ProgramDir;
    QString CurrentSite;
    QString CurrentFile;
    QString SelectionMode;
    QString PointerFolder;
    TStringList SelectedFiles;
    TStringList PointerPaths;
    TStringList PointerBodyTags;
    QString LastSchema;
    bool AdminAllowed = false;
    bool DCNeedsReload = false;
    TStringList TagList;

    // --- Components, named as on the stored form ---
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet4 = nullptr;     // "1. Select Domain"
    QWidget* FileSelection = nullptr; // "2. Select File"
    QWidget* TabSheet1 = nullptr;     // "3. Key Words && Desc"
    QWidget* TabSheet2 = nullptr;     // "4. Options"
    QWidget* TabSheet3 = nullptr;     // "5. Other"
    QWidget* CustomTab = nullptr;     // "Custom"
    QWidget* TabSheet6 = nullptr;     // "DCORE"
    QWidget* TabSheet5 = nullptr;     // "6. Generate Tags"
    QWidget* TabSheet12 = nullptr;    // "7. Tag Analysis"
    TMainStatusBar* StatusBar1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr; // " Domain View "
    QCheckBox* CheckBox2 = nullptr;     // "Create Backup Files"
    QCheckBox* CheckBox4 = nullptr;     // "Remove '<meta' Blanks"
    QMenu* PopupMenu1 = nullptr;        // domain list
    QMenu* PopupMenu2 = nullptr;        // file list
    TSpellDlg* SpellDlg1 = nullptr;     // the spell checker (also the HTML editor's)

    // Main menu entries (object names follow their captions: "SaveKeywords1", ...).
    QAction* SaveKeywords1 = nullptr;
    QAction* SaveOptions1 = nullptr;
    QAction* GetMetaTagsonFileSelect1 = nullptr;
    QAction* Setcurrentsettingsasdefault1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Tables1 = nullptr;
    QAction* HTMLEditor1 = nullptr;
    QAction* DublinCoreImportExportUtility1 = nullptr;
    QAction* PointerFileConfiguration1 = nullptr;
    QAction* WebmastersToolkit1 = nullptr;
    QAction* AllSitesFileReport1 = nullptr;
    QAction* AllSiteDefaults1 = nullptr;
    QAction* HelpContents1 = nullptr;
    QAction* OverviewFeatures1 = nullptr;
    QAction* MetaTagsSupported1 = nullptr;
    QAction* GettingStartedExample1 = nullptr;
    QAction* WebSitePromotion1 = nullptr;
    QAction* TheMainMenu1 = nullptr;
    QAction* ShowDatabaseSettings1 = nullptr;
    QAction* GettingSupport1 = nullptr;
    QAction* About1 = nullptr;
    // Domain-list pop-up view entries, in view-style order.
    QAction* LargeIcons1 = nullptr;
    QAction* SmallIcons1 = nullptr;
    QAction* List1 = nullptr;
    QAction* Details1 = nullptr;

    // --- Page 1 "1. Select Domain" (pages/DomainPage.cpp) ---
    TDBListView* DBListView1 = nullptr; // domains, over `Sites` / sitess
    TDataSource* Sites = nullptr;
    QPushButton* Button25 = nullptr;    // "Add "
    QPushButton* Button35 = nullptr;    // "Properties"
    QPushButton* Button26 = nullptr;    // "Remove"
    QPushButton* Button27 = nullptr;    // "Refresh"
    QPushButton* Button28 = nullptr;    // "Next"
    QPushButton* Button29 = nullptr;    // "Help"
    void TabSheet4Enter();
    void Button25Click();
    void Button35Click();
    void Button26Click();
    void Button27Click();
    void Button28Click();
    void DBListView1ColumnClick(TDBListColumn* column);

    // --- Page 2 "2. Select File" (pages/FilePage.cpp) ---
    TDBListView* DBListView2 = nullptr; // files of the domain, over `selfileh` / sfileq
    TDataSource* selfileh = nullptr;
    QPushButton* Button19 = nullptr;    // "Add Files"
    QPushButton* Button20 = nullptr;    // "Select All"
    QPushButton* Button21 = nullptr;    // "Clear All"
    QPushButton* Button23 = nullptr;    // "Remove"
    QPushButton* Button24 = nullptr;    // "Next"
    QPushButton* Button30 = nullptr;    // "Help"
    QPushButton* BitBtn23 = nullptr;    // "Restore"
    QPushButton* Button22 = nullptr;    // "Refresh"
    QString OpenDialog1Filter;          // the Add Files dialog's filter (LoadFileTypes)
    void FileSelectionEnter();
    void FileSelectionExit();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Button23Click();
    void Button24Click();
    void BitBtn23Click();
    void DBListView2ColumnClick(TDBListColumn* column);
    void addActiveFiles();
    // Where "Add Files" starts: the folder holding the domain's pages, else the folder files
    // were last added from, else the user's home folder.
    QString AddFilesFolder();
    void LoadFileTypes();
    void PointerFileConfiguration1Click();
    // Reads the current file's tags into its records (read-on-select).
    void xread();
    // The "Read Html" commands and the read on selection: the current file's tags into its
    // records, the title box and the description memo.
    void ReadPageTags(TReadHtmlKind kind);
    // The domain's unsorted file query (sfileq).
    void OpenDomainFiles();
    // The custom schema chooser lists daTable1's rows itself; after daTable1 was opened
    // again this shows the chooser's value again.
    void FillSchemaChooser();

    // --- Page "Custom" (pages/CustomPage.cpp) ---
    TLxToolbar* CustomToolbar = nullptr;
    QToolButton* newtag = nullptr;          // "New Tag"
    QToolButton* SpeedButton2 = nullptr;    // "Read Html"
    QToolButton* SpeedButton3 = nullptr;    // "Delete Schema"
    QToolButton* CustomHelp = nullptr;      // "Help"
    QToolButton* Button38 = nullptr;        // "Save As"
    QToolButton* Button41 = nullptr;        // "New Schema"
    QCheckBox* CheckBox3 = nullptr;         // "Administration"
    TdaDBLookupCombo* daDBComboBox1 = nullptr; // schema chooser: a drop-down list over daTable1
    TdaDBGrid* daDBGrid1 = nullptr;         // custom tags
    TdaDataSource* daDataSource7 = nullptr; // over the working copy SQUE
    TdaDataSource* schemasrc = nullptr;     // over the schema query (administration)
    void CustomTabEnter();
    void daDBComboBox1CloseUp();
    void CheckBox3Click();
    void newtagClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Button38Click();
    void Button41Click();
    // The chooser's value ("" when none is chosen), and setting it (a name it does not list
    // leaves it empty).
    QString SchemaChoice() const;
    void SetSchemaChoice(const QString& schema);
    // --- Page "3. Key Words && Desc" (pages/KeyWordsPage.cpp) ---
    TdaDataSource* descws = nullptr;        // over descw (the working set with several files)
    QGroupBox* GroupBox2 = nullptr;         // the keyword group
    TDBEnterEdit* DBEnterEdits[10] = {};    // DBEnterEdit1 .. DBEnterEdit10, "Key Word 1" .. 10
    QPushButton* LookupButtons[10] = {};    // Button1 .. Button10, "..." of keyword N
    // The keyword lookup over the keyword list (daQuery1), run by Button1 .. Button10
    // (pages/KeyWordLookup.cpp); its close handler keeps the keyword of the row it closed on.
    TdaLookupDialog* daLookupDialog1 = nullptr;
    QString LookupKeyWord;
    void BuildKeyWordLookup();
    void daLookupDialog1CloseDialog(TdaLookupDlg* Dialog);
    // Button N: the lookup, and on OK keyword field N gets the chosen keyword.
    void KeyWordLookupClick(int N);
    QPlainTextEdit* edit1 = nullptr;        // the description memo
    QLineEdit* Titlebox = nullptr;          // the title (not stored: read from and written to pages)
    QPushButton* Button16 = nullptr;        // "Load Defaults"
    QPushButton* Button18 = nullptr;        // "Write Defaults"
    QPushButton* BitBtn11 = nullptr;        // "Description" (spell check)
    QPushButton* Button15 = nullptr;        // "Read Html"
    QPushButton* SpeedButton8 = nullptr;    // "Clear All"
    QPushButton* savekeywds = nullptr;      // "Next"
    QPushButton* KeyWordsHelp = nullptr;    // "Help"
    QPushButton* SpeedButton9 = nullptr;    // "Key Words" (keyword generator)
    void TabSheet1Enter();
    void GroupBox2Enter();
    void savekeywdsClick();
    void BitBtn11Click();
    void Button15Click();
    void SpeedButton8Click();
    void Button16Click();
    void Button18Click();
    void SpeedButton9Click();
    // The keyword generator window, handed over by the program's start (it lives in the
    // toolkit). It runs the generator modally on the run's file and fills in its results;
    // "Key Words" on page 3 refuses while none is set.
    void SetKeywordGenerator(std::function<void(QWidget* owner, TKeywordGeneratorRun& run)> generator);
    // The texts of the ten keyword edits.
    QStringList KeyWordEditTexts() const;

    // --- Page "DCORE" (pages/DublinCorePage.cpp) ---
    // The Dublin Core entries of the current file: the only store; the list boxes show it.
    TDcLists DcLists;
    QTabWidget* PageControl2 = nullptr; // the six sub-pages
    QWidget* TabSheet7 = nullptr;       // "1. Title, Subj."
    QWidget* TabSheet8 = nullptr;       // "2. Desc, Creator"
    QWidget* TabSheet15 = nullptr;      // "3. Pub, Contributor"
    QWidget* TabSheet16 = nullptr;      // "4. Date, Type, Fmt, Id"
    QWidget* TabSheet17 = nullptr;      // "5. Relation, Source, Rights"
    QWidget* TabSheet18 = nullptr;      // "6. Lang, Coverage"
    QPushButton* Button68 = nullptr;    // "L-Def"
    QPushButton* Button69 = nullptr;    // "W-Def"
    // An element's list boxes by column (0 content, 1 modifier, 2 scheme, 3 web link);
    // null where the element has no such list.
    std::array<std::array<QListWidget*, 4>, 15> DcListBoxes{};
    void TabSheet6Enter();
    void TabSheet7Enter();
    void TabSheet8Enter();
    void TabSheet15Enter();
    void TabSheet16Enter();
    void TabSheet17Enter();
    void TabSheet18Enter();
    void Button56Click(QObject* sender);          // any "+": add an entry
    void Button55Click(QObject* sender);          // any "-": delete the selected entry
    void TitleListBoxCClick(QObject* sender);     // any list: the same row in all the element's lists
    void TitleListBoxCDblClick(QObject* sender);  // any content list: edit the selected entry
    bool ConfirmDeleteDCElement(const QString& element);
    void Button68Click();                         // "L-Def"
    void Button69Click();                         // "W-Def"
    // Empties the element lists (store and list boxes).
    void ClearDCLists();
    // Shows the store's entries of one element (or all) in the list boxes.
    void RefreshDcLists(int element = -1);
    // --- Pages "4. Options" and "5. Other" (pages/OptionsPages.cpp): the file's tag settings ---
    TdaDataSource* tss = nullptr;       // over tssq
    TdaDBEdit* daDBEdit1 = nullptr;     // Replyto
    TdaDBEdit* daDBEdit2 = nullptr;     // refresh
    TdaDBEdit* daDBEdit3 = nullptr;     // Generator
    TdaDBEdit* daDBEdit4 = nullptr;     // Copyright
    TdaDBEdit* daDBEdit5 = nullptr;     // Author
    TdaDBEdit* daDBEdit6 = nullptr;     // BullDate
    TdaDBEdit* daDBEdit7 = nullptr;     // BullText
    TdaDBEdit* daDBEdit8 = nullptr;     // Language
    TdaDBEdit* daDBEdit9 = nullptr;     // Expires
    TdaDBEdit* daDBEdit10 = nullptr;    // RSAC
    TdaDBEdit* daDBEdit11 = nullptr;    // SSURF
    TdaDBEdit* daDBEdit12 = nullptr;    // WEBURBIA
    TdaDBEdit* daDBEdit13 = nullptr;    // LINK
    TdaDBEdit* daDBEdit14 = nullptr;    // REL
    QLineEdit* Edit2 = nullptr;         // revisit, "30 days"
    QCheckBox* CheckBox1 = nullptr;     // "Use Pragma (Browser Cache = FALSE)"
    // The lookup combos of page 4 (pages/OptionCombos.cpp), bound to `tss`; their values are
    // read with GetLookupValue and set with SetLookupValue.
    TdaDBLookupCombo* sbotc = nullptr;  // Sbots over daQuery2 (RobotText)
    TdaDBLookupCombo* distc = nullptr;  // Distribution over distr (Disttext)
    TdaDBLookupCombo* sratc = nullptr;  // Rating over srating (Ratext)
    TdaDBLookupCombo* sclssl = nullptr; // "Site Classification" over tagclass (SiteClassText)
    QPushButton* ldefopt = nullptr;     // page 4 "Load Defaults"
    QPushButton* wdefopt = nullptr;     // page 4 "Write Defaults"
    QPushButton* rhtmlopt = nullptr;    // page 4 "Read Html"
    QPushButton* SpeedButton7 = nullptr; // page 4 "Clear All"
    QPushButton* saveopt = nullptr;     // page 4 "Next"
    QPushButton* OptionsHelp = nullptr; // page 4 "Help"
    QPushButton* Button11 = nullptr;    // page 5 "Safe for Kids"
    QPushButton* SpeedButton5 = nullptr; // page 5 "Clear All"
    QPushButton* SpeedButton6 = nullptr; // page 5 "Next"
    QPushButton* OtherHelp = nullptr;   // page 5 "Help"
    QPushButton* SpeedButton10 = nullptr; // page 5 "Custom"
    void TabSheet2Enter();
    void TabSheet3Enter();
    void saveoptClick();
    // The posting part of the page 4 save, also run when page 5 is left.
    void SaveOptionsPage();
    void wdefoptClick();
    void ldefoptClick();
    void rhtmloptClick();
    void SpeedButton7Click();
    void SpeedButton5Click();
    void Button11Click();
    void SpeedButton6Click();
    void SpeedButton10Click();
    // The values of the option combos (robots, distribution, rating, classification): what
    // "Write Defaults" stores and the composition writes.
    TOptionTexts OptionTexts() const;

    // --- Page "7. Tag Analysis" (pages/TagAnalysisPage.cpp) ---
    QTabWidget* PageControl3 = nullptr; // sub-pages "Analysis" and "Setup"
    QWidget* TabSheet13 = nullptr;      // "Analysis"
    QWidget* TabSheet14 = nullptr;      // "Setup"
    TdaDataSource* DataSource4 = nullptr;   // over daQuery4, the checker's 'Default' settings
    QPlainTextEdit* Memo2 = nullptr;    // noise words
    QPlainTextEdit* Clearpost = nullptr; // the report
    QPushButton* Button31 = nullptr;    // "Examine Meta Tags Now"
    QPushButton* mta = nullptr;         // Analysis "Help"
    QPushButton* saveset = nullptr;     // "Save Policy Settings"
    QPushButton* Button37 = nullptr;    // Setup "Help"
    QPushButton* loadpol = nullptr;     // "Load Noise Words"
    QPushButton* savepol = nullptr;     // "Save Noise Words"
    void TabSheet12Enter();
    void TabSheet13Enter();
    void Button31Click();
    void savesetClick();
    void loadpolClick();
    void savepolClick();
    // A refused edit of the settings row: true when it was the lock of another user (shown,
    // and the edit abandoned).
    bool daQuery4EditError(const std::exception& error);

    // --- Handlers ---
    void FormCreate();
    void FormShow();
    void FormActivate();
    void GetDefaults();
    void SetDefaults();
    void getTip();
    void ZazazaPassword();
    void ShowDatabaseSettings1Click();
    void About1Click();
    void HTMLEditor1Click();
    void DublinCoreImportExportUtility1Click();
    // Tools > "Ta&bles": the table editor, then the pages' lookup lists read again.
    void Tables1Click();
    // Reports > "All - Sites File Report" and "All - Site Defaults": built and previewed.
    void AllSitesFileReport1Click();
    void AllSiteDefaults1Click();
    // Page "6. Generate Tags".
    void TabSheet5Enter();
    void Button32Click();   // Clipboard
    void Button33Click();   // Open File
    void Button34Click();   // Update
    QPlainTextEdit* TagLines = nullptr;
    QPushButton* Button32 = nullptr;
    QPushButton* Button33 = nullptr;
    QPushButton* Button34 = nullptr;
    QPushButton* Button17 = nullptr;
    // The lists of the last composition; the Update writes them.
    TComposedTags ComposedTags;
    void RadioGroup1Click();
    // Applies a domain-list view style (0 large icons .. 3 details) to the list and the
    // pop-up's check marks.
    void ApplyDomainViewStyle(int style);
    int DomainViewStyle() const { return FDomainViewStyle; }
    // Status panel helper.
    void SetStatus(int panel, const QString& text);
    QString Status(int panel) const;

signals:
    // The domain list's view style changed (0 large icons .. 3 details).
    void DomainViewStyleChanged(int style);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TBusyFlag FUpdateBusy;
    void BuildPages();
    void BuildMenus();
    void BuildPopupMenus();
    void BuildSpellChecker();
    void SeedDefaultSettings();
    void BuildDomainPage();
    void BuildGenerateTagsPage();
    void BuildDublinCorePage();
    // The Update command's request from the window's state, and its run (Update, "W-Def").
    TUpdateRequest CurrentUpdateRequest() const;
    void RunUpdateRequest(const TUpdateRequest& request);
    void BuildCustomPage();
    QWidget* BuildSchemaChooser(QWidget* parent);
    void BuildOptionsPages();
    void BuildOptionCombos();
    void BuildTagAnalysisPage();
    void BuildKeyWordsPage();
    void BuildOptionsToolbars();
    // The tag pages' part of a page change: leaving page 5 saves it, entering a page runs
    // its enter handler.
    void TagPagesChanged(int index);
    // Binds pages 3 to 5 to the single selected file's rows, or to the working set.
    void BindPagesToFileRows();
    void BindPagesToWorkingSet();
    // The description memo shows the file's stored description.
    void ShowFileDescription();
    // The dataset the keyword edits / option edits are bound to.
    TDataSet* KeyWordRows() const;
    TDataSet* SettingRows() const;
    bool MultipleFiles() const;
    // The values the tag lines are made from: the current file's records (the keyword,
    // option and title values of its pages).
    TTagSources CurrentTagSources() const;
    void BuildFilePage();
    void WireListMenus();
    void PageChanged(int index);
    void SetTabsVisible(std::initializer_list<QWidget*> sheets, bool visible);
    void EnableDomainCommands();
    void EnableFileCommands();
    bool DomainTableEmpty();
    void ClearCustomWorkingCopy();
    // The schema commands over this window's data.
    TSchemaCommands Schemas() const;
    // Grid on the schema query (administration) or on the working copy.
    void ShowSchemaInGrid(bool administration);

    TMainData* FData = nullptr;
    QPointer<TForm4> FHtmlEditor;
    std::function<void(QWidget* owner)> FWebmastersToolkit;
    int FDomainViewStyle = 0;
    bool FShownOnce = false;
    int FLastPage = 0;
    bool FDcSyncing = false;
    TImageList* FSiteImagesLarge = nullptr;
    TImageList* FSiteImagesSmall = nullptr;
    TImageList* FFileImages = nullptr;
    QString FLastAddFolder; // the folder files were last added from
    std::unique_ptr<TMultiFileSet> FMultiSet;
    QString FPagesSite;     // the domain whose file rows the pages were last bound to
    QPointer<QWidget> FTagPageShown;
    // The application's focus signal, cut first thing in the destructor: the QWidget part
    // clears the focus after this class has gone, and the handler reads our members.
    QMetaObject::Connection FFocusWatch;
    std::function<void(QWidget* owner, TKeywordGeneratorRun& run)> FKeywordGenerator;
};
