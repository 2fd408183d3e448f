#pragma once

// The lines of a return file as the readers see them. A file is read as
// platform::files::TextLines reads a text file, a block at a time; the reader keeps where each
// line lies and reads it again when it is asked for. A line of plain ASCII stays in its bytes
// (one byte a character), a view into the block that holds it; any other line is decoded into a
// text of its own. So reading a file costs one position a line and a few blocks, not a text copy
// of every line.
#include "platform/files/text_lines.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

class QFile;

namespace boleto::arquivos {

// One line: a view of ASCII bytes or of UTF-16 text, valid while its LinhasArquivo lives. A line
// of a file read by blocks keeps its block alive; a decoded line holds its own text.
class Linha {
public:
    Linha() = default;
    explicit Linha(QLatin1String texto, QByteArray bloco = {})
        : bloco_(std::move(bloco)), dados_(texto.data()), tamanho_(texto.size()), latin1_(true) {}
    explicit Linha(QStringView texto) : dados_(texto.utf16()), tamanho_(texto.size()), latin1_(false) {}
    explicit Linha(QString texto)
        : proprio_(std::move(texto)), dados_(proprio_.utf16()), tamanho_(proprio_.size()), latin1_(false) {}

    qsizetype size() const { return tamanho_; }
    bool isEmpty() const { return tamanho_ == 0; }
    bool ehLatin1() const { return latin1_; }
    // The first character: a `const char*` of Latin-1 bytes or a `const char16_t*`.
    const void* dados() const { return dados_; }
    QChar operator[](qsizetype i) const
    {
        return latin1_ ? QChar(QLatin1Char(static_cast<const char*>(dados_)[i]))
                       : QChar(static_cast<const char16_t*>(dados_)[i]);
    }
    // As QString::mid: `n` characters from `inicio`, cut at the end of the line.
    QString mid(qsizetype inicio, qsizetype n = -1) const;
    QString left(qsizetype n) const { return mid(0, n); }
    QString toString() const { return mid(0); }
    bool startsWith(QChar c) const { return tamanho_ > 0 && (*this)[0] == c; }
    bool startsWith(QLatin1String prefixo) const;

private:
    QLatin1String latin1() const { return {static_cast<const char*>(dados_), tamanho_}; }
    QStringView utf16() const { return {static_cast<const char16_t*>(dados_), tamanho_}; }

    QByteArray bloco_; // the block of the file the bytes lie in, or nothing
    QString proprio_;  // the decoded text the line views, or nothing
    const void* dados_ = nullptr;
    qsizetype tamanho_ = 0;
    bool latin1_ = true;
};

// The lines of a file, or of a list of texts. Movable, not copyable: the lines point into it.
class LinhasArquivo {
public:
    LinhasArquivo();
    // Lines already held as texts (a list kept by the caller, or built in memory).
    LinhasArquivo(const QStringList& linhas);
    LinhasArquivo(std::initializer_list<QString> linhas);
    LinhasArquivo(LinhasArquivo&&) noexcept;
    LinhasArquivo& operator=(LinhasArquivo&&) noexcept;
    ~LinhasArquivo();
    LinhasArquivo(const LinhasArquivo&) = delete;
    LinhasArquivo& operator=(const LinhasArquivo&) = delete;

    // The lines of a file's bytes, read as the file's (arquivo_texto.h). Bytes that are not in
    // the encoding their byte-order mark names raise an error naming the file `nome` and the line.
    static LinhasArquivo doTexto(QByteArray bytes, const QString& nome = QString());
    // The lines of the file `nome`; raises when it cannot be read or is no regular file (a pipe
    // is refused, not waited on).
    static LinhasArquivo doArquivo(const QString& nome);

    qsizetype size() const { return deLista_ ? static_cast<qsizetype>(linhas_.size()) : static_cast<qsizetype>(inicios_.size()); }
    bool isEmpty() const { return size() <= 0; }
    Linha operator[](qsizetype i) const { return deLista_ ? linhas_[static_cast<size_t>(i)] : lida(i); }
    // The length of line `i`, without reading a line of plain ASCII again.
    qsizetype tamanho(qsizetype i) const;
    // Leaves out what some systems write after the last record: empty lines, and a line holding
    // only the old end-of-file mark (Ctrl-Z).
    void dispensaFimSemRegistro();
    Linha first() const { return (*this)[0]; }
    Linha last() const { return (*this)[size() - 1]; }

private:
    // Goes once through the lines of `origem`, noting where each lies; a line that breaks the
    // encoding the file's byte-order mark names raises, naming it.
    void separa(QIODevice& origem);
    // Line `i`, from the block that holds it.
    Linha lida(qsizetype i) const;
    // Reads the bytes from `inicio` on into a block no line holds any more, or a new one.
    void carregaBloco(qint64 inicio, qsizetype minimo) const;
    [[noreturn]] void recusaLeitura(const QString& causa) const;

    QString nome_;
    std::unique_ptr<QFile> arquivo_; // the open file read by blocks, or none for bytes in memory
    platform::files::TextEncoding codificacao_ = platform::files::TextEncoding::ByLine;
    std::vector<qint64> inicios_;      // where each line's bytes start
    std::vector<qsizetype> tamanhos_;  // each line's bytes, without its line end
    std::vector<bool> ascii_;          // per line: plain ASCII, read as its bytes
    mutable std::vector<QByteArray> blocos_; // the blocks read; one held by no line is read into again
    mutable QByteArray bloco_; // the block of the last line handed out, or the bytes in memory
    mutable qint64 inicioBloco_ = 0; // where `bloco_` starts in the file
    bool deLista_ = false;
    QStringList lista_;
    std::vector<Linha> linhas_;
};

} // namespace boleto::arquivos
