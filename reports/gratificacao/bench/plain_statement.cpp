/*
 * Builds the analytic query as one self-contained SQLite text and opens the plain connection it
 * can run on. The user and the two dates are written into the text as quoted literals, so nothing
 * has to be bound afterwards. The query names its tables by schema (TOLVA_FIS, TOLVA_FRO and
 * others), so it works only where those schemas are attached under these names. PlainConnection
 * does that from the list in quadrel_schemas, and SQL errors surface as std::runtime_error.
 */
#include "plain_statement.h"

#include <stdexcept>
#include <vector>

namespace quadrel::gratificacao::bench {

namespace {

// Makes an SQL string literal by doubling each apostrophe, so D'Avila becomes 'D''Avila' and
// cannot end the literal early.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (const char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases it. SQLite may leave it null, and
        // then the connection's own last error is used.
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql);
    }
}

} // namespace

// DECODE written as CASE, NVL as IFNULL, the dialect's || (which skips nulls) as || over IFNULL,
// TRUNC of a date as SQLite's 'start of day', USER as the name itself, and the stored function
// that describes a vehicle as the subquery its body is.
std::string plainAnalyticStatement(const std::string& user, const std::string& from, const std::string& to)
{
    // B joins one row per settled trip, M adds the driver and drops duplicates, and R numbers the
    // rows. VEI keeps one vehicle per CT-e (type '03' first, then the lowest id), so a trip with
    // two vehicles doesn't count its freight twice. The bonus is stored per driver but repeated on
    // each trip, so only LINHA 1 shows it: 20 trips in one category with a bonus of 4000 give 4000
    // once and 0 nineteen times. Date filters compare text, which works because year-first dates
    // sort chronologically; a settlement must lie wholly within both limits.
    return R"(SELECT R.*,
       CASE R.LINHA WHEN 1 THEN IFNULL(R.VALOR_GRATIFICACAO, 0) ELSE 0 END VLR_GRATIFICACAO,
       SUM(R.VALOR_FRETE) OVER () FATURAMENTO_BRUTO_GERAL,
       SUM(R.VALOR_FRETE) OVER (PARTITION BY R.ID_APURACAO_GRATIFICACAO, R.CODIGO_MOTORISTA, R.CODIGO_EMPRESA) FATURAMENTO_MOTORISTA
  FROM (
        SELECT TRIM()" + quoted(user) + R"() USUARIO, M.*,
               ROW_NUMBER() OVER (PARTITION BY M.ID_APURACAO_GRATIFICACAO, M.ID_CATEGORIA_META,
                                               M.CODIGO_MOTORISTA, M.CODIGO_EMPRESA
                                  ORDER BY M.ID_CATEGORIA_META, M.CODIGO_MOTORISTA, M.ID_CTE_VIAGEM) LINHA
          FROM (
        SELECT DISTINCT B.*, FUN.CNH, FUN.DATA_VALIDADE_CNH,
               IFNULL(B.CODIGO_MOTORISTA, '')||' - '||IFNULL(ENT.NOME, '') NOME_MOTORISTA,
               ENT.NOME MOTORISTA
          FROM (
        SELECT AG.ID_APURACAO_GRATIFICACAO,
               IFNULL(AG.ID_APURACAO_GRATIFICACAO, '')||'-'||IFNULL(AGM.CODIGO_MOTORISTA, '') QUEBRA,
               AG.DATA_INICIAL,
               AG.DATA_FINAL,
               AG.CODIGO_EMPRESA,
               EMP.RAZAO_SOCIAL RAZAO_EMPRESA,
               AGM.CODIGO_MOTORISTA,
               VIA.DATA_EMISSAO EMISSAO_VIAGEM,
               DATETIME(VIA.DATA_RETORNO, 'start of day') CHEGADA_VIAGEM,
               CTE.DATA_EMISSAO,
               CTE.DATA_SAIDA,
               CTE.NUMERO_DOCUMENTO,
               CTE.ID_CTE,
               CTE.PRODUTO,
               CTE.DATA_PRESTACAO_SERVICO,
               VIA.ID_CTE_VIAGEM,
               VIA.CODIGO_VEICULO,
               IFNULL(EXPE.NOME, REM.NOME) EXPEDIDOR,
               IFNULL(REC.NOME, DES.NOME) RECEBEDOR,
               IFNULL(SUBSTR(CIN.DESCRICAO, 1, 20), '')||'/'||IFNULL(CIN.UF, '') ORIGEM,
               IFNULL(SUBSTR(CFI.DESCRICAO, 1, 20), '')||'/'||IFNULL(CFI.UF, '') DESTINO,
               IFNULL(CASE CTE.TOMADOR_PAPEL WHEN 0 THEN REM.CODIGO_ENTIDADE WHEN 1 THEN EXPE.CODIGO_ENTIDADE
                          WHEN 2 THEN REC.CODIGO_ENTIDADE WHEN 3 THEN DES.CODIGO_ENTIDADE ELSE TOM.CODIGO_ENTIDADE END, 0) CLIENTE_CODIGO,
               CASE CTE.TOMADOR_PAPEL WHEN 0 THEN REM.NOME WHEN 1 THEN EXPE.NOME WHEN 2 THEN REC.NOME
                                      WHEN 3 THEN DES.NOME ELSE TOM.NOME END CLIENTE_NOME,
               EQP.NUMERO_PLACA,
               IFNULL(EQP.CODIGO_EQUIPAMENTO, '')||' - '||
                 IFNULL((SELECT D.DESCRICAO FROM TOLVA_FRO.EQUIPAMENTO D WHERE D.CODIGO_EQUIPAMENTO = EQP.CODIGO_EQUIPAMENTO), '')
                 DESCRICAO_VEICULO,
               AGV.FATURAMENTO_BUTO VALOR_FRETE,
               AGM.FATURAMENTO_BRUTO,
               AGM.VALOR_GRATIFICACAO,
               EQP.ID_CATEGORIA_META,
               META.DESCRICAO DESC_CATEGORIA_META
          FROM TOLVA_FIS.APURACAO_GRATIFICACAO AG
          JOIN TOLVA_FIS.EMPRESA EMP
            ON EMP.CODIGO_EMPRESA = AG.CODIGO_EMPRESA
          JOIN TOLVA_FIS.APURACAO_GRATIFICACAOMOTORISTA AGM
            ON AGM.ID_APURACAO_GRATIFICACAO = AG.ID_APURACAO_GRATIFICACAO
          JOIN TOLVA_FIS.CATEGORIA_META META
            ON META.ID_CATEGORIA_META = AGM.ID_CATEGORIA_META
          JOIN TOLVA_FIS.APURACAO_GRATIFICACAO_VIAGENS AGV
            ON AGV.ID_APURACAO_GRATIFICAMOTORISTA = AGM.ID_APURACAO_GRATIFICAMOTORISTA
          JOIN TOLVA_FIS.CTE_VIAGEM VIA
            ON VIA.ID_CTE_VIAGEM = AGV.ID_CTE_VIAGEM
          JOIN TOLVA_FIS.CTE CTE
            ON CTE.ID_CTE = AGV.ID_CTE
          JOIN (SELECT V.ID_CTE, V.CODIGO_EQUIPAMENTO,
                       ROW_NUMBER() OVER (PARTITION BY V.ID_CTE
                                          ORDER BY CASE E2.TIPO_RODADO WHEN '03' THEN 0 ELSE 1 END, V.ID_CTE_VEICULO) ORDEM
                  FROM TOLVA_FIS.CTE_VEICULO V
                  JOIN TOLVA_FRO.EQUIPAMENTO E2
                    ON E2.CODIGO_EQUIPAMENTO = V.CODIGO_EQUIPAMENTO) VEI
            ON VEI.ID_CTE = CTE.ID_CTE
           AND VEI.ORDEM = 1
          JOIN TOLVA_FRO.EQUIPAMENTO EQP
            ON EQP.CODIGO_EQUIPAMENTO = VEI.CODIGO_EQUIPAMENTO
          LEFT JOIN TOLVA_VEN.ENTIDADE REM ON REM.ID_ENTIDADE = CTE.REMETENTE_ID_ENTIDADE
          LEFT JOIN TOLVA_VEN.ENTIDADE TOM ON TOM.ID_ENTIDADE = CTE.TOMADOR_ID_ENTIDADE
          LEFT JOIN TOLVA_VEN.ENTIDADE DES ON DES.ID_ENTIDADE = CTE.DESTINATARIO_ID_ENTIDADE
          LEFT JOIN TOLVA_VEN.ENTIDADE REC ON REC.ID_ENTIDADE = CTE.RECEBEDOR_ID_ENTIDADE
          LEFT JOIN TOLVA_VEN.ENTIDADE EXPE ON EXPE.ID_ENTIDADE = CTE.EXPEDIDOR_ID_ENTIDADE
          LEFT JOIN TOLVA_VEN.ENTIDADE EMI ON EMI.ID_ENTIDADE = CTE.EMITENTE_ID_ENTIDADE
          LEFT JOIN TOLVA_FIN.CIDADE CIN ON CIN.CODIGO_CIDADE = CTE.CODIGO_CIDADE_INICIO
          LEFT JOIN TOLVA_FIN.CIDADE CFI ON CFI.CODIGO_CIDADE = CTE.CODIGO_CIDADE_FIM
         WHERE AG.DATA_INICIAL >= )" + quoted(from) + R"(
           AND AG.DATA_FINAL <= )" + quoted(to) + R"(
               ) B
          JOIN TOLVA_RH.FUNCIONARIO FUN ON FUN.CODIGO_FUNCIONARIO = B.CODIGO_MOTORISTA
          JOIN TOLVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = FUN.ID_ENTIDADE
               ) M
       ) R
 ORDER BY R.ID_APURACAO_GRATIFICACAO, R.QUEBRA, R.MOTORISTA, R.CODIGO_MOTORISTA, R.ID_CATEGORIA_META,
          R.DATA_PRESTACAO_SERVICO, R.ID_CTE_VIAGEM, R.EMISSAO_VIAGEM, R.CHEGADA_VIAGEM, R.NUMERO_DOCUMENTO)";
}

