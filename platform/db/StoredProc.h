#pragma once
// TStoredProc: a stored procedure's result set. SQLite has no stored procedures, so the
// class keeps its name and parameters for the code that sets them, and opening it or
// executing it fails with a clear message.
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"

class TStoredProc : public TDataSet {
    Q_OBJECT
public:
    explicit TStoredProc(QObject* owner = nullptr);
    ~TStoredProc() override;

    QString StoredProcName() const { return FStoredProcName; }
    void SetStoredProcName(const QString& name) { CheckInactive(); FStoredProcName = name; }
    TParams& Params() { return FParams; }
    TParam& ParamByName(const QString& name) { return FParams.ParamByName(name); }
    void Prepare() {}
    // Always raises EDatabaseError: "Stored procedures are not supported by this database."
    void ExecProc();

    static QString NotSupportedText() { return QStringLiteral("Stored procedures are not supported by this database."); }

protected:
    std::unique_ptr<TSqlStatement> CreateCursorHandle() override;

private:
    QString FStoredProcName;
    TParams FParams;
};
