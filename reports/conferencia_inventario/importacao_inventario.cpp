#include "reports/conferencia_inventario/importacao_inventario.h"

#include "platform/db/query.h"
#include "platform/files/file_to_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>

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
QString motivoSemAbertura(const QString& arquivo, const platform::files::FileToRead::Refused& recusa)
{
    if (recusa.notRegularFile())
        return QFileInfo(arquivo).isDir() ? QStringLiteral("O caminho informado é uma pasta, não um arquivo de inventário.")
                                          : QStringLiteral("O arquivo de inventário não é um arquivo regular.");
    switch (recusa.error()) {
    case ENOENT:
    case ENOTDIR: return QStringLiteral("O arquivo de inventário não existe.");
    case EACCES:
    case EPERM: return QStringLiteral("Sem permissão para ler o arquivo de inventário.");
    default: return QStringLiteral("Não foi possível abrir o arquivo de inventário.");
    }
}

// Opens the file for reading without waiting on it: a pipe, a device, a socket or a folder under
// the name, or behind a link, is refused as no regular file before anything is read.
std::unique_ptr<QFile> abre(const QString& arquivo)
{
    try {
        return platform::files::openFileToRead(arquivo);
    } catch (const platform::files::FileToRead::Refused& refused) {
        throw ArquivoInvalido(
            QStringLiteral("%1\nArquivo: %2").arg(motivoSemAbertura(arquivo, refused), QDir::toNativeSeparators(arquivo)).toStdString());
    }
}

} // namespace

bool ImportaArquivoInventario(const QString& arquivo, const ProgressoImportacao& progresso,
                              const platform::fmt::Today::Clock& relogio)
{
    // The file is opened before the table is touched, so a file that cannot be read leaves it as
    // it was.
    const std::unique_ptr<QFile> entrada = abre(arquivo);

    {
        platform::db::Query limpa;
        limpa.setDatabaseName(QStringLiteral("Data_Base"));
        limpa.setSql(QStringLiteral(" DELETE FROM tolva_ven.temp_inventario "));
        limpa.execSql();
    }

    platform::db::Query insere;
    insere.setDatabaseName(QStringLiteral("Data_Base"));
    insere.setSql(BlocoInsercao);
    const qint64 total = entrada->size();
    LeitorInventario leitor(*entrada, arquivo, relogio);
    while (const std::optional<LinhaInventario> linha = leitor.proxima()) {
        insere.paramByName(QStringLiteral("codigo_produto")).setAsString(linha->codigoProduto);
        insere.paramByName(QStringLiteral("quantidade")).setAsFloat(linha->quantidade);
        insere.paramByName(QStringLiteral("peso")).setAsFloat(linha->peso);
        insere.paramByName(QStringLiteral("data")).setAsDateTime(linha->data);
        insere.execSql();
        if (progresso && !progresso(leitor.posicao(), total))
            return false;
    }
    return true;
}

} // namespace quadrel::conferencia
