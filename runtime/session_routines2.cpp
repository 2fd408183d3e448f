/*
 * Looks up single values in the database and reshapes text. The lookups share sessionQuery, and
 * those that take table or column names pass them through checkIdentifier first, because a name
 * cannot be bound as a parameter and has to be joined into the statement. Key values are bound
 * instead. ConsultaCampo and ValorConfiguracao return an invalid QVariant both for a missing row
 * and for a null column, so their callers cannot tell the two apart.
 */
#include "runtime/session_routines2.h"

#include "platform/db/query.h"
#include "platform/format/string_list.h"

#include <QRegularExpression>
#include <memory>
#include <stdexcept>

namespace quadrel {

namespace {

std::unique_ptr<platform::db::Query> sessionQuery(const QString& databaseName, const QStringList& lines)
{
    auto query = std::make_unique<platform::db::Query>();
    query->setDatabaseName(databaseName);
    query->setSql(lines);
    return query;
}

QVariant fieldOrNull(const platform::db::Field& field)
{
    return field.isNull() ? QVariant() : field.value();
}

// Blanks and control characters, as a trim takes them away.
bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

// Moves both ends inward: for "\t ab \n" start stops at 2 and end at 4, leaving "ab". Text of
// blanks alone brings start up to end, so the second loop does not run and the result is empty. A
// no-break space (0xA0) is above the limit and stays.
QString trimControls(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text[start]))
        ++start;
    while (end > start && isTrimmed(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

// Allows a single dot at most, and each part must begin with a letter: "TOLVA.CONFIG_TOLVA"
// passes, while "A.B.C" and "1A" throw. The pattern is static, so it is built only on the first
// call.
void checkIdentifier(const QString& name, const char* what)
{
    static const QRegularExpression plainName(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*(\\.[A-Za-z][A-Za-z0-9_$#]*)?$"));
    if (!plainName.match(name).hasMatch())
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid %2 name").arg(name, QLatin1String(what)).toStdString());
}

QString UsuarioBanco()
{
    auto query = sessionQuery(QStringLiteral("Data_Base"), {QStringLiteral("select user \"USER\" from dual")});
    query->open();
    return query->fieldByName(QStringLiteral("USER")).asString();
}

QVariant ConsultaCampo(const QString& tabela, const QString& coluna, const QString& colunaChave,
                       const QString& condicao, const QVariant& valorChave, const ParamValues& parametros)
{
    checkIdentifier(tabela, "table");
    checkIdentifier(coluna, "column");
    checkIdentifier(colunaChave, "key column");
    QStringList lines{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ")
                      + colunaChave + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from escaping the key test: "A = :x OR B =
    // :y" becomes "key = :1 AND (A = :x OR B = :y)". Without them, rows with another key would
    // match through B.
    if (!condicao.isEmpty())
        lines << QStringLiteral("AND (") + condicao + QStringLiteral(")");
    auto query = sessionQuery(QStringLiteral("data_base"), lines);
    query->paramByName(QStringLiteral("1")).setAsString(valorChave.toString());
    bindValues(*query, parametros);
    query->open();
    if (query->isEmpty())
        return {};
    return fieldOrNull(query->field(0));
}

QVariant ValorConfiguracao(const QString& coluna)
{
    checkIdentifier(coluna, "column");
    auto query = sessionQuery(QStringLiteral("data_base"),
                              {QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TOLVA.CONFIG_TOLVA")});
    query->open();
    if (query->isEmpty())
        return {};
    // A qualified name is cut to its last part, as the result column carries no qualifier:
    // "C.NOME" is looked up as "NOME".
    return fieldOrNull(query->fieldByName(coluna.section(u'.', -1)));
}

QString RamoAtividadeEmpresa(double codigoEmpresa)
{
    auto query = sessionQuery(QStringLiteral("Data_Base"), {QStringLiteral("SELECT RAMO_ATIVIDADE FROM TOLVA_FIS.EMPRESA "),
                                                            QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    query->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    query->open();
    if (query->isEmpty())
        return QString();
    return query->fieldByName(QStringLiteral("RAMO_ATIVIDADE")).asString();
}

QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto)
{
    // An empty search text would be found at every position without moving from forward, so the
    // loop below would never end.
    if (procurado.isEmpty())
        return texto;
    QString resultado;
    qsizetype from = 0;
    for (qsizetype found = texto.indexOf(procurado, from, Qt::CaseSensitive); found >= 0;
         found = texto.indexOf(procurado, from, Qt::CaseSensitive)) {
        resultado += QStringView(texto).mid(from, found - from);
        resultado += substituto;
        // Continues behind the match in the source text, so matches do not overlap: replacing "aa"
        // by "b" in "aaa" moves from to 2, finds no more, and gives "ba".
        from = found + procurado.size();
    }
    resultado += QStringView(texto).mid(from);
    return resultado;
}

QString JuntaLinhas(const QString& texto)
{
    platform::fmt::StringList linhas;
    linhas.setText(texto);
    QString resultado;
    // The lines "a", "" and "b" build "a  b ", with two blanks in the middle; the final trim
    // removes only the blank at the end.
    for (const QString& linha : linhas.lines())
        resultado += trimControls(linha) + QLatin1Char(' ');
    return trimControls(resultado);
}

} // namespace quadrel
