// Tools > "Ta&bles": the table editor, freed after use. The lookup lists it edits are read
// again afterwards, so the pages' combos and the keyword lookup offer what was edited.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dialogs/TableEditorForm.h"
#include "platform/Exception.h"
#include "platform/Services.h"

#include <memory>

void TForm1::Tables1Click()
{
    FData->RequireOpen();
    std::unique_ptr<TForm3> editor;
    {
        TWaitCursor wait;
        editor = std::make_unique<TForm3>(CurrentSite, this);
    }
    editor->exec();
    editor.reset();
    for (TDataSet* q : {static_cast<TDataSet*>(FData->daQuery2), static_cast<TDataSet*>(FData->srating),
                        static_cast<TDataSet*>(FData->distr), static_cast<TDataSet*>(FData->tagclass),
                        static_cast<TDataSet*>(FData->daQuery1)}) {
        try {
            if (q->Active())
                q->Refresh();
            else
                q->Open();
        } catch (const EDatabaseError& e) {
            Services().ErrorBox(e.Message());
        }
    }
}
