#pragma once
// "Dublin Core Table Editor": the lookup tables of one element at a time. A radio group
// chooses the element; four tabs (Modifiers, Schemes, Web Links, Content Lookup) each show
// the element's rows, or say that the element has no such lookup. The queries, the element
// switch and the query events are TDcTableQueries; this window shows them.
#include <QDialog>

class QKeyEvent;
class QPushButton;
class QTabWidget;
class TdaDBGrid;
class TdaDBNavigator;
class TdaDataSource;
class TDcTableQueries;
class TLxPanel;
class TQuery;
class TRadioGroup;

class TDCTblEditor : public QDialog {
    Q_OBJECT
public:
    explicit TDCTblEditor(QWidget* parent = nullptr);
    ~TDCTblEditor() override;

    // The elements in the radio group's order.
    static QStringList RadioElements();

    TRadioGroup* RadioGroup1 = nullptr;   // " Dublin Core Elements "
    QTabWidget* PageControl1 = nullptr;   // the four tabs
    QWidget* Tabs[4] = {};                // TabSheet1..TabSheet4
    TLxPanel* OuterPanels[4] = {};        // Panel1..Panel4: "Element does not support ..."
    TLxPanel* InnerPanels[4] = {};        // Panel5..Panel8: the tab's grid and navigator
    TdaDBGrid* Grids[4] = {};             // DBGrid1..DBGrid4
    TdaDBNavigator* Navigators[4] = {};   // DBNavigator1..DBNavigator4 (delete without asking: the
                                          // query asks its own question before a delete)
    TdaDataSource* DataSources[4] = {};     // DataSource1..DataSource4 (the content one follows the element)
    QPushButton* Button1 = nullptr;       // "&Close"
    QPushButton* Button2 = nullptr;       // "&Help"

    TDcTableQueries* Queries() const { return FQueries; }
    TQuery* QModifiers() const;
    TQuery* QSchemes() const;
    TQuery* QWebLinks() const;
    TQuery* QDCFormatVals() const;
    TQuery* QDCTypeVals() const;

    void FormCreate();
    void FormShow();
    // The element or the tab changed: caption and element switch.
    void RadioGroup1Click();
    void SelectElement(const QString& element);
    void PostDataSets();
    // Enter and Shift+Enter in a grid move between columns and records (the key is consumed
    // then: true).
    bool DBGrid1KeyDown(TdaDBGrid* grid, QKeyEvent* key);
    void Button1Click(); // "&Close"
    void Button2Click(); // "&Help"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTabs();

    TDcTableQueries* FQueries = nullptr;
    bool FShown = false;
};
