/*
 * Builds demo slips and return files for four bank file layouts, and runs the remittance and
 * return paths. perfil() ties each layout to a bank code, a file-name stem and a CNAB format,
 * which the other functions take from it. escreveDemoArquivos() first writes one remittance per
 * layout from cobrancaRemessaDemo(), then reads one sample return per layout from a separate
 * folder. retornoDemo() builds its lines in memory with RegistroPosicional and touches no file.
 */
#include "boleto/demo/arquivos_demo.h"

#include "boleto/arquivos/arquivo_texto.h"
#include "boleto/boleto_error.h"
#include "boleto/registro_bancos.h"

#include <QDir>

namespace boleto::demo {
namespace {

// nome is the stem shared by remittance and sample names: 341-cnab400 gives
// remessa-341-cnab400.rem and retorno-341-cnab400.ret.
struct Perfil {
    const char* banco;
    const char* nome;
    TLayoutArquivo layout;
};

// Caixa400 leaves the switch and takes the final return, which also answers a value outside the
// enum.
Perfil perfil(LayoutDemo layout)
{
    switch (layout) {
    case LayoutDemo::Itau400: return {"341", "341-cnab400", TLayoutArquivo::laCNAB400};
    case LayoutDemo::Indusval400: return {"653", "653-cnab400", TLayoutArquivo::laCNAB400};
    case LayoutDemo::Caixa240: return {"104", "104-cnab240", TLayoutArquivo::laCNAB240};
    case LayoutDemo::Caixa400: break;
    }
    return {"104", "104-cnab400", TLayoutArquivo::laCNAB400};
}

constexpr LayoutDemo kLayouts[] = {LayoutDemo::Itau400, LayoutDemo::Indusval400, LayoutDemo::Caixa240,
                                   LayoutDemo::Caixa400};

// Pads with zeros on the left, so n(250, 13) is 0000000000250. A number longer than tamanho is not
// cut, and poe() would then run it into the next field.
QString n(qint64 valor, int tamanho)
{
    return QString::number(valor).rightJustified(tamanho, u'0');
}

} // namespace

TCobranca cobrancaRemessaDemo(LayoutDemo layout)
{
    // The bank rules must be in the registry before a caller generates the file from this
    // collection.
    registraClassesBancos();
    const Perfil p = perfil(layout);
    TCobranca cobranca;
    cobranca.NumeroArquivo = 7;
    cobranca.DataArquivo = TDateTime::fromDate(2026, 3, 16, 8, 30, 15);
    cobranca.LayoutArquivo = p.layout;
    cobranca.TipoMovimento = TTipoMovimento::tmRemessa;
    for (int k = 0; k < 2; ++k) {
        TTitulo t;
        TCedente& c = t.Cedente;
        c.Nome = QStringLiteral("Frigorífico Demonstração Ltda");
        c.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        c.NumeroCPFCGC = QStringLiteral("12345678000195");
        c.CodigoCedente = QStringLiteral("123456");
        c.DigitoCodigoCedente = QStringLiteral("7");
        TContaBancaria& conta = c.ContaBancaria;
        conta.Banco.setCodigo(QLatin1String(p.banco));
        conta.CodigoAgencia = QStringLiteral("0057");
        conta.DigitoAgencia = QStringLiteral("1");
        conta.NumeroConta = QStringLiteral("12345");
        conta.DigitoConta = QStringLiteral("7");
        t.Carteira = layout == LayoutDemo::Itau400 ? QStringLiteral("109") : QStringLiteral("12");
        t.NossoNumero = QString::number(12345678 + k);
        t.SeuNumero = QStringLiteral("NF%1").arg(1001 + k);
        t.NumeroDocumento = QStringLiteral("NF-%1").arg(1001 + k);
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
        t.AceiteDocumento = k == 0 ? TAceiteDocumento::adNao : TAceiteDocumento::adSim;
        t.DataDocumento = TDateTime::fromDate(2026, 3, 2);
        t.DataVencimento = TDateTime::fromDate(2026, 4, 10 + k);
        t.ValorDocumento = Currency::parse(k == 0 ? QStringLiteral("1234.56") : QStringLiteral("789.01"));
        // Only the second slip has interest, a discount, a protest date and instructions, so one
        // file covers these fields both filled and untouched. The dates are set around its due
        // date of 11 April: discount on the 5th, interest on the 12th, protest on the 16th.
        if (k == 1) {
            t.ValorMoraJuros = Currency::parse(QStringLiteral("1.50"));
            t.DataMoraJuros = TDateTime::fromDate(2026, 4, 12);
            t.ValorDesconto = Currency::parse(QStringLiteral("10"));
            t.DataDesconto = TDateTime::fromDate(2026, 4, 5);
            t.DataProtesto = TDateTime::fromDate(2026, 4, 16);
            t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias"), QStringLiteral("Multa de 2%")};
        }
        TPessoa& s = t.Sacado;
        s.Nome = k == 0 ? QStringLiteral("Açougue Exemplo ME") : QStringLiteral("Churrascaria Modelo Ltda");
        // The type has to agree with the number below: eleven digits for a person's CPF, fourteen
        // for a company's CNPJ.
        s.TipoInscricao = k == 0 ? TTipoInscricao::tiPessoaFisica : TTipoInscricao::tiPessoaJuridica;
        s.NumeroCPFCGC = k == 0 ? QStringLiteral("12345678909") : QStringLiteral("11222333000181");
        s.Endereco->Rua = QStringLiteral("Rua das Palmeiras");
        s.Endereco->Numero = QString::number(120 + k);
        s.Endereco->Complemento = k == 0 ? QStringLiteral("Sala 2") : QString();
        s.Endereco->Bairro = QStringLiteral("Centro");
        s.Endereco->Cidade = QStringLiteral("São José do Rio Preto");
        s.Endereco->Estado = QStringLiteral("SP");
        s.Endereco->CEP = QStringLiteral("15015100");
        cobranca.Titulos.Add(t);
    }
    return cobranca;
}

QStringList retornoDemo(LayoutDemo layout, int titulos)
{
    const Perfil p = perfil(layout);
    QStringList linhas;
    // The 240-column file nests a lot inside the file, so two headers and two trailers surround
    // the segment pairs.
    if (layout == LayoutDemo::Caixa240) {
        linhas << RegistroPosicional(240).poe(1, "10400000").poe(18, "2").poe(19, "12345678000195")
                      .poe(33, "0000000000123456").poe(53, "000571").poe(59, "0000000123457")
                      .poe(73, "FRIGORIFICO DEMONSTRACAO LTDA").poe(143, "2").poe(144, "16032026").linha();
        linhas << RegistroPosicional(240).poe(1, "10400011T01").poe(184, "00000007").poe(192, "16032026").linha();
        for (int k = 0; k < titulos; ++k) {
            // Each slip takes two consecutive records, numbered within the lot: k = 1 gives
            // segment T number 3 and segment U number 4. Amounts are whole cents, so 10000 + k is
            // 100.00 plus k cents.
            linhas << RegistroPosicional(240).poe(1, "1040001300000T").poe(9, n(2 * k + 1, 5)).poe(16, k % 2 ? "02" : "06")
                          .poe(47, n(1000 + k, 10)).poe(59, QStringLiteral("NF%1").arg(1001 + k))
                          .poe(74, "10042026").poe(82, n(10000 + k, 15)).poe(133, "1").poe(134, "000012345678909")
                          .poe(149, "ACOUGUE EXEMPLO ME").poe(199, n(250, 15)).poe(214, "00").linha();
            // Segment U repeats the code its T has at 16. Even slips carry 06 and two dates, odd
            // ones 02 and zeros in place of the dates.
            linhas << RegistroPosicional(240).poe(1, "1040001300000U").poe(9, n(2 * k + 2, 5)).poe(16, k % 2 ? "02" : "06")
                          .poe(18, n(150, 15)).poe(33, n(0, 15)).poe(48, n(0, 15)).poe(63, n(0, 15))
                          .poe(108, n(0, 15)).poe(123, n(0, 15)).poe(138, k % 2 ? "00000000" : "12042026")
                          .poe(146, k % 2 ? "00000000" : "13042026").linha();
        }
        // The lot counts its own header and trailer besides the segments, and the file trailer
        // adds two more: two slips give 6 and then 8 records.
        linhas << RegistroPosicional(240).poe(1, "10400015").poe(18, n(2 * titulos + 2, 6)).linha();
        linhas << RegistroPosicional(240).poe(1, "10499999").poe(18, "000001").poe(24, n(2 * titulos + 4, 6)).linha();
        return linhas;
    }
    const bool caixa = layout == LayoutDemo::Caixa400;
    RegistroPosicional cab(400);
    cab.poe(1, "02RETORNO01COBRANCA").poe(47, "FRIGORIFICO DEMONSTRACAO LTDA").poe(77, QLatin1String(p.banco))
        .poe(95, "160326");
    // Bank 104 has the file number at 390 to 394, right before the record sequence at 395; the
    // other two have it at 109.
    cab.poe(caixa ? 390 : 109, "00007").poe(395, "000001");
    linhas << cab.linha();
    for (int k = 0; k < titulos; ++k) {
        // The columns common to the three 400-column layouts are filled first, and the branch
        // below adds those that differ. The sequence at 395 is k + 2 because the header is record
        // 1.
        RegistroPosicional d(400);
        d.poe(1, "102").poe(4, "12345678000195").poe(18, "0057").poe(38, QStringLiteral("NF%1").arg(1001 + k))
            .poe(153, n(10000 + k, 13)).poe(176, n(250, 13)).poe(215, n(0, 13)).poe(228, n(0, 13))
            .poe(241, n(0, 13)).poe(267, n(k % 2 ? 0 : 150, 13)).poe(280, n(0, 13))
            .poe(325, "ACOUGUE EXEMPLO ME").poe(395, n(k + 2, 6));
        // Bank 104 takes eleven account digits from 22 and ten of nosso número from 63; the others
        // take five from 24 and eight from 63. Odd slips have zeros where even ones have 130426.
        if (caixa) {
            d.poe(22, "00000012345").poe(33, "7").poe(63, n(1000 + k, 10)).poe(80, k % 2 ? "002" : "021")
                .poe(107, "12").poe(294, k % 2 ? "000000" : "130426");
        } else {
            d.poe(24, "12345").poe(29, "7").poe(63, n(1000 + k, 8)).poe(83, "109").poe(109, k % 2 ? "09" : "06")
                .poe(174, "01").poe(296, k % 2 ? "000000" : "130426");
        }
        linhas << d.linha();
    }
    // Header and trailer count too, so a file of three slips ends with record 5.
    linhas << RegistroPosicional(400).poe(1, "9").poe(395, n(titulos + 2, 6)).linha();
    return linhas;
}

QString arquivoRetornoAmostra(LayoutDemo layout)
{
    return QStringLiteral("retorno-%1.ret").arg(QLatin1String(perfil(layout).nome));
}

QStringList escreveDemoArquivos(const QString& pasta, const QString& pastaAmostras)
{
    registraClassesBancos();
    // The folder has to exist before the remittances and the report are written into it; mkpath()
    // also creates missing parents.
    QDir().mkpath(pasta);
    const QDir saida(pasta);
    const QDir amostras(pastaAmostras);
    QStringList resumo;
    for (LayoutDemo layout : kLayouts) {
        TCobranca remessa = cobrancaRemessaDemo(layout);
        remessa.NomeArquivo = saida.filePath(QStringLiteral("remessa-%1.rem").arg(QLatin1String(perfil(layout).nome)));
        // A false result becomes an exception, which stops the demo at the first failing layout
        // and leaves the files already written.
        if (!remessa.GerarRemessa())
            throw BoletoError(QStringLiteral("O banco não gerou %1").arg(remessa.NomeArquivo));
        resumo << QStringLiteral("remessa %1: %2 slips").arg(remessa.NomeArquivo).arg(remessa.Titulos.Count());
    }
    for (LayoutDemo layout : kLayouts) {
        TCobranca retorno;
        // Only the file name is set beforehand; the bank is found from the file itself, and
        // Titulos is counted after the reading.
        retorno.NomeArquivo = amostras.filePath(arquivoRetornoAmostra(layout));
        if (!retorno.LerRetorno())
            throw BoletoError(QStringLiteral("O banco não leu %1").arg(retorno.NomeArquivo));
        resumo << QStringLiteral("retorno %1: %2 slips").arg(retorno.NomeArquivo).arg(retorno.Titulos.Count());
        // The report needs the collection just read, so it is written here, before retorno goes
        // out of scope.
        if (layout == LayoutDemo::Itau400) {
            const QString relatorio = saida.filePath(QStringLiteral("relatorio-retorno-341.txt"));
            arquivos::gravaRelatorio(retorno, relatorio);
            resumo << QStringLiteral("relatório %1").arg(relatorio);
        }
    }
    return resumo;
}

} // namespace boleto::demo
