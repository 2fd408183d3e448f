/*
 * Prints the demo invoices of a firm through the invoice-mirror window and saves the result as
 * text and PDF. The list of demos says which company and invoices go with a call;
 * imprimeEspelhoDemo sets up a window that records its print jobs, chamaEspelho makes the calls,
 * and gravaEspelho writes the jobs returned.
 */
#include "host/espelho_demo.h"

#include "host/espelho_nota_saida.h"
#include "platform/files/whole_file.h"
#include "platform/gridprint/qt_grid_output.h"
#include "platform/gridprint/recording_output.h"

#include <QDir>
#include <exception>

namespace host {

// The list is built on first use and lives until the program ends, so the reference stays valid.
// An entry can hold several calls: lumbrid makes three for company 5, one invoice each, and
// ravessa goes from company 3 to company 6.
const QList<EspelhoDemo>& espelhosDemo()
{
    static const QList<EspelhoDemo> demos = {
        {QStringLiteral("cordalis"), "ex_impressao_nota_espelho_cordalis", {{1, {1001, 1002}}}},
        {QStringLiteral("pradomar"), "ex_impressao_nota_espelho_pradomar", {{2, {2001}}}},
        {QStringLiteral("tesqui"), "ex_impressaonotaespelhotesqui", {{4, {4001}}}},
        {QStringLiteral("lumbrid"), "ex_impressao_nota_espelho_lumbrid", {{5, {5001}}, {5, {5002}}, {5, {5003}}}},
        {QStringLiteral("ravessa"), "ex_impressao_nota_espelho_ravessa", {{3, {3001, 3002}}, {6, {6001}}}},
    };
    return demos;
}

void chamaEspelho(HostSession& session, TF_Espelho_Nota_Saida& janela, const EspelhoDemo& demo, QuadrelEspelhoEntry entrada,
                  const std::function<void(const QString&)>& falha)
{
    quadrel::espelho::TF_Espelho_Nota_Saida* F_Espelho_Nota_Saida = &janela;
    for (const ChamadaEspelho& chamada : demo.chamadas) {
        // The entry point receives only the window, so company and invoices must be in place
        // before it is called.
        session.setCurrentCompany(chamada.empresa);
        janela.selecionaNotas(chamada.notas);
        // The library closes its print job before an error reaches the host.
        try {
            entrada(F_Espelho_Nota_Saida);
        } catch (const std::exception& erro) {
            falha(QString::fromUtf8(erro.what()));
        } catch (...) {
            falha(QStringLiteral("erro desconhecido"));
        }
    }
}

std::vector<platform::gridprint::GridJob> imprimeEspelhoDemo(HostSession& session, const EspelhoDemo& demo,
                                                              QuadrelEspelhoEntry entrada,
                                                              const std::function<void(const QString&)>& falha)
{
    // Kept here as well as given to the printer, so that the jobs can be read after the calls.
    auto gravacao = std::make_shared<platform::gridprint::RecordingOutput>();
    TF_Espelho_Nota_Saida janela(session.database().databaseName());
    janela.printer().setOutput(gravacao);
    chamaEspelho(session, janela, demo, entrada, falha);
    return gravacao->jobs();
}

void gravaEspelho(const std::vector<platform::gridprint::GridJob>& jobs, const QString& pasta, const QString& firma)
{
    const QDir dir(pasta);
    // The text is put together before any file is opened.
    QByteArray texto;
    for (const auto& job : jobs)
        texto += platform::gridprint::jobText(job).toUtf8();
    // The order matters: the writer below is called with the index, 0 for the text and 1 for the
    // PDF.
    const QStringList par{dir.filePath(QStringLiteral("espelho-%1.txt").arg(firma)),
                          dir.filePath(QStringLiteral("espelho-%1.pdf").arg(firma))};
    // The text and the PDF show the same jobs: both are replaced, or neither. The PDF writer
    // writes only by name, so it writes the pair's temporary file.
    platform::files::writeWholeFiles(par, [&](qsizetype i, platform::files::WholeFileWriter& arquivo) {
        if (i == 0)
            arquivo.append(texto);
        else
            platform::gridprint::writePdf(jobs, arquivo.temporaryPath());
    });
}

} // namespace host
