#pragma once

// Filling a slip layout from a slip: the working texts, the instruction lines and the field
// rules the four layouts share. Only names of components are used, never positions on a page,
// except the few moves the rules themselves ask for.
#include "boleto/cobranca.h"
#include "boleto/print/layout_boleto.h"
#include "boleto/regra_banco.h"

#include <QStringList>
#include <functional>

namespace boleto::impressao {

// Fills the layout by the rules of its kind (the layout must be the one escolheLayout gives).
void preenche(TTitulo& titulo, LayoutBoleto& layout);
void PreencherBoleto(TTitulo& titulo, LayoutBoleto& layout);
void PreencherBoleto021(TTitulo& titulo, LayoutBoleto& layout);
void PreencherBoleto104(TTitulo& titulo, LayoutBoleto& layout);
void PreencherBoletoSemRegistro(TTitulo& titulo, LayoutBoleto& layout);

class Preenchimento {
public:
    Preenchimento(TTitulo& titulo, LayoutBoleto& layout);

    TTitulo& T;
    LayoutBoleto& L;
    const QString banco;          // the payee account's bank code
    const QString correspondente; // its correspondent bank's code
    TextosBoleto textos;          // the working texts the bank may change
    QString cip;
    QStringList instrucoes;

    // Raises when the nosso número is empty or zero; a non-number raises the conversion error.
    void confereNossoNumero() const;
    // The working texts with their defaults, then as the bank's rules change them.
    void textosDeTrabalho(const QString& agenciaCodigo, bool digitoNossoNumero);
    // The standard lines of the slip's amounts and dates (only when it asks for them).
    QStringList linhasPadrao(bool brancoAntesDePara = true) const;
    QStringList linhasFiduciarias() const;
    QString enderecoCedente() const;

    // The component of that base name in the band ("" suffix rules of the layouts).
    platform::report::Label& rotulo(Banda banda, const QString& base) const;
    bool tem(Banda banda, const QString& base) const;
    void poe(Banda banda, const QString& base, const QString& texto) const;
    void esconde(Banda banda, const QString& base) const; // emptied and hidden
    void moveRotulo(Banda banda, const QString& base, double x, double y) const;

    QString data(platform::fmt::DateTime data) const;
    QString valor(Currency valor) const;
    QString valorReais(Currency valor) const;
    // The processing date printed on the slip.
    QString dataProcessamento() const;
    QString nomeDoBanco();

    // Rules every layout applies alike.
    void codigoBanco(Banda banda, const QString& texto) const;
    void localPagamento(Banda banda, bool maiusculas, int tamanhoFonte) const; // 0: font kept
    void camposComuns(Banda banda) const;       // due date, agency/code, document, nosso número, value, payer's name
    void camposDoDocumento(Banda banda) const;   // R F C: document date, CIP, aceite, uso do banco, currency
    void instrucoesDaBanda(Banda banda) const;
    void valores(Banda banda, bool itauSemRegistro) const;
    void pagador(Banda banda) const;
    void avalista(Banda banda) const;
    void enderecoBeneficiario(Banda banda, bool comEndereco) const;
    void responsabilidade(Banda banda) const; // lblInstrucoes by BoletoResponsabilidade
    // Turns the two optional parts on or off as the slip asks and fills each printed part, from
    // the delivery receipt down to the compensation form.
    void porBanda(const std::function<void(Banda)>& preencheBanda) const;
    // The payer's receipt shows the typeable line or the "Recibo do Pagador" caption.
    void linhaDigitavelDoRecibo();
    // The compensation form's typeable line and barcode picture.
    void linhaDigitavelEBarras();

    static QString documentoPessoa(const TPessoa& pessoa);

private:
    QString nome_;
};

} // namespace boleto::impressao
