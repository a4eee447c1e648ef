// Hot paths of the data helpers: a picture-mask rating per keystroke and per posted field,
// date reading for type checks and searches, token scanning of settings lines.
#include "data/DateHelpers.h"
#include "data/PictureValidator.h"
#include "data/StringHelpers.h"
#include "platform/StringList.h"

#include <benchmark/benchmark.h>

static void BM_PictureDateMask(benchmark::State& state)
{
    for (auto _ : state) {
        TdaPictureValidator v("#[#]/#[#]/##[##]", true);
        QString text = "12/31/2003";
        benchmark::DoNotOptimize(v.ApplyPicture(text, false));
    }
}
BENCHMARK(BM_PictureDateMask);

// A repeat over a text of n characters: the rating must grow linearly with the text.
static void BM_PictureRepeatLength(benchmark::State& state)
{
    const QString base(int(state.range(0)), 'a');
    for (auto _ : state) {
        QString text = base;
        TdaPictureValidator v("*{&,#}", false);
        benchmark::DoNotOptimize(v.ApplyPicture(text, false));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PictureRepeatLength)->RangeMultiplier(4)->Range(16, 16384)->Complexity();

static void BM_IsDateTimeText(benchmark::State& state)
{
    const QString text = "12/31/2003 11:59:59 PM";
    for (auto _ : state)
        benchmark::DoNotOptimize(IsDateTimeText(text));
}
BENCHMARK(BM_IsDateTimeText);

static void BM_SplitSettingsLines(benchmark::State& state)
{
    QString line;
    for (int i = 0; i < state.range(0); ++i)
        line += QStringLiteral("Field%1;").arg(i);
    TStringList list;
    for (auto _ : state) {
        SplitToStringList(line, ";", list);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplitSettingsLines)->RangeMultiplier(8)->Range(8, 32768)->Complexity();

// Walking a long filter text word by word: each step starts where the last one ended.
static void BM_GetTokenAtLoop(benchmark::State& state)
{
    QString text;
    for (int i = 0; i < state.range(0); ++i)
        text += QStringLiteral("Field%1 = 'x' and ").arg(i);
    for (auto _ : state) {
        int pos = 1;
        int count = 0;
        QString token;
        while (pos > 0) {
            GetTokenAt(text, "and", pos, token);
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GetTokenAtLoop)->RangeMultiplier(8)->Range(8, 4096)->Complexity();

BENCHMARK_MAIN();
