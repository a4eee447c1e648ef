// The picker model's value, formats and kinds.
#include "controls/datetime/DateTimeEditModel.h"
#include "data/DateHelpers.h"
#include "platform/Exception.h"
#include "platform/Services.h"

namespace {
// A shared fallback host used whenever no host is set; the interface's default answers make the
// model act as an unbound, non-dangling picker that may be edited.
IDateTimeEditHost& NoHost()
{
    static IDateTimeEditHost host;
    return host;
}
QString ExceedsMaximum(TDateTime max) { return QStringLiteral("Date exceeds maximum of %1").arg(DateToStr(max)); }
QString LessThanMinimum(TDateTime min) { return QStringLiteral("Date is less than minimum of %1").arg(DateToStr(min)); }
}

TDateTimeEditModel::TDateTimeEditModel(IDateTimeEditHost* Host) : FHost(Host) {}

void TDateTimeEditModel::SetHost(IDateTimeEditHost* Host) { FHost = Host; }

// Never yields a null reference: with FHost null the calls go to the shared fallback host, so
// every member may query the host without checking.
IDateTimeEditHost& TDateTimeEditModel::Host() const { return FHost ? *FHost : NoHost(); }

void TDateTimeEditModel::Beep() const { Services().Beep(); }

// ---- kinds -------------------------------------------------------------------------------------

bool TDateTimeEditModel::Bound() const { return Host().FieldType() != TPickerField::None; }
// A bound picker is never dangling, whatever the host reports.
bool TDateTimeEditModel::Dangling() const { return !Bound() && Host().Dangling(); }

bool TDateTimeEditModel::IsDateKind() const
{
    const TPickerField f = Host().FieldType();
    return f == TPickerField::Date || (f == TPickerField::None && FUnboundDataType == daDTEdtDate);
}

bool TDateTimeEditModel::IsTimeKind() const
{
    const TPickerField f = Host().FieldType();
    if (f == TPickerField::Time || (f == TPickerField::None && FUnboundDataType == daDTEdtTime))
        return true;
    // A date-time field counts as the time kind only when its edit format holds no date token,
    // e.g. a format of hours and minutes alone.
    if (f != TPickerField::DateTime)
        return false;
    // A date-time field shown through a format without day, month or year.
    for (const TFormatToken& t : ScanFormatTokens(EditFormat(), 0, true, true))
        if (IsDateToken(t.Kind))
            return false;
    return true;
}

bool TDateTimeEditModel::IsDateTimeKind() const
{
    const TPickerField f = Host().FieldType();
    return f == TPickerField::DateTime || (f == TPickerField::None && FUnboundDataType == daDTEdtDateTime);
}

// Any of h, n, s, t or c anywhere in the lowercased display format makes a date-time field count
// as not date-only, e.g. "dd/mm/yyyy" gives true and "c" gives false.
bool TDateTimeEditModel::IsDateOnly() const
{
    const TPickerField f = Host().FieldType();
    if (f == TPickerField::Date)
        return true;
    if (f != TPickerField::DateTime)
        return false;   // unbound pickers are never date-only: clearing empties them
    const QString fmt = ResolvedDisplayFormat().toLower();
    for (QChar c : {QLatin1Char('h'), QLatin1Char('n'), QLatin1Char('s'), QLatin1Char('t'), QLatin1Char('c')})
        if (fmt.contains(c))
            return false;
    return true;
}

// Bound: the field's format "c", or a date-time field with neither format set. Unbound: a
// date-time picker whose own format is "c", or empty with the short date format.
bool TDateTimeEditModel::DefaultFormatMode() const
{
    if (Bound()) {
        const QString fieldFormat = Host().FieldDisplayFormat();
        if (fieldFormat == QLatin1String("c"))
            return true;
        return IsDateTimeKind() && FDisplayFormat.isEmpty() && fieldFormat.isEmpty();
    }
    return IsDateTimeKind()
           && (FDisplayFormat == QLatin1String("c") || (FDisplayFormat.isEmpty() && FDateFormat == dfShort));
}

// ---- formats -----------------------------------------------------------------------------------

