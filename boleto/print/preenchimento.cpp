/*
 * Turns a slip into the texts, positions and visibility of a layout's components. preenche picks
 * the filler for the layout's kind, and that filler builds a Preenchimento, which holds references
 * to the slip and the layout. textosDeTrabalho has to run first, since the field methods read the
 * working texts and the CIP it sets, and the instruction list must be complete before the bands
 * are filled. porBanda then calls the filler's function for each part to be printed, and that
 * function writes through poe and rotulo, which add the band's suffix to a base name.
 */
#include "boleto/print/preenchimento.h"

#include "boleto/boleto_error.h"
#include "boleto/campo_recusado.h"
#include "boleto/cobranca_rotinas.h"
#include "boleto/codigo_barras.h"
#include "boleto/despacho.h"
#include "boleto/relogio.h"
#include "platform/format/date_format.h"
#include "platform/format/number_conversion.h"
#include "platform/format/number_format.h"
#include "platform/report/components.h"

#include <cmath>

namespace boleto::impressao {

using namespace platform::report;

// There is no default case: a kind added to TipoLayout without a case here would leave its layout
// unfilled.
void preenche(TTitulo& titulo, LayoutBoleto& layout)
{
    switch (layout.tipo()) {
    case TipoLayout::TBoleto: PreencherBoleto(titulo, layout); break;
    case TipoLayout::TBoleto021: PreencherBoleto021(titulo, layout); break;
    case TipoLayout::TBoleto104: PreencherBoleto104(titulo, layout); break;
    case TipoLayout::TBoletoSemRegistro: PreencherBoletoSemRegistro(titulo, layout); break;
    }
}

// The slip and the layout are held by reference and must outlive this object. The two bank codes
// are read once, so a later change to the account is not seen here.
Preenchimento::Preenchimento(TTitulo& titulo, LayoutBoleto& layout)
    : T(titulo), L(layout), banco(titulo.Cedente->ContaBancaria->Banco.Codigo()),
      correspondente(titulo.Cedente->ContaBancaria->BancoCorrespondente)
{
}

void Preenchimento::confereNossoNumero() const
{
    // Emptiness is tested first, so an empty number gets this message and does not reach the
    // conversion. A text of zeros such as 000 is refused too, while 0001 passes.
    if (T.NossoNumero.isEmpty() || platform::fmt::strToFloat(T.NossoNumero) == 0)
        throw BoletoError(QStringLiteral("Nosso Número em branco ou Inválido (") + T.NossoNumero + QStringLiteral(")!"));
}

void Preenchimento::textosDeTrabalho(const QString& agenciaCodigo, bool digitoNossoNumero)
{
    textos.AgenciaCodigoCedente = agenciaCodigo;
    // The check precedes the check digit, so CalcularDigitoNossoNumero is never asked about an
    // empty or zero number from here.
    confereNossoNumero();
    // Number 12345 with check digit 6 becomes 12345-6; without the flag it stays 12345.
    textos.NossoNumero = digitoNossoNumero ? T.NossoNumero + u'-' + T.CalcularDigitoNossoNumero() : T.NossoNumero;
    textos.Carteira = T.Carteira;
    textos.EspecieDocumento.clear();
    textos.UsoBanco.clear();
    cip = T.Cedente->ContaBancaria->CIP;
    // This runs last so that the bank's rules work on the complete defaults; any default assigned
    // after it would undo their changes. The CIP is not among the texts handed over.
    formatarBoleto(T, textos);
}

QStringList Preenchimento::linhasPadrao(bool brancoAntesDePara) const
{
    QStringList linhas;
    // Only the value 1 asks for the lines; any other gives an empty list, which adds nothing to
    // the instructions.
    if (T.GeraObsevacaoPadraoVariaveis != 1)
        return linhas;
    const QString para = brancoAntesDePara ? QStringLiteral(" para pagamento até ") : QStringLiteral("para pagamento até ");
    if (T.DataProtesto.days() != 0)
        linhas << QStringLiteral("Protestar em ") + data(T.DataProtesto);
    if (T.ValorAbatimento != Currency()) {
        // A date of zero days counts as not given. The abatement then falls back to the due date,
        // whereas a discount without a date is printed with no limit at all.
        const auto ate = T.DataAbatimento.days() != 0 ? T.DataAbatimento : T.DataVencimento;
        linhas << QStringLiteral("Conceder abatimento de ") + valorReais(T.ValorAbatimento) + QStringLiteral(" para pagamento até ")
                      + data(ate);
    }
    if (T.ValorDesconto != Currency()) {
        if (T.DataDesconto.days() != 0)
            linhas << QStringLiteral("Conceder desconto de ") + valorReais(T.ValorDesconto) + para + data(T.DataDesconto);
        else
            linhas << QStringLiteral("Conceder desconto de ") + valorReais(T.ValorDesconto);
    }
    if (T.ValorMoraJuros != Currency()) {
        if (T.DataMoraJuros.days() != 0)
            linhas << QStringLiteral("Cobrar juros de ") + valorReais(T.ValorMoraJuros)
                          + QStringLiteral(" por dia de atraso para pagamento a partir de ") + data(T.DataMoraJuros);
        else
            linhas << QStringLiteral("Cobrar juros de ") + valorReais(T.ValorMoraJuros) + QStringLiteral(" por dia de atraso");
    }
    return linhas;
}

QString Preenchimento::enderecoCedente() const
{
    // The complement is not part of this line, and the CEP goes as stored, without the mask that
    // pagador applies. The separators remain even when a part is empty.
    const TEndereco& e = T.Cedente->Endereco;
    return e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP + u' ' + e.Bairro + u' ' + e.Cidade
           + u' ' + e.Estado;
}

QStringList Preenchimento::linhasFiduciarias() const
{
    // Only correspondent 320 has these lines; they are the assignment warning, the payee's name
    // and number, and the address.
    if (correspondente != QLatin1String("320"))
        return {};
    const TCedente& c = T.Cedente;
    return {QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + c.RazaoSocial,
            c.RazaoSocial + QStringLiteral(" CNPJ: ") + c.NumeroCPFCGC, enderecoCedente()};
}

Label& Preenchimento::rotulo(Banda banda, const QString& base) const { return L.rotulo(base + sufixo(banda)); }

// Uses the lookup that may find nothing, so a caller can skip a field that the layout lacks in
// this band.
bool Preenchimento::tem(Banda banda, const QString& base) const { return L.procura(base + sufixo(banda)) != nullptr; }

void Preenchimento::poe(Banda banda, const QString& base, const QString& texto) const
{
    // The component is found first because the text goes to a different member by type: a memo
    // takes it as lines, a label as its caption. The second lookup uses the component's full name
    // through the layout, since rotulo of this class would add the suffix twice.
    Component& c = L.componente(base + sufixo(banda));
    if (auto* memo = dynamic_cast<Memo*>(&c))
        memo->lines = texto;
    else
        L.rotulo(c.name).caption = texto;
}

void Preenchimento::esconde(Banda banda, const QString& base) const
{
    Label& r = rotulo(banda, base);
    // A later poe on the same name restores the text but not the visibility.
    r.caption.clear();
    r.visible = false;
}

void Preenchimento::moveRotulo(Banda banda, const QString& base, double x, double y) const
{
    Label& r = rotulo(banda, base);
    // A negative x keeps the horizontal position; y has no such value and is applied in each call.
    // Both are in millimetres, and the label keeps its size.
    if (x >= 0)
        r.rect.moveLeft(mm(x));
    r.rect.moveTop(mm(y));
}

QString Preenchimento::data(platform::fmt::DateTime valor) const
{
    // A date of zero days gives an empty text, so an absent date leaves its field blank and does
    // not print the calendar's base day.
    return valor.days() == 0 ? QString() : platform::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), valor);
}

