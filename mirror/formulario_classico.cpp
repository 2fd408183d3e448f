/*
 * Writes one invoice on a pre-printed form whose positions come from a FormularioClassico table,
 * so one routine serves three forms. The header cells go first, then the body grows downward from
 * the first item line through items, discounts and observations, checked against the form's last
 * body line. Totals, ICMS summary, fiscal prices and order texts follow at fixed places. The steps
 * share the window's queries and depend on where each was left: discounts and freight read the
 * last item row, so the fiscal-price pass, which rewinds the items, has to come after them. The
 * Pradomar table starts as a copy of the Cordalis one, and the Tesqui table as a copy of
 * Pradomar's.
 */
#include "mirror/formulario_classico.h"

#include "mirror/fluxo_impressao.h"
#include "mirror/rotinas.h"
#include "mirror/rotinas_sessao.h"
#include "mirror/texto_multilinha.h"

namespace quadrel::espelho {

namespace {

constexpr int Exp = FonteExpandida;

// "0,00" when the company does not print freight on the invoice and the freight is not
// the issuer's; the invoice's freight otherwise.
QString valorFrete(TF_Espelho_Nota_Saida& janela, const Linha& nf)
{
    // Reads Q_Parametros and Q_Frete, and a closed query throws, so a Valor::Frete cell can stand
    // only in a table written after both are opened. A null imprime_frete_nota reads as 0 and
    // counts as not printing freight.
    const bool semFrete = Linha(janela.Q_Parametros()).numero("imprime_frete_nota") == 0
        && Linha(janela.Q_Frete()).texto("tipo_frete") != QLatin1String("1");
    return semFrete ? QStringLiteral("0,00") : dinheiro(nf.numero("frete"));
}

// The cells of a table, each as a text or a figure; every value keeps to its space up to the
// next value of its line. A code that identifies something (a document) is a figure: a cut
// code would read as another one.
void escreveCelulas(TF_Espelho_Nota_Saida& janela, Grade& grade, const Linha& nf, const std::vector<Celula>& celulas)
{
    // Documento, Frete and Zero take their value from elsewhere and ignore c.campo, which is why
    // their table entries carry nullptr; the other kinds need a column name there.
    for (const Celula& c : celulas) {
        switch (c.valor) {
        case Valor::Campo: grade.texto(c.linha, c.coluna, nf.texto(c.campo), c.fonte); break;
        case Valor::Codigo: grade.figura(c.linha, c.coluna, nf.texto(c.campo), c.fonte); break;
        case Valor::Documento: grade.figura(c.linha, c.coluna, documentoCliente(nf), c.fonte); break;
        case Valor::Dinheiro: grade.figura(c.linha, c.coluna, dinheiro(nf.numero(c.campo)), c.fonte); break;
        case Valor::Peso: grade.figura(c.linha, c.coluna, fmt("###.00", nf.numero(c.campo)), c.fonte); break;
        // Rounded to a whole number first, so the six-digit mask receives no fraction: 1234 prints
        // as 001234.
        case Valor::Numero: grade.figura(c.linha, c.coluna, fmt("000000", double(qRound64(nf.numero(c.campo)))), c.fonte); break;
        case Valor::Frete: grade.figura(c.linha, c.coluna, valorFrete(janela, nf), c.fonte); break;
        case Valor::Zero: grade.figura(c.linha, c.coluna, QStringLiteral("0,00"), c.fonte); break;
        case Valor::Volumes:
            // A zero or null quantity leaves the cell blank instead of printing 0.
            if (nf.numero(c.campo) != 0)
                grade.figura(c.linha, c.coluna, nf.texto(c.campo), c.fonte);
            break;
        }
    }
}

// Writes one item row on a single line, with the columns taken from the form. Figures are padded
// on the left to the width given to alinhada, so that they line up on the right; the two widths in
// each call have to stay equal.
void escreveProduto(Grade& grade, const Linha& it, const FormularioClassico& f, int linha)
{
    const ColunasItem& c = f.item;
    grade.alinhada(linha, c.codigo, 7, PadLeft(fmt("#######", it.numero("CODIGO_PRODUTO")), 7));
    grade.texto(linha, c.descricao, primeiros(it.texto("DESCRICAO"), 40));
    // A zero quantity leaves its column empty, while the prices and the total of the row are still
    // written.
    if (it.numero("QUANTIDADE") != 0)
        grade.alinhada(linha, c.quantidade, 7, PadLeft(fmt("00#.###", it.numero("QUANTIDADE")), 7));
    grade.texto(linha, c.classificacao, primeiros(it.texto("CODIGO_CLASSIFICACAO"), 5));
    grade.texto(linha, c.situacao, it.texto("CODIGO_SITUACAO_TRIBUTARIA"));
    grade.texto(linha, c.unidade, primeiros(it.texto("CODIGO_UNIDADE_MEDIDA"), 3));
    // The test is against the word NULL as text. A field that is really null reads as the empty
    // text, so it passes the test and the weight column gets the quantity; only the word itself,
    // or a form without the flag, leads to PESO_LIQUIDO.
    if (f.pesoPelaUnidadeFaturada && it.texto("CODIGO_UNIDADE_MEDIDA_FATURAM") != QLatin1String("NULL"))
        grade.alinhada(linha, c.peso, 7, PadLeft(fmt("00#.###", it.numero("QUANTIDADE")), 7));
    else
        grade.alinhada(linha, c.peso, 7, PadLeft(fmt("#####.00", it.numero("PESO_LIQUIDO")), 7));
    grade.alinhada(linha, c.unitario, 10, PadLeft(dinheiro(it.numero("VALOR_UNITARIO")), 10));
    grade.alinhada(linha, c.total, 10, PadLeft(dinheiro(it.numero("TOTAL_ITEM")), 10));
    grade.figura(linha, c.aliquota, fmt("#0.0", it.numero("ALIQUOTA_ICMS")));
}

// Fills the area under the totals: the ICMS summary on the right from column 85, the fiscal prices
// on the left from column 10. Q_Parametros must already be open. The item query is rewound and run
// through again, so whatever needs its last row has to be done before or after this pass, not
// within it.
void escreveResumoEPauta(TF_Espelho_Nota_Saida& janela, Grade& grade, const Linha& nf, const FormularioClassico& f)
{
    const int base = f.linhaResumo;
    // A percentage other than zero suppresses the summary alone; the fiscal prices below are
    // written in both cases.
    if (Linha(janela.Q_Parametros()).numero("PERCENTUAL_BASE") == 0) {
        grade.texto(base, 85, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
        int l = base;
        auto& resumo = janela.Q_Resumo();
        resumo.Close();
        resumo.ParamAsFloat("Sequencial_nota_saida", nf.numero("sequencial_nota_saida"));
        resumo.Open();
        // The view reads whatever row is current at each call, so one object made before the loop
        // serves every row.
        const Linha r(resumo);
        // The rows run down the right half of the form, beside the fiscal prices and the
        // order's texts, as far as the page's last line.
        const int ultimaLinha = janela.RDprint().TamanhoQteLinhas();
        for (resumo.First(); !resumo.Eof(); resumo.Next()) {
            ++l;
            confereLinhaDoResumo(nf, l, ultimaLinha);
            grade.alinhada(l, 86, 7, AlinhaDireita(r.texto("CODIGO_NATUREZA_OPERACAO"), 7));
            grade.alinhada(l, 95, 12, AlinhaDireita(quantia(r.numero("BASE_CALCULO")), 12));
            grade.texto(l, 108, AlinhaEsquerda(r.texto("OBSERVACAO"), 22));
            grade.alinhada(l, 133, 12, AlinhaDireita(quantia(r.numero("IMPOSTO_DEBITADO")), 12));
            grade.figura(l, 150, fmt("##0.00", r.numero("Aliquota")));
        }
    }

    // Products sold below their fiscal price, four a column in three columns.
    int l = base;
    // k counts the products found below their fiscal price, while l is the line last written in
    // the current column and equals base when a column is about to start.
    int k = 0;
    int colunaProduto = 10;
    int colunaPreco = 19;
    bool legenda = false;
    // The table number is read once for the invoice; the price is then looked up with one query
    // for each item row.
    const double tabela = tabelaPauta();
    auto& itens = janela.Q_Item_Nota();
    const Linha it(itens);
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const auto preco = precoPauta(it.numero("Sequencial_Produto"), tabela);
        // Only a fiscal price above the unit price is listed: 10.00 against 9.50 is, 10.00 against
        // 10.00 is not. A product without a fiscal price is passed over.
        if (!preco || *preco <= it.numero("VALOR_UNITARIO"))
            continue;
        ++k;
        // l goes back to base after each fourth row, so it is below base + 4 whenever this is
        // reached and the limit of 12 is what ends the list. Further products are still counted
        // but not written.
        if (l < base + 4 && k <= 12) {
            ++l;
            // True for the first product of each column, which needs its own heading on the base
            // line. The legend above it is written once, and not at all when no product qualifies.
            if (l - 1 == base) {
                if (!legenda) {
                    grade.texto(base - 1, 10, QStringLiteral("Pauta Fiscal:"));
                    legenda = true;
                }
                grade.texto(base, colunaProduto, QStringLiteral("Produto   Valor Pauta"));
            }
            grade.alinhada(l, colunaProduto, 7, AlinhaDireita(it.texto("CODIGO_PRODUTO"), 7));
            grade.alinhada(l, colunaPreco, 12, AlinhaDireita(quantia(*preco), 12));
            // After the fourth row the next column starts 24 further right: products 1 to 4 stand
            // at column 10, 5 to 8 at 34 and 9 to 12 at 58. The last price field begins at 67 and
            // is 12 wide, so it ends before the summary at 85.
            if (l + 1 > base + 4) {
                l = base;
                colunaProduto += 24;
                colunaPreco += 24;
            }
        }
    }
}

void escrevePedido(Grade& grade, const Linha& nf, const FormularioClassico& f)
{
    grade.texto(f.linhaPedido, 10, QStringLiteral("Pedido ") + nf.texto("DADOS_PEDIDO"));
    grade.texto(f.linhaRomaneio, 10, QStringLiteral("Romaneio ") + nf.texto("SEQUENCIAL_ROMANEIO"));
    grade.texto(f.linhaVencimento, 30, QStringLiteral("Vencimento ") + nf.texto("DATAS_VENCIMENTO"));
    grade.texto(f.linhaRepresentante, 10, QStringLiteral("Representante ") + nf.texto("REPRESENTANTE_FANTASIA"));
    // Without a driver the line stays empty, label included. The limit of 80 counts the label's 11
    // characters, which leaves 69 for the name.
    if (const auto motorista = nomeMotorista(nf.numero("SEQUENCIAL_ROMANEIO")))
        grade.texto(f.linhaMotorista, 10, primeiros(QStringLiteral("Motorista: ") + *motorista, 80));
}

} // namespace

// Expects Q_Imprime_Nota open on the invoice to print, as imprimeNotasSelecionadas leaves it when
// it calls the layout. An exception from any step goes up to that flow, which drops the pages of
// this invoice.
void escreveNotaClassica(TF_Espelho_Nota_Saida& janela, const FormularioClassico& f)
{
    Grade grade(janela.RDprint());
    const Linha nf(janela.Q_Imprime_Nota());
    escreveCelulas(janela, grade, nf, f.cabecalho);

    // Items
    abreItens(janela);
    auto& itens = janela.Q_Item_Nota();
    const Linha it(itens);
    // l is the form line to write next, and corpo counts the body lines written. They drift apart
    // because the blank lines skipped between blocks move l but not corpo.
    int l = f.primeiraLinhaItens;
    int corpo = 0;
    for (; !itens.Eof(); itens.Next()) {
        confereLinhaDoCorpo(nf, l, f.ultimaLinhaCorpo);
        // On forms with note rows, an item without a product code carries a text, a SUFRAMA
        // discount or both. On the others such a row is printed as a product like the rest.
        if (f.linhasDeNota && it.nulo("codigo_produto")) {
            if (!it.nulo("observacoes_corpo"))
                ImprimeTextoMultilinha(grade, nf, it.texto("observacoes_corpo"), f.colunaObservacao, l, corpo, f.ultimaLinhaCorpo);
            if (it.numero("DESCONTO_SUFRAMA") != 0)
                grade.alinhada(l, 140, 10, AlinhaDireita(dinheiro(it.numero("DESCONTO_SUFRAMA")), 10));
        } else {
            escreveProduto(grade, it, f, l);
        }
        ++l;
        ++corpo;
    }

    // Discounts on the products' total of the last item row
    for (const char* desconto : {"DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO"}) {
        // Both rates apply to the same full total, not one after the other: 2.5 on 1,000.00 gives
        // 25.00 whatever the other rate is. The total is still readable after the loop because the
        // item query keeps its last row current at the end.
        const double taxa = nf.numero(desconto);
        if (taxa > 0) {
            ++l;
            ++corpo;
            confereLinhaDoCorpo(nf, l, f.ultimaLinhaCorpo);
            grade.texto(l, 9, QStringLiteral("DESCONTO (") + fmt("##0.00", taxa) + QStringLiteral("%) :"));
            grade.alinhada(l, 135, 10, PadLeft(dinheiro(it.numero("TOTAL_PRODUTOS") * taxa / 100), 10));
        }
    }
    // Goes to the line under the last discount or, when there was none, leaves one blank line
    // after the items.
    ++l;

    // Observations: the invoice's own text in pieces, then the observation rows
    abreObservacoes(janela);
    if (!nf.nulo("Observacoes_Corpo")) {
        const QString texto = nf.texto("OBSERVACOES_CORPO");
        // Up to three pieces of 140 characters, 420 in all: a text of 300 gives 140, 140 and 20.
        // An empty piece is skipped so that it takes no line.
        for (int inicio : {0, 140, 280}) {
            const QString pedaco = texto.mid(inicio, 140);
            if (pedaco.isEmpty())
                continue;
            ImprimeTextoMultilinha(grade, nf, pedaco, f.colunaObservacao, l, corpo, f.ultimaLinhaCorpo);
            ++l;
            ++corpo;
        }
    }
    auto& observacoes = janela.Q_Observacao();
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next()) {
        // Joined before the cut, so the 140-character pieces are counted over the whole text of
        // the row.
        const QString texto = JuntaLinhas(Linha(observacoes).texto("observacao"));
        for (int inicio : {0, 140, 280}) {
            const QString pedaco = texto.mid(inicio, 140);
            if (pedaco.isEmpty())
                continue;
            confereLinhaDoCorpo(nf, l, f.ultimaLinhaCorpo);
            // These rows start at column 9 on each form; colunaObservacao moves only the
            // multi-line texts.
            grade.texto(l, 9, pedaco);
            ++l;
            ++corpo;
        }
    }

