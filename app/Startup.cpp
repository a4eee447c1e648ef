#include "app/Startup.h"
#include "app/SplashForm.h"
#include "composer/MainForm.h"
#include "composer/dialogs/HtmlEditorForm.h"
#include "platform/Exception.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "toolkit/Formw.h"

#include <QApplication>

TStartedWindows::~TStartedWindows()
{
    // The main window goes first: it refers to the editor.
    Main.reset();
    HtmlEditor.reset();
}

TStartedWindows StartBrevin()
{
    auto splash = std::make_unique<TSplashForm>();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QApplication::setApplicationName(QStringLiteral("Brevin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Brevin 2.5"));
    try {
        ProgramHome::Ensure();
    } catch (const std::exception& e) {
        // The window still opens; commands that need the home report it again.
        Services().ErrorBox(ExceptionText(e));
    }

    TStartedWindows w;
    w.Main = std::make_unique<TForm1>();
    w.HtmlEditor = std::make_unique<TForm4>();
    w.Main->SetHtmlEditor(w.HtmlEditor.get());
    w.Main->SetWebmastersToolkit(OpenWebmastersToolkit);

    splash->hide();
    splash.reset();
    w.Main->show();
    return w;
}

int RunBrevin(int argc, char** argv)
{
    QApplication app(argc, argv);
    TStartedWindows windows = StartBrevin();
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    return QApplication::exec();
}
