#pragma once
// The per-field settings every extended dataset carries: the ControlType, PictureMasks,
// LookupFields and LookupLinks lists (formats in FieldSettingsLists.h), the OnInvalidValue
// event and the lookup tables the dataset owns. The lists are read as the dataset's own
// and written by copying the given lines.
#include "data/DataSetInterfaces.h"
#include "data/LookupTables.h"
#include "platform/StringList.h"

class TDataSet;

class TdaFieldSettings : public IFieldSettingsHost {
public:
    TStringList& ControlType() override { return FControlType; }
    TStringList& PictureMasks() override { return FPictureMasks; }
    TStringList& LookupFields() override { return FLookupFields; }
    TStringList& LookupLinks() override { return FLookupLinks; }
    void SetControlType(const TStringList& Lines) { FControlType.Assign(Lines); }
    void SetPictureMasks(const TStringList& Lines) { FPictureMasks.Assign(Lines); }
    void SetLookupFields(const TStringList& Lines) { FLookupFields.Assign(Lines); }
    void SetLookupLinks(const TStringList& Lines) { FLookupLinks.Assign(Lines); }

    TdaInvalidValueEvent OnInvalidValue;
    const TdaInvalidValueEvent& InvalidValueHandler() const override { return OnInvalidValue; }
    TdaLookupTables& LookupTables() override { return FLookupTables; }

protected:
    // The datasets' calculation step, before OnCalcFields: lines naming missing fields are
    // pruned and the lookup fields filled.
    void ComputeLookupPart(TDataSet* Self);
    // The datasets' before-post step, after BeforePost: the picture check when switched on.
    void CheckPicturesBeforePost(TDataSet* Self, bool ValidateWithMask);

    TStringList FControlType;
    TStringList FPictureMasks;
    TStringList FLookupFields;
    TStringList FLookupLinks;
    TdaLookupTables FLookupTables;
};
