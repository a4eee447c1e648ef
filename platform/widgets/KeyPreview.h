#pragma once
// Key preview for a form: the form's own KeyDown / KeyPress / KeyUp see every key typed into
// any of its controls before the control does, and can consume it (key 0, character 0) or
// change it. It is an event filter over the form and all its child widgets, also those
// added later; windows of their own inside the form (drop-downs, dialogs) are left out.
// A key is previewed once, at the widget that has the focus, not again while it travels up
// to the parents.
#include "platform/widgets/KeyDispatch.h"

#include <QObject>
#include <QPointer>

class TKeyPreview : public QObject {
public:
    // `form` owns the filter; `formKeys` is the form's key handler (usually the form).
    TKeyPreview(QWidget* form, TKeyHandler* formKeys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* widget);
    bool IsPreviewed(QObject* watched) const;

    QPointer<QWidget> FForm;
    TKeyHandler* FFormKeys;
    bool FResending = false;
};
