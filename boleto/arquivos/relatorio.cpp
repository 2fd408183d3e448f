// The plain-text report of a collection: the file's data, then each slip with its occurrence,
// its dates and amounts, its payee and payer and its instructions.
#include "boleto/arquivos/arquivo_texto.h"
#include "boleto/boleto_error.h"
#include "boleto/campo_recusado.h"
#include "boleto/cobranca.h"
#include "boleto/cobranca_rotinas.h"

#include "platform/files/whole_file.h"

#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <cmath>

namespace boleto {
namespace {

using O = TTipoOcorrencia;

// Prints the day only, so any time of day in the value is dropped. It has no special case for day
// zero; callers that treat zero as "no date" test for it before calling.
QString data(TDateTime d)
{
    return platform::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), d);
}

// Currency counts in ten-thousandths: 12345000 units become 1234.5 here, and the mask adds digit
// grouping and two decimals. The step through double is for display only; sums are done in
// Currency before they reach this function.
QString quantia(Currency c)
{
    return platform::fmt::formatFloat(QStringLiteral("#,##0.00"), static_cast<double>(c.units()) / 10000.0);
}

// The literals hold accented letters as UTF-8 bytes, so a caller must pass the result through
// QString::fromUtf8, as linhasDoTitulo does. The pointers refer to static text and need no
// freeing.
const char* textoOcorrencia(O o)
{
    switch (o) {
    case O::toRemessaRegistrar: return "Registrar o título no banco";
    case O::toRemessaBaixar: return "Baixar o título no banco";
    case O::toRemessaDebitarEmConta: return "Debitar em conta";
    case O::toRemessaConcederAbatimento: return "Conceder abatimento";
    case O::toRemessaCancelarAbatimento: return "Cancelar abatimento";
    case O::toRemessaConcederDesconto: return "Conceder desconto";
    case O::toRemessaCancelarDesconto: return "Cancelar desconto";
    case O::toRemessaAlterarVencimento: return "Alterar vencimento";
    case O::toRemessaProtestar: return "Protestar o título";
    case O::toRemessaCancelarInstrucaoProtesto: return "Cancelar instrução de protesto";
    case O::toRemessaDispensarJuros: return "Dispensar juros";
    case O::toRemessaAlterarNomeEnderecoSacado: return "Alterar nome e endereço do sacado";
    case O::toRemessaOutrasOcorrencias: return "Outras ocorrências de remessa";
    case O::toRetornoRegistroConfirmado: return "Registro do título foi confirmado";
    case O::toRetornoRegistroRecusado: return "Registro do título foi recusado";
    case O::toRetornoComandoRecusado: return "Comando recusado";
    case O::toRetornoLiquidado: return "O título foi liquidado";
    case O::toRetornoBaixado: return "O título foi baixado";
    case O::toRetornoRecebimentoInstrucaoBaixar: return "Recebimento de instrução para baixar título";
    case O::toRetornoBaixaOuLiquidacaoEstornada: return "Baixa / liquidação estornada";
    case O::toRetornoTituloEmSer: return "Título em ser";
    case O::toRetornoRecebimentoInstrucaoConcederAbatimento: return "Recebimento de instrução para conceder abatimento";
    case O::toRetornoAbatimentoConcedido: return "Abatimento concedido";
    case O::toRetornoRecebimentoInstrucaoCancelarAbatimento: return "Recebimento de instrução para cancelar abatimento";
    case O::toRetornoAbatimentoCancelado: return "Abatimento cancelado";
    case O::toRetornoRecebimentoInstrucaoConcederDesconto: return "Recebimento de instrução para conceder desconto";
    case O::toRetornoDescontoConcedido: return "Desconto concedido";
    case O::toRetornoRecebimentoInstrucaoCancelarDesconto: return "Recebimento de instrução para cancelar desconto";
    case O::toRetornoDescontoCancelado: return "Desconto cancelado";
    case O::toRetornoRecebimentoInstrucaoAlterarDados: return "Recebimento de instrução para alterar dados";
    case O::toRetornoDadosAlterados: return "Dados alterados";
    case O::toRetornoRecebimentoInstrucaoAlterarVencimento: return "Recebimento de instrução para alterar vencimento";
    case O::toRetornoVencimentoAlterado: return "Vencimento alterado";
    case O::toRetornoRecebimentoInstrucaoProtestar: return "Recebimento de instrução para protestar título";
    case O::toRetornoProtestado: return "Título protestado";
    case O::toRetornoRecebimentoInstrucaoSustarProtesto: return "Recebimento de instrução para sustar protesto";
    case O::toRetornoProtestoSustado: return "Protesto sustado";
    case O::toRetornoDebitoEmConta: return "Debitado em conta";
    case O::toRetornoRecebimentoInstrucaoAlterarNomeSacado: return "Recebimento de instrução para alterar nome do sacado";
    case O::toRetornoNomeSacadoAlterado: return "Nome do sacado alterado";
    case O::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        return "Recebimento instrução para alterar endereço do sacado";
    case O::toRetornoEnderecoSacadoAlterado: return "Endereço do sacado alterado";
    case O::toRetornoEncaminhadoACartorio: return "Título encaminhado para cartório";
    case O::toRetornoRetiradoDeCartorio: return "Título retirado do cartório";
    case O::toRetornoRecebimentoInstrucaoDispensarJuros: return "Recebimento de instrucão para dispensar juros";
    case O::toRetornoJurosDispensados: return "Juros dispensados";
    case O::toRetornoManutencaoTituloVencido: return "Manutenção de título vencido";
    case O::toRetornoRecebimentoInstrucaoAlterarTipoCobranca: return "Recebimento de instrução para alterar tipo de cobrança";
    case O::toRetornoTipoCobrancaAlterado: return "Tipo de cobrança alterado";
    case O::toRetornoDespesasProtesto: return "Despesas com protesto";
    case O::toRetornoDespesasSustacaoProtesto: return "Despesas com sustação de protesto";
    case O::toRetornoProtestoOuSustacaoEstornado: return "Protesto ou sustação estornado";
    case O::toRetornoDebitoTarifas: return "Débito de tarifas";
    case O::toRetornoOutrasOcorrencias: return "Outra ocorrência de retorno";
    // An enumerator without a case ends up here, so one added to TTipoOcorrencia still prints a
    // line, but the compiler will hardly point out that its text is absent.
    default: return "Outra ocorrência não identificada";
    }
}

