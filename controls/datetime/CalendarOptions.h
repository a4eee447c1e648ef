#pragma once
// TdaCalendarOptions: what the picker's drop-down calendar shows and how it is sized and
// aligned. The picker copies it into the calendar at every drop-down, so a change made while
// the calendar is down shows at the next drop-down.
#include "controls/calendar/CalendarTypes.h"
#include "controls/calendar/DateTimeColors.h"
#include "controls/datetime/DateTimeTypes.h"

#include <QFont>

class TdaCalendarOptions {
public:
    // `control`: the picker (the colours belong to it).
    explicit TdaCalendarOptions(QWidget* control = nullptr);

    TdaDTCalAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TdaDTCalAlignment Value) { FAlignment = Value; }
    const TdaDateTimeColors* Colors() const { return &FColors; }
    TdaDateTimeColors* Colors() { return &FColors; }
    // Copies the given colours (not when they are these).
    void SetColors(const TdaDateTimeColors* Value);
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value) { FFont = Value; }
    // A wider or taller popup than the calendar's minimum (0 = the minimum).
    int PopupWidth() const { return FPopupWidth; }
    void SetPopupWidth(int Value) { FPopupWidth = Value; }
    int PopupHeight() const { return FPopupHeight; }
    void SetPopupHeight(int Value) { FPopupHeight = Value; }
    TdaMonthOptions Options() const { return FOptions; }
    void SetOptions(TdaMonthOptions Value) { FOptions = Value; }
    const TdaPopupYearOptions& PopupYearOptions() const { return FPopupYearOptions; }
    void SetPopupYearOptions(const TdaPopupYearOptions& Value) { FPopupYearOptions.Assign(Value); }
    TdaCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TdaCalDayOfWeek Value) { FFirstDayOfWeek = Value; }

private:
    TdaDTCalAlignment FAlignment = dadtaLeft;
    TdaDateTimeColors FColors;
    QFont FFont;
    int FPopupWidth = 0;
    int FPopupHeight = 0;
    TdaMonthOptions FOptions = MonthOption(mdoDayState);
    TdaPopupYearOptions FPopupYearOptions;
    TdaCalDayOfWeek FFirstDayOfWeek = dadowLocaleDefault;
};
