#pragma once

#include "forms/single_form5.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPrinter;
class QToolButton;

namespace platform::db { class Query; }
namespace platform::report { class Report; class QueryPipeline; }
namespace platform::widgets { class TableViewGrid; }

namespace quadrel {

// The list of accounting inconsistencies recorded after a failed online accounting.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QFrame* ToolButton1 = nullptr; // divider before B_Imprime
    QToolButton* B_Imprime = nullptr;
    platform::db::Query* Q_Inconsistencia = nullptr;
    platform::widgets::TableViewGrid* cxGrid1 = nullptr;
    QLabel* footerTotal = nullptr;

    std::unique_ptr<platform::report::QueryPipeline> Q_Relatorio;
    std::unique_ptr<platform::report::Report> Relatorio;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Re-reads the grid after Q_Inconsistencia was reopened.
    void refreshGrid();

    void RelatorioBeforePrint(QObject* Sender);
    // Prints Relatorio on the printer the user chooses.
    void B_ImprimeClick(QObject* Sender);

    // Asks for the printer and a page range; false when the user cancels. Tests replace it.
    std::function<bool(QPrinter& printer, int pageCount)> choosePrinter;

protected:
    void FormCreate(QObject* Sender) override;
};

// Created on demand by the error form; cleared when the form is freed.
extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

} // namespace quadrel
