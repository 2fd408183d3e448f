/*
 * Fixes the vocabulary in which a slip and its file describe themselves: party kind, document
 * kind, issue mode, file layout, and the command or event a slip carries. The types are scoped, so
 * their numbers are reached only through an explicit cast. Because those numbers are stored,
 * inserting, removing or reordering a name shifts the values after it and changes the meaning of
 * existing data.
 */
#pragma once

namespace boleto {

// The enumerations of the slip model; ordinal values from 0 in the order given, as files and
// stored settings carry them.

enum class TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
// Yes is 0 and no is 1, the reverse of a bool, so a cast from bool would invert the answer. A
// zero-initialised value means yes, whereas TTitulo starts with adNao.
enum class TAceiteDocumento { adSim, adNao };
enum class TImprimeComprovanteEntrega { aSim, aNao };
enum class TImprimeFichaRegistro { tSim, tNao };
enum class TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum class TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
// Zero is tmRemessa, but a new TCobranca starts as tmRetorno, which is 1.
enum class TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

// Kind of the document behind the slip.
enum class TEspecieDocumento {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico, edDuplicataServicoIndicacao,
    edFatura, edLetraCambio, edMensalidadeEscolar, edNotaCreditoComercial, edNotaCreditoExportacao,
    edNotaCreditoIndustrial, edNotaCreditoRural, edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural,
    // edOutros is 25, in the middle of the list rather than at its end, so it cannot serve as an
    // upper bound; edWarrant, 30, is the last value.
    edNotaSeguro, edOutros, edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico,
    edWarrant
};

// The command a remittance carries for a slip (0 to 13), or the event a return reports (14 to 70).
enum class TTipoOcorrencia {
    // Value 0, the default of a new TTitulo: a slip left untouched asks for registration.
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    // The return events start here at 14, so a comparison with this name separates them from the
    // commands.
    toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoComandoRecusado, toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio, toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada, toRetornoBaixado,
    toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
    // Several events come in pairs, the instruction received and then its effect: 31 and 32 for
    // granting an abatement, 33 and 34 for cancelling it.
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa, toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado, toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio, toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados, toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
    // The last value, 70; a name added after it leaves the existing numbers unchanged.
    toRetornoOutrasOcorrencias
};

} // namespace boleto