QString Preenchimento::valor(Currency v) const
{
    // Units are ten-thousandths: 12345000 units become 1234.5, shown with a thousands separator
    // and two decimals.
    return platform::fmt::formatFloat(QStringLiteral("#,##0.00"), static_cast<double>(v.units()) / 10000.0);
}

QString Preenchimento::valorReais(Currency v) const
{
    return platform::fmt::formatFloat(QStringLiteral("R$ #,##0.00"), static_cast<double>(v.units()) / 10000.0);
}

// The floor drops the time of day from the current moment: 45000.75 becomes 45000.
QString Preenchimento::dataProcessamento() const
{
    // The slip's own processing date, so a reprint shows the date it was issued; today's only
    // for a slip that has none.
    return data(T.DataProcessamento.days() != 0 ? T.DataProcessamento : platform::fmt::DateTime(std::floor(agora().days())));
}

QString Preenchimento::nomeDoBanco()
{
    // The name is fetched on the first call and kept. The test is for null, so a name that is
    // empty but not null is kept as well.
    if (nome_.isNull())
        nome_ = T.Cedente->ContaBancaria->Banco.Nome();
    return nome_;
}

void Preenchimento::codigoBanco(Banda banda, const QString& texto) const { poe(banda, QStringLiteral("txtCodigoBanco"), texto); }

