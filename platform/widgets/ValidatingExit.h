#pragma once
// Validating exit: the steps a control runs when the focus leaves it (write the value into
// the field, check the text), and what happens when they refuse.
//
// In Qt a focus-out cannot be vetoed: by the time focusOutEvent runs the focus has moved.
// So a refused exit takes the focus back with a queued setFocus: the focus leaves for a
// moment and returns, the control keeps its text (selected) and its modified state, and the
// error is shown once, through Services(), after the focus is back.
//
// Use from the control (or from the inner widget that has the focus):
//   focusOutEvent: if (FExit.IsExit(*event)) FExit.Run([&]{ exit steps }, [&]{ on refusal });
//   a refusal without an exception (the control beeped itself): FExit.Refuse();
//   focusInEvent:  if (FExit.ConsumeReturn()) skip the enter steps (the control never left).
// Focus changes because the window lost activation or a popup / menu opened are not exits.
#include <QPointer>
#include <QWidget>
#include <functional>

class QFocusEvent;

class TValidatingExit {
public:
    explicit TValidatingExit(QWidget* control) : FControl(control) {}

    // Whether this focus-out leaves the control: not a window (de)activation or a popup,
    // and the focus went outside the control and its children.
    bool IsExit(const QFocusEvent& event) const;
    // Runs `steps`; when they throw, runs `onRefused` (select the text, restore the modified
    // state), takes the focus back and then shows the error (EAbort silently). Answers
    // whether the exit went through. Exceptions never leave this function.
    bool Run(const std::function<void()>& steps, const std::function<void()>& onRefused = {});
    // Takes the focus back without an error to show.
    void Refuse();
    // True once for the focus-in that brings the focus back after a refusal.
    bool ConsumeReturn();
    bool Returning() const { return FReturning; }

private:
    void TakeFocusBack(const QString& error, bool hasError);

    QPointer<QWidget> FControl;
    bool FReturning = false;
};
