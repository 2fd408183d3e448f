#pragma once
// What the benchmarks that compare two jobs run in turn share: the CPU time of the calling
// thread, which other work on the machine does not add to, and the median of the pairs' figures.
#include <algorithm>
#include <ctime>
#include <vector>

namespace platform::bench {

// The CPU time the calling thread has used, in milliseconds.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The median of the values; 0 when there are none.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace platform::bench
