/*
 * Splits a return file into lines by position and hands each one out on request, either as a view
 * of its bytes or as decoded text. A first pass in separa notes every line's start and length;
 * lida later finds the bytes in the current block, or has carregaBloco read the block that holds
 * them. The record length set through medeRegistrosDe decides which non-ASCII lines stay in bytes,
 * so sizes and fields asked for before that call may differ from those after it. Fields cut from
 * such lines go through textoDoCampo, which settles the encoding field by field.
 */
#include "boleto/arquivos/linhas_arquivo.h"

#include "boleto/boleto_error.h"
#include "platform/files/file_to_read.h"
#include "platform/files/utf8_text.h"
#include "platform/files/windows_1252.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>

namespace boleto::arquivos {

namespace {

using platform::files::firstInvalidUtf8Byte;

bool ehContinuacao(char byte)
{
    // The top two bits of a continuation byte are 10, so 0x80 to 0xBF pass.
    return (static_cast<uchar>(byte) & 0xC0) == 0x80;
}

// The bytes of the UTF-8 sequence that `inicial` starts; 0 when it starts none.
qsizetype bytesDaSequencia(char inicial)
{
    const auto b = static_cast<uchar>(inicial);
    // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 would pass the last
    // Unicode code point, so they start nothing.
    return b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
}

bool ehUtf8(QByteArrayView bytes)
{
    return firstInvalidUtf8Byte(bytes) < 0;
}

} // namespace

// The whole line is passed, not just the field, because the bytes on both sides of the field
// decide whether a character really crosses its edge.
QString textoDoCampo(QByteArrayView linha, qsizetype inicio, qsizetype fim)
{
    const QByteArrayView campo = linha.sliced(inicio, fim - inicio);
    if (platform::files::isAscii(campo))
        return QString::fromLatin1(campo);
    if (ehUtf8(campo))
        return *platform::files::lineText(campo, platform::files::TextEncoding::Utf8);
    // The end of a character begun before the field: up to three continuation bytes at its start.
    qsizetype de = inicio;
    while (de < fim && de - inicio < 3 && ehContinuacao(linha[de]))
        ++de;
    // The start of a character that ends after the field: a lead byte among its last three bytes
    // followed by fewer continuation bytes than it needs.
    qsizetype ate = fim;
    for (qsizetype p = fim - 1; p >= std::max(de, fim - 3); --p) {
        if (ehContinuacao(linha[p]))
            continue;
        // A lead byte of two with only itself left in the field gives 2 > 1, and the field is cut
        // before it. A byte that starts no sequence gives 0 and cuts nothing.
        if (bytesDaSequencia(linha[p]) > fim - p)
            ate = p;
        // Only the last byte that is not a continuation can start a character running past the
        // end.
        break;
    }
    const QByteArrayView resto = linha.sliced(de, ate - de);
    if ((de > inicio || ate < fim) && ehUtf8(resto)) {
        bool atravessa = false;
        if (ate < fim) {
            const qsizetype n = bytesDaSequencia(linha[ate]);
            // The cut character counts only if its full sequence fits in the line and is valid
            // UTF-8.
            atravessa = ate + n <= linha.size() && ehUtf8(linha.sliced(ate, n));
        }
        if (de > inicio) {
            qsizetype p = inicio - 1;
            while (p >= 0 && p > inicio - 4 && ehContinuacao(linha[p]))
                --p;
            // Going back over continuation bytes, the lead found must need exactly the bytes up to
            // `de`; otherwise those skipped at the field's start are not its tail.
            atravessa = atravessa || (p >= 0 && p + bytesDaSequencia(linha[p]) == de && ehUtf8(linha.sliced(p, de - p)));
        }
        // With the field 4A 4F C3, a following 83 completes the character and the text is "JO". A
        // following blank does not, and since the rest is ASCII the field falls through to
        // Windows-1252 as "JOÃ".
        if (atravessa || !platform::files::isAscii(resto))
            return *platform::files::lineText(resto, platform::files::TextEncoding::Utf8);
    }
    return platform::files::fromWindows1252(campo);
}

QString Linha::mid(qsizetype inicio, qsizetype n) const
{
    if (!porBytes_)
        return utf16().mid(inicio, n).toString();
    const qsizetype de = std::clamp<qsizetype>(inicio, 0, tamanho_);
    // Comparing `n` with what is left, rather than adding first, keeps a huge `n` from
    // overflowing. In a 400-byte line, 10 positions from 394 end at 400.
    const qsizetype ate = n < 0 || n > tamanho_ - de ? tamanho_ : de + n;
    const QByteArrayView campo = bytes().sliced(de, ate - de);
    if (platform::files::isAscii(campo))
        return QString::fromLatin1(campo);
    if (decodificados_)
        ++*decodificados_;
    return textoDoCampo(bytes(), de, ate);
}

QString Linha::toString() const
{
    return porBytes_ ? *platform::files::lineText(bytes(), platform::files::TextEncoding::ByLine) : utf16().toString();
}

bool Linha::startsWith(QLatin1String prefixo) const
{
    return porBytes_ ? bytes().startsWith(QByteArrayView(prefixo.data(), prefixo.size())) : utf16().startsWith(prefixo);
}

LinhasArquivo::LinhasArquivo(const QStringList& linhas) : deLista_(true), lista_(linhas)
{
    linhas_.reserve(static_cast<size_t>(lista_.size()));
    // The views point into the member's own copy of the list, so `lista_` must stay unchanged
    // while they are in use; going through it as const keeps it from detaching.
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
        // Both vectors grow together, one entry a line, and the text is decoded here only for the
        // error it may raise.
        while (linhas.next()) {
            const QByteArrayView bytes = linhas.bytes();
            // A line read by line is text whatever its bytes; under a byte-order mark it must be
            // text in the encoding the mark names (bytes below 0x80 are UTF-8 as they stand).
            if (linhas.encoding() == TextEncoding::Utf8 ? !platform::files::isAscii(bytes) && firstInvalidUtf8Byte(bytes) >= 0
                                                        : linhas.encoding() != TextEncoding::ByLine)
                (void)linhas.text();
            inicios_.push_back(linhas.offset());
            tamanhos_.push_back(bytes.size());
        }
        trabalho_->blocosDaPassagem = linhas.blocksRead();
        trabalho_->unidadesExaminadas = linhas.unitsLookedAt();
    } catch (const TextFileError& erro) {
        if (erro.kind() != TextFileError::Kind::NotText)
            recusaLeitura(QString::fromStdString(erro.what()));
        throw BoletoError(QStringLiteral("Arquivo %1, linha %2: o texto não está na codificação %3 que a marca de início do arquivo indica")
                              .arg(nome_.isEmpty() ? QStringLiteral("retorno") : nome_)
                              .arg(erro.line())
                              .arg(QLatin1String(platform::files::encodingName(erro.encoding()))));
    }
    // Set only after the pass, and needed by lida to decode the lines.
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
    // The bytes move in only once the buffer has finished with them. They form one block starting
    // at 0 that covers every line, so lida has no need of a file.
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
    // Letting go of the current block first lets it be reused when no line holds it; this
    // reference alone would make it look shared.
    bloco_ = QByteArray();
    QByteArray* livre = nullptr;
    for (QByteArray& bloco : blocos_)
        if (bloco.isDetached())
            livre = &bloco;
    if (!livre)
        livre = &blocos_.emplace_back();
    // A line longer than the usual block still fits whole, since a view cannot span two blocks.
    livre->resize(std::max(kBloco, minimo));
    ++trabalho_->blocosRelidos;
    if (!arquivo_->seek(inicio))
        recusaLeitura(arquivo_->errorString());
    const qint64 lidos = arquivo_->read(livre->data(), livre->size());
    if (lidos < minimo)
        recusaLeitura(lidos < 0 ? arquivo_->errorString() : QStringLiteral("o arquivo mudou durante a leitura"));
    // The block shrinks to what was read, because lida takes its size as the end of valid bytes.
    // This comes before sharing it, as resizing a shared array would copy it.
    livre->resize(lidos);
    bloco_ = *livre;
    inicioBloco_ = inicio;
}

