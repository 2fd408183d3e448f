#pragma once

#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {

// Banks whose check digit is the P digit of carteira (2) and nosso número (11) and whose free
// field is agency (4), carteira (2), nosso número (11), account (7) and "0".
class RegraDigitoP : public RegraComum {
public:
    using RegraComum::RegraComum;
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override;

protected:
    static QString carteira2(const TTitulo& titulo) { return ajusta(titulo.Carteira, 2, "Carteira"); }
    // Agency "-" agency digit "/" payee code (at least 7 positions, never cut) "-" payee digit.
    static QString agenciaCodigoCedente(const TTitulo& titulo);
    // UsoBanco fitted to 7 when it is not blank; otherwise the caller's text stays.
    static void usoBanco7(const TTitulo& titulo, TextosBoleto& textos);
};

// The printed texts banks 457 and 274 share: carteira (2) "/" nosso número (11) "-" check digit.
class RegraDigitoPCarteira2 : public RegraDigitoP {
public:
    using RegraDigitoP::RegraDigitoP;
    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override;
};

} // namespace boleto::regras
