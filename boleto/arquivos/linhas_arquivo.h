#pragma once

// The lines of a return file as the readers see them. A file is read as
// platform::files::TextLines reads a text file, a block at a time; the reader keeps where each
// line lies and reads it again when it is asked for. A line of a file read by its bytes (no
// byte-order mark, or UTF-8) whose bytes are the record length of the layout stays in its bytes,
// a view into the block that holds it, its fields decoded one by one when they are read; any
// other line is decoded into a text of its own. So reading a file costs one position a line and
// a few blocks, not a text copy of every line.
#include "platform/files/text_lines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

class QFile;

namespace boleto::arquivos {

// One line: a view of its bytes or of UTF-16 text, valid while its LinhasArquivo lives. A line
// of a file read by blocks keeps its block alive; a decoded line holds its own text.
//
// A line held in its bytes is a record whose CNAB positions are its bytes, as in the single-byte
// form the layouts are written in: a character is a byte, and a text cut from it (mid, left) is
// decoded by itself, by the rule of files read by line (UTF-8 when its bytes are UTF-8, else
// Windows-1252). So a name of accented letters in UTF-8 takes the bytes it takes, and the fields
// after it stay where the layout puts them. A character of several bytes cut by the edge of a
// field lies in neither field whole, and is left out of both (textoDoCampo).
class Linha {
public:
    Linha() = default;
    // `decodificados`, when given, counts the texts cut from the line that were decoded from
    // bytes past ASCII.
    Linha(QByteArrayView bytes, QByteArray bloco, qint64* decodificados = nullptr)
        : bloco_(std::move(bloco)), dados_(bytes.data()), tamanho_(bytes.size()), porBytes_(true),
          decodificados_(decodificados) {}
    explicit Linha(QStringView texto) : dados_(texto.utf16()), tamanho_(texto.size()), porBytes_(false) {}
    explicit Linha(QString texto)
        : proprio_(std::move(texto)), dados_(proprio_.utf16()), tamanho_(proprio_.size()), porBytes_(false) {}

    qsizetype size() const { return tamanho_; }
    bool isEmpty() const { return tamanho_ == 0; }
    // True for a line held in its bytes, each position a byte.
    bool porBytes() const { return porBytes_; }
    // The character at `i`; for a line held in its bytes, the byte as a Latin-1 character (a byte
    // of 0x80 or more is no digit, blank or letter of the layouts' codes).
    QChar operator[](qsizetype i) const
    {
        return porBytes_ ? QChar(QLatin1Char(static_cast<const char*>(dados_)[i]))
                         : QChar(static_cast<const char16_t*>(dados_)[i]);
    }
    // As QString::mid: `n` positions from `inicio`, cut at the end of the line.
    QString mid(qsizetype inicio, qsizetype n = -1) const;
    QString left(qsizetype n) const { return mid(0, n); }
    // The whole line as text; a line held in its bytes is decoded as one.
    QString toString() const;
    bool startsWith(QChar c) const { return tamanho_ > 0 && (*this)[0] == c; }
    bool startsWith(QLatin1String prefixo) const;

private:
    QByteArrayView bytes() const { return {static_cast<const char*>(dados_), tamanho_}; }
    QStringView utf16() const { return {static_cast<const char16_t*>(dados_), tamanho_}; }

    QByteArray bloco_; // the block of the file the bytes lie in, or nothing
    QString proprio_;  // the decoded text the line views, or nothing
    const void* dados_ = nullptr;
    qsizetype tamanho_ = 0;
    bool porBytes_ = false;
    qint64* decodificados_ = nullptr;
};

// The text of bytes `inicio` to `fim` (not included) of a record held in its bytes: UTF-8 when
// they are UTF-8, else Windows-1252. A character of several bytes that the field's edge cuts is
// left out: the bytes of its start at the field's end, or of its end at the field's start, when
// the rest of the field is UTF-8 and either holds a character of several bytes (so the field is
// UTF-8 text cut short by a writer that fits fields to bytes) or the cut character runs on across
// the edge (so the line is UTF-8 there). Otherwise the field is Windows-1252, every byte a
// character, as a file of that code page is.
QString textoDoCampo(QByteArrayView linha, qsizetype inicio, qsizetype fim);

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
    // The positions of line `i`: its bytes when it is held in its bytes, else its characters;
    // without reading a record of the measured length again.
    qsizetype tamanho(qsizetype i) const;
    // Measures the lines against records of `posicoes` positions. CNAB positions are the bytes of
    // a record in its single-byte form: from here on a line of a file read by its bytes whose
    // bytes are `posicoes` is held in its bytes, even where UTF-8 makes it fewer characters (or,
    // in a Windows-1252 line, where its bytes happen to be UTF-8); any other line is decoded whole
    // and counted in characters. Before, a line is held in its bytes only when it is plain ASCII.
    void medeRegistrosDe(qsizetype posicoes) { registro_ = posicoes; }
    // The bytes of line `i` in a file read by its bytes; its characters otherwise.
    qsizetype bytesDaLinha(qsizetype i) const;
    // Leaves out what some systems write after the last record: empty lines, and a line holding
    // only the old end-of-file mark (Ctrl-Z).
    void dispensaFimSemRegistro();
    Linha first() const { return (*this)[0]; }
    Linha last() const { return (*this)[size() - 1]; }

    // The work reading a file has taken, for those who pin its cost. Going through the file reads
    // it a block at a time and looks at the units of its line ends one by one (the rest the
    // system's fast search passes over); handing out lines reads again the blocks that hold them.
    // A record of the measured length, and a line of ASCII, is handed out in its bytes: lines
    // decoded whole are the others, and fields decoded those of a line in its bytes that hold
    // bytes past ASCII.
    struct Trabalho {
        qint64 blocosDaPassagem = 0;
        qint64 unidadesExaminadas = 0;
        qint64 blocosRelidos = 0;
        qint64 linhasDecodificadas = 0;
        qint64 camposDecodificados = 0;
    };
    const Trabalho& trabalho() const { return *trabalho_; }

private:
    // Goes once through the lines of `origem`, noting where each lies; a line that breaks the
    // encoding the file's byte-order mark names raises, naming it.
    void separa(QIODevice& origem);
    // Line `i`, from the block that holds it.
    Linha lida(qsizetype i) const;
    // True when the file's lines are read by their bytes (no byte-order mark, or UTF-8).
    bool lidoPorBytes() const;
    // Reads the bytes from `inicio` on into a block no line holds any more, or a new one.
    void carregaBloco(qint64 inicio, qsizetype minimo) const;
    [[noreturn]] void recusaLeitura(const QString& causa) const;

    QString nome_;
    std::unique_ptr<QFile> arquivo_; // the open file read by blocks, or none for bytes in memory
    platform::files::TextEncoding codificacao_ = platform::files::TextEncoding::ByLine;
    std::vector<qint64> inicios_;      // where each line's bytes start
    std::vector<qsizetype> tamanhos_;  // each line's bytes, without its line end
    qsizetype registro_ = -1;          // the measured record length, or -1
    mutable std::vector<QByteArray> blocos_; // the blocks read; one held by no line is read into again
    mutable QByteArray bloco_; // the block of the last line handed out, or the bytes in memory
    mutable qint64 inicioBloco_ = 0; // where `bloco_` starts in the file
    bool deLista_ = false;
    std::unique_ptr<Trabalho> trabalho_ = std::make_unique<Trabalho>(); // where the lines handed out count
    QStringList lista_;
    std::vector<Linha> linhas_;
};

} // namespace boleto::arquivos
