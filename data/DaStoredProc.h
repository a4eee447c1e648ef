#pragma once
// TdaStoredProc: the engine's TStoredProc with the library's per-field settings. Stored
// procedures do not exist in this database: Open and ExecProc fail with "Stored
// procedures are not supported by this database."
#include "data/FieldSettings.h"
#include "platform/db/StoredProc.h"

class TdaStoredProc : public TStoredProc, public TdaFieldSettings, public IValidateWithMaskHost, public ISqlDataSet {
    Q_OBJECT
public:
    explicit TdaStoredProc(QObject* Owner = nullptr);
    ~TdaStoredProc() override;

    bool ValidateWithMask() const override { return FValidateWithMask; }
    void SetValidateWithMask(bool Value) override { FValidateWithMask = Value; }

    TStringList* SqlLines() override { return nullptr; }
    TParams* SqlParams() override { return &Params(); }
    TDataSource* SqlDataSource() const override { return nullptr; }
    TDataSource* SqlMasterSource() const override { return nullptr; }

protected:
    void ReleaseCursor() override;
    void ValidateBeforePost() override;
    void ComputeCalcFields() override;

private:
    bool FValidateWithMask = true;
};
