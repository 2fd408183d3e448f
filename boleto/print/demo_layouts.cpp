/*
 * Produces sample slips and writes them out as files for each layout. tituloDemo picks the demo
 * slip of the bank that belongs to a layout and overwrites its addresses, dates and charges.
 * escreveLayoutsDemo then creates the layout, fills it, paginates it and writes the same pages as
 * PDF and PNG.
 */
#include "boleto/print/demo_layouts.h"

#include "boleto/demo/boletos_demo.h"
#include "boleto/print/pdf_boleto.h"
#include "boleto/print/preenchimento.h"
#include "boleto/registro_bancos.h"
#include "platform/report/output.h"

#include <QDir>

namespace boleto::impressao::demo {

// Returns the first demo slip whose bank code matches, after completing it; throws
// std::logic_error when no demo slip has that code.
TTitulo tituloDemo(TipoLayout tipo)
{
    registraClassesBancos();
    const char* banco = tipo == TipoLayout::TBoleto021            ? "021"
                        : tipo == TipoLayout::TBoleto104          ? "104"
                        : tipo == TipoLayout::TBoletoSemRegistro ? "399"
                                                                  : "237";
    for (TTitulo& t : boleto::demo::titulosDemo()) {
        if (t.Cedente->ContaBancaria->Banco.Codigo() != QLatin1String(banco))
            continue;
        // Bank 399 alone does not select this layout: escolheLayout also requires
        // CobrancaRegistrada to be 0.
        if (tipo == TipoLayout::TBoletoSemRegistro)
            t.CobrancaRegistrada = 0;
        t.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
        t.Cedente->EnderecoCedente = QStringLiteral("Rodovia BR-163, km 12 - Distrito Industrial - Dourados/MS");
        t.Cedente->Endereco->Rua = QStringLiteral("Rodovia BR-163, km 12");
        t.Cedente->Endereco->Complemento = QStringLiteral("79800-000 MS");
        t.Sacado->TipoInscricao = TTipoInscricao::tiPessoaFisica;
        t.Sacado->Endereco->Rua = QStringLiteral("Rua das Palmeiras");
        t.Sacado->Endereco->Numero = QStringLiteral("120");
        t.Sacado->Endereco->Complemento = QStringLiteral("Loja 2");
        t.Sacado->Endereco->CEP = QStringLiteral("79800010");
        t.Sacado->Endereco->Bairro = QStringLiteral("Centro");
        t.Sacado->Endereco->Cidade = QStringLiteral("Dourados");
        t.Sacado->Endereco->Estado = QStringLiteral("MS");
        t.AceiteDocumento = TAceiteDocumento::adNao;
        // The registration form where it fits on the page with the two others.
        if (tipo == TipoLayout::TBoleto || tipo == TipoLayout::TBoleto021)
            t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
        t.DataProcessamento = t.DataDocumento;
        t.GeraObsevacaoPadraoVariaveis = 1;
        t.ValorMoraJuros = Currency::parse(QStringLiteral("0.41"));
        // Interest starts the day after the due date, so this must follow whatever sets
        // DataVencimento.
        t.DataMoraJuros = t.DataVencimento + 1;
        // Appends, so instructions the demo slip already holds stay in front.
        t.Instrucoes << QStringLiteral("Não receber após 30 dias do vencimento.");
        t.Cedente->LinhaDigitavelRecibPagador = QStringLiteral("1");
        return t;
    }
    throw std::logic_error("no demo slip for the layout");
}

QStringList escreveLayoutsDemo(const QString& pasta)
{
    QDir().mkpath(pasta);
    const QDir dir(pasta);
    QStringList escritos;
    for (TipoLayout tipo : {TipoLayout::TBoleto, TipoLayout::TBoleto021, TipoLayout::TBoleto104, TipoLayout::TBoletoSemRegistro}) {
        TTitulo titulo = tituloDemo(tipo);
        auto layout = criaLayout(tipo);
        // The fill sets components by name, so it needs the drawn layout, and it must finish
        // before prepara turns the bands into pages.
        preenche(titulo, *layout);
        const platform::report::PageModel paginas = layout->prepara();
        const QString base = dir.filePath(QStringLiteral("boleto-") + nomeLayout(tipo));
        GerarArquivoPDF(paginas, base + QStringLiteral(".pdf"));
        // Only page index 0 becomes a picture; the PDF gets the whole page model.
        platform::report::writePng(platform::report::renderPageImage(paginas, 0, 100), base + QStringLiteral(".png"));
        escritos << base + QStringLiteral(".pdf");
    }
    return escritos;
}

} // namespace boleto::impressao::demo
