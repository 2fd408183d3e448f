// The fills of the three layouts of their own: bank 021 (Banestes), bank 104 (Caixa) and the
// unregistered slips of bank 399.
#include "boleto/codigo_barras.h"
#include "boleto/print/logos.h"
#include "boleto/print/preenchimento.h"
#include "platform/report/components.h"

namespace boleto::impressao {

using namespace platform::report;

namespace {

// Branch and payee code joined by a slash: branch 0123 and code 45678 give 0123/45678.
// PreencherBoletoSemRegistro does not use this and shows the payee code alone.
QString agenciaECodigo(const TTitulo& t)
{
    return t.Cedente->ContaBancaria->CodigoAgencia + u'/' + t.Cedente->CodigoCedente;
}

// The fields the three layouts fill alike; the slip faces add the document, instruction,
// value and payer fields.
void camposGerais(Preenchimento& f, Banda banda, const QString& especieMoeda)
{
    // This reads f.textos, so textosDeTrabalho must have run before the first band is filled.
    f.camposComuns(banda);
    f.poe(banda, QStringLiteral("txtEspecieMoeda"), especieMoeda);
    // The delivery receipt stops at the common fields and the currency.
    if (banda == Banda::Entrega)
        return;
    f.camposDoDocumento(banda);
    f.poe(banda, QStringLiteral("txtEspecieDocumento"), f.textos.EspecieDocumento);
    f.poe(banda, QStringLiteral("txtCarteira"), f.textos.Carteira);
    // The same working nosso número that camposComuns puts in txtNossoNumero. A layout that wants
    // this field blank has to empty it after this call, as the unregistered one does.
    f.poe(banda, QStringLiteral("txtCodigoBaixa"), f.textos.NossoNumero);
    f.instrucoesDaBanda(banda);
    f.valores(banda, false);
    f.pagador(banda);
    // The registration form is filled without the guarantor's name and number.
    if (banda != Banda::Registro)
        f.avalista(banda);
}

// The filler is not const here because nomeDoBanco keeps the bank's name at its first use.
QString tituloPadrao(Preenchimento& f)
{
    return QStringLiteral(" Cobrança - ") + f.T.NumeroDocumento + QStringLiteral("  ") + f.nomeDoBanco()
           + QStringLiteral(" - Sacado: ") + f.T.Sacado->Nome;
}

// The payee's name in capitals, with at most one addition, since the correspondent cannot be both
// 707 and 637. The caller uses cnpj637 to say whether this band may show the number, and an empty
// number adds nothing.
QString nomeComCorrespondente(const Preenchimento& f, bool cnpj637)
{
    QString nome = f.T.Cedente->Nome.toUpper();
    if (f.correspondente == QLatin1String("707"))
        nome += QStringLiteral(" / BANCO DAYCOVAL S.A");
    if (cnpj637 && f.correspondente == QLatin1String("637") && !f.T.Cedente->NumeroCPFCGC.isEmpty())
        nome += QStringLiteral("      CNPJ: ") + f.T.Cedente->NumeroCPFCGC;
    return nome;
}

// Visibility is set along with the picture, so a figure that was hidden in the layout still
// appears.
void mostraLogo(LayoutBoleto& layout, const QString& imagem, const QString& logo)
{
    Image& figura = layout.imagem(imagem);
    figura.image = logoBanco(logo);
    figura.visible = true;
}

} // namespace

void PreencherBoleto021(TTitulo& titulo, LayoutBoleto& layout)
{
    Preenchimento f(titulo, layout);
    // This comes first because it raises on an empty or zero nosso número, before any component
    // has been changed. The check digit is appended only when the account's flag is exactly 1.
    f.textosDeTrabalho(agenciaECodigo(titulo), titulo.Cedente->ContaBancaria->ImprimirDigitoBoleto == 1);
    // The barcode is built before anything shows the ASBACE key, so every label shows the key of
    // this slip and not one left from an earlier print.
    const TCobCodBar codigo = titulo.CodigoBarra();
    // The standard lines precede the slip's own text. The list must be complete before porBanda
    // runs, because each band joins it as it stands at that moment.
    f.instrucoes << f.linhasPadrao() << titulo.Instrucoes;
    layout.titulo = tituloPadrao(f);

    const QString codigoBanco = f.banco + u'-' + titulo.Cedente->ContaBancaria->Banco.Digito();
    auto banda = [&](Banda b) {
        f.codigoBanco(b, codigoBanco);
        f.localPagamento(b, true, 8);
        // Only the registration form names the correspondent.
        f.poe(b, QStringLiteral("txtNomeCedente"),
              b == Banda::Registro ? nomeComCorrespondente(f, true) : titulo.Cedente->Nome.toUpper());
        camposGerais(f, b, QStringLiteral("R$"));
        if (b == Banda::Entrega)
            return;
        f.responsabilidade(b);
        // The compensation form never shows the address here, even when the payee has one, so it
        // takes the positions meant for a slip without address.
        f.enderecoBeneficiario(b, b != Banda::Compensacao && !titulo.Cedente->EnderecoCedente.isEmpty());
        // This label is named by the band's numeric value and not by the suffix that poe would
        // add.
        layout.rotulo(QStringLiteral("txtChaveASBACE%1").arg(static_cast<int>(b))).caption =
            QStringLiteral("CHAVE ASBACE: ") + titulo.ChaveASBACE;
        // The receipt's typeable line uses labels with fixed names, so it is handled once, in this
        // band only.
        if (b == Banda::Recibo)
            f.linhaDigitavelDoRecibo();
    };
    // The logos are set outside the band filler, so they are also set for optional parts that
    // porBanda leaves out.
    for (const char* nome : {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"})
        mostraLogo(layout, QLatin1String(nome), QStringLiteral("Banestes"));
    f.porBanda(banda);
    // The barcode built at the top is reused, so the typeable line and the picture both come from
    // that one object.
    f.poe(Banda::Compensacao, QStringLiteral("txtLinhaDigitavel"), codigo.LinhaDigitavel());
    layout.imagem(QStringLiteral("imgCodigoBarras3")).image = codigo.Imagem();
}

void PreencherBoleto104(TTitulo& titulo, LayoutBoleto& layout)
{
    Preenchimento f(titulo, layout);
    f.textosDeTrabalho(agenciaECodigo(titulo), titulo.Cedente->ContaBancaria->ImprimirDigitoBoleto == 1);
    // The fiduciary lines come last, after the slip's own text. They are an empty list, and so add
    // nothing, unless the correspondent is 320.
    f.instrucoes << f.linhasPadrao() << titulo.Instrucoes << f.linhasFiduciarias();
    layout.titulo = tituloPadrao(f);

    const QString codigoBanco = QStringLiteral("104-") + titulo.Cedente->ContaBancaria->Banco.Digito();
    const bool sacador = titulo.Cedente->ContaBancaria->BoletoResponsabilidade == QLatin1String("S");
    auto banda = [&](Banda b) {
        // The array is indexed by the numeric value of Banda, so its order must follow the
        // enumeration; reordering either one puts the logo in the wrong band.
        static const char* const logos[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"};
        mostraLogo(layout, QLatin1String(logos[static_cast<int>(b)]), QStringLiteral("Caixa"));
        Label& nome = f.rotulo(b, QStringLiteral("txtNomeBanco"));
        if (b != Banda::Entrega)
            nome.font.pointSize = 15;
        // The written bank name is emptied, leaving the Caixa picture to identify the bank.
        nome.caption.clear();
        f.poe(b, QStringLiteral("lblLocalPagamento"), QStringLiteral("Local de Pagamento"));
        f.codigoBanco(b, codigoBanco);
        f.localPagamento(b, true, 0);
        // The CNPJ of correspondent 637 may appear in each band except the delivery receipt.
        f.poe(b, QStringLiteral("txtNomeCedente"), nomeComCorrespondente(f, b != Banda::Entrega));
        camposGerais(f, b, QStringLiteral("R$"));
        if (b == Banda::Entrega)
            return;
        // This layout has its own wording and does not call responsabilidade.
        // BoletoResponsabilidade equal to S names the guarantor, anything else the payee; the
        // registration form's guarantor text differs only by its final full stop.
        f.poe(b, QStringLiteral("lblInstrucoes"),
              !sacador ? QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)")
              : b == Banda::Registro ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                     : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
        // Unlike the Banestes layout, the compensation form also shows the address when the payee
        // has one.
        f.enderecoBeneficiario(b, !titulo.Cedente->EnderecoCedente.isEmpty());
    };
    f.porBanda(banda);
    const TCobCodBar codigo = titulo.CodigoBarra();
    f.poe(Banda::Compensacao, QStringLiteral("txtLinhaDigitavel"), codigo.LinhaDigitavel());
    // A second label repeats the typeable line. It is reached by its full name because poe would
    // append the band's suffix.
    layout.rotulo(QStringLiteral("txtLinhaDigitavel4")).caption = codigo.LinhaDigitavel();
    layout.imagem(QStringLiteral("imgCodigoBarras3")).image = codigo.Imagem();
}

void PreencherBoletoSemRegistro(TTitulo& titulo, LayoutBoleto& layout)
{
    Preenchimento f(titulo, layout);
    // The agency field carries the payee code alone, and the nosso número goes without the check
    // digit whatever the account's flag says.
    f.textosDeTrabalho(titulo.Cedente->CodigoCedente, false);
    // textosDeTrabalho has just loaded the CIP from the account, so it can only be emptied after
    // that call and before the bands print it.
    f.cip.clear();
    const TCedente& cedente = titulo.Cedente;
    f.instrucoes << f.linhasPadrao(false) << titulo.Instrucoes;
    // For correspondent 320 the payee's identity and address close the instructions, without the
    // warning against direct payment that linhasFiduciarias gives.
    if (f.correspondente == QLatin1String("320"))
        f.instrucoes << cedente.RazaoSocial + QStringLiteral("CNPJ: ") + cedente.NumeroCPFCGC << f.enderecoCedente();
    layout.titulo = QStringLiteral("Cobrança - ") + titulo.NumeroDocumento + QStringLiteral(" - ") + f.nomeDoBanco()
                    + QStringLiteral(" - Sacado: ") + titulo.Sacado->Nome;

    const QString codigoBanco = QStringLiteral("399-") + cedente.ContaBancaria->Banco.Digito();
    auto banda = [&](Banda b) {
        static const char* const hsbc[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
        static const char* const real[] = {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2",
                                           "imgNomeBancoReal3"};
        f.poe(b, QStringLiteral("txtNomeBanco"), f.nomeDoBanco());
        mostraLogo(layout, QLatin1String(hsbc[static_cast<int>(b)]), QStringLiteral("HSBC"));
        // The layout holds a second set of pictures; it is emptied and hidden so that only the
        // HSBC one shows.
        Image& figuraReal = layout.imagem(QLatin1String(real[static_cast<int>(b)]));
        figuraReal.image = QImage();
        figuraReal.visible = false;
        f.poe(b, QStringLiteral("lblLocalPagamento"), QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
        f.codigoBanco(b, codigoBanco);
        f.localPagamento(b, true, 0);
        QString nome = cedente.Nome.toUpper();
        // The correspondent's name and the payee's number exclude each other: with 707 the number
        // is left out, and otherwise it shows outside the delivery receipt when there is one.
        if (f.correspondente == QLatin1String("707"))
            nome += QStringLiteral(" / BANCO DAYCOVAL S.A");
        else if (b != Banda::Entrega && !cedente.NumeroCPFCGC.isEmpty())
            nome += QStringLiteral("CNPJ: ") + cedente.NumeroCPFCGC;
        f.poe(b, QStringLiteral("txtNomeCedente"), nome);
        camposGerais(f, b, QStringLiteral("REAL"));
        if (b == Banda::Entrega)
            return;
        f.poe(b, QStringLiteral("txtParcela"), titulo.Parcela);
        f.responsabilidade(b);
        // camposGerais has just filled these four fields, so they must be emptied after it; placed
        // earlier, this loop would have no effect on the printed slip.
        for (const char* vazio : {"txtAceite", "txtEspecieDocumento", "txtDataProcessamento", "txtCodigoBaixa"})
            f.poe(b, QLatin1String(vazio), QString());
        if (b == Banda::Recibo) {
            f.poe(b, QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), cedente.Endereco->Rua);
            f.poe(b, QStringLiteral("txtCedenteCEPEstado"), cedente.Endereco->Complemento);
        }
    };
    f.porBanda(banda);
    f.linhaDigitavelEBarras();
}

} // namespace boleto::impressao
