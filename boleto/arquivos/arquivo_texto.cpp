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

namespace {

// Splits at LF, dropping the CR of a CR LF; each line is decoded by itself.
template <class Texto, class Decodifica>
QStringList separaLinhas(const Texto& texto, Decodifica decodifica)
{
    QStringList linhas;
    qsizetype inicio = 0;
    const qsizetype tamanho = texto.size();
    while (inicio < tamanho) {
        qsizetype fim = texto.indexOf('\n', inicio);
        if (fim < 0)
            fim = tamanho;
        qsizetype corte = fim;
        if (corte > inicio && texto[corte - 1] == '\r')
            --corte;
        linhas << decodifica(texto.sliced(inicio, corte - inicio));
        inicio = fim + 1;
    }
    return linhas;
}

} // namespace

QStringList linhasDoTexto(const QByteArray& bytes)
{
    if (const auto codificacao = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decodificador(*codificacao, QStringDecoder::Flag::Stateless);
        const QString texto = decodificador.decode(bytes);
        return separaLinhas(texto, [](QStringView linha) { return linha.toString(); });
    }
    return separaLinhas(bytes, [](QByteArrayView linha) { return QString::fromLatin1(linha); });
}

QStringList leLinhas(const QString& nome)
{
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw BoletoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, arquivo.errorString()));
    return linhasDoTexto(arquivo.readAll());
}

} // namespace boleto::arquivos
