#pragma once
// "Selected" lists of the grid and the lookup dialogs: one line per shown field, the field
// name, the width in characters and the title (display label) joined by TAB characters.
#include <QString>

class TDataSet;
class TStringList;

// Hides every field, then shows the fields the lines name, in the lines' order, with their
// widths and titles; the dataset's controls are held back meanwhile. A width that is not a
// whole number raises EConvertError.
void ApplySelectedToFields(TDataSet* DataSet, const TStringList& Selected);
// Clears List and adds one line per visible field, in field order.
void SelectedFromFields(TDataSet* DataSet, TStringList& List);
// The first line whose first TAB item is FieldName (ignoring case); False for a null list.
bool FindSelectedLine(const TStringList* List, const QString& FieldName, int& Index);
