// The picker model's keys, key presses, mouse, cut and paste.
#include "controls/datetime/DateTimeEditModel.h"
#include "controls/edits/HostGrid.h"
#include "data/DateHelpers.h"
#include "platform/Exception.h"

namespace {
bool IsDigitKey(int Key) { return Key >= '0' && Key <= '9'; }
// Virtual-key letters A–Z, and any code above 128, count as letters.
bool IsLetterKey(int Key) { return (Key >= 'A' && Key <= 'Z') || Key > 128; }
bool IsNavigationKey(int Key)
{
    // Backspace and Delete are treated as navigation keys too: they are swallowed while the
    // calendar is open and consumed once handled.
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END
           || Key == VK_BACK || Key == VK_DELETE;
}
// Keys that start an entry: Backspace, Space, Delete, Right, digits, letters, the keypad,
// and the punctuation keys.
bool IsEntryKey(int Key)
{
    // The range 0x30–0x6F takes in the digit and letter keys and the keypad keys, among others.
    return Key == VK_BACK || Key == VK_SPACE || Key == VK_DELETE || Key == VK_RIGHT || (Key >= 0x30 && Key <= 0x6F)
           || Key > 0x91;
}
// The character a separator key types on a US keyboard.
QChar SeparatorChar(int Key, TShiftState Shift)
{
    // Shifted separator keys give no character, except Shift with the semicolon key, which gives
    // ':'.
    const bool shift = Shift & ssShift;
    switch (Key) {
    case VK_OEM_2: return shift ? QChar() : QLatin1Char('/');
    case VK_DIVIDE: return QLatin1Char('/');
    case VK_OEM_1: return shift ? QLatin1Char(':') : QLatin1Char(';');
    case VK_OEM_PERIOD: case VK_DECIMAL: return shift ? QChar() : QLatin1Char('.');
    case VK_OEM_MINUS: return shift ? QChar() : QLatin1Char('-');
    case VK_OEM_COMMA: return shift ? QChar() : QLatin1Char(',');
    case VK_SPACE: return QLatin1Char(' ');
    default: return QChar();
    }
}
// A year written with three or more digits is taken as written: it must be one the picker
// can hold (the date readers would read "0000" as 2000 and stop "10000" after "1000").
bool YearDigitsAcceptable(const QString& Text)
{
    // Only digit runs of three or more are checked. For example, "1/2/98" passes, "1/2/0000" fails
    // because 0 < 1899, and "1/2/10000" fails on length.
    int i = 0;
    const int n = int(Text.size());
    while (i < n) {
        if (!Text.at(i).isDigit()) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && Text.at(j).isDigit())
            ++j;
        if (j - i >= 3) {
            if (j - i > 4)
                return false;
            const int year = Text.mid(i, j - i).toInt();
            if (year < 1899 || year > 9999)
                return false;
        }
        i = j;
    }
    return true;
}
}

bool TDateTimeEditModel::PassKeyToGrid(int& Key, TShiftState Shift)
{
    IHostGrid* grid = Host().HostGrid();
    if (grid && grid->TakeFocus())
        grid->ReceiveKey(Key, Shift);
    // The key is always consumed, even when the grid does not take focus.
    Key = 0;
    return true;
}