void Preenchimento::localPagamento(Banda banda, bool maiusculas, int tamanhoFonte) const
{
    // The font is needed besides the text, so this goes through rotulo and the component must be a
    // label.
    Label& r = rotulo(banda, QStringLiteral("txtLocalPagamento"));
    r.caption = maiusculas ? T.LocalPagamento.toUpper() : T.LocalPagamento;
    if (tamanhoFonte > 0)
        r.font.pointSize = tamanhoFonte;
}

void Preenchimento::camposComuns(Banda banda) const
{
    poe(banda, QStringLiteral("txtDataVencimento"), data(T.DataVencimento));
    // This text and the nosso número below come from the working texts, so they show the bank's
    // changes and not the raw slip.
    poe(banda, QStringLiteral("txtAgenciaCodigoCedente"), textos.AgenciaCodigoCedente);
    poe(banda, QStringLiteral("txtNumeroDocumento"), T.NumeroDocumento);
    poe(banda, QStringLiteral("txtDataProcessamento"), dataProcessamento());
    poe(banda, QStringLiteral("txtNossoNumero"), textos.NossoNumero);
    poe(banda, QStringLiteral("txtValorDocumento"), valor(T.ValorDocumento));
    poe(banda, QStringLiteral("txtSacadoNome"), T.Sacado->Nome.toUpper());
}

void Preenchimento::camposDoDocumento(Banda banda) const
{
    poe(banda, QStringLiteral("txtDataDocumento"), data(T.DataDocumento));
    // The component's name differs in case, txtCip in the registration form and txtCIP elsewhere,
    // and it is filled only where the layout has it.
    if (tem(banda, banda == Banda::Registro ? QStringLiteral("txtCip") : QStringLiteral("txtCIP")))
        poe(banda, banda == Banda::Registro ? QStringLiteral("txtCip") : QStringLiteral("txtCIP"), cip);
    // Any state other than adSim prints as N.
    poe(banda, QStringLiteral("txtAceite"), T.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("S") : QStringLiteral("N"));
    poe(banda, QStringLiteral("txtUsoBanco"), textos.UsoBanco);
    poe(banda, QStringLiteral("txtQuantidadeMoeda"), QString());
    poe(banda, QStringLiteral("txtValorMoeda"), QString());
}

void Preenchimento::instrucoesDaBanda(Banda banda) const { poe(banda, QStringLiteral("txtInstrucoes"), instrucoes.join(u'\n')); }

