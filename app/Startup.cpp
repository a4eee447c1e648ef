#include "app/Startup.h"
#include "app/KeywordGenerator.h"
#include "app/SplashForm.h"
#include "composer/MainForm.h"
#include "composer/dialogs/HtmlEditorForm.h"
#include "controls/datetime/DBDateTimePicker.h"
#include "platform/Exception.h"
#include "platform/ProgramHome.h"
#include "platform/QtServices.h"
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

    // The title is the boxes' caption; window captions stay exactly as each window sets them
    // (no display name appended).
    QApplication::setApplicationName(QStringLiteral("Brevin"));
    SetApplicationTitle(QStringLiteral("Brevin 2.5"));
    // The home is made when the main window opens its database; a failure is shown there,
    // once, and the window opens with the commands that need it disabled.

    // The grids' date-time columns and the record-view dialogs' date fields get pickers.
    RegisterDateTimePicker();

    TStartedWindows w;
    w.Main = std::make_unique<TForm1>();
    w.HtmlEditor = std::make_unique<TForm4>();
    w.Main->SetHtmlEditor(w.HtmlEditor.get());
    w.Main->SetWebmastersToolkit(OpenWebmastersToolkit);
    w.Main->SetKeywordGenerator(RunKeywordGenerator);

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
