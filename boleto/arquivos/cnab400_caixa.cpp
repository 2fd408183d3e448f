// CNAB 400 remittance and return files of bank 104, and the bank's choice between its two layouts.
#include "boleto/arquivos/campos_cnab.h"
#include "boleto/arquivos/layouts.h"
#include "boleto/boleto_error.h"
#include "boleto/cobranca_rotinas.h"
#include "boleto/despacho.h"

namespace boleto::arquivos {
namespace {

using O = TTipoOcorrencia;

// Compared as text, both with the bank code that numero writes in three digits and with three
// columns of the return header, so it has to stay exactly three characters.
const QString kCodigo = QStringLiteral("104");
const QString kNome = QStringLiteral("Caixa Econ. Federal");

// Several bank codes fold into one occurrence: 21 and 22 both become toRetornoLiquidado. An
// unlisted code is not refused but becomes toRetornoOutrasOcorrencias. The reader keeps the raw
// code beside the result, so the distinction lost here can still be found on the slip.
O ocorrenciaRetorno(int codigo)
{
    switch (codigo) {
    case 1: return O::toRetornoRegistroConfirmado;
    case 2:
    case 23:
    case 24: return O::toRetornoBaixado;
    case 3: return O::toRetornoAbatimentoConcedido;
    case 4: return O::toRetornoAbatimentoCancelado;
    case 5: return O::toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return O::toRetornoDadosAlterados;
    case 20: return O::toRetornoTituloEmSer;
    case 21:
    case 22: return O::toRetornoLiquidado;
    case 25: return O::toRetornoProtestado;
    case 26: return O::toRetornoEncaminhadoACartorio;
    case 27: return O::toRetornoProtestoSustado;
    case 28:
    case 29: return O::toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32: return O::toRetornoDebitoTarifas;
    case 33: return O::toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return O::toRetornoRegistroRecusado;
    default: return O::toRetornoOutrasOcorrencias;
    }
}

// The sender's data come from the first slip alone; later slips are checked for the bank, not for
// the same cedente. Agency (4), account (11) and digit (1) fill columns 27-42, and the 4 blanks
// after them put the name at 47-76 and the bank code at 77-79. Changing one width shifts
// everything to its right, so another must absorb the difference for the record to total 400.
QString cabecalho(const TCobranca& cobranca, const TTitulo& primeiro)
{
    const TContaBancaria& conta = primeiro.Cedente->ContaBancaria;
    const QString agenciaConta = doTitulo(primeiro, [&] {
        return identificador(conta.CodigoAgencia, 4, "CodigoAgencia") + identificador(conta.NumeroConta, 11, "NumeroConta")
            + digitoOuBranco(conta.DigitoConta, "DigitoConta");
    });
    return (Registro(400) << "01REMESSA01" << texto(QStringLiteral("COBRANCA"), 15) << agenciaConta << brancos(4)
                          << texto(primeiro.Cedente->Nome, 30) << numero(conta.Banco.Codigo(), 3)
                          << texto(QStringLiteral("C ECON FEDERAL"), 15) << data6(cobranca.DataArquivo, "DataArquivo")
                          << brancos(289) << contagem(cobranca.NumeroArquivo, 5, "NumeroArquivo") << "000001")
        .fecha();
}

// Fields are positional, and their widths must add up to 400. The cedente's document, agency,
// account and digit end at column 33, the seu número takes 38-62 and the nosso número 63-72, with
// its check digit at 73. The reader takes these same fields from the same columns, except for the
// check digit, which it leaves out.
QString detalhe(const TTitulo& t, int sequencia)
{
    const TCedente& cedente = t.Cedente;
    const TContaBancaria& conta = cedente.ContaBancaria;
    const TPessoa& sacado = t.Sacado;
    // The layout carries no command, kind, acceptance, interest, discount, IOF or rebate: a
    // slip is registered as a trade bill ("09"), not accepted, with those amounts as zeros.
    return (Registro(400) << "1" << inscricao2(cedente.TipoInscricao)
                          << documento(cedente.NumeroCPFCGC, 14, "NumeroCPFCGC do cedente")
                          << identificador(conta.CodigoAgencia, 4, "CodigoAgencia")
                          << identificador(conta.NumeroConta, 11, "NumeroConta")
                          << digitoOuBranco(conta.DigitoConta, "DigitoConta") << brancos(2) << "00"
                          << referenciaTexto(t.SeuNumero, 25, "SeuNumero") << identificador(t.NossoNumero, 10, "NossoNumero")
                          << numero(t.CalcularDigitoNossoNumero(), 1) << brancos(3)
                          << texto(t.Instrucoes.join(QStringLiteral("\r\n")), 30) << identificador(t.Carteira, 2, "Carteira")
                          << "01"
                          // The seu número goes whole at 38-62, which the return gives back; here goes a
                          // copy of its first 10 characters.
                          << texto(t.SeuNumero, 10)
                          << data6(t.DataVencimento, "DataVencimento")
                          << valor(t.ValorDocumento, 13, "ValorDocumento") << numero(conta.Banco.Codigo(), 3) << zeros(5) << "09"
                          << "N" << data6(t.DataDocumento, "DataDocumento") << brancos(4) << zeros(13) << zeros(6) << zeros(13)
                          << zeros(13) << zeros(13) << inscricao2(sacado.TipoInscricao)
                          << documento(sacado.NumeroCPFCGC, 14, "NumeroCPFCGC do sacado") << texto(sacado.Nome, 40)
                          << texto(enderecoSacado(sacado), 40) << texto(sacado.Endereco->Bairro, 12)
                          << cep(sacado.Endereco->CEP, "CEP do sacado") << texto(sacado.Endereco->Cidade, 15)
                          << estado(sacado.Endereco->Estado, "Estado do sacado") << zeros(6) << zeros(10)
                          << brancos(22) << "00" << "00" << "1" << contagem(sequencia, 6, "Sequência do registro"))
        .fecha();
}

} // namespace

bool gerarRemessaCnab400Caixa(const TCobranca& cobranca, QStringList& remessa)
{
    // Records are appended as the loop runs, so if a slip is refused halfway the list still holds
    // the header and the details before it. Callers should use the list only after a true result.
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        throw BoletoError(QStringLiteral("Não há títulos para gerar remessa"));
    // The header is built before the bank of its slip is checked; the first turn of the loop makes
    // that check, as it does for the other slips.
    remessa << cabecalho(cobranca, cobranca.Titulos[0]);
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TTitulo& t = cobranca.Titulos[i];
        if (numero(t.Cedente->ContaBancaria->Banco.Codigo(), 3) != kCodigo)
            throw BoletoError(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(kCodigo, kNome));
        // Every detail goes to the bank as a registration: any other command would reach it as
        // one, so it is refused here.
        if (t.TipoOcorrencia != TTipoOcorrencia::toRemessaRegistrar)
            throw BoletoError(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                                  .arg(t.NossoNumero, t.SeuNumero));
        // The header is record 1, so the slip at index 0 is record 2. With three slips the details
        // are numbered 2, 3 and 4, and the trailer, Count() + 2, gets 5.
        remessa << doTitulo(t, [&] { return detalhe(t, i + 2); });
    }
    remessa << (Registro(400) << "9" << brancos(393) << contagem(cobranca.Titulos.Count() + 2, 6, "Sequência do registro"))
                   .fecha();
    return true;
}