QString TDateTimeEditModel::ResolvedDisplayFormat(bool full) const
{
    if (!FDisplayFormat.isEmpty())
        return FDisplayFormat;
    if (Bound()) {
        const QString f = Host().FieldDisplayFormat();
        if (!f.isEmpty())
            return f;
    }
    if (!full)
        return {};
    const TFormatSettings& fs = FormatSettings();
    const TPickerField f = Host().FieldType();
    // The kinds are worked out here from the field type directly: IsTimeKind calls EditFormat,
    // which comes back to this method for a date-time field and would recurse without end.
    const bool time = f == TPickerField::Time || (f == TPickerField::None && FUnboundDataType == daDTEdtTime);
    const bool date = f == TPickerField::Date || (f == TPickerField::None && FUnboundDataType == daDTEdtDate);
    if (time)
        return FDateFormat == dfLong ? fs.LongTimeFormat : fs.ShortTimeFormat;
    if (date)
        return FDateFormat == dfLong ? fs.LongDateFormat : fs.ShortDateFormat;
    // Date-time kind: long gives the long date and long time joined by a space; short gives "c".
    return FDateFormat == dfLong ? fs.LongDateFormat + QLatin1Char(' ') + fs.LongTimeFormat : QStringLiteral("c");
}

QString TDateTimeEditModel::EditFormat() const { return ExpandEditFormat(ResolvedDisplayFormat()); }

// A date-time picker scans both date and time tokens; the date kind scans only date tokens and the
// time kind only time tokens.
std::vector<TFormatToken> TDateTimeEditModel::Tokens(TDateTime v) const
{
    const bool dateKinds = IsDateKind() || IsDateTimeKind();
    const bool timeKinds = IsTimeKind() || IsDateTimeKind();
    return ScanFormatTokens(EditFormat(), v, dateKinds, timeKinds);
}

TElementSpan TDateTimeEditModel::LocateElement(int k, TDateTime v) const
{
    return ::LocateElement(Tokens(v), EditFormat(), k);
}

int TDateTimeEditModel::CountElements() const { return ::CountElements(Tokens(FValue)); }

// Outside the default format mode every element counts. Inside it, the first element whose text
// reaches or passes the end of the current text is the last one shown, and an element with empty
// leading text also ends the count.
int TDateTimeEditModel::ShownElementCount() const
{
    const auto tokens = Tokens(FValue);
    const int count = ::CountElements(tokens);
    if (!DefaultFormatMode())
        return count;
    const QString fmt = EditFormat();
    for (int k = 1; k <= count; ++k) {
        const TElementSpan s = ::LocateElement(tokens, fmt, k);
        if (s.TextUpTo.isEmpty())
            return k;
        if (s.TextUpTo.size() >= FText.size())
            return k;
    }
    return count;
}

// Walks the shown elements and takes the first whose text up to its end measures at least x. E.g.
// with ends at widths 30, 60 and 90, x = 45 gives 2; x = 120 gives 3. With no elements the answer
// is still 1.
int TDateTimeEditModel::ElementAtX(int x, const std::function<int(const QString&)>& width) const
{
    const auto tokens = Tokens(FValue);
    const QString fmt = EditFormat();
    const int count = ShownElementCount();
    for (int k = 1; k <= count; ++k) {
        const TElementSpan s = ::LocateElement(tokens, fmt, k);
        if (s.Found && width(s.TextUpTo) >= x)
            return k;
    }
    return count < 1 ? 1 : count;
}

bool TDateTimeEditModel::TwelveHour() const { return FormatIsTwelveHour(EditFormat()); }

// Compares the first 'd' with the first 'm' in the lowercased format: "mm/dd/yyyy" gives 3 against
// 0, so false; a format without 'd' is false.
bool TDateTimeEditModel::DayBeforeMonth() const
{
    const QString f = EditFormat().toLower();
    const int d = int(f.indexOf(QLatin1Char('d'))), m = int(f.indexOf(QLatin1Char('m')));
    return d >= 0 && (m < 0 || d < m);
}

// ---- value -------------------------------------------------------------------------------------

