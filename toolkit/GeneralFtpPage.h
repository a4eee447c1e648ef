#pragma once
// The "General  FTP" page: a small FTP client in the group " FTP Utility  ".
#include "toolkit/ToolkitPage.h"

class QGroupBox;

class TGeneralFtpPage : public TToolkitPage {
    Q_OBJECT
public:
    explicit TGeneralFtpPage(TFormw& form);

    QGroupBox* FtpUtilityGroup;
};
