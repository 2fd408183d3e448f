#pragma once

#include "mirror/espelho_nota_saida.h"

#include "mirror/grade.h"
#include "platform/gridprint/grid_print_component.h"

#include <QString>

// Reading the window's queries and writing into its print component with the library's
// own strings (the component through Grade).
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
