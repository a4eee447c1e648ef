#pragma once
// The "Site Publisher" page: the publisher's toolbar above the sub-pages "Publisher" and
// "Publish Log". "Close" closes the toolkit window and "Help" opens the publisher's help.
#include "toolkit/ToolkitPage.h"

class QToolButton;
class TLxToolbar;

class TSitePublisherPage : public TToolkitPage {
    Q_OBJECT
public:
    explicit TSitePublisherPage(TFormw& form);

    TLxToolbar* PublisherToolbar;
    QToolButton* SpeedButton1;   // "Close"
    QToolButton* button13;       // "Help"
    QWidget* PublisherSheet;     // "Publisher"
    QWidget* PublishLogSheet;    // "Publish Log"

    void SpeedButton1Click();
    void button13Click();

    // Adds a toolbar button before "Close" and "Help".
    QToolButton* AddToolbarButton(const char* name, const QString& caption);
};
