/*
 * Keeps the five editable lookup queries of the Dublin Core table editor and switches them to the
 * element being shown. SelectElement posts or drops pending rows, closes the queries and sets
 * pTagName on the three tag queries. It then decides which of the four tabs the element offers,
 * opens their queries and emits TabsChanged. One set of event handlers serves every query and
 * tells them apart through QueryNumber. These handlers label columns, add a blank row to an empty
 * result, fill in the element, confirm deletes, and post or drop the current row on close.
 */
#include "composer/dublincore/DcTableQueries.h"
#include "composer/dublincore/DcElements.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace {
// Indexed by tab: 0 modifiers, 1 schemes, 2 web links, 3 content. The second table holds the
// wording for the unsupported captions.
const char* const kTabs[] = {"Modifiers", "Schemes", "Web Links", "Content Lookup"};
const char* const kUnsupported[] = {"Modifiers", "Schemes", "Web Links", "Content Lookups"};

// Grid columns: the value, and the description where the tab shows one.
struct TColumns {
    const char* Value;
    const char* Desc;  // null: hidden
};
// Modifiers and the content lookups show only the value column; schemes and web links also show a
// description. Any number other than the first four falls to the Type column.
TColumns ColumnsOf(int number)
{
    switch (number) {
    case dlModifiers: return {"Modifier", nullptr};
    case dlSchemes: return {"Scheme", "Scheme Description"};
    case dlWebLinks: return {"Web Link", "Web Link Description"};
    case dlFormatVals: return {"Format", nullptr};
    default: return {"Type", nullptr};
    }
}
}

QString TDcTableQueries::TabCaption(int tab) { return QLatin1String(kTabs[tab]); }

QString TDcTableQueries::UnsupportedCaption(int tab)
{
    return QStringLiteral("Element does not support ") + QLatin1String(kUnsupported[tab]);
}

TDcTableQueries::TDcTableQueries(QObject* owner) : QObject(owner)
{
    QModifiers = NewDcLookupQuery(dlModifiers, this, true);
    QSchemes = NewDcLookupQuery(dlSchemes, this, true);
    QWebLinks = NewDcLookupQuery(dlWebLinks, this, true);
    QDCFormatVals = NewDcLookupQuery(dlFormatVals, this, true);
    QDCTypeVals = NewDcLookupQuery(dlTypeVals, this, true);
    for (TQuery* q : {QModifiers, QSchemes, QWebLinks, QDCFormatVals, QDCTypeVals}) {
        // Every query shares these handlers, so each handler must find out through QueryNumber
        // which query called it.
        q->AfterOpen = [this](TDataSet* ds) { QWebLinksAfterOpen(ds); };
        q->BeforeDelete = [this](TDataSet* ds) { QWebLinksBeforeDelete(ds); };
        q->BeforeClose = [this](TDataSet* ds) { QModifiersBeforeClose(ds); };
    }
    // Only the three tag queries fill DCTagName on insert.
    for (TQuery* q : {QModifiers, QSchemes, QWebLinks})
        q->AfterInsert = [this](TDataSet* ds) { QWebLinksAfterInsert(ds); };
    // Until an element is selected, every tab carries its unsupported caption.
    for (int t = 0; t < TabCount; ++t)
        FCaption[t] = UnsupportedCaption(t);
}

TDcTableQueries::~TDcTableQueries()
{
    // Pending rows are settled while this object can still answer the events.
    for (TQuery* q : {QModifiers, QSchemes, QWebLinks, QDCFormatVals, QDCTypeVals}) {
        try {
            q->Close();
        } catch (...) {
            // A row that cannot be written is lost with the window; nothing to report to.
            q->BeforeClose = nullptr;
            q->Cancel();
            q->Close();
        }
        // The handlers capture this, so they are cleared to keep any of them from running after
        // the object is gone.
        q->AfterOpen = nullptr;
        q->BeforeDelete = nullptr;
        q->BeforeClose = nullptr;
        q->AfterInsert = nullptr;
    }
}

TQuery* TDcTableQueries::Query(TDcLookup number) const
{
    switch (number) {
    case dlModifiers: return QModifiers;
    case dlSchemes: return QSchemes;
    case dlWebLinks: return QWebLinks;
    case dlFormatVals: return QDCFormatVals;
    case dlTypeVals: return QDCTypeVals;
    }
    return nullptr;
}

// Returns the lookup number of ds, or 0 when ds is none of the five queries.
int TDcTableQueries::QueryNumber(const TDataSet* ds) const
{
    for (int n = dlModifiers; n <= dlTypeVals; ++n)
        if (Query(TDcLookup(n)) == ds)
            return n;
    return 0;
}

