#pragma once
// The per-field settings lists and how lines are found, read, rewritten and pruned.
//
//   ControlType   FieldName;Kind;Param1;Param2...       first item, exact
//   PictureMasks  FieldName TAB Mask TAB AutoFill TAB UseInGrid   first item, ignoring case
//   LookupFields  CalcField;DatabaseName;TableName;DisplayField;IndexName
//                 or CalcField;DatabaseName;TableName;DisplayField;IndexName;
//                    IndexField1;...;IndexFieldK;Flag
//   LookupLinks   MasterField1;LookupField1;...;MasterField6;LookupField6 (same index as
//                 its LookupFields line)
//
// AutoFill and UseInGrid are "T" or "F"; anything else, or a missing item, reads False. A
// Flag of "N" uses only the part of TableName before its first ".". Kinds of ControlType:
// "CheckBox", "RichEdit", "Bitmap", "ImageIndex", "CustomEdit", "LookupCombo", "Combo".
//
// Every routine takes any object: one without the list (IFieldSettingsHost /
// IControlTypeHost) reads as empty and is left alone.
#include "data/DataSetInterfaces.h"

#include <QString>
#include <QStringList>

class TDataSet;
class TField;

// The lists of a component, null when it has none.
TStringList* GetControlTypeList(QObject* Component);
TStringList* GetPictureMasksList(QObject* Component);
TStringList* GetLookupFieldsList(QObject* Component);
TStringList* GetLookupLinksList(QObject* Component);
// The picture check switch: False when the component has none.
bool GetValidateWithMask(QObject* Component);
// Whether a control takes its ControlType settings from its dataset: True when it has no
// such setting.
bool GetControlInfoInDataSet(QObject* Component);
// The OnInvalidValue handler; an empty function when there is none.
TdaInvalidValueEvent GetOnInvalidValueEvent(QObject* Component);

// The items of a ";" line (empty items kept).
QStringList SplitSettingsLine(const QString& Line);

// The last ControlType line whose first item is FieldName (exact): Kind is its second item,
// Params the rest after the second ";" (at most 255 characters). Both '' when none.
void GetControlTypeEntry(QObject* Component, const QString& FieldName, QString& Kind, QString& Params);
// "CustomEdit", "LookupCombo" or "Combo", ignoring ASCII case.
bool IsControlKindWithControl(const QString& Kind);
// A blob field that a ControlType line of its dataset marks FieldName + ";RichEdit"
// (case-sensitive prefix), or, with CheckData, whose value begins with "{\rtf".
bool IsRichTextField(const TField* Field, bool CheckData);
// Nothing is ever designed here: the lines stay and the answer is True.
bool PurgeControlTypeEntries(QObject* Owner, TDataSet* DataSet);

// The field's picture: Mask '' and both flags True when there is no line; the line's mask
// and flags otherwise. With UseTablePicture a picture the table itself defines wins (the
// line is rewritten with it when it had a mask).
void GetFieldPictureMask(TDataSet* DataSet, const QString& FieldName, bool UseTablePicture, QString& Mask,
                         bool& AutoFill, bool& UseInGrid);
// Rewrites the field's line (items whose Set flag is False keep their old value); an empty
// resulting mask deletes the line; without a line a non-empty mask adds one at the end.
void SetFieldPictureMask(TDataSet* DataSet, const QString& FieldName, const QString& Mask, bool AutoFill,
                         bool UseInGrid, bool SetMask, bool SetAutoFill, bool SetUseInGrid);

// The LookupLinks line of the first LookupFields line whose first item is FieldName
// (exact); '' when none.
void GetLookupLinkForField(QObject* DataSet, const QString& FieldName, QString& Link);
// The fourth item (the display field) of that LookupFields line; ''.
void GetLookupDisplayFieldName(QObject* DataSet, const QString& FieldName, QString& Name);
// From the field's LookupFields line of more than four items and its LookupLinks line;
// without one, DatabaseName is the dataset's own and the rest ''.
void GetLookupTableInfo(const TField* Field, QString& DatabaseName, QString& TableName, QString& Link,
                        QString& DisplayField);
// Deletes the LookupFields lines whose first item names no field of the dataset (ignoring
// case) with the LookupLinks line of the same index, and such ControlType lines. Any list
// may be null. A closed dataset, whose fields are not all known, keeps every line.
void DropEntriesOfMissingFields(TDataSet* DataSet, TStringList* LookupFields, TStringList* LookupLinks,
                                TStringList* ControlType);
