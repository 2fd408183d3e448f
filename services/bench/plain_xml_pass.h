#pragma once
// The baseline of the reading benchmarks, and how a reader is timed against it.
//
// The plain pass is one QXmlStreamReader pass over an answer that touches what the least consumer
// of it must: every token's name, namespace and text, without copying them.
//
// The reader and the plain pass run in pairs, in turn first, each timed in the thread's CPU time;
// the figure is the median of the pairs' ratios, so that a slow moment of the machine weighs on one
// pair's two runs alike and the order favours neither.
#include <QString>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

inline qsizetype plainXmlPass(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    qsizetype touched = 0;
    auto touch = [&](QStringView text) {
        touched += text.size();
        if (!text.isEmpty())
            touched += text.front().unicode() + text.back().unicode();
    };
    while (!reader.atEnd()) {
        reader.readNext();
        touch(reader.name());
        touch(reader.namespaceUri());
        touch(reader.text());
    }
    benchmark::DoNotOptimize(touched);
    return touched;
}

inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The pairs each figure is the median of, at the least: one or two pairs thrown off by the machine
// cannot move it.
inline constexpr std::size_t kLeastPairs = 15;

// Runs read and plain in pairs, each pair's order the other way from the last, and reports the
// median of each and of the pairs' ratios (read_vs_plain), over as many pairs as the benchmark's
// iterations and never fewer than kLeastPairs (pairs). A writer against a plain writer names its
// figures "write" (write_ms, write_vs_plain).
template <class Read, class Plain>
void readAgainstPlainPass(benchmark::State& state, Read&& read, Plain&& plain, const std::string& what = "read")
{
    std::vector<double> reads, plains, ratios;
    bool readFirst = true;
    auto pair = [&] {
        double readTime = 0, plainTime = 0;
        auto timeRead = [&] {
            const double start = threadSeconds();
            read();
            readTime = threadSeconds() - start;
        };
        auto timePlain = [&] {
            const double start = threadSeconds();
            plain();
            plainTime = threadSeconds() - start;
        };
        if (readFirst) {
            timeRead();
            timePlain();
        } else {
            timePlain();
            timeRead();
        }
        readFirst = !readFirst;
        reads.push_back(readTime);
        plains.push_back(plainTime);
        ratios.push_back(readTime / plainTime);
    };
    for (auto _ : state)
        pair();
    while (ratios.size() < kLeastPairs)
        pair();
    state.counters["pairs"] = double(ratios.size());
    state.counters[what + "_ms"] = medianOf(reads) * 1e3;
    state.counters["plain_ms"] = medianOf(plains) * 1e3;
    state.counters[what + "_vs_plain"] = medianOf(ratios);
}
