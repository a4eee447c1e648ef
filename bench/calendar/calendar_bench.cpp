// The month calendar against QCalendarWidget in the same run:
// - painting a calendar of three months (bold Sundays from the day states) into an image,
//   against painting a QCalendarWidget of the same size;
// - the same painting plus the bold-day masks of fourteen months (what a twelve-month
//   calendar asks for when it scrolls);
// - the masks alone.
#include "bench/support/BenchMain.h"
#include "controls/calendar/MonthCalendar.h"

#include <QCalendarWidget>
#include <QImage>
#include <QTextCharFormat>
#include <algorithm>
#include <vector>

namespace {

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void BoldSundays(QObject*, TDateTime date, int, int, int, bool& accept) { accept = DayOfWeek(date) == 1; }

// A three-month calendar, shown, with its bold Sundays.
struct TThreeMonths {
    TdaMonthCalendar Cal;
    TThreeMonths()
    {
        Cal.SetOnCalcBoldDay(BoldSundays);
        Cal.SetWidth(3 * Cal.MinimumSize().width() + 20);
        Cal.SetDate(EncodeDate(2026, 3, 18));
        Cal.show();
        QApplication::processEvents();
    }
};

void BM_PaintMonthCalendar(benchmark::State& state)
{
    TThreeMonths three;
    if (three.Cal.Model().VisibleCount() != 3)
        state.SkipWithError("not three months");
    QImage image(three.Cal.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        three.Cal.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["width"] = three.Cal.width();
    state.counters["height"] = three.Cal.height();
}
BENCHMARK(BM_PaintMonthCalendar)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

void BM_PaintMonthCalendarWithDayStates(benchmark::State& state)
{
    TThreeMonths three;
    QImage image(three.Cal.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        benchmark::DoNotOptimize(three.Cal.Model().GetDayState(2025, 11, 14));
        three.Cal.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintMonthCalendarWithDayStates)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest);

void BM_PaintQCalendarWidget(benchmark::State& state)
{
    TThreeMonths three;   // for the size
    QCalendarWidget peer;
    peer.resize(three.Cal.size());
    peer.setSelectedDate(QDate(2026, 3, 18));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    peer.setWeekdayTextFormat(Qt::Sunday, bold);
    peer.show();
    QApplication::processEvents();
    QImage image(peer.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        peer.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintQCalendarWidget)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

void BM_DayStatesOf14Months(benchmark::State& state)
{
    TMonthCalendarModel model;
    model.OnCalcBoldDay = BoldSundays;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.GetDayState(2025, 11, 14));
}
BENCHMARK(BM_DayStatesOf14Months)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

} // namespace

BREVIN_BENCHMARK_MAIN();
