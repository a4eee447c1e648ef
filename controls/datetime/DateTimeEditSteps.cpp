// The picker model's element edits: typed digits and their validity, committing a pending
// entry, stepping with wrap and bounds, Home and End, letters for names.
#include "controls/datetime/DateTimeEditModel.h"
#include "data/DateHelpers.h"

#include <cmath>
#include <cstdlib>

namespace {
// n months from the parts' year and month; false beyond the years 1..9999.
bool AddMonths(const TDateTimeParts& in, int n, TDateTimeParts& out)
{
    // Counts months from year 0 so adding n is one sum, then floors the division so a negative
    // total still yields a month from 1 to 12. Example: March 2024 with n = -5 gives total 24285,
    // year 2023, month 10.
    const long total = long(in.Year) * 12 + (in.Month - 1) + n;
    const long y = total >= 0 ? total / 12 : -((-total + 11) / 12);
    const int m = int(total - y * 12) + 1;
    if (y < 1 || y > 9999)
        return false;
    out = in;
    out.Year = int(y);
    out.Month = m;
    // A day the new month lacks is cut to its last day: January 31 plus one month gives February
    // 29 in 2024.
    out.Day = qMin(in.Day, DaysInMonth(out.Year, out.Month));
    return true;
}

// Serial day of the parts' date; false when year, month and day do not encode a date, which
// callers use as the validity test.
bool DaysOf(const TDateTimeParts& p, double& days)
{
    TDateTime d;
    if (!TryEncodeDate(p.Year, p.Month, p.Day, d))
        return false;
    days = d;
    return true;
}

// Cuts the day to the month's length; parts with the year or month out of range are left as they
// are.
void CutDay(TDateTimeParts& p)
{
    if (p.Month >= 1 && p.Month <= 12 && p.Year >= 1 && p.Year <= 9999)
        p.Day = qMin(p.Day, DaysInMonth(p.Year, p.Month));
}
}

// Sets only the date parts; hour, minute, second and milliseconds keep their values.
void TDateTimeEditModel::SetPartsFromDays(double days)
{
    DecodeDate(days, FParts.Year, FParts.Month, FParts.Day);
}

bool TDateTimeEditModel::WithinBounds(const TDateTimeParts& p) const
{
    double d;
    if (!DaysOf(p, d))
        return false;
    // Compares whole days only, so the time of day never takes a date out of bounds; parts that
    // encode no date count as outside.
    return d >= WholeDays(EffectiveMinDate(FMinDate)) && d <= WholeDays(EffectiveMaxDate(FMaxDate));
}

bool TDateTimeEditModel::IsTimeElement(TElementToken t) const { return IsTimeToken(t); }

void TDateTimeEditModel::StoreTypedPart(TElementToken t, int v, TDateTimeParts& p) const
{
    // Writes one typed number into the matching part with no range check; a two-digit year is read
    // through the epoch.
    if (IsDayNumberToken(t)) {
        p.Day = v;
    } else if (IsMonthToken(t)) {
        p.Month = v;
    } else if (t == TElementToken::Year2) {
        p.Year = ExpandTwoDigitYear(v, FEpoch);
    } else if (t == TElementToken::Year4) {
        p.Year = v;
    } else if (IsHourToken(t)) {
        // On the 12-hour clock a typed hour keeps the half of the day shown.
        if (TwelveHour()) {
            // Example: with hour 15 shown, typing 3 gives 15 and 12 gives 12; with hour 9 shown,
            // typing 12 gives 0.
            const bool pm = p.Hour >= 12;
            v %= 12;
            p.Hour = pm ? v + 12 : v;
        } else {
            p.Hour = v;
        }
    } else if (IsMinuteToken(t)) {
        p.Minute = v;
    } else if (IsSecondToken(t)) {
        p.Second = v;
    }
}

