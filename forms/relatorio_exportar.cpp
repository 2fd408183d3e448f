/*
 * Lets the user pick a format and a target path, then hands the work to the form held in
 * F_Print_Form5. That form is created in FormCreate and released in FormDestroy, so saving works
 * only between the two. The code that opens the dialog must set Q_Registro for Excel or
 * ppRelatorio for PDF before the user saves. B_LocalizaClick checks the path first, then the
 * export form, then the source the chosen format needs.
 */
#include "forms/relatorio_exportar.h"

#include "forms/export_path.h"
#include "forms/print_form5.h"
#include "forms/release_on_exit.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <stdexcept>

namespace quadrel {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;
TF_Print_Form5* F_Print_Form5 = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner)
    : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    auto* grid = new QGridLayout(clientArea());
    Label1 = new QLabel(QStringLiteral("Formato"), clientArea());
    cxComboFormaExportar = new QComboBox(clientArea());
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    // The order matters: B_LocalizaClick takes index 0 as Excel and any other index as PDF.
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label11 = new QLabel(QStringLiteral("Caminho"), clientArea());
    caminho = new QLineEdit(clientArea());
    caminho->setObjectName(QStringLiteral("caminho"));
    b_arquivo = new QToolButton(clientArea());
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    b_arquivo->setAutoRaise(true);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cxComboFormaExportar, 0, 1, 1, 2);
    grid->addWidget(Label11, 1, 0);
    grid->addWidget(caminho, 1, 1);
    grid->addWidget(b_arquivo, 1, 2);
    platform::ui::connectGuarded(b_arquivo, &QToolButton::clicked, this, [this] { b_arquivoClick(b_arquivo); });

    // Cancelling gives an empty string, which b_arquivoClick takes as no choice. The default
    // suffix is xlsx whichever format is selected, and the PDF branch passes its path through
    // pdfPathFor.
    SaveDialog1 = [](QWidget* parent) {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("xlsx"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
}

void TF_RelatorioExportar::FormCreate(QObject* Sender)
{
    TF_Consult_Form5::FormCreate(Sender);
    F_Print_Form5 = platform::ui::Form::create<TF_Print_Form5>();
}

void TF_RelatorioExportar::FormShow(QObject* Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    // Each showing starts with Excel, whatever was selected before.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject* Sender)
{
    TF_Consult_Form5::FormDestroy(Sender);
    // The guard does its work as the method ends: it sets F_Print_Form5 to null and then releases
    // the form. When no form was created it does nothing.
    ReleaseOnExit<TF_Print_Form5> release(F_Print_Form5);
}

void TF_RelatorioExportar::b_arquivoClick(QObject*)
{
    // An unset SaveDialog1 counts as a cancelled dialog, and a cancelled dialog leaves the path
    // already typed untouched.
    const QString chosen = SaveDialog1 ? SaveDialog1(this) : QString();
    if (!chosen.isEmpty())
        caminho->setText(chosen);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    // Trimming makes a path of blanks count as missing.
    const QString path = caminho->text().trimmed();
    if (path.isEmpty()) {
        platform::ui::messageBox(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"), QString(),
            platform::ui::MessageIcon::Information, platform::ui::MessageButtons::Ok);
        caminho->setFocus();
        return; // nothing is written without a path
    }
    if (!F_Print_Form5)
        throw std::runtime_error("The export form is not available");
    // Only the source of the chosen format is required, so a caller with no report can still
    // export to Excel.
    if (cxComboFormaExportar->currentIndex() == 0) {
        if (!Q_Registro)
            throw std::runtime_error("No query was given to export");
        F_Print_Form5->exportar_excel2(*Q_Registro, path);
    } else {
        if (!ppRelatorio)
            throw std::runtime_error("No report was given to export");
        F_Print_Form5->exportar_pdf(*ppRelatorio, pdfPathFor(path));
    }
}

} // namespace quadrel
