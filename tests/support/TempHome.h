#pragma once
// A fresh program home in a temporary folder for the scope of a test.
#include "platform/ProgramHome.h"

#include <QTemporaryDir>

class TTempHome {
public:
    TTempHome() { ProgramHome::SetPath(FDir.path()); }
    ~TTempHome() { ProgramHome::SetPath(QString()); }
    QString Path() const { return ProgramHome::Path(); }
    QString File(const QString& name) const { return Path() + name; }
private:
    QTemporaryDir FDir;
};
