#pragma once

// A value of a slip that the file, the printed slip or the report cannot carry as it stands:
// the refusal names the field and the value, and doTitulo adds the slip it belongs to.
#include "boleto/boleto_error.h"
#include "boleto/cobranca.h"

#include <QString>

namespace boleto {

class CampoRecusado : public BoletoError {
public:
    using BoletoError::BoletoError;
};

// A value that does not fit its field.
class CampoNaoCabe : public CampoRecusado {
public:
    enum class Tipo { SemSinal, Digitos };
    CampoNaoCabe(const char* campo, const QString& valor, int n, Tipo tipo = Tipo::SemSinal);
};

// A value holding a character its numeric field cannot carry.
class CampoNaoNumerico : public CampoRecusado {
public:
    CampoNaoNumerico(const char* campo, const QString& valor, QChar caractere);
};

// What `monta` builds for slip `t`; a refused value raises an error naming the slip and the field.
template <class Monta>
auto doTitulo(const TTitulo& t, Monta monta)
{
    try {
        return monta();
    } catch (const CampoRecusado& e) {
        throw BoletoError(QStringLiteral("Título com Nosso número %1 / Seu número %2: %3")
                              .arg(t.NossoNumero, t.SeuNumero, e.message()));
    }
}

// The 8 digits of a postal code (CEP), without the hyphen, dots and blanks it is written with
// ("15015-100" and "15.015-100" are 15015100), or empty when none is given. A CEP always has 8
// digits: fewer (a leading zero lost, "1310-100"), more, or any other character raise
// CampoRecusado naming `campo`, since filled up, cut or read past it would be another address.
// The files, the printed slip and the report all take the CEP from here.
QString DigitosCEP(const QString& cep, const char* campo);

} // namespace boleto
