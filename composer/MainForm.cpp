#include "composer/MainForm.h"
#include "composer/MainData.h"
#include "composer/MainStatusBar.h"
#include "composer/dialogs/AboutBox.h"
#include "composer/dialogs/HtmlEditorForm.h"
#include "composer/pages/MultiFileSet.h"
#include "controls/RadioGroup.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QWidget* NewSheet(QTabWidget* pages, const QString& name, const QString& caption)
{
    auto* sheet = new QWidget(pages);
    sheet->setObjectName(name);
    pages->addTab(sheet, caption);
    return sheet;
}
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    resize(760, 560);
    FData = new TMainData(this);
    BuildPages();
    BuildMenus();
    BuildPopupMenus();
    BuildSpellChecker();
    WireListMenus();
    // The default size shows every page's tab a selected file shows ("Custom" or "DCORE",
    // never both), so the window does not grow when those pages appear.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), false);
    resize(std::max(width(), minimumSizeHint().width()), height());
    FormCreate();
}

TForm1::~TForm1() { disconnect(FFocusWatch); }

void TForm1::SetHtmlEditor(TForm4* editor)
{
    FHtmlEditor = editor;
    if (editor)
        editor->SetSpellChecker(SpellDlg1);
}

TForm4* TForm1::HtmlEditor() const { return FHtmlEditor; }

void TForm1::BuildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Every page's tab stays in view: the tab strip neither scrolls nor shortens captions,
    // so the window is never narrower than the tabs shown.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideNone);
    setCentralWidget(PageControl1);
    TabSheet4 = NewSheet(PageControl1, QStringLiteral("TabSheet4"), QStringLiteral("1. Select Domain"));
    FileSelection = NewSheet(PageControl1, QStringLiteral("FileSelection"), QStringLiteral("2. Select File"));
    TabSheet1 = NewSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("3. Key Words && Desc"));
    TabSheet2 = NewSheet(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("4. Options"));
    TabSheet3 = NewSheet(PageControl1, QStringLiteral("TabSheet3"), QStringLiteral("5. Other"));
    CustomTab = NewSheet(PageControl1, QStringLiteral("CustomTab"), QStringLiteral("Custom"));
    TabSheet6 = NewSheet(PageControl1, QStringLiteral("TabSheet6"), QStringLiteral("DCORE"));
    TabSheet5 = NewSheet(PageControl1, QStringLiteral("TabSheet5"), QStringLiteral("6. Generate Tags"));
    TabSheet12 = NewSheet(PageControl1, QStringLiteral("TabSheet12"), QStringLiteral("7. Tag Analysis"));

    // Page 1: the domain list view style lives beside the list.
    auto* domainLayout = new QHBoxLayout(TabSheet4);
    auto* listArea = new QWidget(TabSheet4);
    listArea->setObjectName(QStringLiteral("DomainListArea"));
    new QVBoxLayout(listArea);
    domainLayout->addWidget(listArea, 1);
    RadioGroup1 = new TRadioGroup(QStringLiteral(" Domain View "),
                                  {QStringLiteral("Large Icons"), QStringLiteral("Small Icons"), QStringLiteral("List"),
                                   QStringLiteral("Details")},
                                  TabSheet4);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItemIndex(0);
    auto* side = new QVBoxLayout();
    side->addWidget(RadioGroup1);
    side->addStretch(1);
    domainLayout->addLayout(side);
    connect(RadioGroup1, &TRadioGroup::Click, this, [this] { RunCommand([this] { RadioGroup1Click(); }); });
    BuildDomainPage();
    BuildFilePage();

    BuildCustomPage();

    BuildKeyWordsPage();
    BuildGenerateTagsPage();
    BuildDublinCorePage();
    BuildOptionsPages();
    BuildTagAnalysisPage();

    StatusBar1 = new TMainStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
}

void TForm1::FormCreate()
{
    // 1-2. Program folder and help.
    ProgramDir = ProgramHome::Path();
    // 3. Caption.
    CurrentSite = QStringLiteral("Not Selected");
    setWindowTitle(QStringLiteral("Brevin - ") + CurrentSite);
    // 4. Only the domain page shows until a domain is chosen.
    for (QWidget* sheet : {TabSheet2, FileSelection, TabSheet5, TabSheet3, TabSheet1, TabSheet12, TabSheet6, CustomTab})
        PageControl1->setTabVisible(PageControl1->indexOf(sheet), false);
    // 5. Nothing to edit yet.
    HTMLEditor1->setEnabled(false);
    // 6. Status.
    StatusBar1->SetPanel(0, QStringLiteral("Ready"));
    StatusBar1->SetPanel(3, QStringLiteral("Please select a site"));
    StatusBar1->SetPanel(1, QStringLiteral("S=NONE"));
    StatusBar1->SetPanel(2, QStringLiteral("F=NONE"));
    // 7. Working lists are members and already exist.
    // 8-9. Session, database and the start-up queries. A failure is shown; the window
    // still opens and every data command refuses with a clear message.
    try {
        FData->Open();
    } catch (const std::exception& e) {
        Services().ErrorBox(ExceptionText(e));
        RunCommand([this] { TabSheet4Enter(); }); // the page's commands wait for a database
        return;
    }
    // 10. Pointer configuration waits for a domain.
    PointerFileConfiguration1->setVisible(true);
    PointerFileConfiguration1->setEnabled(false);
    // 11. Settings.
    RunCommand([this] { GetDefaults(); });
    RunCommand([this] { TabSheet4Enter(); });
}

void TForm1::ZazazaPassword()
{
    // The session's password request: the session is simply (re)activated.
    FData->Open();
}

void TForm1::FormShow() { PageControl1->setCurrentWidget(TabSheet4); }

void TForm1::FormActivate() { RunCommand([this] { getTip(); }); }

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FShownOnce) {
        FShownOnce = true;
        FormShow();
    }
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The HTML editor asks about unsaved text before the program ends.
    if (FHtmlEditor && !FHtmlEditor->CanCloseText()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (FHtmlEditor)
        FHtmlEditor->hide();
}

void TForm1::SetStatus(int panel, const QString& text) { StatusBar1->SetPanel(panel, text); }

QString TForm1::Status(int panel) const { return StatusBar1->Panel(panel); }

void TForm1::ShowDatabaseSettings1Click()
{
    Services().ShowMessage(QStringLiteral("DB Settings, NET DIR: ") + FData->NetDir() + QStringLiteral(" PRIV DIR: ")
                           + FData->PrivDir());
}

void TForm1::About1Click()
{
    TAboutBox box(this);
    box.exec();
}

void TForm1::HTMLEditor1Click() { Button33Click(); }

void TForm1::RadioGroup1Click() { ApplyDomainViewStyle(RadioGroup1->ItemIndex()); }

void TForm1::ApplyDomainViewStyle(int style)
{
    if (style < 0 || style > 3)
        return;
    FDomainViewStyle = style;
    if (RadioGroup1->ItemIndex() != style)
        RadioGroup1->SetItemIndex(style);
    QAction* entries[] = {LargeIcons1, SmallIcons1, List1, Details1};
    for (int i = 0; i < 4; ++i)
        entries[i]->setChecked(i == style);
    emit DomainViewStyleChanged(style);
}
