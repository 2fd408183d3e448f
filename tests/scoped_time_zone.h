#pragma once

// Test helper: the process's local time zone set by name while this lives, as TZ sets it for a
// program started in that zone; the zone before comes back afterwards.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace quadrel::testing {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* before = std::getenv("TZ"))
            before_ = before;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (before_)
            ::setenv("TZ", before_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> before_;
};

} // namespace quadrel::testing
