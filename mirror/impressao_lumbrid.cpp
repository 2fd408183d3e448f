// Lumbrid: 96 lines of 175 columns at eight lines per inch, twenty item rows a page; a
// longer invoice carries its running total from page to page.
#include "mirror/fluxo_impressao.h"
#include "mirror/impressao_espelho.h"
#include "mirror/rotinas.h"
#include "mirror/rotinas_sessao.h"
#include "platform/db/query.h"
#include "runtime/session_routines.h"

#include <QDateTime>

namespace quadrel::espelho {

namespace {

// Counts rows of the item query, whatever their kind, including one that escreveItem leaves blank.
// Carry lines do not count.
constexpr int ItensPorPagina = 20;

// A carry line: its caption and dot leader in 12 characters per inch from column 8, and the
// running total at `coluna`, padded to `largura`. The leader gives way to the total.
void escreveTransporte(Grade& g, int l, const QString& legenda, int coluna, int largura, const QString& valor)
{
    // "DE TRANSPORTE" and 43 dots make 56 characters, which from column 8 reach column 63 at one
    // character per column and go further in this wider font. The dots can thus run into the total
    // at column 65 or 66, and as a leader they give way to it.
    g.textoComGuia(l, 8, legenda + QString(43, u'.'), u'.', Fonte12);
    g.alinhada(l, coluna, largura, valor, Fonte12);
}

QString cfop(const Linha& nf)
{
    // The dot goes after the first character, so "5102" becomes "5.102". The code is trimmed
    // first, because a leading blank would take the place of that character; an empty code leaves
    // a lone dot.
    const QString codigo = nf.texto("CODIGO_NATUREZA_OPERACAO").trimmed();
    return codigo.left(1) + u'.' + codigo.mid(1, 15);
}

// Lines 11 to 20 of the head, on the first page and on each continuation page.
void escreveCliente(Grade& g, const Linha& nf, bool continuacao)
{
    const bool exterior = nf.texto("tipo_pessoa") == QLatin1String("E");
    QString documento = documentoCliente(nf);
    // For tipo_pessoa "E" a row of zeros replaces the customer's document, with a longer form on
    // the first page than on the continuation pages.
    if (exterior)
        documento = continuacao ? QStringLiteral("00.000.000/0000-00") : QStringLiteral("00.000.000/0000-0        0");
    g.texto(11, 2, primeiros(nf.texto("DESCRICAO_NATUREZA_OPERACAO"), 40));
    g.texto(11, 62, cfop(nf));
    g.texto(15, 2, nf.texto("NOME_CLIENTE"));
    g.figura(15, 110, documento);
    g.texto(15, 151, nf.texto("DATA_EMISSAO"));
    g.texto(17, 2, nf.texto("ENDERECO_CLIENTE"));
    g.texto(17, 90, nf.texto("BAIRRO_CLIENTE"));
    g.texto(17, 130, nf.texto("CEP_CLIENTE"));
    g.texto(17, 151, nf.texto("DATA_SAIDA"));
    g.texto(20, 2, nf.texto("CIDADE_CLIENTE"));
    g.texto(20, 75, nf.texto("FONE_CLIENTE"));
    g.texto(20, 103, nf.texto("UF_CLIENTE"));
    g.texto(20, 115, exterior ? QStringLiteral("ISENTO") : nf.texto("INSCRICAO_ESTADUAL_CLIENTE"));
    // The time is asked for at each call, so the pages of a long invoice may show slightly
    // different times.
    g.texto(20, 152, DataServidor().toQDateTime().toString(QStringLiteral("HH:mm:ss")));
}

// Fills the totals area with asterisks on a page that another one follows; the amounts themselves
// come from escreveTotais on the last page. In the lists below the first element must name
// std::pair, since the type of the bare braces after it is deduced from that one.
void mascaraTotais(Grade& g)
{
    const QString dez(10, u'*');
    const QString vinte(20, u'*');
    for (auto [l, c] : {std::pair{60, 3}, {60, 40}, {60, 77}, {60, 115}, {60, 145}, {63, 3}, {63, 40}, {63, 77}, {63, 115},
                        {63, 145}, {67, 105}, {67, 135}, {69, 135}, {72, 30}, {72, 45}, {72, 75}, {72, 105}, {72, 150}})
        g.texto(l, c, dez);
    for (auto [l, c] : {std::pair{67, 3}, {69, 3}, {69, 75}})
        g.texto(l, c, vinte);
    for (auto [l, c] : {std::pair{67, 89}, {67, 124}, {69, 124}, {72, 3}})
        g.texto(l, c, QStringLiteral("**"));
}

QString paginas(int pagina, int total)
{
    // Both numbers take two digits: page 2 of 3 gives "02 / 03".
    return fmt("00", pagina) + QStringLiteral(" / ") + fmt("00", total);
}

// Writes one row on line l, in one of three forms: a row with neither product nor observacao_corpo
// shows its description, a row with observacao_corpo alone shows that text, and a row with a
// product fills the item columns. Of the first form, TIPO 3 is printed just on the invoice whose
// ORDEM_CARREGAMENTO equals MENOR_ORDEM_CARREGAMENTO; on other invoices the line stays blank.
void escreveItem(Grade& g, const Linha& nf, const Linha& it, int l, bool suframa)
{
    if (it.nulo("codigo_produto") && it.nulo("observacao_corpo")) {
        const int tipo = int(it.numero("TIPO"));
        if (tipo == 3 && nf.numero("ORDEM_CARREGAMENTO") == nf.numero("MENOR_ORDEM_CARREGAMENTO"))
            g.texto(l, 11, primeiros(it.texto("DESCRICAO"), 40));
        else if (tipo != 3)
            g.texto(l, 2, primeiros(it.texto("DESCRICAO"), 40));
        else
            return;
        if (it.numero("TOTAL_ITEM") > 0)
            g.alinhada(l, 65, 10, PadLeft(dinheiro(it.numero("TOTAL_ITEM")), 10));
    } else if (it.nulo("codigo_produto")) {
        g.texto(l, 2, JuntaLinhas(it.texto("observacao_corpo")), Fonte20);
        // Here a discount of either sign is printed, while the description rows above show their
        // total only when it is positive.
        if (it.numero("DESCONTO_SUFRAMA") != 0)
            g.alinhada(l, 65, 10, PadLeft(dinheiro(it.numero("DESCONTO_SUFRAMA")), 10));
    } else {
        g.alinhada(l, 1, 5, PadLeft(fmt("#####", it.numero("CODIGO_PRODUTO")), 5));
        g.texto(l, 11, primeiros(it.texto("DESCRICAO"), 27));
        g.alinhada(l, 69, 12, PadLeft(fmt("##,###.000", it.numero("PESO_LIQUIDO")), 12));
        g.texto(l, 87, primeiros(it.texto("CODIGO_CLASSIFICACAO"), 4));
        g.texto(l, 93, it.texto("CODIGO_SITUACAO_TRIBUTARIA"));
        g.texto(l, 100, primeiros(it.texto("CODIGO_UNIDADE_MEDIDA"), 3));
        g.alinhada(l, 103, 12, PadLeft(fmt("##,###.000", it.numero("QUANTIDADE")), 12));
        g.alinhada(l, 122, 9, PadLeft(dinheiro(it.numero("VALOR_UNITARIO")), 9));
        g.alinhada(l, 145, 10, PadLeft(dinheiro(it.numero("TOTAL_ITEM")), 10));
        // Under the free-zone exemption the ICMS rate column is left blank.
        if (!suframa)
            g.alinhada(l, 160, 2, PadLeft(fmt("#0", it.numero("ALIQUOTA_ICMS")), 2));
    }
}

void escreveTotais(TF_Espelho_Nota_Saida& janela, Grade& g, const Linha& nf, int paginasDaNota)
{
    // Reads Q_Parametros and Q_Frete, so both must be open before this call. The freight turns
    // into "0,00" only when both conditions hold: with imprime_frete_nota at 0 and tipo_frete "1"
    // the amount is still printed.
    const bool semFrete = Linha(janela.Q_Parametros()).numero("imprime_frete_nota") == 0
        && Linha(janela.Q_Frete()).texto("tipo_frete") != QLatin1String("1");
    g.alinhada(60, 3, 10, PadLeft(dinheiro(nf.numero("BASE_ICMS")), 10));
    g.alinhada(60, 40, 10, PadLeft(dinheiro(nf.numero("IMPOSTO_ICMS")), 10));
    g.alinhada(60, 145, 10, PadLeft(dinheiro(nf.numero("total_produtos")), 10));
    g.alinhada(63, 3, 10, PadLeft(semFrete ? QStringLiteral("0,00") : dinheiro(nf.numero("frete")), 10));
    g.alinhada(63, 40, 10, PadLeft(dinheiro(nf.numero("despesas_acessorias")), 10));
    g.alinhada(63, 110, 10, PadLeft(dinheiro(nf.numero("VALOR_TOTAL_IPI")), 10));
    g.alinhada(63, 145, 10, PadLeft(dinheiro(nf.numero("valor_total")), 10));
    g.texto(67, 2, nf.texto("razao_social_transportadora"));
    g.texto(67, 89, nf.texto("tipo_frete"));
    g.texto(67, 105, nf.texto("PLACA_VEICULO"));
    // The carrier's document when it has one; "." stands for none.
    const QString cgc = nf.texto("cgc_transportadora");
    if (!nf.nulo("cgc_transportadora") && cgc != QLatin1String("."))
        g.figura(67, 135, cgc);
    g.texto(69, 2, nf.texto("endereco_transportadora"));
    g.texto(69, 75, nf.texto("cidade_transportadora"));
    g.texto(69, 124, nf.texto("uf_transportadora"));
    if (!nf.nulo("inscricao_estadual_transp") && nf.texto("inscricao_estadual_transp") != QLatin1String("0"))
        g.texto(69, 135, nf.texto("inscricao_estadual_transp"));
    g.figura(72, 6, nf.texto("quantidade_volumes"));
    g.texto(72, 30, nf.texto("especie_volumes"));
    g.texto(72, 50, nf.texto("marca"));
    // The gross weight is printed for tipo_pessoa "E" alone; the net weight is printed for every
    // invoice.
    if (nf.texto("tipo_pessoa") == QLatin1String("E"))
        g.alinhada(72, 90, 10, PadLeft(fmt("###.00", nf.numero("peso_bruto")), 10));
    g.alinhada(72, 150, 10, PadLeft(fmt("###.00", nf.numero("peso_liquido")), 10));
    // An invoice of one page gets no page number. The last page of three shows "03 / 03", after
    // the pages numbered in the item loop.
    if (paginasDaNota > 1)
        g.texto(89, 153, paginas(paginasDaNota, paginasDaNota));
}

// Lists the distinct classification codes of the invoice's products below the totals. The
// statement has no ORDER BY, so the order of the lines is up to the database.
void escreveClassificacoes(Grade& g, const Linha& nf, int paginasDaNota)
{
    platform::db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QStringList{QStringLiteral(" SELECT /*PRG#6197*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "),
                             QStringLiteral("        CF.CODIGO_NCM Classificacao_Fiscal "),
                             QStringLiteral("   FROM Tolva_Fis.Classificacao_Fiscal CF, "),
                             QStringLiteral("        TOLVA_VEN.PRODUTO P, "),
                             QStringLiteral("        TOLVA_VEN.ITEM_SAIDA_PRODUTO NS "),
                             QStringLiteral("  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal "),
                             QStringLiteral("    AND P.Sequencial_Produto                = NS.Sequencial_Produto "),
                             QStringLiteral("    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA ")});
    query.paramByName(QStringLiteral("SEQ_NOTA")).setAsFloat(nf.numero("SEQUENCIAL_NOTA_SAIDA"));
    query.open();
    // The list moves down one line on invoices of several pages. It prints eight lines at most, 77
    // to 84 or 78 to 85, and the loop passes over further rows without writing.
    int l = paginasDaNota > 1 ? 78 : 77;
    int linhas = 0;
    for (; !query.eof(); query.next(), ++l, ++linhas)
        if (linhas < 8)
            g.texto(l, 2, query.fieldByName(QStringLiteral("Codigo_Classificacao")).asString() + u'-'
                            + query.fieldByName(QStringLiteral("Classificacao_Fiscal")).asString());
}

void escreveNota(TF_Espelho_Nota_Saida& janela)
{
    Grade g(janela.RDprint());
    const Linha nf(janela.Q_Imprime_Nota());

    g.texto(4, 5, nf.texto("EMPRESA"), FonteExpandida);
    g.texto(5, 5, nf.texto("EMDERECO"));
    // The number is rounded to an integer before the six-digit mask is applied: 1234 gives
    // "001234".
    g.figura(5, 148, fmt("000000", double(qRound64(nf.numero("NOTA_SAIDA")))), FonteExpandida);
    g.texto(6, 5, nf.texto("CIDADE"));
    g.texto(7, 5, nf.texto("CNPJ"));
    g.texto(8, 5, nf.texto("INSCRICAO_ESTADUAL"));
    escreveCliente(g, nf, false);

    // Each invoice decides its own free-zone exemption and counts its own pages.
    const bool suframa = !nf.nulo("SUFRAMA") && nf.numero("DATA_EMISSAO") <= nf.numero("DATA_VALIDADE_SUFRAMA");
    int pagina = 0;

    abreItens(janela);
    auto& itens = janela.Q_Item_Nota();
    int j = 0;
    for (; !itens.Eof(); itens.Next())
        ++j;
    // Counting the rows left the query at its end; without this step the print loop would find Eof
    // at once.
    itens.First();
    // Division rounded up: 20 rows give 1 page, 21 give 2. Without rows the result is 0, which the
    // later tests for more than one page treat like a single page.
    const int tt = (j + ItensPorPagina - 1) / ItensPorPagina;
    // l is the last line used and goes up before each write. The first page has its rows on 32 to
    // 51 and the carry on 52; a continuation page has the carry on 32, rows on 33 to 52 and the
    // next carry on 53, still above the totals at 60.
    int l = 31;
    int k = 0;
    double acumulado = 0;
    bool transporta = false;
    // Built once for the whole loop: it reads the row on which the query stands, so Next is enough
    // to move it.
    const Linha it(itens);
    for (int linha = 1; !itens.Eof(); itens.Next(), ++linha) {
        ++l;
        // A page that ended with a carried amount opens with it, whatever its sign.
        if (transporta) {
            escreveTransporte(g, l, QStringLiteral("DE TRANSPORTE"), 65, 10, PadLeft(dinheiro(acumulado), 10));
            transporta = false;
            ++l;
        }
        ++k;
        escreveItem(g, nf, it, l, suframa);
        // The sum runs over the whole invoice and is not reset at a page break: pages of 100 and
        // 50 carry 100 and then 150.
        acumulado += it.numero("TOTAL_ITEM");
        // A full page breaks only when rows follow, so a multiple of twenty ends on its own page.
        if (k >= ItensPorPagina && linha < j) {
            transporta = true;
            ++l;
            // Column 66 with width 9 ends at column 74, as does column 65 with width 10 in the
            // opening carry line, so the two totals line up on the right.
            escreveTransporte(g, l, QStringLiteral("A TRANSPORTAR"), 66, 9, PadLeft(fmt("##,###,##0.00", acumulado), 9));
            ++pagina;
            mascaraTotais(g);
            g.texto(89, 153, paginas(pagina, tt));
            g.texto(90, 117, nf.texto("nome_fantazia"));
            g.texto(90, 128, nf.texto("PLACA_VEICULO"));
            g.figura(90, 151, fmt("000000", janela.NumeroNota()));
            // Prints the page kept so far, so whatever belongs to the full page must be stored
            // before this call and the continuation head after it.
            g.novaPagina();
            g.texto(4, 110, QStringLiteral("XX"));
            g.figura(4, 155, fmt("000000", janela.NumeroNota()));
            escreveCliente(g, nf, true);
            l = 31;
            // k starts over on each page, while linha goes on counting across the invoice, to be
            // compared with j.
            k = 0;
        }
    }

    // escreveTotais reads both queries, so they are opened before it.
    abreParametros(janela);
    abreFrete(janela);
    escreveTotais(janela, g, nf, tt);
    escreveClassificacoes(g, nf, tt);
    g.conclui();
}

} // namespace

void ImprimeEspelhoLumbrid(TF_Espelho_Nota_Saida*& janela)
{
    // escreveNota gets no invoice as an argument: it prints the row on which Q_Imprime_Nota stands
    // when the callback runs.
    imprimeNotasSelecionadas(*janela, Geometria{96, 175, 8, "S20cpp"}, [&] { escreveNota(*janela); });
}

} // namespace quadrel::espelho
