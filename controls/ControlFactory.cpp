#include "controls/ControlFactory.h"
#include "controls/memo/MemoDialogRunner.h"

#include <QHash>

namespace {
QHash<QString, TControlCreator>& Creators()
{
    static QHash<QString, TControlCreator> creators;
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

void RegisterMemoDialog(TMemoDialogRunner Run) { MemoRunner() = Run ? std::move(Run) : TMemoDialogRunner(RunMemoDialogRequest); }

const TMemoDialogRunner& MemoDialog() { return MemoRunner(); }
