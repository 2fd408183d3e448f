/*
 * Keeps one count of mask reads per thread, so counting needs no lock.
 */
#include "platform/format/mask_reads.h"

namespace platform::fmt {
namespace {
thread_local std::uint64_t masksRead = 0;
}

std::uint64_t masksReadOnThisThread() { return masksRead; }

void detail::countMaskRead() { ++masksRead; }

} // namespace platform::fmt