QString TDateTimeEditModel::FormatValueText(TDateTime x) const
{
    if (Dangling())
        return {};
    if (WholeDays(x) == 0 && !IsTimeKind())
        return {};
    if (FDateFormat == dfLong && ResolvedDisplayFormat(false).isEmpty() && TimeFraction(x) == 0 && !IsTimeKind()
        && !IsDateKind())
        return FormatDateTime(FormatSettings().LongDateFormat, x);
    return FormatDateTime(ResolvedDisplayFormat(), x);
}

// Adds hiding rules on top of FormatValueText: a bound null field shows nothing unless the
// calendar is down, and an unbound blank picker shows nothing for 0.
QString TDateTimeEditModel::DisplayText(TDateTime x) const
{
    if (Dangling())
        return {};
    if (Bound() && Host().FieldIsNull() && !Host().DroppedDown())
        return {};
    if (!Bound() && x == 0 && FBlank)
        return {};
    return FormatValueText(x);
}

// Keeps the selection inside the new text: length 10 with start 8 and length 5, set to a
// 6-character text, becomes start 6 and length 0.
void TDateTimeEditModel::SetText(const QString& Text)
{
    if (FText == Text)
        return;
    FText = Text;
    if (FSelStart > FText.size())
        FSelStart = int(FText.size());
    if (FSelStart + FSelLength > FText.size())
        FSelLength = int(FText.size()) - FSelStart;
    Changed();
}

// Start is clamped to 0..n and Length to what remains after Start; the host hears of a change only
// when either one moved.
void TDateTimeEditModel::SetSelection(int Start, int Length)
{
    const int n = int(FText.size());
    Start = qBound(0, Start, n);
    Length = qBound(0, Length, n - Start);
    if (Start == FSelStart && Length == FSelLength)
        return;
    FSelStart = Start;
    FSelLength = Length;
    Changed();
}

void TDateTimeEditModel::SelectAll() { SetSelection(0, int(FText.size())); }

bool TDateTimeEditModel::WholeTextSelected() const
{
    return !FText.isEmpty() && FSelStart == 0 && FSelLength == FText.size();
}

void TDateTimeEditModel::ShowCaret(bool Value)
{
    if (FCaretShown == Value)
        return;
    FCaretShown = Value;
    Changed();
}

// Only turning Modified on is reported to the host; turning it off is silent.
void TDateTimeEditModel::SetModified(bool Value)
{
    if (Value)
        Host().ModifiedOn();
    FModified = Value;
}

// Modified is saved here and written back at the end, so a value set through this method leaves
// the Modified state as it was.
void TDateTimeEditModel::SetValue(TDateTime x)
{
    const bool modified = FModified;
    // A repeated non-zero value is a no-op; an unbound 0 instead ends the blank state, so 0 takes
    // part from here on.
    if (Bound() || x != 0) {
        if (x == FValue && FValue != 0)
            return;
    } else {
        FBlank = false;
    }
    // 0 clears the value. The date and date-time kinds show empty text and skip the range checks;
    // the time kind goes on and shows midnight.
    if (x == 0) {
        FValue = 0;
        if (!IsTimeKind()) {
            SetText(QString());
            return;
        }
    }
    // The range is checked before anything changes, for every caller and whether or not the
    // field is null: a refused value leaves value and text as they were. A value without a
    // day (a time alone) has no date to check.
    if (WholeDays(x) != 0) {
        if (FMaxDate != 0 && WholeDays(x) > WholeDays(FMaxDate))
            throw EDateTimeError(ExceedsMaximum(FMaxDate));
        if (FMinDate != 0 && WholeDays(x) < WholeDays(FMinDate))
            throw EDateTimeError(LessThanMinimum(FMinDate));
    }
    FValue = x;
    const QString text = FormatValueText(FValue);
    if (text != FText)
        SetText(text);
    // The element index is kept, so the same element is selected in the new text.
    SelectElement();
    FModified = modified;
}

// Goes through DisplayText, so a null field or a blank unbound picker still shows empty text; only
// SetText's clamping touches the selection.
void TDateTimeEditModel::LoadValue(TDateTime x)
{
    FValue = x;
    SetText(DisplayText(x));
}

