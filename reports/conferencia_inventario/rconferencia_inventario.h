#pragma once

#include "forms/print_form5.h"
#include "reports/conferencia_inventario/layout_conferencia.h"

#include <chrono>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace platform::widgets {
class DateEdit;
}

namespace quadrel {

class TNumEdit;

// The inventory-count report: company, store-room, family, group, base date and the
// counted-stock file. Preview and print load the file into the work table first, then
// put each product's recorded balance at the base date beside its counted figures.
class TF_RConferenciaInventario : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RConferenciaInventario(QWidget* owner = nullptr);
    ~TF_RConferenciaInventario() override;

    QComboBox* DBLookupComboBox1 = nullptr;
    TNumEdit* NEdt_Almoxarifado = nullptr;
    QToolButton* B_Almoxarifado = nullptr;
    QLabel* Lbl_Almoxarifado = nullptr;
    TNumEdit* NEdtFamilia = nullptr;
    QToolButton* B_Familia = nullptr;
    QLabel* Lbl_Familia = nullptr;
    TNumEdit* NEdtGrupo = nullptr;
    QToolButton* B_Grupo = nullptr;
    QLabel* Lbl_Grupo = nullptr;
    platform::widgets::DateEdit* AdrockDateTimeEdit1 = nullptr;
    QLineEdit* EdtArquivoInventario = nullptr;
    QToolButton* b_diretorioDIME = nullptr;
    platform::db::Query* Q_Empresa = nullptr;
    platform::db::Query* Q_Relatorio = nullptr;
    std::unique_ptr<conferencia::LayoutConferencia> ppReport1;

    // The company list's key value (0 when none is chosen).
    double codigoEmpresa() const;
    void setCodigoEmpresa(double codigo);

    // When set, printing writes a PDF file here instead of asking for a printer.
    QString arquivoImpressao;
    // Where the layout went last: "Screen" or "Printer".
    QString device = QStringLiteral("Screen");
    // How long the import of the counted-stock file runs before its progress shows.
    std::chrono::milliseconds progressoApos{400};

protected:
    void FormShow(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;
    virtual void B_AlmoxarifadoClick(QObject* Sender);
    virtual void NEdt_AlmoxarifadoExit(QObject* Sender);
    virtual void B_FamiliaClick(QObject* Sender);
    virtual void NEdtFamiliaExit(QObject* Sender);
    virtual void B_GrupoClick(QObject* Sender);
    virtual void NEdtGrupoExit(QObject* Sender);
    virtual void b_diretorioDIMEClick(QObject* Sender);
    virtual void ppReport1BeforePrint(QObject* Sender);

private:
    void buildControls();
    void importaArquivo();
    void imprime(QObject* Sender);
};

extern TF_RConferenciaInventario* F_RConferenciaInventario;

// The library's entry point: creates the form and shows it through ExibeFormulario.
void AbreRConferenciaInventario(bool Modal);

} // namespace quadrel