    if (f.clausulaFrete) {
        // A short body gets a blank line before the freight clause: with 18 lines written one is
        // skipped, with 19 the clause follows directly, which saves room near the end of the body.
        if (corpo < 19)
            ++l;
        if (nf.numero("FRETE") > 0) {
            ++corpo;
            confereLinhaDoCorpo(nf, l, f.ultimaLinhaCorpo);
            grade.texto(l, 9, QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ")
                                + fmt("#,###,##0.00", nf.numero("FRETE")));
        }
    }

    // Both queries have to be open before the totals are written, because the freight cell reads
    // them. abreFrete also needs the item query on its last row, so it cannot move below the
    // fiscal prices.
    abreParametros(janela);
    abreFrete(janela);
    escreveCelulas(janela, grade, nf, f.totais);

    const bool pedidoDeVenda = nf.texto("ORIGEM") == QLatin1String("A");
    // A customer without a state gets neither the ICMS summary nor the fiscal prices, whereas the
    // order texts below depend on the origin alone.
    if (!nf.texto("UF_CLIENTE").isEmpty() && pedidoDeVenda)
        escreveResumoEPauta(janela, grade, nf, f);
    if (pedidoDeVenda)
        escrevePedido(grade, nf, f);
    // Comes after the last block, so an invoice that fails midway does not get this far.
    grade.conclui();
}

