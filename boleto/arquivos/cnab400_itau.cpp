// CNAB 400 remittance and return files of banks 341 and 653, which share one layout.
#include "boleto/arquivos/campos_cnab.h"
#include "boleto/arquivos/layouts.h"
#include "boleto/boleto_error.h"
#include "boleto/cobranca_rotinas.h"
#include "boleto/despacho.h"

namespace boleto::arquivos {
namespace {

using O = TTipoOcorrencia;
using E = TEspecieDocumento;

// nullptr marks an occurrence that cannot be sent, including the toRetorno values, and the
// generator must test for it before building the detail. The other results are two-character
// literals, which fill the command field exactly and live for the whole program.
const char* codigoComando(O ocorrencia)
{
    switch (ocorrencia) {
    case O::toRemessaRegistrar: return "01";
    case O::toRemessaBaixar: return "02";
    case O::toRemessaConcederAbatimento: return "04";
    case O::toRemessaCancelarAbatimento: return "05";
    case O::toRemessaAlterarVencimento: return "06";
    case O::toRemessaAlterarNumeroControle: return "08";
    case O::toRemessaProtestar: return "09";
    case O::toRemessaCancelarInstrucaoProtesto: return "18";
    case O::toRemessaDispensarJuros: return "47";
    default: return nullptr;
    }
}

// Unlike an unknown command, an unknown kind does not stop the remittance: it goes as "99". Rural
// notes and the "Indicacao" kinds share the code of their plain form, so a slip sent as
// edNotaPromissoriaRural goes as "02" and reads back as edNotaPromissoria.
const char* codigoEspecie(E especie)
{
    switch (especie) {
    case E::edDuplicataMercantil:
    case E::edDuplicataMercantialIndicacao: return "01";
    case E::edNotaPromissoria:
    case E::edNotaPromissoriaRural: return "02";
    case E::edNotaSeguro: return "03";
    case E::edMensalidadeEscolar: return "04";
    case E::edRecibo: return "05";
    case E::edContrato: return "06";
    case E::edCosseguros: return "07";
    case E::edDuplicataServico:
    case E::edDuplicataServicoIndicacao: return "08";
    case E::edLetraCambio: return "09";
    case E::edNotaDebito: return "13";
    default: return "99";
    }
}

// Return codes have their own numbering and must not be mixed with codigoComando: "09" sent asks
// for protest, while 9 received means toRetornoBaixado. Nor does the table of bank 104 fit, where
// 3 is a granted rebate and not a refusal. Unlisted codes become toRetornoOutrasOcorrencias.
O ocorrenciaRetorno(int codigo)
{
    switch (codigo) {
    case 2: return O::toRetornoRegistroConfirmado;
    case 3: return O::toRetornoRegistroRecusado;
    case 6:
    case 8: return O::toRetornoLiquidado;
    case 9: return O::toRetornoBaixado;
    case 11: return O::toRetornoTituloEmSer;
    case 12: return O::toRetornoAbatimentoConcedido;
    case 13: return O::toRetornoAbatimentoCancelado;
    case 14: return O::toRetornoVencimentoAlterado;
    case 16:
    case 17: return O::toRetornoComandoRecusado;
    case 19: return O::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return O::toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return O::toRetornoEncaminhadoACartorio;
    case 32: return O::toRetornoProtestado;
    case 34:
    case 45: return O::toRetornoDespesasProtesto;
    case 35:
    case 46: return O::toRetornoDespesasSustacaoProtesto;
    // These codes are told apart by the bank but all reported as fee debits. 34, 45, 35 and 46 lie
    // within the same span and are left out because they have protest occurrences of their own.
    case 26: case 27: case 28: case 29: case 30: case 33: case 36: case 37: case 38: case 39: case 40:
    case 41: case 42: case 43: case 44: case 48: case 51: case 52: case 53: case 54: case 55: case 56:
        return O::toRetornoDebitoTarifas;
    default: return O::toRetornoOutrasOcorrencias;
    }
}

// Reverses codigoEspecie where one code stands for one kind; for a shared code it picks the plain
// form. Codes not listed, "99" and zero among them, give edOutros.
E especieRetorno(int codigo)
{
    switch (codigo) {
    case 1: return E::edDuplicataMercantil;
    case 2: return E::edNotaPromissoria;
    case 3: return E::edNotaSeguro;
    case 4: return E::edMensalidadeEscolar;
    case 5: return E::edRecibo;
    case 6: return E::edContrato;
    case 7: return E::edCosseguros;
    case 8: return E::edDuplicataServico;
    case 9: return E::edLetraCambio;
    case 13: return E::edNotaDebito;
    default: return E::edOutros;
    }
}

// Agency (4), the fixed "00", account (5) and digit (1) take 12 columns, 27-38, and 8 blanks bring
// the name to column 47. The bank's name is read from the account rather than fixed, since two
// banks use this record. No file number is written: 294 blanks run from the date up to the
// sequence at 395.
QString cabecalho(const TCobranca& cobranca, const TTitulo& primeiro)
{
    const TContaBancaria& conta = primeiro.Cedente->ContaBancaria;
    const QString agenciaConta = doTitulo(primeiro, [&] {
        return identificador(conta.CodigoAgencia, 4, "CodigoAgencia") + "00" + identificador(conta.NumeroConta, 5, "NumeroConta")
            + digitoOuBranco(conta.DigitoConta, "DigitoConta");
    });
    return (Registro(400) << "01REMESSA01" << texto(QStringLiteral("COBRANCA"), 15) << agenciaConta << brancos(8)
                          << texto(primeiro.Cedente->Nome, 30) << numero(conta.Banco.Codigo(), 3)
                          << texto(conta.Banco.Nome(), 15) << data6(cobranca.DataArquivo, "DataArquivo") << brancos(294)
                          << "000001")
        .fecha();
}

// The caller must pass a comando that is not null, as it is written directly at columns 109-110.
// Widths again have to total 400: the 8-digit nosso número ends at 70, 13 zeros follow, and the
// carteira falls at 84-86. Interest, discount, IOF and rebate are sent from the slip here, each in
// 13 columns.
QString detalhe(const TTitulo& t, const char* comando, int sequencia)
{
    const TCedente& cedente = t.Cedente;
    const TContaBancaria& conta = cedente.ContaBancaria;
    const TPessoa& sacado = t.Sacado;
    return (Registro(400) << "1" << inscricao2(cedente.TipoInscricao)
                          << documento(cedente.NumeroCPFCGC, 14, "NumeroCPFCGC do cedente")
                          << identificador(conta.CodigoAgencia, 4, "CodigoAgencia") << "00"
                          << identificador(conta.NumeroConta, 5, "NumeroConta")
                          << digitoOuBranco(conta.DigitoConta, "DigitoConta") << brancos(8)
                          << referenciaTexto(t.SeuNumero, 25, "SeuNumero")
                          << identificador(t.NossoNumero, 8, "NossoNumero") << zeros(13)
                          << identificador(t.Carteira, 3, "Carteira") << brancos(21) << "I"
                          // The document number is printed on the slip and not given back in the return
                          // (slips are matched on the nosso número and the seu número): a longer one goes
                          // as its first 10 characters.
                          << comando << texto(t.NumeroDocumento, 10)
                          << data6(t.DataVencimento, "DataVencimento")
                          << valor(t.ValorDocumento, 13, "ValorDocumento") << numero(conta.Banco.Codigo(), 3) << zeros(5)
                          << codigoEspecie(t.EspecieDocumento)
                          << (t.AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N") << data6(t.DataDocumento, "DataDocumento")
                          << brancos(4) << valor(t.ValorMoraJuros, 13, "ValorMoraJuros") << data6(t.DataDesconto, "DataDesconto")
                          << valor(t.ValorDesconto, 13, "ValorDesconto") << valor(t.ValorIOF, 13, "ValorIOF")
                          << valor(t.ValorAbatimento, 13, "ValorAbatimento")
                          << inscricao2(sacado.TipoInscricao) << documento(sacado.NumeroCPFCGC, 14, "NumeroCPFCGC do sacado")
                          << texto(sacado.Nome, 30) << brancos(10) << texto(enderecoSacado(sacado), 40)
                          << texto(sacado.Endereco->Bairro, 12) << cep(sacado.Endereco->CEP, "CEP do sacado")
                          << texto(sacado.Endereco->Cidade, 15) << estado(sacado.Endereco->Estado, "Estado do sacado")
                          << brancos(43) << contagem(sequencia, 6, "Sequência do registro"))
        .fecha();
}

} // namespace

// The banco argument is what separates the two banks: its codigo must be the three-digit text that
// numero produces, or each slip would be refused. A single slip of another bank stops the whole
// remittance, and the records already appended stay in the list.
bool gerarRemessaCnab400Itau(const TCobranca& cobranca, QStringList& remessa, const BancoArquivo& banco)
{
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        throw BoletoError(QStringLiteral("Não há títulos para gerar remessa"));
    remessa << cabecalho(cobranca, cobranca.Titulos[0]);
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TTitulo& t = cobranca.Titulos[i];
        if (numero(t.Cedente->ContaBancaria->Banco.Codigo(), 3) != banco.codigo)
            throw BoletoError(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco.codigo, banco.nome));
        // Looked up outside detalhe so that an occurrence with no command is refused with both of
        // the slip's numbers in the message, before its record is started.
        const char* comando = codigoComando(t.TipoOcorrencia);
        if (!comando)
            throw BoletoError(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                                  .arg(t.NossoNumero, t.SeuNumero));
        remessa << doTitulo(t, [&] { return detalhe(t, comando, i + 2); });
    }
    // One type digit, 393 blanks and the 6-digit sequence make 400. With a single slip, the header
    // is 1, the detail 2 and this trailer 3.
    remessa << (Registro(400) << "9" << brancos(393) << contagem(cobranca.Titulos.Count() + 2, 6, "Sequência do registro"))
                   .fecha();
    return true;
}

