/* The character-grid print component as host and plug-in library see it.
   Plain types only: the host owns the component (its own copy of the platform) and the
   library drives it through this interface. Failures are thrown as std::runtime_error. */
#pragma once

namespace platform::gridprint {

// Font-set bits of ImpF: one pitch bit, optionally with bold, italic and underline.
namespace fonte {
inline constexpr int Negrito = 1;
inline constexpr int Italico = 2;
inline constexpr int Sublinhado = 4;
inline constexpr int Expandido = 8;
inline constexpr int Cpp10 = 16;
inline constexpr int Comprimido12 = 32;
inline constexpr int Comprimido17 = 64;
inline constexpr int Comprimido20 = 128;
} // namespace fonte

class GridPrintComponent {
public:
    // ABRIR: starts a job on the current page geometry; page 1 is the current page.
    virtual void Abrir() = 0;
    // IMP: the text (UTF-8) with its first character in the 1-based cell (linha, coluna).
    virtual void Imp(int linha, int coluna, const char* texto) = 0;
    // IMPF: the same in a font set (bits of namespace fonte).
    virtual void ImpF(int linha, int coluna, const char* texto, int fonte) = 0;
    // NOVA PÁGINA: later output goes to a new page.
    virtual void Novapagina() = 0;
    // FECHAR: ends the job: printed, or shown in the preview when preview mode is on.
    virtual void Fechar() = 0;
    virtual bool Aberto() const = 0;

    // OpcoesPreview.Preview
    virtual bool Preview() const = 0;

    // Page geometry, read by Abrir; a job keeps the geometry it was opened with.
    virtual int TamanhoQteLinhas() const = 0;
    virtual void setTamanhoQteLinhas(int linhas) = 0;
    virtual int TamanhoQteColunas() const = 0;
    virtual void setTamanhoQteColunas(int colunas) = 0;
    virtual int TamanhoQteLPP() const = 0;  // 6 or 8 lines per inch
    virtual void setTamanhoQteLPP(int linhasPorPolegada) = 0;
    virtual const char* FonteTamanhoPadrao() const = 0;  // "S10cpp", "S12cpp", "S17cpp" or "S20cpp"
    virtual void setFonteTamanhoPadrao(const char* tamanho) = 0;

    // Pages of the open job (the current one is the last); dropping the pages from a
    // 1-based page on leaves the page before it current (or no page at all).
    virtual int PaginaAtual() const = 0;
    virtual void DescartaPaginasDesde(int pagina) = 0;

protected:
    ~GridPrintComponent() = default;
};

} // namespace platform::gridprint
