#pragma once
// TdaRichTabDialog: the tab stops of the rich-text control's current paragraph as a sorted
// list of measures in the control's units. Set adds the typed stop, Clear removes the selected
// ones, Clear All empties the list; OK writes the list back as the paragraph's tab stops.
#include "controls/richedit/RichEditMeasures.h"

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TdaCustomRichEdit;

// What Set did with a typed stop.
enum TdaTabSetResult {
    tsAdded,      // listed in order
    tsDuplicate,  // already listed: nothing changes
    tsInvalid,    // no number, or outside 0..22 inches
    tsFull,       // the paragraph already has the most stops it can keep
};

// At most this many stops per paragraph.
constexpr int kMaxTabStops = 32;

// Set on a list of measure texts: the typed number with the unit's suffix, before the first
// line whose value is greater.
TdaTabSetResult InsertTabStop(QStringList& Items, const QString& Text, TdaMeasurementUnits Units);

class TdaRichTabDialog : public QDialog {
    Q_OBJECT
public:
    TdaRichTabDialog(TdaCustomRichEdit* RichEdit, QWidget* parent = nullptr);

    // Texts and hints from the settings object; the paragraph's stops listed.
    void Prepare();
    // Writes the listed stops to the control's paragraph (the first 32).
    void Apply();
    QStringList Stops() const;

    // Handlers.
    void SetButtonClick();
    void Button2Click();
    void Button4Click();
    void OKButtonClick();

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;   // Set
    QPushButton* Button2 = nullptr;   // Clear
    QPushButton* OKButton = nullptr;
    QPushButton* Button3 = nullptr;   // Cancel
    QPushButton* Button4 = nullptr;   // Clear All

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TdaTabSetResult RunSet();
    TdaCustomRichEdit* FRichEdit;
};

// Runs the dialog for the control; true when closed with OK (the stops are then written).
bool RunTabDialog(TdaCustomRichEdit* RichEdit);
bool ShowRichTabDialog(TdaCustomRichEdit* RichEdit);
