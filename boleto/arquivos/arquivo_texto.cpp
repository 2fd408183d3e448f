#include "boleto/arquivos/arquivo_texto.h"

#include "boleto/arquivos/linhas_arquivo.h"
#include "boleto/boleto_error.h"

#include <QSaveFile>

namespace boleto::arquivos {

void gravaLinhas(const QString& nome, const QStringList& linhas)
{
    QByteArray bytes;
    for (const QString& linha : linhas) {
        bytes += linha.toLatin1();
        bytes += "\r\n";
    }
    QSaveFile arquivo(nome);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw BoletoError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, arquivo.errorString()));
}

namespace {

QStringList textos(const LinhasArquivo& linhas)
{
    QStringList textos;
    textos.reserve(linhas.size());
    for (qsizetype i = 0; i < linhas.size(); ++i)
        textos << linhas[i].toString();
    return textos;
}

} // namespace

QStringList linhasDoTexto(const QByteArray& bytes)
{
    return textos(LinhasArquivo::doTexto(bytes));
}

QStringList leLinhas(const QString& nome)
{
    return textos(LinhasArquivo::doArquivo(nome));
}

} // namespace boleto::arquivos
