#pragma once
// TdaPageSetupDialog: page setup for a rich-text control. It offers the control's print
// margins (in thousandths of an inch or hundredths of a millimetre, as the control measures),
// the paper (only when the control lays its text out at the printer's width) and the
// orientation through Services().PageSetup; confirming sets the margins on the control and
// the paper and orientation on its printer. Cancelling changes nothing.
#include <QObject>

class TdaCustomRichEdit;
struct TPageSetupData;

class TdaPageSetupDialog : public QObject {
    Q_OBJECT
public:
    explicit TdaPageSetupDialog(QObject* Owner = nullptr) : QObject(Owner) {}

    TdaCustomRichEdit* RichEdit() const { return FRichEdit; }
    void SetRichEdit(TdaCustomRichEdit* RichEdit) { FRichEdit = RichEdit; }

    // True when the user confirmed. Without a control nothing is shown.
    virtual bool Execute();

    // What the dialog offers for the control, and the control and printer after confirming.
    static TPageSetupData DataFor(const TdaCustomRichEdit& RichEdit);
    static void Apply(TdaCustomRichEdit& RichEdit, const TPageSetupData& Data);

private:
    TdaCustomRichEdit* FRichEdit = nullptr;
};
