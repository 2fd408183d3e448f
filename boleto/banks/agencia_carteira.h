#pragma once

#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {

// Banks whose check digit is modulo 10 over agency, carteira and nosso número and whose free
// field is agency (4), carteira (3), agreement code (7), nosso número (10) and that digit.
class RegraAgenciaCarteira : public RegraComum {
public:
    using RegraComum::RegraComum;
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override;

protected:
    static QString carteira3(const TTitulo& titulo);
};

} // namespace boleto::regras
