/*
 * Builds the text of the report's SQL statements as lists of lines or single strings, without
 * running them. The two report statements share one trip base: `tripSources` supplies the joins
 * and filters, `sharedColumns` ends the select list, and `driverLevel` wraps the result with the
 * employee's name and makes the rows distinct. Around that, each report adds its own levels, which
 * number rows so that a driver's amounts count once and then compute totals or neighbouring lines.
 * The pieces are joined in list order, so commas and parentheses at their edges must fit together.
 * The remaining statements fill the company list and look up drivers and settlements.
 */
#include "reports/gratificacao/gratificacao_sql.h"

namespace quadrel::gratificacao {

namespace {

// The settlements, their drivers and settled trips with the CT-e, its chosen vehicle and
// its parties, narrowed by the report's filters. A filter left at 0 (or null) lets every
// row through, rows with an empty column included.
QStringList tripSources(bool withCities)
{
    // The inner joins drop a settlement driver without trips and a CT-e without a known vehicle,
    // while the party joins are outer, so a missing party leaves null names. For a CT-e with
    // vehicle row 5 of type '01' and row 9 of type '03', DECODE gives 1 and 0, so row 9 gets ORDEM
    // 1; between equal types the lowest ID_CTE_VEICULO wins. Without the ORDEM = 1 condition the
    // trip would appear once per vehicle and its freight would be added more than once.
    QStringList lines{
        "          FROM TOLVA_FIS.APURACAO_GRATIFICACAO AG",
        "          JOIN TOLVA_FIS.EMPRESA EMP",
        "            ON EMP.CODIGO_EMPRESA = AG.CODIGO_EMPRESA",
        "          JOIN TOLVA_FIS.APURACAO_GRATIFICACAOMOTORISTA AGM",
        "            ON AGM.ID_APURACAO_GRATIFICACAO = AG.ID_APURACAO_GRATIFICACAO",
        "          JOIN TOLVA_FIS.CATEGORIA_META META",
        "            ON META.ID_CATEGORIA_META = AGM.ID_CATEGORIA_META",
        "          JOIN TOLVA_FIS.APURACAO_GRATIFICACAO_VIAGENS AGV",
        "            ON AGV.ID_APURACAO_GRATIFICAMOTORISTA = AGM.ID_APURACAO_GRATIFICAMOTORISTA",
        "          JOIN TOLVA_FIS.CTE_VIAGEM VIA",
        "            ON VIA.ID_CTE_VIAGEM = AGV.ID_CTE_VIAGEM",
        "          JOIN TOLVA_FIS.CTE CTE",
        "            ON CTE.ID_CTE = AGV.ID_CTE",
        // One vehicle per CT-e: the tractor unit (TIPO_RODADO '03') when there is one.
        "          JOIN (SELECT V.ID_CTE, V.CODIGO_EQUIPAMENTO,",
        "                       ROW_NUMBER() OVER (PARTITION BY V.ID_CTE",
        "                                          ORDER BY DECODE(E2.TIPO_RODADO, '03', 0, 1), V.ID_CTE_VEICULO) ORDEM",
        "                  FROM TOLVA_FIS.CTE_VEICULO V",
        "                  JOIN TOLVA_FRO.EQUIPAMENTO E2",
        "                    ON E2.CODIGO_EQUIPAMENTO = V.CODIGO_EQUIPAMENTO) VEI",
        "            ON VEI.ID_CTE = CTE.ID_CTE",
        "           AND VEI.ORDEM = 1",
        "          JOIN TOLVA_FRO.EQUIPAMENTO EQP",
        "            ON EQP.CODIGO_EQUIPAMENTO = VEI.CODIGO_EQUIPAMENTO",
        "          LEFT JOIN TOLVA_VEN.ENTIDADE REM ON REM.ID_ENTIDADE = CTE.REMETENTE_ID_ENTIDADE",
        "          LEFT JOIN TOLVA_VEN.ENTIDADE TOM ON TOM.ID_ENTIDADE = CTE.TOMADOR_ID_ENTIDADE",
        "          LEFT JOIN TOLVA_VEN.ENTIDADE DES ON DES.ID_ENTIDADE = CTE.DESTINATARIO_ID_ENTIDADE",
        "          LEFT JOIN TOLVA_VEN.ENTIDADE REC ON REC.ID_ENTIDADE = CTE.RECEBEDOR_ID_ENTIDADE",
        "          LEFT JOIN TOLVA_VEN.ENTIDADE EXPE ON EXPE.ID_ENTIDADE = CTE.EXPEDIDOR_ID_ENTIDADE",
        "          LEFT JOIN TOLVA_VEN.ENTIDADE EMI ON EMI.ID_ENTIDADE = CTE.EMITENTE_ID_ENTIDADE",
    };
    // The aliases CIN and CFI exist only with this option, so a caller that selects city columns
    // must pass true. The outer joins keep a CT-e whose start or end city is not filled.
    if (withCities)
        lines << "          LEFT JOIN TOLVA_FIN.CIDADE CIN ON CIN.CODIGO_CIDADE = CTE.CODIGO_CIDADE_INICIO"
              << "          LEFT JOIN TOLVA_FIN.CIDADE CFI ON CFI.CODIGO_CIDADE = CTE.CODIGO_CIDADE_FIM";
    // The parentheses keep each OR inside its own filter. A settlement must lie wholly within the
    // period: one that starts before DATA_INICIO or ends after DATA_FIM is left out even when it
    // overlaps. The dates have no value for all, and a null date makes its comparison unknown, so
    // no row comes back.
    lines << "         WHERE (NVL(:CODIGO_MOTORISTA, 0) = 0 OR AGM.CODIGO_MOTORISTA = :CODIGO_MOTORISTA)"
          << "           AND (NVL(:APURACAO_GRATIFICACAO, 0) = 0 OR AG.ID_APURACAO_GRATIFICACAO = :APURACAO_GRATIFICACAO)"
          << "           AND (NVL(:CODIGO_EMPRESA, 0) = 0 OR AG.CODIGO_EMPRESA = :CODIGO_EMPRESA)"
          << "           AND AG.DATA_INICIAL >= :DATA_INICIO"
          << "           AND AG.DATA_FINAL <= :DATA_FIM";
    return lines;
}

// Columns both modes take from the trip base.
const QStringList& sharedColumns()
{
    // These lines end the select list: the last one has no comma, so FROM must follow directly.
    // TOMADOR_PAPEL picks who pays, with 0 taking REM, 1 EXPE, 2 REC and 3 DES, and null or
    // another value falling through to TOM. The code and the name use the same choice, but a
    // missing party gives code 0 and a null name. The list is built on the first call and handed
    // out by reference.
    static const QStringList lines{
        "               NVL(DECODE(CTE.TOMADOR_PAPEL, 0, REM.CODIGO_ENTIDADE, 1, EXPE.CODIGO_ENTIDADE,",
        "                          2, REC.CODIGO_ENTIDADE, 3, DES.CODIGO_ENTIDADE, TOM.CODIGO_ENTIDADE), 0) CLIENTE_CODIGO,",
        "               DECODE(CTE.TOMADOR_PAPEL, 0, REM.NOME, 1, EXPE.NOME, 2, REC.NOME, 3, DES.NOME, TOM.NOME) CLIENTE_NOME,",
        "               EQP.NUMERO_PLACA,",
        "               EQP.CODIGO_EQUIPAMENTO||' - '||TOLVA_FRO.DESCRICAO_EQUIPAMENTO(EQP.CODIGO_EQUIPAMENTO) DESCRICAO_VEICULO,",
        "               AGV.FATURAMENTO_BUTO VALOR_FRETE,",
        "               AGM.FATURAMENTO_BRUTO,",
        "               AGM.VALOR_GRATIFICACAO,",
        "               EQP.ID_CATEGORIA_META,",
        "               META.DESCRICAO DESC_CATEGORIA_META",
    };
    return lines;
}

// The driver level: the employee's name and the rows made distinct.
QStringList driverLevel(const QStringList& base, const QString& employeeColumns)
{
    // DISTINCT must act here, before the callers number the rows, because different row numbers
    // would keep equal rows apart. `employeeColumns` has to be empty or end with a comma, since
    // further columns follow it. The inner joins below leave out a driver without an employee
    // record or without the entity that holds the name.
    QStringList lines{"        SELECT DISTINCT B.*," + employeeColumns,
                      "               B.CODIGO_MOTORISTA||' - '||ENT.NOME NOME_MOTORISTA,",
                      "               ENT.NOME MOTORISTA",
                      "          FROM ("};
    // The base becomes the derived table B and must expose CODIGO_MOTORISTA, which both the name
    // column and the employee join use.
    lines << base;
    lines << "               ) B"
          << "          JOIN TOLVA_RH.FUNCIONARIO FUN ON FUN.CODIGO_FUNCIONARIO = B.CODIGO_MOTORISTA"
          << "          JOIN TOLVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = FUN.ID_ENTIDADE";
    return lines;
}

} // namespace

// The row with code 0 is added without a permission test, so the list has at least that entry, and
// 0 is the value the report filters read as all. Sorting is by the displayed text: TO_CHAR with
// '09' turns 7 into ' 07', so up to 99 the text order follows the code order and the row for all
// comes first.
QStringList sqlEmpresas()
{
    return {"SELECT /*PRG 9135*/ *",
            "  FROM(",
            "    SELECT CODIGO_EMPRESA,",
            "           '('||TO_CHAR(CODIGO_EMPRESA,'09')||') '||RAZAO_SOCIAL EMPRESA",
            "      FROM TOLVA_FIS.EMPRESA",
            "     WHERE TOLVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1",
            "",
            "    UNION ALL",
            "",
            "    SELECT 0, '('||TO_CHAR(0,'09')||') < Todas >' FROM DUAL",
            ")ORDER BY EMPRESA"};
}

// Nests four levels: the trip base, the distinct driver level M, the numbered rows R, and the
// outer select with the window totals. Numbering comes one level below its use because a window
// function's result cannot be tested in the select that computes it under its alias.
QStringList sqlAnalitico()
{
    // EXPEDIDOR falls back to the sender and RECEBEDOR to the addressee when the CT-e names
    // neither. TRUNC removes the time of day from the arrival. City names are cut to 20 characters
    // before the state is added, and a missing city leaves just the slash. The last line keeps its
    // comma because the shared columns follow.
    QStringList base{
        "        SELECT AG.ID_APURACAO_GRATIFICACAO,",
        // The page-break key keeps settlement and driver apart: (1, 23) and (12, 3) differ.
        "               AG.ID_APURACAO_GRATIFICACAO||'-'||AGM.CODIGO_MOTORISTA QUEBRA,",
        "               AG.DATA_INICIAL,",
        "               AG.DATA_FINAL,",
        "               AG.CODIGO_EMPRESA,",
        "               EMP.RAZAO_SOCIAL RAZAO_EMPRESA,",
        "               AGM.CODIGO_MOTORISTA,",
        "               VIA.DATA_EMISSAO EMISSAO_VIAGEM,",
        "               TRUNC(VIA.DATA_RETORNO) CHEGADA_VIAGEM,",
        "               CTE.DATA_EMISSAO,",
        "               CTE.DATA_SAIDA,",
        "               CTE.NUMERO_DOCUMENTO,",
        "               CTE.ID_CTE,",
        "               CTE.PRODUTO,",
        "               CTE.DATA_PRESTACAO_SERVICO,",
        "               VIA.ID_CTE_VIAGEM,",
        "               VIA.CODIGO_VEICULO,",
        "               NVL(EXPE.NOME, REM.NOME) EXPEDIDOR,",
        "               NVL(REC.NOME, DES.NOME) RECEBEDOR,",
        "               SUBSTR(CIN.DESCRICAO, 1, 20)||'/'||CIN.UF ORIGEM,",
        "               SUBSTR(CFI.DESCRICAO, 1, 20)||'/'||CFI.UF DESTINO,",
    };
    // The order is fixed: select list first, then FROM. The cities are requested because ORIGEM
    // and DESTINO read CIN and CFI.
    base << sharedColumns() << tripSources(true);

    // With a gratification of 500 and three trips numbered 1, 2 and 3 in one category,
    // VLR_GRATIFICACAO is 500, 0 and 0, so a plain sum gives 500. The billing totals work the
    // other way: trips of 1000 and 500 put 1500 in FATURAMENTO_MOTORISTA on both rows, so that
    // column is to be printed once and not summed. Its partition leaves the category out and
    // covers all of the driver's trips in the settlement.
    QStringList lines{
        "SELECT /*PRG 9135*/ R.*,",
        // The gratification of a settlement driver counts once: on the row numbered 1.
        "       DECODE(R.LINHA, 1, NVL(R.VALOR_GRATIFICACAO, 0), 0) VLR_GRATIFICACAO,",
        "       SUM(R.VALOR_FRETE) OVER () FATURAMENTO_BRUTO_GERAL,",
        "       SUM(R.VALOR_FRETE) OVER (PARTITION BY R.ID_APURACAO_GRATIFICACAO, R.CODIGO_MOTORISTA, R.CODIGO_EMPRESA) FATURAMENTO_MOTORISTA",
        "  FROM (",
        "        SELECT TRIM(USER) USUARIO, M.*,",
        "               ROW_NUMBER() OVER (PARTITION BY M.ID_APURACAO_GRATIFICACAO, M.ID_CATEGORIA_META,",
        "                                               M.CODIGO_MOTORISTA, M.CODIGO_EMPRESA",
        "                                  ORDER BY M.ID_CATEGORIA_META, M.CODIGO_MOTORISTA, M.ID_CTE_VIAGEM) LINHA",
        "          FROM (",
    };
    // The trailing comma is required, as `driverLevel` appends the name columns right after this
    // text. The licence number and its expiry are printed in the analytic layout's driver header.
    lines << driverLevel(base, " FUN.CNH, FUN.DATA_VALIDADE_CNH,");
    // The layout starts a group whenever its key changes from one row to the next, so rows with
    // the same QUEBRA must be adjacent. Settlement and QUEBRA therefore lead the order, and the
    // service date and trip follow within each category.
    lines << "               ) M"
          << "       ) R"
          << " ORDER BY R.ID_APURACAO_GRATIFICACAO, R.QUEBRA, R.MOTORISTA, R.CODIGO_MOTORISTA, R.ID_CATEGORIA_META,"
          << "          R.DATA_PRESTACAO_SERVICO, R.ID_CTE_VIAGEM, R.EMISSAO_VIAGEM, R.CHEGADA_VIAGEM, R.NUMERO_DOCUMENTO";
    return lines;
}

// Works from the inside out: distinct trips M, numbered trips L, lines G grouped by plate, and
// last the neighbour columns. LAG and LEAD sit outside the grouping because they must see printed
// lines, not trips.
QStringList sqlSintetico()
{
    // ID_CTE and ID_CTE_VIAGEM are not printed per line, but they must stay in the base: without
    // them DISTINCT would merge two CT-es that have the same vehicle, freight and dates, and the
    // totals would lose one.
    QStringList base{
        "        SELECT AG.ID_APURACAO_GRATIFICACAO,",
        "               AG.DATA_INICIAL,",
        "               AG.DATA_FINAL,",
        "               AG.CODIGO_EMPRESA,",
        "               EMP.RAZAO_SOCIAL RAZAO_EMPRESA,",
        "               AGM.CODIGO_MOTORISTA,",
        "               VIA.ID_CTE_VIAGEM,",
        "               CTE.ID_CTE,",
        "               VIA.DATA_RETORNO,",
    };
    // No city column is selected here, so the city joins are left out.
    base << sharedColumns() << tripSources(false);

    // The lines' order, with the driver code and plate deciding between equal names and
    // categories, so that every line's neighbours are the lines printed next to it.
    const QString order = QStringLiteral(
        "ORDER BY G.ID_APURACAO_GRATIFICACAO, G.MOTORISTA, G.ID_CATEGORIA_META, G.CODIGO_MOTORISTA, G.NUMERO_PLACA");
    // For three lines with drivers 7, 7 and 9, the previous driver is null, 7, 7 and the next one
    // is 7, 9, null. The amounts are numbered by plate first: with plates A and B in one category
    // and a gratification of 500, A's first trip has LINHA 1, so line A carries 500 and line B
    // carries 0.
    QStringList lines{
        "SELECT /*PRG 9135*/ G.*,",
        "       LAG(G.CODIGO_MOTORISTA) OVER (" + order + ") ANTERIOR_CODIGO_MOTORISTA,",
        "       LEAD(G.CODIGO_MOTORISTA) OVER (" + order + ") PROXIMO_CODIGO_MOTORISTA,",
        "       LAG(G.ID_APURACAO_GRATIFICACAO) OVER (" + order + ") ANTERIOR_APURACAO,",
        "       LEAD(G.ID_APURACAO_GRATIFICACAO) OVER (" + order + ") PROXIMO_APURACAO",
        "  FROM (",
        "        SELECT L.CODIGO_MOTORISTA, L.ID_CATEGORIA_META, L.DESC_CATEGORIA_META, L.NUMERO_PLACA, L.USUARIO,",
        "               L.MOTORISTA, L.NOME_MOTORISTA, L.ID_APURACAO_GRATIFICACAO, L.DATA_INICIAL, L.DATA_FINAL,",
        "               COUNT(L.ID_CTE_VIAGEM) QTD_VIAGEM,",
        "               SUM(L.VALOR_FRETE) TOTAL_FRETE,",
        // The settlement driver's amounts count once: on the row numbered 1.
        "               SUM(DECODE(L.LINHA, 1, NVL(L.FATURAMENTO_BRUTO, 0), 0)) FATURAMENTO_BRUTO,",
        "               SUM(DECODE(L.LINHA, 1, NVL(L.VALOR_GRATIFICACAO, 0), 0)) VLR_GRATIFICACAO",
        "          FROM (",
        "                SELECT TRIM(USER) USUARIO, M.*,",
        "                       ROW_NUMBER() OVER (PARTITION BY M.ID_APURACAO_GRATIFICACAO, M.ID_CATEGORIA_META,",
        "                                                       M.CODIGO_MOTORISTA",
        "                                          ORDER BY M.NUMERO_PLACA, M.ID_CTE_VIAGEM) LINHA",
        "                  FROM (",
    };
    // No extra employee columns are needed; one added here would also have to go through the L
    // select and the GROUP BY to reach a line.
    lines << driverLevel(base, QString());
    // A column selected from L without an aggregate has to be listed in this GROUP BY. Adding one
    // with finer values, such as the trip, would split a plate's line into several.
    lines << "                       ) M"
          << "               ) L"
          << "         GROUP BY L.CODIGO_MOTORISTA, L.ID_CATEGORIA_META, L.DESC_CATEGORIA_META, L.NUMERO_PLACA, L.USUARIO,"
          << "                  L.MOTORISTA, L.NOME_MOTORISTA, L.ID_APURACAO_GRATIFICACAO, L.DATA_INICIAL, L.DATA_FINAL"
          << "       ) G"
          << " " + order;
    return lines;
}

// Grouping folds a driver who takes part in several settlements into one row. Only situation 'D'
// reads as INATIVO; another value or null reads as ATIVO. Settlement and company accept 0 or null
// for all, while both dates are required.
QString sqlPesquisaMotorista()
{
    return QStringLiteral(
        "select /*PRG#*/ agm.codigo_motorista \"Código\",\n"
        "       fun.nome \"Motorista\",\n"
        "       decode(fun.situacao,'D','INATIVO','ATIVO') \"Situação\"\n"
        "  from tolva_fis.apuracao_gratificacao apuracao\n"
        "  join tolva_fis.apuracao_gratificacaomotorista agm\n"
        "    on agm.id_apuracao_gratificacao = apuracao.id_apuracao_gratificacao\n"
        "  join tolva_rh.funcionario fun\n"
        "    on fun.codigo_funcionario = agm.codigo_motorista\n"
        " where apuracao.data_inicial >= :data_inicial\n"
        "   and apuracao.data_final <= :data_final\n"
        "   and (nvl(:apuracao_gratificacao, 0) = 0 or apuracao.id_apuracao_gratificacao = :apuracao_gratificacao)\n"
        "   and (nvl(:codigo_empresa, 0) = 0 or apuracao.codigo_empresa = :codigo_empresa)\n"
        " group by agm.codigo_motorista, fun.nome, fun.situacao\n"
        " order by fun.nome");
}

QString sqlPesquisaApuracao()
{
    return QStringLiteral(
        "select apuracao.id_apuracao_gratificacao \"ID\",\n"
        "       substr(to_char(apuracao.data_inicial,'dd/mm/yyyy'),1,15) \"Data Inicial\",\n"
        "       substr(to_char(apuracao.data_final,'dd/mm/yyyy'),1,15) \"Data Final\",\n"
        "       apuracao.codigo_motorista \"Motorista\",\n"
        "       decode(nvl(apuracao.codigo_motorista,0),0,'<Todos>',fun.nome) \"Nome\"\n"
        "  from tolva_fis.apuracao_gratificacao apuracao\n"
        "  left join tolva_rh.funcionario fun\n"
        "    on apuracao.codigo_motorista = fun.codigo_funcionario\n"
        " where apuracao.data_inicial >= :data_inicial\n"
        "   and apuracao.data_final <= :data_final\n"
        "   and exists(select 1\n"
        "                from tolva_fis.apuracao_gratificacaomotorista ag\n"
        "               where ag.id_apuracao_gratificacao = apuracao.id_apuracao_gratificacao)\n"
        "   and apuracao.codigo_empresa = :codigo_empresa\n"
        " order by apuracao.data_inicial desc");
}

// Some lines begin without a blank, such as the one with "where", so the list must be joined with
// a line break or space between its entries.
QStringList sqlMotorista(bool comApuracao)
{
    QStringList lines{"select /*PRG#*/ f.codigo_funcionario, f.nome ", " from tolva_rh.funcionario f",
                      "where f.codigo_funcionario = :codigo_funcionario"};
    // The :apuracao_gratificacao parameter is present in the text only in this case, so the caller
    // must bind it under the same condition. A driver outside that settlement then gives no row.
    if (comApuracao)
        lines << "and exists(select 1 "
              << "               from tolva_fis.apuracao_gratificacaomotorista ag "
              << "               where ag.codigo_motorista = f.codigo_funcionario "
              << "                 and ag.id_apuracao_gratificacao = :apuracao_gratificacao "
              << "             )";
    return lines;
}

// Repeats the conditions of `sqlPesquisaApuracao` and adds the settlement's number, so a typed
// number is found only if the search with the same period and company would list it. A change to
// the conditions of one belongs in the other too.
QStringList sqlApuracao()
{
    return {"select apuracao.id_apuracao_gratificacao \"ID\" ",
            "   ,    to_char(data_inicial,'dd/mm/yyyy')||' à '||to_char(data_final,'dd/mm/yyyy') periodo",
            "  from tolva_fis.apuracao_gratificacao apuracao ",
            "  left join tolva_rh.funcionario fun ",
            "       on apuracao.codigo_motorista = fun.codigo_funcionario ",
            "  where apuracao.data_inicial >= :data_inicial",
            "    and  apuracao.data_final  <= :data_final ",
            "   and exists(select 1 ",
            "                from tolva_fis.apuracao_gratificacaomotorista ag ",
            "               where ag.id_apuracao_gratificacao = apuracao.id_apuracao_gratificacao ",
            "              ) ",
            "   and apuracao.codigo_empresa           = :codigo_empresa ",
            "   and apuracao.id_apuracao_gratificacao = :apuracao_gratificacao "};
}

} // namespace quadrel::gratificacao