void Preenchimento::valores(Banda banda, bool itauSemRegistro) const
{
    // Only amounts above zero are printed; zero and negative ones leave the field blank.
    auto seMaior = [this](Currency v) { return v > Currency() ? valor(v) : QString(); };
    poe(banda, QStringLiteral("txtValorDescontoAbatimentoB"), QString());
    poe(banda, QStringLiteral("txtValorMoraMulta"), QString());
    if (itauSemRegistro) {
        // txtCarteira is among the emptied fields, so a carteira put before this call is lost.
        for (const char* nome : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB",
                                 "lblOutrasDeducoes", "lblOutrosAcrescimos"})
            poe(banda, QLatin1String(nome), QString());
        return;
    }
    poe(banda, QStringLiteral("txtValorDescontoAbatimento"), seMaior(T.DescontoAbatimento));
    poe(banda, QStringLiteral("txtValorCobrado"), seMaior(T.ValorCobrado));
    poe(banda, QStringLiteral("txtValorMoraMultaB"), seMaior(T.ValorOutrosCreditos));
}

QString Preenchimento::documentoPessoa(const TPessoa& pessoa)
{
    switch (pessoa.TipoInscricao) {
    // The mask follows the kind of person. For tiOutro the number is returned as it is, with
    // neither label nor mask, unlike in avalista.
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("CPF: ") + FormatarMascara(MascaraCPFBoleto, pessoa.NumeroCPFCGC);
    case TTipoInscricao::tiPessoaJuridica:
        return QStringLiteral("CNPJ: ") + FormatarMascara(MascaraCNPJBoleto, pessoa.NumeroCPFCGC);
    case TTipoInscricao::tiOutro: break;
    }
    return pessoa.NumeroCPFCGC;
}

void Preenchimento::pagador(Banda banda) const
{
    const TEndereco& e = T.Sacado->Endereco;
    poe(banda, QStringLiteral("txtSacadoCPFCGC"), documentoPessoa(T.Sacado));
    poe(banda, QStringLiteral("txtSacadoRuaNumeroComplemento"),
        (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento).toUpper());
    // Four spaces separate the parts of the line. Without a CEP the line begins with them, because
    // the separator is added regardless.
    const QString quatro = QStringLiteral("    ");
    // The CEP the remittance sends, under the mask, or nothing when none is given; one that is
    // no CEP is refused naming the slip, as the remittance refuses it.
    const QString cep = doTitulo(T, [&] { return DigitosCEP(e.CEP, "CEP do sacado"); });
    poe(banda, QStringLiteral("txtSacadoCEPBairroCidadeEstado"),
        ((cep.isEmpty() ? QString() : FormatarMascara(MascaraCEPBoleto, cep)) + quatro + e.Bairro + quatro + e.Cidade + quatro
         + e.Estado)
            .toUpper());
}

void Preenchimento::avalista(Banda banda) const
{
    const TPessoa& a = T.SacadoAvalista;
    // The name decides: without one the caption and the number are emptied too, even if the slip
    // gives a number.
    if (a.Nome.isEmpty()) {
        for (const char* nome : {"lblSacadoAvalista", "txtSacadoAvalistaNome", "txtSacadoAvalistaCPFCGC"})
            poe(banda, QLatin1String(nome), QString());
        return;
    }
    poe(banda, QStringLiteral("txtSacadoAvalistaNome"), a.Nome.toUpper());
    // A person's number under the CPF mask; a company's, or one of no stated kind, under the CNPJ mask.
    poe(banda, QStringLiteral("txtSacadoAvalistaCPFCGC"),
        a.TipoInscricao == TTipoInscricao::tiPessoaFisica
            ? QStringLiteral("CPF: ") + FormatarMascara(MascaraCPFBoleto, a.NumeroCPFCGC)
            : QStringLiteral("CNPJ: ") + FormatarMascara(MascaraCNPJBoleto, a.NumeroCPFCGC));
}

