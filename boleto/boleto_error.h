#pragma once

#include <QString>
#include <stdexcept>

namespace boleto {

// Every failure of the bank-slip package: a Portuguese message for the user, already formatted
// with the bank code or file name it concerns.
class BoletoError : public std::runtime_error {
public:
    explicit BoletoError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace boleto
