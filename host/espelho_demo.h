#pragma once

#include "host/espelho_nota_saida.h"
#include "host/host_session.h"
#include "mirror/espelho_nota_saida.h"
#include "platform/gridprint/grid_job.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace host {

// One call of a firm's invoice-mirror entry point: the session's current company and the
// invoices the host selects.
struct ChamadaEspelho {
    int empresa;
    QList<double> notas;
};

// The demo invoices of one firm and the export that prints them.
struct EspelhoDemo {
    QString firma;        // cordalis, pradomar, tesqui, lumbrid, ravessa
    const char* exportacao;
    QList<ChamadaEspelho> chamadas;
};

const QList<EspelhoDemo>& espelhosDemo();

// Calls the entry point once per call of the firm's demo, with the call's company current and
// its invoices selected on the window. A call that fails (an invoice refused, or any other
// error) is told to `falha` with the error's message, and the next call goes on; the company
// left current is the last call's.
void chamaEspelho(HostSession& session, TF_Espelho_Nota_Saida& janela, const EspelhoDemo& demo, QuadrelEspelhoEntry entrada,
                  const std::function<void(const QString&)>& falha);

// Prints a firm's demo invoices through the host's invoice-mirror window, as chamaEspelho
// calls the entry point, and returns the closed print jobs, those of failed calls included
// (they hold the invoices written before the failure).
std::vector<platform::gridprint::GridJob> imprimeEspelhoDemo(HostSession& session, const EspelhoDemo& demo,
                                                              QuadrelEspelhoEntry entrada,
                                                              const std::function<void(const QString&)>& falha);

// Writes espelho-<firma>.txt (the character grids of every job, one after the other) and
// espelho-<firma>.pdf into the folder, both or neither; throws platform::files::FileError for a
// file that cannot be written (what stands at its name is no regular file, or the disk refuses
// it), and then both files are as they were.
void gravaEspelho(const std::vector<platform::gridprint::GridJob>& jobs, const QString& pasta, const QString& firma);

} // namespace host
