#pragma once
// The settings that the library's routines read from "any component that has them": the
// per-field settings lists of the extended datasets, the picture check switch, the SQL of a
// query, and the DataSource / DataField of a data-aware control. Each is a small interface;
// the routines reach it with dynamic_cast, so a component without it reads as empty, null
// or False and writes to it are skipped.
#include <QString>
#include <functional>

class QObject;
class TDataSet;
class TDataSource;
class TField;
class TParams;
class TStringList;
class TdaLookupTables;

// Fired for the first field whose text fails its picture mask before a post.
using TdaInvalidValueEvent = std::function<void(TDataSet* DataSet, TField* Field)>;

// A component with a ControlType list (datasets, and controls that keep their own).
class IControlTypeHost {
public:
    virtual ~IControlTypeHost() = default;
    virtual TStringList& ControlType() = 0;
};

// The extended datasets: the four per-field settings lists, the invalid-value event and the
// lookup tables the dataset owns for its LookupFields lines.
class IFieldSettingsHost : public IControlTypeHost {
public:
    virtual TStringList& PictureMasks() = 0;
    virtual TStringList& LookupFields() = 0;
    virtual TStringList& LookupLinks() = 0;
    virtual const TdaInvalidValueEvent& InvalidValueHandler() const = 0;
    virtual TdaLookupTables& LookupTables() = 0;
};

// Datasets that check their fields against their picture masks before a post.
class IValidateWithMaskHost {
public:
    virtual ~IValidateWithMaskHost() = default;
    virtual bool ValidateWithMask() const = 0;
    virtual void SetValidateWithMask(bool Value) = 0;
};

// Controls that can take their ControlType settings from their dataset.
class IControlInfoHost {
public:
    virtual ~IControlInfoHost() = default;
    virtual bool ControlInfoInDataset() const = 0;
};

// Datasets that run an SQL text. What a dataset lacks answers null.
class ISqlDataSet {
public:
    virtual ~ISqlDataSet() = default;
    virtual TStringList* SqlLines() = 0;
    virtual TParams* SqlParams() = 0;
    virtual TDataSource* SqlDataSource() const = 0;
    virtual TDataSource* SqlMasterSource() const = 0;
};

// Data-aware controls: the data source and field they show.
class IDataControl {
public:
    virtual ~IDataControl() = default;
    virtual TDataSource* DataSource() const = 0;
    virtual void SetDataSource(TDataSource* Value) = 0;
    virtual QString DataField() const = 0;
    virtual void SetDataField(const QString& Value) = 0;
    // Writes what the control holds into its field now (what leaving the control does).
    virtual void CommitToField() {}
};