void TDateTimeEditModel::KeyDown(int& Key, TShiftState Shift)
{
    const bool alt = Shift & ssAlt;
    const bool ctrl = Shift & ssCtrl;
    IHostGrid* grid = Host().HostGrid();
    // Keys the window would take as dialog keys.
    if (Key == VK_TAB && Host().DroppedDown())
        Host().CloseUp(true);
    // In a grid with the calendar closed, Return always goes to the grid, and Tab goes there when
    // the grid tabs between cells.
    if (grid && (Key == VK_RETURN || (Key == VK_TAB && grid->GridTabs())) && !Host().DroppedDown()) {
        PassKeyToGrid(Key, Shift);
        return;
    }
    // 1. Drop-down keys.
    if (Host().DroppedDown() && !alt && (Key == VK_RETURN || Key == VK_ESCAPE)) {
        // The Escape that closes the calendar goes no further (KeyPress does not see it), so
        // only the next one resets the value.
        Host().CloseUp(Key == VK_RETURN);
        Key = 0;
        return;
    }
    // Alt+Up and Alt+Down toggle the calendar.
    if (alt && (Key == VK_UP || Key == VK_DOWN)) {
        if (Host().DroppedDown())
            Host().CloseUp(true);
        else
            Host().DropDown();
        Key = 0;
        return;
    }
    // 2. Inside a grid, navigation keys go to the grid.
    if (grid) {
        const bool dropped = Host().DroppedDown();
        // Horizontal keys reach the grid only when the grid always shows its editor and the
        // calendar is closed. Home and End also need the whole text selected, Left needs the
        // selection at the start and Right needs it at the end; Ctrl skips these checks.
        const bool edge = grid->AlwaysShowEditor() && !dropped;
        const int n = int(FText.size());
        const bool all = WholeTextSelected();
        bool pass = false;
        switch (Key) {
        // Escape leaves the editor only when nothing was modified.
        case VK_ESCAPE: pass = !FModified; break;
        case VK_PRIOR: case VK_NEXT: pass = !dropped && !alt; break;
        case VK_END: pass = edge && (ctrl || (FSelStart + FSelLength == n && all)); break;
        case VK_HOME: pass = edge && (ctrl || (FSelStart == 0 && all)); break;
        case VK_LEFT: pass = edge && (ctrl || FSelStart == 0); break;
        case VK_RIGHT: pass = edge && (ctrl || FSelStart + FSelLength == n); break;
        case VK_UP: case VK_DOWN: pass = ctrl || all; break;
        case VK_INSERT: pass = !(Shift & ssShift); break;
        case VK_DELETE: pass = ctrl; break;
        case VK_F2:
            // The grid sees F2 first. If it does not change the key, the first element is
            // selected.
            grid->FireOnKeyDown(Key, Shift);
            if (Key == VK_F2) {
                SetSelection(0, 0);
                FElementIndex = 1;
                SelectElement();
            }
            Key = 0;
            return;
        default: break;
        }
        // A picker that cannot edit always hands horizontal keys to the grid.
        if (!CanEdit() && (Key == VK_END || Key == VK_HOME || Key == VK_LEFT || Key == VK_RIGHT))
            pass = true;
        if (pass) {
            PassKeyToGrid(Key, Shift);
            return;
        }
        // Keys the grid editor keeps still pass through the grid's OnKeyDown, which may consume
        // them.
        grid->FireOnKeyDown(Key, Shift);
        if (Key == 0)
            return;
    }
    // 3. The picker's OnKeyDown; Backspace moves left unless everything is selected.
    Host().FireOnKeyDown(Key, Shift);
    if (Key == 0)
        return;
    // Backspace therefore clears only when everything is selected; otherwise it steps left.
    if (Key == VK_BACK && !WholeTextSelected())
        Key = VK_LEFT;
    // 4. A dangling binding takes no keys; a required field cannot be cleared.
    if (Dangling())
        return;
    // For a required bound field, Backspace and Delete are swallowed. The one exception is Delete
    // on a time element when the default format shows every element; ClearKey then drops just the
    // time.
    if (Bound() && Host().FieldRequired() && (Key == VK_BACK || Key == VK_DELETE)) {
        const TElementSpan s = LocateElement(FElementIndex);
        const bool removeTime = Key == VK_DELETE && !WholeTextSelected() && DefaultFormatMode()
                                && ShownElementCount() == CountElements() && s.Found && IsTimeElement(s.Token);
        if (!removeTime) {
            Key = 0;
            return;
        }
    }
    // 5.
    if ((Shift & ssShift) && Key == VK_RIGHT && FElementIndex == 1) {
        SelectAll();
        Key = 0;
        return;
    }
    // A read-only picker lets only Tab, Return and Escape go further.
    if (!CanEdit()) {
        if (Key != VK_TAB && Key != VK_RETURN && Key != VK_ESCAPE)
            Key = 0;
        return;
    }
    // 6.
    if (ctrl || (Key == VK_TAB && grid))
        return;
    // While the calendar is open, every key except Tab goes to it, and navigation keys stop there.
    if (Host().DroppedDown()) {
        if (Key != VK_TAB)
            Host().KeyWhileDroppedDown(Key, Shift);
        if (IsNavigationKey(Key))
            Key = 0;
        return;
    }
    // 7. The start of an entry.
    if (!alt && IsEntryKey(Key))
        StartEntry(Key);
    // 8. Key mapping.
    if (!alt) {
        // '+' steps up and '-' steps down; keypad digits become plain digits. While typing is
        // pending, a date or time separator key becomes Right. For example, in a date format with
        // separator '/', typing "12" then '/' moves to the next element.
        if (Key == VK_OEM_PLUS || Key == VK_ADD)
            Key = VK_UP;   // "+" and "="
        else if ((Key == VK_OEM_MINUS && !(Shift & ssShift)) || Key == VK_SUBTRACT)
            Key = VK_DOWN;
        else if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)
            Key = '0' + (Key - VK_NUMPAD0);
        else if (FTypingPending) {
            const QChar c = SeparatorChar(Key, Shift);
            const TFormatSettings& fs = FormatSettings();
            if (!c.isNull() && c != QLatin1Char(' ') && (c == fs.DateSeparator || c == fs.TimeSeparator))
                Key = VK_RIGHT;
        }
    }
    // 9, 10.
    KeyProper(Key, Shift);
}

