/*
 * Builds the Dublin Core table editor window: a radio group of the elements beside a tab control,
 * where each tab holds an outer panel, whose caption can say the element lacks that lookup, around
 * an inner panel with a grid and navigator over the tab's own data source. The queries live in
 * TDcTableQueries. The window binds the first three data sources to its fixed queries and the
 * fourth to the content query the queries choose for the element, and refreshes the panels when
 * the queries signal TabsChanged. Choosing an element or a tab goes through RadioGroup1Click,
 * which retitles the window and asks the queries to switch. Close posts pending rows before
 * accepting, and a key filter on the grids turns Enter into column and record moves.
 */
#include "composer/dublincore/DCTblEditor.h"
#include "composer/dublincore/DcTableQueries.h"
#include "controls/RadioGroup.h"
#include "controls/grid/DBGrid.h"
#include "controls/navigator/DBNavigator.h"
#include "layout/LxPanel.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "data/DaDataSource.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The radio item index maps to an element name through this list; lookups go by name
// (RadioGroup1Click and its catch use indexOf), so this order need not match DcElement's table
// order.
QStringList TDCTblEditor::RadioElements()
{
    return {QStringLiteral("Title"),      QStringLiteral("Creator"),  QStringLiteral("Subject"),  QStringLiteral("Description"),
            QStringLiteral("Publisher"),  QStringLiteral("Contributor"), QStringLiteral("Date"),  QStringLiteral("Type"),
            QStringLiteral("Format"),     QStringLiteral("Identifier"), QStringLiteral("Source"), QStringLiteral("Language"),
            QStringLiteral("Relation"),   QStringLiteral("Coverage"), QStringLiteral("Rights")};
}

