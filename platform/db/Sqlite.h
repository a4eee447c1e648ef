#pragma once
// Thin RAII wrappers over SQLite's C API: a connection and a prepared statement. Errors
// become EDBEngineError; a constraint violation becomes EKeyViolation ("Key violation.").
#include "platform/Exception.h"

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// A primary-key or unique-key violation. Its class name stays "EDBEngineError", as the
// engine reports it; tests may catch it by type.
class EKeyViolation : public EDBEngineError {
public:
    using EDBEngineError::EDBEngineError;
    QString ClassName() const override { return QStringLiteral("EDBEngineError"); }
};

// The database (or a table of it) is locked by another connection: SQLite's BUSY or LOCKED,
// after the connection's busy wait. Its class name stays "EDBEngineError".
class EDatabaseLocked : public EDBEngineError {
public:
    using EDBEngineError::EDBEngineError;
    QString ClassName() const override { return QStringLiteral("EDBEngineError"); }
};

// Throws the exception for SQLite result `rc` on `db` (never returns).
[[noreturn]] void RaiseSqliteError(sqlite3* db, int rc);

// Quotes an identifier for SQL: "name" with inner double quotes doubled.
QString QuoteIdent(const QString& name);

class TSqliteConnection {
public:
    TSqliteConnection() = default;
    ~TSqliteConnection();
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;

    // Opens (creating when missing) the file at `path`; ":memory:" for a scratch database.
    // Double-quoted string literals are switched off; foreign keys stay as declared.
    void Open(const QString& path);
    void Close();
    bool IsOpen() const { return FDb != nullptr; }
    sqlite3* Handle() const { return FDb; }
    QString Path() const { return FPath; }

    // Runs statements without parameters or results (DDL, BEGIN/COMMIT).
    void Exec(const QString& sql);
    int Changes() const;
    qint64 LastInsertRowId() const;
    bool InTransaction() const;

private:
    sqlite3* FDb = nullptr;
    QString FPath;
};

// Runs a transaction for the scope: Commit() makes it permanent; leaving the scope without
// it rolls back. Nested scopes become savepoints.
class TTransaction {
public:
    explicit TTransaction(TSqliteConnection& connection);
    ~TTransaction();
    void Commit();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

private:
    TSqliteConnection& FConnection;
    QString FSavepoint;
    bool FDone = false;
};

class TSqlStatement {
public:
    // Prepares the first statement of `sql`; Tail() is what follows it.
    TSqlStatement(sqlite3* db, const QString& sql);
    ~TSqlStatement();
    TSqlStatement(const TSqlStatement&) = delete;
    TSqlStatement& operator=(const TSqlStatement&) = delete;

    bool IsEmpty() const { return FStmt == nullptr; }  // only blanks or comments
    QString Tail() const { return FTail; }
    sqlite3_stmt* Handle() const { return FStmt; }

    // Binds a storage value (null, integer, real, text, bytes; bool as 0/1) at 1-based `index`.
    void Bind(int index, const QVariant& value);
    int ParamCount() const;
    QString ParamName(int index) const;   // ":name" or empty

    // Advances; true while a row is available. Errors throw.
    bool Step();
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int i) const;
    QString ColumnDeclType(int i) const;   // empty for expressions
    QString ColumnTable(int i) const;      // origin table, empty for expressions
    QString ColumnOrigin(int i) const;     // origin column, empty for expressions
    QVariant Column(int i) const;          // storage value
    // Whether the statement only reads (a SELECT, not a write in disguise).
    bool ReadOnly() const;

private:
    sqlite3* FDb;
    sqlite3_stmt* FStmt = nullptr;
    QString FTail;
};