void TDateTimeEditModel::StartEntry(int Key)
{
    // With the whole text selected, an entry key only selects the first element.
    if (!FText.isEmpty() && WholeTextSelected()) {
        FElementIndex = 1;
        SelectElement();
        return;
    }
    if (!FText.isEmpty())
        return;
    // The value is kept if it holds something for the picker's kind: a time of day for a time
    // kind, a day for date-only, anything nonzero otherwise.
    bool worth;
    if (IsTimeKind())
        worth = TimeFraction(FValue) != 0;
    else if (IsDateOnly())
        worth = WholeDays(FValue) != 0;
    else
        worth = FValue != 0;
    if (worth)
        return;
    StartEdit();
    TDateTime start;
    if (IsTimeKind()) {
        const bool digit = IsDigitKey(Key) || (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9);
        // A time kind starts from midnight when a digit is typed, so the digit is entered into a
        // zero time; other keys start from the current time. Date kinds start from today, clamped
        // to the bounds.
        start = digit ? 0 : ::Time();
    } else {
        start = ClampedToday();
    }
    FValue = start;
    FBlank = false;
    SetText(FormatValueText(start));
    SetModified(true);
    FElementIndex = 1;
    SelectElement();
}

void TDateTimeEditModel::ClearKey()
{
    const TElementSpan s = LocateElement(FElementIndex);
    FTypingStart = -1;
    // A time picker on a date-time field clears only the time of day and keeps the date.
    if (IsTimeKind() && Host().FieldType() == TPickerField::DateTime) {
        FValue = WholeDays(FValue);
        SetText(QString());
        FElementIndex = 1;
        FBlank = true;
        ShowCaret(true);
    } else if (IsDateOnly()) {
        // Date-only pickers clear just the date.
        SetDate(0);   // the time stays
        ShowCaret(true);
    } else if (DefaultFormatMode() && ShownElementCount() == CountElements() && s.Found && IsTimeElement(s.Token)) {
        SetValue(WholeDays(FValue));
        FElementIndex = ShownElementCount();
        SelectElement();
    } else {
        SetValue(0);
        SetText(QString());
        FElementIndex = 1;
        FBlank = true;
        ShowCaret(true);
    }
}

void TDateTimeEditModel::DigitKey(int& Key, bool wasPending)
{
    // A rejected digit beeps, restores the pending state and is consumed.
    if (!TypeDigit(Key - '0')) {
        Beep();
        FTypingPending = wasPending;
        Key = 0;
        return;
    }
    // While more digits are expected, the parts follow the typing; otherwise they are applied and
    // the next element is selected, never beyond the last shown.
    if (FTypingPending) {
        FollowTypedParts();
        return;
    }
    ApplyParts(FParts);
    if (FElementIndex < ShownElementCount())
        ++FElementIndex;
    SelectElement();
}

