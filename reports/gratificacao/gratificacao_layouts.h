#pragma once

#include "platform/report/report.h"

#include <QString>
#include <memory>

namespace platform::report {
class Image;
class Label;
class Pipeline;
}

namespace quadrel::gratificacao {

inline const QString TituloAnalitico = QStringLiteral("Relatório de Faturamento Bruto para Gratificação (Analítico)");
inline const QString TituloSintetico = QStringLiteral("Relatório de Faturamento Bruto para Gratificação (Sintético)");
inline const QString CodigoRelatorio = QStringLiteral("TRA071");
inline const QString MascaraValor = QStringLiteral("#,0.00;-#,0.00");

// What the page header of both layouts shows beside the title: the logo and the four
// filter descriptions the run fills.
struct Cabecalho {
    platform::report::Image* logo = nullptr;
    platform::report::Label* empresa = nullptr;
    platform::report::Label* periodo = nullptr;
    platform::report::Label* apuracao = nullptr;
    platform::report::Label* motorista = nullptr;

    void preenche(const QString& textoEmpresa, const QString& textoPeriodo, const QString& textoApuracao,
                  const QString& textoMotorista) const;
};

// The analytic layout (ppRelatorio): landscape, one page per settlement and driver.
class LayoutAnalitico {
public:
    LayoutAnalitico();

    platform::report::Report report;
    Cabecalho cabecalho;
    platform::report::Group* grupoQuebra = nullptr;
    platform::report::Group* grupoMotorista = nullptr;
    platform::report::Group* grupoCodigoMotorista = nullptr;
};

// The synthetic layout (ppRelarorioSintetico): portrait, one line per settlement, driver,
// category and plate, the driver's code, name and gratification shown by the neighbour rules.
class LayoutSintetico {
public:
    LayoutSintetico();

    platform::report::Report report;
    Cabecalho cabecalho;
    platform::report::Group* grupoApuracao = nullptr;
    platform::report::Group* grupoMotorista = nullptr;

    // The layout's events, bound to the bands by the constructor.
    void ppHeaderBand2BeforePrint();  // no gap above a settlement header right under the page header
    void ppDetailBand3AfterPrint();   // a 0.1 inch gap above the next settlement header
    void ppDetailBand3BeforePrint(const platform::report::Row& row);  // the visibility rules

    // Gap above the settlement header's contents, in millimetres.
    double espacoApuracaoMm() const { return espacoApuracaoMm_; }

private:
    void posicionaCabecalhoApuracao();

    double espacoApuracaoMm_ = 0.0;
    std::vector<std::pair<platform::report::Component*, QRectF>> cabecalhoApuracao_;
    double alturaCabecalhoApuracaoMm_ = 0.0;
};

// The synthetic line's visibility, from its own and its neighbours' driver and settlement.
struct VisibilidadeLinha {
    bool totalMotorista = false;  // the driver-total footer after this line
    bool gratificacao = false;    // the line's gratification value
    bool motorista = false;       // the line's driver code and name
};
VisibilidadeLinha visibilidadeLinha(const platform::report::Row& row);

} // namespace quadrel::gratificacao
