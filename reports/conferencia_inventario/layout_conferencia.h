#pragma once

#include "platform/report/report.h"

namespace platform::report {
class Image;
class Label;
}

namespace quadrel::conferencia {

inline const QString Titulo = QStringLiteral("Relatório de Conferência de Inventário");
inline const QString MascaraQuantidade = QStringLiteral("#,0;-#,0");
inline const QString MascaraPeso = QStringLiteral("#,0.000;-#,0.000");

// The inventory-count layout (ppReport1): A4 portrait, grouped by family and group, one
// line per product with recorded, counted and difference figures.
class LayoutConferencia {
public:
    LayoutConferencia();

    platform::report::Report report;
    platform::report::Image* ppImage1 = nullptr;       // the company logo
    platform::report::Label* ppLabel2 = nullptr;       // family filter
    platform::report::Label* ppLabel4 = nullptr;       // group filter
    platform::report::Label* ppLabel9 = nullptr;       // base date
    platform::report::Label* ppNomeUsuario = nullptr;  // "Usuário: " and the database user
    platform::report::Group* grupoFamilia = nullptr;
    platform::report::Group* grupoGrupo = nullptr;
};

} // namespace quadrel::conferencia
