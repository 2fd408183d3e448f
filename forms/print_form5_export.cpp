// The export of TF_Print_Form5: workbooks, PDF files and opening the result.
#include "forms/document_opener.h"
#include "forms/print_form5.h"
#include "forms/relatorio_exportar.h"
#include "forms/release_on_exit.h"
#include "forms/spreadsheet_export.h"
#include "forms/wait_cursor.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"

#include <QFileInfo>

namespace quadrel {

using platform::ui::MessageButtons;
using platform::ui::MessageIcon;
using platform::ui::messageBox;

// A path where nothing exists yet is accepted without a question. For an existing file only an
// answer of Yes gives true, and the three exports return on false before they write anything.
bool TF_Print_Form5::confirmOverwrite(const QString& caminho)
{
    if (!QFileInfo::exists(caminho))
        return true;
    return messageBox(QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"),
                      QString(), MessageIcon::Warning, MessageButtons::YesNo)
           == mrYes;
}

// Lends the dialog the caller's query and report as plain pointers, so both must stay alive until
// showModal returns. The dialog then calls back into the export methods of this class through
// F_Print_Form5.
void TF_Print_Form5::exportar_relatorio(platform::db::Query& Q_Registro, platform::report::Report& ppRelatorio,
                                        int NumeroTotalColunas)
{
    F_RelatorioExportar = platform::ui::Form::create<TF_RelatorioExportar>();
    TF_RelatorioExportar* dialog = F_RelatorioExportar;
    // This must follow the creation, because the guard remembers the form the global holds at that
    // moment. It also releases the dialog when showModal throws.
    ReleaseOnExit<TF_RelatorioExportar> release(F_RelatorioExportar);
    dialog->Q_Registro = &Q_Registro;
    dialog->ppRelatorio = &ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->showModal();
}

void TF_Print_Form5::exportar_excel2(platform::db::Query& Q_Registro, const QString& caminho)
{
    // A std::exception from the prompt, the writing or the opening ends in a message here, whereas
    // exportar_excel and exportar_pdf let it pass to their caller.
    try {
        if (!confirmOverwrite(caminho))
            return;
        // The form's workbook keeps its sheets between exports, and each export appends one
        // more empty worksheet after the report's sheet.
        ++workbookEmptySheets_;
        // The counter has already been raised, so an export that fails from here on still adds an
        // empty sheet to the next workbook.
        spreadsheet::WorkbookOptions options;
        options.emptySheetsAfter = workbookEmptySheets_;
        spreadsheet::writeQueryWorkbook(Q_Registro, caminho, options);
        if (messageBox(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                       QStringLiteral(".:: Processo Concluído ::."), MessageIcon::Question, MessageButtons::YesNo)
            == mrYes)
            AbreNoExcelOuOpenOffice(caminho);
    } catch (const std::exception& error) {
        // The cause is shown as it is; a missing office suite is no longer the guess.
        messageBox(QStringLiteral("Erro ao Gerar Arquivo!\n") + QString::fromUtf8(error.what()), QString(),
                   MessageIcon::Information, MessageButtons::Ok);
    }
}

void TF_Print_Form5::exportar_pdf(platform::report::Report& ppRelatorio, const QString& caminho)
{
    if (!confirmOverwrite(caminho))
        return;
    // An exception from the writer leaves the method here, so the success message appears only
    // after writePdf has returned.
    platform::report::writePdf(ppRelatorio, caminho);
    messageBox(QStringLiteral("Relatório exportado com sucesso"), QString(), MessageIcon::Information,
               MessageButtons::Ok);
}

void TF_Print_Form5::exportar_excel(platform::db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!confirmOverwrite(caminho))
        return;
    // A column count of 0 or less exports every field, and one above the query's field count is
    // cut to it. With headerWithoutRows off, a query without rows gives a sheet without even the
    // column names.
    spreadsheet::WorkbookOptions options;
    options.typing = spreadsheet::CellTyping::ByText;
    options.columnCount = NumeroTotalColunas;
    options.widenColumns = true;
    options.headerWithoutRows = false;
    {
        // The inner block ends the wait cursor before the success message asks for a click.
        WaitCursor databaseWait(Qt::BusyCursor);
        spreadsheet::writeQueryWorkbook(Q_Registro, caminho, options);
    }
    messageBox(QStringLiteral("Relatório exportado com sucesso"), QString(), MessageIcon::Information,
               MessageButtons::Ok);
}

void TF_Print_Form5::AbreNoExcelOuOpenOffice(const QString& arquivo)
{
    if (!openDocument(arquivo))
        messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                  "Verifique se algum destes softwares estão instalado!"),
                   QStringLiteral(".:: Advertência ::."), MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace quadrel