// A field counts as filled only when something is left after Aparar. The report uses this test to
// leave out the whole line, label included, for text fields that hold nothing.
bool preenchido(const QString& texto)
{
    return !Aparar(texto).isEmpty();
}

// A postal code as its 8 digits under the mask, or nothing when none is given; one that is no
// CEP is refused naming the slip, as the remittance refuses it.
QString cepComMascara(const TTitulo& t, const TEndereco& e, const char* campo)
{
    // The lambda delays DigitosCEP until doTitulo runs it, which lets a refusal be tied to the
    // slip `t`; `campo` tells whether the payee's or the payer's code was at fault.
    const QString digitos = doTitulo(t, [&] { return DigitosCEP(e.CEP, campo); });
    return digitos.isEmpty() ? QString() : FormatarMascara(MascaraCEP, digitos);
}

// Writes the lines of one party. `cedente` is non-null only for the payee: it picks the field name
// used when a postal code is refused and allows the payee code line at the end. `Saida` needs
// nothing but an operator<< that takes a QString and can be chained.
template <class Saida>
void linhasDaPessoa(Saida& r, const TTitulo& t, const TPessoa& pessoa, const TCedente* cedente)
{
    // There is no default branch, so a registration type other than these three would print no
    // name line while the lines below would still follow.
    switch (pessoa.TipoInscricao) {
    case TTipoInscricao::tiPessoaFisica:
        r << QStringLiteral(" Nome / CPF      : ") + pessoa.Nome + QStringLiteral(" / ")
                + FormatarMascara(MascaraCPF, pessoa.NumeroCPFCGC);
        break;
    case TTipoInscricao::tiPessoaJuridica:
        r << QStringLiteral(" Nome / CNPJ     : ") + pessoa.Nome + QStringLiteral(" / ")
                + FormatarMascara(MascaraCNPJ, pessoa.NumeroCPFCGC);
        break;
    // Other registrations have no fixed format to apply, so the number is printed as it was given.
    case TTipoInscricao::tiOutro:
        r << QStringLiteral(" Nome / Inscrição: ") + pessoa.Nome + QStringLiteral(" / ") + pessoa.NumeroCPFCGC;
        break;
    }
    const TEndereco& e = pessoa.Endereco;
    // One filled part is enough to print the line, and empty parts keep their separators: with
    // only a city, all four " - " are still there. The postal code is checked only inside this
    // branch, and since it is part of the test, a filled code always reaches that check.
    if (preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado + e.CEP))
        r << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento + QStringLiteral(" - ")
                + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ") + e.Estado
                + QStringLiteral(" - ") + cepComMascara(t, e, cedente ? "CEP do cedente" : "CEP do sacado");
    const TContaBancaria& conta = pessoa.ContaBancaria;
    // The bank code alone decides this line; an agency or account without a bank code is not
    // printed.
    if (preenchido(conta.Banco.Codigo()))
        r << QStringLiteral(" Banco/Ag./Conta : ") + conta.Banco.Codigo() + u'-' + conta.Banco.Digito()
                + QStringLiteral(" - ") + conta.Banco.Nome() + QStringLiteral(" / ") + Aparar(conta.CodigoAgencia)
                + QStringLiteral(" / ") + Aparar(conta.NumeroConta) + u'-' + Aparar(conta.DigitoConta);
    // Either the code or its digit is enough to print the line, and the hyphen between them is
    // always written.
    if (cedente && preenchido(cedente->CodigoCedente + cedente->DigitoCodigoCedente))
        r << QStringLiteral(" Código cedente  : ") + Aparar(cedente->CodigoCedente) + u'-'
                + Aparar(cedente->DigitoCodigoCedente);
}

