/*
 * Collects a print job in memory and passes it on when it is closed. Abrir copies the current page
 * geometry into a new job with one page. Imp and ImpF share one checked write that appends to the
 * last page, and Novapagina adds the next. Fechar takes the job out of the component and delivers
 * it. The optional job_ is the open or closed state: page settings may change only while it is
 * empty, and writes, new pages and closing need it filled.
 */
#include "platform/gridprint/grid_printer.h"

#include <QString>
#include <stdexcept>

namespace platform::gridprint {

namespace {
// Being noreturn, it lets the callers use it as a guard and go on without an else. The message
// leaves as UTF-8, so the accents survive in what().
[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// The eight font bits 1 to 128 added together; a font set with a bit outside this mask is refused.
constexpr int AllFontBits = 255;
} // namespace

GridPrinter::GridPrinter(std::shared_ptr<GridOutput> output)
    : output_(std::move(output))
{
}

// Guards Abrir and the page setters. The name passed in goes in front of the message, so the
// caller sees which operation was refused.
void GridPrinter::requireClosed(const char* what) const
{
    if (job_)
        fail(QStringLiteral("%1: o trabalho de impressão já está aberto").arg(QLatin1String(what)));
}

void GridPrinter::setTamanhoQteLinhas(int linhas)
{
    requireClosed("TamanhoQteLinhas");
    if (linhas < 1 || linhas > 1000)
        fail(QStringLiteral("TamanhoQteLinhas: %1 linhas não é um tamanho de página").arg(linhas));
    geometry_.lines = linhas;
}

void GridPrinter::setTamanhoQteColunas(int colunas)
{
    requireClosed("TamanhoQteColunas");
    if (colunas < 1 || colunas > 1000)
        fail(QStringLiteral("TamanhoQteColunas: %1 colunas não é um tamanho de página").arg(colunas));
    geometry_.columns = colunas;
}

void GridPrinter::setTamanhoQteLPP(int linhasPorPolegada)
{
    requireClosed("TamanhoQteLPP");
    if (linhasPorPolegada != 6 && linhasPorPolegada != 8)
        fail(QStringLiteral("TamanhoQteLPP: %1 linhas por polegada (use 6 ou 8)").arg(linhasPorPolegada));
    geometry_.linesPerInch = linhasPorPolegada;
}

void GridPrinter::setFonteTamanhoPadrao(const char* tamanho)
{
    requireClosed("FonteTamanhoPadrao");
    // A null name becomes an empty one, which goes through the same lookup as the rest.
    const QByteArray name(tamanho ? tamanho : "");
    // The pitch and its name are set together, after the lookup succeeds; an unknown name leaves
    // both as they were.
    if (const int pitch = pitchOfName(name)) {
        geometry_.defaultPitch = pitch;
        pitchName_ = name;
        return;
    }
    fail(QStringLiteral("FonteTamanhoPadrao: tamanho de fonte desconhecido \"%1\"").arg(QString::fromUtf8(name)));
}

void GridPrinter::Abrir()
{
    requireClosed("ABRIR");
    GridJob job;
    // The job gets its own copy, so setters called after Fechar do not alter a job already
    // delivered.
    job.geometry = geometry_;
    job.pages.emplace_back();
    job_ = std::move(job);
}

void GridPrinter::write(const char* operation, int linha, int coluna, const char* texto, int fonte)
{
    if (!job_)
        fail(QStringLiteral("%1: o trabalho de impressão não foi aberto").arg(QLatin1String(operation)));
    // A job can be open without a page after DescartaPaginasDesde(1), and back() on an empty
    // vector would be undefined.
    if (job_->pages.empty())
        fail(QStringLiteral("%1: o trabalho de impressão não tem página").arg(QLatin1String(operation)));
    const GridGeometry& g = job_->geometry;
    if (linha < 1 || linha > g.lines)
        fail(QStringLiteral("%1: linha %2 fora da página (1 a %3)").arg(QLatin1String(operation)).arg(linha).arg(g.lines));
    if (coluna < 1 || coluna > g.columns)
        fail(QStringLiteral("%1: coluna %2 fora da página (1 a %3)").arg(QLatin1String(operation)).arg(coluna).arg(g.columns));
    if (fonte < 0 || (fonte & ~AllFontBits))
        fail(QStringLiteral("%1: fonte %2 desconhecida").arg(QLatin1String(operation)).arg(fonte));
    // The text is decoded into a QString here, so the caller's buffer may go away after the call.
    // It is stored uncut, even past the last column.
    job_->pages.back().writes.push_back({linha, coluna, QString::fromUtf8(texto ? texto : ""), fonte});
}

void GridPrinter::Imp(int linha, int coluna, const char* texto)
{
    write("IMP", linha, coluna, texto, 0);
}

void GridPrinter::ImpF(int linha, int coluna, const char* texto, int fonte)
{
    write("IMPF", linha, coluna, texto, fonte);
}

void GridPrinter::Novapagina()
{
    if (!job_)
        fail(QStringLiteral("NOVA PÁGINA: o trabalho de impressão não foi aberto"));
    job_->pages.emplace_back();
}

void GridPrinter::Fechar()
{
    if (!job_)
        fail(QStringLiteral("FECHAR: o trabalho de impressão não foi aberto"));
    // The job is moved out and job_ emptied before delivery. If the output throws, the component
    // is already closed and Abrir can start the next job.
    GridJob job = std::move(*job_);
    job_.reset();
    job.preview = preview_;
    if (output_)
        output_->deliver(job);
}

int GridPrinter::PaginaAtual() const
{
    return job_ ? int(job_->pages.size()) : 0;
}

void GridPrinter::DescartaPaginasDesde(int pagina)
{
    if (!job_)
        fail(QStringLiteral("o trabalho de impressão não foi aberto"));
    if (pagina < 1)
        pagina = 1;
    // Dropping from page 2 of three leaves one page, which becomes current. A page number past the
    // last one changes nothing.
    if (pagina <= int(job_->pages.size()))
        job_->pages.resize(pagina - 1);
}

} // namespace platform::gridprint
