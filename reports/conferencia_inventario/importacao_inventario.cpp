#include "reports/conferencia_inventario/importacao_inventario.h"

#include "platform/db/query.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

namespace quadrel::conferencia {

namespace {

const QStringList BlocoInsercao{
    QStringLiteral(" BEGIN  "),
    QStringLiteral(" INSERT INTO tolva_ven.temp_inventario  "),
    QStringLiteral("   (codigo_produto,  "),
    QStringLiteral("    quantidade,      "),
    QStringLiteral("    peso,            "),
    QStringLiteral("    DATA)            "),
    QStringLiteral(" VALUES              "),
    QStringLiteral("   (:codigo_produto, "),
    QStringLiteral("    :quantidade,     "),
    QStringLiteral("    :peso,           "),
    QStringLiteral("    :data);          "),
    QStringLiteral("  commit;            "),
    QStringLiteral(" END;                "),
};

// Why a file could not be opened, in the user's words rather than the platform's.
QString motivoSemAbertura(const QFile& entrada)
{
    const QFileInfo info(entrada.fileName());
    if (!info.exists())
        return QStringLiteral("O arquivo de inventário não existe.");
    if (info.isDir())
        return QStringLiteral("O caminho informado é uma pasta, não um arquivo de inventário.");
    if (entrada.error() == QFileDevice::PermissionsError || !info.isReadable())
        return QStringLiteral("Sem permissão para ler o arquivo de inventário.");
    return QStringLiteral("Não foi possível abrir o arquivo de inventário.");
}

} // namespace

bool ImportaArquivoInventario(const QString& arquivo, const ProgressoImportacao& progresso)
{
    // The file is opened before the table is touched, so a missing file leaves it as it was.
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ArquivoInvalido(
            QStringLiteral("%1\nArquivo: %2").arg(motivoSemAbertura(entrada), QDir::toNativeSeparators(arquivo)).toStdString());

    {
        platform::db::Query limpa;
        limpa.setDatabaseName(QStringLiteral("Data_Base"));
        limpa.setSql(QStringLiteral(" DELETE FROM tolva_ven.temp_inventario "));
        limpa.execSql();
    }

    platform::db::Query insere;
    insere.setDatabaseName(QStringLiteral("Data_Base"));
    insere.setSql(BlocoInsercao);
    const qint64 total = entrada.size();
    LeitorInventario leitor(entrada, arquivo);
    while (const std::optional<LinhaInventario> linha = leitor.proxima()) {
        insere.paramByName(QStringLiteral("codigo_produto")).setAsString(linha->codigoProduto);
        insere.paramByName(QStringLiteral("quantidade")).setAsFloat(linha->quantidade);
        insere.paramByName(QStringLiteral("peso")).setAsFloat(linha->peso);
        insere.paramByName(QStringLiteral("data")).setAsDateTime(linha->data);
        insere.execSql();
        if (progresso && !progresso(entrada.pos(), total))
            return false;
    }
    return true;
}

} // namespace quadrel::conferencia
