#pragma once

#include <cstdint>

namespace platform::fmt {

// How many number and date masks the calling thread has read into their pieces, whether to keep
// them (NumberMask, DateMask) or to format one value (formatFloat, formatDateTime). Whoever prints
// many values with a few masks keeps them and reads each once; this lets that be counted.
std::uint64_t masksReadOnThisThread();

namespace detail {
void countMaskRead();
}

} // namespace platform::fmt
