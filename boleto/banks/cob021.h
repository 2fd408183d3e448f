#pragma once

#include <QString>

namespace boleto::regras {

// The two-digit check of Banestes' ASBACE key: a modulo 10 digit and a modulo 11 digit over the
// key and the first digit, which moves up by one while the remainder is 1.
QString DigitoAsbace(const QString& chave);
int Modulo10Asbace(const QString& numero);
int Modulo11Asbace(const QString& numero, int& primeiroDigito);

} // namespace boleto::regras
