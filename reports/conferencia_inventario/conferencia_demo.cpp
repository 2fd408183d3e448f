/*
 * Runs the inventory-count form from code and tells what PDF came of it. The argument is split
 * into the input file and the output path, the form is shown and filled in, company first, its
 * print button is clicked, and the result is read from an object made before printing.
 */
#include "reports/conferencia_inventario/conferencia_demo.h"

#include "forms/num_edit.h"
#include "platform/ui/form.h"
#include "platform/widgets/date_edit.h"
#include "reports/common/demo_pdf.h"
#include "reports/conferencia_inventario/rconferencia_inventario.h"

#include <QLineEdit>
#include <QToolButton>
#include <memory>

namespace quadrel::conferencia {

QString demonstraRelatorio(const QString& argument)
{
    const QString arquivo = argument.section(u'|', 0, 0);
    // Takes everything after the first bar, so the PDF path may itself hold bars: "a.txt|b|c.pdf"
    // gives "b|c.pdf".
    const QString pdf = argument.section(u'|', 1);
    if (arquivo.isEmpty() || pdf.isEmpty())
        return QStringLiteral("usage: demo:conferencia:<counted-stock file>|<pdf path>");

    // Whatever stands at the path is left to the report's writer, which replaces only a regular file.
    const PdfDaDemonstracao escrito(pdf);
    struct FormDeleter {
        void operator()(TF_RConferenciaInventario* form) const { delete form; }
    };
    std::unique_ptr<TF_RConferenciaInventario, FormDeleter> form(platform::ui::Form::create<TF_RConferenciaInventario>());
    F_RConferenciaInventario = form.get();
    form->show(); // loads the company list
    form->setCodigoEmpresa(1);
    form->NEdt_Almoxarifado->setValue(1);
    emit form->NEdt_Almoxarifado->exited();
    form->NEdtFamilia->setValue(0);
    emit form->NEdtFamilia->exited();
    form->AdrockDateTimeEdit1->setValue(platform::fmt::DateTime::fromDate(2026, 12, 15));
    form->EdtArquivoInventario->setText(arquivo);
    form->arquivoImpressao = pdf;
    form->B_Imprime->click();
    form->close();
    // Cleared before the unique_ptr deletes the form on return, so the global does not keep a
    // dangling address.
    F_RConferenciaInventario = nullptr;

    return escrito.resultado();
}

} // namespace quadrel::conferencia