// Built on the first call and kept from then on, so the reference stays valid for callers. Each
// cell gives line, column, font, kind of value and column name. The item columns are positional
// and must follow the order in which ColunasItem declares them. The last body line, 42, lies just
// above the first line of totals, 43; moving one means moving the other. Changes here also reach
// the Pradomar form, and Tesqui wherever it does not set its own value.
const FormularioClassico& formularioCordalis()
{
    static const FormularioClassico f{
        .cabecalho = {{4, 5, Exp, Valor::Campo, "EMPRESA"},
                      {5, 5, 0, Valor::Campo, "EMDERECO"},
                      {5, 148, Exp, Valor::Numero, "NOTA_SAIDA"},
                      {6, 5, 0, Valor::Campo, "CIDADE"},
                      {7, 5, 0, Valor::Campo, "CNPJ"},
                      {8, 5, 0, Valor::Campo, "INSCRICAO_ESTADUAL"},
                      {11, 5, Fonte17, Valor::Campo, "DESCRICAO_NATUREZA_OPERACAO"},
                      {11, 48, 0, Valor::Campo, "CODIGO_NATUREZA_OPERACAO"},
                      {13, 5, 0, Valor::Campo, "NOME_CLIENTE"},
                      {13, 115, 0, Valor::Documento, nullptr},
                      {13, 150, 0, Valor::Campo, "DATA_EMISSAO"},
                      {15, 5, 0, Valor::Campo, "ENDERECO_CLIENTE"},
                      {15, 85, 0, Valor::Campo, "BAIRRO_CLIENTE"},
                      {15, 128, 0, Valor::Campo, "CEP_CLIENTE"},
                      {15, 150, 0, Valor::Campo, "DATA_SAIDA"},
                      {17, 5, 0, Valor::Campo, "CIDADE_CLIENTE"},
                      {17, 70, 0, Valor::Campo, "FONE_CLIENTE"},
                      {17, 98, 0, Valor::Campo, "UF_CLIENTE"},
                      {17, 120, 0, Valor::Campo, "INSCRICAO_ESTADUAL_CLIENTE"}},
        .primeiraLinhaItens = 21,
        .item = {5, 15, 60, 70, 76, 84, 97, 113, 135, 149},
        .linhasDeNota = true,
        .pesoPelaUnidadeFaturada = true,
        .colunaObservacao = 9,
        .clausulaFrete = true,
        .ultimaLinhaCorpo = 42,
        .totais = {{43, 26, 0, Valor::Dinheiro, "BASE_ICMS"},
                   {43, 60, 0, Valor::Dinheiro, "IMPOSTO_ICMS"},
                   {43, 85, 0, Valor::Dinheiro, "BASE_ICMS_SUBSTITUICAO"},
                   {43, 120, 0, Valor::Dinheiro, "IMPOSTO_ICMS_SUBSTITUICAO"},
                   {43, 148, 0, Valor::Dinheiro, "total_produtos"},
                   {45, 26, 0, Valor::Frete, nullptr},
                   {45, 60, 0, Valor::Zero, nullptr},
                   {45, 85, 0, Valor::Dinheiro, "despesas_acessorias"},
                   {45, 120, 0, Valor::Dinheiro, "VALOR_TOTAL_IPI"},
                   {45, 148, 0, Valor::Dinheiro, "valor_total"},
                   {48, 9, 0, Valor::Campo, "razao_social_transportadora"},
                   {48, 94, 0, Valor::Campo, "tipo_frete"},
                   {48, 103, Fonte12, Valor::Campo, "PLACA_VEICULO"},
                   {48, 138, 0, Valor::Codigo, "cgc_transportadora"},
                   {50, 9, 0, Valor::Campo, "endereco_transportadora"},
                   {50, 79, 0, Valor::Campo, "cidade_transportadora"},
                   {50, 124, 0, Valor::Campo, "uf_transportadora"},
                   {50, 138, 0, Valor::Campo, "inscricao_estadual_transp"},
                   {52, 20, 0, Valor::Volumes, "quantidade_volumes"},
                   {52, 34, 0, Valor::Campo, "especie_volumes"},
                   {52, 65, 0, Valor::Campo, "marca"},
                   {52, 130, 0, Valor::Peso, "peso_bruto"},
                   {52, 148, 0, Valor::Peso, "peso_liquido"}},
        .linhaResumo = 54,
        .linhaPedido = 59,
        .linhaRomaneio = 60,
        .linhaVencimento = 60,
        .linhaRepresentante = 61,
        .linhaMotorista = 62,
    };
    return f;
}

