#pragma once

// Files the user may not read, for the tests of readers that must say so. A test run as root reads
// any file: the reading is then done on a thread of its own that has given up the capabilities
// that let root past a file's permissions (each thread has its own), so that root meets the
// permissions as any user does.
#include <future>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace platform::files::testing {

// Runs `read` on a thread that may not read past a file's permissions, and returns what it returns.
template <class Read>
auto readAsAnOrdinaryUser(Read read) -> decltype(read())
{
    return std::async(std::launch::async, [&read] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (::syscall(SYS_capget, &header, data) == 0) {
            for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
                data[capability / 32].effective &= ~(1u << (capability % 32));
            (void)::syscall(SYS_capset, &header, data);
        }
        return read();
    }).get();
}

} // namespace platform::files::testing
