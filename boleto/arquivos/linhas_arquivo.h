#pragma once

// The lines of a return file as the readers see them. A file without a byte-order mark is read a
// block at a time and stays in its Latin-1 bytes (one byte a character): a line is a view into
// the block that holds it, so reading a file costs one position a line and a few blocks, not a
// text copy of every line.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

class QFile;

namespace boleto::arquivos {

// One line: a view of Latin-1 bytes or of UTF-16 text, valid while its LinhasArquivo lives. A
// line of a file read by blocks keeps its block alive.
class Linha {
public:
    Linha() = default;
    explicit Linha(QLatin1String texto, QByteArray bloco = {})
        : bloco_(std::move(bloco)), dados_(texto.data()), tamanho_(texto.size()), latin1_(true) {}
    explicit Linha(QStringView texto) : dados_(texto.utf16()), tamanho_(texto.size()), latin1_(false) {}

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
    // The view of `n` characters from `inicio`, which must lie within the line.
    Linha parte(qsizetype inicio, qsizetype n) const;

private:
    QLatin1String latin1() const { return {static_cast<const char*>(dados_), tamanho_}; }
    QStringView utf16() const { return {static_cast<const char16_t*>(dados_), tamanho_}; }

    QByteArray bloco_; // the block of the file the bytes lie in, or nothing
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

    // The lines of a file's bytes, split and decoded as linhasDoTexto does (arquivo_texto.h).
    // Bytes that are not in the encoding their byte-order mark names raise an error naming the
    // file `nome` and the line.
    static LinhasArquivo doTexto(QByteArray bytes, const QString& nome = QString());
    // The lines of the file `nome`; raises when it cannot be read or is no regular file (a pipe
    // is refused, not waited on).
    static LinhasArquivo doArquivo(const QString& nome);

    qsizetype size() const { return deLista_ ? static_cast<qsizetype>(linhas_.size()) : static_cast<qsizetype>(inicios_.size()) - 1; }
    bool isEmpty() const { return size() <= 0; }
    Linha operator[](qsizetype i) const
    {
        return deLista_ ? linhas_[static_cast<size_t>(i)] : arquivo_ ? doArquivo(i) : doTexto(i);
    }
    // The length of line `i`, without reading it again from a file read by blocks.
    qsizetype tamanho(qsizetype i) const;
    // Leaves out what some systems write after the last record: empty lines, and a line holding
    // only the old end-of-file mark (Ctrl-Z).
    void dispensaFimSemRegistro();
    Linha first() const { return (*this)[0]; }
    Linha last() const { return (*this)[size() - 1]; }

private:
    // The lines of `texto_`, split at LF (or at CR in a text without LF); a final line break
    // adds no empty line.
    void separa();
    Linha doTexto(qsizetype i) const;
    // The same for the file `arquivo_`, read a block at a time.
    void separaArquivo();
    Linha doArquivo(qsizetype i) const;
    // Raises the error of a text whose bytes broke its encoding at character `erro` of the
    // decoded text, naming the line of that character.
    [[noreturn]] void recusaCodificacao(const QString& nome, const QString& codificacao, qsizetype erro) const;
    // Reads the bytes from `inicio` on into a block no line holds any more, or a new one.
    void carregaBloco(qsizetype inicio, qsizetype minimo) const;

    QString nome_;
    std::unique_ptr<QFile> arquivo_; // the open file read by blocks, or none
    std::vector<bool> terminaEmCR_; // per line of the file: a CR ends it before its LF
    mutable std::vector<QByteArray> blocos_; // the blocks read; one held by no line is read into again
    mutable QByteArray bloco_; // the block of the last line handed out
    mutable qsizetype inicioBloco_ = 0; // where `bloco_` starts in the file
    QByteArray bytes_;
    QString decodificado_;
    Linha texto_; // the whole text the lines are cut from
    std::vector<qsizetype> inicios_{0}; // where each line starts in texto_, then one past the last line's end
    char quebra_ = '\n'; // what ends a line: LF, or CR in a file that has no LF
    bool deLista_ = false;
    QStringList lista_;
    std::vector<Linha> linhas_;
};

} // namespace boleto::arquivos