TDCTblEditor::TDCTblEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DCTblEditor"));
    setWindowTitle(QStringLiteral("Dublin Core Table Editor"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Created first and parented to the dialog, because the data sources bound below and the
    // TabsChanged connection need its queries.
    FQueries = new TDcTableQueries(this);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout();
    layout->addLayout(body, 1);
    RadioGroup1 = new TRadioGroup(QStringLiteral(" Dublin Core Elements "), RadioElements(), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setToolTip(QStringLiteral("Select the Tag "));
    body->addWidget(RadioGroup1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(PageControl1, 1);
    // Object names are numbered per tab; the inner panels take 5..8 (t + 5) so they do not clash
    // with the outer panels' 1..4.
    for (int t = 0; t < TDcTableQueries::TabCount; ++t) {
        Tabs[t] = new QWidget(PageControl1);
        Tabs[t]->setObjectName(QStringLiteral("TabSheet%1").arg(t + 1));
        PageControl1->addTab(Tabs[t], TDcTableQueries::TabCaption(t));
        auto* tabLayout = new QVBoxLayout(Tabs[t]);
        tabLayout->setContentsMargins(4, 4, 4, 4);
        OuterPanels[t] = new TLxPanel(Tabs[t]);
        OuterPanels[t]->setObjectName(QStringLiteral("Panel%1").arg(t + 1));
        // The outer caption starts as the "unsupported" text; ShowTabs later replaces it and hides
        // the inner panel when the element has no such lookup, so the caption is what stays
        // visible then.
        OuterPanels[t]->SetCaption(TDcTableQueries::UnsupportedCaption(t));
        tabLayout->addWidget(OuterPanels[t]);
        auto* outerLayout = new QVBoxLayout(OuterPanels[t]);
        outerLayout->setContentsMargins(0, 0, 0, 0);
        InnerPanels[t] = new TLxPanel(OuterPanels[t]);
        InnerPanels[t]->setObjectName(QStringLiteral("Panel%1").arg(t + 5));
        auto* innerLayout = new QVBoxLayout(InnerPanels[t]);
        innerLayout->setContentsMargins(0, 0, 0, 0);
        outerLayout->addWidget(InnerPanels[t]);
        DataSources[t] = new TdaDataSource(this);
        DataSources[t]->setObjectName(QStringLiteral("DataSource%1").arg(t + 1));
        Grids[t] = new TdaDBGrid(InnerPanels[t]);
        Grids[t]->setObjectName(QStringLiteral("DBGrid%1").arg(t + 1));
        // The dialog filters each grid's key presses so Enter reaches DBGrid1KeyDown before the
        // grid handles it.
        Grids[t]->installEventFilter(this);
        innerLayout->addWidget(Grids[t], 1);
        Navigators[t] = new TdaDBNavigator(InnerPanels[t]);
        Navigators[t]->setObjectName(QStringLiteral("DBNavigator%1").arg(t + 1));
        Navigators[t]->SetNavButtonStyles(StandardNavStyles);
        Navigators[t]->SetOptions({});
        Navigators[t]->SetShowHint(true);
        innerLayout->addWidget(Navigators[t], 0, Qt::AlignLeft);
    }
    // Only the first three sources get a fixed query here; the fourth is bound in ShowTabs from
    // ContentQuery, because that query depends on the element.
    DataSources[0]->SetDataSet(FQueries->QModifiers);
    DataSources[1]->SetDataSet(FQueries->QSchemes);
    DataSources[2]->SetDataSet(FQueries->QWebLinks);
    // Grids and navigators are attached only after every data source exists.
    for (int t = 0; t < TDcTableQueries::TabCount; ++t) {
        Grids[t]->SetDataSource(DataSources[t]);
        Navigators[t]->SetDataSource(DataSources[t]);
    }

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("&Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Close the DC table editor"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Help"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("Help with using the table editor"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    resize(760, 470);

    connect(RadioGroup1, &TRadioGroup::Click, this, [this] { RunCommand([this] { RadioGroup1Click(); }); });
    // A tab change re-runs the same handler, so the window title always names the tab now shown.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { RunCommand([this] { RadioGroup1Click(); }); });
    connect(FQueries, &TDcTableQueries::TabsChanged, this, [this] { ShowTabs(); });
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Runs last, once every connection exists, so the first element switch's TabsChanged already
    // reaches ShowTabs.
    RunCommand([this] { FormCreate(); });
}

// Widgets are detached from their sources and sources from their queries, so the children Qt
// deletes afterwards hold no links to one another.
TDCTblEditor::~TDCTblEditor()
{
    for (TdaDBGrid* grid : Grids)
        grid->SetDataSource(nullptr);
    for (TdaDBNavigator* navigator : Navigators)
        navigator->SetDataSource(nullptr);
    for (TdaDataSource* source : DataSources)
        source->SetDataSet(nullptr);
}

bool TDCTblEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on one of the four grids are handled; `consumed` starts false, so the key
    // goes on to the grid unless the handler returned true.
    if (event->type() == QEvent::KeyPress)
        for (TdaDBGrid* grid : Grids)
            if (watched == grid) {
                bool consumed = false;
                RunCommand([&] { consumed = DBGrid1KeyDown(grid, static_cast<QKeyEvent*>(event)); });
                if (consumed)
                    return true;
            }
    return QDialog::eventFilter(watched, event);
}

bool TDCTblEditor::DBGrid1KeyDown(TdaDBGrid* grid, QKeyEvent* key)
{
    // Only Enter and Return, alone or with Shift, are taken; Ctrl and Alt combinations pass to the
    // grid.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    TDataSet* ds = grid->DataSet();
    // With no data set or no focus, the key is left to the grid.
    if (!ds || !grid->hasFocus())
        return false;
    // Col counts the indicator column, so it is turned into a data column index and shifted back
    // afterwards; with offset 1 and Col 3, column 2 goes to DcGridEnterMove and its result plus 1
    // becomes the new Col.
    const int offset = grid->IndicatorOffset();
    int column = grid->Col() - offset;
    DcGridEnterMove(*ds, column, grid->DataColumnCount(), key->modifiers() & Qt::ShiftModifier);
    grid->SetCol(column + offset);
    return true;
}

TQuery* TDCTblEditor::QModifiers() const { return FQueries->QModifiers; }
TQuery* TDCTblEditor::QSchemes() const { return FQueries->QSchemes; }
TQuery* TDCTblEditor::QWebLinks() const { return FQueries->QWebLinks; }
TQuery* TDCTblEditor::QDCFormatVals() const { return FQueries->QDCFormatVals; }
TQuery* TDCTblEditor::QDCTypeVals() const { return FQueries->QDCTypeVals; }

void TDCTblEditor::FormCreate()
{
    {
        // Blocked so that setting the first tab does not trigger RadioGroup1Click before the radio
        // index is set; the handler is then called once, explicitly.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    RadioGroup1->SetItemIndex(0);
    RadioGroup1Click();
}

void TDCTblEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FShown limits FormShow to the first show; later re-shows skip it.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

// The override cursor is a stack, so it is popped until none remains.
void TDCTblEditor::FormShow()
{
    // Normal cursor while the window is up.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TDCTblEditor::RadioGroup1Click()
{
    // A negative index means no element is chosen, so nothing changes.
    const int item = RadioGroup1->ItemIndex();
    if (item < 0)
        return;
    const QString element = RadioElements().value(item);
    // For example, with the Schemes tab current and Date chosen, the title reads "Editing Schemes
    // for DC.Date".
    setWindowTitle(QStringLiteral("Editing ") + PageControl1->tabText(PageControl1->currentIndex()) + QStringLiteral(" for DC.")
                   + element);
    try {
        SelectElement(element);
    } catch (...) {
        // The element shown stays (its pending row could not be written).
        const int shown = RadioElements().indexOf(FQueries->CurrentElement());
        if (shown >= 0)
            RadioGroup1->SetItemIndex(shown);
        throw;
    }
}

void TDCTblEditor::SelectElement(const QString& element) { FQueries->SelectElement(element); }

// The fourth source is rebound before the panels are shown, so a visible content grid never sits
// over the previous element's query.
void TDCTblEditor::ShowTabs()
{
    DataSources[3]->SetDataSet(FQueries->ContentQuery());
    for (int t = 0; t < TDcTableQueries::TabCount; ++t) {
        InnerPanels[t]->setVisible(FQueries->GridShown(t));
        OuterPanels[t]->SetCaption(FQueries->PanelCaption(t));
    }
}

void TDCTblEditor::PostDataSets() { FQueries->PostDataSets(); }

// If posting throws, accept() is never reached and the window stays open.
void TDCTblEditor::Button1Click()
{
    PostDataSets();
    accept();
}

void TDCTblEditor::Button2Click() { Services().ShowHelp(20); }
