/*
 * Gives each test a fresh SQLite file inside a temporary home, reached through the alias "dadb"
 * and the session "DaSession". SetUp points the alias at the file, opens the session and database,
 * then creates and fills every table inside one transaction. Table and Query only build datasets
 * bound to that alias and session; the tests open them. TearDown closes the database before the
 * session and then clears the alias. Scripted and Home are declared before Session and Db, so they
 * are built first and destroyed last, after TearDown.
 */
#pragma once
// A small database for the extended datasets: Items (a case-insensitive and a
// case-sensitive index on Name, smallint, integer, float, date, memo and Boolean columns,
// and a two-field link into the lookup tables) and the lookup tables Cats (two-field key)
// and Shades (three-field key). Messages go to scripted services.
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"
#include "tests/data/QtPrint.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>
#include <memory>

class DaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The alias must name the file before the database opens through it.
        TDatabase::SetAliasPath(QStringLiteral("dadb"), Home.File(QStringLiteral("da.db")));
        Session = std::make_unique<TSession>();
        Session->SetSessionName(QStringLiteral("DaSession"));
        Db = std::make_unique<TDatabase>();
        Db->SetAliasName(QStringLiteral("dadb"));
        Db->SetDatabaseName(QStringLiteral("dadb"));
        Db->SetSessionName(QStringLiteral("DaSession"));
        // With the login prompt off, Open proceeds without asking for credentials.
        Db->SetLoginPrompt(false);
        Db->Open();
        TTransaction setUp(Db->Connection());   // one commit for the whole fixture
        // Name's 20-character limit is the one BadInputTest exceeds, and CatId plus Sub form the
        // link into Cats.
        Exec("CREATE TABLE Items (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Code SMALLINT, Qty INTEGER, Price FLOAT, "
             "Born DATE, Notes MEMO, Flag BOOLEAN, CatId INTEGER, Sub VARCHAR(5), Shade VARCHAR(5))");
        // The NOCASE and case-sensitive indexes on Name let tests compare the same data under both
        // orderings.
        Exec("CREATE INDEX ByName ON Items (Name COLLATE NOCASE)");
        Exec("CREATE INDEX ByNameCase ON Items (Name)");
        Exec("CREATE INDEX ByQty ON Items (Qty)");
        Exec("CREATE INDEX ByPrice ON Items (Price)");
        Exec("CREATE INDEX ByCode ON Items (Code)");
        Exec("CREATE INDEX ByBorn ON Items (Born)");
        // Row 8 has NULL in every column after Qty. Row 2's memo holds RTF, row 4's date is 29
        // February, and row 6's name holds a character outside Latin-1.
        Exec("INSERT INTO Items VALUES "
             "(1, 'apple', 5, 10, 1.5, '2026-01-02', 'red fruit', 1, 1, 'a', 'x'),"
             "(2, 'Banana', -3, 20, 2.25, '2025-12-31', "
             "'{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Yellow \\b curved\\b0  fruit\\par}', 0, 2, 'b', 'x'),"
             "(3, 'cherry', 7, 30, 3.0, NULL, 'small RED stone fruit', 1, 1, 'b', 'y'),"
             "(4, 'ABC', 12, 40, 1.75, '2024-02-29', NULL, 0, 3, 'a', 'x'),"
             "(5, 'abc', 13, 50, 4.5, '2020-05-05', 'plain', 1, 1, 'a', 'y'),"
             "(6, 'ab\u0100', 14, 60, 5.0, '2021-06-06', NULL, 0, 2, 'b', 'y'),"
             "(7, 'abd', 15, 70, 6.0, '2022-07-07', NULL, 1, 1, 'b', 'x'),"
             "(8, 'zeta~one', 16, 80, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
        // Item 4 links to (3, 'a'), which has no Cats row.
        Exec("CREATE TABLE Cats (CatId INTEGER, Sub VARCHAR(5), Title VARCHAR(30), Descr MEMO, PRIMARY KEY (CatId, Sub))");
        Exec("INSERT INTO Cats VALUES (1, 'a', 'Fruit A', 'first'), (1, 'b', 'Fruit B', 'second'), "
             "(2, 'b', 'Tropical', 'third')");
        Exec("CREATE TABLE Shades (CatId INTEGER, Sub VARCHAR(5), Shade VARCHAR(5), Title VARCHAR(30), "
             "PRIMARY KEY (CatId, Sub, Shade))");
        Exec("INSERT INTO Shades VALUES (1, 'a', 'x', 'pale A'), (1, 'b', 'y', 'deep B'), (2, 'b', 'x', 'pale T')");
        setUp.Commit();
    }
    void TearDown() override
    {
        Db.reset();
        Session.reset();
        TDatabase::SetAliasPath(QStringLiteral("dadb"), QString());
    }
    // The SQL is converted with fromUtf8, so non-ASCII text in a literal reaches SQLite as UTF-8.
    void Exec(const char* sql) { Db->Connection().Exec(QString::fromUtf8(sql)); }

    // Rows of a table as SQLite holds them, one text per row (for before/after checks).
    QStringList Rows(const QString& table)
    {
        // Rows are ordered by rowid and NULL is shown as "<null>", so two dumps compare equal only
        // when every stored value and the row order match.
        QStringList rows;
        TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (st.Step()) {
            QStringList cols;
            for (int i = 0; i < st.ColumnCount(); ++i) {
                const QVariant v = st.Column(i);
                cols << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Binds any dataset type to the fixture's alias and session and hands back the same object.
    template <typename T>
    std::unique_ptr<T> Connect(std::unique_ptr<T> ds)
    {
        ds->SetDatabaseName(QStringLiteral("dadb"));
        ds->SetSessionName(QStringLiteral("DaSession"));
        return ds;
    }
    // The index is set only when one is named; otherwise the table uses its default order.
    std::unique_ptr<TdaTable> Table(const QString& name, const QString& index = QString())
    {
        auto t = Connect(std::make_unique<TdaTable>());
        t->SetName(QStringLiteral("Table1"));
        t->SetTableName(name);
        if (!index.isEmpty())
            t->SetIndexName(index);
        return t;
    }
    // live is passed to SetRequestLive; BadInputTest sets it where it edits a query result.
    std::unique_ptr<TdaQuery> Query(const QString& sql, bool live = false)
    {
        auto q = Connect(std::make_unique<TdaQuery>());
        q->SetName(QStringLiteral("Query1"));
        q->SetSQLText(sql);
        q->SetRequestLive(live);
        return q;
    }
    // The Name of the current record.
    static QString NameOf(TDataSet* ds) { return ds->FieldByName(QStringLiteral("Name"))->AsString(); }

    // Collects the messages raised during a test, which BadInputTest checks through
    // Scripted.S.Messages.
    TScriptedScope Scripted;
    TTempHome Home;
    std::unique_ptr<TSession> Session;
    std::unique_ptr<TDatabase> Db;
};
