#pragma once
// TQuery: a dataset over an SQL text (SQLite dialect) with ":name" parameters.
//
// Open runs a SELECT into the snapshot; ExecSQL runs statements that return no rows and
// sets RowsAffected. A SELECT of plain columns from one table carries each row's rowid, so
// bookmarks survive Refresh; with RequestLive such a query can also be edited and is
// written back by rowid. Any other SELECT is read-only.
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/StringList.h"

class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    // The SQL lines. A new text takes effect at the next Open (Refresh keeps reading the
    // result's columns as opened, and refuses a text that gives other columns).
    TStringList& SQL() { return FSQL; }
    const TStringList& SQL() const { return FSQL; }
    void SetSQLText(const QString& text);
    QString SQLText() const { return FSQL.Text(); }
    TParams& Params();
    TParam& ParamByName(const QString& name) { return Params().ParamByName(name); }
    int ParamCount() { return Params().Count(); }

    bool RequestLive() const { return FRequestLive; }
    void SetRequestLive(bool on) { CheckInactive(); FRequestLive = on; }
    bool UniDirectional() const { return FUniDirectional; }
    void SetUniDirectional(bool on) { FUniDirectional = on; }
    // Whether the open result can be written back (RequestLive on a single-table SELECT).
    bool Live() const { return CanModify(); }

    void Prepare() { Params(); }
    void UnPrepare() {}
    void ExecSQL();
    int RowsAffected() const { return FRowsAffected; }

protected:
    // The query's cursor-open step (subclasses run the inherited step).
    virtual void OpenQueryCursor() { TDataSet::OpenCursor(); }
    void OpenCursor() override { OpenQueryCursor(); }
    std::unique_ptr<TSqlStatement> CreateCursorHandle() override;

private:
    void BindParams(TSqlStatement& st);

    TStringList FSQL;
    TParams FParams;
    QString FParsedText;
    bool FRequestLive = false;
    bool FUniDirectional = false;
    int FRowsAffected = -1;
};
