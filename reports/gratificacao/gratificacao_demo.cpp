/*
 * Runs the report form from code and returns a text about the resulting PDF. The argument is
 * checked before any form exists; then the form is shown, filled, given the output path and
 * printed by a click on its own button.
 */
#include "reports/gratificacao/gratificacao_demo.h"

#include "forms/num_edit.h"
#include "platform/ui/form.h"
#include "platform/widgets/date_edit.h"
#include "reports/common/demo_pdf.h"
#include "reports/gratificacao/rfaturamento_bruto_gratificacao_motorista.h"

#include <QToolButton>
#include <memory>

namespace quadrel::gratificacao {

QString demonstraRelatorio(const QString& argument)
{
    const QString mode = argument.section(u':', 0, 0);
    // Takes everything after the first colon, so a path may contain colons itself:
    // "sintetico:C:/a.pdf" gives "C:/a.pdf".
    const QString pdfPath = argument.section(u':', 1);
    if ((mode != QLatin1String("analitico") && mode != QLatin1String("sintetico")) || pdfPath.isEmpty())
        return QStringLiteral("usage: demo:gratificacao:<analitico|sintetico>:<pdf path>");

    // Whatever stands at the path is left to the report's writer, which replaces only a regular file.
    const PdfDaDemonstracao escrito(pdfPath);
    struct FormDeleter {
        void operator()(TF_RFaturamentoBrutoGratificacaoMotorista* form) const { delete form; }
    };
    std::unique_ptr<TF_RFaturamentoBrutoGratificacaoMotorista, FormDeleter> form(
        platform::ui::Form::create<TF_RFaturamentoBrutoGratificacaoMotorista>());
    // The global points at this form during the run and is cleared below before the unique_ptr
    // frees it, so it isn't left dangling.
    F_RFaturamentoBrutoGratificacaoMotorista = form.get();
    form->show(); // loads the company list
    form->setCodigoEmpresa(0);
    form->edtDataInicial->setValue(platform::fmt::DateTime::fromDate(2026, 11, 1));
    form->edtDataFinal->setValue(platform::fmt::DateTime::fromDate(2026, 11, 30));
    form->EdtApuracao->setValue(0);
    form->edtMotorista->setValue(0);
    form->setTipoRelatorio(mode == QLatin1String("sintetico") ? 1 : 0);
    // Must be set before the click, which runs the print handler directly.
    form->arquivoImpressao = pdfPath;
    form->B_Imprime->click();
    form->close();
    F_RFaturamentoBrutoGratificacaoMotorista = nullptr;

    return escrito.resultado();
}

} // namespace quadrel::gratificacao