bool TDateTimeEditModel::ValidTyped(TElementToken t, int v, TDateTimeParts& p) const
{
    // Checks a typed number for token t and writes it into p. p may change even when false comes
    // back, so callers pass a copy and keep it only on success. Month and year changes cut the day
    // to the new month, and date parts must stay within the bounds; hour, minute and second are
    // only range-checked.
    if (IsDayNumberToken(t)) {
        if (v < 1 || v > 31)
            return false;
        // Day first: an impossible day moves the month to the first one (from January on)
        // that has it.
        if (DayBeforeMonth() && p.Year >= 1 && p.Year <= 9999 && p.Month >= 1 && p.Month <= 12
            && DaysInMonth(p.Year, p.Month) < v)
            for (int m = 1; m <= 12; ++m)
                if (DaysInMonth(p.Year, m) >= v) {
                    // Example: typing 31 while February is shown moves the month to January, and
                    // 30 also lands on January, the first month long enough.
                    p.Month = m;
                    break;
                }
        if (p.Year < 1 || p.Year > 9999 || p.Month < 1 || p.Month > 12 || v > DaysInMonth(p.Year, p.Month))
            return false;
        p.Day = v;
        return WithinBounds(p);
    }
    if (IsHourToken(t)) {
        // On the 12-hour clock both 0 and 12 pass; StoreTypedPart folds 12 to 0 within the shown
        // half.
        if (v < 0 || v > (TwelveHour() ? 12 : 23))
            return false;
        StoreTypedPart(t, v, p);
        return true;
    }
    if (IsMonthToken(t)) {
        if (v < 1 || v > 12)
            return false;
        p.Month = v;
        CutDay(p);
        return WithinBounds(p);
    }
    if (IsMinuteToken(t) || IsSecondToken(t)) {
        if (v < 0 || v > 59)
            return false;
        StoreTypedPart(t, v, p);
        return true;
    }
    if (t == TElementToken::Year2) {
        p.Year = ExpandTwoDigitYear(v, FEpoch);
        CutDay(p);
        return WithinBounds(p);
    }
    if (t == TElementToken::Year4) {
        // Year 0 is refused here; TypeDigit handles "0000" itself.
        if (v == 0)
            return false;
        p.Year = v;
        CutDay(p);
        double d;
        if (!DaysOf(p, d) || d < WholeDays(EffectiveMinDate(FMinDate)))
            return false;
        // The upper bound applies only when a maximum is set; without one, any year the date
        // encoding accepts passes.
        return FMaxDate == 0 || d <= WholeDays(FMaxDate);
    }
    return false;
}

