#pragma once

#include "mirror/nota_campos.h"

#include <QString>
#include <functional>
#include <optional>

// The print flow the five invoice-mirror layouts share, and the steps they use by name.
namespace quadrel::espelho {

struct Geometria {
    int linhas;
    int colunas;
    int linhasPorPolegada;
    const char* fonte;
};

// Runs the print dialog (unless in preview mode), writes the geometry when given, opens the
// job, narrows the invoice query to the selected invoices and calls escreveNota for each of
// them, in invoice-number order, with a new page between two invoices. When anything fails
// after the job is opened, the pages of the invoice being written are dropped, the job is
// closed with the invoices already written, and the error passes on to the caller; an internal
// error (std::logic_error: two values of the layout in one cell, say) names the invoice it
// stopped.
void imprimeNotasSelecionadas(TF_Espelho_Nota_Saida& janela, std::optional<Geometria> geometria,
                              const std::function<void()>& escreveNota);

// Item query: statement by the invoice's origin, bound to the invoice, on its first row.
void abreItens(TF_Espelho_Nota_Saida& janela);
// Observation query: statement by the cattle-dealer and distribution checks of the window.
void abreObservacoes(TF_Espelho_Nota_Saida& janela);
// Sales parameters of the current company, and the freight of the invoice by the last
// item row's freight type.
void abreParametros(TF_Espelho_Nota_Saida& janela);
void abreFrete(TF_Espelho_Nota_Saida& janela);

// The customer's CPF or CNPJ with its points, slash and hyphen.
QString documentoCliente(const Linha& nf);

// Fiscal prices: the price table of the configuration, and a product's price in it.
double tabelaPauta();
std::optional<double> precoPauta(double sequencialProduto, double tabela);
// Name of the driver of a delivery list, when there is one.
std::optional<QString> nomeMotorista(double sequencialRomaneio);

// Guards the body of a pre-printed form: a body line past the last one would write over the
// totals, so the invoice fails instead.
void confereLinhaDoCorpo(const Linha& nf, int linha, int ultimaLinha);
// Guards the ICMS summary: its rows (and a freight line after them) move down with the
// invoice's rows; one past the last line free for them would write over the closing texts or
// off the page, so the invoice fails instead.
void confereLinhaDoResumo(const Linha& nf, int linha, int ultimaLinhaLivre);

} // namespace quadrel::espelho
