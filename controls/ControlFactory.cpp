/*
 * Keeps two process-wide registries in function-local statics: a table from class name to control
 * creator, and the memo dialog runner. Each is built on its first call, so registering or creating
 * a control works whatever order other units start in.
 */
#include "controls/ControlFactory.h"
#include "controls/combo/DBComboBox.h"
#include "controls/memo/MemoDialogRunner.h"
#include "controls/richedit/DBRichEdit.h"

#include <QHash>

namespace {
QHash<QString, TControlCreator>& Creators()
{
    // The library's own controls are there from the start; others register when built.
    static QHash<QString, TControlCreator> creators = [] {
        QHash<QString, TControlCreator> c;
        c.insert(QStringLiteral("TdaDBComboBox"), [](QWidget* Parent) -> QWidget* { return new TdaDBComboBox(Parent); });
        c.insert(QStringLiteral("TdaDBRichEdit"), [](QWidget* Parent) -> QWidget* { return new TdaDBRichEdit(Parent); });
        return c;
    }();
    return creators;
}
TMemoDialogRunner& MemoRunner()
{
    static TMemoDialogRunner runner = RunMemoDialogRequest;
    return runner;
}
} // namespace

void RegisterControlClass(const QString& ClassName, TControlCreator Create)
{
    // An empty creator removes the name instead, after which CreateRegisteredControl returns null
    // for it.
    if (Create)
        Creators().insert(ClassName, std::move(Create));
    else
        Creators().remove(ClassName);
}

bool IsControlClassRegistered(const QString& ClassName) { return Creators().contains(ClassName); }

QWidget* CreateRegisteredControl(const QString& ClassName, QWidget* Parent)
{
    const auto it = Creators().constFind(ClassName);
    return it == Creators().constEnd() ? nullptr : (*it)(Parent);
}

// A null runner puts RunMemoDialogRequest back, so MemoDialog never hands out an empty function.
void RegisterMemoDialog(TMemoDialogRunner Run) { MemoRunner() = Run ? std::move(Run) : TMemoDialogRunner(RunMemoDialogRequest); }

const TMemoDialogRunner& MemoDialog() { return MemoRunner(); }
