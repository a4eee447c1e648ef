#pragma once
// The message box behind Services(): an icon, the text and a row of buttons. However long
// the text (a confirmation listing hundreds of paths), the box never grows past the screen:
// the text scrolls and the buttons stay in view.
#include "platform/Services.h"

#include <QDialog>
#include <QList>
#include <QRect>

class QDialogButtonBox;
class QLabel;
class QScrollArea;

class TMessageDialog : public QDialog {
    Q_OBJECT
public:
    // `available`: the screen area the box must fit in (empty: the screen of `parent`, else
    // the primary screen).
    TMessageDialog(const QString& title, const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   QWidget* parent = nullptr, const QRect& available = {});

    // The modal result of the button pressed (mrNone before one was).
    int Result() const { return FResult; }
    // Runs the box; returns the modal result (Cancel, else None, when it was closed).
    int Run();

    QLabel* MessageText = nullptr;       // objectName "MessageText"
    QScrollArea* MessageScroll = nullptr; // "MessageScroll"
    QDialogButtonBox* MessageButtons = nullptr; // "MessageButtons"

private:
    void FitTo(const QRect& available);
    TMsgDlgButtons FButtons;
    int FResult = mrNone;
};
