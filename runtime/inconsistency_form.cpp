/*
 * Lists the recorded accounting inconsistencies and prints them. One query feeds both the grid
 * and, through a pipeline, the report, so both have the same rows in the same order. The
 * constructor builds everything and opens the query; FormCreate later fetches the company name and
 * period, which go into the page header just before printing. Whoever reopens the query must call
 * refreshGrid afterwards.
 */
#include "runtime/inconsistency_form.h"

#include "platform/db/query.h"
#include "platform/format/datetime.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/report/output.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/guard.h"
#include "platform/widgets/print_dialog.h"
#include "platform/widgets/table_view_grid.h"
#include "forms/tool_panel.h"
#include "runtime/inconsistency_report.h"
#include "runtime/session_routines.h"

#include <QPrinter>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace quadrel {

QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {
struct GridColumnSpec {
    const char* field;
    const char* title;
};
// The columns the grid shows, matched by field name, so the order here does not arrange them.
// DESCRICAO is the shortened alias from the select; the full DESCRICAO_ERRO also arrives through
// i.* and stays hidden.
constexpr GridColumnSpec kColumns[] = {
    {"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"},           {"CHAVE", "Chave"},
    {"ESPECIE", "Espécie"},        {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"},
};
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(885, 560);

    ToolButton1 = addToolBarDivider(ToolBar1, QStringLiteral("ToolButton1"), 8);
    B_Imprime = addSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir o relatório"));
    platform::ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(B_Imprime); });
    // Held in a member rather than called directly, so the dialog can be swapped without touching
    // B_ImprimeClick.
    choosePrinter = [this](QPrinter& printer, int pageCount) {
        return platform::widgets::askForPrinter(printer, pageCount, this);
    };

    Q_Inconsistencia = new platform::db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(QStringLiteral("Data_Base"));
    // The grid gets at most 250 characters of the description, while i.* still delivers the full
    // text that the report prints.
    Q_Inconsistencia->setSql(QStringList{
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from tolva_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
        QStringLiteral(" "),
    });

    cxGrid1 = new platform::widgets::TableViewGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setQuery(Q_Inconsistencia);
    footerTotal = new QLabel(clientArea());
    footerTotal->setObjectName(QStringLiteral("footerTotal"));
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 hands the spare height to the grid; the total below it has no stretch.
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(footerTotal);

    // The pipeline is built on the query, which is a child object of the form. Members are
    // destroyed before the base class deletes children, so report and pipeline are gone before the
    // query; Relatorio is declared last of the two and goes first.
    Q_Relatorio = std::make_unique<platform::report::QueryPipeline>(*Q_Inconsistencia);
    Relatorio = std::make_unique<platform::report::Report>();
    MontaRelatorioInconsistencias(*Relatorio);
    Relatorio->setPipeline(Q_Relatorio.get());
    // The header texts cannot be set here: FormCreate has not run yet and both strings are still
    // empty.
    Relatorio->beforePrint = [this](platform::report::Report&) { RelatorioBeforePrint(this); };

    // Open as soon as the form exists.
    Q_Inconsistencia->open();
    refreshGrid();
}

// Defined here because the header only forward-declares the report classes, and unique_ptr needs
// the complete types to delete them.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

// Titles and visibility are applied again after each refresh, to whatever columns the query
// delivers. A field absent from kColumns is hidden, so a new column in the table does not appear
// by itself.
void TF_ProcessarContabilizacaoInconsistencia::refreshGrid()
{
    cxGrid1->refresh();
    for (int column = 0; column < cxGrid1->columnCount(); ++column) {
        const QString field = cxGrid1->fieldName(column);
        bool shown = false;
        for (const auto& known : kColumns) {
            if (field.compare(QLatin1String(known.field), Qt::CaseInsensitive) == 0) {
                cxGrid1->setColumnTitle(column, QString::fromUtf8(known.title));
                shown = true;
            }
        }
        cxGrid1->setColumnHidden(column, !shown);
    }
    footerTotal->setText(platform::fmt::formatFloat(QStringLiteral("Total:,0"), cxGrid1->rowCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    // The two names must match those given in MontaRelatorioInconsistencias; a label renamed there
    // has to be renamed here.
    auto& header = Relatorio->pageHeader();
    header.component<platform::report::Label>(QStringLiteral("pplbEmpresa")).setText(sEmpresaContabil);
    header.component<platform::report::Label>(QStringLiteral("pplbPeriodo")).setText(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    // Rendered before the user is asked, because the dialog needs the page count. Cancelling then
    // just drops the rendered pages.
    const platform::report::PageModel pages = Relatorio->render();
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, pages.pageCount()))
        return;
    // QPrinter reports 0 for both ends when no range was set, and they are passed on unchanged.
    platform::report::print(pages, printer, printer.fromPage(), printer.toPage());
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeDaEmpresa(EmpresaCorrente().toDouble());
    // Both ends of the period are the server's current day. The clock is read once for each end,
    // so they differ only if midnight falls between the two reads.
    sPeriodoContabil = platform::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), DataServidor()) + QStringLiteral(" a ") +
                       platform::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), DataServidor());
}

} // namespace quadrel