void TDateTimeEditModel::KeyProper(int& Key, TShiftState Shift)
{
    const bool letter = IsLetterKey(Key);
    const bool digit = IsDigitKey(Key);
    // Only these keys split the value into parts and start an edit; the rest of the switch then
    // works on FParts.
    const bool prepared = Key == VK_DELETE || Key == VK_BACK || Key == VK_DOWN || Key == VK_UP || Key == VK_HOME
                          || Key == VK_END || letter || digit;
    bool wasPending = FTypingPending;
    TElementSpan span;
    if (prepared) {
        FBlank = false;
        if ((Shift & ssShift) && (Key == VK_HOME || Key == VK_END)) {
            SelectAll();
            Key = 0;
            return;
        }
        // Delete is ignored while a typed element is still pending.
        if (Key == VK_DELETE && FTypingPending) {
            Key = 0;
            return;
        }
        if (letter || digit)
            FTypingPending = false;
        // For date kinds, stepping or Home/End from an empty value starts at today, clamped to the
        // bounds.
        if (FValue == 0 && !IsTimeKind() && (Key == VK_END || Key == VK_HOME || Key == VK_UP || Key == VK_DOWN))
            FValue = ClampedToday();
        FParts = SplitParts(FValue);
        span = LocateElement(FElementIndex);
        StartEdit();
    }
    const TElementToken t = span.Found ? span.Token : TElementToken::Literal;
    bool apply = false;
    // Pending typing is committed and the value split again, so a step works on the committed
    // value.
    auto commitFirst = [&] {
        if (FTypingPending) {
            CommitTyping();
            FParts = SplitParts(FValue);
        }
    };
    switch (Key) {
    case VK_BACK:
    case VK_DELETE:
        ClearKey();
        SetModified(true);
        break;
    case VK_SPACE:
    case VK_RIGHT:
        if (FElementIndex < CountElements()) {
            CommitTyping();
            // Moving past the last shown element in the default format reveals the hidden time,
            // set to the current time of day on the value's date (today when the value is empty).
            if (DefaultFormatMode() && FElementIndex + 1 > ShownElementCount()) {
                // The hidden time part appears with the current time of day.
                StartEdit();
                TDateTimeParts p = SplitParts(FValue == 0 ? ClampedToday() : WholeDays(FValue));
                const TDateTimeParts now = SplitParts(::Time());
                p.Hour = now.Hour;
                p.Minute = now.Minute;
                p.Second = now.Second;
                p.MSec = 0;
                ApplyParts(p);
                SetModified(true);
            }
            FElementIndex = qMin(FElementIndex + 1, ShownElementCount());
            SelectElement();
        } else if (FTypingPending) {
            CommitTyping();
            SelectElement();
        }
        break;
    case VK_LEFT:
        CommitTyping();
        // The index is clamped to 1..ShownElementCount.
        FElementIndex = qMax(1, qMin(FElementIndex - 1, ShownElementCount()));
        SelectElement();
        break;
    case VK_UP:
    case VK_DOWN: {
        commitFirst();
        const int delta = Key == VK_UP ? 1 : -1;
        // AM/PM swaps the half day (9 becomes 21, 21 becomes 9). Hours, minutes and seconds wrap:
        // 23 Up gives 0, and minute 0 Down gives 59.
        if (IsAmPmToken(t))
            FParts.Hour = (FParts.Hour + 12) % 24;
        else if (IsDateToken(t))
            StepElement(t, delta, true);
        else if (IsHourToken(t))
            FParts.Hour = (FParts.Hour + delta + 24) % 24;
        else if (IsMinuteToken(t))
            FParts.Minute = (FParts.Minute + delta + 60) % 60;
        else if (IsSecondToken(t))
            FParts.Second = (FParts.Second + delta + 60) % 60;
        apply = true;
        break;
    }
    case VK_END:
        commitFirst();
        EndKey(t);
        apply = true;
        break;
    case VK_HOME:
        commitFirst();
        HomeKey(t);
        apply = true;
        break;
    case VK_F2:
        SelectElement();
        break;
    default:
        if (letter) {
            if (!LetterKey(Key, t, span.TokenText)) {
                FTypingPending = wasPending;
                Key = 0;
                return;
            }
            apply = true;
        } else if (digit) {
            DigitKey(Key, wasPending);
            if (Key == 0)
                return;
            if (!FTypingPending)
                SetModified(true);
            else
                SetModified(true);
            Key = 0;
            return;
        } else {
            return;   // not a key of the picker
        }
    }
    // 10. The parts are applied.
    if (apply) {
        const TDateTime old = FValue;
        ApplyParts(FParts);
        // When a step brings a date-time that had a time back to midnight in the default format,
        // the last shown element is selected.
        if (DefaultFormatMode() && IsDateTimeKind() && TimeFraction(old) != 0 && FParts.Hour == 0
            && FParts.Minute == 0 && FParts.Second == 0)
            FElementIndex = ShownElementCount();
        SelectElement();
        SetModified(true);
    }
    // Navigation keys, applied steps, Space and F2 are consumed; any other key is left for default
    // handling.
    if (IsNavigationKey(Key) || apply || Key == VK_SPACE || Key == VK_F2)
        Key = 0;
}

