#include "reports/conferencia_inventario/conferencia_demo.h"

#include "forms/num_edit.h"
#include "platform/ui/form.h"
#include "platform/widgets/date_edit.h"
#include "reports/conferencia_inventario/rconferencia_inventario.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

namespace quadrel::conferencia {

QString demonstraRelatorio(const QString& argument)
{
    const QString arquivo = argument.section(u'|', 0, 0);
    const QString pdf = argument.section(u'|', 1);
    if (arquivo.isEmpty() || pdf.isEmpty())
        return QStringLiteral("usage: demo:conferencia:<counted-stock file>|<pdf path>");

    QFile::remove(pdf);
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
    F_RConferenciaInventario = nullptr;

    const QFileInfo written(pdf);
    if (!written.exists() || written.size() == 0)
        return QStringLiteral("not written: %1").arg(pdf);
    return QStringLiteral("written: %1 (%2 bytes)").arg(written.absoluteFilePath()).arg(written.size());
}

} // namespace quadrel::conferencia
