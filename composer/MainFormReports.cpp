// Reports > "All - Sites File Report" and "All - Site Defaults": each report is made from the
// database with the hour-glass cursor, shown in the print preview and freed.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/reports/SiteDefaultsReport.h"
#include "composer/reports/SiteFileReport.h"
#include "platform/Services.h"

#include <QTextDocument>

void TForm1::AllSitesFileReport1Click()
{
    FData->RequireOpen();
    std::unique_ptr<QTextDocument> report;
    {
        TWaitCursor wait;
        report = TSreport::Build(TSreport::ReadRows(), Services().Now());
    }
    Services().PrintPreview(*report, TSreport::Title());
}

void TForm1::AllSiteDefaults1Click()
{
    FData->RequireOpen();
    std::unique_ptr<QTextDocument> report;
    {
        TWaitCursor wait;
        report = Tasdef::Build(Tasdef::ReadRows(), Services().Now());
    }
    Services().PrintPreview(*report, Tasdef::Title());
}
