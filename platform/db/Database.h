#pragma once
// TDatabase: one SQLite connection reached by database name. An alias names a database
// file ("zazaza" -> <home>/zazaza.db); a database over a folder holds file tables only.
// Tables named as files ("tempsch.db", "DCExport.db") are separate SQLite files holding one
// table named after the file's stem; they are attached when a dataset opens them.
#include "platform/Component.h"
#include "platform/db/Sqlite.h"

#include <QMap>
#include <memory>

class TSession;

// A table as SQL reaches it: schema ("main" or an attached file) and table name.
struct TTableRef {
    QString Schema;
    QString Table;
    QString Sql() const { return QuoteIdent(Schema) + QLatin1Char('.') + QuoteIdent(Table); }
};

class TDatabase : public TComponent {
    Q_OBJECT
public:
    explicit TDatabase(QObject* owner = nullptr);
    ~TDatabase() override;

    // Alias table: alias name -> database file. "zazaza" defaults to <home>/zazaza.db.
    static void SetAliasPath(const QString& alias, const QString& filePath);
    static QString AliasPath(const QString& alias);

    QString AliasName() const { return FAliasName; }
    void SetAliasName(const QString& alias) { FAliasName = alias; }
    QString DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& name) { FDatabaseName = name; }
    QString SessionName() const { return FSessionName; }
    void SetSessionName(const QString& name) { FSessionName = name; }
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool on) { FLoginPrompt = on; }
    // Always false: this engine behaves as the local table engine, not an SQL server.
    bool IsSQLBased() const { return false; }

    // Folder of the database file (with a trailing '/'), or the folder of file tables.
    QString Directory() const;
    void SetDirectory(const QString& dir) { FDirectory = dir; }
    // The database file ("" for a folder database).
    QString FileName() const;

    bool Connected() const { return FConnection.IsOpen(); }
    void SetConnected(bool on) { on ? Open() : Close(); }
    void Open();
    void Close();

    TSqliteConnection& Connection();
    TSession* Session() const;

    // Where `tableName` lives; `folder` (optional) is the folder of a file table.
    TTableRef ResolveTable(const QString& tableName, const QString& folder = QString());
    bool TableExists(const TTableRef& ref);
    QStringList TableNames();

    // Transactions: one at a time on a connection.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return FConnection.InTransaction(); }

private:
    QString AttachFile(const QString& path);

    QString FAliasName;
    QString FDatabaseName;
    QString FSessionName;
    QString FDirectory;
    bool FLoginPrompt = true;
    TSqliteConnection FConnection;
    QMap<QString, QString> FAttached;  // file path -> schema name
};
