// The Dublin Core table editor without its window: element switching over real tables, the
// placeholder row, the shared query events and the Enter key moves.
#include "composer/dublincore/DcElements.h"
#include "composer/dublincore/DcTableQueries.h"
#include "platform/Exception.h"
#include "tests/composer/DcTestSupport.h"

#include <gtest/gtest.h>

using namespace dc_test;

namespace {

// The captions of the tabs whose grids are visible, in tab order, for comparing with the expected
// list of each element.
QStringList Shown(const TDcTableQueries& q)
{
    QStringList tabs;
    for (int t = 0; t < TDcTableQueries::TabCount; ++t)
        if (q.GridShown(t))
            tabs << TDcTableQueries::TabCaption(t);
    return tabs;
}

TEST(DcTableQueries, EveryElementShowsItsLookupsAndOffersANewRowOfItsOwn)
{
    Db db;
    db.Run("INSERT INTO DCModifiers VALUES ('Creator', 'Corporate', 'A body')");
    TDcTableQueries q;
    // For each of the 15 elements, the tabs whose grids it shows, in tab order.
    const struct {
        const char* element;
        QStringList tabs;
    } cases[] = {
        {"Title", {"Schemes", "Web Links"}},
        {"Subject", {"Schemes", "Web Links"}},
        {"Description", {"Modifiers", "Web Links"}},
        {"Creator", {"Modifiers", "Schemes", "Web Links"}},
        {"Publisher", {"Modifiers", "Schemes", "Web Links"}},
        {"Contributor", {"Modifiers", "Schemes", "Web Links"}},
        {"Date", {"Modifiers", "Schemes"}},
        {"Type", {"Content Lookup"}},
        {"Format", {"Schemes", "Content Lookup"}},
        {"Identifier", {"Modifiers", "Schemes", "Web Links"}},
        {"Relation", {"Modifiers", "Schemes", "Web Links"}},
        {"Source", {"Schemes"}},
        {"Rights", {"Web Links"}},
        {"Language", {"Schemes"}},
        {"Coverage", {"Modifiers", "Schemes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const QString element = QLatin1String(c.element);
        q.SelectElement(element);
        EXPECT_EQ(q.CurrentElement(), element);
        EXPECT_EQ(Shown(q), c.tabs);
        // Index 3 is the content query. It is null for elements without content lookups, so only
        // indexes 0 to 2 are dereferenced below.
        TQuery* tabQuery[] = {q.QModifiers, q.QSchemes, q.QWebLinks, q.ContentQuery()};
        for (int t = 0; t < TDcTableQueries::TabCount; ++t) {
            // Every panel holds its "does not support" caption even when its grid is shown; the
            // grid covers the caption rather than replacing it.
            EXPECT_EQ(q.PanelCaption(t), TDcTableQueries::UnsupportedCaption(t));
            if (t < 3) {
                // Each lookup query gets the element as its pTagName parameter even when its tab
                // is hidden, but it is opened only when its grid is shown.
                EXPECT_EQ(tabQuery[t]->ParamByName("pTagName").AsString(), element);
                EXPECT_EQ(tabQuery[t]->Active(), q.GridShown(t));
            }
        }
        // Only Type and Format have content lookups, each with its own query; for every other
        // element ContentQuery is null.
        EXPECT_EQ(q.ContentQuery(), element == "Type" ? q.QDCTypeVals : element == "Format" ? q.QDCFormatVals : nullptr);
        // Empty lookups offer one new row that already belongs to the element.
        for (int t = 0; t < 3; ++t) {
            if (!q.GridShown(t))
                continue;
            // Only the Creator modifiers have a row (inserted above), so that query browses. Every
            // other shown lookup is empty and opens in insert state with DCTagName already set to
            // the element.
            const bool hasRows = element == "Creator" && t == 0;
            EXPECT_EQ(tabQuery[t]->State(), hasRows ? dsBrowse : dsInsert) << t;
            if (!hasRows)
                EXPECT_EQ(tabQuery[t]->FieldByName("DCTagName")->AsString(), element);
        }
        if (q.ContentQuery())
            EXPECT_EQ(q.ContentQuery()->State(), dsBrowse); // seeded values
    }
    EXPECT_EQ(q.UnsupportedCaption(3), "Element does not support Content Lookups");
    // Merely looking at every element left no rows behind.
    EXPECT_EQ(LookupRows(), QStringList{"DCModifiers|Creator|Corporate|A body"});
}

TEST(DcTableQueries, TheOfferedRowIsKeptOnlyWhenItsValueWasTyped)
{
    Db db;
    TDcTableQueries q;
    q.SelectElement("Date");
    ASSERT_EQ(q.QSchemes->State(), dsInsert);
    // A typed scheme value is posted when the element changes. A modifier with only its
    // description filled is discarded.
    q.QSchemes->FieldByName("DCTagScheme")->SetAsString("W3CDTF");
    q.QModifiers->FieldByName("DCTagModifierDesc")->SetAsString("only a description");
    q.SelectElement("Title");
    EXPECT_EQ(LookupRows(), QStringList{"DCSchemes|Date|W3CDTF|"});
    // A new row typed on the new element and a row being edited: both written on close.
    ASSERT_EQ(q.QWebLinks->State(), dsInsert);
    q.QWebLinks->FieldByName("DCTagWebLink")->SetAsString("REL=x HREF=\"y\"");
    q.QWebLinks->Append();  // posts the first, starts another (left empty)
    EXPECT_EQ(q.QWebLinks->FieldByName("DCTagName")->AsString(), "Title");
    // Closing posts the typed Title web link. The second row started by Append is still empty, so
    // it is dropped, and the unused Title scheme row adds nothing.
    q.QSchemes->Close();
    q.QWebLinks->Close();
    EXPECT_EQ(LookupRows(), (QStringList{"DCSchemes|Date|W3CDTF|", "DCWeblinks|Title|REL=x HREF=\"y\"|"}));

    // Selecting the element shown does nothing; an edit is posted by PostDataSets.
    q.SelectElement("Date");
    // Switching back to Date reopens its schemes in browse state, so Edit is needed before
    // changing the existing row.
    q.QSchemes->Edit();
    q.QSchemes->FieldByName("DCTagSchemeDesc")->SetAsString("dates");
    q.SelectElement("Date");
    // Choosing the element already shown keeps the edit pending instead of posting or cancelling
    // it.
    EXPECT_EQ(q.QSchemes->State(), dsEdit);
    q.PostDataSets();
    EXPECT_EQ(Rows("SELECT * FROM DCSchemes"), QStringList{"Date|W3CDTF|dates"});
}

TEST(DcTableQueries, DeletesAreConfirmedWithTheElementAndTheKind)
{
    Db db;
    db.Run("INSERT INTO DCModifiers VALUES ('Creator', 'Personal', '')");
    db.Run("INSERT INTO DCSchemes VALUES ('Creator', 'LCNAF', '')");
    db.Run("INSERT INTO DCWeblinks VALUES ('Creator', 'REL=a HREF=\"b\"', '')");
    TDcTableQueries q;
    // The scripted services record every message shown and answer each confirmation from
    // DialogAnswers in turn.
    auto& s = db.scope.S;
    const struct {
        const char* element;
        TQuery* query;
        const char* question;
    } cases[] = {
        {"Creator", q.QModifiers, "Delete the Current Creator Modifier?"},
        {"Creator", q.QSchemes, "Delete the Current Creator Scheme?"},
        {"Creator", q.QWebLinks, "Delete the Current Creator Web Link?"},
        {"Format", q.QDCFormatVals, "Delete the Current Format Format Content Lookup?"},
        {"Type", q.QDCTypeVals, "Delete the Current Type Type Content Lookup?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        q.SelectElement(QLatin1String(c.element));
        ASSERT_EQ(c.query->State(), dsBrowse);
        const int before = c.query->RecordCount();
        s.Messages.clear();
        s.DialogAnswers = {mrNo};
        // Answering No makes Delete throw EAbort and keeps the record; answering Yes removes
        // exactly one.
        EXPECT_THROW(c.query->Delete(), EAbort);
        EXPECT_EQ(s.Messages, QStringList{c.question});
        EXPECT_EQ(c.query->RecordCount(), before);
        s.DialogAnswers = {mrYes};
        c.query->Delete();
        EXPECT_EQ(c.query->RecordCount(), before - 1);
    }
    EXPECT_TRUE(LookupRows().isEmpty());
    // These counts hold after one delete from each content table: 5 format values and 11 of the 12
    // type values, the 12 also seen after the exchange test's import.
    EXPECT_EQ(Rows("SELECT * FROM DCFormatVals").size(), 5);
    EXPECT_EQ(Rows("SELECT * FROM DCTypeVals").size(), 11);
}

TEST(DcTableQueries, ALookupThatCannotBeOpenedSaysSoOnItsTab)
{
    Db db;
    // Without DCSchemes the schemes query cannot open. Its tab then hides the grid and shows a
    // caption naming the table, while the modifiers tab still opens.
    db.Run("DROP TABLE DCSchemes");
    TDcTableQueries q;
    q.SelectElement("Creator");
    EXPECT_TRUE(q.GridShown(TDcTableQueries::tabModifiers));
    EXPECT_FALSE(q.GridShown(TDcTableQueries::tabSchemes));
    EXPECT_TRUE(q.PanelCaption(TDcTableQueries::tabSchemes).endsWith("\r\n  Contact System Support."));
    EXPECT_TRUE(q.PanelCaption(TDcTableQueries::tabSchemes).contains("DCSchemes"));
    // The next element starts with fresh captions.
    q.SelectElement("Rights");
    EXPECT_EQ(q.PanelCaption(TDcTableQueries::tabSchemes), "Element does not support Schemes");
}

TEST(DcTableQueries, EnterMovesAcrossColumnsThenRecords)
{
    Db db;
    db.Run("INSERT INTO DCSchemes VALUES ('Date', 'A', ''), ('Date', 'B', ''), ('Date', 'C', '')");
    TDcTableQueries q;
    q.SelectElement("Date");
    TQuery& ds = *q.QSchemes;
    ASSERT_EQ(ds.RecordCount(), 3);
    // DcGridEnterMove reads and updates the column through this reference, so each key starts
    // where the previous one left off.
    int col = 0;
    // (Shift, expected record, expected column) after each key.
    const struct {
        bool back;
        int recNo, column;
    } keys[] = {
        {false, 1, 1}, {false, 2, 0}, {false, 2, 1}, {false, 3, 0}, {false, 3, 1},
        {false, 3, 1}, // past the last record: nowhere to go
        {true, 3, 0},  {true, 2, 1},  {true, 2, 0}, {true, 1, 1}, {true, 1, 0},
        {true, 1, 0},  // before the first record
    };
    int n = 0;
    for (const auto& k : keys) {
        SCOPED_TRACE(n++);
        // With 2 columns, Enter goes from column 0 to 1, then to column 0 of the next record. On
        // the last record, column 1 stays put; Shift+Enter mirrors this back to record 1, column
        // 0.
        DcGridEnterMove(ds, col, 2, k.back);
        EXPECT_EQ(ds.RecNo(), k.recNo);
        EXPECT_EQ(col, k.column);
    }
}

}
