#include "boleto/arquivos/linhas_arquivo.h"

#include "boleto/boleto_error.h"

#include <QFile>
#include <QStringDecoder>
#include <cstring>

namespace boleto::arquivos {

QString Linha::mid(qsizetype inicio, qsizetype n) const
{
    return latin1_ ? latin1().mid(inicio, n).toString() : utf16().mid(inicio, n).toString();
}

bool Linha::startsWith(QLatin1String prefixo) const
{
    return latin1_ ? latin1().startsWith(prefixo) : utf16().startsWith(prefixo);
}

Linha Linha::parte(qsizetype inicio, qsizetype n) const
{
    return latin1_ ? Linha(latin1().sliced(inicio, n)) : Linha(utf16().sliced(inicio, n));
}

LinhasArquivo::LinhasArquivo(const QStringList& linhas) : deLista_(true), lista_(linhas)
{
    linhas_.reserve(static_cast<size_t>(lista_.size()));
    for (const QString& linha : std::as_const(lista_))
        linhas_.emplace_back(QStringView(linha));
}

LinhasArquivo::LinhasArquivo() = default;
LinhasArquivo::LinhasArquivo(std::initializer_list<QString> linhas) : LinhasArquivo(QStringList(linhas)) {}
LinhasArquivo::LinhasArquivo(LinhasArquivo&&) noexcept = default;
LinhasArquivo& LinhasArquivo::operator=(LinhasArquivo&&) noexcept = default;
LinhasArquivo::~LinhasArquivo() = default;

void LinhasArquivo::separa()
{
    const qsizetype tamanho = texto_.size();
    const auto proximaQuebra = [&](qsizetype de) -> qsizetype {
        if (texto_.ehLatin1()) {
            const auto* inicio = static_cast<const char*>(texto_.dados());
            const void* achado = std::memchr(inicio + de, '\n', static_cast<size_t>(tamanho - de));
            return achado ? static_cast<const char*>(achado) - inicio : tamanho;
        }
        const qsizetype achado = QStringView(static_cast<const char16_t*>(texto_.dados()), tamanho).indexOf(u'\n', de);
        return achado < 0 ? tamanho : achado;
    };
    qsizetype linhas = 0;
    for (qsizetype de = 0; de < tamanho; de = proximaQuebra(de) + 1)
        ++linhas;
    inicios_.clear();
    inicios_.reserve(static_cast<size_t>(linhas) + 1);
    qsizetype de = 0;
    inicios_.push_back(0);
    while (de < tamanho) {
        de = proximaQuebra(de) + 1;
        inicios_.push_back(de);
    }
}

Linha LinhasArquivo::doTexto(qsizetype i) const
{
    const qsizetype inicio = inicios_[static_cast<size_t>(i)];
    qsizetype fim = inicios_[static_cast<size_t>(i) + 1] - 1; // at its LF, or one past the text
    if (fim > inicio && texto_[fim - 1] == u'\r')
        --fim;
    return texto_.parte(inicio, fim - inicio);
}

LinhasArquivo LinhasArquivo::doTexto(QByteArray bytes)
{
    LinhasArquivo arquivo;
    if (const auto codificacao = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decodificador(*codificacao, QStringDecoder::Flag::Stateless);
        arquivo.decodificado_ = decodificador.decode(bytes);
        arquivo.texto_ = Linha(QStringView(arquivo.decodificado_));
    } else {
        arquivo.bytes_ = std::move(bytes);
        arquivo.texto_ = Linha(QLatin1String(arquivo.bytes_));
    }
    arquivo.separa();
    return arquivo;
}

LinhasArquivo LinhasArquivo::doArquivo(const QString& nome)
{
    auto arquivo = std::make_unique<QFile>(nome);
    if (!arquivo->open(QIODevice::ReadOnly))
        throw BoletoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, arquivo->errorString()));
    // Mapped in place when the system can map it and no byte-order mark asks for decoding.
    const qint64 tamanho = arquivo->size();
    if (tamanho > 0) {
        if (uchar* mapa = arquivo->map(0, tamanho)) {
            const QByteArray inicio = QByteArray::fromRawData(reinterpret_cast<const char*>(mapa), std::min<qint64>(tamanho, 4));
            if (!QStringConverter::encodingForData(inicio)) {
                LinhasArquivo linhas;
                linhas.texto_ = Linha(QLatin1String(reinterpret_cast<const char*>(mapa), static_cast<qsizetype>(tamanho)));
                linhas.mapeado_ = std::move(arquivo);
                linhas.separa();
                return linhas;
            }
            arquivo->unmap(mapa);
        }
    }
    return doTexto(arquivo->readAll());
}

} // namespace boleto::arquivos
