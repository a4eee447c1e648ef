/*
 * Keeps the named dialog classes in one vector that RegisteredClasses fills with the library's
 * three dialogs on its first use. Every public call goes through RegisteredClasses, so the library
 * entries always come first and a later RegisterDialogClass under a library name replaces that
 * entry. Names stay unique because Register overwrites a match in place and appends only new
 * names; lookups walk the vector in order.
 */
#include "controls/DialogRegistry.h"

#include "controls/LocateDialog.h"
#include "controls/filter/FilterDialog.h"
#include "controls/recordview/RecordViewDialog.h"

#include <QMetaObject>
#include <vector>

namespace {
std::vector<TDialogClass>& Classes()
{
    static std::vector<TDialogClass> classes;
    return classes;
}

// Overwriting in place keeps the entry's position in the list.
void Register(std::vector<TDialogClass>& classes, const TDialogClass& c)
{
    for (TDialogClass& existing : classes)
        if (existing.Name == c.Name) {
            existing = c;
            return;
        }
    classes.push_back(c);
}

template <class TDialog>
TDialogClass DataSourceDialog(const char* name)
{
    // Bind checks the dialog's type with dynamic_cast, so a dialog of another class is left
    // unbound and nothing is called on it.
    return {QString::fromLatin1(name), [](QObject* owner) -> TdaCustomDialog* { return new TDialog(owner); },
            [](TdaCustomDialog* dialog, TDataSource* source) {
                if (auto* d = dynamic_cast<TDialog*>(dialog))
                    d->SetDataSource(source);
            }};
}

// The library's dialogs. The search dialog (its "SearchTable" is the data source's dataset)
// and the filter dialog add their lines here.
void RegisterLibraryDialogs(std::vector<TDialogClass>& classes)
{
    Register(classes, DataSourceDialog<TdaLocateDialog>("TdaLocateDialog"));
    Register(classes, DataSourceDialog<TdaRecordViewDialog>("TdaRecordViewDialog"));
    Register(classes, DataSourceDialog<TdaFilterDialog>("TdaFilterDialog"));
}

std::vector<TDialogClass>& RegisteredClasses()
{
    // The library dialogs are added exactly once, on whichever call reaches the registry first.
    static bool initialised = false;
    std::vector<TDialogClass>& classes = Classes();
    if (!initialised) {
        initialised = true;
        RegisterLibraryDialogs(classes);
    }
    return classes;
}
} // namespace

void RegisterDialogClass(const TDialogClass& Class) { Register(RegisteredClasses(), Class); }

const TDialogClass* FindDialogClass(const QString& Name)
{
    for (const TDialogClass& c : RegisteredClasses())
        if (c.Name == Name)
            return &c;
    return nullptr;
}

bool IsDialogOfClass(const QObject* Dialog, const QString& Name)
{
    // Compares against the meta-object's own class name, so a subclass of the named dialog does
    // not match; a null Dialog gives false.
    return Dialog && QLatin1String(Dialog->metaObject()->className()) == Name;
}