bool TDateTimeEditModel::TypeDigit(int Digit)
{
    // Handles one digit typed into the selected element. A two-digit element either completes at
    // once, when no second digit could give a valid value, or opens an entry that the next digit
    // completes; a four-digit year collects four digits. False means the digit was refused, or the
    // element takes no digits.
    const TElementSpan s = LocateElement(FElementIndex);
    if (!s.Found)
        return false;
    const TElementToken t = s.Token;
    const int caret = FSelStart;
    // An entry is in progress when an earlier digit set FTypingStart, nothing is selected and the
    // caret has moved past that start.
    const bool typing = FTypingStart >= 0 && FSelLength == 0 && caret > FTypingStart;
    const int start = typing ? FTypingStart : s.Start;
    if (IsTwoDigitToken(t)) {
        if (typing && caret == start + 1) {
            // Second digit: the first is read back from the text, so "1" then 2 gives 12. It is
            // validated on a copy, and a refusal leaves the pending entry as it was.
            const int v = FText.at(start).digitValue() * 10 + Digit;
            TDateTimeParts p = FParts;
            if (!ValidTyped(t, v, p))
                return false;
            FParts = p;
            FTypingStart = -1;
            ApplyParts(FParts);
            RefreshText();
            SelectElement();
            return true;
        }
        bool completes = false;
        // A first digit completes the element when every second digit would overflow: day 4 to 9
        // (40 and up exceed 31), hour above 1 on the 12-hour clock or above 2 otherwise, month
        // above 1, minute or second above 5.
        if (IsDayNumberToken(t))
            completes = Digit > 3;
        else if (IsHourToken(t))
            completes = TwelveHour() ? Digit > 1 : Digit > 2;
        else if (IsMonthToken(t))
            completes = Digit > 1;
        else if (IsMinuteToken(t) || IsSecondToken(t))
            completes = Digit > 5;
        if (completes) {
            TDateTimeParts p = FParts;
            if (!ValidTyped(t, Digit, p))
                return false;
            FParts = p;
            // Two-letter tokens such as "dd" show the completed value zero-padded as "04",
            // one-letter tokens as "4"; the new text is left selected.
            const bool twoLetters = s.TokenText.size() == 2;
            const QString typed = (twoLetters ? QStringLiteral("0") : QString()) + QString::number(Digit);
            SetText(FText.left(s.Start) + typed + FText.mid(s.Start + s.Length));
            SetSelection(s.Start, int(typed.size()));
            FTypingStart = -1;
            return true;
        }
        if (t == TElementToken::Year2 && FMinDate != 0) {
            TDateTime last;
            // The latest year of the current century whose tens digit is the one typed. If even
            // its December 31 is before the minimum, no entry starting with this digit can reach
            // the bounds. Example: in 2024, digit 1 gives 2019.
            const int year = (CurrentYear() / 100) * 100 + Digit * 10 + 9;
            if (TryEncodeDate(year, 12, 31, last) && last < WholeDays(FMinDate))
                return false;
        }
        // The single digit stands as the part for now (day 1 after typing 1). The value is
        // remembered so CommitTyping can restore it.
        StoreTypedPart(t, Digit, FParts);
        FValueBeforeTyping = FValue;
        SetText(FText.left(s.Start) + QString::number(Digit) + FText.mid(s.Start + s.Length));
        FTypingStart = s.Start;
        // The caret sits after the digit with no selection, which is what the typing test checks
        // on the next digit.
        SetSelection(s.Start + 1, 0);
        ShowCaret(true);
        FTypingPending = true;
        return true;
    }
    if (t == TElementToken::Year4) {
        // Digits of the year typed so far, read from the caret's distance from the entry's start.
        const int typed = typing ? caret - start : 0;
        if (typed == 3) {
            // Example: "202" then 4 gives 2024.
            const int v = FText.mid(start, 3).toInt() * 10 + Digit;
            if (v != 0) {
                TDateTimeParts p = FParts;
                if (!ValidTyped(t, v, p))
                    return false;
                FParts = p;
            } else {
                // "0000": the year the entry started from.
                FParts.Year = SplitParts(FValueBeforeTyping).Year;
            }
            FTypingStart = -1;
            ApplyParts(FParts);
            RefreshText();
            SelectElement();
            return true;
        }
        if (typed == 0)
            FValueBeforeTyping = FValue;
        const QString digits = FText.mid(start, typed) + QString::number(Digit);
        // The first digit replaces the element's whole text; later digits replace only the digits
        // typed so far, so the text after the element stays in place.
        const int replaced = typed == 0 ? s.Length : typed;
        SetText(FText.left(start) + digits + FText.mid(start + replaced));
        FTypingStart = start;
        SetSelection(start + int(digits.size()), 0);
        ShowCaret(true);
        // The partial number stands as the year meanwhile, e.g. 20 after typing "20".
        FParts.Year = digits.toInt();
        FTypingPending = true;
        return true;
    }
    return false;
}

void TDateTimeEditModel::FollowTypedParts()
{
    // Moves the value along with a pending entry. A time picker takes the new time of day and
    // keeps its date. Otherwise a year below 100 is read through the epoch, and the value changes
    // only when the parts give a valid date within the bounds. An invalid time changes nothing.
    TDateTimeParts p = FParts;
    TDateTime time;
    if (!TryEncodeTime(p.Hour, p.Minute, p.Second, p.MSec, time))
        return;
    if (IsTimeKind()) {
        FValue = JoinDateTime(WholeDays(FValue), time);
        return;
    }
    if (p.Year < 100)
        p.Year = ExpandTwoDigitYear(p.Year, FEpoch);
    CutDay(p);
    double days;
    if (p.Month >= 1 && p.Day >= 1 && DaysOf(p, days) && WithinBounds(p))
        FValue = JoinDateTime(days, time);
}

