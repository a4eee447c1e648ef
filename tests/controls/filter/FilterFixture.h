/*
 * Builds an eight-row People table in the DaTest database with awkward names and values, and wires
 * a TdaFilterDialog to a query over it. Bind opens the query, attaches it to Source and gives a
 * fresh dialog the chosen filter method. Value and Range build single criteria for tests to hand
 * to SetCriteria. Ids lists what the dataset shows after filtering, and Oracle lists what a
 * hand-written statement selects straight from the connection, so the two can be compared.
 * Teardown and rebinding release the dialog first, then detach Source, then delete the query.
 */
#pragma once
// A People table for the filter dialog: a field name with a blank and one with a quote,
// mixed-case and accented names, quotes, "%", "_" and "\" in values, empty fields.
#include "controls/filter/FilterDialog.h"
#include "data/DaDataSource.h"
#include "tests/data/DaFixture.h"

#include <QList>

class FilterTest : public DaTest {
protected:
    void SetUp() override
    {
        DaTest::SetUp();
        // Doubled quotes inside a quoted identifier make the column name Odd "Col.
        Exec("CREATE TABLE People (Id INTEGER PRIMARY KEY, \"Last Name\" VARCHAR(20), City VARCHAR(20), Qty INTEGER, "
             "Price FLOAT, Born DATE, Notes MEMO, Flag BOOLEAN, \"Odd \"\"Col\" VARCHAR(10))");
        Exec("INSERT INTO People VALUES "
             "(1, 'Smith', 'Boston', 10, 1.5, '2026-01-02', 'red fruit', 1, 'a'),"
             "(2, 'smithers', 'boston', 20, 2.25, '2025-12-31', 'Yellow', 0, 'b'),"
             "(3, 'Jones', NULL, 5, 3.0, NULL, 'small RED stone', 1, NULL),"
             "(4, '\u00c9clair', 'Paris', 7, NULL, '2024-02-29', NULL, 0, 'c'),"
             "(5, 'O''Brien \"Bob\"', 'Denver', 12, 4.5, '2020-05-05', '50% off_now', 1, 'd'),"
             "(6, 'x'' OR ''1''=''1', 'Boston', 30, 5.0, '2021-06-06', 'back\\slash', NULL, 'e'),"
             "(7, 'SMITH~', 'Austin', NULL, 6.0, '2022-07-07', '', 0, 'f'),"
             "(8, 'zeta', 'Boston', 70, 7.0, '2026-01-02', NULL, 1, 'g')");
        // Source starts with no dataset; only Bind attaches one.
        Source.SetDataSet(nullptr);
    }
    void TearDown() override
    {
        // The dialog goes while Source and the query still exist, and Source is detached before
        // the query it points to is deleted.
        Dialog.reset();
        Source.SetDataSet(nullptr);
        People.reset();
        DaTest::TearDown();
    }
    // A query over People bound to a new dialog with the method given.
    void Bind(const QString& sql, TdaFilterMethodAll method)
    {
        // Rebinding follows the teardown order, so the old dialog never outlives the old query.
        Dialog.reset();
        Source.SetDataSet(nullptr);
        People = Query(sql);
        People->Open();
        Source.SetDataSet(People.get());
        // A new dialog per Bind means no criteria carry over from an earlier binding.
        Dialog = std::make_unique<TdaFilterDialog>();
        Dialog->SetDataSource(&Source);
        Dialog->SetFilterMethod(method);
    }
public:
    // DisplayLabel is set to the field name, so tests can pick fields by name.
    static TdaFieldInfo Value(const char* field, TdaFilterMatchType match, const char* value, bool caseSensitive = false,
                              bool nonMatching = false)
    {
        TdaFieldInfo c;
        c.FieldName = QString::fromUtf8(field);
        c.DisplayLabel = c.FieldName;
        c.MatchType = match;
        c.FilterValue = QString::fromUtf8(value);
        c.CaseSensitive = caseSensitive;
        c.NonMatching = nonMatching;
        return c;
    }
    // An empty bound leaves that end of the range open. For example, Range("Born", "", "1/1/2025")
    // is checked against "Born <= ?".
    static TdaFieldInfo Range(const char* field, const char* lo, const char* hi, bool caseSensitive = false)
    {
        TdaFieldInfo c;
        c.FieldName = QString::fromUtf8(field);
        c.DisplayLabel = c.FieldName;
        c.MatchType = fdMatchRange;
        c.MinValue = QString::fromUtf8(lo);
        c.MaxValue = QString::fromUtf8(hi);
        c.CaseSensitive = caseSensitive;
        return c;
    }
protected:
    // The Id of every record the dataset shows, in order.
    static QList<qint64> Ids(TDataSet* ds)
    {
        QList<qint64> ids;
        // An inactive dataset yields an empty list.
        if (!ds->Active())
            return ids;
        // This moves the dataset's cursor and leaves it at Eof.
        for (ds->First(); !ds->Eof(); ds->Next())
            ids << ds->FieldByName(QStringLiteral("Id"))->AsInteger();
        return ids;
    }
    // The Ids a hand-written statement selects.
    QList<qint64> Oracle(const QString& where, const QVariantList& binds)
    {
        // The statement runs on the raw connection, bypassing the dataset and its filter, so it is
        // an independent reference.
        TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT Id FROM People WHERE ") + where +
                                                        QStringLiteral(" ORDER BY Id"));
        // Bind positions start at 1.
        for (int i = 0; i < binds.size(); ++i)
            st.Bind(i + 1, binds[i]);
        QList<qint64> ids;
        while (st.Step())
            ids << st.Column(0).toLongLong();
        return ids;
    }

    // The members are destroyed in reverse order (dialog, query, then Source), but TearDown
    // already resets them explicitly.
    TdaDataSource Source;
    std::unique_ptr<TdaQuery> People;
    std::unique_ptr<TdaFilterDialog> Dialog;
};
