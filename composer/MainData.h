#pragma once
// The main window's data: the database session `Zazaza`, the connection `Database1`, and
// the library's datasets the main window's pages use, named as the window names them: every
// query a TdaQuery, daTable1 and SQUE TdaTables.
//
// FormCreate calls Open(): the session gets its directories and the table password, the
// database connects (creating the schema on first start) and the start-up queries open in
// this order: daQuery1, sfileq, descg, srating, descw, distr, tssq, sitess, tagclass,
// daQuery2, daQuery4. A failure there throws; the window shows it and opens all the same,
// and every data command then refuses through RequireOpen().
//
// Data changes follow one convention (RunStatement): a spare query runs one statement with
// every value bound as a parameter; an engine error shows in an error box with the engine's
// message ("Key violation." for a key already present) and the command goes on. Writes that
// belong together run inside one TTransaction on Connection().
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "platform/db/BatchMove.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"

#include <QObject>
#include <QString>
#include <utility>
#include <vector>

// Named values for a statement: {":site", value} or {"site", value}. QDate, QTime and
// QDateTime values bind in the stored date forms.
using TSqlArgs = std::vector<std::pair<QString, QVariant>>;

class TMainData : public QObject {
    Q_OBJECT
public:
    explicit TMainData(QObject* owner);
    ~TMainData() override;

    // Session, database and the start-up queries, in their order. Throws on failure.
    void Open();
    bool IsOpen() const { return FOpen; }
    // Throws a clear exception when the database is not open (for data commands).
    void RequireOpen() const;

    QString NetDir() const;
    QString PrivDir() const;

    // The session's password event: activates the session and adds the table password.
    void ZazazaPassword(QObject* sender, bool& retry);
    static QString TablePassword() { return QStringLiteral("quintaber"); }

    // The statement convention: closes `spare`, sets `sql` as its only line, binds `args`
    // and executes it. An engine error is shown in an error box and answers false; other
    // failures pass on. Throws when the database is not open.
    bool RunStatement(TQuery& spare, const QString& sql, const TSqlArgs& args = {});
    // The same for a selection that refills a query: opens it instead of executing.
    bool OpenSelection(TQuery& query, const QString& sql, const TSqlArgs& args = {});
    TSqliteConnection& Connection();

    // Components, named as the main window names them.
    TSession* Zazaza;
    TDatabase* Database1;
    TdaQuery* daQuery1;     // keyword list
    TdaQuery* sfileq;       // files (live)
    TdaQuery* descg;        // descriptions (live)
    TdaQuery* srating;      // rating texts
    TdaQuery* descw;        // keywords (live)
    TdaQuery* distr;        // distribution texts
    TdaQuery* tssq;         // tag settings (live)
    TdaQuery* sitess;       // domains ordered by "Zazaza Site" (live)
    TdaQuery* tagclass;     // classification texts
    TdaQuery* daQuery2;     // robot texts
    TdaQuery* daQuery4;     // checker settings of the 'Default' row (live)
    TdaQuery* qSRSettings;  // checker settings of a site (:VQSite), for the check
    TdaQuery* tssq2;        // default tag settings
    TdaQuery* kwordset;     // default keyword settings
    TdaQuery* qptrtypes;    // pointer types
    TdaQuery* schemaquery;  // custom schema rows (live)
    TdaTable* daTable1;     // distinct schema names: a read-only table over its Query
    TdaTable* SQUE;       // working copy of a custom schema: "tempsch.db" in the cache folder
    TBatchMove* orig;     // copies the schema query's rows into SQUE
    TdaQuery* qafile;       // spare components for statements
    TdaQuery* dsite;
    TdaQuery* sds2;
    TdaQuery* schtagins;

    // The start-up queries in their opening order.
    std::vector<TdaQuery*> StartupQueries() const;

private:
    TdaQuery* MakeQuery(const char* name, const QStringList& sql, bool live);
    void Bind(TQuery& q, const TSqlArgs& args);

    bool FOpen = false;
};
