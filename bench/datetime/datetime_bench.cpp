// The date-time picker against QDateTimeEdit in the same run: 10,000 Up-arrow steps on the
// day element of a shown picker (step, format, repaint into an image), against 10,000
// QDateTimeEdit::stepBy(1) on its day section with the same display format, each repainted
// the same way.
#include "bench/support/BenchMain.h"
#include "controls/datetime/DBDateTimePicker.h"

#include <QDateTimeEdit>
#include <QImage>
#include <algorithm>
#include <vector>

namespace {

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
constexpr int kSteps = 10000;

// Each benchmark iteration times one batch of kSteps Up-arrow steps. The picker is shown and
// events are processed once beforehand, so render() paints a widget that already has its size and
// state. The image matches the picker's size and is reused for every step.
void BM_PickerUpArrowOnDay(benchmark::State& state)
{
    TdaDBDateTimePicker picker;
    picker.SetUnboundDataType(daDTEdtDate);
    picker.SetDisplayFormat(QStringLiteral("m/d/yyyy"));
    picker.resize(140, 24);
    picker.show();
    QApplication::processEvents();
    QImage image(picker.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The value, element index 2 and its selection are reset with the clock paused. Every
        // batch then starts from the same value and selection, instead of carrying on from where
        // the last batch's 10,000 steps ended.
        state.PauseTiming();
        picker.Model().SetValue(EncodeDate(2026, 3, 18));
        picker.Model().SetElementIndex(2);
        picker.Model().SelectElement();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            int key = VK_UP;
            picker.Model().KeyDown(key, 0);
            // Rendering after every step puts one repaint into each step's cost, so painting is
            // measured along with the step and the text formatting.
            picker.render(&image);
        }
        // Passing the image's bits to DoNotOptimize keeps the renders in the timed loop from being
        // treated as unused work.
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["steps"] = kSteps;
}
// With five repetitions, the custom "min" statistic also reports the fastest repetition next to
// the usual mean, median and deviation.
BENCHMARK(BM_PickerUpArrowOnDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

// The picker's part without the painting: the step and the new text alone.
void BM_PickerUpArrowOnDayWithoutPainting(benchmark::State& state)
{
    // The picker is never shown and nothing is rendered, so only the model's step and its text are
    // timed, for comparison with the painting variant above.
    TdaDBDateTimePicker picker;
    picker.SetUnboundDataType(daDTEdtDate);
    picker.SetDisplayFormat(QStringLiteral("m/d/yyyy"));
    for (auto _ : state) {
        state.PauseTiming();
        picker.Model().SetValue(EncodeDate(2026, 3, 18));
        picker.Model().SetElementIndex(2);
        picker.Model().SelectElement();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            int key = VK_UP;
            picker.Model().KeyDown(key, 0);
        }
        // Reading Text() once per batch and passing it to DoNotOptimize keeps the stepped value in
        // use.
        benchmark::DoNotOptimize(picker.Model().Text());
    }
    state.counters["steps"] = kSteps;
}
BENCHMARK(BM_PickerUpArrowOnDayWithoutPainting)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest);

// The Qt peer is timed the same way: one shown widget, a reused image and a render after each
// step.
void BM_QDateTimeEditStepByOnDay(benchmark::State& state)
{
    QDateTimeEdit peer;
    // In Qt's format language uppercase M is the month without a leading zero, because lowercase m
    // means minutes. This gives the same visible layout as the picker's "m/d/yyyy".
    peer.setDisplayFormat(QStringLiteral("M/d/yyyy"));
    // Without wrapping, stepping the day stops at the last day of the month. Most of the 10,000
    // steps would then change nothing, and the two sides would no longer do comparable work.
    peer.setWrapping(true);
    peer.resize(140, 24);
    peer.show();
    QApplication::processEvents();
    QImage image(peer.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        peer.setDate(QDate(2026, 3, 18));
        // The date and current section are set with the clock paused, so each batch starts from
        // the same day and stepBy acts on the day section.
        peer.setCurrentSection(QDateTimeEdit::DaySection);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            peer.stepBy(1);
            peer.render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["steps"] = kSteps;
}
BENCHMARK(BM_QDateTimeEditStepByOnDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

} // namespace

BREVIN_BENCHMARK_MAIN();
