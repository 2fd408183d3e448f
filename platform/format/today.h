#pragma once

#include <QDate>
#include <functional>
#include <optional>

namespace platform::fmt {

// Today's date as the conversions need it (the year of a two-digit or missing year, the month
// a mask leaves out), read from a clock the first time it is asked for and kept from then on:
// one Today held for a whole file reads the clock at most once, however many lines need it,
// and not at all when none does. Reading the local clock means a local time, and with it a
// look at the time zone.
class Today {
public:
    using Clock = std::function<QDate()>;

    explicit Today(Clock clock = &QDate::currentDate) : clock_(std::move(clock)) {}

    QDate date()
    {
        if (!date_)
            date_ = clock_();
        return *date_;
    }
    int year() { return date().year(); }

private:
    Clock clock_;
    std::optional<QDate> date_;
};

} // namespace platform::fmt
