#include "app/Startup.h"
#include "platform/ProgramHome.h"

#include <QApplication>
#include <QMainWindow>

int RunBrevin(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Brevin 2.5"));
    ProgramHome::Ensure();
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Brevin - Not Selected"));
    w.show();
    return QApplication::exec();
}