bool lerRetornoCnab400Caixa(TCobranca& cobranca, const LinhasArquivo& retorno)
{
    if (retorno.isEmpty())
        throw BoletoError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // The size is tested before the content because the checks below read fixed columns.
    // LayoutArquivo is set before each refusal, so the caller finds the detected layout there even
    // when the file is rejected. No branch returns after refusing: the code relies on
    // recusaRetorno and recusaArquivo not coming back.
    const Linha primeira = retorno.first();
    if (primeira.size() != 400) {
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        recusaRetorno(cobranca, 1,
                      QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(primeira.size()));
    }
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
        recusaArquivo(cobranca, 1, QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    // mid counts from 0, whereas the LinhaRetorno calls below take columns counted from 1 with
    // both ends included: mid(76, 3) is columns 77 to 79.
    if (primeira.mid(76, 3) != kCodigo)
        recusaRetorno(cobranca, 1, QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(kCodigo, kNome));

    const Retorno arquivo{cobranca, retorno, 400};
    arquivo.confereLinhas(&ehTrailer400);
    arquivo.confereSequencia(395, 400);
    const LinhaRetorno cab(arquivo, 0);
    const QString nomeCedente = cab.aparado(47, 76);
    const TDateTime dataArquivo = cab.data6(95);
    // These are the columns where cabecalho writes NumeroArquivo, just before the sequence at
    // 395-400.
    const int numeroArquivo = cab.inteiroOuZero(390, 394);

    // The name comes from the header and the rest from the detail line, so two lines that agree in
    // columns 2-33 give equal cedentes.
    const auto cedenteDaLinha = [&](const LinhaRetorno& l) {
        TCedente cedente;
        cedente.Nome = nomeCedente;
        cedente.TipoInscricao = inscricaoLida2(l.texto(2, 3));
        cedente.NumeroCPFCGC = l.aparado(4, 17);
        TContaBancaria& conta = cedente.ContaBancaria;
        conta.Banco.setCodigo(kCodigo);
        conta.CodigoAgencia = l.aparado(18, 21);
        conta.NumeroConta = l.aparado(22, 32);
        conta.DigitoConta = l.aparado(33, 33);
        return cedente;
    };
    // Each range spans exactly the columns its builder reads: 2-33 runs from the cedente's
    // inscription type to the account digit. If a builder starts reading another column, widen its
    // range as well.
    ValorRepetido<Compartilhado<TCedente>> cedentes(2, 33);
    ValorRepetido<Compartilhado<TPessoa>> sacados(325, 354);
    ValorRepetido<QString> carteiras(107, 108);

    TTituloList lidos = titulosDosDetalhes400(arquivo, [&](const LinhaRetorno& l, TTitulo& t) {
        t.Cedente = cedentes.daLinha(l, cedenteDaLinha);
        t.SeuNumero = l.aparado(38, 62);
        t.NossoNumero = l.aparado(63, 72);
        t.TipoOcorrencia = ocorrenciaRetorno(l.inteiro(80, 82));
        // Kept as text because the mapping above is lossy: "021" and "022" give the same
        // TipoOcorrencia but remain distinct here.
        t.MotivoRejeicaoComando = l.texto(80, 82);
        t.Carteira = carteiras.daLinha(l, [](const LinhaRetorno& l) { return l.aparado(107, 108); });
        t.ValorDocumento = l.quantia(153, 165);
        // The call passes no bank, and the reader for 341 and 653 uses the same routine, so a
        // change to the columns it reads affects both layouts.
        leEncargosRetorno400(l, t);
        t.DataCredito = l.data6(294);
        t.Sacado = sacados.daLinha(l, [](const LinhaRetorno& l) {
            TPessoa sacado;
            sacado.Nome = l.aparado(325, 354);
            return sacado;
        });
    });
    // Slips are collected in a local list and handed over once, after the last detail has been
    // read, together with the header's date and number. The list is moved, so do not use lidos
    // after this call.
    entregaRetorno(cobranca, std::move(lidos), dataArquivo, numeroArquivo);
    return true;
}

// Follows the layout the caller has set. For laOutro it returns false without throwing and without
// clearing remessa, so old contents stay in the list and the result must be tested.
bool gerarRemessaCaixa(TCobranca& cobranca, QStringList& remessa)
{
    switch (cobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: return gerarRemessaCnab240Caixa(cobranca, remessa);
    case TLayoutArquivo::laCNAB400: return gerarRemessaCnab400Caixa(cobranca, remessa);
    case TLayoutArquivo::laOutro: break;
    }
    return false;
}

// Chooses by the length of the first record and overwrites whatever LayoutArquivo held, unlike
// generation, which obeys it. The empty check must come first because first() needs a record. The
// 400-column reader repeats that check since it can also be called directly.
bool lerRetornoCaixa(TCobranca& cobranca, const LinhasArquivo& retorno)
{
    if (retorno.isEmpty())
        throw BoletoError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    switch (retorno.first().size()) {
    case 240:
        cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        return lerRetornoCnab240Caixa(cobranca, retorno);
    case 400:
        cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
        return lerRetornoCnab400Caixa(cobranca, retorno);
    default:
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        recusaRetorno(cobranca, 1, QStringLiteral("Tamanho de registro inválido: %1").arg(retorno.first().size()));
    }
}

} // namespace boleto::arquivos
