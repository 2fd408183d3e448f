#include "boleto/arquivos/linhas_arquivo.h"

#include "boleto/boleto_error.h"

#include <QFile>
#include <QStringDecoder>

namespace boleto::arquivos {

QString Linha::mid(qsizetype inicio, qsizetype n) const
{
    return latin1_ ? latin1().mid(inicio, n).toString() : utf16().mid(inicio, n).toString();
}

bool Linha::startsWith(QLatin1String prefixo) const
{
    return latin1_ ? latin1().startsWith(prefixo) : utf16().startsWith(prefixo);
}

namespace {

// Splits at LF, dropping the CR of a CR LF; a final line break adds no empty line.
template <class Texto>
std::vector<Linha> separaLinhas(Texto texto)
{
    std::vector<Linha> linhas;
    qsizetype inicio = 0;
    const qsizetype tamanho = texto.size();
    while (inicio < tamanho) {
        qsizetype fim = texto.indexOf(u'\n', inicio);
        if (fim < 0)
            fim = tamanho;
        qsizetype corte = fim;
        if (corte > inicio && QChar(texto[corte - 1]) == u'\r')
            --corte;
        linhas.emplace_back(texto.sliced(inicio, corte - inicio));
        inicio = fim + 1;
    }
    return linhas;
}

} // namespace

LinhasArquivo::LinhasArquivo(const QStringList& linhas) : lista_(linhas)
{
    linhas_.reserve(static_cast<size_t>(lista_.size()));
    for (const QString& linha : std::as_const(lista_))
        linhas_.emplace_back(QStringView(linha));
}

LinhasArquivo LinhasArquivo::doTexto(QByteArray bytes)
{
    LinhasArquivo arquivo;
    if (const auto codificacao = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decodificador(*codificacao, QStringDecoder::Flag::Stateless);
        arquivo.texto_ = decodificador.decode(bytes);
        arquivo.linhas_ = separaLinhas(QStringView(arquivo.texto_));
    } else {
        arquivo.bytes_ = std::move(bytes);
        arquivo.linhas_ = separaLinhas(QLatin1String(arquivo.bytes_));
    }
    return arquivo;
}

LinhasArquivo LinhasArquivo::doArquivo(const QString& nome)
{
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw BoletoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, arquivo.errorString()));
    return doTexto(arquivo.readAll());
}

} // namespace boleto::arquivos