bool lerRetornoCnab400Itau(TCobranca& cobranca, const LinhasArquivo& retorno, const BancoArquivo& banco)
{
    if (retorno.isEmpty())
        throw BoletoError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const Linha primeira = retorno.first();
    // The file type and the bank are settled from the header before the record checks and before a
    // slip is read. The reader expects these refusals not to return, as nothing after them tests
    // for failure.
    if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
        recusaArquivo(cobranca, 1, QStringLiteral(" não é um arquivo de retorno de cobrança"));
    if (primeira.mid(76, 3) != banco.codigo)
        recusaRetorno(cobranca, 1, QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(banco.codigo, banco.nome));

    const Retorno arquivo{cobranca, retorno, 400};
    arquivo.confereLinhas(&ehTrailer400);
    arquivo.confereSequencia(395, 400);
    const LinhaRetorno cab(arquivo, 0);
    const QString nomeCedente = cab.aparado(47, 76);
    // Already known to equal banco.codigo, because mid(76, 3) above covers these same columns
    // 77-79. Cedentes built below therefore carry the bank of the file, be it 341 or 653.
    const QString codigoBanco = cab.texto(77, 79);
    const TDateTime dataArquivo = cab.data6(95);
    // The return header has its number at 109-113, although the remittance header leaves those
    // columns blank.
    const int numeroArquivo = cab.inteiroOuZero(109, 113);

    // Columns 22-23 are skipped between agency and account, where detalhe writes "00". The cedente
    // code is a copy of the account number and digit, so both must be read before they are copied.
    const auto cedenteDaLinha = [&](const LinhaRetorno& l) {
        TCedente cedente;
        cedente.TipoInscricao = inscricaoLida2(l.texto(2, 3));
        cedente.NumeroCPFCGC = l.aparado(4, 17);
        cedente.Nome = nomeCedente;
        TContaBancaria& conta = cedente.ContaBancaria;
        conta.Banco.setCodigo(codigoBanco);
        conta.CodigoAgencia = l.aparado(18, 21);
        conta.NumeroConta = l.aparado(24, 28);
        conta.DigitoConta = l.aparado(29, 29);
        cedente.CodigoCedente = conta.NumeroConta;
        cedente.DigitoCodigoCedente = conta.DigitoConta;
        return cedente;
    };
    // The ranges follow the builders: the cedente ends at column 29 here because the account has 5
    // digits, against 11 in the layout of bank 104. The cedente's name needs no column in the
    // range, being the same for the whole file.
    ValorRepetido<Compartilhado<TCedente>> cedentes(2, 29);
    ValorRepetido<Compartilhado<TPessoa>> sacados(325, 354);
    // One column to the left of the remittance, where detalhe puts the carteira at 84-86. Do not
    // copy positions from one direction to the other.
    ValorRepetido<QString> carteiras(83, 85);

    TTituloList lidos = titulosDosDetalhes400(arquivo, [&](const LinhaRetorno& l, TTitulo& t) {
        t.Cedente = cedentes.daLinha(l, cedenteDaLinha);
        t.SeuNumero = l.aparado(38, 62);
        t.NossoNumero = l.aparado(63, 70);
        t.Carteira = carteiras.daLinha(l, [](const LinhaRetorno& l) { return l.aparado(83, 85); });
        // The same columns hold the command in a remittance, but the value has to go through the
        // return table: 2 here confirms a registration, whereas "02" sent asks for a write-off.
        t.TipoOcorrencia = ocorrenciaRetorno(l.inteiro(109, 110));
        t.ValorDocumento = l.quantia(153, 165);
        // The kind stands at 174-175 in the return and at 148-149 in the remittance. A zero is
        // accepted and becomes edOutros.
        t.EspecieDocumento = especieRetorno(l.inteiroOuZero(174, 175));
        leEncargosRetorno400(l, t);
        t.DataCredito = l.data6(296);
        t.Sacado = sacados.daLinha(l, [](const LinhaRetorno& l) {
            TPessoa sacado;
            sacado.Nome = l.aparado(325, 354);
            // Only the payer's name is read from the line, so the inscription type is set
            // explicitly instead of being left at its default.
            sacado.TipoInscricao = TTipoInscricao::tiOutro;
            return sacado;
        });
    });
    // This comes last so that an exception raised while reading a detail prevents the handover of
    // a partial list.
    entregaRetorno(cobranca, std::move(lidos), dataArquivo, numeroArquivo);
    return true;
}

} // namespace boleto::arquivos
