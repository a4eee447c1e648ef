#include "toolkit/GeneralFtpPage.h"

#include <QGroupBox>
#include <QVBoxLayout>

TGeneralFtpPage::TGeneralFtpPage(TFormw& form)
    : TToolkitPage(form, QStringLiteral("GeneralFtpPage"), QStringLiteral("General  FTP"))
{
    // The FTP client's controls fill this group.
    FtpUtilityGroup = new QGroupBox(QStringLiteral(" FTP Utility  "), this);
    FtpUtilityGroup->setObjectName(QStringLiteral("FtpUtilityGroup"));
    FtpUtilityGroup->setEnabled(false);
    PageLayout->addWidget(FtpUtilityGroup, 1);
}