void Preenchimento::enderecoBeneficiario(Banda banda, bool comEndereco) const
{
    // Top positions in millimetres of the payee's name, its address and its caption, for one band.
    struct Lugar {
        double nome, endereco, legenda;
    };
    // With the address, then without it.
    static const Lugar recibo[2] = {{61, 74, 63}, {71, 74, 61}};
    static const Lugar registro[2] = {{59, 72, 61}, {68, 72, 59}};
    static const Lugar compensacao[2] = {{63, 76, 65}, {72, 76, 61}};
    // Any band other than the receipt and the registration form takes the compensation positions;
    // the fillers of the three separate layouts return before this call for the delivery receipt.
    const Lugar* lugares = banda == Banda::Recibo ? recibo : banda == Banda::Registro ? registro : compensacao;
    const Lugar& l = lugares[comEndereco ? 0 : 1];
    Label& endereco = rotulo(banda, QStringLiteral("txtEnderecoCedente"));
    if (comEndereco) {
        endereco.caption = T.Cedente->EnderecoCedente;
        endereco.visible = true;
    } else {
        endereco.caption.clear();
        endereco.visible = false;
    }
    // On the receipt with an address, the name goes to 48 across and 61 down, the address to 74
    // and the caption to 63. Without one, the name goes to 8 across and 71 down and the caption to
    // 61.
    moveRotulo(banda, QStringLiteral("txtNomeCedente"), comEndereco ? 48 : 8, l.nome);
    moveRotulo(banda, QStringLiteral("txtEnderecoCedente"), -1, l.endereco);
    moveRotulo(banda, QStringLiteral("lblNomeCedente"), -1, l.legenda);
}

void Preenchimento::responsabilidade(Banda banda) const
{
    // Only the value S names the guarantor; an empty or different one names the payee.
    poe(banda, QStringLiteral("lblInstrucoes"),
        T.Cedente->ContaBancaria->BoletoResponsabilidade == QLatin1String("S")
            ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
            : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"));
}

void Preenchimento::porBanda(const std::function<void(Banda)>& preencheBanda) const
{
    const bool entrega = T.ImprimeComprovanteEntrega == TImprimeComprovanteEntrega::aSim;
    const bool registro = T.ImprimeFichaRegistro == TImprimeFichaRegistro::tSim;
    // Visibility is assigned in both directions, so a part the slip does not ask for is switched
    // off whatever the layout had. Such a part is not filled either; the receipt and the
    // compensation form are filled in each case.
    L.QRBandComprovanteEntrega().visible = entrega;
    L.QRFichaRegistro().visible = registro;
    if (entrega)
        preencheBanda(Banda::Entrega);
    preencheBanda(Banda::Recibo);
    if (registro)
        preencheBanda(Banda::Registro);
    preencheBanda(Banda::Compensacao);
}

void Preenchimento::linhaDigitavelDoRecibo()
{
    // These labels belong to the receipt alone and are reached by full name, without a band
    // suffix.
    Label& linha = L.rotulo(QStringLiteral("txtLinhaDigitavel"));
    Label& reciboSacado = L.rotulo(QStringLiteral("lblReciboSacado"));
    Label& reciboPagador = L.rotulo(QStringLiteral("lblReciboPagador"));
    const bool mostra = T.Cedente->LinhaDigitavelRecibPagador == QLatin1String("1");
    // The barcode is built only when the line is to be shown. With the payee's setting at 1, the
    // line and the payer caption appear and lblReciboSacado is hidden; any other value reverses
    // this.
    linha.caption = mostra ? T.CodigoBarra().LinhaDigitavel() : QString();
    linha.visible = mostra;
    reciboSacado.visible = !mostra;
    reciboPagador.caption = mostra ? QStringLiteral("Recibo Pagador") : QString();
    reciboPagador.visible = mostra;
}

void Preenchimento::linhaDigitavelEBarras()
{
    // One barcode object serves both the typeable line and the picture, so the two agree.
    const TCobCodBar codigo = T.CodigoBarra();
    poe(Banda::Compensacao, QStringLiteral("txtLinhaDigitavel"), codigo.LinhaDigitavel());
    L.imagem(QStringLiteral("imgCodigoBarras3")).image = codigo.Imagem();
}

} // namespace boleto::impressao
