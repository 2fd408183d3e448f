/*
 * Assembles the analytic layout once, in the constructor, and leaves no event handlers behind. One
 * column table places both the titles in the page-break group's header and the detail fields, so
 * the two stay aligned. Driver totals and the grand total are placed by separate constants that
 * must agree with that table. All positions are in millimetres.
 */
#include "reports/gratificacao/gratificacao_layout_common.h"

namespace quadrel::gratificacao {

using namespace platform::report;
using namespace layout;

namespace {

// A row with a null `field` gets a title but no detail field. `title` is read as UTF-8 because of
// its accents, while `field` and `mask` are plain Latin-1.
struct Column {
    const char* title;
    const char* field;
    double left;
    double width;
    bool right;
    const char* mask;
};

// Left to right under the group header's titles; the gratification has a title and a
// group sum but no detail field.
const Column kColumns[] = {
    {"Prestação", "DATA_PRESTACAO_SERVICO", 0, 14, false, "dd/mm/yyyy"},
    {"Emissão", "DATA_EMISSAO", 15, 14, false, "dd/mm/yyyy"},
    {"Data Saída", "EMISSAO_VIAGEM", 30, 14, false, "dd/mm/yyyy"},
    {"Chegada", "CHEGADA_VIAGEM", 45, 14, false, "dd/mm/yyyy"},
    {"Viagem", "ID_CTE_VIAGEM", 60, 10, true, ""},
    {"Documento", "NUMERO_DOCUMENTO", 71, 14, true, ""},
    {"Veículo", "NUMERO_PLACA", 87, 14, false, ""},
    {"Origem", "ORIGEM", 102, 26, false, ""},
    {"Expedidor", "EXPEDIDOR", 129, 32, false, ""},
    {"Destino", "DESTINO", 162, 26, false, ""},
    {"Recebedor", "RECEBEDOR", 189, 32, false, ""},
    {"Produto", "PRODUTO", 222, 24, false, ""},
    {"Faturamento Bruto", "VALOR_FRETE", 247, 18, true, "#,0.00;-#,0.00"},
    {"Valor Gratificação", nullptr, 266, 18.3, true, ""},
};
// This and the next constant repeat the `left` of the last two table rows. Moving a column in just
// one place would separate the totals from their values, and this one also decides which titles
// wrap.
constexpr double kFreightLeft = 247;
constexpr double kGratificationLeft = 266;
constexpr double kMoneyWidth = 18.3;

} // namespace

LayoutAnalitico::LayoutAnalitico()
{
    // The page must be set up before the printable width is read below, since the rules and the
    // right-hand items stretch to that width.
    setupPage(report, true);
    cabecalho = buildPageHeader(report, TituloAnalitico);
    buildPageFooter(report);
    const double width = report.page.printableWidthMm();

    // The key joins settlement and driver, so a change of either one starts a new page.
    grupoQuebra = &report.addGroup(QStringLiteral("QUEBRA"));
    grupoQuebra->newPage = true;
    Band& quebra = grupoQuebra->header;
    quebra.heightMm = 16.5;
    addSettlementLine(quebra, 1);
    quebra.add<Rule>(Qt::Horizontal, QRectF(0, 5.5, width, 0));
    addLabel(quebra, QStringLiteral("Premiação no Faturamento"), QRectF(kFreightLeft, 6, width - kFreightLeft, 3.2),
             font(7, true), true);
    for (const Column& column : kColumns) {
        // The money titles break into two lines under the spanning title.
        const bool money = column.left >= kFreightLeft;
        // Both shapes end at the same height: 9.3 + 6.4 and 12.2 + 3.5 are both 15.7, just above
        // the rule at 16.
        Label& title = addLabel(quebra, QString::fromUtf8(column.title),
                                money ? QRectF(column.left, 9.3, column.width, 6.4) : QRectF(column.left, 12.2, column.width, 3.5),
                                font(7, true), column.right);
        title.wordWrap = money;
    }
    quebra.add<Rule>(Qt::Horizontal, QRectF(0, 16, width, 0));

    // The key begins with the driver's code, so two drivers with the same name still get separate
    // headers and totals.
    grupoMotorista = &report.addGroup(QStringLiteral("NOME_MOTORISTA"));
    Band& motorista = grupoMotorista->header;
    motorista.heightMm = 5;
    motorista.add<Shape>(QRectF(0, 0.5, width, 4), QColor(230, 230, 230), 0.0);
    const FontSpec bold = font(7, true);
    addLabel(motorista, QStringLiteral("Motorista:"), QRectF(1, 1, 14, 3.5), bold);
    addField(motorista, QStringLiteral("NOME_MOTORISTA"), QRectF(15, 1, 80, 3.5), bold);
    addLabel(motorista, QStringLiteral("CNH:"), QRectF(100, 1, 8, 3.5), bold);
    addField(motorista, QStringLiteral("CNH"), QRectF(108, 1, 25, 3.5), bold);
    addLabel(motorista, QStringLiteral("Data Validade:"), QRectF(136, 1, 22, 3.5), bold);
    addField(motorista, QStringLiteral("DATA_VALIDADE_CNH"), QRectF(159, 1, 18, 3.5), bold, false, QStringLiteral("dd/mm/yyyy"));
    addLabel(motorista, QStringLiteral("Categoria Meta:"), QRectF(182, 1, 24, 3.5), bold);
    addField(motorista, QStringLiteral("DESC_CATEGORIA_META"), QRectF(207, 1, 60, 3.5), bold);

    Band& totalMotorista = grupoMotorista->footer;
    totalMotorista.heightMm = 5.5;
    totalMotorista.add<Rule>(Qt::Horizontal, QRectF(kFreightLeft - 30, 0.5, width - kFreightLeft + 30, 0));
    addLabel(totalMotorista, QStringLiteral("Total Motorista"), QRectF(kFreightLeft - 30, 1, 28, 3.5), bold);
    // Printed as a field because the query already totals it and repeats it on each row; a sum
    // would multiply it by the number of trips. The width of 18.3 - 0.3 = 18 matches the freight
    // column.
    addField(totalMotorista, QStringLiteral("FATURAMENTO_MOTORISTA"), QRectF(kFreightLeft, 1, kMoneyWidth - 0.3, 3.5), bold,
             true, MascaraValor);
    // Summing works here because the query leaves the gratification on the row numbered 1 and puts
    // 0 on the others.
    addSum(totalMotorista, QStringLiteral("VLR_GRATIFICACAO"), QRectF(kGratificationLeft, 1, kMoneyWidth, 3.5),
           grupoMotorista, bold).name = QStringLiteral("calcGratificacaoMotorista");
    totalMotorista.add<Rule>(Qt::Horizontal, QRectF(kFreightLeft - 30, 5, width - kFreightLeft + 30, 0));

    grupoCodigoMotorista = &report.addGroup(QStringLiteral("CODIGO_MOTORISTA"));

    Band& detail = report.detail();
    detail.heightMm = 3.2;
    // The test skips the gratification, which the table lists for its title alone.
    for (const Column& column : kColumns)
        if (column.field)
            addField(detail, QString::fromLatin1(column.field), QRectF(column.left, 0, column.width, 3.2), font(6),
                     column.right, QString::fromLatin1(column.mask));

    Band& summary = report.summary();
    summary.heightMm = 6;
    summary.add<Rule>(Qt::Horizontal, QRectF(0, 0.5, width, 0));
    addLabel(summary, QStringLiteral("TOTAL"), QRectF(kFreightLeft - 30, 1.2, 28, 3.5), font(8, true));
    // Starts 2 mm further left to make room for a larger total but keeps the column's right edge:
    // 245 + 20 = 265 = 247 + 18.
    addSum(summary, QStringLiteral("VALOR_FRETE"), QRectF(kFreightLeft - 2, 1.2, kMoneyWidth + 1.7, 3.5), nullptr,
           font(7, true)).name = QStringLiteral("calcTotalFrete");
    addSum(summary, QStringLiteral("VLR_GRATIFICACAO"), QRectF(kGratificationLeft, 1.2, kMoneyWidth, 3.5), nullptr,
           font(7, true)).name = QStringLiteral("calcTotalGratificacao");
    summary.add<Rule>(Qt::Horizontal, QRectF(0, 5.5, width, 0));
}

} // namespace quadrel::gratificacao
