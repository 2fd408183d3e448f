#pragma once

#include "platform/gridprint/grid_job.h"
#include "platform/gridprint/grid_output.h"
#include "platform/gridprint/grid_print_component.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace platform::gridprint {

// The character-grid print component: collects the pages of a job and hands the closed
// job to its output. Writes outside the job, or on a line or column outside the page,
// are errors; text past the last column is kept in the job and cut where it is shown.
class GridPrinter final : public GridPrintComponent {
public:
    explicit GridPrinter(std::shared_ptr<GridOutput> output = nullptr);

    void setOutput(std::shared_ptr<GridOutput> output) { output_ = std::move(output); }
    GridOutput* output() const { return output_.get(); }
    void setPreview(bool preview) { preview_ = preview; }

    void Abrir() override;
    void Imp(int linha, int coluna, const char* texto) override;
    void ImpF(int linha, int coluna, const char* texto, int fonte) override;
    void Novapagina() override;
    void Fechar() override;
    bool Aberto() const override { return job_.has_value(); }

    bool Preview() const override { return preview_; }

    int TamanhoQteLinhas() const override { return geometry_.lines; }
    void setTamanhoQteLinhas(int linhas) override;
    int TamanhoQteColunas() const override { return geometry_.columns; }
    void setTamanhoQteColunas(int colunas) override;
    int TamanhoQteLPP() const override { return geometry_.linesPerInch; }
    void setTamanhoQteLPP(int linhasPorPolegada) override;
    const char* FonteTamanhoPadrao() const override { return pitchName_.constData(); }
    void setFonteTamanhoPadrao(const char* tamanho) override;

    int PaginaAtual() const override;
    void DescartaPaginasDesde(int pagina) override;

    const GridGeometry& geometry() const { return geometry_; }
    // The open job, for a caller that looks before it is closed.
    const GridJob* openJob() const { return job_ ? &*job_ : nullptr; }

private:
    void write(const char* operation, int linha, int coluna, const char* texto, int fonte);
    void requireClosed(const char* what) const;

    std::shared_ptr<GridOutput> output_;
    GridGeometry geometry_;
    QByteArray pitchName_ = "S20cpp";
    bool preview_ = false;
    std::optional<GridJob> job_;
};

} // namespace platform::gridprint
