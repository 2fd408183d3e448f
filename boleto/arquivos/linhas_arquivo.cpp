#include "boleto/arquivos/linhas_arquivo.h"

#include "boleto/boleto_error.h"
#include "platform/files/file_to_read.h"

#include <QBuffer>
#include <QFile>

namespace boleto::arquivos {

QString Linha::mid(qsizetype inicio, qsizetype n) const
{
    return latin1_ ? latin1().mid(inicio, n).toString() : utf16().mid(inicio, n).toString();
}

bool Linha::startsWith(QLatin1String prefixo) const
{
    return latin1_ ? latin1().startsWith(prefixo) : utf16().startsWith(prefixo);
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

void LinhasArquivo::separa(QIODevice& origem)
{
    using platform::files::TextEncoding;
    using platform::files::TextFileError;
    platform::files::TextLines linhas(origem);
    try {
        while (linhas.next()) {
            const QByteArrayView bytes = linhas.bytes();
            // Bytes below 0x80 are the same characters read by line or as UTF-8.
            const bool ascii = (linhas.encoding() == TextEncoding::ByLine || linhas.encoding() == TextEncoding::Utf8)
                               && platform::files::isAscii(bytes);
            // A line read by line is text whatever its bytes; under a byte-order mark it must be
            // text in the encoding the mark names.
            if (linhas.encoding() != TextEncoding::ByLine && !ascii)
                (void)linhas.text();
            inicios_.push_back(linhas.offset());
            tamanhos_.push_back(bytes.size());
            ascii_.push_back(ascii);
        }
    } catch (const TextFileError& erro) {
        if (erro.kind() != TextFileError::Kind::NotText)
            recusaLeitura(QString::fromStdString(erro.what()));
        throw BoletoError(QStringLiteral("Arquivo %1, linha %2: o texto não está na codificação %3 que a marca de início do arquivo indica")
                              .arg(nome_.isEmpty() ? QStringLiteral("retorno") : nome_)
                              .arg(erro.line())
                              .arg(QLatin1String(platform::files::encodingName(erro.encoding()))));
    }
    codificacao_ = linhas.encoding();
}

void LinhasArquivo::recusaLeitura(const QString& causa) const
{
    throw BoletoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome_, causa));
}

LinhasArquivo LinhasArquivo::doTexto(QByteArray bytes, const QString& nome)
{
    LinhasArquivo arquivo;
    arquivo.nome_ = nome;
    QBuffer origem(&bytes);
    origem.open(QIODevice::ReadOnly);
    arquivo.separa(origem);
    arquivo.bloco_ = std::move(bytes);
    return arquivo;
}

LinhasArquivo LinhasArquivo::doArquivo(const QString& nome)
{
    LinhasArquivo linhas;
    linhas.nome_ = nome;
    // A pipe in the file's place is refused rather than waited on.
    try {
        linhas.arquivo_ = platform::files::openFileToRead(nome);
    } catch (const platform::files::FileToRead::Refused& recusa) {
        if (recusa.notRegularFile())
            throw BoletoError(QStringLiteral("O arquivo %1 não é um arquivo regular").arg(nome));
        linhas.recusaLeitura(QString::fromLocal8Bit(recusa.what()));
    }
    linhas.separa(*linhas.arquivo_);
    return linhas;
}

namespace {

constexpr qsizetype kBloco = 1 << 20;

} // namespace

void LinhasArquivo::carregaBloco(qint64 inicio, qsizetype minimo) const
{
    bloco_ = QByteArray();
    QByteArray* livre = nullptr;
    for (QByteArray& bloco : blocos_)
        if (bloco.isDetached())
            livre = &bloco;
    if (!livre)
        livre = &blocos_.emplace_back();
    livre->resize(std::max(kBloco, minimo));
    if (!arquivo_->seek(inicio))
        recusaLeitura(arquivo_->errorString());
    const qint64 lidos = arquivo_->read(livre->data(), livre->size());
    if (lidos < minimo)
        recusaLeitura(lidos < 0 ? arquivo_->errorString() : QStringLiteral("o arquivo mudou durante a leitura"));
    livre->resize(lidos);
    bloco_ = *livre;
    inicioBloco_ = inicio;
}

void LinhasArquivo::dispensaFimSemRegistro()
{
    constexpr char16_t kFimDeArquivo = 0x1A;
    while (!isEmpty()) {
        const qsizetype ultima = size() - 1;
        const qsizetype n = tamanho(ultima);
        if (n > 1 || (n == 1 && (*this)[ultima][0] != QChar(kFimDeArquivo)))
            return;
        if (deLista_) {
            linhas_.pop_back();
        } else {
            inicios_.pop_back();
            tamanhos_.pop_back();
            ascii_.pop_back();
        }
    }
}

qsizetype LinhasArquivo::tamanho(qsizetype i) const
{
    const auto linha = static_cast<size_t>(i);
    return !deLista_ && ascii_[linha] ? tamanhos_[linha] : (*this)[i].size();
}

Linha LinhasArquivo::lida(qsizetype i) const
{
    const auto linha = static_cast<size_t>(i);
    const qint64 inicio = inicios_[linha];
    const qsizetype n = tamanhos_[linha];
    if (inicio < inicioBloco_ || inicio + n > inicioBloco_ + bloco_.size())
        carregaBloco(inicio, n);
    const char* bytes = bloco_.constData() + (inicio - inicioBloco_);
    if (ascii_[linha])
        return Linha(QLatin1String(bytes, n), bloco_);
    std::optional<QString> texto = platform::files::lineText(QByteArrayView(bytes, n), codificacao_);
    if (!texto) // it was text when the file was gone through
        recusaLeitura(QStringLiteral("o arquivo mudou durante a leitura"));
    return Linha(*std::move(texto));
}

} // namespace boleto::arquivos