const FormularioClassico& formularioPradomar()
{
    static const FormularioClassico f = [] {
        // A copy, so the changes below leave the Cordalis table as it is.
        FormularioClassico p = formularioCordalis();
        p.linhasDeNota = false;
        // With this off, the weight column shows PESO_LIQUIDO whatever the billing unit.
        p.pesoPelaUnidadeFaturada = false;
        p.colunaObservacao = 22;
        // Drops only the sentence in the body; the freight cell among the totals remains.
        p.clausulaFrete = false;
        return p;
    }();
    return f;
}

const FormularioClassico& formularioTesqui()
{
    static const FormularioClassico f = [] {
        // Starting from Pradomar brings along its switches and the observation column 22; only
        // positions are set below.
        FormularioClassico t = formularioPradomar();
        // The assignment replaces the whole table instead of merging, so cells not repeated here,
        // such as EMPRESA and CNPJ, are not printed on this form.
        t.cabecalho = {{1, 127, Exp, Valor::Numero, "NOTA_SAIDA"},
                       {11, 12, Fonte17, Valor::Campo, "DESCRICAO_NATUREZA_OPERACAO"},
                       {11, 58, 0, Valor::Campo, "CODIGO_NATUREZA_OPERACAO"},
                       {15, 12, 0, Valor::Campo, "NOME_CLIENTE"},
                       {15, 110, 0, Valor::Documento, nullptr},
                       {15, 149, 0, Valor::Campo, "DATA_EMISSAO"},
                       {18, 12, 0, Valor::Campo, "ENDERECO_CLIENTE"},
                       {18, 86, 0, Valor::Campo, "BAIRRO_CLIENTE"},
                       {18, 120, 0, Valor::Campo, "CEP_CLIENTE"},
                       {18, 149, 0, Valor::Campo, "DATA_SAIDA"},
                       {20, 12, 0, Valor::Campo, "CIDADE_CLIENTE"},
                       {20, 66, 0, Valor::Campo, "FONE_CLIENTE"},
                       {20, 97, 0, Valor::Campo, "UF_CLIENTE"},
                       {20, 104, 0, Valor::Campo, "INSCRICAO_ESTADUAL_CLIENTE"}};
        t.primeiraLinhaItens = 31;
        t.item = {11, 20, 79, 86, 91, 99, 109, 124, 145, 157};
        t.ultimaLinhaCorpo = 57;
        t.totais = {{58, 23, 0, Valor::Dinheiro, "BASE_ICMS"},
                    {58, 52, 0, Valor::Dinheiro, "IMPOSTO_ICMS"},
                    {58, 83, 0, Valor::Dinheiro, "BASE_ICMS_SUBSTITUICAO"},
                    {58, 111, 0, Valor::Dinheiro, "IMPOSTO_ICMS_SUBSTITUICAO"},
                    {58, 141, 0, Valor::Dinheiro, "total_produtos"},
                    {61, 23, 0, Valor::Frete, nullptr},
                    {61, 52, 0, Valor::Zero, nullptr},
                    {61, 83, 0, Valor::Dinheiro, "despesas_acessorias"},
                    {61, 111, 0, Valor::Dinheiro, "VALOR_TOTAL_IPI"},
                    {61, 141, 0, Valor::Dinheiro, "valor_total"},
                    {65, 12, 0, Valor::Campo, "razao_social_transportadora"},
                    {65, 101, 0, Valor::Campo, "tipo_frete"},
                    {65, 106, Fonte12, Valor::Campo, "PLACA_VEICULO"},
                    {65, 133, 0, Valor::Codigo, "cgc_transportadora"},
                    {67, 12, 0, Valor::Campo, "endereco_transportadora"},
                    {67, 87, 0, Valor::Campo, "cidade_transportadora"},
                    {67, 127, 0, Valor::Campo, "uf_transportadora"},
                    {67, 133, 0, Valor::Campo, "inscricao_estadual_transp"},
                    {70, 15, 0, Valor::Volumes, "quantidade_volumes"},
                    {70, 25, 0, Valor::Campo, "especie_volumes"},
                    {70, 59, 0, Valor::Campo, "marca"},
                    {70, 120, 0, Valor::Peso, "peso_bruto"},
                    {70, 141, 0, Valor::Peso, "peso_liquido"}};
        t.linhaResumo = 75;
        t.linhaPedido = 80;
        t.linhaRomaneio = 81;
        t.linhaVencimento = 82;
        t.linhaRepresentante = 83;
        t.linhaMotorista = 84;
        return t;
    }();
    return f;
}

} // namespace quadrel::espelho
