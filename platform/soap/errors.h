#pragma once
// Errors raised by the SOAP runtime.
#include <stdexcept>
#include <string>

namespace platform::soap {

// Base of every error of the SOAP runtime.
class SoapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that does not fit its XML Schema type (a decimal or dateTime lexical form, an int out of range...).
class ValueError : public SoapError {
public:
    using SoapError::SoapError;
};

// XML from outside that cannot be read into message objects: malformed, unknown or misplaced
// elements, wrong value types, missing required elements, nesting too deep.
class XmlReadError : public SoapError {
public:
    // An input refused as a whole, before any of it was parsed (too large...).
    explicit XmlReadError(const std::string& message) : SoapError(message), line_(0), column_(0) {}
    XmlReadError(const std::string& message, long long line, long long column)
        : SoapError(message + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")"),
          line_(line), column_(column) {}
    long long line() const { return line_; }
    long long column() const { return column_; }

private:
    long long line_;
    long long column_;
};

// A message object or call that the registries cannot describe (type or interface not registered).
class RegistryError : public SoapError {
public:
    using SoapError::SoapError;
};

// A SOAP fault returned by the service.
// The detail is the fault's detail element content as XML text, kept for the caller; the message
// of the error holds the code and text only.
class SoapFault : public SoapError {
public:
    SoapFault(const std::string& code, const std::string& text, std::string detail = {})
        : SoapError("SOAP fault " + code + ": " + text), code_(code), text_(text), detail_(std::move(detail)) {}
    const std::string& code() const { return code_; }
    const std::string& text() const { return text_; }
    const std::string& detail() const { return detail_; }

private:
    std::string code_;
    std::string text_;
    std::string detail_;
};

} // namespace platform::soap