void TDateTimeEditModel::KeyPress(QChar& Key)
{
    const ushort c = Key.unicode();
    // Printable characters and Backspace are dropped when the picker cannot edit.
    if ((c >= 32 || c == 8) && !CanEdit()) {
        Key = QChar();
        return;
    }
    // Space on an empty picker fills in now. If today is outside the bounds, today is clamped by
    // whole days and the time of day kept; a time kind takes only the time.
    if (c == ' ' && FText.isEmpty() && !Dangling()) {
        StartEdit();
        TDateTime now = ::Now();
        if ((FMaxDate != 0 && WholeDays(now) > WholeDays(FMaxDate)) || (FMinDate != 0 && WholeDays(now) < WholeDays(FMinDate)))
            now = JoinDateTime(ClampedToday(), TimeFraction(now));
        SetValue(IsTimeKind() ? TimeFraction(now) : now);
        SetModified(true);
        SelectElement();
        Key = QChar();
        return;
    }
    // Backspace, Ctrl+V, Ctrl+X and printable characters stop here.
    if (c == 8 || c == 22 || c == 24 || c >= 32) {
        Key = QChar();
        return;
    }
    IHostGrid* grid = Host().HostGrid();
    if ((c == 9 || c == 13) && grid) {
        Key = QChar();
        return;
    }
    if (c == 13) {
        CommitTyping();
        SelectElement();
        Key = QChar();
        return;
    }
    if (c == 27) {
        Key = QChar();
        // The first Escape after the calendar closed only clears the flag; see KeyDown.
        if (FEscapeClosed) {
            FEscapeClosed = false;
            if (FText.isEmpty())
                ShowCaret(true);
            return;
        }
        FTypingPending = false;
        FTypingStart = -1;
        // Otherwise the value comes back from its source, and an unbound picker rebuilds its text.
        // Inside a grid the grid takes focus; elsewhere the whole text is selected.
        ResetFromSource();
        if (!Bound())
            SetText(DisplayText(FValue));
        SelectElement();
        if (!FText.isEmpty())
            FBlank = false;
        else
            ShowCaret(true);
        if (grid)
            grid->TakeFocus();
        else
            SelectAll();
    }
}

void TDateTimeEditModel::MouseDown(int x, const std::function<int(const QString&)>& width)
{
    // Clicks on an empty picker change nothing.
    if (FText.isEmpty())
        return;
    CommitTyping();
    // The element under x is found by measuring text widths with the supplied function.
    FElementIndex = ElementAtX(x, width);
    SelectElement();
}

void TDateTimeEditModel::DoubleClick() { SelectAll(); }

QString TDateTimeEditModel::Cut()
{
    StartEdit();
    // Nothing is cut when the picker cannot edit. Otherwise the selected text is returned and the
    // whole value is cleared, whatever part was selected.
    if (!CanEdit())
        return {};
    const QString cut = FText.mid(FSelStart, FSelLength);
    FTypingPending = false;
    FTypingStart = -1;
    SetValue(0);
    SetText(QString());
    FElementIndex = 1;
    FBlank = true;
    ShowCaret(true);
    SetModified(true);
    return cut;
}

void TDateTimeEditModel::Paste(const QString& Clip)
{
    if (!CanEdit())
        return;
    StartEdit();
    const QString oldText = FText;
    const TDateTime oldValue = FValue;
    const bool oldBlank = FBlank;
    bool accepted = false;
    try {
        TDateTime v;
        // Time kinds read a time. Other kinds read a date-time, falling back to a plain date when
        // no day was read. A zero result counts as unreadable.
        if (IsTimeKind()) {
            v = TextToTimeOrZero(Clip);
        } else {
            v = TextToDateTimeOrZero(Clip);
            if (WholeDays(v) == 0)
                v = TextToDateOrZero(Clip);
        }
        // A date is rejected if a written year is out of range or its day falls outside the
        // effective bounds.
        if (v != 0 && !IsTimeKind()
            && (!YearDigitsAcceptable(Clip) || WholeDays(v) > WholeDays(EffectiveMaxDate(FMaxDate))
                || WholeDays(v) < WholeDays(EffectiveMinDate(FMinDate))))
            v = 0;
        if (v != 0) {
            SetValue(v);
            accepted = true;
        }
    } catch (const Exception&) {
        accepted = false;
    }
    FTypingPending = false;
    FTypingStart = -1;
    // On failure, the saved value, blank state and text are restored together.
    if (!accepted) {
        // Unreadable or out of range: the old value and text stay.
        FValue = oldValue;
        FBlank = oldBlank;
        SetText(oldText);
        SelectElement();
        return;
    }
    SetModified(true);
    RefreshText();
    SelectElement();
}