// Pending typed digits are committed first, so the answer includes them.
TDateTime TDateTimeEditModel::Date()
{
    CommitTyping();
    return IsTimeKind() ? 0 : FValue;
}

TDateTime TDateTimeEditModel::Time()
{
    CommitTyping();
    return IsDateKind() ? 0 : FValue;
}

void TDateTimeEditModel::SetDate(TDateTime Value)
{
    if (IsTimeKind())
        return;
    // Example: the held value is day N plus 0.5 and Value is day M; the new value is M plus 0.5.
    // When SetValue throws, Changed is not reached.
    if (Bound() || Value != 0) {
        if (WholeDays(Value) != WholeDays(FValue)) {
            // The new day keeps the held time; 0 clears the day and keeps the time.
            const TDateTime v = JoinDateTime(WholeDays(Value), TimeFraction(FValue));
            SetValue(v);   // refuses a value outside the bounds and keeps the old one
            Changed();
        }
        return;
    }
    // Unbound and 0: the picker stops being blank and its value is cleared.
    FBlank = false;
    SetValue(0);
}

void TDateTimeEditModel::SetTime(TDateTime Value)
{
    if (IsDateKind())
        return;
    // The day of the held value joins the new time: day N plus 0.25 set to 0.75 gives N plus 0.75.
    // An unbound picker holding 0 gets a time alone, with no range check.
    if (Bound() || Value != 0) {
        if (TimeFraction(Value) != TimeFraction(FValue)) {
            SetValue(JoinDateTime(WholeDays(FValue), TimeFraction(Value)));
            Changed();
        }
        return;
    }
    FBlank = false;
    SetValue(0);
}

void TDateTimeEditModel::SetMaxDate(TDateTime Value)
{
    // 0 on either side means no bound. The full values are compared, while SetValue checks whole
    // days only; the held value is not checked again.
    if (Value != 0 && FMinDate != 0 && Value < FMinDate)
        throw EDateTimeError(LessThanMinimum(FMinDate));
    FMaxDate = Value;
}

void TDateTimeEditModel::SetMinDate(TDateTime Value)
{
    // The maximum is named as such (the month calendar says the same).
    if (Value != 0 && FMaxDate != 0 && Value > FMaxDate)
        throw EDateTimeError(ExceedsMaximum(FMaxDate));
    FMinDate = Value;
}

// All three format setters do nothing for an unchanged value and otherwise rebuild the text from
// the held value.
void TDateTimeEditModel::SetDisplayFormat(const QString& Value)
{
    if (Value == FDisplayFormat)
        return;
    FDisplayFormat = Value;
    RefreshText();
}

void TDateTimeEditModel::SetDateFormat(TDTDateFormat Value)
{
    if (Value == FDateFormat)
        return;
    FDateFormat = Value;
    RefreshText();
}

void TDateTimeEditModel::SetUnboundDataType(TdaDTEditDataType Value)
{
    if (Value == FUnboundDataType)
        return;
    FUnboundDataType = Value;
    RefreshText();
}

// A modified picker always shows its formatted value, even over a null field or a blank state;
// otherwise the display rules apply, and an unbound zero or dangling picker shows empty text.
void TDateTimeEditModel::RefreshText()
{
    if (FModified)
        SetText(FormatValueText(FValue));
    else if (Bound() || (FValue != 0 && !Host().Dangling()))
        SetText(DisplayText(FValue));
    else
        SetText(QString());
    Changed();
}

// Read-only pickers select the whole text and an open calendar leaves no selection; otherwise the
// current element's span is selected. The caret is hidden in every case.
void TDateTimeEditModel::SelectElement()
{
    if (!CanEdit()) {
        SelectAll();
    } else if (Host().DroppedDown()) {
        SetSelection(0, 0);
    } else {
        const TElementSpan s = LocateElement(FElementIndex);
        if (s.Found)
            SetSelection(s.Start, s.Length);
        else
            SetSelection(0, 0);
    }
    ShowCaret(false);
}

TDateTimeParts TDateTimeEditModel::SplitParts(TDateTime v)
{
    TDateTimeParts p;
    DecodeDate(v, p.Year, p.Month, p.Day);
    DecodeTime(v, p.Hour, p.Minute, p.Second, p.MSec);
    return p;
}

