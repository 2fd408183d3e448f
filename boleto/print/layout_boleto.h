#pragma once

// A slip layout: one A4 page of four bands on the report engine, each with its named
// components. The drawing (layout_desenho.cpp) places the components; the fill (preenche_*.cpp)
// only sets their texts, pictures, visibility, fonts and positions by name, so the fill can be
// checked on the components themselves without drawing a pixel.
#include "platform/report/page_model.h"
#include "platform/report/report.h"

#include <QString>
#include <memory>

namespace platform::report {
class MemoryPipeline;
}

namespace boleto {
class TTitulo;
}

namespace boleto::impressao {

enum class TipoLayout { TBoleto, TBoleto021, TBoleto104, TBoletoSemRegistro };

// The layout a slip prints in: unregistered 399, 104, 021, or the general one.
TipoLayout escolheLayout(const TTitulo& titulo);
QString nomeLayout(TipoLayout tipo);

// The bands of a slip and the suffix of their component names.
enum class Banda { Entrega, Recibo, Registro, Compensacao };
QString sufixo(Banda banda);

// Positions in the layout's design unit: pixels at 96 per inch.
double mm(double pixels);

class LayoutBoleto {
public:
    explicit LayoutBoleto(TipoLayout tipo);
    ~LayoutBoleto();
    LayoutBoleto(const LayoutBoleto&) = delete;
    LayoutBoleto& operator=(const LayoutBoleto&) = delete;

    TipoLayout tipo() const { return tipo_; }

    // The delivery receipt, the payer's receipt, the registration form and the compensation form.
    platform::report::Band& banda(Banda banda);
    const platform::report::Band& banda(Banda banda) const;
    platform::report::Band& QRBandComprovanteEntrega() { return banda(Banda::Entrega); }
    platform::report::Band& QRSubDetail1() { return banda(Banda::Recibo); }
    platform::report::Band& QRFichaRegistro() { return banda(Banda::Registro); }
    platform::report::Band& bandDetalhe() { return banda(Banda::Compensacao); }

    // A component by its full name, in whichever band holds it; throws when there is none.
    platform::report::Component& componente(const QString& nome) const;
    platform::report::Component* procura(const QString& nome) const;
    platform::report::Label& rotulo(const QString& nome) const;
    platform::report::Memo& memo(const QString& nome) const;
    platform::report::Image& imagem(const QString& nome) const;
    // The text a label or memo prints ("" for a hidden one is still its text).
    QString texto(const QString& nome) const;

    // The report title: names the print job and the preview window.
    QString titulo;
    // The printer the layout prints on; empty is the system's default printer.
    QString impressora;

    // Lays the filled bands out onto pages.
    platform::report::PageModel prepara();
    // Where the compensation form starts: the 0-based page and its top in pixels of that page.
    struct Posicao {
        int pagina = 0;
        double topo = 0;
    };
    Posicao posicaoCompensacao() const;

private:
    TipoLayout tipo_;
    platform::report::Report report_;
    std::unique_ptr<platform::report::MemoryPipeline> linha_;
};

// A new layout of that kind with every component in place and nothing filled.
std::unique_ptr<LayoutBoleto> criaLayout(TipoLayout tipo);

} // namespace boleto::impressao
