// Ravessa: the head two lines lower, item columns that make room for IPI, a subtotal block
// for promotional discounts, freight with retained ICMS or the ICMS summary corrected for
// freight, and legal texts by the company's line of business.
#include "mirror/fluxo_impressao.h"
#include "mirror/impressao_espelho.h"
#include "mirror/rotinas.h"
#include "mirror/rotinas_sessao.h"

#include <algorithm>

namespace quadrel::espelho {

namespace {

constexpr int UltimaLinhaCorpo = 42;

// Start columns of the item fields that move when the IPI columns are printed; the product code
// and the description stay at 5 and 15 in both cases.
struct ColunasRavessa {
    int ncm, peso, situacao, unidade, quantidade, unitario, total, aliquotaIcms, aliquotaIpi, valorIpi;
};
// The two zeros are not used as columns, because escreveItens writes the IPI fields only together
// with ComIpi.
constexpr ColunasRavessa SemIpi{60, 77, 92, 97, 105, 121, 147, 159, 0, 0};
// The fields lie close together here: the unit takes 92 to 94 and the quantity starts at 95. A
// change of a column or of a width in escreveItens has to keep them apart.
constexpr ColunasRavessa ComIpi{60, 70, 86, 92, 95, 103, 127, 142, 148, 154};

// Q_Parametros must be open before this call, since it decides whether the fiscal seal line is
// printed.
void escreveCabecalho(TF_Espelho_Nota_Saida& janela, Grade& g, const Linha& nf)
{
    g.texto(6, 5, nf.texto("EMPRESA"), FonteExpandida);
    g.texto(7, 5, nf.texto("EMDERECO"));
    g.figura(7, 148, fmt("000000", double(qRound64(nf.numero("NOTA_SAIDA")))), FonteExpandida);
    g.texto(8, 5, nf.texto("CIDADE"));
    g.texto(9, 5, nf.texto("CNPJ"));
    g.texto(10, 5, nf.texto("INSCRICAO_ESTADUAL"));
    g.texto(14, 5, primeiros(nf.texto("DESCRICAO_NATUREZA_OPERACAO"), 40), Fonte17);
    g.texto(14, 48, nf.texto("CODIGO_NATUREZA_OPERACAO"));
    g.texto(17, 5, nf.texto("NOME_CLIENTE"));
    g.figura(17, 115, documentoCliente(nf));
    g.texto(17, 150, nf.texto("DATA_EMISSAO"));
    g.texto(19, 5, nf.texto("ENDERECO_CLIENTE"));
    g.texto(19, 85, nf.texto("BAIRRO_CLIENTE"));
    g.texto(19, 128, nf.texto("CEP_CLIENTE"));
    g.texto(19, 150, nf.texto("DATA_SAIDA"));
    g.texto(21, 5, nf.texto("CIDADE_CLIENTE"));
    g.texto(21, 70, nf.texto("FONE_CLIENTE"));
    g.texto(21, 98, nf.texto("UF_CLIENTE"));
    g.texto(21, 120, nf.texto("INSCRICAO_ESTADUAL_CLIENTE"));
    if (Linha(janela.Q_Parametros()).numero("utiliza_selo_fiscal") == 1)
        g.texto(24, 9, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + nf.texto("SELO_FISCAL"));
}

// Returns the number of item rows.
int escreveItens(TF_Espelho_Nota_Saida& janela, Grade& g, const Linha& nf, const QString& metodo, int& l)
{
    auto& itens = janela.Q_Item_Nota();
    // The query is closed before its statement and parameter change, and opened again for this
    // invoice.
    itens.Close();
    if (metodo == QLatin1String("METODO_C") || metodo == QLatin1String("METODO_F")) {
        // For these two methods the item query takes over the statement of another query of the
        // window, chosen by ORIGEM; for other methods it keeps the statement it has. The text is
        // held in a QByteArray and put back line by line, as SqlAdd is called once per line.
        const QByteArray texto((nf.texto("ORIGEM") == QLatin1String("A") ? janela.Q_Item_Nota_MetodoC() : janela.Q_Item_Nota_Servico()).SqlText());
        itens.SqlClear();
        for (const QByteArray& linha : texto.split('\n'))
            itens.SqlAdd(linha.constData());
    }
    // Set after the statement is in place, so each statement that can be used here needs a
    // parameter of this name.
    itens.ParamAsFloat("sequencial_nota_saida", nf.numero("sequencial_nota_saida"));
    itens.Open();
    itens.First();
    g.texto(26, 65, QStringLiteral("NCM"));
    const bool ipi = Linha(janela.Q_Parametros()).numero("IMPRIME_IPI_NOTA") == 1;
    const ColunasRavessa& c = ipi ? ComIpi : SemIpi;
    // l goes back to the caller as the line after the last item: 28 without items, 31 after three.
    l = 28;
    int quantidade = 0;
    const Linha it(itens);
    for (; !itens.Eof(); itens.Next()) {
        confereLinhaDoCorpo(nf, l, UltimaLinhaCorpo);
        g.alinhada(l, 5, 7, PadLeft(fmt("#######", it.numero("CODIGO_PRODUTO")), 7));
        g.texto(l, 15, primeiros(it.texto("DESCRICAO"), 40));
        g.alinhada(l, c.ncm, 8, PadLeft(it.texto("NCM"), 8));
        g.alinhada(l, c.peso, 12, PadLeft(fmt("#,###,###0.000", it.numero("PESO_LIQUIDO")), 12));
        g.texto(l, c.situacao, it.texto("CODIGO_SITUACAO_TRIBUTARIA"));
        g.texto(l, c.unidade, primeiros(it.texto("CODIGO_UNIDADE_MEDIDA"), 3));
        g.alinhada(l, c.quantidade, 7, PadLeft(fmt("00#.###", it.numero("QUANTIDADE")), 7));
        g.alinhada(l, c.unitario, 10, PadLeft(dinheiro(it.numero("VALOR_UNITARIO")), 10));
        g.alinhada(l, c.total, 10, PadLeft(dinheiro(it.numero("TOTAL_ITEM")), 10));
        g.figura(l, c.aliquotaIcms, fmt("##0.00", it.numero("ALIQUOTA_ICMS")));
        if (ipi) {
            g.figura(l, c.aliquotaIpi, fmt("##0.00", it.numero("ALIQUOTA_IPI")));
            g.alinhada(l, c.valorIpi, 8, AlinhaDireita(fmt("##0.00", it.numero("VALOR_IPI")), 8));
        }
        ++l;
        ++quantidade;
    }
    return quantidade;
}

// The form has fixed places for the block and the observations by the number of items, but
// none for exactly ten items: then the block starts on the line after the items, and the
// observations on the line after the block or, without a block, after the items.
// The fixed places lie above the last items of eight, nine and more than ten items; the block
// and the observations never start above the line after the items, which they would print over.
constexpr int ItensSemLugar = 10;

int linhaDoDesconto(int itens, int linhaAposItens)
{
    if (itens == ItensSemLugar)
        return linhaAposItens;
    return std::max(itens < 10 ? 35 : itens <= 12 ? 36 : 37, linhaAposItens);
}

// Gives only the form's fixed line. The caller still compares it with the lines already used, and
// does not ask for ten items.
int linhaDasObservacoes(int itens)
{
    return itens < 10 ? 39 : itens <= 12 ? 40 : 41;
}

// l comes in as the next free line and moves on with each line printed. The invoice's own text
// goes first, then the rows of Q_Observacao.
void escreveObservacoes(TF_Espelho_Nota_Saida& janela, Grade& g, const Linha& nf, int& l)
{
    abreObservacoes(janela);
    // Each pair is a start and a length. A start beyond the end of the text gives an empty piece,
    // which is skipped, so 200 characters cut by 150 take two lines, of 150 and 50 characters.
    auto imprime = [&](const QString& texto, std::initializer_list<std::pair<int, int>> pedacos) {
        for (auto [inicio, tamanho] : pedacos) {
            const QString pedaco = texto.mid(inicio, tamanho);
            if (pedaco.isEmpty())
                continue;
            confereLinhaDoCorpo(nf, l, UltimaLinhaCorpo);
            g.texto(l, 9, pedaco);
            ++l;
        }
    };
    // Consecutive pieces of one line each: nothing is printed twice.
    if (!nf.nulo("Observacoes_Corpo"))
        imprime(JuntaLinhas(nf.texto("OBSERVACOES_CORPO")), {{0, 150}, {150, 150}, {300, 150}});
    auto& observacoes = janela.Q_Observacao();
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next())
        imprime(JuntaLinhas(Linha(observacoes).texto("observacao")), {{0, 139}, {139, 139}, {278, 139}});
}

// The summary's rows and its freight line go down from line 58 to the line before the closing
// texts (the order's texts or the legal texts of the line of business, from line 62), or to the
// page's last line when the invoice has none.
constexpr int PrimeiraLinhaFinal = 62;

void escreveFreteOuResumo(TF_Espelho_Nota_Saida& janela, Grade& g, const Linha& nf, double frete, bool textosFinais)
{
    const Linha parametros(janela.Q_Parametros());
    const Linha freteNota(janela.Q_Frete());
    const double pb = parametros.numero("PERCENTUAL_BASE");
    const bool imprimeFrete = parametros.numero("imprime_frete_nota") == 1;
    const double aliquotaFrete = freteNota.numero("ALIQUOTA_ICMS");
    if (pb != 0) {
        // A negative percentage, or freight that is not to be printed, leaves the area empty: the
        // summary is not written in its place.
        if (!(pb > 0 && imprimeFrete))
            return;
        g.texto(57, 10, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
        int l = 58;
        g.legendaEAlinhada(58, 10, QStringLiteral("VALOR DA PRESTACAO R$        "), 12, AlinhaDireita(quantia(frete), 12));
        const Linha empresa(janela.Q_PesquisaEmpresa());
        // The retention lines appear only when the company's state differs from the invoice's.
        // With a percentage of 80, freight of 1000 and a rate of 12, the base is 800 and the ICMS
        // to retain 96.
        if (empresa.texto("uf_empresa") != empresa.texto("uf_nota")) {
            g.legendaEAlinhada(59, 10, QStringLiteral("BASE DE CALCULO    R$        "), 12, AlinhaDireita(quantia(pb * frete / 100), 12));
            g.legendaEAlinhada(60, 10, QStringLiteral("ICMS A SER RETIDO  R$        "), 12,
                               AlinhaDireita(quantia(pb * frete / 100 * aliquotaFrete / 100), 12));
            l = 60;
        }
        // l was the last line written, 58 or 60, so this text goes to 59 or 61 and stays above the
        // closing texts at 62.
        ++l;
        const bool fob = Linha(janela.DadosFrete()).texto("tipo_frete") == QLatin1String("F");
        g.texto(l, 10, fob ? QStringLiteral(" ") : QStringLiteral("RESPONSAVEL PELO ICMS - RAVESSA INDUSTRIA DE ALIMENTOS LTDA"));
        return;
    }

    g.texto(57, 10, QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
    int l = 57;
    auto& resumo = janela.Q_Resumo();
    resumo.Close();
    resumo.ParamAsFloat("Sequencial_nota_saida", nf.numero("sequencial_nota_saida"));
    resumo.Open();
    const double serosa = nf.numero("categoria_serosa");
    // Which setting decides depends on categoria_serosa: when it is 1, the rows are corrected if
    // CALCULA_ICMS_SOBRE_FRETE is not 0; otherwise they are corrected if the freight is printed.
    const bool semCorrecao = (!imprimeFrete && serosa != 1) || (nf.numero("CALCULA_ICMS_SOBRE_FRETE") == 0 && serosa == 1);
    const int ultimaLinhaLivre = textosFinais ? PrimeiraLinhaFinal - 1 : janela.RDprint().TamanhoQteLinhas();
    const Linha r(resumo);
    for (resumo.First(); !resumo.Eof(); resumo.Next()) {
        ++l;
        confereLinhaDoResumo(nf, l, ultimaLinhaLivre);
        double base = r.numero("BASE_CALCULO");
        double imposto = r.numero("IMPOSTO_DEBITADO");
        if (!semCorrecao) {
            // Takes the freight out of the products' figures: a base of 1000 and a tax of 120,
            // with freight of 100 at 12 percent, become 900 and 108.
            base -= frete;
            imposto -= aliquotaFrete * frete / 100;
        }
        g.alinhada(l, 10, 7, AlinhaDireita(r.texto("CODIGO_NATUREZA_OPERACAO"), 7));
        g.alinhada(l, 19, 12, AlinhaDireita(quantia(base), 12));
        g.alinhada(l, 57, 12, AlinhaDireita(quantia(imposto), 12));
        g.texto(l, 32, AlinhaEsquerda(r.texto("OBSERVACAO"), 22));
        g.figura(l, 74, fmt("##0.00", r.numero("Aliquota")));
    }
    // This condition holds whenever the rows were corrected, so the freight taken out of them is
    // shown here on a line of its own.
    if (imprimeFrete || serosa == 1) {
        ++l;
        confereLinhaDoResumo(nf, l, ultimaLinhaLivre);
        g.texto(l, 10, QStringLiteral("Base Cálculo FRETE:"));
        g.alinhada(l, 30, 9, AlinhaDireita(fmt("##,##0.00", frete), 9));
        g.texto(l, 42, QStringLiteral("Valor ICMS Frete:"));
        g.alinhada(l, 58, 9, AlinhaDireita(fmt("##,##0.00", aliquotaFrete * frete / 100), 9));
        g.texto(l, 67, QStringLiteral(" Aliq:"));
        g.figura(l, 74, fmt("##0.00", aliquotaFrete));
    }
}

// Writes one invoice on one page. The line counter l passes from the items to the discount block
// and on to the observations, while the totals and what follows them have fixed lines.
void escreveNota(TF_Espelho_Nota_Saida& janela, const QString& metodo)
{
    Grade g(janela.RDprint());
    const Linha nf(janela.Q_Imprime_Nota());
    // The parameters of the current company, whatever the host left open.
    abreParametros(janela);
    escreveCabecalho(janela, g, nf);

    int l = 0;
    // escreveItens sets l to the line after the items, from which the block and the observations
    // find their place.
    const int itens = escreveItens(janela, g, nf, metodo, l);
    const Linha it(janela.Q_Item_Nota());

    const double promocional = nf.numero("DESCONTO_PROMOCIONAL");
    if (promocional > 0) {
        const int d = linhaDoDesconto(itens, l);
        // The block takes four lines, d to d + 3, and is checked as a whole before its first
        // write. With eleven items d is 39 and the block ends on 42; with twelve it would end on
        // 43.
        confereLinhaDoCorpo(nf, d + 3, UltimaLinhaCorpo);
        g.texto(d, 121, QStringLiteral("SUBTOTAL.........: "));
        g.alinhada(d, 147, 10, PadLeft(dinheiro(it.numero("TOTAL_PRODUTOS")), 10));
        g.texto(d + 1, 121, QStringLiteral("DESCONTO (") + fmt("##0.00", promocional) + QStringLiteral("%) :"));
        // 5 percent of a subtotal of 1000 gives 50. The total two lines below is the invoice's
        // valor_total, not the difference of these two amounts.
        g.alinhada(d + 1, 147, 10, PadLeft(dinheiro(it.numero("TOTAL_PRODUTOS") * promocional / 100), 10));
        g.texto(d + 2, 147, QStringLiteral("................. "));
        g.texto(d + 3, 121, QStringLiteral("VALOR TOTAL......: "));
        g.alinhada(d + 3, 147, 10, PadLeft(dinheiro(nf.numero("valor_total")), 10));
        l = d + 3;
    }
    // Observations start on the form's line for them, below any item or block line; ten items
    // have no such line, and the observations go on below the items or the block.
    if (promocional > 0)
        ++l;
    // Five items and a block leave l at 39, which is also the form's line. Ten items skip this
    // step: their block takes 38 to 41 and the observations start on 42, or on 38 without a block.
    if (itens != ItensSemLugar)
        l = std::max(l, linhaDasObservacoes(itens));
    escreveObservacoes(janela, g, nf, l);

    abreParametros(janela);
    abreFrete(janela);
    auto& peso = janela.Q_PesoNota();
    peso.Close();
    peso.ParamAsFloat("sequencial_nota_saida", nf.numero("Sequencial_nota_saida"));
    peso.Open();
    // Opened before escreveFreteOuResumo, which compares uf_empresa with uf_nota from this query.
    auto& empresa = janela.Q_PesquisaEmpresa();
    empresa.Close();
    empresa.ParamAsFloat("codigo_empresa", nf.numero("Codigo_Empresa"));
    empresa.ParamAsFloat("sequencial_nota_saida", nf.numero("sequencial_nota_saida"));
    empresa.Open();
    const double frete = nf.numero("frete");
    auto& farinha = janela.Q_Nota_Farinha();
    farinha.Close();
    farinha.ParamAsFloat("sequencial_nota_saida", nf.numero("sequencial_nota_saida"));
    farinha.Open();

    const bool ipi = Linha(janela.Q_Parametros()).numero("IMPRIME_IPI_NOTA") == 1;
    // The middle column of both totals lines moves left when the IPI columns are in use.
    const int colunaIpi = ipi ? 116 : 120;
    const QString ramo = RamoAtividadeEmpresa(nf.numero("codigo_empresa"));
    const bool sabao = ramo == QLatin1String("SOAP");
    if (!nf.nulo("observacoes"))
        g.texto(43, 45, nf.texto("observacoes"));
    // With a substitution base, and outside the "SOAP" line of business, the invoice's own ICMS
    // base and amount are both shown as "0,00".
    const bool substituicao = nf.numero("BASE_ICMS_SUBSTITUICAO") > 0 && !sabao;
    g.figura(45, 26, substituicao ? QStringLiteral("0,00") : dinheiro(nf.numero("BASE_ICMS")));
    // The amount is also "0,00" when destaca_icms is not 1, though the base beside it may still be
    // printed.
    g.figura(45, 60, substituicao || nf.numero("destaca_icms") != 1 ? QStringLiteral("0,00") : dinheiro(nf.numero("IMPOSTO_ICMS")));
    g.figura(45, 85, dinheiro(nf.numero("BASE_ICMS_SUBSTITUICAO")));
    g.figura(45, colunaIpi, dinheiro(nf.numero("IMPOSTO_ICMS_SUBSTITUICAO")));
    g.figura(45, 148, dinheiro(nf.numero("total_produtos")));
    g.figura(47, 26, nf.numero("categoria_serosa") == 1 ? dinheiro(frete) : QStringLiteral("0,00"));
    g.figura(47, 60, QStringLiteral("0,00"));
    g.figura(47, 85, dinheiro(nf.numero("despesas_acessorias")));
    g.figura(47, colunaIpi, dinheiro(nf.numero("VALOR_TOTAL_IPI")));
    g.figura(47, 148, dinheiro(nf.numero("valor_total")));
    g.texto(50, 9, nf.texto("razao_social_transportadora"));
    g.texto(50, 94, nf.texto("tipo_frete"));
    g.texto(50, 103, nf.texto("PLACA_VEICULO"), Fonte12);
    g.figura(50, 138, nf.texto("cgc_transportadora"));
    g.texto(52, 9, nf.texto("endereco_transportadora"));
    g.texto(52, 79, nf.texto("cidade_transportadora"));
    g.texto(52, 124, nf.texto("uf_transportadora"));
    g.texto(52, 138, nf.texto("inscricao_estadual_transp"));
    g.figura(54, 20, nf.texto("quantidade_volumes"));
    const QString especie = nf.texto("especie_volumes");
    g.texto(54, 34, especie.trimmed().isEmpty() ? QStringLiteral("DIVERSOS") : especie);
    g.figura(54, 130, fmt("###0.000", nf.numero("peso_bruto")));
    const double pesoNota = Linha(peso).numero("peso_liquido");
    // The weight from Q_PesoNota takes precedence; the invoice's own is used when that one is zero
    // or negative.
    g.figura(54, 148, fmt("###0.000", pesoNota > 0 ? pesoNota : nf.numero("peso_liquido")));

    const bool pedido = nf.texto("ORIGEM") == QLatin1String("A");
    // The last argument repeats the conditions under which lines from 62 on are written below.
    // Keep them in step, or the summary could run into those texts.
    escreveFreteOuResumo(janela, g, nf, frete, pedido || sabao);

    // l is the line before the next closing text. Without an order the legal texts take 62 to 64;
    // after the order's texts they take 67 to 69.
    l = PrimeiraLinhaFinal - 1;
    if (pedido) {
        g.texto(62, 10, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
        g.texto(63, 10, QStringLiteral("Pedido ") + nf.texto("DADOS_PEDIDO"));
        g.texto(64, 10, QStringLiteral("Romaneio ") + nf.texto("SEQUENCIAL_ROMANEIO"));
        g.texto(65, 30, QStringLiteral("Vencimento ") + nf.texto("DATAS_VENCIMENTO"));
        g.texto(66, 10, QStringLiteral("Representante ") + nf.texto("REPRESENTANTE_FANTASIA"));
        l = 66;  // the legal texts go below the representative
    }
    if (sabao) {
        g.texto(l + 1, 10, QStringLiteral("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"));
        g.texto(l + 2, 10, QStringLiteral("COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278"));
        g.texto(l + 3, 10, QStringLiteral("DO RICMS."));
    }
    // Up to here the page exists only in g, and this call prints it.
    g.conclui();
}

} // namespace

void ImprimeEspelhoRavessa(TF_Espelho_Nota_Saida*& janela)
{
    // Read once, before the first invoice, so every invoice of the run uses the same method.
    const QString metodo = ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    imprimeNotasSelecionadas(*janela, std::nullopt, [&] { escreveNota(*janela, metodo); });
}

} // namespace quadrel::espelho
