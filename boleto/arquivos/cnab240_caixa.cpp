// CNAB 240 remittance and return files of bank 104: one batch, segments P and Q for each slip in
// the remittance, segments T and U for each slip in the return.
#include "boleto/arquivos/campos_cnab.h"
#include "boleto/arquivos/layouts.h"
#include "boleto/boleto_error.h"
#include "boleto/cobranca_rotinas.h"

#include <QTime>
#include <cmath>

namespace boleto::arquivos {
namespace {

using O = TTipoOcorrencia;
using E = TEspecieDocumento;

// Used to check slips and return files. The record builders write the same "104" as a literal, so
// the two have to agree.
const QString kCodigo = QStringLiteral("104");
const QString kNome = QStringLiteral("Caixa Econ. Federal");

// A null result means the occurrence cannot be sent in a remittance; gerarRemessaCnab240Caixa
// turns it into an error naming the slip, and must do so before the segments use the pointer.
const char* codigoMovimento(O ocorrencia)
{
    switch (ocorrencia) {
    case O::toRemessaRegistrar: return "01";
    case O::toRemessaBaixar: return "02";
    case O::toRemessaConcederAbatimento: return "04";
    case O::toRemessaCancelarAbatimento: return "05";
    case O::toRemessaAlterarVencimento: return "06";
    case O::toRemessaConcederDesconto: return "07";
    case O::toRemessaCancelarDesconto: return "08";
    case O::toRemessaProtestar: return "09";
    case O::toRemessaCancelarInstrucaoProtesto: return "10";
    // Two occurrences share code "31", so the code alone does not tell which of them was asked
    // for.
    case O::toRemessaDispensarJuros:
    case O::toRemessaAlterarNomeEnderecoSacado: return "31";
    default: return nullptr;
    }
}

// Unlike an occurrence, a document kind without a code of its own does not stop the file: it goes
// out as "99".
const char* codigoEspecie(E especie)
{
    switch (especie) {
    case E::edCheque: return "01";
    case E::edDuplicataMercantil: return "02";
    case E::edDuplicataMercantialIndicacao: return "03";
    case E::edDuplicataServico: return "04";
    case E::edDuplicataServicoIndicacao: return "05";
    case E::edDuplicataRural: return "06";
    case E::edLetraCambio: return "07";
    case E::edNotaCreditoComercial: return "08";
    case E::edNotaCreditoExportacao: return "09";
    case E::edNotaCreditoIndustrial: return "10";
    case E::edNotaCreditoRural: return "11";
    case E::edNotaPromissoria: return "12";
    case E::edNotaPromissoriaRural: return "13";
    case E::edTriplicataMercantil: return "14";
    case E::edTriplicataServico: return "15";
    case E::edNotaSeguro: return "16";
    case E::edRecibo: return "17";
    case E::edFatura: return "18";
    case E::edNotaDebito: return "19";
    case E::edApoliceSeguro: return "20";
    case E::edMensalidadeEscolar: return "21";
    case E::edParcelaConsorcio: return "22";
    default: return "99";
    }
}

// The switch has no default, so a compiler can warn when the enumeration gains a value; the return
// after it only serves a value outside the enumeration, and gives the same code as ebClienteEmite.
const char* codigoEmissao(TEmissaoBoleto emissao)
{
    switch (emissao) {
    case TEmissaoBoleto::ebBancoEmite: return "11";
    case TEmissaoBoleto::ebClienteEmite: return "22";
    case TEmissaoBoleto::ebBancoReemite: return "41";
    case TEmissaoBoleto::ebBancoNaoReemite: return "52";
    }
    return "22";
}

// Several codes can share one occurrence, as 6 and 17 do for a settled slip. An unlisted code, 0
// included, becomes toRetornoOutrasOcorrencias, so the slip is kept rather than the file refused.
O ocorrenciaRetorno(int codigo)
{
    switch (codigo) {
    case 2: return O::toRetornoRegistroConfirmado;
    case 3:
    case 30: return O::toRetornoRegistroRecusado;
    case 6:
    case 17: return O::toRetornoLiquidado;
    case 9: return O::toRetornoBaixado;
    case 12: return O::toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return O::toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return O::toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return O::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return O::toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return O::toRetornoEncaminhadoACartorio;
    case 24: return O::toRetornoRetiradoDeCartorio;
    case 25: return O::toRetornoProtestado;
    case 26: return O::toRetornoComandoRecusado;
    case 27: return O::toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return O::toRetornoDebitoTarifas;
    case 36: return O::toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return O::toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return O::toRetornoProtestoOuSustacaoEstornado;
    case 44: return O::toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return O::toRetornoDadosAlterados;
    default: return O::toRetornoOutrasOcorrencias;
    }
}

// `outro` is what the field shows for a party that is neither person nor company: the headers pass
// "3" for the payee and segment Q passes "9" for the payer.
QString inscricao1(TTipoInscricao tipo, const char* outro)
{
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("1");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("2");
    case TTipoInscricao::tiOutro: break;
    }
    return QLatin1String(outro);
}

// Agency (5), its digit, account (12), its digit and the check digit over agency and account.
QString contaCompleta(const TContaBancaria& conta)
{
    // Both numbers are zero-filled before use because the last check digit is computed over these
    // exact 17 digits. The agency's and the account's own digits stay out of that sum, and the
    // whole run takes 20 positions.
    const QString agencia = identificador(conta.CodigoAgencia, 5, "CodigoAgencia");
    const QString numeroConta = identificador(conta.NumeroConta, 12, "NumeroConta");
    return agencia + identificador(conta.DigitoAgencia, 1, "DigitoAgencia") + numeroConta
        + identificador(conta.DigitoConta, 1, "DigitoConta") + Modulo11(agencia + numeroConta, 9, false);
}

// The payee's CPF or CNPJ in `n` positions, its payee code, four blanks and its account: the
// same run of fields in the file header and the batch header.
QString dadosCedente(const TTitulo& primeiro, int n)
{
    const TCedente& c = primeiro.Cedente;
    // The run is `n` + 40 positions long: 16 for the payee code, 4 blanks and 20 for the account.
    // `n` is 14 in the file header and 15 in the batch header, which shifts what follows by one
    // position.
    return doTitulo(primeiro, [&] {
        return documento(c.NumeroCPFCGC, n, "NumeroCPFCGC do cedente") + identificador(c.CodigoCedente, 16, "CodigoCedente")
            + brancos(4) + contaCompleta(c.ContaBancaria);
    });
}

QString horaHHMMSS(TDateTime data)
{
    // Subtracting the floor gives a fraction from 0 up to 1 even for a negative day count: 0.75 is
    // 64800 seconds, written "180000".
    const double fracao = data.days() - std::floor(data.days());
    // Rounding keeps a time stored a hair below its second from losing that second. The remainder
    // turns a fraction that rounds up to 86400 into 0, so the count stays within one day.
    const int segundos = static_cast<int>(std::lround(fracao * 86400.0)) % 86400;
    return QTime(0, 0).addSecs(segundos).toString(QStringLiteral("HHmmss"));
}

// Whole days from the due date to `data`, fraction cut off; a count of more digits than the
// field has raises CampoNaoCabe naming `campo`.
QString dias(TDateTime vencimento, TDateTime data, int n, const char* campo)
{
    // The sign is dropped, so the caller must make sure that `data` is the later date, as
    // segmentoP does before calling. A difference of 2.9 days counts as 2.
    const double d = std::trunc(std::fabs(data - vencimento));
    // Compared as doubles before the cast, so a huge count cannot overflow the integer; the
    // negated form also refuses a NaN. With two positions 99 passes and 100 is refused.
    if (!(d < std::pow(10.0, n)))
        throw CampoNaoCabe(campo, QStringLiteral("%1 dias após o vencimento").arg(d, 0, 'f', 0), n);
    return contagem(static_cast<qint64>(d), n, campo);
}

void confereBanco(const TTitulo& t)
{
    // The slip's bank code is fitted to three positions first, so that it is compared in the form
    // the records carry.
    if (numero(t.Cedente->ContaBancaria->Banco.Codigo(), 3) != kCodigo)
        throw BoletoError(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                              .arg(t.NossoNumero, kCodigo, kNome));
}

QString cabecalhoArquivo(const TCobranca& cobranca, const TTitulo& primeiro)
{
    const TCedente& c = primeiro.Cedente;
    // A test file differs from a real one in this field alone; the records are otherwise built the
    // same way.
    const QString teste = cobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste
        ? texto(QStringLiteral("REMESSA-TESTE"), 20)
        : brancos(20);
    // The order and widths of the fields are the layout: the "1" after the ten blanks falls at
    // position 143, where lerRetornoCnab240Caixa demands "2", so a remittance cannot be taken for
    // a return.
    return (Registro(240) << "104" << "0000" << "0" << brancos(9) << inscricao1(c.TipoInscricao, "3")
                          << dadosCedente(primeiro, 14) << texto(c.Nome, 30)
                          << texto(QStringLiteral("CAIXA ECONOMICA FEDERAL"), 30) << brancos(10) << "1"
                          << data8(cobranca.DataArquivo, "DataArquivo") << horaHHMMSS(cobranca.DataArquivo)
                          << contagem(cobranca.NumeroArquivo, 6, "NumeroArquivo") << "030" << zeros(5) << brancos(20)
                          << teste << brancos(29))
        .fecha();
}

QString cabecalhoLote(const TCobranca& cobranca, const TTitulo& primeiro)
{
    const TCedente& c = primeiro.Cedente;
    // Positions 9 to 11 come out as "R01", where a return's batch header has "T01". The file
    // number falls at positions 184 to 191 and the date at 192 to 199, the same places the return
    // is read from.
    return (Registro(240) << "104" << "0001" << "1" << "R" << "01" << "00" << "020" << " "
                          << inscricao1(c.TipoInscricao, "3") << dadosCedente(primeiro, 15) << texto(c.Nome, 30)
                          << brancos(40) << brancos(40)
                          << contagem(cobranca.NumeroArquivo, 8, "NumeroArquivo") << data8(cobranca.DataArquivo, "DataArquivo")
                          << brancos(8) << brancos(33))
        .fecha();
}

QString segmentoP(const TTitulo& t, const char* movimento, int sequencia)
{
    // Interest and discount are given when their amount comes to a cent or more; a negative one
    // is refused by `valor`, not taken for none.
    const QString valorJuros = valor(t.ValorMoraJuros, 15, "ValorMoraJuros");
    const QString valorDesconto = valor(t.ValorDesconto, 15, "ValorDesconto");
    // The flags are taken from the formatted amounts, so they agree with the cents written: 0.004
    // rounds to zeros, gives "3" for no interest and leaves DataMoraJuros unread.
    const bool juros = valorJuros != zeros(15);
    const bool desconto = valorDesconto != zeros(15);
    // Only a date after the due date asks for protest or write-off; an unset one is zero, falls
    // before the due date and so asks for neither.
    const bool protesto = t.DataProtesto > t.DataVencimento;
    const bool baixa = t.DataBaixa > t.DataVencimento;
    // SeuNumero goes out twice, zero-filled in 11 positions and as text in 25. The narrower field
    // sets the limit: 12 characters without leading zeros are refused although the wider one could
    // hold them. The day counts differ too: protest has two positions, up to 99 days, and
    // write-off three, up to 999.
    return (Registro(240) << "104" << "0001" << "3" << contagem(sequencia, 5, "Sequência do registro no lote") << "P" << " "
                          << movimento << contaCompleta(t.Cedente->ContaBancaria) << brancos(9)
                          << identificador(t.NossoNumero, 11, "NossoNumero") << "1" << "1" << "1"
                          << codigoEmissao(t.EmissaoBoleto) << referencia(t.SeuNumero, 11, "SeuNumero") << brancos(4)
                          << data8(t.DataVencimento, "DataVencimento")
                          << valor(t.ValorDocumento, 15, "ValorDocumento") << zeros(5) << " " << codigoEspecie(t.EspecieDocumento)
                          << (t.AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N") << data8(t.DataDocumento, "DataDocumento")
                          // Interest: "1" an amount a day; "3" exempt.
                          << (juros ? "1" : "3") << (juros ? data8(t.DataMoraJuros, "DataMoraJuros") : zeros(8))
                          << valorJuros << (desconto ? "1" : "0")
                          << (desconto ? data8(t.DataDesconto, "DataDesconto") : zeros(8)) << valorDesconto
                          << valor(t.ValorIOF, 15, "ValorIOF") << valor(t.ValorAbatimento, 15, "ValorAbatimento")
                          << referenciaTexto(t.SeuNumero, 25, "SeuNumero") << (protesto ? "1" : "3")
                          << (protesto ? dias(t.DataVencimento, t.DataProtesto, 2, "DataProtesto") : QStringLiteral("00"))
                          << (baixa ? "1" : "2")
                          << (baixa ? dias(t.DataVencimento, t.DataBaixa, 3, "DataBaixa") : QStringLiteral("000")) << "09"
                          << brancos(10) << " ")
        .fecha();
}

QString segmentoQ(const TTitulo& t, const char* movimento, int sequencia)
{
    const TPessoa& s = t.Sacado;
    // Names and address texts are cut to their fields, while the payer's document, CEP and state
    // are refused when they do not fit. Segment Q must carry the same movement code as the slip's
    // segment P, which is why the caller passes it in.
    return (Registro(240) << "104" << "0001" << "3" << contagem(sequencia, 5, "Sequência do registro no lote") << "Q" << " "
                          << movimento << inscricao1(s.TipoInscricao, "9")
                          << documento(s.NumeroCPFCGC, 15, "NumeroCPFCGC do sacado")
                          << texto(s.Nome, 40) << texto(enderecoSacado(s), 40) << texto(s.Endereco->Bairro, 15)
                          << cep(s.Endereco->CEP, "CEP do sacado") << texto(s.Endereco->Cidade, 15)
                          << estado(s.Endereco->Estado, "Estado do sacado") << "0" << zeros(15) << brancos(40)
                          << brancos(3) << brancos(20) << brancos(8))
        .fecha();
}

bool ehTrailer240(const Linha& linha)
{
    return linha.size() >= 8 && linha[7] == u'9';
}

QChar tipoDeRegistro(const Linha& linha)
{
    // Reads without a length check, so it may only be used once confereLinhas has found the full
    // 240 characters in every line.
    return linha[7];
}

// True when the characters of `linha` from position `de` (from 1) on are those of `texto`;
// compared in place, without a copy of the field.
bool temNasPosicoes(const Linha& linha, int de, QStringView texto)
{
    // A line too short to hold the text counts as different, which also keeps the loop inside the
    // line.
    if (linha.size() < de - 1 + texto.size())
        return false;
    for (qsizetype k = 0; k < texto.size(); ++k)
        if (linha[de - 1 + k] != texto[k])
            return false;
    return true;
}

// A record whose segment letter (position 14) names a detail of a slip but whose record type
// (position 8) is not "3": the type was damaged on the way, and the record is refused as such
// rather than read as the record its type names.
void confereTipoDoSegmento(const Retorno& arquivo, int indice)
{
    const Linha linha = arquivo.linhas[indice];
    const QChar segmento = linha[13];
    if ((segmento == u'T' || segmento == u'U') && tipoDeRegistro(linha) != u'3')
        arquivo.falha(indice, QStringLiteral("o segmento %1 tem o tipo de registro \"%2\" (posição 8); esperava \"3\"")
                                  .arg(segmento)
                                  .arg(tipoDeRegistro(linha)));
}

// The file holds one batch: its header on the second line, its details, its trailer, and then
// the file trailer. Every record carries the bank's code (positions 1 to 3) and the number of
// its batch (positions 4 to 7: "0000" in the file header, "9999" in the file trailer, and
// "0001", the file's first batch, in the batch's header, details and trailer); the batch's
// trailer counts the batch's records and the file trailer counts the batches and the file's
// records: a record lost, added, moved or of another bank shows in one of them.
class LoteRetorno {
public:
    explicit LoteRetorno(const Retorno& arquivo) : arquivo_(arquivo)
    {
        confereLote(0, QStringLiteral("0000"), "o header do arquivo");
        confereBanco(1);
        confereLote(1, numero_, "o header do lote");
    }

    // The record at `indice` must be of the file's bank and belong to the batch.
    void conferePertence(int indice) const
    {
        const Linha linha = arquivo_.linhas[indice];
        confereBanco(indice, linha);
        if (!temNasPosicoes(linha, 4, numero_))
            arquivo_.falha(indice, QStringLiteral("o registro é do lote \"%1\" (posições 4 a 7), não do lote \"%2\" "
                                                  "aberto na linha 2")
                                       .arg(linha.mid(3, 4), numero_));
    }

    // The record at `indice`, after the batch's last detail, must be the batch trailer with the
    // batch's count, and the file trailer must follow it as the last line, with its counts.
    void confereTrailer(int indice) const
    {
        const int ultima = static_cast<int>(arquivo_.linhas.size()) - 1;
        const QChar tipo = tipoDeRegistro(arquivo_.linhas[indice]);
        // A segment T or U whose type was damaged into "5" or "9" would look like a trailer, so it
        // is ruled out first and gets the message that names the real trouble.
        if (tipo == u'5' || tipo == u'9')
            confereTipoDoSegmento(arquivo_, indice);
        if (tipo == u'9')
            arquivo_.falha(indice, QStringLiteral("falta o trailer do lote (registro \"5\") antes do trailer do arquivo"));
        if (tipo != u'5')
            recusaTipoDeRegistro(arquivo_, indice, 8);
        conferePertence(indice);
        // The batch runs from index 1 to `indice`, so `indice` is also its number of records. With
        // one slip the lines are file header, batch header, T, U, batch trailer and file trailer:
        // the batch trailer has index 4 and counts 4, and the file trailer counts 6.
        confereNumero(indice, 18, 23, indice, "a quantidade de registros do lote");
        // The last line is known to be of type "9", so a "5" here has a line after it and `indice`
        // + 1 is within the file. A second batch gets its own message before the general refusal
        // below.
        if (indice + 1 != ultima && tipoDeRegistro(arquivo_.linhas[indice + 1]) == u'1')
            arquivo_.falha(indice + 1, QStringLiteral("o arquivo tem um segundo lote; o layout lê um lote só"));
        if (indice + 1 != ultima)
            recusaTipoDeRegistro(arquivo_, indice + 1, 8);
        confereBanco(ultima);
        confereLote(ultima, QStringLiteral("9999"), "o trailer do arquivo");
        confereNumero(ultima, 18, 23, 1, "a quantidade de lotes do arquivo");
        confereNumero(ultima, 24, 29, ultima + 1, "a quantidade de registros do arquivo");
    }

private:
    // Positions 1 to 3 hold the bank's code, as in the file header.
    void confereBanco(int indice) const { confereBanco(indice, arquivo_.linhas[indice]); }
    // Takes the line as well, so that conferePertence can fetch it once for both of its checks.
    void confereBanco(int indice, const Linha& linha) const
    {
        if (!temNasPosicoes(linha, 1, kCodigo))
            arquivo_.falha(indice, QStringLiteral("o registro é do banco \"%1\" (posições 1 a 3), não do banco %2 do arquivo")
                                       .arg(linha.mid(0, 3), kCodigo));
    }

    void confereLote(int indice, const QString& esperado, const char* registro) const
    {
        const Linha linha = arquivo_.linhas[indice];
        if (!temNasPosicoes(linha, 4, esperado))
            arquivo_.falha(indice, QStringLiteral("%1 traz o lote \"%2\" nas posições 4 a 7; esperava \"%3\"")
                                       .arg(QString::fromUtf8(registro), linha.mid(3, 4), esperado));
    }

    void confereNumero(int indice, int de, int ate, int esperado, const char* oque) const
    {
        const LinhaRetorno linha(arquivo_, indice);
        // A field that is not all digits raises inside `inteiro`; one too large reads as 0, which
        // cannot equal the counts expected here, as they start at 1. The expected number is shown
        // zero-filled to the field, 4 as "000004".
        if (linha.inteiro(de, ate) != esperado)
            arquivo_.falha(indice, QStringLiteral("%1 nas posições %2 a %3 é \"%4\"; esperava %5")
                                       .arg(QString::fromUtf8(oque))
                                       .arg(de)
                                       .arg(ate)
                                       .arg(linha.texto(de, ate))
                                       .arg(esperado, ate - de + 1, 10, QLatin1Char('0')));
    }

    const Retorno& arquivo_;
    const QString numero_ = QStringLiteral("0001");
};

// The details of the batch are numbered 1, 2, 3... at positions 9 to 13.
void confereSequenciaNoLote(const LinhaRetorno& detalhe, int esperada)
{
    const int lida = detalhe.inteiro(9, 13);
    if (lida != esperada)
        detalhe.falha(9, 13, QStringLiteral("esperava o número de sequência %1").arg(esperada, 5, 10, QLatin1Char('0')));
}

TTipoInscricao inscricaoLida(QChar codigo)
{
    if (codigo == u'1')
        return TTipoInscricao::tiPessoaFisica;
    if (codigo == u'2')
        return TTipoInscricao::tiPessoaJuridica;
    // Anything else, blanks included, is read as "other" and does not refuse the file.
    return TTipoInscricao::tiOutro;
}

} // namespace

bool gerarRemessaCnab240Caixa(const TCobranca& cobranca, QStringList& remessa)
{
    // Records are appended as they are built, so a refusal part way leaves the earlier ones in
    // `remessa`: after an exception the list is not a usable file.
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        throw BoletoError(QStringLiteral("Não há títulos para gerar remessa"));
    // Both headers take their payee from the first slip, while each segment P carries the account
    // of its own slip. The bank is checked before the headers are built and again for every slip.
    const TTitulo& primeiro = cobranca.Titulos[0];
    confereBanco(primeiro);
    remessa << cabecalhoArquivo(cobranca, primeiro) << cabecalhoLote(cobranca, primeiro);
    for (int k = 0; k < cobranca.Titulos.Count(); ++k) {
        const TTitulo& t = cobranca.Titulos[k];
        confereBanco(t);
        const char* movimento = codigoMovimento(t.TipoOcorrencia);
        if (!movimento)
            throw BoletoError(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                                  .arg(t.NossoNumero, t.SeuNumero));
        // Each slip takes two consecutive numbers in the batch: the first gets 1 and 2, the third
        // 5 and 6. The reader expects the same numbering of segments T and U.
        remessa << doTitulo(t, [&] { return segmentoP(t, movimento, 2 * k + 1); })
                << doTitulo(t, [&] { return segmentoQ(t, movimento, 2 * k + 2); });
    }
    remessa << (Registro(240) << "104" << "0001" << "5" << brancos(9)
                              << contagem(remessa.size(), 6, "Quantidade de registros do lote") << zeros(6) << zeros(17) << brancos(23)
                              << zeros(6) << zeros(17) << brancos(31) << brancos(117))
                   .fecha();
    remessa << (Registro(240) << "104" << "9999" << "9" << brancos(9) << numero(QStringLiteral("1"), 6)
                              << contagem(remessa.size() + 1, 6, "Quantidade de registros do arquivo") << brancos(6) << brancos(205))
                   .fecha();
    return true;
}

bool lerRetornoCnab240Caixa(TCobranca& cobranca, const LinhasArquivo& retorno)
{
    if (retorno.isEmpty())
        throw BoletoError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const Linha primeira = retorno.first();
    // The length comes first because the checks below index positions 143 and 8 of this line
    // directly.
    if (primeira.size() != 240) {
        // LayoutArquivo is set even when the file is refused; it is the only field of the
        // collection that changes before entregaRetorno.
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        recusaRetorno(cobranca, 1,
                      QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(primeira.size()));
    }
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    if (primeira[142] != u'2')
        recusaArquivo(cobranca, 1, QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (primeira.left(3) != kCodigo)
        recusaRetorno(cobranca, 1, QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(kCodigo, kNome));
    if (primeira[7] != u'0')
        recusaRetorno(cobranca, 1,
                      QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));

    const Retorno arquivo{cobranca, retorno, 240};
    // From here on each line has the layout's length and the last is a file trailer, so the code
    // below can index record types and segment letters without checking again.
    arquivo.confereLinhas(&ehTrailer240);
    // Four lines are the least a file can have: the two headers and the two trailers. A batch
    // without details is accepted and gives an empty list of slips.
    if (retorno.size() < 4)
        arquivo.falha(static_cast<int>(retorno.size()) - 1, QStringLiteral("o arquivo não tem lote"));
    const LinhaRetorno cab(arquivo, 0);
    TCedente cedente;
    cedente.TipoInscricao = inscricaoLida(primeira[17]);
    // The payee is taken from the file header alone, at the positions where cabecalhoArquivo
    // writes it; the account fields start at 53, after four blanks.
    cedente.NumeroCPFCGC = cab.aparado(19, 32);
    cedente.CodigoCedente = cab.aparado(33, 48);
    cedente.Nome = cab.aparado(73, 102);
    TContaBancaria& conta = cedente.ContaBancaria;
    conta.Banco.setCodigo(kCodigo);
    conta.CodigoAgencia = cab.aparado(53, 57);
    conta.DigitoAgencia = cab.aparado(58, 58);
    conta.NumeroConta = cab.aparado(59, 70);
    conta.DigitoConta = cab.aparado(71, 71);

    // Every slip of the file shares this one payee.
    const Compartilhado<TCedente> cedenteDosTitulos(std::move(cedente));

    if (retorno[1].mid(8, 3) != QLatin1String("T01"))
        recusaRetorno(cobranca, 2, QStringLiteral("Este não é um lote de retorno de cobrança"));
    if (tipoDeRegistro(retorno[1]) != u'1')
        recusaTipoDeRegistro(arquivo, 1, 8);
    // Building the object already checks both headers; conferePertence and confereTrailer then
    // follow the loop through the file.
    const LoteRetorno loteLido(arquivo);
    const LinhaRetorno lote(arquivo, 1);
    // A blank file number is read as 0, and a blank or zero date as no date; neither refuses the
    // file.
    const int numeroArquivo = lote.inteiroOuZero(184, 191);
    const TDateTime dataArquivo = lote.data8(192);

    // The batch's details follow its header: each slip is a segment T followed by its segment U.
    const auto ehSegmento = [&](int indice, QChar segmento) {
        return tipoDeRegistro(retorno[indice]) == u'3' && retorno[indice][13] == segmento;
    };
    // The range has to cover everything the lambda below reads: the kind at 133, the document at
    // 134 to 148 and the name at 149 to 188. A field read from outside it could be wrong on a line
    // that shares the previous payer.
    ValorRepetido<Compartilhado<TPessoa>> sacados(133, 188);
    TTituloList lidos;
    const int ultima = static_cast<int>(retorno.size()) - 1;
    // Two headers and two trailers leave `ultima` - 3 detail lines, two for each slip: six lines
    // give (5 - 3) / 2 = 1. The check for four lines above keeps this from being negative.
    lidos.Reserve((ultima - 3) / 2);
    int i = 2;
    // Stops at the first record that is not a detail and leaves it to confereTrailer to judge.
    // Each round takes two lines: one step here and one where `u` is built.
    for (; i < ultima && tipoDeRegistro(retorno[i]) == u'3'; ++i) {
        const LinhaRetorno t(arquivo, i);
        if (!ehSegmento(i, u'T'))
            arquivo.falha(i, QStringLiteral("esperava o segmento T de um título, encontrou o registro \"%1\" segmento \"%2\"")
                                 .arg(retorno[i][7]).arg(retorno[i][13]));
        if (i + 1 >= ultima || !ehSegmento(i + 1, u'U')) {
            // The last line is left out of this test because it is the file trailer; a segment T
            // just before it simply lacks its U.
            if (i + 1 < ultima)
                confereTipoDoSegmento(arquivo, i + 1);
            // The error is placed on the line after the T, where the U should be; the i + 1 in the
            // words is the T's own line counted from 1.
            arquivo.falha(i + 1, QStringLiteral("o segmento T da linha %1 não é seguido do seu segmento U").arg(i + 1));
        }
        loteLido.conferePertence(i);
        loteLido.conferePertence(i + 1);
        // The first T has index 2 and must carry number 1, and its U at index 3 number 2, so the
        // expected number is the index less one.
        confereSequenciaNoLote(t, i - 1);
        confereSequenciaNoLote(LinhaRetorno(arquivo, i + 1), i);
        // Moves `i` on to the U, so the checks above, which count from the T, have to stay before
        // this line.
        const LinhaRetorno u(arquivo, ++i);
        auto novo = std::make_unique<TTitulo>();
        TTitulo& titulo = *novo;
        // The payee is assigned as a shared value, so a large file does not build one for each
        // slip.
        titulo.Cedente = cedenteDosTitulos;
        titulo.TipoOcorrencia = ocorrenciaRetorno(t.inteiro(16, 17));
        titulo.NossoNumero = t.aparado(47, 56);
        titulo.SeuNumero = t.aparado(59, 69);
        titulo.DataVencimento = t.data8(74);
        titulo.ValorDocumento = t.quantia(82, 96);
        titulo.Sacado = sacados.daLinha(t, [](const LinhaRetorno& t) {
            TPessoa sacado;
            sacado.TipoInscricao = inscricaoLida(t.linha()[132]);
            sacado.NumeroCPFCGC = t.aparado(134, 148);
            sacado.Nome = t.aparado(149, 188);
            return sacado;
        });
        titulo.ValorDespesaCobranca = t.quantia(199, 213);
        titulo.MotivoRejeicaoComando = t.aparado(214, 223);
        titulo.ValorMoraJuros = u.quantia(18, 32);
        titulo.ValorDesconto = u.quantia(33, 47);
        titulo.ValorAbatimento = u.quantia(48, 62);
        titulo.ValorIOF = u.quantia(63, 77);
        // Other expenses and other credits may be blank and then count as zero; the other amounts
        // of both segments must be digits throughout.
        titulo.ValorOutrasDespesas = u.quantiaAparada(108, 122);
        titulo.ValorOutrosCreditos = u.quantiaAparada(123, 137);
        titulo.DataCredito = u.data8(146);
        lidos.Insert(lidos.Count(), std::move(novo));
    }
    // The loop left `i` on the record after the last detail. The counts are checked before
    // anything is handed over, since a file that lost records can still have well-formed pairs.
    loteLido.confereTrailer(i);
    // Comes last so that a refusal anywhere above leaves the collection's slips, date and file
    // number as they were.
    entregaRetorno(cobranca, std::move(lidos), dataArquivo, numeroArquivo);
    return true;
}

} // namespace boleto::arquivos