// Opens the main file first, because the list of schemas to attach is a table inside it. Any
// failure on the way throws, so a constructed object has all listed schemas attached.
PlainConnection::PlainConnection(const std::string& mainFile)
{
    // Read-only mode also keeps SQLite from creating a missing file, so a wrong path fails here
    // instead of yielding an empty database.
    if (sqlite3_open_v2(mainFile.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    // Keeps the trailing slash: "/data/main.db" gives "/data/". Without a slash, npos + 1 wraps to
    // 0, the folder is empty and the schema files are looked up in the current directory.
    const std::string folder = mainFile.substr(0, mainFile.find_last_of('/') + 1);
    std::vector<std::string> attachments;
    sqlite3_stmt* schemas = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, file FROM quadrel_schemas", -1, &schemas, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    // The column pointers last only until the next step, so each row is turned into its own string
    // at once. The file name is quoted but the schema name is not, so it must be a plain
    // identifier.
    while (sqlite3_step(schemas) == SQLITE_ROW)
        attachments.push_back("ATTACH DATABASE " + quoted(folder + reinterpret_cast<const char*>(sqlite3_column_text(schemas, 1)))
                              + " AS " + reinterpret_cast<const char*>(sqlite3_column_text(schemas, 0)));
    sqlite3_finalize(schemas);
    // Run only after the SELECT is finalized, so that no read is open on the connection while
    // schemas are being attached.
    for (const std::string& attach : attachments)
        exec(db_, attach);
}

// Statements prepared through get() must be finalized first, since sqlite3_close refuses to close
// a connection that still has some.
PlainConnection::~PlainConnection() { sqlite3_close(db_); }

} // namespace quadrel::gratificacao::bench