void TDateTimeEditModel::CommitTyping()
{
    // Ends a pending entry by reading what was typed into the parts of the current value; nothing
    // happens while the drop-down is open or no entry is pending.
    if (Host().DroppedDown() || !FTypingPending)
        return;
    FTypingPending = false;
    TDateTimeParts p = SplitParts(FValue);
    const TElementSpan s = LocateElement(FElementIndex);
    const TElementToken t = s.Token;
    const int start = FTypingStart >= 0 ? FTypingStart : s.Start;
    const int caret = FSelStart;
    FTypingStart = -1;
    if (s.Found && IsTwoDigitToken(t) && caret != start) {
        // A one-digit entry in a two-digit element: that digit is the value. A 0 for day or month
        // keeps the value's own day or month.
        const int a = FText.mid(start, 1).toInt();
        if (IsDayNumberToken(t)) {
            if (a != 0)
                p.Day = a;
        } else if (IsMonthToken(t)) {
            if (a != 0)
                p.Month = a;
        } else {
            StoreTypedPart(t, a, p);
        }
    } else if (s.Found && (t == TElementToken::Year4 || caret == start)) {
        // c digits were typed. One or two are read through the epoch; three, unless all zero, are
        // the year itself; none on a year element gives the epoch's reading of 00. Example: epoch
        // 1950 turns "3" into 2003 and "75" into 1975.
        const int c = caret - start;
        if (c >= 0 && c <= 3) {
            const int number = FText.mid(start, c).toInt();
            if (c == 1 || c == 2)
                p.Year = ExpandTwoDigitYear(number, FEpoch);
            else if (c == 3 && number != 0)
                p.Year = number;
            else if (c == 0 && IsYearToken(t))
                p.Year = ExpandTwoDigitYear(0, FEpoch);
        }
    }
    // The entry stands for a date outside the bounds (a three-digit year): the value the
    // entry started from comes back, not the one the typing passed through.
    if (!IsTimeKind() && !WithinBounds(p))
        FValue = FValueBeforeTyping;
    ApplyParts(p);
    RefreshText();
    SelectElement();
    SetModified(true);
}

void TDateTimeEditModel::StepElement(TElementToken Token, int Delta, bool Wrap)
{
    // Steps one date element of the parts by Delta. Without Wrap the whole date moves, and a step
    // that would leave the bounds is dropped. With Wrap only the stepped part cycles within its
    // month, week or year, and the result is pulled into the bounds. Other tokens are ignored.
    const double minD = WholeDays(EffectiveMinDate(FMinDate)), maxD = WholeDays(EffectiveMaxDate(FMaxDate));
    double t;
    if (!DaysOf(FParts, t))
        return;
    // Pulls the parts back to the nearest bound after a wrapping step.
    auto clampParts = [&] {
        double d;
        if (!DaysOf(FParts, d))
            return;
        if (d < minD)
            SetPartsFromDays(minD);
        else if (d > maxD)
            SetPartsFromDays(maxD);
    };
    // Weekday steps other than plus or minus 1, such as a whole week, move the date the way day
    // steps do.
    if (IsDayNumberToken(Token) || (IsWeekdayToken(Token) && std::abs(Delta) != 1)) {
        if (!Wrap) {
            const double t2 = t + Delta;
            if (t2 >= minD && t2 <= maxD)
                SetPartsFromDays(t2);
            return;
        }
        if (Delta < 0) {
            // Within the month: day 1 steps to the month's last day.
            const int L = DaysInMonth(FParts.Year, FParts.Month);
            const int r = (-Delta) % L;
            // Example: day 10 of a 31-day month with Delta -3 gives 7; day 1 with Delta -1 gives r
            // = 1, hence day 31.
            FParts.Day = r < FParts.Day ? FParts.Day - r : L + FParts.Day - r;
            clampParts();
        } else {
            const double t2 = t + Delta;
            if (t2 > maxD) {
                SetPartsFromDays(maxD);
                return;
            }
            // Only the day moves: the month's last day steps to day 1 of the same month.
            int y, m, d;
            // Example: January 31 plus 1 decodes as February 1, and only day 1 is kept, giving
            // January 1.
            DecodeDate(t2, y, m, d);
            FParts.Day = d;
            clampParts();
        }
        return;
    }
    if (IsWeekdayToken(Token)) {
        const int dow = DayOfWeek(t);
        double t2;
        if (Delta > 0)
            t2 = dow == LastWeekDay() ? t - 6 : t + 1;
        else
            t2 = dow == FirstWeekDay() ? t + 6 : t - 1;
        SetPartsFromDays(qBound(minD, t2, maxD));
        return;
    }
    const bool month = IsMonthToken(Token);
    if (!month && !IsYearToken(Token))
        return;
    TDateTimeParts v;
    if (!AddMonths(FParts, month ? Delta : 12 * Delta, v))
        return;
    double vd;
    if (!DaysOf(v, vd))
        return;
    if (Wrap) {
        // The test uses the unwrapped result: with a maximum of 2024-12-31, December 2024 stepped
        // +1 gives January 2025, so the value lands on the maximum.
        const bool within = Delta > 0 ? vd <= maxD : vd >= minD;
        if (!within) {
            SetPartsFromDays(Delta > 0 ? maxD : minD);
            return;
        }
        // Month: December steps to January of the same year and back; year: only the year.
        if (month)
            FParts.Month = v.Month;
        else
            FParts.Year = v.Year;
        CutDay(FParts);
        clampParts();
        return;
    }
    // Without Wrap the whole shifted date is kept, or nothing changes when it lies outside the
    // bounds.
    if (vd >= minD && vd <= maxD) {
        FParts.Year = v.Year;
        FParts.Month = v.Month;
        FParts.Day = v.Day;
    }
}

