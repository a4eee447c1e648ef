// plain_window_probe: the yardstick for startup_probe. A plain Qt main window with a menu bar,
// a tab widget and a status bar, shown and painted, then the process ends.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    auto* tabs = new QTabWidget(&w);
    tabs->addTab(new QWidget, QStringLiteral("Page"));
    w.setCentralWidget(tabs);
    w.statusBar()->showMessage(QStringLiteral("Ready"));
    w.resize(800, 600);
    w.show();
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    std::fflush(nullptr);
    std::_Exit(w.isVisible() ? 0 : 1);
}
