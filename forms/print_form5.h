#pragma once

#include "platform/ui/form.h"

#include <functional>

class QFrame;
class QPrintDialog;
class QToolButton;

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
}
namespace platform::ui {
class Translator;
}

namespace quadrel {

// The base of every report form. A descendant overrides B_VisualizaClick and
// B_ImprimeClick (or replaces EventoVisualizaFilho / EventoImprimeFilho); the base runs
// them only through one guard that first takes the focus off the current control,
// refuses a click while either handler runs (silent abort), and clears its flag
// however the handler ends. Enter moves to the next control; captions and hints
// follow the library's interface language.
//
// Build report forms with platform::ui::Form::create<T>() so that FormCreate runs.
class TF_Print_Form5 : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* owner = nullptr);
    ~TF_Print_Form5() override;

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QFrame* ToolBar1 = nullptr;
    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Exportar = nullptr;
    QToolButton* B_Envia = nullptr;
    QToolButton* B_Sair = nullptr;
    QFrame* ToolButton1 = nullptr;
    platform::ui::Translator* siLang_F_Print_Form5 = nullptr;
    QPrintDialog* PrintDialog1();

    // Where a descendant places its filter controls.
    QWidget* clientArea() const { return clientArea_; }

    bool botaoClicado() const { return BotaoClicado; }

    // Export of a report's data (not offered by any report's tool bar).
    void exportar_relatorio(platform::db::Query& Q_Registro, platform::report::Report& ppRelatorio,
                            int NumeroTotalColunas);
    // The query's rows into a workbook: a header row of field names, then one row per
    // record with number, integer, date and text cells, on the sheet "Relatório" followed by
    // one empty worksheet per export made by this form. Asks before overwriting; reports a
    // failure with its cause; offers to open the workbook afterwards.
    void exportar_excel2(platform::db::Query& Q_Registro, const QString& caminho);
    // The report into a PDF file; asks before overwriting.
    void exportar_pdf(platform::report::Report& ppRelatorio, const QString& caminho);
    // The query's rows into a workbook, each value typed by its text, columns widened to
    // their contents; the first NumeroTotalColunas fields (all when 0).
    void exportar_excel(platform::db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);

    // Shows a rendered report in the preview dialog.
    void Preview(QObject* Sender, platform::report::Report& Report);

protected:
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void ToolButton6Click(QObject* Sender);
    virtual void B_ConfiguraClick(QObject* Sender);

    void formCreate() override;
    void formShow() override;
    void formKeyPress(QChar& key) override;

    // The report handlers the guards call, taken over at creation.
    std::function<void(QObject*)> EventoVisualizaFilho;
    std::function<void(QObject*)> EventoImprimeFilho;
    bool BotaoClicado = false;

private:
    void ChamaVisualizaFilho(QObject* Sender);
    void ChamaImprimeFilho(QObject* Sender);
    void runGuarded(const std::function<void(QObject*)>& handler, QObject* Sender);
    void AbreNoExcelOuOpenOffice(const QString& arquivo);
    void addTranslations();
    bool confirmOverwrite(const QString& caminho);

    QWidget* clientArea_ = nullptr;
    QPrintDialog* printDialog_ = nullptr;
    int workbookEmptySheets_ = 0; // empty worksheets of the export's workbook, one more each export
};

} // namespace quadrel