void LinhasArquivo::dispensaFimSemRegistro()
{
    constexpr char16_t kFimDeArquivo = 0x1A;
    // Each round looks at the new last line, so blank lines before a Ctrl-Z go as well, and a file
    // of nothing else ends up empty.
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
        }
    }
}

bool LinhasArquivo::lidoPorBytes() const
{
    return codificacao_ == platform::files::TextEncoding::ByLine || codificacao_ == platform::files::TextEncoding::Utf8;
}

qsizetype LinhasArquivo::tamanho(qsizetype i) const
{
    // Before a length is measured `registro_` is -1, which no line matches, so the line itself is
    // asked for its size.
    if (!deLista_ && lidoPorBytes() && tamanhos_[static_cast<size_t>(i)] == registro_)
        return registro_;
    return (*this)[i].size();
}

qsizetype LinhasArquivo::bytesDaLinha(qsizetype i) const
{
    return !deLista_ && lidoPorBytes() ? tamanhos_[static_cast<size_t>(i)] : (*this)[i].size();
}

Linha LinhasArquivo::lida(qsizetype i) const
{
    const auto linha = static_cast<size_t>(i);
    const qint64 inicio = inicios_[linha];
    const qsizetype n = tamanhos_[linha];
    // A line only partly in the block is loaded afresh from its own start. With 402 bytes a line
    // and a block from 0 to 1048576, the line at 1048416 ends at 1048816, so the next block starts
    // at 1048416.
    if (inicio < inicioBloco_ || inicio + n > inicioBloco_ + bloco_.size())
        carregaBloco(inicio, n);
    const QByteArrayView bytes(bloco_.constData() + (inicio - inicioBloco_), n);
    // A record of the measured length is held in its bytes; so is a line of plain ASCII, which
    // is the same text either way.
    if (lidoPorBytes() && (n == registro_ || platform::files::isAscii(bytes)))
        return Linha(bytes, bloco_, &trabalho_->camposDecodificados);
    ++trabalho_->linhasDecodificadas;
    std::optional<QString> texto = platform::files::lineText(bytes, codificacao_);
    if (!texto) // it was text when the file was gone through
        recusaLeitura(QStringLiteral("o arquivo mudou durante a leitura"));
    return Linha(*std::move(texto));
}

} // namespace boleto::arquivos
