#pragma once
// The data grid's cell-control decisions as plain functions over the ControlType lines
// ("FieldName;Kind;Parameters"): which control a field names, a check box's two values and
// what a toggle writes, whether a click toggles, which cells use a control, which text a
// cell shows, and the memo dialog's caption. Field names and kinds compare exactly here.
#include <QString>
#include <QStringList>

class TStringList;

// The control name of the first line of FieldName whose kind is "CustomEdit",
// "LookupCombo" or "Combo" (its third item); '' when the first such line has none or there
// is no such line.
QString CellControlNameInLines(const TStringList& Lines, const QString& FieldName);
// The control name of the first "RichEdit" line of FieldName; ''.
QString RichEditControlNameInLines(const TStringList& Lines, const QString& FieldName);

// A check box's values from the first line of FieldName with kind "CheckBox" and at least
// four items: Checked is the third item, Unchecked the fourth. False when none.
bool CheckBoxValuesInLines(const TStringList& Lines, const QString& FieldName, QString& Checked, QString& Unchecked);
// Whether a cell shows as checked: its text equals the checked value, ignoring case.
bool CheckBoxShowsChecked(const QString& CellText, const QString& Checked);
// The text a toggle writes: the unchecked value for a cell that shows checked, the checked
// value for any other (also a text that is neither value).
QString CheckBoxToggledText(const QString& CellText, const QString& Checked, const QString& Unchecked);
// Whether a left press toggles a check box: a single click with ecoCheckboxSingleClick, a
// double click without it.
bool CheckBoxClickToggles(bool SingleClickOption, bool DoubleClick);

// Whether a data cell with this control kind uses a cell control (or a way of drawing of
// its own): the picture, image and check-box kinds, and the three control kinds when their
// control was found (a name that finds nothing leaves the cell to the in-place editor);
// else a date-time field unless pickers are switched off.
bool UsesCellControlKind(const QString& Kind, bool ControlFound, bool DateTimeField, bool PickerDisabled);

// Which text a data cell shows.
enum class TCellTextSource {
    None,          // no field: empty
    RichText,      // a blob with a "RichEdit" line: its plain text
    MemoEmpty,     // a memo on an empty dataset not being inserted: empty
    MemoText,      // a memo with mGridShow: its text ("(Memo)" when unreadable)
    MemoMarker,    // a memo without mGridShow: "(Memo)"
    MappedText,    // a field whose masked-edit control maps the value: that text, left-aligned
    DisplayText,   // the field's display text
};
struct TCellTextFacts {
    bool HasField = false;
    bool Blob = false;
    bool RichEditLine = false;
    bool Memo = false;
    bool DataSetEmpty = false;
    bool Inserting = false;
    bool GridShow = false;
    bool ControlMaps = false;   // the cell's control is a masked edit that maps this value
};
TCellTextSource CellTextSource(const TCellTextFacts& Facts);
// The marker a memo cell shows instead of its text.
inline QString MemoCellMarker() { return QStringLiteral("(Memo)"); }

// A control name split for the look-up: a qualified "Module.Name" is looked up in the
// dataset's owner by the part after the first "."; a plain name in the grid's form.
struct TCellControlName {
    bool Qualified = false;
    QString Name;
};
TCellControlName SplitCellControlName(const QString& Name);

// The memo dialog's caption: the field's label with every "~" read as a blank.
QString MemoDialogCaption(const QString& DisplayLabel);
