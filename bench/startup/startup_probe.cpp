// startup_probe [HOME]: starts the program as its main() does (splash, windows, main window
// shown) and ends the process as soon as the main window has been shown and painted. Timed as
// a whole process by bench/compare.sh beside plain_window_probe.
#include "app/Startup.h"
#include "composer/MainForm.h"
#include "platform/ProgramHome.h"

#include <QApplication>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1)
        ProgramHome::SetPath(QString::fromLocal8Bit(argv[1]));
    TStartedWindows w = StartBrevin();
    // Shown: exposed, and the first paint delivered.
    while (!w.Main->windowHandle() || !w.Main->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    std::fflush(nullptr);
    std::_Exit(w.Main->isVisible() ? 0 : 1);
}
