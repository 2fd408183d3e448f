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

namespace {

constexpr qsizetype kBloco = 1 << 20;

} // namespace

LinhasArquivo LinhasArquivo::doArquivo(const QString& nome)
{
    auto arquivo = std::make_unique<QFile>(nome);
    if (!arquivo->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw BoletoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, arquivo->errorString()));
    // A byte-order mark asks for the text decoded whole; without one the file is read by blocks.
    if (QStringConverter::encodingForData(arquivo->peek(4)))
        return doTexto(arquivo->readAll());
    LinhasArquivo linhas;
    linhas.nome_ = nome;
    linhas.arquivo_ = std::move(arquivo);
    linhas.separaArquivo();
    return linhas;
}

void LinhasArquivo::separaArquivo()
{
    // Where every line starts, from one pass over the file; the lines are read again as asked for.
    inicios_.clear();
    inicios_.push_back(0);
    terminaEmCR_.clear();
    carregaBloco(0, 0);
    qsizetype lido = 0;
    char anterior = '\0'; // the byte before the block
    while (!bloco_.isEmpty()) {
        const char* const inicio = bloco_.constData();
        const char* de = inicio;
        const char* const fim = inicio + bloco_.size();
        while (const void* achado = std::memchr(de, '\n', static_cast<size_t>(fim - de))) {
            const char* const quebra = static_cast<const char*>(achado);
            const qsizetype linha = static_cast<qsizetype>(inicios_.size()) - 1;
            terminaEmCR_.push_back((quebra > inicio ? quebra[-1] : anterior) == '\r'
                                   && lido + (quebra - inicio) > inicios_[static_cast<size_t>(linha)]);
            de = quebra + 1;
            inicios_.push_back(lido + (de - inicio));
        }
        anterior = fim[-1];
        lido += bloco_.size();
        carregaBloco(lido, 0);
    }
    if (inicios_.back() < lido) { // a last line without a line break
        terminaEmCR_.push_back(anterior == '\r');
        inicios_.push_back(lido + 1);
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
