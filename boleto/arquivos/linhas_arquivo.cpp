#include "boleto/arquivos/linhas_arquivo.h"

#include "boleto/boleto_error.h"
#include "platform/files/file_to_read.h"
#include "platform/files/utf8_text.h"

#include <QFile>
#include <QStringDecoder>
#include <QSysInfo>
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
    return latin1_ ? Linha(latin1().sliced(inicio, n), bloco_) : Linha(utf16().sliced(inicio, n));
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

namespace {

// LF ends the lines of a text that has one; a text without LF but with CR (old Mac systems)
// has its lines ended by CR.
char quebraDe(const Linha& texto, qsizetype tamanho)
{
    if (texto.ehLatin1()) {
        const auto* inicio = static_cast<const char*>(texto.dados());
        return !std::memchr(inicio, '\n', static_cast<size_t>(tamanho)) && std::memchr(inicio, '\r', static_cast<size_t>(tamanho))
            ? '\r'
            : '\n';
    }
    const QStringView utf16(static_cast<const char16_t*>(texto.dados()), tamanho);
    return !utf16.contains(u'\n') && utf16.contains(u'\r') ? '\r' : '\n';
}

// Where the UTF-16 code units of `bytes`, after their byte-order mark, break the encoding: an
// unpaired surrogate, or a last byte without its pair (counted in code units of the decoded text,
// which leaves the mark out); -1 when they do not. The decoder lets both pass.
qsizetype quebraUtf16(const QByteArray& bytes, bool bigEndian)
{
    const qsizetype unidades = bytes.size() / 2;
    const auto unidade = [&](qsizetype i) {
        const auto primeiro = static_cast<uchar>(bytes[2 * i]);
        const auto segundo = static_cast<uchar>(bytes[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? primeiro << 8 | segundo : segundo << 8 | primeiro);
    };
    for (qsizetype i = 1; i < unidades; ++i) {
        const char16_t u = unidade(i);
        if (QChar::isHighSurrogate(u) && i + 1 < unidades && QChar::isLowSurrogate(unidade(i + 1)))
            ++i;
        else if (QChar::isSurrogate(u))
            return i - 1;
    }
    return bytes.size() % 2 != 0 ? unidades - 1 : -1;
}

// The same for UTF-32 (a code unit of four bytes): a surrogate or a value beyond U+10FFFF, or a
// last unit cut short. A unit beyond U+FFFF is two code units of the decoded text.
qsizetype quebraUtf32(const QByteArray& bytes, bool bigEndian)
{
    const qsizetype unidades = bytes.size() / 4;
    qsizetype decodificadas = 0;
    for (qsizetype i = 1; i < unidades; ++i) {
        char32_t u = 0;
        for (int b = 0; b < 4; ++b)
            u |= char32_t(static_cast<uchar>(bytes[4 * i + (bigEndian ? 3 - b : b)])) << (8 * b);
        if (u > 0x10FFFF || QChar::isSurrogate(u))
            return decodificadas;
        decodificadas += QChar::requiresSurrogates(u) ? 2 : 1;
    }
    return bytes.size() % 4 != 0 ? decodificadas : -1;
}

// The same for UTF-8 after its three-byte mark. Found from the bytes, not from the decoder's
// replacement characters: the text may hold a replacement character of its own before the fault.
qsizetype quebraUtf8(const QByteArray& bytes)
{
    const QByteArrayView texto = QByteArrayView(bytes).sliced(3);
    const qsizetype erro = platform::files::firstInvalidUtf8Byte(texto);
    return erro < 0 ? -1 : QString::fromUtf8(texto.first(erro)).size();
}

// Where the bytes after the byte-order mark break the encoding the mark names, counted in code
// units of the decoded text; -1 when they do not.
qsizetype quebraDaCodificacao(const QByteArray& bytes, QStringConverter::Encoding codificacao)
{
    const bool sistemaBigEndian = QSysInfo::ByteOrder == QSysInfo::BigEndian;
    switch (codificacao) {
    case QStringConverter::Utf8: return quebraUtf8(bytes);
    case QStringConverter::Utf16: return quebraUtf16(bytes, sistemaBigEndian);
    case QStringConverter::Utf16LE: return quebraUtf16(bytes, false);
    case QStringConverter::Utf16BE: return quebraUtf16(bytes, true);
    case QStringConverter::Utf32: return quebraUtf32(bytes, sistemaBigEndian);
    case QStringConverter::Utf32LE: return quebraUtf32(bytes, false);
    case QStringConverter::Utf32BE: return quebraUtf32(bytes, true);
    default: return -1;
    }
}

} // namespace

void LinhasArquivo::separa()
{
    const qsizetype tamanho = texto_.size();
    quebra_ = quebraDe(texto_, tamanho);
    const auto proximaQuebra = [&](qsizetype de) -> qsizetype {
        if (texto_.ehLatin1()) {
            const auto* inicio = static_cast<const char*>(texto_.dados());
            const void* achado = std::memchr(inicio + de, quebra_, static_cast<size_t>(tamanho - de));
            return achado ? static_cast<const char*>(achado) - inicio : tamanho;
        }
        const qsizetype achado =
            QStringView(static_cast<const char16_t*>(texto_.dados()), tamanho).indexOf(QChar(QLatin1Char(quebra_)), de);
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
    qsizetype fim = inicios_[static_cast<size_t>(i) + 1] - 1; // at its line break, or one past the text
    if (quebra_ == '\n' && fim > inicio && texto_[fim - 1] == u'\r')
        --fim;
    return texto_.parte(inicio, fim - inicio);
}

LinhasArquivo LinhasArquivo::doTexto(QByteArray bytes, const QString& nome)
{
    LinhasArquivo arquivo;
    if (const auto codificacao = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decodificador(*codificacao, QStringDecoder::Flag::Stateless);
        arquivo.decodificado_ = decodificador.decode(bytes);
        arquivo.texto_ = Linha(QStringView(arquivo.decodificado_));
        arquivo.separa();
        const QString nomeCodificacao = QString::fromLatin1(QStringConverter::nameForEncoding(*codificacao));
        // The decoder lets some faults pass (lone surrogates, in UTF-16 and UTF-32) and marks the
        // others with a replacement character that the text may also hold of its own: the bytes
        // themselves say where the fault is.
        if (const qsizetype erro = quebraDaCodificacao(bytes, *codificacao); erro >= 0)
            arquivo.recusaCodificacao(nome, nomeCodificacao, erro);
        if (decodificador.hasError())
            arquivo.recusaCodificacao(nome, nomeCodificacao, arquivo.decodificado_.indexOf(QChar::ReplacementCharacter));
        return arquivo;
    }
    arquivo.bytes_ = std::move(bytes);
    arquivo.texto_ = Linha(QLatin1String(arquivo.bytes_));
    arquivo.separa();
    return arquivo;
}

void LinhasArquivo::recusaCodificacao(const QString& nome, const QString& codificacao, qsizetype erro) const
{
    qsizetype linha = 0;
    while (linha + 1 < size() && inicios_[static_cast<size_t>(linha) + 1] <= erro)
        ++linha;
    throw BoletoError(QStringLiteral("Arquivo %1, linha %2: o texto não está na codificação %3 que a marca de início do arquivo indica")
                          .arg(nome.isEmpty() ? QStringLiteral("retorno") : nome)
                          .arg(linha + 1)
                          .arg(codificacao));
}

namespace {

constexpr qsizetype kBloco = 1 << 20;

} // namespace

LinhasArquivo LinhasArquivo::doArquivo(const QString& nome)
{
    // A pipe in the file's place is refused rather than waited on.
    auto arquivo = std::make_unique<QFile>();
    try {
        platform::files::FileToRead aberto(nome);
        if (!arquivo->open(aberto.descriptor(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
            throw BoletoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, arquivo->errorString()));
        aberto.release();
    } catch (const platform::files::FileToRead::Refused& recusa) {
        if (recusa.notRegularFile())
            throw BoletoError(QStringLiteral("O arquivo %1 não é um arquivo regular").arg(nome));
        throw BoletoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, QString::fromLocal8Bit(recusa.what())));
    }
    // A byte-order mark asks for the text decoded whole; without one the file is read by blocks.
    // LF or CR LF end the lines; in a file without LF, CR alone does.
    if (QStringConverter::encodingForData(arquivo->peek(4)))
        return doTexto(arquivo->readAll(), nome);
    LinhasArquivo linhas;
    linhas.nome_ = nome;
    linhas.arquivo_ = std::move(arquivo);
    linhas.separaArquivo();
    return linhas;
}

void LinhasArquivo::separaArquivo()
{
    // Where every line starts, from one pass over the file; the lines are read again as asked for.
    // A file without LF but with CR has its lines ended by CR, and is passed over again for them.
    bool temCR = false;
    for (const char quebra : {'\n', '\r'}) {
        quebra_ = quebra;
        inicios_.assign(1, 0);
        terminaEmCR_.clear();
        carregaBloco(0, 0);
        qsizetype lido = 0;
        char anterior = '\0'; // the byte before the block
        while (!bloco_.isEmpty()) {
            const char* const inicio = bloco_.constData();
            const char* de = inicio;
            const char* const fim = inicio + bloco_.size();
            while (const void* achado = std::memchr(de, quebra_, static_cast<size_t>(fim - de))) {
                const char* const posicao = static_cast<const char*>(achado);
                const qsizetype linha = static_cast<qsizetype>(inicios_.size()) - 1;
                terminaEmCR_.push_back(quebra_ == '\n' && (posicao > inicio ? posicao[-1] : anterior) == '\r'
                                       && lido + (posicao - inicio) > inicios_[static_cast<size_t>(linha)]);
                de = posicao + 1;
                inicios_.push_back(lido + (de - inicio));
            }
            if (inicios_.size() == 1 && !temCR)
                temCR = std::memchr(inicio, '\r', static_cast<size_t>(fim - inicio)) != nullptr;
            anterior = fim[-1];
            lido += bloco_.size();
            carregaBloco(lido, 0);
        }
        if (quebra_ == '\n' && inicios_.size() == 1 && temCR)
            continue;
        if (inicios_.back() < lido) { // a last line without a line break
            terminaEmCR_.push_back(quebra_ == '\n' && anterior == '\r');
            inicios_.push_back(lido + 1);
        }
        return;
    }
}

void LinhasArquivo::carregaBloco(qsizetype inicio, qsizetype minimo) const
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
        throw BoletoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome_, arquivo_->errorString()));
    const qint64 lidos = arquivo_->read(livre->data(), livre->size());
    if (lidos < minimo)
        throw BoletoError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                              .arg(nome_, lidos < 0 ? arquivo_->errorString() : QStringLiteral("o arquivo mudou durante a leitura")));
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
            if (arquivo_)
                terminaEmCR_.pop_back();
        }
    }
}

qsizetype LinhasArquivo::tamanho(qsizetype i) const
{
    if (!arquivo_)
        return (*this)[i].size();
    // From its start to its LF (or the end of the file), less the CR before the LF.
    const auto linha = static_cast<size_t>(i);
    return inicios_[linha + 1] - 1 - inicios_[linha] - (terminaEmCR_[linha] ? 1 : 0);
}

Linha LinhasArquivo::doArquivo(qsizetype i) const
{
    const qsizetype inicio = inicios_[static_cast<size_t>(i)];
    const qsizetype n = tamanho(i);
    if (inicio < inicioBloco_ || inicio + n > inicioBloco_ + bloco_.size())
        carregaBloco(inicio, n);
    return Linha(QLatin1String(bloco_.constData() + (inicio - inicioBloco_), n), bloco_);
}

} // namespace boleto::arquivos
