/*
 * Converts between lists of text lines and file bytes: writing joins the lines as Latin-1 and
 * replaces the file in one call, reading leaves splitting and decoding to LinhasArquivo.
 */
#include "boleto/arquivos/arquivo_texto.h"

#include "boleto/arquivos/linhas_arquivo.h"
#include "boleto/boleto_error.h"

#include "platform/files/whole_file.h"

namespace boleto::arquivos {

void gravaLinhas(const QString& nome, const QStringList& linhas)
{
    QByteArray bytes;
    for (const QString& linha : linhas) {
        // One byte a character keeps a fixed-width record at its length; a character outside
        // Latin-1 is lost without an error.
        bytes += linha.toLatin1();
        bytes += "\r\n";
    }
    try {
        platform::files::writeWholeFile(nome, bytes);
    } catch (const platform::files::FileError& erro) {
        throw BoletoError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, erro.cause()));
    }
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
