#pragma once

// The lines of a return file as the readers see them. A file without a byte-order mark stays in
// its Latin-1 bytes, one byte a character, and its lines are views into those bytes: reading a
// file costs its bytes and one small entry a line, not a text copy of every line.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace boleto::arquivos {

// One line: a view of Latin-1 bytes or of UTF-16 text, valid while its LinhasArquivo lives.
class Linha {
public:
    Linha() = default;
    explicit Linha(QLatin1String texto) : dados_(texto.data()), tamanho_(texto.size()), latin1_(true) {}
    explicit Linha(QStringView texto) : dados_(texto.utf16()), tamanho_(texto.size()), latin1_(false) {}

    qsizetype size() const { return tamanho_; }
    bool isEmpty() const { return tamanho_ == 0; }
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

    const void* dados_ = nullptr;
    qsizetype tamanho_ = 0;
    bool latin1_ = true;
};

// The lines of a file, or of a list of texts. Movable, not copyable: the lines point into it.
class LinhasArquivo {
public:
    LinhasArquivo() = default;
    // Lines already held as texts (a list kept by the caller, or built in memory).
    LinhasArquivo(const QStringList& linhas);
    LinhasArquivo(std::initializer_list<QString> linhas) : LinhasArquivo(QStringList(linhas)) {}
    LinhasArquivo(LinhasArquivo&&) = default;
    LinhasArquivo& operator=(LinhasArquivo&&) = default;
    LinhasArquivo(const LinhasArquivo&) = delete;
    LinhasArquivo& operator=(const LinhasArquivo&) = delete;

    // The lines of a file's bytes, split and decoded as linhasDoTexto does (arquivo_texto.h).
    static LinhasArquivo doTexto(QByteArray bytes);
    // The lines of the file `nome`; raises when it cannot be read.
    static LinhasArquivo doArquivo(const QString& nome);

    qsizetype size() const { return static_cast<qsizetype>(linhas_.size()); }
    bool isEmpty() const { return linhas_.empty(); }
    Linha operator[](qsizetype i) const { return linhas_[static_cast<size_t>(i)]; }
    Linha first() const { return linhas_.front(); }
    Linha last() const { return linhas_.back(); }

private:
    QByteArray bytes_;
    QString texto_;
    QStringList lista_;
    std::vector<Linha> linhas_;
};

} // namespace boleto::arquivos
