/*
 * Times formatFloat and formatDateTime, which receive the mask as text at each call, and
 * NumberMask and DateMask, which are built once outside the timed loop. Each result passes through
 * DoNotOptimize, since the compiler might otherwise drop work whose result is unused.
 */
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <benchmark/benchmark.h>

using namespace platform::fmt;

// The mirrors format every money cell of every item; keep it cheap.
static void FormatMoney(benchmark::State& state)
{
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatFloat("###,###,##0.00", value));
        // The start value has a third decimal and the step keeps it, so the two-decimal mask has
        // to round: 1234567.891 gives 89 cents.
        value += 0.01;
    }
}
BENCHMARK(FormatMoney);

static void FormatDate(benchmark::State& state)
{
    const DateTime value = DateTime::fromDate(2024, 3, 5, 14, 7, 9);
    for (auto _ : state)
        benchmark::DoNotOptimize(formatDateTime("dd/mm/yyyy h:nn", value));
}
BENCHMARK(FormatDate);

// A report reads its masks once and formats every row's values under them.
static void FormatMoneyUnderAKeptMask(benchmark::State& state)
{
    const NumberMask mask("#,0.00;-#,0.00");
    const FormatSettings settings;
    double value = 1234.25;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mask.format(value, settings));
        // Steps of 1.25 are exact in binary, so the amounts stay whole in cents: 1234.25, 1235.5,
        // 1236.75.
        value += 1.25;
    }
}
BENCHMARK(FormatMoneyUnderAKeptMask);

static void FormatDateUnderAKeptMask(benchmark::State& state)
{
    const DateMask mask("dd/mm/yyyy");
    const FormatSettings settings;
    DateTime value = DateTime::fromDate(2024, 3, 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mask.format(value, settings));
        value = value + 1;
    }
}
BENCHMARK(FormatDateUnderAKeptMask);

BENCHMARK_MAIN();
