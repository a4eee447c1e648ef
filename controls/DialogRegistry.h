#pragma once
// The library's dialog classes by name, for the navigator's dialog buttons: a button of style
// nbsXxxDialog finds its class by the name "TdaXxxDialog", creates a dialog of it and binds
// it to the navigator's data source. The library's own dialogs are registered at first use
// (RegisterLibraryDialogs); others may add themselves with RegisterDialogClass.
#include <QString>
#include <functional>

class QObject;
class TDataSource;
class TdaCustomDialog;

struct TDialogClass {
    QString Name;   // the class name, as the dialog's meta-object gives it
    // Creates a dialog owned by Owner.
    std::function<TdaCustomDialog*(QObject* Owner)> Create;
    // Points the dialog at the data source (its DataSource, or what it searches).
    std::function<void(TdaCustomDialog* Dialog, TDataSource* Source)> Bind;
};

// Adds or replaces the class of that name.
void RegisterDialogClass(const TDialogClass& Class);
// The class registered under Name; null when there is none.
const TDialogClass* FindDialogClass(const QString& Name);
// Whether Dialog is of the class named Name (exactly that class, by its meta-object).
bool IsDialogOfClass(const QObject* Dialog, const QString& Name);
