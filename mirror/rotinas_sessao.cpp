/*
 * Reads single values from the database and reworks text. Both lookups build a fresh query through
 * the same helper, open it and take one field, with an empty result standing for no row. The text
 * routines touch no database and return new strings.
 */
#include "mirror/rotinas_sessao.h"

#include "platform/db/query.h"

#include <memory>

namespace quadrel::espelho {

namespace {

std::unique_ptr<platform::db::Query> consulta(const QString& databaseName, const QStringList& linhas)
{
    auto query = std::make_unique<platform::db::Query>();
    query->setDatabaseName(databaseName);
    query->setSql(linhas);
    return query;
}

bool espacoOuControle(QChar c)
{
    return c.unicode() <= 32;
}

// Unlike TiraEspacos, this also strips tabs and other control characters; a text made only of them
// gives an empty string.
QString apara(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && espacoOuControle(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && espacoOuControle(texto.at(fim - 1)))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

} // namespace

QVariant ValorConfiguracao(const QString& coluna)
{
    auto query = consulta(QStringLiteral("data_base"), {QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TOLVA.CONFIG_TOLVA")});
    query->open();
    // No configuration row gives an invalid QVariant, which callers can tell apart with isValid().
    if (query->isEmpty())
        return QVariant();
    return query->fieldByName(coluna).value();
}

QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto)
{
    // An empty search text would match at every position without advancing, and the loop would
    // never end.
    if (procurado.isEmpty())
        return texto;
    QString resultado;
    qsizetype de = 0;
    while (true) {
        const qsizetype achado = texto.indexOf(procurado, de, Qt::CaseSensitive);
        if (achado < 0) {
            resultado += QStringView(texto).mid(de);
            return resultado;
        }
        resultado += QStringView(texto).mid(de, achado - de);
        resultado += substituto;
        // The search resumes after the match, so inserted text is never searched again: replacing
        // "aa" by "a" in "aaa" gives "aa".
        de = achado + procurado.size();
    }
}

QString JuntaLinhas(const QString& texto)
{
    QString resultado;
    qsizetype inicio = 0;
    const qsizetype tamanho = texto.size();
    while (inicio < tamanho) {
        qsizetype fim = inicio;
        while (fim < tamanho && texto.at(fim) != u'\r' && texto.at(fim) != u'\n')
            ++fim;
        // A blank line still adds its space: "a", "", "b" on three lines become "a  b", with two
        // spaces.
        resultado += apara(texto.mid(inicio, fim - inicio)) + u' ';
        // CR LF counts as one line end; otherwise each pair would add an extra blank line.
        if (fim < tamanho && texto.at(fim) == u'\r' && fim + 1 < tamanho && texto.at(fim + 1) == u'\n')
            ++fim;
        inicio = fim + 1;
    }
    return apara(resultado);
}

QString RamoAtividadeEmpresa(double codigoEmpresa)
{
    auto query = consulta(QStringLiteral("Data_Base"), {QStringLiteral("SELECT RAMO_ATIVIDADE FROM TOLVA_FIS.EMPRESA "),
                                                         QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    query->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    query->open();
    if (query->isEmpty())
        return QString();
    return query->fieldByName(QStringLiteral("RAMO_ATIVIDADE")).asString();
}

} // namespace quadrel::espelho
