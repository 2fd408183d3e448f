#pragma once

#include <QChar>
#include <QString>

// Text routines of the invoice mirrors: alignment, trimming, repetition and accent removal.
// Only the space character (32) counts as a space.
namespace quadrel::espelho {

QString TiraEspacosEsquerda(const QString& texto);
QString TiraEspacosDireita(const QString& texto);
QString TiraEspacos(const QString& texto);
// The character repeated; empty for a count of 0 or less.
QString Replica(QChar caractere, int quantidade);
// Padding counts from the untrimmed length, so a text that carries blanks comes out shorter
// than the width by that many characters.
QString AlinhaDireita(const QString& texto, int largura);
QString AlinhaEsquerda(const QString& texto, int largura);
// Spaces before the text up to the width; a longer text is returned whole.
QString PadLeft(const QString& texto, int largura);
// Accented letters and a few signs replaced by plain letters, digits or a space, so that
// the text prints on a printer without them.
QString RemoveAcentos(const QString& texto);

} // namespace quadrel::espelho
