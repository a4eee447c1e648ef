#pragma once
// TDateTimeEditModel: the date-time picker without a window. It holds the value, the text
// that shows it through a format, the selected element, the typing state and the bounds,
// and carries out every key, typed digit, letter, click, cut and paste one element at a
// time. The control (TdaDBCustomDateTimePicker) paints the text and selection it holds and
// answers what the model asks of the field, the data link and the drop-down through
// IDateTimeEditHost; tests drive it with a fake host.
//
// Values are day serials (whole days since 1899-12-30, the fraction the time of day); 0 is
// "no value" for the date and date-time kinds.
#include "controls/calendar/CalendarTypes.h"
#include "controls/datetime/DateTimeFormatTokens.h"
#include "controls/datetime/DateTimeTypes.h"
#include "platform/widgets/VirtualKeys.h"

#include <QString>
#include <functional>

class IHostGrid;

// What the model asks of the control that shows it.
class IDateTimeEditHost {
public:
    virtual ~IDateTimeEditHost() = default;
    // The bound field's type; None when no field is bound.
    virtual TPickerField FieldType() const { return TPickerField::None; }
    // A DataSource or a DataField name is set but no field is bound: the picker shows nothing.
    virtual bool Dangling() const { return false; }
    virtual QString FieldDisplayFormat() const { return {}; }
    virtual bool FieldIsNull() const { return true; }
    virtual bool FieldRequired() const { return false; }
    // The picker may change its value (read-only, the field, the dataset's state).
    virtual bool CanEdit() const { return true; }
    // Puts the dataset into edit state when allowed.
    virtual void StartEdit() {}
    // The picker's Modified state changed to on (the data link hears of it).
    virtual void ModifiedOn() {}
    virtual bool DroppedDown() const { return false; }
    virtual void DropDown() {}
    virtual void CloseUp(bool Accept) {}
    // Escape on a bound picker: the field's value is shown again.
    virtual void ResetFromField() {}
    // The grid the picker serves as cell editor in; null elsewhere.
    virtual IHostGrid* HostGrid() const { return nullptr; }
    // The picker's own OnKeyDown event.
    virtual void FireOnKeyDown(int& Key, TShiftState Shift) {}
    // Text, selection or caret changed: repaint.
    virtual void Changed() {}
    // A key pressed while the calendar is down (after the drop-down keys): the calendar
    // takes it and the picker follows its date.
    virtual void KeyWhileDroppedDown(int Key, TShiftState Shift) {}
};

// The parts of a date and time being edited.
struct TDateTimeParts {
    int Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

class TDateTimeEditModel {
public:
    explicit TDateTimeEditModel(IDateTimeEditHost* Host = nullptr);
    void SetHost(IDateTimeEditHost* Host);

