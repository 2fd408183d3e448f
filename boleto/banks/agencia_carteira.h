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

// The printed texts banks 246 and 212 share: agency (5) "/" payee code (8) and digit; agency and
// digit "/" carteira "/" nosso número "-" check digit.
class RegraAgenciaCincoPosicoes : public RegraAgenciaCarteira {
public:
    using RegraAgenciaCarteira::RegraAgenciaCarteira;
    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override;
};

} // namespace boleto::regras
