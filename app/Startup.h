#pragma once
// The program's start: splash, application title, the windows created at start, the loop.
#include <memory>

class QApplication;
class TForm1;
class TForm4;

// The windows that live for the whole run.
struct TStartedWindows {
    std::unique_ptr<TForm1> Main;
    std::unique_ptr<TForm4> HtmlEditor;
    TStartedWindows() = default;
    TStartedWindows(TStartedWindows&&) = default;
    TStartedWindows& operator=(TStartedWindows&&) = default;
    ~TStartedWindows();
};

// Creates the program home and the windows in their order, with the splash shown meanwhile.
// The main window is shown; the caller runs the event loop.
TStartedWindows StartBrevin();

int RunBrevin(int argc, char** argv);
