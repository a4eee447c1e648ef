#pragma once
// The Dublin Core table editor without its window: the five live lookup queries, the
// element shown, which of the four tabs can show a grid, and the events the queries share.
// The window (TDCTblEditor) shows what this says and points its grids at these queries.
#include "composer/dublincore/DcLookups.h"

#include <QObject>
#include <QString>

class TDataSet;
class TQuery;

class TDcTableQueries : public QObject {
    Q_OBJECT
public:
    // The tabs, in their order.
    enum TTab { tabModifiers, tabSchemes, tabWebLinks, tabContent };
    static constexpr int TabCount = 4;
    static QString TabCaption(int tab);          // "Modifiers", "Schemes", "Web Links", "Content Lookup"
    static QString UnsupportedCaption(int tab);  // "Element does not support Modifiers" ...

    explicit TDcTableQueries(QObject* owner = nullptr);
    ~TDcTableQueries() override;

    TQuery* QModifiers;     // 1
    TQuery* QSchemes;       // 2
    TQuery* QWebLinks;      // 3
    TQuery* QDCFormatVals;  // 4
    TQuery* QDCTypeVals;    // 5
    TQuery* Query(TDcLookup number) const;
    // The query's number (1-5), 0 for another dataset.
    int QueryNumber(const TDataSet* dataSet) const;

    QString CurrentElement() const { return FElement; }
    // Switches to `element`: posts pending edits, closes the queries, sets pTagName, decides
    // which tabs show a grid and opens their queries. A query that cannot be opened hides its
    // tab's grid and puts the error on the tab. Nothing happens for the element shown.
    void SelectElement(const QString& element);
    // Whether the tab's grid shows, and the text its panel shows when it does not.
    bool GridShown(int tab) const { return FShown[tab]; }
    QString PanelCaption(int tab) const { return FCaption[tab]; }
    // The query the content tab shows (QDCTypeVals for Type, QDCFormatVals for Format).
    TQuery* ContentQuery() const { return FContent; }
    // Posts every open query in edit or insert state. A new row whose value is still empty
    // is dropped instead: it was only the row offered to type into.
    void PostDataSets();

    // The events the queries share.
    void QWebLinksAfterOpen(TDataSet* dataSet);    // an empty result offers a new row
    void QWebLinksAfterInsert(TDataSet* dataSet);  // new rows belong to the element shown
    void QWebLinksBeforeDelete(TDataSet* dataSet); // asks; No cancels the delete (EAbort)
    void QModifiersBeforeClose(TDataSet* dataSet); // pending edits are posted (or dropped, as above)

signals:
    // The tabs or their captions changed (after SelectElement).
    void TabsChanged();

private:
    void PostOrDrop(TDataSet* dataSet);
    void Label(TDataSet* dataSet);

    QString FElement;
    bool FShown[TabCount] = {false, false, false, false};
    QString FCaption[TabCount];
    TQuery* FContent = nullptr;
};

// The Enter key in a lookup grid: Enter moves to the next column, or to the first column of
// the next record from the last column; with `back` (Shift) to the previous column, or to
// the last column of the previous record from the first. `column` is the grid's column.
void DcGridEnterMove(TDataSet& dataSet, int& column, int columnCount, bool back);
