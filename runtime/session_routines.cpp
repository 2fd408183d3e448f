/*
 * Answers questions about the current session with small SQL statements, each routine using a
 * fresh query that finds the library's database by name. Database errors pass to the caller,
 * except in LogoDaEmpresa, which turns them into "no logo". ParametrosDaSessao also deletes the
 * rows it has read, so a later call sees only rows written since.
 */
#include "runtime/session_routines.h"

#include "platform/db/query.h"

namespace quadrel {

QString FormularioAtual;
bool FormularioCriado = false;

namespace {
constexpr auto kDatabaseName = "Data_Base";

// A query with no owner on the library's database, as every routine here uses.
std::unique_ptr<platform::db::Query> sessionQuery(const QStringList& lines)
{
    auto query = std::make_unique<platform::db::Query>();
    query->setDatabaseName(kDatabaseName);
    query->setSql(lines);
    return query;
}
} // namespace

QString UpperCaseAscii(const QString& text)
{
    // Works on a copy and lowers each matching code by 32: "ação" becomes "AçãO".
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return result;
}

QString NomeDaEmpresa(double codigoEmpresa)
{
    // Answered without a query, so these codes need no connection.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto query = sessionQuery({QStringLiteral("select RAZAO_SOCIAL NOME from TOLVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    query->paramByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    query->open();
    const QString name = query->isEmpty() ? QString() : query->fieldByName(QStringLiteral("NOME")).asString();
    return UpperCaseAscii(name);
}

std::optional<QImage> LogoDaEmpresa()
{
    try {
        auto query = sessionQuery({QStringLiteral("SELECT LOGOTIPO FROM TOLVA_FIS.EMPRESA"),
                                   QStringLiteral(" WHERE CODIGO_EMPRESA = TOLVA.PKG_TOLVA.GET_EMPRESA")});
        query->open();
        if (query->isEmpty() || query->fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return std::nullopt;
        QImage logo;
        if (!logo.loadFromData(query->fieldByName(QStringLiteral("LOGOTIPO")).asBlob(), "BMP"))
            return std::nullopt;
        return logo;
    } catch (const std::exception&) {
        // The caller cannot tell a failing query from a missing logo.
        return std::nullopt;
    }
}

QVariant EmpresaCorrente()
{
    auto query = sessionQuery({QStringLiteral("select TOLVA.PKG_TOLVA.Get_Empresa EMPRESA from dual")});
    query->open();
    const int empresa = query->isEmpty() ? 0 : query->fieldByName(QStringLiteral("EMPRESA")).asInteger();
    return QVariant(empresa);
}

platform::fmt::DateTime DataServidor()
{
    // DUAL holds one row, so the result is read without an isEmpty test.
    auto query = sessionQuery({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    query->open();
    return query->fieldByName(QStringLiteral("Data")).asDateTime();
}

void ParametrosDaSessao(QString& Lines)
{
    auto query = std::make_unique<platform::db::Query>();
    query->setDatabaseName(QStringLiteral("data_base"));
    query->setSql(QStringLiteral("select * from tolva.tolva_session where name like '*BDE*%' order by n_value"));
    query->open();
    QString text;
    // In the LIKE pattern only % is a wildcard; the asterisks are literal. A row named
    // "*BDE*LANGUAGE" with c_value "2" becomes "LANGUAGE=2" and CR LF, and n_value sets the order
    // of the lines.
    for (; !query->eof(); query->next()) {
        QString name = query->fieldByName(QStringLiteral("name")).asString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        text += name + QLatin1Char('=') + query->fieldByName(QStringLiteral("c_value")).asString() + QStringLiteral("\r\n");
    }
    // Replaces whatever Lines held, and does so before the delete, so the caller's variable has
    // the text even if the delete throws.
    Lines = text;
    query->close();
    query->setSql(QStringLiteral("delete tolva.tolva_session where name like '*BDE*%'"));
    query->execSql();
}

} // namespace quadrel
