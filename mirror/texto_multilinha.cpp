/*
 * Cuts a text after each carriage return and writes the pieces on successive lines, checking the
 * body's limit before each write and handing the new position back through the caller's counters.
 */
#include "mirror/texto_multilinha.h"

#include "mirror/fluxo_impressao.h"
#include "mirror/rotinas.h"
#include "mirror/rotinas_sessao.h"

namespace quadrel::espelho {

void ImprimeTextoMultilinha(Grade& grade, const Linha& nf, const QString& texto, int coluna, int& linhaAtual,
                            int& linhasCorpo, int ultimaLinhaCorpo)
{
    qsizetype p = texto.indexOf(u'\r') + 1;
    confereLinhaDoCorpo(nf, linhaAtual, ultimaLinhaCorpo);
    // Without a carriage return the text is one write, line feeds kept, and the counters stay.
    if (p == 0) {
        grade.texto(linhaAtual, coluna, RemoveAcentos(texto));
        return;
    }
    QString s = RemoveAcentos(texto);
    while (!s.isEmpty()) {
        const QString t = SubstituiTexto(s, QStringLiteral("\n"), QString());
        confereLinhaDoCorpo(nf, linhaAtual, ultimaLinhaCorpo);
        if (p != 0) {
            grade.texto(linhaAtual, coluna, t.left(p));
            s = t.mid(p);
            // A text ending in a carriage return therefore leaves the current line already below
            // its last piece.
            ++linhaAtual;
            ++linhasCorpo;
        } else {
            grade.texto(linhaAtual, coluna, t.left(s.size()));
            s.clear();
        }
        p = s.indexOf(u'\r') + 1;
    }
}

} // namespace quadrel::espelho
