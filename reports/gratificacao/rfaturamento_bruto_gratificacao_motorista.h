#pragma once

#include "forms/print_form5.h"
#include "reports/gratificacao/gratificacao_filtros.h"

#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QRadioButton;
class QButtonGroup;
class QToolButton;

namespace platform::widgets {
class DateEdit;
}

namespace platform::report {
class Report;
}

namespace quadrel {

class TNumEdit;

namespace gratificacao {
class LayoutAnalitico;
class LayoutSintetico;
struct Cabecalho;
}

// The gross-billing report for driver gratification: company, period, settlement and
// driver filters, analytic or synthetic mode, previewed or printed.
class TF_RFaturamentoBrutoGratificacaoMotorista : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RFaturamentoBrutoGratificacaoMotorista(QWidget* owner = nullptr);
    ~TF_RFaturamentoBrutoGratificacaoMotorista() override;

    QComboBox* cmbEmpresa = nullptr;
    platform::widgets::DateEdit* edtDataInicial = nullptr;
    platform::widgets::DateEdit* edtDataFinal = nullptr;
    TNumEdit* EdtApuracao = nullptr;
    QToolButton* BtnApuracao = nullptr;
    QLabel* lblApuracao = nullptr;
    TNumEdit* edtMotorista = nullptr;
    QToolButton* btnMotorista = nullptr;
    QLabel* lblMotorista = nullptr;
    QRadioButton* rdgAnalitico = nullptr;  // rdgTipoRelatorio item 0
    QRadioButton* rdgSintetico = nullptr;  // rdgTipoRelatorio item 1
    platform::db::Query* qryEmpresa = nullptr;
    platform::db::Query* qryRelatorio = nullptr;
    platform::db::Query* qryRelatorioSintetico = nullptr;
    std::unique_ptr<gratificacao::LayoutAnalitico> ppRelatorio;
    std::unique_ptr<gratificacao::LayoutSintetico> ppRelarorioSintetico;

    // rdgTipoRelatorio: 0 "Analítico", 1 "Sintético".
    int tipoRelatorio() const;
    void setTipoRelatorio(int index);
    // The company list's key value (0 for all) and its shown text.
    double codigoEmpresa() const;
    void setCodigoEmpresa(double codigo);
    QString textoEmpresa() const;

    // Where each layout goes: "Screen" or "Printer"; the run sets it from the clicked button.
    QString deviceAnalitico = QStringLiteral("Screen");
    QString deviceSintetico = QStringLiteral("Screen");
    // When set, printing writes a PDF file here instead of asking for a printer.
    QString arquivoImpressao;

protected:
    void FormShow(QObject* Sender) override;
    virtual void FormClose(QObject* Sender);
    void B_ImprimeClick(QObject* Sender) override;
    virtual void btnMotoristaClick(QObject* Sender);
    virtual void edtMotoristaExit(QObject* Sender);
    virtual void edtMotoristaKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    virtual void BtnApuracaoClick(QObject* Sender);
    virtual void EdtApuracaoExit(QObject* Sender);
    virtual void EdtApuracaoKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    virtual void ppRelatorioBeforePrint(QObject* Sender);
    virtual void ppRelarorioSinteticoBeforePrint(QObject* Sender);

private:
    void ValidaPeriodoInformado();
    gratificacao::Filtros filtros() const;
    void imprime(platform::report::Report& report, QString& device, QObject* Sender);
    static void carregaLogo(const gratificacao::Cabecalho& cabecalho);
    void buildControls();
};

extern TF_RFaturamentoBrutoGratificacaoMotorista* F_RFaturamentoBrutoGratificacaoMotorista;

// The library's entry point: creates the form and shows it through ExibeFormulario.
void AbreRFaturamentoBrutoGratificacaoMotorista(bool Modal);

} // namespace quadrel