// Writes one slip. Optional lines follow three tests: text must be filled, a date must have a
// nonzero day count, and an amount must be above zero, so negative amounts are left out as well.
// The occurrence, the document amount and the two party headings are printed for every slip.
template <class Saida>
void linhasDoTitulo(Saida& r, const TTitulo& t)
{
    // A default-constructed Currency serves as the zero that the amounts below are compared with.
    const Currency zero;
    r << QString() << QStringLiteral("Tipo ocorrência  : ") + QString::fromUtf8(textoOcorrencia(t.TipoOcorrencia));
    if (preenchido(t.MotivoRejeicaoComando))
        r << QStringLiteral("Motivo rejeição  : ") + t.MotivoRejeicaoComando;
    if (preenchido(t.SeuNumero))
        r << QStringLiteral("Seu número       : ") + t.SeuNumero;
    if (preenchido(t.NossoNumero)) {
        QString linha = QStringLiteral("Nosso número     : ") + t.NossoNumero;
        // The check digit is worked out only when the payee's account asks for it with the value
        // 1; any other setting prints the number alone.
        if (t.Cedente->ContaBancaria->ImprimirDigitoBoleto == 1)
            linha += u'-' + t.CalcularDigitoNossoNumero();
        r << linha;
    }
    if (preenchido(t.Carteira))
        r << QStringLiteral("Carteira         : ") + t.Carteira;
    if (preenchido(t.NumeroDocumento))
        r << QStringLiteral("Número documento : ") + t.NumeroDocumento;
    // The table fixes the order of the dates and pairs each with its label. The labels are padded
    // to the same width as those of the other lines, so a new one has to keep that width for the
    // colons to line up.
    const std::pair<const char*, TDateTime> datas[] = {{"Data documento   : ", t.DataDocumento},
                                                       {"Data vencimento  : ", t.DataVencimento},
                                                       {"Data ocorrência  : ", t.DataOcorrencia},
                                                       {"Data crédito     : ", t.DataCredito}};
    // Day zero stands for a date that was not given, here and in the date tests further down.
    for (const auto& [rotulo, valor] : datas)
        if (valor.days() != 0)
            r << QString::fromUtf8(rotulo) + data(valor);
    // Printed without a test, so a slip with a zero amount still shows it.
    r << QStringLiteral("Valor documento  : ") + quantia(t.ValorDocumento);
    if (t.ValorDespesaCobranca > zero)
        r << QStringLiteral("Despesa cobrança : ") + quantia(t.ValorDespesaCobranca);
    // The date and the amount of the rebate are tested separately, so either can appear without
    // the other.
    if (t.DataAbatimento.days() != 0)
        r << QStringLiteral("Abatimento até   : ") + data(t.DataAbatimento);
    if (t.ValorAbatimento > zero)
        r << QStringLiteral("Valor abatimento : ") + quantia(t.ValorAbatimento);
    // The date changes the meaning of the same amount. With a discount date there are two lines
    // and ValorDesconto is labelled as a value per day; without one there is a single line with
    // the plain label. A date without an amount prints nothing.
    if (t.ValorDesconto > zero) {
        if (t.DataDesconto.days() != 0)
            r << QStringLiteral("Desconto até     : ") + data(t.DataDesconto)
              << QStringLiteral("Vr. desconto/dia : ") + quantia(t.ValorDesconto);
        else
            r << QStringLiteral("Valor desconto   : ") + quantia(t.ValorDesconto);
    }
    // Late interest follows the pattern of the discount: with a start date the amount is labelled
    // as a daily value, without one as a single sum.
    if (t.ValorMoraJuros > zero) {
        if (t.DataMoraJuros.days() != 0)
            r << QStringLiteral("Juros a partir de: ") + data(t.DataMoraJuros)
              << QStringLiteral("Valor juros/dia  : ") + quantia(t.ValorMoraJuros);
        else
            r << QStringLiteral("Valor mora/juros : ") + quantia(t.ValorMoraJuros);
    }
    if (t.ValorOutrosCreditos > zero)
        r << QStringLiteral("Outros acréscimos: ") + quantia(t.ValorOutrosCreditos);
    if (t.ValorIOF > zero)
        r << QStringLiteral("Valor IOF        : ") + quantia(t.ValorIOF);
    // The credited amount is computed here rather than read from the slip, and only when there is
    // a credit date. For example, 100.00 with a 2.00 collection charge, a 5.00 discount and 1.50
    // interest gives 94.50. ValorOutrasDespesas is subtracted too, though it has no line of its
    // own in the report.
    if (t.DataCredito.days() != 0)
        r << QStringLiteral("Valor do crédito : ")
                + quantia(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
                          + t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
    if (t.DataProtesto.days() != 0)
        r << QStringLiteral("Protestar em     : ") + data(t.DataProtesto);
    if (t.DataBaixa.days() != 0)
        r << QStringLiteral("Baixar em        : ") + data(t.DataBaixa);
    r << QStringLiteral("CEDENTE");
    // The payee is passed twice: once as the person whose lines are written, and once by address
    // so that its payee code can be printed too.
    linhasDaPessoa(r, t, t.Cedente, &*t.Cedente);
    r << QStringLiteral("SACADO");
    // The null pointer marks the payer, which has no payee code and whose postal code is reported
    // under its own field name.
    linhasDaPessoa(r, t, t.Sacado, nullptr);
    // The instructions go out as a single item with CR LF between them. In the list form they are
    // therefore one entry holding several lines, so the number of entries is not the number of
    // printed lines.
    const QString instrucoes = t.Instrucoes.join(QStringLiteral("\r\n"));
    if (preenchido(instrucoes))
        r << QStringLiteral("<INSTRUÇÕES>     :") << instrucoes;
    // A blank line and a rule of 80 hyphens close each slip; the header uses equals signs, which
    // keeps the two apart.
    r << QString() << QString(80, u'-');
}

// There is no default branch, so a compiler can warn when a new layout has no case. laOutro and
// values outside the enumeration share the return after the switch.
QString textoLayout(TLayoutArquivo layout)
{
    switch (layout) {
    case TLayoutArquivo::laCNAB240: return QStringLiteral("CNAB240");
    case TLayoutArquivo::laCNAB400: return QStringLiteral("CNAB400");
    case TLayoutArquivo::laOutro: break;
    }
    return QStringLiteral("Outro");
}

// Built like textoLayout: named movements return inside the switch, and the rest fall to the final
// return.
QString textoMovimento(TTipoMovimento movimento)
{
    switch (movimento) {
    case TTipoMovimento::tmRemessa: return QStringLiteral("Remessa");
    case TTipoMovimento::tmRetorno: return QStringLiteral("Retorno");
    case TTipoMovimento::tmRemessaTeste: return QStringLiteral("Remessa - Teste");
    case TTipoMovimento::tmRetornoTeste: return QStringLiteral("Retorno - Teste");
    case TTipoMovimento::tmOutro: break;
    }
    return QStringLiteral("Outro");
}

// The report's lines, in order, into `r`: a list, or a file written as they come.
template <class Saida>
void linhasDoRelatorio(Saida& r, const TCobranca& c)
{
    // The whole part of days() is the date and the fraction is the time. A value of 45000.5
    // differs from its floor, so the time is added; 45000.0 prints the date alone, which means a
    // file made exactly at midnight shows no time.
    QString dataArquivo = data(c.DataArquivo);
    if (c.DataArquivo.days() != std::floor(c.DataArquivo.days()))
        dataArquivo += u' ' + platform::fmt::timeToStr(c.DataArquivo);
    // The header is written even when the collection has no slips, and a zero file date is printed
    // rather than skipped.
    r << QString(80, u'=') << QString() << QStringLiteral("Nome do arquivo  : ") + c.NomeArquivo
      << QStringLiteral("Número do arquivo: ") + QString::number(c.NumeroArquivo)
      << QStringLiteral("Data do arquivo  : ") + dataArquivo
      << QStringLiteral("Layout do arquivo: ") + textoLayout(c.LayoutArquivo)
      << QStringLiteral("Tipo de movimento: ") + textoMovimento(c.TipoMovimento) << QString() << QString(80, u'=');
    // Slips appear in the order the collection holds them. A postal code refused in one of them
    // ends the loop, with the earlier lines already sent to `r`.
    for (int i = 0; i < c.Titulos.Count(); ++i)
        linhasDoTitulo(r, c.Titulos[i]);
}

// Each line written to the file as it is made, in UTF-8 and ended by LF: a report of many slips
// never lies whole in memory.
class LinhasNoArquivo {
public:
    // Keeps a reference and does not own the writer, so the writer must outlive this object.
    explicit LinhasNoArquivo(platform::files::WholeFileWriter& arquivo) : arquivo_(arquivo) {}
    // Returns itself so that chained << works as it does on QStringList; this is what lets the
    // same templates serve both outputs.
    LinhasNoArquivo& operator<<(const QString& linha)
    {
        arquivo_.append(linha.toUtf8());
        // The explicit length appends the one newline byte and leaves out the literal's
        // terminating zero.
        arquivo_.append("\n", 1);
        return *this;
    }

private:
    platform::files::WholeFileWriter& arquivo_;
};

} // namespace

// Builds the whole report in memory through the same templates as gravaRelatorio, so a change to
// the lines shows in both.
QStringList TCobranca::GerarRelatorio() const
{
    QStringList r;
    linhasDoRelatorio(r, *this);
    return r;
}

namespace arquivos {

// Writes the report straight to the file `nome`. A FileError is turned into a BoletoError that
// carries the file name and the cause; this handler catches no other exception type.
void gravaRelatorio(const TCobranca& cobranca, const QString& nome)
{
    try {
        platform::files::writeWholeFile(nome, [&](platform::files::WholeFileWriter& arquivo) {
            // The adapter is created inside the callback because the writer it refers to is handed
            // over only there.
            LinhasNoArquivo saida(arquivo);
            linhasDoRelatorio(saida, cobranca);
        });
    } catch (const platform::files::FileError& erro) {
        // The two-argument form of arg() replaces both markers in one pass, so a file name that
        // contains "%2" is not itself expanded.
        throw BoletoError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, erro.cause()));
    }
}

} // namespace arquivos

} // namespace boleto
