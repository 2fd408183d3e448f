#include "boleto/arquivos/arquivo_texto.h"

#include "boleto/boleto_error.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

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

QStringList linhasDoTexto(const QByteArray& bytes)
{
    QString texto;
    if (const auto codificacao = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decodificador(*codificacao, QStringDecoder::Flag::Stateless);
        texto = decodificador.decode(bytes);
    } else {
        texto = QString::fromLatin1(bytes);
    }
    QStringList linhas;
    qsizetype inicio = 0;
    const qsizetype tamanho = texto.size();
    while (inicio < tamanho) {
        qsizetype fim = texto.indexOf(u'\n', inicio);
        if (fim < 0)
            fim = tamanho;
        qsizetype corte = fim;
        if (corte > inicio && texto[corte - 1] == u'\r')
            --corte;
        linhas << texto.mid(inicio, corte - inicio);
        inicio = fim + 1;
    }
    return linhas;
}

QStringList leLinhas(const QString& nome)
{
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw BoletoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, arquivo.errorString()));
    return linhasDoTexto(arquivo.readAll());
}

} // namespace boleto::arquivos
