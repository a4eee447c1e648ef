// Tools > "&Dublin Core Import/Export Utility": a new import/export window each time.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dublincore/DcImportExportForm.h"

void TForm1::DublinCoreImportExportUtility1Click()
{
    FData->RequireOpen();
    Tmain utility(this);
    utility.exec();
}
