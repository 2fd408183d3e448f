/*
 * Builds the SQL text for the form's company list, its search windows and the report itself;
 * nothing is run here. Values stay as named parameters for the caller to bind, and only fixed
 * column names are spliced into the text. The report statement stacks recorded and counted stock
 * as rows of one shape, folds them into one row per product, then works out differences and totals
 * from those rows. Its column aliases are the field names the layout prints.
 */
#include "reports/conferencia_inventario/conferencia_sql.h"

namespace quadrel::conferencia {

namespace {

// The difference of a recorded figure S and a counted figure F: S - F for a recorded
// balance of zero or more, F - |S| for a negative one.
QString diferenca(const QString& estoque, const QString& arquivo)
{
    // Both arguments are pasted in as SQL text wherever their number occurs, so they must be
    // column expressions, not values. Recorded 10 and counted 7 give 10 - 7 = 3; recorded -5 and
    // counted 2 give 2 - 5 = -3.
    return QStringLiteral("CASE WHEN %1 >= 0 THEN %1 - %2 ELSE %2 - ABS(%1) END").arg(estoque, arquivo);
}

} // namespace

// The outer select sorts by the finished label, which begins with the code padded to two digits,
// so codes up to 99 come out in code order rather than by name. The '09' mask also keeps a place
// for the sign: company 1 is labelled "( 01) " and then its name.
QStringList sqlEmpresas()
{
    return {
        "select /*PRG# 9178*/ * from(",
        "select codigo_empresa,",
        "       uf,",
        "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social",
        "from tolva_fis.empresa",
        "where tolva.permissao_empresa(empresa.codigo_empresa) = 1",
        ")order by razao_social",
    };
}

// Inactive store-rooms are listed too, since the flag is only shown and not filtered on. The
// quoted aliases keep their case and accents in the result's column names.
QString sqlPesquisaAlmoxarifado()
{
    return QStringLiteral("SELECT /*PRG# 9178*/ codigo_almoxarifado \"Código\", nome \"Nome\", ativo "
                          "FROM tolva_mat.almoxarifado WHERE codigo_empresa = :codigo_empresa");
}

QString sqlPesquisaFamilia()
{
    return QStringLiteral("SELECT /*PRG# 9178*/ Nome \"Descrição\", CODIGO_Familia \"Código\" FROM TOLVA_MAT.Familia");
}

// The family is compared directly, so 0 does not mean every family here as it does in
// sqlRelatorio. A group is known by family and group code together, which is also how the report
// joins it.
QString sqlPesquisaGrupo()
{
    return QStringLiteral("SELECT /*PRG# 9178*/ Nome \"Descrição\", CODIGO_grupo \"Código\" FROM TOLVA_MAT.grupo "
                          "WHERE codigo_familia = :codigo_familia");
}

// Reads from the inside out: U holds the recorded and counted rows, T sums them by product, X adds
// each product's differences, and the outer select adds the totals. A level is needed for each
// step because a select list cannot use an alias it defines itself. Several parameters occur more
// than once under the same name.
QStringList sqlRelatorio()
{
    // The totals add up the differences of the rows instead of subtracting the summed stocks, so
    // the sign rule is applied product by product: differences of 3 and -5 make a family total of
    // -2. The window sums keep the product rows and repeat the total on each row of the family, or
    // of the whole result for OVER (). Rows with no family share one partition.
    QStringList lines{
        "SELECT /*PRG# 9178*/ X.*,",
        "       SUM(X.DIFERENCA_PESO) OVER (PARTITION BY X.CODIGO_EMPRESA, X.CODIGO_ALMOXARIFADO, X.FAMILIA) DIFERENCA_PESO_FAMILIA,",
        "       SUM(X.DIFERENCA_QUANTIDADE) OVER (PARTITION BY X.CODIGO_EMPRESA, X.CODIGO_ALMOXARIFADO, X.FAMILIA) DIFERENCA_QUANTIDADE_FAMILIA,",
        "       SUM(X.DIFERENCA_PESO) OVER () DIFERENCA_PESO_TOTAL,",
        "       SUM(X.DIFERENCA_QUANTIDADE) OVER () DIFERENCA_QUANTIDADE_TOTAL",
        "  FROM (SELECT T.*,",
    };
    // The rule works on T's sums, not on single count lines. A product counted as 7 with no
    // recorded balance has 0 on the recorded side and gives -7; one recorded as 10 and not counted
    // gives 10.
    lines << QStringLiteral("               ") + diferenca("T.PESO_ESTOQUE", "T.PESO_ARQUIVO") + QStringLiteral(" DIFERENCA_PESO,")
          << QStringLiteral("               ") + diferenca("T.QUANTIDADE_ESTOQUE", "T.QUANTIDADE_ARQUIVO")
                 + QStringLiteral(" DIFERENCA_QUANTIDADE");
    // Each branch of the union puts zeros in the other's columns, so recorded (10, 0) and counted
    // (0, 7) fold into (10, 7). This needs the grouped columns to be equal in both branches, names
    // included. DATA is not grouped, so count lines of 4 and 6 on different dates make 10. The
    // last balance date is picked before zero balances are dropped: with 50 on day 10 and 0 on day
    // 12, a base date of day 15 gives no recorded row, not 50. The final order keeps families and
    // groups together for the layout's breaks.
    lines << QStringList{
        "          FROM (SELECT U.CODIGO_ALMOXARIFADO, U.FAMILIA, U.GRUPO, U.CODIGO_MATERIAL, U.CODIGO_EMPRESA,",
        "                       U.RAZAO_SOCIAL, U.NOME_ALMOXARIFADO, U.SEQUENCIAL_PRODUTO, U.CODIGO_PRODUTO,",
        "                       U.DESCRICAO_PRODUTO,",
        "                       SUM(U.PESO_ESTOQUE) PESO_ESTOQUE, SUM(U.QUANTIDADE_ESTOQUE) QUANTIDADE_ESTOQUE,",
        "                       SUM(U.PESO_ARQUIVO) PESO_ARQUIVO, SUM(U.QUANTIDADE_ARQUIVO) QUANTIDADE_ARQUIVO",
        // Recorded stock: each material's balance of its last date at or before the base date.
        "                  FROM (SELECT A.CODIGO_ALMOXARIFADO, F.NOME FAMILIA, G.NOME GRUPO, S.CODIGO_MATERIAL,",
        "                               E.CODIGO_EMPRESA, E.CODIGO_EMPRESA || '-' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
        "                               A.CODIGO_ALMOXARIFADO || '-' || A.NOME NOME_ALMOXARIFADO,",
        "                               P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,",
        "                               S.DATA_SALDO DATA,",
        "                               S.QUANTIDADE_ATUAL PESO_ESTOQUE, S.QUANTIDADE_ATUAL2 QUANTIDADE_ESTOQUE,",
        "                               0 PESO_ARQUIVO, 0 QUANTIDADE_ARQUIVO",
        "                          FROM (SELECT S1.CODIGO_ALMOXARIFADO, S1.CODIGO_MATERIAL, MAX(S1.DATA_SALDO) DATA_SALDO",
        "                                  FROM TOLVA_MAT.SALDO_ESTOQUE S1, TOLVA_MAT.MATERIAL M1, TOLVA_MAT.ALMOXARIFADO A1,",
        "                                       TOLVA_FIS.EMPRESA E1, TOLVA_VEN.PRODUTO P1, TOLVA_VEN.LINHA L1, TOLVA_MAT.GRUPO G1",
        "                                 WHERE M1.CODIGO_MATERIAL     = S1.CODIGO_MATERIAL",
        "                                   AND A1.CODIGO_ALMOXARIFADO = S1.CODIGO_ALMOXARIFADO",
        "                                   AND E1.CODIGO_EMPRESA      = A1.CODIGO_EMPRESA",
        "                                   AND P1.CODIGO_MATERIAL     = M1.CODIGO_MATERIAL",
        "                                   AND P1.PRINCIPAL           = 1",
        "                                   AND L1.CODIGO_LINHA        = P1.CODIGO_LINHA",
        "                                   AND G1.CODIGO_FAMILIA      = M1.CODIGO_FAMILIA",
        "                                   AND G1.CODIGO_GRUPO        = M1.CODIGO_GRUPO",
        "                                   AND S1.DATA_SALDO         <= :data_base",
        "                                   AND A1.CODIGO_ALMOXARIFADO = :codigo_almoxarifado",
        "                                   AND E1.CODIGO_EMPRESA      = decode(:codigo_empresa, 0, E1.CODIGO_EMPRESA, :codigo_empresa)",
        "                                   AND G1.CODIGO_FAMILIA      = decode(:codigo_familia, 0, G1.CODIGO_FAMILIA, :codigo_familia)",
        "                                   AND G1.CODIGO_GRUPO        = decode(:codigo_grupo, 0, G1.CODIGO_GRUPO, :codigo_grupo)",
        "                                 GROUP BY S1.CODIGO_ALMOXARIFADO, S1.CODIGO_MATERIAL, E1.CODIGO_EMPRESA, A1.NOME,",
        "                                          L1.DESCRICAO, M1.UNIDADE, P1.SEQUENCIAL_PRODUTO, P1.TIPO_CONSERVACAO,",
        "                                          G1.NOME, G1.CODIGO_FAMILIA) ULT,",
        "                               TOLVA_MAT.SALDO_ESTOQUE S, TOLVA_MAT.MATERIAL M, TOLVA_MAT.ALMOXARIFADO A,",
        "                               TOLVA_FIS.EMPRESA E, TOLVA_VEN.PRODUTO P, TOLVA_MAT.GRUPO G, TOLVA_MAT.FAMILIA F",
        "                         WHERE S.CODIGO_ALMOXARIFADO = ULT.CODIGO_ALMOXARIFADO",
        "                           AND S.CODIGO_MATERIAL     = ULT.CODIGO_MATERIAL",
        "                           AND S.DATA_SALDO          = ULT.DATA_SALDO",
        "                           AND M.CODIGO_MATERIAL     = S.CODIGO_MATERIAL",
        "                           AND A.CODIGO_ALMOXARIFADO = S.CODIGO_ALMOXARIFADO",
        "                           AND E.CODIGO_EMPRESA      = A.CODIGO_EMPRESA",
        "                           AND P.CODIGO_MATERIAL     = M.CODIGO_MATERIAL",
        "                           AND P.PRINCIPAL           = 1",
        "                           AND G.CODIGO_FAMILIA      = M.CODIGO_FAMILIA",
        "                           AND G.CODIGO_GRUPO        = M.CODIGO_GRUPO",
        "                           AND F.CODIGO_FAMILIA      = G.CODIGO_FAMILIA",
        "                           AND NOT (S.QUANTIDADE_ATUAL = 0 AND S.QUANTIDADE_ATUAL2 = 0)",
        "                        UNION ALL",
        // Counted stock: every line of the work table, in the chosen store-room and company (the
        // parameters themselves, so that a code with no row of its own loses no line), narrowed
        // by family and group. A product code the catalogue does not know is listed as such
        // when every family and group is asked for.
        "                        SELECT :codigo_almoxarifado CODIGO_ALMOXARIFADO, F.NOME FAMILIA, G.NOME GRUPO, M.CODIGO_MATERIAL,",
        "                               :codigo_empresa CODIGO_EMPRESA,",
        "                               (SELECT E.CODIGO_EMPRESA || '-' || E.RAZAO_SOCIAL FROM TOLVA_FIS.EMPRESA E",
        "                                 WHERE E.CODIGO_EMPRESA = :codigo_empresa) RAZAO_SOCIAL,",
        "                               NVL((SELECT A.CODIGO_ALMOXARIFADO || '-' || A.NOME FROM TOLVA_MAT.ALMOXARIFADO A",
        "                                     WHERE A.CODIGO_ALMOXARIFADO = :codigo_almoxarifado),",
        "                                   TO_CHAR(:codigo_almoxarifado) || '-') NOME_ALMOXARIFADO,",
        "                               P.SEQUENCIAL_PRODUTO, T.CODIGO_PRODUTO,",
        "                               NVL(P.DESCRICAO, 'Produto não cadastrado') DESCRICAO_PRODUTO,",
        "                               trunc(T.DATA) DATA,",
        "                               0 PESO_ESTOQUE, 0 QUANTIDADE_ESTOQUE,",
        "                               T.PESO PESO_ARQUIVO, T.QUANTIDADE QUANTIDADE_ARQUIVO",
        "                          FROM TOLVA_VEN.TEMP_INVENTARIO T",
        "                          LEFT JOIN TOLVA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = T.CODIGO_PRODUTO",
        "                          LEFT JOIN TOLVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL",
        "                          LEFT JOIN TOLVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
        "                                                     AND G.CODIGO_GRUPO = M.CODIGO_GRUPO",
        "                          LEFT JOIN TOLVA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = G.CODIGO_FAMILIA",
        "                         WHERE (:codigo_familia = 0 OR G.CODIGO_FAMILIA = :codigo_familia)",
        "                           AND (:codigo_grupo = 0 OR G.CODIGO_GRUPO = :codigo_grupo)) U",
        "                 GROUP BY U.CODIGO_ALMOXARIFADO, U.FAMILIA, U.GRUPO, U.CODIGO_MATERIAL, U.CODIGO_EMPRESA,",
        "                          U.RAZAO_SOCIAL, U.NOME_ALMOXARIFADO, U.SEQUENCIAL_PRODUTO, U.CODIGO_PRODUTO,",
        "                          U.DESCRICAO_PRODUTO) T) X",
        " ORDER BY X.CODIGO_EMPRESA, X.CODIGO_ALMOXARIFADO, X.FAMILIA NULLS LAST, X.GRUPO NULLS LAST, X.DESCRICAO_PRODUTO",
    };
    return lines;
}

} // namespace quadrel::conferencia