    // --- Properties.
    TDateTime Value() const { return FValue; }
    // Date and Time commit a pending entry first; Date is 0 for the time kind, Time 0 for
    // the date kind. Writers: see the control's Date and Time.
    TDateTime Date();
    TDateTime Time();
    void SetDate(TDateTime Value);
    void SetTime(TDateTime Value);
    TDateTime MaxDate() const { return FMaxDate; }
    TDateTime MinDate() const { return FMinDate; }
    // EDateTimeError when the new bound contradicts the other one.
    void SetMaxDate(TDateTime Value);
    void SetMinDate(TDateTime Value);
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& Value);
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat Value);
    TdaDTEditDataType UnboundDataType() const { return FUnboundDataType; }
    void SetUnboundDataType(TdaDTEditDataType Value);
    int Epoch() const { return FEpoch; }
    void SetEpoch(int Value) { FEpoch = Value; }
    TdaCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TdaCalDayOfWeek Value) { FFirstDayOfWeek = Value; }

    // --- State.
    const QString& Text() const { return FText; }
    int SelStart() const { return FSelStart; }
    int SelLength() const { return FSelLength; }
    bool CaretShown() const { return FCaretShown; }
    int ElementIndex() const { return FElementIndex; }
    void SetElementIndex(int Value) { FElementIndex = Value < 1 ? 1 : Value; }
    bool TypingPending() const { return FTypingPending; }
    bool Blank() const { return FBlank; }
    void SetBlank(bool Value) { FBlank = Value; }
    bool Modified() const { return FModified; }
    // SetModifiedState: on tells the host (the data link) first.
    void SetModified(bool Value);
    bool EscapeClosed() const { return FEscapeClosed; }
    void SetEscapeClosed(bool Value) { FEscapeClosed = Value; }
    TDateTime ValueAtEntry() const { return FValueAtEntry; }
    void SetValueAtEntry(TDateTime Value) { FValueAtEntry = Value; }
    bool WholeTextSelected() const;
    void SelectAll();
    void SetSelection(int Start, int Length);
    void ShowCaret(bool Value);

    // --- Kinds (asked of the host every time).
    bool Bound() const;
    bool Dangling() const;
    bool IsDateKind() const;
    bool IsTimeKind() const;
    bool IsDateTimeKind() const;
    bool IsDateOnly() const;
    bool DefaultFormatMode() const;

    // --- Formats.
    // The display format; `full` false stops after DisplayFormat and the field's format.
    QString ResolvedDisplayFormat(bool full = true) const;
    QString EditFormat() const;
    std::vector<TFormatToken> Tokens(TDateTime v) const;
    TElementSpan LocateElement(int k, TDateTime v) const;
    TElementSpan LocateElement(int k) const { return LocateElement(k, FValue); }
    int CountElements() const;
    int ShownElementCount() const;
    // The element whose text ends at or past x (the last one past the end); `width` measures
    // a text from the left edge of the text.
    int ElementAtX(int x, const std::function<int(const QString&)>& width) const;

    // --- Value.
    // The one writer of the value. A value outside MinDate..MaxDate raises EDateTimeError and
    // leaves value and text as they were.
    void SetValue(TDateTime x);
    void ApplyParts(const TDateTimeParts& p);
    void RefreshText();
    QString FormatValueText(TDateTime x) const;
    QString DisplayText(TDateTime x) const;
    void SelectElement();
    // The value set by the program (text and selection follow), without range checks: loading
    // the field's value.
    void LoadValue(TDateTime x);
    void SetText(const QString& Text);
    // Value at drop-down (Escape in the calendar restores it).
    TDateTime ValueAtDropDown() const { return FValueAtDropDown; }
    void SetValueAtDropDown(TDateTime v) { FValueAtDropDown = v; }
    // The start of an entry: today, moved into MinDate..MaxDate.
    TDateTime ClampedToday() const;

    // --- Editing.
    void CommitTyping();
    // Typed digit for the selected element; false = refused (the caller beeps).
    bool TypeDigit(int Digit);
    void StepElement(TElementToken Token, int Delta, bool Wrap);
    // Keys: Key = 0 when used up.
    void KeyDown(int& Key, TShiftState Shift);
    void KeyPress(QChar& Key);
    // A left press at x (text coordinates); a double click selects the whole text.
    void MouseDown(int x, const std::function<int(const QString&)>& width);
    void DoubleClick();
    // Cut: answers the text to put on the clipboard (the selection). Paste: the clipboard's text.
    QString Cut();
    void Paste(const QString& Clip);
    // Focus arrives (CM_ENTER). `fromButton`: the drop-down button gave the focus.
    void Enter(bool fromButton);
    // The bound field's value arrived (DataChange). `browseOrInsert`, `browse`: the data
    // source's state.
    void DataChange(bool isNull, TDateTime fieldValue, bool browseOrInsert, bool browse);
    // Escape: the value at entry (unbound) or the field's (bound) comes back.
    void ResetFromSource();

    // The parts being edited (set up by the key handling).
    TDateTimeParts& Parts() { return FParts; }
    static TDateTimeParts SplitParts(TDateTime v);
    // First and last day of the week, DayOfWeek numbering (1 = Sunday).
    int FirstWeekDay() const;
    int LastWeekDay() const;

private:
    IDateTimeEditHost& Host() const;
    bool CanEdit() const { return Host().CanEdit(); }
    void StartEdit() { Host().StartEdit(); }
    void Beep() const;
    void Changed() { Host().Changed(); }
    bool TwelveHour() const;
    bool DayBeforeMonth() const;
    bool ValidTyped(TElementToken t, int v, TDateTimeParts& p) const;
    bool WithinBounds(const TDateTimeParts& p) const;
    bool PassKeyToGrid(int& Key, TShiftState Shift);
    void StartEntry(int Key);
    void KeyProper(int& Key, TShiftState Shift);
    void ClearKey();
    void EndKey(TElementToken t);
    void HomeKey(TElementToken t);
    bool LetterKey(int Key, TElementToken t, const QString& tokenText);
    void DigitKey(int& Key, bool wasPending);
    void SetPartsFromDays(double days);
    void FollowTypedParts();
    void StoreTypedPart(TElementToken t, int v, TDateTimeParts& p) const;
    bool IsTimeElement(TElementToken t) const;

    IDateTimeEditHost* FHost = nullptr;
    TDateTime FValue = 0;
    TDateTime FValueAtEntry = 0;
    TDateTime FValueAtDropDown = 0;
    TDateTime FMaxDate = 0;
    TDateTime FMinDate = 0;
    QString FDisplayFormat;
    TDTDateFormat FDateFormat = dfShort;
    TdaDTEditDataType FUnboundDataType = daDTEdtDateTime;
    int FEpoch = 1950;
    TdaCalDayOfWeek FFirstDayOfWeek = dadowLocaleDefault;

    QString FText;
    int FSelStart = 0;
    int FSelLength = 0;
    bool FCaretShown = false;
    int FElementIndex = 1;
    bool FTypingPending = false;
    bool FBlank = true;
    bool FModified = false;
    bool FEscapeClosed = false;
    TDateTimeParts FParts;
    int FTypingStart = -1;   // where the pending entry's element starts in the text
    TDateTime FValueBeforeTyping = 0;
};
