#pragma once
// Data-aware controls made by class name, for the controls that create field controls of
// other kinds without depending on them (the record-view dialog, the grid's cell controls):
// "TdaDBComboBox" and "TdaDBRichEdit" are there from the start; "TdaDBDateTimePicker"
// registers here when it is built. A created control is bound through IDataControl
// (DataSource, DataField).
//
// The memo dialog that F2 opens over a memo is the library's TdaMemoDialog; a test may put
// another runner in its place (null puts the memo dialog back).
#include <QString>
#include <functional>

class QFont;
class QWidget;
class TDataSource;

using TControlCreator = std::function<QWidget*(QWidget* Parent)>;

// Adds or replaces the creator of that class name.
void RegisterControlClass(const QString& ClassName, TControlCreator Create);
bool IsControlClassRegistered(const QString& ClassName);
// A new control of the class, or null when none is registered.
QWidget* CreateRegisteredControl(const QString& ClassName, QWidget* Parent);

// What the memo dialog needs to edit a memo's field in its own window.
struct TMemoDialogRequest {
    QWidget* Memo = nullptr;        // owner of the dialog; its caret and font are taken over
    TDataSource* DataSource = nullptr;
    QString DataField;
    QString Caption;                // the field's display label
    bool ViewOnly = false;
    int CaretPosition = 0;
};
using TMemoDialogRunner = std::function<void(const TMemoDialogRequest& Request)>;
void RegisterMemoDialog(TMemoDialogRunner Run);
// The memo dialog runner in force.
const TMemoDialogRunner& MemoDialog();