void TDateTimeEditModel::EndKey(TElementToken t)
{
    // Moves the element, in place, to its largest value; date elements go no further than the
    // maximum date. The hour goes to 23 on either clock.
    TDateTimeParts& p = FParts;
    const TDateTimeParts max = SplitParts(EffectiveMaxDate(FMaxDate));
    const double maxD = WholeDays(EffectiveMaxDate(FMaxDate));
    if (IsAmPmToken(t)) {
        if (p.Hour < 12)
            p.Hour += 12;
    } else if (IsDayNumberToken(t)) {
        p.Day = (p.Year == max.Year && p.Month == max.Month) ? max.Day : DaysInMonth(p.Year, p.Month);
    } else if (IsWeekdayToken(t)) {
        double d;
        if (DaysOf(p, d)) {
            const int dist = (LastWeekDay() - DayOfWeek(d) + 7) % 7;
            SetPartsFromDays(qMin(d + dist, maxD));
        }
    } else if (IsHourToken(t)) {
        p.Hour = 23;
    } else if (IsMinuteToken(t)) {
        p.Minute = 59;
    } else if (IsSecondToken(t)) {
        p.Second = 59;
    } else if (IsMonthToken(t)) {
        if (p.Year == max.Year) {
            // In the maximum's year the month stops where the current day still fits: with a
            // maximum of 2030-06-15 and day 20 it becomes 5. A January maximum leaves no earlier
            // month, so the maximum's month and day are taken.
            p.Month = max.Day < p.Day ? max.Month - 1 : max.Month;
            if (p.Month < 1) {
                p.Month = max.Month;
                p.Day = max.Day;
            }
        } else {
            p.Month = 12;
        }
        CutDay(p);
    } else if (IsYearToken(t)) {
        // The year goes back one when the current month and day come after the maximum's within a
        // year.
        const bool before = max.Month < p.Month || (max.Month == p.Month && max.Day < p.Day);
        p.Year = before ? max.Year - 1 : max.Year;
        CutDay(p);
    }
}

