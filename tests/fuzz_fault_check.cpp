// A fuzz target with faults on purpose, to check that the fuzzers' sanitizer settings still stop
// a run on a fault: "heap" writes past a heap block, "signed" overflows a signed integer, "leak"
// loses a block, "hang" never returns. Any other input does nothing.
#include <climits>
#include <cstdint>
#include <string_view>

namespace {
// Blocks are kept where the compiler cannot see them go, so no allocation is optimised away.
char* volatile kept = nullptr;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input == "heap") {
        kept = new char[size];
        kept[size] = 'x';
        delete[] kept;
    } else if (input == "signed") {
        volatile int big = INT_MAX;
        volatile int sum = big + int(size);
        (void)sum;
    } else if (input == "leak") {
        kept = new char[64];
        kept = nullptr;
    } else if (input == "hang") {
        for (volatile bool forever = true; forever;) {
        }
    }
    return 0;
}
