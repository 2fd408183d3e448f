#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace boleto {

// A text for a message: a NUL character in it (a value read or typed with one) is shown as the
// symbol for NUL, since the message travels as a C string that would end at the NUL.
inline QString textoDeMensagem(QString texto)
{
    return texto.replace(QChar(u'\0'), QChar(u'\u2400'));
}

// Every failure of the bank-slip package: a Portuguese message for the user, already formatted
// with the bank code or file name it concerns.
class BoletoError : public std::runtime_error {
public:
    explicit BoletoError(const QString& message) : std::runtime_error(textoDeMensagem(message).toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace boleto
