#pragma once

#include "mirror/espelho_nota_saida.h"

#include "platform/gridprint/grid_job.h"

#include <QString>
#include <initializer_list>
#include <iterator>

// Reading the window's queries and writing into its print component with the library's
// own strings.
namespace quadrel::espelho {

// The current row of one of the window's queries.
class Linha {
public:
    explicit Linha(ConsultaEspelho& consulta) : consulta_(consulta) {}

    QString texto(const char* campo) const { return QString::fromUtf8(consulta_.FieldByName(campo).texto); }
    double numero(const char* campo) const { return consulta_.FieldByName(campo).numero; }
    bool nulo(const char* campo) const { return consulta_.FieldByName(campo).nulo; }
    ConsultaEspelho& consulta() const { return consulta_; }

private:
    ConsultaEspelho& consulta_;
};

// The print component with the library's strings; fonts are the font-set bits.
class Grade {
public:
    explicit Grade(platform::gridprint::GridPrintComponent& rdprint) : rdprint_(rdprint) {}

    void imp(int linha, int coluna, const QString& texto) { rdprint_.Imp(linha, coluna, texto.toUtf8().constData()); }
    void impf(int linha, int coluna, const QString& texto, int fonte)
    {
        if (fonte == 0)
            imp(linha, coluna, texto);
        else
            rdprint_.ImpF(linha, coluna, texto.toUtf8().constData(), fonte);
    }
    // A field of a form's head, cut at the edge of its space: no character of it reaches the
    // cell `limite` (the column of the next field on its line) at its font's pitch.
    void impNoEspaco(int linha, int coluna, const QString& texto, int fonte, int limite)
    {
        const int pitch = platform::gridprint::pitchOfName(QByteArray(rdprint_.FonteTamanhoPadrao()));
        impf(linha, coluna, texto.left(platform::gridprint::charactersInCells(limite - coluna, fonte, pitch)), fonte);
    }
    // The fields of one line of a form's head, each cut at the next one's column; the last
    // runs to the page's edge, where the component cuts it.
    struct Campo {
        int coluna;
        QString texto;
        int fonte = 0;
    };
    void linhaDoCabecalho(int linha, std::initializer_list<Campo> campos)
    {
        for (auto campo = campos.begin(); campo != campos.end(); ++campo) {
            const auto proximo = std::next(campo);
            if (proximo == campos.end())
                impf(linha, campo->coluna, campo->texto, campo->fonte);
            else
                impNoEspaco(linha, campo->coluna, campo->texto, campo->fonte, proximo->coluna);
        }
    }
    platform::gridprint::GridPrintComponent& rdprint() { return rdprint_; }

private:
    platform::gridprint::GridPrintComponent& rdprint_;
};

inline constexpr int FonteExpandida = platform::gridprint::fonte::Expandido;
inline constexpr int Fonte12 = platform::gridprint::fonte::Comprimido12;
inline constexpr int Fonte17 = platform::gridprint::fonte::Comprimido17;
inline constexpr int Fonte20 = platform::gridprint::fonte::Comprimido20;

// x formatted with a number mask under the library's number settings.
QString fmt(const char* mascara, double valor);
// fmt("###,###,##0.00", x)
QString dinheiro(double valor);
// fmt("#,###,##0.00", x)
QString quantia(double valor);
// At most the first n characters.
inline QString primeiros(const QString& texto, int n) { return texto.left(n); }

} // namespace quadrel::espelho
