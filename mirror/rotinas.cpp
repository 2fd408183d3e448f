/*
 * Trims, pads and transliterates text for fixed-width printed lines. The routines return new
 * strings and share no state but one replacement table, built on first use and only read
 * afterwards. The aligning routines combine trimming with repetition, while RemoveAcentos looks up
 * each character in the table. A replacement can lengthen the text, so a width measured before
 * RemoveAcentos may no longer hold after it.
 */
#include "mirror/rotinas.h"

#include <QHash>

namespace quadrel::espelho {

QString TiraEspacosEsquerda(const QString& texto)
{
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio) == u' ')
        ++inicio;
    return texto.mid(inicio);
}

QString TiraEspacosDireita(const QString& texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == u' ')
        --fim;
    return texto.left(fim);
}

QString TiraEspacos(const QString& texto)
{
    return TiraEspacosEsquerda(TiraEspacosDireita(texto));
}

QString Replica(QChar caractere, int quantidade)
{
    // The guard lets the aligning routines pass a negative difference when the text is longer than
    // the width: they then add no padding and cut nothing.
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString AlinhaDireita(const QString& texto, int largura)
{
    // With a width of 6, " ab " gets 6 - 4 = 2 spaces and is trimmed to "ab", so the result has 4
    // characters.
    return Replica(u' ', largura - int(texto.size())) + TiraEspacos(texto);
}

QString AlinhaEsquerda(const QString& texto, int largura)
{
    return TiraEspacos(texto) + Replica(u' ', largura - int(texto.size()));
}

QString PadLeft(const QString& texto, int largura)
{
    return Replica(u' ', largura - int(texto.size())) + texto;
}

namespace {

const QHash<char16_t, QString>& tabelaAcentos()
{
    // Built once by the first call; C++ makes this initialisation thread-safe, and callers share
    // the table by const reference.
    static const QHash<char16_t, QString> tabela = [] {
        QHash<char16_t, QString> t;
        // Keys are single UTF-16 units; a character listed in two groups would keep the result of
        // the later one.
        auto mapeia = [&t](const QString& caracteres, const QString& resultado) {
            for (const QChar c : caracteres)
                t.insert(c.unicode(), resultado);
        };
        // The plain ASCII quote and apostrophe are in this group too: "D'OESTE" becomes "D OESTE".
        mapeia(QStringLiteral("\"'£¤©¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021"), QStringLiteral(" "));
        mapeia(QStringLiteral("ÀÁÂÃÄÅÆ"), QStringLiteral("A"));
        mapeia(QStringLiteral("¦ªàáâãäåæ"), QStringLiteral("a"));
        mapeia(QStringLiteral("Ç"), QStringLiteral("C"));
        mapeia(QStringLiteral("¢ç"), QStringLiteral("c"));
        mapeia(QStringLiteral("Ð"), QStringLiteral("D"));
        mapeia(QStringLiteral("ÈÉÊË"), QStringLiteral("E"));
        mapeia(QStringLiteral("èéêë"), QStringLiteral("e"));
        mapeia(QStringLiteral("¡ÌÍÎÏ"), QStringLiteral("I"));
        mapeia(QStringLiteral("ìíîï"), QStringLiteral("i"));
        mapeia(QStringLiteral("Ñ"), QStringLiteral("N"));
        mapeia(QStringLiteral("ñ"), QStringLiteral("n"));
        mapeia(QStringLiteral("ÒÓÔÕÖØ"), QStringLiteral("O"));
        mapeia(QStringLiteral("§°ºòóôõöø"), QStringLiteral("o"));
        mapeia(QStringLiteral("ÙÚÛ"), QStringLiteral("U"));
        mapeia(QStringLiteral("µùúû"), QStringLiteral("u"));
        mapeia(QStringLiteral("ÝŸ"), QStringLiteral("Y"));
        mapeia(QStringLiteral("¥ýÿ"), QStringLiteral("y"));
        mapeia(QStringLiteral("ß"), QStringLiteral("b"));
        // The ligatures become their two letters.
        mapeia(QStringLiteral("Œ"), QStringLiteral("OE"));
        mapeia(QStringLiteral("œ"), QStringLiteral("oe"));
        mapeia(QStringLiteral("Š"), QStringLiteral("S"));
        mapeia(QStringLiteral("Ž"), QStringLiteral("Z"));
        mapeia(QStringLiteral("ž"), QStringLiteral("z"));
        mapeia(QStringLiteral("ƒ"), QStringLiteral("f"));
        mapeia(QStringLiteral("²"), QStringLiteral("2"));
        mapeia(QStringLiteral("³"), QStringLiteral("3"));
        return t;
    }();
    return tabela;
}

} // namespace

QString RemoveAcentos(const QString& texto)
{
    const auto& tabela = tabelaAcentos();
    QString resultado;
    resultado.reserve(texto.size());
    for (const QChar c : texto) {
        const auto encontrado = tabela.constFind(c.unicode());
        // Characters without an entry, such as unaccented letters and digits, pass through
        // unchanged.
        if (encontrado == tabela.constEnd())
            resultado += c;
        else
            resultado += *encontrado;
    }
    return resultado;
}

} // namespace quadrel::espelho
