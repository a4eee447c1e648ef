#pragma once
// A calendar model with exact text sizes (every character 7 pixels, lines 13), the pinned
// format settings (Sunday first), scripted services (today 2026-01-02 03:04:05, beeps
// counted) and a count of Change.
#include "controls/calendar/MonthCalendarModel.h"
#include "platform/widgets/FontMeasurer.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>
#include <memory>

inline TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }
inline TDateTime T(int h, int n, int s = 0) { return EncodeTime(h, n, s, 0); }
inline QString Str(TDateTime dt) { return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), dt); }
inline QString Day(TDateTime dt) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), dt); }

class CalendarTest : public ::testing::Test {
protected:
    // One month: 161 x 155 with these text sizes.
    static constexpr int kMonthWidth = 161, kMonthHeight = 136, kTodayHeight = 19, kGap = 7;

    void SetUp() override
    {
        Model = std::make_unique<TMonthCalendarModel>();
        Model->OnChange = [this] { ++Changes; };
        Model->SetClientSize(Model->MinReqSize());
    }
    // Shows `columns` months side by side.
    void ShowMonths(int columns)
    {
        Model->SetClientSize(QSize(columns * kMonthWidth + (columns - 1) * kGap, kMonthHeight + kTodayHeight));
    }
    int Beeps() const { return int(Scripted.S.Log.count(QStringLiteral("beep"))); }
    QString FirstShown() const
    {
        const int m = Model->FirstVisibleMonth();
        return QStringLiteral("%1-%2").arg(m / 12).arg(m % 12 + 1, 2, 10, QLatin1Char('0'));
    }

    TScriptedScope Scripted;
    TFixedFontMeasurer Fixed;
    TFontMeasurerScope MeasurerScope{Fixed};
    TFormatSettingsGuard Settings;
    std::unique_ptr<TMonthCalendarModel> Model;
    int Changes = 0;
};
