// Tools > "Webmasters Toolkit": the toolkit window, created, shown modally and freed by the
// opener the program's start hands over.
#include "composer/MainForm.h"

#include <QAction>

void TForm1::SetWebmastersToolkit(std::function<void(QWidget* owner)> opener)
{
    FWebmastersToolkit = std::move(opener);
    if (WebmastersToolkit1)
        WebmastersToolkit1->setEnabled(bool(FWebmastersToolkit));
}

void TForm1::WebmastersToolkit1Click()
{
    if (FWebmastersToolkit)
        FWebmastersToolkit(this);
}
