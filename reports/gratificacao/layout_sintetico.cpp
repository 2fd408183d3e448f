/*
 * Builds the synthetic layout and changes it while it prints. The constructor places the bands and
 * binds the events; before a line prints, its neighbour columns decide which fields and which
 * driver total show. The gap above a settlement header is shared state: the page header sets it to
 * 0, a printed line sets it to 2.54 mm, and the settlement header applies whatever was set last.
 * The handlers hold `this`, so the object must stay where it was constructed.
 */
#include "reports/gratificacao/gratificacao_layout_common.h"

namespace quadrel::gratificacao {

using namespace platform::report;
using namespace layout;

namespace {

constexpr double kCodeWidth = 12;
constexpr double kNameLeft = 14;
constexpr double kPlateLeft = 72;
constexpr double kCategoryLeft = 94;
constexpr double kTripsLeft = 128;
constexpr double kFreightLeft = 152;
constexpr double kGratificationLeft = 175;
constexpr double kNumberWidth = 22;
constexpr double kGapMm = 2.54; // 0.1 inch

// The comparisons below therefore rely on real driver and settlement codes not being 0, or the
// first and last lines would match a neighbour that does not exist.
double number(const Row& row, const QString& field)
{
    return row.value(field).toDouble(); // a null neighbour reads as 0
}

} // namespace

// For a settlement with the lines of drivers 7, 7 and 9, the first line shows code, name and
// gratification, the second shows none of them but turns the total on, and the third shows code,
// name and gratification without a total. A driver with a single line thus gets no total that
// would repeat it.
VisibilidadeLinha visibilidadeLinha(const Row& row)
{
    const double motorista = number(row, QStringLiteral("CODIGO_MOTORISTA"));
    const double apuracao = number(row, QStringLiteral("ID_APURACAO_GRATIFICACAO"));
    const double anterior = number(row, QStringLiteral("ANTERIOR_CODIGO_MOTORISTA"));
    const double proximo = number(row, QStringLiteral("PROXIMO_CODIGO_MOTORISTA"));
    const double apuracaoAnterior = number(row, QStringLiteral("ANTERIOR_APURACAO"));
    const double apuracaoProxima = number(row, QStringLiteral("PROXIMO_APURACAO"));

    VisibilidadeLinha visivel;
    // The settlement test matters when driver 7 ends one settlement and begins the next: the
    // drivers are equal, yet the new line is the first of its own group.
    visivel.totalMotorista = anterior == motorista && apuracaoAnterior == apuracao;
    // True for a driver's single line and for the first and last line of a settlement.
    visivel.gratificacao = (anterior != motorista && proximo != motorista) || apuracaoAnterior != apuracao
                           || apuracaoProxima != apuracao;
    // A driver's first line in a settlement, also when the settlement before ended with that driver.
    visivel.motorista = anterior != motorista || apuracaoAnterior != apuracao;
    return visivel;
}

// Events are bound after the bands they touch exist, and the settlement header's positions are
// saved once its contents are complete.
LayoutSintetico::LayoutSintetico()
{
    setupPage(report, false);
    cabecalho = buildPageHeader(report, TituloSintetico);
    buildPageFooter(report);
    const double width = report.page.printableWidthMm();
    const FontSpec bold = font(7, true);

    grupoApuracao = &report.addGroup(QStringLiteral("ID_APURACAO_GRATIFICACAO"));
    Band& apuracao = grupoApuracao->header;
    addSettlementLine(apuracao, 1);
    apuracao.add<Rule>(Qt::Horizontal, QRectF(0, 5.5, width, 0));
    addLabel(apuracao, QStringLiteral("Premiação no Faturamento"), QRectF(kFreightLeft, 6, width - kFreightLeft, 3.2), bold, true);
    addLabel(apuracao, QStringLiteral("Motorista"), QRectF(0, 12.2, 60, 3.5), bold);
    addLabel(apuracao, QStringLiteral("Placa"), QRectF(kPlateLeft, 12.2, 20, 3.5), bold);
    addLabel(apuracao, QStringLiteral("Categoria Meta"), QRectF(kCategoryLeft, 12.2, 30, 3.5), bold);
    // The number titles break into two lines.
    addLabel(apuracao, QStringLiteral("Número de Viagens"), QRectF(kTripsLeft, 9.3, kNumberWidth + 2, 6.4), bold, true).wordWrap = true;
    addLabel(apuracao, QStringLiteral("Faturamento Bruto"), QRectF(kFreightLeft, 9.3, kNumberWidth, 6.4), bold, true).wordWrap = true;
    addLabel(apuracao, QStringLiteral("Valor Gratificação"), QRectF(kGratificationLeft, 9.3, width - kGratificationLeft, 6.4),
             bold, true).wordWrap = true;
    apuracao.add<Rule>(Qt::Horizontal, QRectF(0, 16, width, 0));
    alturaCabecalhoApuracaoMm_ = 16.5;
    // Saves each position as it is with no gap. A component added to this header after the loop
    // would stay put while the others move. The pointers belong to the band, so its components
    // must not be removed while the layout is in use.
    for (const auto& component : apuracao.components())
        cabecalhoApuracao_.emplace_back(component.get(), component->rect);
    apuracao.beforePrint = [this](BandEvent&) { posicionaCabecalhoApuracao(); };
    // Sets the header's height for the first time, with a gap of 0, so the band has a valid size
    // before any event runs.
    posicionaCabecalhoApuracao();

    // Only the footer is filled, since the driver's code and name appear on the detail lines
    // instead.
    grupoMotorista = &report.addGroup(QStringLiteral("NOME_MOTORISTA"));
    Band& total = grupoMotorista->footer;
    total.heightMm = 5;
    total.add<Rule>(Qt::Horizontal, QRectF(0, 0.5, width, 0));
    addField(total, QStringLiteral("CODIGO_MOTORISTA"), QRectF(0, 1, kCodeWidth, 3.5), bold, true);
    addLabel(total, QStringLiteral("Total Motorista"), QRectF(kNameLeft, 1, 40, 3.5), bold);
    addSum(total, QStringLiteral("QTD_VIAGEM"), QRectF(kTripsLeft, 1, kNumberWidth + 2, 3.5), grupoMotorista, bold,
           QStringLiteral("#,0")).name = QStringLiteral("calcViagensMotorista");
    addSum(total, QStringLiteral("TOTAL_FRETE"), QRectF(kFreightLeft, 1, kNumberWidth, 3.5), grupoMotorista, bold)
        .name = QStringLiteral("calcFreteMotorista");
    addSum(total, QStringLiteral("VLR_GRATIFICACAO"), QRectF(kGratificationLeft, 1, width - kGratificationLeft, 3.5),
           grupoMotorista, bold).name = QStringLiteral("calcGratificacaoMotorista");

    Band& detail = report.detail();
    detail.heightMm = 4;
    const FontSpec plain = font(7);
    addField(detail, QStringLiteral("CODIGO_MOTORISTA"), QRectF(0, 0, kCodeWidth, 4), plain, true);
    addField(detail, QStringLiteral("MOTORISTA"), QRectF(kNameLeft, 0, 56, 4), plain);
    addField(detail, QStringLiteral("NUMERO_PLACA"), QRectF(kPlateLeft, 0, 20, 4), plain);
    addField(detail, QStringLiteral("DESC_CATEGORIA_META"), QRectF(kCategoryLeft, 0, 32, 4), plain);
    addField(detail, QStringLiteral("QTD_VIAGEM"), QRectF(kTripsLeft, 0, kNumberWidth + 2, 4), bold, true, QStringLiteral("#,0"));
    addField(detail, QStringLiteral("TOTAL_FRETE"), QRectF(kFreightLeft, 0, kNumberWidth, 4), bold, true, MascaraValor);
    addField(detail, QStringLiteral("VLR_GRATIFICACAO"), QRectF(kGratificationLeft, 0, width - kGratificationLeft, 4), bold,
             true, MascaraValor);
    // The visibility must be settled before the line prints, while the gap may change only
    // afterwards, when a line really stands above the next settlement header.
    detail.beforePrint = [this](BandEvent& event) { ppDetailBand3BeforePrint(event.row); };
    detail.afterPrint = [this](BandEvent&) { ppDetailBand3AfterPrint(); };
    report.pageHeader().beforePrint = [this](BandEvent&) { ppHeaderBand2BeforePrint(); };

    Band& summary = report.summary();
    summary.heightMm = 6;
    summary.add<Rule>(Qt::Horizontal, QRectF(0, 0.5, width, 0));
    addLabel(summary, QStringLiteral("TOTAL"), QRectF(kNameLeft, 1.2, 40, 3.5), font(8, true));
    addSum(summary, QStringLiteral("QTD_VIAGEM"), QRectF(kTripsLeft, 1.2, kNumberWidth + 2, 3.5), nullptr, bold,
           QStringLiteral("#,0")).name = QStringLiteral("calcTotalViagens");
    addSum(summary, QStringLiteral("FATURAMENTO_BRUTO"), QRectF(kFreightLeft, 1.2, kNumberWidth, 3.5), nullptr, bold)
        .name = QStringLiteral("calcTotalFaturamento");
    addSum(summary, QStringLiteral("VLR_GRATIFICACAO"), QRectF(kGratificationLeft, 1.2, width - kGratificationLeft, 3.5),
           nullptr, bold).name = QStringLiteral("calcTotalGratificacao");
    summary.add<Rule>(Qt::Horizontal, QRectF(0, 5.5, width, 0));
}

// Drops a gap left by the last line of the page before, so a settlement header at the top of a
// page starts flush.
void LayoutSintetico::ppHeaderBand2BeforePrint()
{
    espacoApuracaoMm_ = 0.0;
}

void LayoutSintetico::ppDetailBand3AfterPrint()
{
    // Every line sets the same value, so repeated calls do no harm. The next settlement header is
    // then 2.54 + 16.5 = 19.04 mm high.
    espacoApuracaoMm_ = kGapMm;
}

// Sets the flags to true or false on each line, so nothing carries over from the line before. The
// driver footer prints after the group's last line, so that line's result is the one that counts:
// with three lines for one driver, the second and third both turn it on.
void LayoutSintetico::ppDetailBand3BeforePrint(const Row& row)
{
    const VisibilidadeLinha visivel = visibilidadeLinha(row);
    grupoMotorista->footer.visible = visivel.totalMotorista;
    Band& detail = report.detail();
    // The fields are looked up by column name in the detail band, so these names must match the
    // ones given in the constructor.
    detail.component<DataField>(QStringLiteral("VLR_GRATIFICACAO")).visible = visivel.gratificacao;
    detail.component<DataField>(QStringLiteral("CODIGO_MOTORISTA")).visible = visivel.motorista;
    detail.component<DataField>(QStringLiteral("MOTORISTA")).visible = visivel.motorista;
}

// Moves each component from its saved position, not from its current one, so repeated calls do not
// add up. With a gap of 2.54 the rule at 5.5 goes to 8.04, and with 0 it returns to 5.5.
void LayoutSintetico::posicionaCabecalhoApuracao()
{
    Band& band = grupoApuracao->header;
    band.heightMm = espacoApuracaoMm_ + alturaCabecalhoApuracaoMm_;
    for (auto& [component, rect] : cabecalhoApuracao_)
        component->rect = rect.translated(0, espacoApuracaoMm_);
}

} // namespace quadrel::gratificacao
