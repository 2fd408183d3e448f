/*
 * Holds the SQL of the invoice-mirror window and turns query fields into the text, number and null
 * flag that the layouts read. The constructor gives each query its statement without opening it.
 * selecionaNotas then writes the chosen invoices to TOLVA.CLAUSULA_IN under key 1 and opens the
 * queries that depend on that selection or on the current company; the others stay closed until a
 * caller binds their parameters and opens them. It has to run again for every new set of invoices,
 * because the counts and the freight query read the table at the moment they open.
 */
#include "host/espelho_nota_saida.h"

#include "platform/db/date_text.h"
#include "platform/format/datetime.h"

namespace host {

namespace {

// Stops inside the WHERE clause, so the functions below can add an AND line or the ORDER BY. The
// left joins keep an item whose product is absent: its description then comes from the item
// through NVL, while CODIGO_PRODUTO and NCM are null. A missing invoicing unit arrives as the
// four-letter text NULL, which FieldByName reports as a value and not as null.
const QStringList ItemColumns = {
    "SELECT I.ORDEM, P.CODIGO_PRODUTO, I.SEQUENCIAL_PRODUTO, NVL(P.DESCRICAO, I.DESCRICAO) DESCRICAO, I.TIPO,",
    "       I.OBSERVACAO_CORPO OBSERVACOES_CORPO, I.OBSERVACAO_CORPO, I.DESCONTO_SUFRAMA, I.QUANTIDADE,",
    "       CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM NCM, I.CODIGO_SITUACAO_TRIBUTARIA, P.CODIGO_UNIDADE_MEDIDA,",
    "       NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, 'NULL') CODIGO_UNIDADE_MEDIDA_FATURAM, I.PESO_LIQUIDO,",
    "       I.VALOR_UNITARIO, I.TOTAL_ITEM, I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI,",
    "       N.TOTAL_PRODUTOS, N.TIPO_FRETE",
    "  FROM TOLVA_VEN.ITEM_SAIDA_PRODUTO I",
    "  JOIN TOLVA_VEN.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
    "  LEFT JOIN TOLVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
    "  LEFT JOIN TOLVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL",
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
};

// Q_Item_Nota and Q_Item_Nota_MetodoC are both built from this text, so a change here reaches the
// two of them.
QStringList itemsMetodoC()
{
    return ItemColumns + QStringList{" ORDER BY I.ORDEM"};
}

// Service invoices list their products only.
QStringList itemsServico()
{
    return ItemColumns + QStringList{"   AND I.TIPO = 1", " ORDER BY I.ORDEM"};
}

QStringList observacoes(const QString& condicao)
{
    return {"SELECT O.ORDEM, O.OBSERVACAO",
            "  FROM TOLVA_VEN.OBSERVACAO_NOTA O",
            " WHERE O.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida" + condicao,
            " ORDER BY O.ORDEM"};
}

// The column name is joined into the text because SQL can't bind an identifier; pass only fixed
// names such as MARCHANT. COUNT gives one row even when nothing matches, so callers must look at
// QUANTIDADE and not at IsEmpty.
QStringList contaSelecionadas(const QString& coluna)
{
    return {"SELECT COUNT(*) QUANTIDADE",
            "  FROM TOLVA_VEN.NOTA_SAIDA N",
            " WHERE N." + coluna + " = 1",
            "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TOLVA.CLAUSULA_IN WHERE CHAVE = 1)"};
}

// A date column reads as a date field does: its day count and the short date text.
bool readAsDate(const QString& text, double& days, QString& shown)
{
    // Only 10 characters (a date) or 19 (a date with its time) are tried, which spares other text
    // the parse. When the result is false, days and shown are left as they were.
    if (text.size() != 10 && text.size() != 19)
        return false;
    const auto parsed = platform::db::parseDateText(text);
    if (!parsed)
        return false;
    days = parsed->toDateTime().days();
    // Midnight counts as a date without a time: 5 March 2024 at 00:00:00 shows as 05/03/2024, and
    // at 14:30 as 05/03/2024 14:30:00.
    shown = parsed->toQDateTime().toString(parsed->isMidnight() ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return true;
}

} // namespace

HostConsulta::HostConsulta(const QString& databaseName, const QStringList& sql)
{
    query_.setDatabaseName(databaseName);
    query_.setSql(sql);
}

void HostConsulta::SqlAdd(const char* linha)
{
    // Closed before its text changes, so rows of the old statement are not read under the new one.
    // A null line is added as an empty one.
    query_.close();
    query_.sql().append(QString::fromUtf8(linha ? linha : ""));
}

const char* HostConsulta::SqlText() const
{
    // The cast is needed because the line list is reached through a non-const call; nothing is
    // changed by it. Lines are joined with a line feed, just as for textoBase_, so the two texts
    // can be compared. The pointer lasts until the next SqlText or FieldByName on this object.
    auto& self = const_cast<platform::db::Query&>(query_);
    text_ = self.sql().join(u'\n').toUtf8();
    return text_.constData();
}

void HostConsulta::ParamAsFloat(const char* nome, double valor)
{
    query_.paramByName(QString::fromUtf8(nome)).setAsFloat(valor);
}

void HostConsulta::ParamAsString(const char* nome, const char* valor)
{
    query_.paramByName(QString::fromUtf8(nome)).setAsString(QString::fromUtf8(valor ? valor : ""));
}

// The text is kept in text_, one buffer for the whole query, so a second FieldByName replaces the
// bytes of the first. Copy the text before reading another field if both are needed. A null field
// gives empty text, zero and the null flag.
quadrel::espelho::ValorCampo HostConsulta::FieldByName(const char* nome) const
{
    const platform::db::Field field = query_.fieldByName(QString::fromUtf8(nome));
    if (field.isNull()) {
        text_.clear();
        return {"", 0.0, true};
    }
    const QVariant value = field.value();
    double number = 0.0;
    QString text = field.asString();
    if (value.typeId() == QMetaType::QString) {
        QString shown;
        // Dates are tried before numbers because date columns can arrive as plain strings. Text
        // that fails the date parse, such as a ten-digit code, goes on to the number branch with
        // its text unchanged.
        if (readAsDate(text, number, shown)) {
            text = shown;
        } else {
            bool ok = false;
            number = text.trimmed().toDouble(&ok);
            if (!ok)
                number = 0.0;
        }
    } else {
        number = field.asFloat();
    }
    text_ = text.toUtf8();
    return {text_.constData(), number, false};
}

// Ends in a complete WHERE condition, so further AND lines can follow. Company and customer are
// inner joins, so an invoice lacking either is left out, while one without a carrier stays with
// null carrier columns. MENOR_ORDEM_CARREGAMENTO is the lowest loading order among the invoices
// sharing the same SEQUENCIAL_ROMANEIO, and is null when that is null.
QStringList TF_Espelho_Nota_Saida::textoBase()
{
    return {
        "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.ORIGEM,",
        "       E.RAZAO_SOCIAL EMPRESA, E.ENDERECO EMDERECO, E.CIDADE || ' - ' || E.UF CIDADE, 'CNPJ ' || E.CNPJ CNPJ,",
        "       'INSC. EST. ' || E.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL, E.NOME_FANTASIA NOME_FANTAZIA,",
        "       NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO, NOTA_SAIDA.DESCRICAO_NATUREZA_OPERACAO,",
        "       C.NOME NOME_CLIENTE, C.TIPO_PESSOA, C.CGC CGC_CLIENTE, C.ENDERECO ENDERECO_CLIENTE, C.BAIRRO BAIRRO_CLIENTE,",
        "       C.CEP CEP_CLIENTE, C.CIDADE CIDADE_CLIENTE, C.FONE FONE_CLIENTE, C.UF UF_CLIENTE,",
        "       C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,",
        "       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.DESCONTO_PROMOCIONAL, NOTA_SAIDA.DESCONTO_CONCEDIDO,",
        "       NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.FRETE, NOTA_SAIDA.BASE_ICMS, NOTA_SAIDA.IMPOSTO_ICMS,",
        "       NOTA_SAIDA.BASE_ICMS_SUBSTITUICAO, NOTA_SAIDA.IMPOSTO_ICMS_SUBSTITUICAO, NOTA_SAIDA.TOTAL_PRODUTOS,",
        "       NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.VALOR_TOTAL_IPI, NOTA_SAIDA.VALOR_TOTAL,",
        "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, NOTA_SAIDA.TIPO_FRETE, NOTA_SAIDA.PLACA_VEICULO,",
        "       T.CGC CGC_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,",
        "       T.UF UF_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
        "       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.PESO_BRUTO,",
        "       NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.DADOS_PEDIDO, NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.DATAS_VENCIMENTO,",
        "       NOTA_SAIDA.REPRESENTANTE_FANTASIA, NOTA_SAIDA.ORDEM_CARREGAMENTO,",
        "       (SELECT MIN(O.ORDEM_CARREGAMENTO) FROM TOLVA_VEN.NOTA_SAIDA O",
        "         WHERE O.SEQUENCIAL_ROMANEIO = NOTA_SAIDA.SEQUENCIAL_ROMANEIO) MENOR_ORDEM_CARREGAMENTO,",
        "       NOTA_SAIDA.SELO_FISCAL, NOTA_SAIDA.DESTACA_ICMS, NOTA_SAIDA.CATEGORIA_SEROSA, NOTA_SAIDA.CALCULA_ICMS_SOBRE_FRETE",
        "  FROM TOLVA_VEN.NOTA_SAIDA NOTA_SAIDA",
        "  JOIN TOLVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA",
        "  JOIN TOLVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
        "  LEFT JOIN TOLVA_VEN.TRANSPORTADORA T ON T.CODIGO_TRANSPORTADORA = NOTA_SAIDA.CODIGO_TRANSPORTADORA",
        " WHERE NOTA_SAIDA.SITUACAO = 'A'",
    };
}

// Parameter and column names in these statements are what callers pass to ParamAsFloat and
// FieldByName, so renaming one breaks them at run time only. pesoNota_ returns one row with a null
// sum for an invoice without items. DECODE gives F for freight type 2 and C for everything else,
// null included.
TF_Espelho_Nota_Saida::TF_Espelho_Nota_Saida(const QString& databaseName)
    : databaseName_(databaseName)
    , textoBase_(textoBase().join(u'\n').toUtf8())
    , imprimeNota_(databaseName, textoBase())
    , itemNota_(databaseName, itemsMetodoC())
    , itemNotaMetodoC_(databaseName, itemsMetodoC())
    , itemNotaServico_(databaseName, itemsServico())
    , observacao_(databaseName, observacoes(QString()))
    , observacaoMarchant_(databaseName, observacoes(QString()))
    , observacaoMetodoC_(databaseName, observacoes(QStringLiteral(" AND O.TIPO = 'C'")))
    , verificaMarchant_(databaseName, contaSelecionadas(QStringLiteral("MARCHANT")))
    , verificaDistribuicao_(databaseName, contaSelecionadas(QStringLiteral("DISTRIBUICAO")))
    , parametros_(databaseName, {"SELECT P.CODIGO_EMPRESA, P.IMPRIME_FRETE_NOTA, P.PERCENTUAL_BASE, P.UTILIZA_SELO_FISCAL,",
                                 "       P.IMPRIME_IPI_NOTA",
                                 "  FROM TOLVA_VEN.PARAMETRO_VENDA P",
                                 " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"})
    , frete_(databaseName, {"SELECT F.TIPO_FRETE, F.VALOR, F.ALIQUOTA_ICMS",
                            "  FROM TOLVA_VEN.FRETE_NOTA F",
                            " WHERE F.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                            "   AND F.TIPO_FRETE = :TIPO_FRETE"})
    , resumo_(databaseName, {"SELECT R.CODIGO_NATUREZA_OPERACAO, R.BASE_CALCULO, R.IMPOSTO_DEBITADO, R.OBSERVACAO, R.ALIQUOTA",
                             "  FROM TOLVA_FIS.RESUMO_ICMS_NOTA R",
                             " WHERE R.SEQUENCIAL_NOTA_SAIDA = :Sequencial_nota_saida",
                             " ORDER BY R.CODIGO_NATUREZA_OPERACAO, R.ALIQUOTA"})
    , pesoNota_(databaseName, {"SELECT SUM(I.PESO_LIQUIDO) PESO_LIQUIDO",
                               "  FROM TOLVA_VEN.ITEM_SAIDA_PRODUTO I",
                               " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"})
    , pesquisaEmpresa_(databaseName, {"SELECT E.UF UF_EMPRESA, C.UF UF_NOTA",
                                      "  FROM TOLVA_FIS.EMPRESA E, TOLVA_VEN.NOTA_SAIDA N, TOLVA_VEN.CLIENTE C",
                                      " WHERE E.CODIGO_EMPRESA = :codigo_empresa",
                                      "   AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                                      "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"})
    , notaFarinha_(databaseName, {"SELECT COUNT(*) QUANTIDADE",
                                  "  FROM TOLVA_VEN.ITEM_SAIDA_PRODUTO I",
                                  " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                                  "   AND I.TIPO = 4"})
    , modalidadeFrete_(databaseName, {"SELECT N.NOTA_SAIDA, DECODE(N.TIPO_FRETE, 2, 'F', 'C') TIPO_FRETE",
                                      "  FROM TOLVA_VEN.NOTA_SAIDA N",
                                      " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TOLVA.CLAUSULA_IN WHERE CHAVE = 1)",
                                      " ORDER BY N.NOTA_SAIDA"})
{
}

void TF_Espelho_Nota_Saida::selecionaNotas(const QList<double>& sequenciais)
{
    // The old selection goes first, so a second call replaces it instead of adding to it. An empty
    // list leaves nothing selected.
    platform::db::Query selecao;
    selecao.setDatabaseName(databaseName_);
    selecao.setSql(QStringLiteral("DELETE FROM TOLVA.CLAUSULA_IN WHERE CHAVE = 1"));
    selecao.execSql();
    selecao.setSql(QStringLiteral("INSERT INTO TOLVA.CLAUSULA_IN (NUMERO, CHAVE) VALUES (:numero, 1)"));
    for (double sequencial : sequenciais) {
        selecao.paramByName(QStringLiteral("numero")).setAsFloat(sequencial);
        selecao.execSql();
    }

    // The window's state when the host calls a layout: the checks over the selection and
    // the freight mode of the first selected invoice open, the sales parameters of the
    // current company open.
    for (HostConsulta* consulta : {&verificaMarchant_, &verificaDistribuicao_, &modalidadeFrete_}) {
        // Closing first makes a query left open by an earlier selection run again; this must come
        // after the inserts above.
        consulta->Close();
        consulta->Open();
    }
    // Rows are ordered by NOTA_SAIDA, so with invoices 1205 and 1198 selected this is 1198,
    // whatever the order of the list. With no row it is 0.
    numeroNota_ = modalidadeFrete_.IsEmpty() ? 0 : modalidadeFrete_.FieldByName("NOTA_SAIDA").numero;

    // The company is read from the database session at this moment, so setCurrentCompany has to be
    // called before selecionaNotas for the right parameters to load.
    platform::db::Query empresa;
    empresa.setDatabaseName(databaseName_);
    empresa.setSql(QStringLiteral("select TOLVA.PKG_TOLVA.Get_Empresa EMPRESA from dual"));
    empresa.open();
    parametros_.Close();
    parametros_.ParamAsFloat("CODIGO_EMPRESA", empresa.fieldByName(QStringLiteral("EMPRESA")).asFloat());
    parametros_.Open();
}

} // namespace host
