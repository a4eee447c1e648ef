#pragma once
// TdaCustomDialog: the base of the library's dialog components. The navigator finds and
// runs dialogs through it.
#include "platform/Component.h"

class TDataSet;

class TdaCustomDialog : public TComponent {
    Q_OBJECT
public:
    explicit TdaCustomDialog(QObject* Owner = nullptr) : TComponent(Owner) {}
    // Runs the dialog; True when it ended with its action done.
    virtual bool Execute() = 0;
    // The dataset the dialog works on, or null.
    virtual TDataSet* GetPrimaryDataSet() = 0;
};
