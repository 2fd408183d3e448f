#pragma once

#include <stdexcept>
#include <string>

namespace platform::fmt {

// Raised when a text cannot be read as the date, number or integer that was asked for.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform::fmt
