/*
 * Gives each dataset test a fresh database file in a temporary home, reached through the alias
 * "testdb" and a session named TestSession. SetUp registers the alias path, creates the session
 * and then opens a database on the alias without a login prompt. Queries and tables built by the
 * helpers name the same alias and session, so they all share that open database. TearDown destroys
 * the database before the session and then clears the alias path. Home is declared first, so its
 * directory outlives both.
 */
#pragma once
// A session and a database over a fresh file in a temporary home, for dataset tests.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>
#include <memory>

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The alias must point at the file before the database opens on it.
        TDatabase::SetAliasPath(QStringLiteral("testdb"), Home.File(QStringLiteral("test.db")));
        Session = std::make_unique<TSession>();
        Session->SetSessionName(QStringLiteral("TestSession"));
        Db = std::make_unique<TDatabase>();
        Db->SetAliasName(QStringLiteral("testdb"));
        Db->SetDatabaseName(QStringLiteral("testdb"));
        Db->SetSessionName(QStringLiteral("TestSession"));
        Db->SetLoginPrompt(false);
        Db->Open();
    }
    void TearDown() override
    {
        // The database goes before the session it was opened under.
        Db.reset();
        Session.reset();
        // Clearing the alias keeps one test's file path from leaking into the next.
        TDatabase::SetAliasPath(QStringLiteral("testdb"), QString());
    }
    // Runs SQL straight on the connection, outside any dataset, so open datasets only see the
    // change after Refresh.
    void Exec(const QString& sql) { Db->Connection().Exec(sql); }
    // A query on the test database with its SQL set.
    std::unique_ptr<TQuery> Query(const QString& sql, bool live = false)
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(QStringLiteral("testdb"));
        q->SetSessionName(QStringLiteral("TestSession"));
        q->SetSQLText(sql);
        // When live is true, the query's rows can be edited; tests that write through a query ask
        // for it.
        q->SetRequestLive(live);
        return q;
    }
    std::unique_ptr<TTable> Table(const QString& name)
    {
        auto t = std::make_unique<TTable>();
        t->SetDatabaseName(QStringLiteral("testdb"));
        t->SetSessionName(QStringLiteral("TestSession"));
        t->SetTableName(name);
        return t;
    }
    // Table Nums(N INTEGER PRIMARY KEY, Name VARCHAR(20)) with rows 1..n named "row<i>".
    void MakeNumbers(int n)
    {
        Exec(QStringLiteral("CREATE TABLE Nums (N INTEGER PRIMARY KEY, Name VARCHAR(20))"));
        // A recursive common table expression counts i from 1 to n, so one statement inserts all
        // the rows. For example, n = 3 gives (1, 'row1'), (2, 'row2') and (3, 'row3').
        Exec(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
                            "INSERT INTO Nums SELECT i, 'row' || i FROM c").arg(n));
    }

    TTempHome Home;
    std::unique_ptr<TSession> Session;
    std::unique_ptr<TDatabase> Db;
};
