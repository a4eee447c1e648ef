/*
 * Judges a focus-out, runs the exit steps with every exception caught, and on refusal queues a
 * return of the focus with the error shown after it; FReturning ties that queued return to the
 * next ConsumeReturn.
 */
#include "platform/widgets/ValidatingExit.h"
#include "platform/Exception.h"
#include "platform/Services.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

bool TValidatingExit::IsExit(const QFocusEvent& event) const
{
    if (!FControl)
        return false;
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // By focusOutEvent the focus has already moved, so this is the widget that took it, or null
    // when no widget of the application has it.
    QWidget* now = QApplication::focusWidget();
    if (now && (now == FControl || FControl->isAncestorOf(now)))
        return false;
    return true;
}

bool TValidatingExit::Run(const std::function<void()>& steps, const std::function<void()>& onRefused)
{
    QString error;
    bool show = false;
    try {
        steps();
        return true;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        error = ExceptionText(e);
        show = true;
    } catch (...) {
        error = QStringLiteral("An unexpected error occurred.");
        show = true;
    }
    try {
        if (onRefused)
            onRefused();
    } catch (...) {
    }
    TakeFocusBack(error, show);
    return false;
}

void TValidatingExit::Refuse() { TakeFocusBack(QString(), false); }

bool TValidatingExit::ConsumeReturn()
{
    const bool r = FReturning;
    FReturning = false;
    return r;
}

void TValidatingExit::TakeFocusBack(const QString& error, bool hasError)
{
    if (!FControl)
        return;
    QWidget* control = FControl;
    // With the control as context the queued call is dropped if the control is deleted first;
    // FReturning is set only when the focus really has to come back, so ConsumeReturn answers true
    // just for that focus-in.
    QTimer::singleShot(0, control, [this, control, error, hasError] {
        if (control->isVisible() && control->isEnabled()) {
            FReturning = !control->hasFocus();
            control->setFocus(Qt::OtherFocusReason);
        }
        if (hasError)
            Services().ErrorBox(error);
    });
}