void TDateTimeEditModel::ApplyParts(const TDateTimeParts& in)
{
    TDateTimeParts p = in;
    // Clamps the day to the month's length before encoding, e.g. day 31 of February 2023 becomes
    // 28; a month or year out of range is left for TryEncodeDate to refuse.
    if (p.Month >= 1 && p.Month <= 12 && p.Year >= 1 && p.Year <= 9999)
        p.Day = qMin(p.Day, ::DaysInMonth(p.Year, p.Month));
    TDateTime time = 0;
    // Parts that do not encode, or a date outside the effective bounds, leave the value as it was
    // and put its text back instead of raising an error.
    if (!TryEncodeTime(p.Hour, p.Minute, p.Second, p.MSec, time)) {
        RefreshText();
        return;
    }
    if (IsTimeKind()) {
        SetTime(time);
        return;
    }
    TDateTime date = 0;
    if (!TryEncodeDate(p.Year, p.Month, p.Day, date)) {
        RefreshText();
        return;
    }
    const TDateTime v = JoinDateTime(date, time);
    if (WholeDays(v) <= WholeDays(EffectiveMaxDate(FMaxDate)) && WholeDays(v) >= WholeDays(EffectiveMinDate(FMinDate)))
        SetValue(v);
    else
        RefreshText();
}

// Today's date moved into the whole days of the bounds; 0 for a bound means no limit on that side.
TDateTime TDateTimeEditModel::ClampedToday() const
{
    TDateTime today = ::Date();
    if (FMaxDate != 0 && today > WholeDays(FMaxDate))
        today = WholeDays(FMaxDate);
    if (FMinDate != 0 && today < WholeDays(FMinDate))
        today = WholeDays(FMinDate);
    return today;
}

int TDateTimeEditModel::FirstWeekDay() const
{
    const int setting = FFirstDayOfWeek == dadowLocaleDefault ? FormatSettings().FirstDayOfWeek : int(FFirstDayOfWeek);
    // 0 = Monday ... 6 = Sunday to 1 = Sunday ... 7 = Saturday.
    return (setting + 1) % 7 + 1;
}

int TDateTimeEditModel::LastWeekDay() const
{
    const int first = FirstWeekDay();
    // The day before the first, with Sunday (1) wrapping round to Saturday (7).
    return first == 1 ? 7 : first - 1;
}

void TDateTimeEditModel::ResetFromSource()
{
    if (Bound())
        Host().ResetFromField();
    else
        SetValue(FValueAtEntry);
    SetModified(false);
}

// In a grid editing starts again at the first element. A bound null field gets empty text and no
// recorded entry value; otherwise the value at entry is kept for Escape.
void TDateTimeEditModel::Enter(bool fromButton)
{
    if (Host().HostGrid())
        FElementIndex = 1;
    if (Bound() && Host().FieldIsNull()) {
        SetText(QString());
    } else {
        FValueAtEntry = FValue;
        SetText(DisplayText(FValue));
        SelectElement();
    }
    // The whole text is selected on entry unless the value is 0, the text is empty, or focus came
    // from the drop-down button.
    if (FValue != 0 && !FText.isEmpty() && !fromButton)
        SelectAll();
    if (!Bound())
        FModified = false;
}

// A null field clears value and text and shows the caret; browse or insert state also moves
// editing back to the first element.
void TDateTimeEditModel::DataChange(bool isNull, TDateTime fieldValue, bool browseOrInsert, bool browse)
{
    if (isNull) {
        FValue = 0;
        SetText(QString());
        ShowCaret(true);
        if (browseOrInsert)
            FElementIndex = 1;
        return;
    }
    FValue = fieldValue;
    SetText(DisplayText(FValue));
    if (browse) {
        FElementIndex = 1;
        SelectAll();
    }
    // When DisplayText yields nothing, for instance while the host still answers FieldIsNull, the
    // formatted value is shown instead.
    if (FText.isEmpty())
        SetText(FormatValueText(FValue));
    Changed();
}
