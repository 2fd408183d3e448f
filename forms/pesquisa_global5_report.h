#pragma once

#include "forms/pesquisa_global5.h"
#include "runtime/library_instances.h"

#include <QStringList>
#include <functional>
#include <memory>

class QCheckBox;

namespace quadrel {

// What a caller of the multi-selection dialog sets before each call; every run resets it.
struct TParametrosPesquisa {
    QString Sql;                          // the SELECT to list
    int ResultField = 1;                  // multi-selection: column returned per ticked row, 1 = first after SEL
    int DefaultField = 2;                 // 1-based position preselected in the column list
    int DefaultOperator = 3;              // 1-based position preselected in the operator list ("Contendo")
    QString nomeCampoAtivo;               // column flagging active (1) and inactive (0) rows; empty: none
    pgStyle Style = pgWordSearch;         // kept for the caller; the search bar is always offered
    bool utilizaMultiplasSelecao = false; // rows ticked in the first column, SEL
    ParamValues Parametros;               // bound by name each time the statement opens
};

// The second library's pick-list dialog (F_PesquisaGlobal5Report): the search of
// TF_PesquisaGlobal5 with an active/inactive filter and an optional check-box
// multi-selection. Ticks live in the grid's cached rows and never reach the database.
class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QFrame* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QFrame* pnlMultiplasSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;

    // Lists parametrosPesquisa.Sql and returns what the user chose, or nothing when the
    // user cancels or confirms an empty list. Single selection: the text of every column
    // of the chosen row. Multi-selection: column ResultField of each ticked row, in row
    // order (a list of one row that is accepted at once counts as ticked). The parameters
    // are reset afterwards, also when the statement fails; a failure reaches the caller.
    std::unique_ptr<QStringList> Open();

protected:
    void formCreate() override;
    void QueryAfterOpen() override;
    void searchBuilt(QStringList& lines) override;
    void B_OKClick(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void DBGrid1DblClick(QObject* Sender) override;
    virtual void chkAtivosClick(QObject* Sender);
    virtual void chkInativosClick(QObject* Sender);
    virtual void b_SelecionarTodosClick(QObject* Sender);
    virtual void b_DesmarcarTodosClick(QObject* Sender);
    virtual void b_InverterSelecaoClick(QObject* Sender);

private:
    void LimpaParametros();
    void MontaConsulta();
    void preparaFiltroAtivo();
    void preencheColunas();
    void marcaLinhas(const std::function<QString(const QString& atual)>& marca);
    std::unique_ptr<QStringList> resultado() const;
    bool filtroAtivo() const { return !campoAtivo_.isEmpty(); }

    QString campoAtivo_;   // the active column as the statement names it, when the filter is on
    int colunaSel_ = -1;   // the SEL column in multi-selection mode
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
extern const SingleInstance PesquisaGlobal5ReportInstance;

} // namespace quadrel
