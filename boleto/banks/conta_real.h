#pragma once

#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {

// Banks 275 and 356 (Banco Real): the check digit is modulo 10 over the nosso número, the
// agency and the account (7), and the free field opens with agency and account.
class RegraContaReal : public RegraComum {
public:
    using RegraComum::RegraComum;

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return mod10(nossoNumero(titulo, 15) + agencia4(titulo) + conta7(titulo));
    }

protected:
    static QString conta7(const TTitulo& titulo)
    {
        return ajusta(titulo.Cedente->ContaBancaria->NumeroConta, 7, "NumeroConta");
    }
    // The digit over nosso número (13), agency and account; leading zeros do not change it.
    static QString digitoGeralReal(const TTitulo& titulo)
    {
        return mod10(nossoNumero(titulo, 13) + agencia4(titulo) + conta7(titulo));
    }
};

} // namespace boleto::regras