void TDateTimeEditModel::HomeKey(TElementToken t)
{
    // Mirror of EndKey: each element goes to its smallest value, and date elements go no earlier
    // than the minimum date.
    TDateTimeParts& p = FParts;
    const TDateTimeParts min = SplitParts(EffectiveMinDate(FMinDate));
    const double minD = WholeDays(EffectiveMinDate(FMinDate));
    if (IsAmPmToken(t)) {
        if (p.Hour >= 12)
            p.Hour -= 12;
    } else if (IsDayNumberToken(t)) {
        p.Day = (p.Year == min.Year && p.Month == min.Month) ? min.Day : 1;
    } else if (IsWeekdayToken(t)) {
        double d;
        if (DaysOf(p, d)) {
            const int dist = (DayOfWeek(d) - FirstWeekDay() + 7) % 7;
            SetPartsFromDays(qMax(d - dist, minD));
        }
    } else if (IsHourToken(t)) {
        p.Hour = 0;
    } else if (IsMinuteToken(t)) {
        p.Minute = 0;
    } else if (IsSecondToken(t)) {
        p.Second = 0;
    } else if (IsMonthToken(t)) {
        if (p.Year == min.Year) {
            // Example with the default minimum 1899-12-31 and day 15: month 13 is out of range, so
            // the date becomes December 31.
            p.Month = p.Day < min.Day ? min.Month + 1 : min.Month;
            if (p.Month > 12) {
                p.Month = min.Month;
                p.Day = min.Day;
            }
        } else {
            p.Month = 1;
        }
        CutDay(p);
    } else if (IsYearToken(t)) {
        const bool before = p.Month < min.Month || (p.Month == min.Month && p.Day < min.Day);
        p.Year = before ? min.Year + 1 : min.Year;
        CutDay(p);
    }
}

bool TDateTimeEditModel::LetterKey(int Key, TElementToken t, const QString& tokenText)
{
    // Picks the next name that starts with the typed letter, upper-cased and compared against the
    // names as stored. Returns true for elements that take letters, whether or not a name matched,
    // and false otherwise.
    const QChar letter = QChar(Key).toUpper();
    const TFormatSettings& fs = FormatSettings();
    if (t == TElementToken::MonthShortName || t == TElementToken::MonthLongName) {
        const auto& names = t == TElementToken::MonthShortName ? fs.ShortMonthNames : fs.LongMonthNames;
        const int cur = FParts.Month;
        for (int i = 1; i <= 12; ++i) {
            // The search starts at the month after the current one and wraps, ending on the
            // current month; in March, i = 1 tests April. The non-wrapping step drops a month
            // outside the bounds.
            const int m = (cur - 1 + i) % 12 + 1;
            if (names[size_t(m - 1)].startsWith(letter)) {
                StepElement(t, m - cur, false);
                break;
            }
        }
        return true;
    }
    if (IsWeekdayToken(t)) {
        const auto& names = t == TElementToken::DayShortName ? fs.ShortDayNames : fs.LongDayNames;
        double d;
        if (!DaysOf(FParts, d))
            return true;
        const int first = FirstWeekDay();
        // pos is the weekday's place in the week counted from FirstWeekDay. pos2 cycles within
        // that week, so the found day, d + pos2 - pos, may be earlier in the week but never
        // outside it.
        const int pos = (DayOfWeek(d) - first + 7) % 7;
        for (int i = 1; i <= 7; ++i) {
            const int pos2 = (pos + i) % 7;
            const int dow = (first - 1 + pos2) % 7 + 1;
            if (names[size_t(dow - 1)].startsWith(letter)) {
                const double d2 = d + (pos2 - pos);
                if (d2 >= WholeDays(EffectiveMinDate(FMinDate)) && d2 <= WholeDays(EffectiveMaxDate(FMaxDate)))
                    SetPartsFromDays(d2);
                break;
            }
        }
        return true;
    }
    if (IsAmPmToken(t)) {
        QString am, pm;
        if (t == TElementToken::AmPmLetter) {
            // The letter form "a/p" gives characters 0 and 2; the pair form "am/pm" gives
            // characters 0 to 1 and 3 to 4.
            am = tokenText.mid(0, 1);
            pm = tokenText.mid(2, 1);
        } else if (t == TElementToken::AmPmPair) {
            am = tokenText.mid(0, 2);
            pm = tokenText.mid(3, 2);
        } else {
            am = fs.TimeAMString;
            pm = fs.TimePMString;
        }
        const bool isAm = !am.isEmpty() && am.at(0).toUpper() == letter;
        const bool isPm = !pm.isEmpty() && pm.at(0).toUpper() == letter;
        // When both markers start with the typed letter, the half of the day toggles.
        if (isAm && isPm)
            FParts.Hour = (FParts.Hour + 12) % 24;
        else if (isAm && FParts.Hour >= 12)
            FParts.Hour -= 12;
        else if (isPm && FParts.Hour < 12)
            FParts.Hour += 12;
        return true;
    }
    return false;
}
