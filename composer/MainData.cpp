#include "composer/MainData.h"
#include "platform/Exception.h"
#include "platform/ProgramHome.h"

TMainData::TMainData(QObject* owner) : QObject(owner) {}
TMainData::~TMainData() = default;

void TMainData::Open() { FOpen = false; }

void TMainData::RequireOpen() const
{
    if (!FOpen)
        throw EDatabaseError(QStringLiteral("The database is not open."));
}

QString TMainData::NetDir() const { return ProgramHome::Path(); }
QString TMainData::PrivDir() const { return ProgramHome::Path() + QStringLiteral("cache"); }