void TDcTableQueries::SelectElement(const QString& element)
{
    // Selecting the element already shown does nothing, so the open queries keep their rows and
    // cursors.
    if (element == FElement)
        return;
    // Pending edits belong to the element shown so far.
    PostDataSets();
    FElement = element;
    const int index = DcElementIndex(element);
    TQuery* tagQueries[] = {QModifiers, QSchemes, QWebLinks};
    for (TQuery* q : tagQueries)
        q->DisableControls();
    // Re-enables the tag queries' controls whenever the method leaves, including by an exception.
    // It is declared after tagQueries, so the array it points to still exists when it runs.
    struct TEnable {
        TQuery** Queries;
        ~TEnable()
        {
            for (int i = 0; i < 3; ++i)
                Queries[i]->EnableControls();
        }
    } enable{tagQueries};

    for (TQuery* q : tagQueries)
        q->Close();
    // FContent still points at the previous element's content query, so that query is closed
    // before FContent is replaced.
    if (FContent)
        FContent->Close();
    for (TQuery* q : tagQueries)
        q->ParamByName(QStringLiteral("pTagName")).SetAsString(element);

    FShown[tabModifiers] = DcElementHasLookup(index, dlModifiers);
    FShown[tabSchemes] = DcElementHasLookup(index, dlSchemes);
    FShown[tabWebLinks] = DcElementHasLookup(index, dlWebLinks);
    // Type is tested before Format, so at most one content query is chosen.
    FContent = DcElementHasLookup(index, dlTypeVals) ? QDCTypeVals
             : DcElementHasLookup(index, dlFormatVals) ? QDCFormatVals
                                                       : nullptr;
    FShown[tabContent] = FContent != nullptr;
    TQuery* tabQuery[TabCount] = {QModifiers, QSchemes, QWebLinks, FContent};
    for (int t = 0; t < TabCount; ++t) {
        // Each caption is reset so an old error text does not linger. A query that fails to open
        // hides its tab and shows the error message as the caption instead.
        FCaption[t] = UnsupportedCaption(t);
        if (!FShown[t])
            continue;
        try {
            tabQuery[t]->Open();
        } catch (const EDatabaseError& e) {
            FShown[t] = false;
            FCaption[t] = e.Message() + QStringLiteral("\r\n  Contact System Support.");
        }
    }
    emit TabsChanged();
}

void TDcTableQueries::PostOrDrop(TDataSet* ds)
{
    if (!ds->Active())
        return;
    // A new row with a blank value, such as the empty row added to an empty result, is cancelled
    // rather than posted. A value made only of spaces counts as blank.
    if (ds->State() == dsInsert) {
        const TDcLookupInfo& info = DcLookup(TDcLookup(QueryNumber(ds)));
        TField* value = ds->FindField(QLatin1String(info.ValueField));
        if (!value || value->AsString().trimmed().isEmpty()) {
            ds->Cancel();
            return;
        }
        ds->Post();
    } else if (ds->State() == dsEdit) {
        ds->Post();
    }
}

void TDcTableQueries::PostDataSets()
{
    for (TQuery* q : {QModifiers, QSchemes, QWebLinks, QDCFormatVals, QDCTypeVals})
        PostOrDrop(q);
}

void TDcTableQueries::Label(TDataSet* ds)
{
    const int number = QueryNumber(ds);
    const TDcLookupInfo& info = DcLookup(TDcLookup(number));
    const TColumns columns = ColumnsOf(number);
    // All fields are hidden first, so only the value column shows, plus the description where the
    // tab has one.
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields(i)->SetVisible(false);
    if (TField* f = ds->FindField(QLatin1String(info.ValueField))) {
        f->SetDisplayLabel(QLatin1String(columns.Value));
        f->SetDisplayWidth(columns.Desc ? 24 : 60); // characters, not the field's 255
        f->SetVisible(true);
    }
    if (columns.Desc)
        if (TField* f = ds->FindField(QLatin1String(info.DescField))) {
            f->SetDisplayLabel(QLatin1String(columns.Desc));
            f->SetDisplayWidth(36);
            f->SetVisible(true);
        }
}

void TDcTableQueries::QWebLinksAfterOpen(TDataSet* ds)
{
    Label(ds);
    // An empty result gets a blank row at once, so the grid has a row to type into. PostOrDrop
    // drops that row again if it is left blank.
    if (ds->IsEmpty())
        ds->Insert();
}

void TDcTableQueries::QWebLinksAfterInsert(TDataSet* ds)
{
    if (TField* f = ds->FindField(QStringLiteral("DCTagName")))
        f->SetAsString(FElement);
}

void TDcTableQueries::QWebLinksBeforeDelete(TDataSet* ds)
{
    const TDcLookupInfo& info = DcLookup(TDcLookup(QueryNumber(ds)));
    const QString question = QStringLiteral("Delete the Current %1 %2?").arg(FElement, QLatin1String(info.KindLabel));
    // Any answer other than Yes throws EAbort, which stops the delete.
    if (Services().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        throw EAbort(QString());
}

void TDcTableQueries::QModifiersBeforeClose(TDataSet* ds) { PostOrDrop(ds); }

// Moves the grid column on Enter. Within a row it steps one column; past the last column, or
// before the first when going back, it moves to the next or previous record and wraps the column.
// For example, with 2 columns at column 1 going forward, Next is called; on the last record the
// cursor does not move and the column stays 1.
void DcGridEnterMove(TDataSet& ds, int& column, int columnCount, bool back)
{
    if (columnCount <= 0)
        return;
    if (!back && column < columnCount - 1) {
        ++column;
        return;
    }
    if (back && column > 0) {
        --column;
        return;
    }
    if (!ds.Active() || ds.IsEmpty())
        return;
    // Past the row's end: the next (or previous) record, when there is one.
    const int before = ds.CursorPos();
    back ? ds.Prior() : ds.Next();
    // The column wraps only when the record actually changed, judged by comparing the cursor
    // position before and after.
    if (ds.CursorPos() != before)
        column = back ? columnCount - 1 : 0;
}
