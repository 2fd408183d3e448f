/*
 * Implements the layouts' window and query interfaces on top of the host's own database and grid
 * printer. A layout receives the window, reaches the queries through the Q_ accessors and prints
 * through RDprint, after selecionaNotas has stored the invoices and opened the starting queries.
 * The accessors return references to members, so rows, parameters and SQL changed by one layout
 * call are still there for the next. Nothing obtained from the window may be used after it is
 * destroyed.
 */
#pragma once

#include "mirror/espelho_nota_saida.h"
#include "platform/db/query.h"
#include "platform/gridprint/grid_printer.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>

namespace host {

// One of the window's queries, on the host's own session.
class HostConsulta final : public quadrel::espelho::ConsultaEspelho {
public:
    // Only stores the database name and the SQL; nothing runs until Open, after the parameters are
    // bound.
    HostConsulta(const QString& databaseName, const QStringList& sql);

    void Close() override { query_.close(); }
    void Open() override { query_.open(); }
    bool Active() const override { return query_.active(); }
    void First() override { query_.first(); }
    void Next() override { query_.next(); }
    bool Eof() const override { return query_.eof(); }
    bool IsEmpty() const override { return query_.isEmpty(); }

    void SqlClear() override { query_.setSql(QStringList()); }
    // Closes the query, so after adding lines the caller must call Open again before reading
    // fields.
    void SqlAdd(const char* linha) override;
    const char* SqlText() const override;

    void ParamAsFloat(const char* nome, double valor) override;
    void ParamAsString(const char* nome, const char* valor) override;

    quadrel::espelho::ValorCampo FieldByName(const char* nome) const override;

    // Gives the host the underlying query, outside the interface the layouts see; opening or
    // closing it affects what they read.
    platform::db::Query& query() { return query_; }

private:
    platform::db::Query query_;
    // Owns the bytes behind the pointers that SqlText and FieldByName return. It is mutable
    // because both are const, and shared by both, so either call ends the life of the other's
    // text.
    mutable QByteArray text_;
};

// The host's invoice-mirror window: its print dialog, its character-grid print component
// (72 lines of 170 columns at 6 lines per inch, 20 characters per inch) and its queries
// on the sample database.
class TF_Espelho_Nota_Saida final : public quadrel::espelho::TF_Espelho_Nota_Saida {
public:
    // databaseName must be the name of a database already known to the session, as the queries
    // find their connection by it.
    explicit TF_Espelho_Nota_Saida(const QString& databaseName);

    // Stores the invoices to print in the selection table, under key 1 (this session's rows
    // only), and leaves the window's queries as the host leaves them before a print.
    void selecionaNotas(const QList<double>& sequenciais);
    // What the print dialog answers; by default it accepts.
    void setPrintDialog(std::function<bool()> dialog) { printDialog_ = std::move(dialog); }
    // The concrete printer, for setting the output and preview; RDprint returns the same object
    // through the interface the layouts use.
    platform::gridprint::GridPrinter& printer() { return rdprint_; }

    // An empty function counts as acceptance, so runs without a screen need no dialog.
    bool PrintDialog1Execute() override { return printDialog_ ? printDialog_() : true; }
    platform::gridprint::GridPrintComponent& RDprint() override { return rdprint_; }

    quadrel::espelho::ConsultaEspelho& Q_Imprime_Nota() override { return imprimeNota_; }
    quadrel::espelho::ConsultaEspelho& Q_Item_Nota() override { return itemNota_; }
    quadrel::espelho::ConsultaEspelho& Q_Item_Nota_MetodoC() override { return itemNotaMetodoC_; }
    quadrel::espelho::ConsultaEspelho& Q_Item_Nota_Servico() override { return itemNotaServico_; }
    quadrel::espelho::ConsultaEspelho& Q_Observacao() override { return observacao_; }
    quadrel::espelho::ConsultaEspelho& Q_ObservacaoMarchant() override { return observacaoMarchant_; }
    quadrel::espelho::ConsultaEspelho& Q_Observacao_MetodoC() override { return observacaoMetodoC_; }
    quadrel::espelho::ConsultaEspelho& Q_VerificaMarchant() override { return verificaMarchant_; }
    quadrel::espelho::ConsultaEspelho& Q_VerificaDistribuicao() override { return verificaDistribuicao_; }
    quadrel::espelho::ConsultaEspelho& Q_Parametros() override { return parametros_; }
    quadrel::espelho::ConsultaEspelho& Q_Frete() override { return frete_; }
    quadrel::espelho::ConsultaEspelho& Q_Resumo() override { return resumo_; }
    quadrel::espelho::ConsultaEspelho& Q_PesoNota() override { return pesoNota_; }
    quadrel::espelho::ConsultaEspelho& Q_PesquisaEmpresa() override { return pesquisaEmpresa_; }
    quadrel::espelho::ConsultaEspelho& Q_Nota_Farinha() override { return notaFarinha_; }

    // Filled once in the constructor and never changed, so this pointer stays good for the
    // window's whole life, even after lines are added to Q_Imprime_Nota.
    const char* TextoBase() const override { return textoBase_.constData(); }
    // Lowest invoice number of the last selection, or 0 before selecionaNotas or when no invoice
    // matched.
    double NumeroNota() const override { return numeroNota_; }
    // Already open after selecionaNotas, on its first row; a layout that moves through it changes
    // the position for the next reader.
    quadrel::espelho::ConsultaEspelho& DadosFrete() override { return modalidadeFrete_; }

    static QStringList textoBase();

private:
    QString databaseName_;
    std::function<bool()> printDialog_;
    platform::gridprint::GridPrinter rdprint_;
    QByteArray textoBase_;
    double numeroNota_ = 0;
    HostConsulta imprimeNota_, itemNota_, itemNotaMetodoC_, itemNotaServico_, observacao_, observacaoMarchant_,
        observacaoMetodoC_, verificaMarchant_, verificaDistribuicao_, parametros_, frete_, resumo_, pesoNota_,
        pesquisaEmpresa_, notaFarinha_, modalidadeFrete_;
};

} // namespace host
