/*
 * Builds the page header, page footer and settlement line that the gratification layouts share,
 * placing everything in millimetres. Positions are computed from the printable width at the time
 * of the call, so the page must be set up first. The header builder returns a Cabecalho pointing
 * at the labels it added to the band, and preenche later writes the filter texts into them.
 */
#include "reports/gratificacao/gratificacao_layout_common.h"

namespace quadrel::gratificacao {

using namespace platform::report;

// Const because only the labels pointed to change. The four pointers must already be set, as
// buildPageHeader does.
void Cabecalho::preenche(const QString& textoEmpresa, const QString& textoPeriodo, const QString& textoApuracao,
                         const QString& textoMotorista) const
{
    empresa->setText(textoEmpresa);
    periodo->setText(textoPeriodo);
    apuracao->setText(textoApuracao);
    motorista->setText(textoMotorista);
}

namespace layout {

Cabecalho buildPageHeader(Report& report, const QString& title)
{
    const double width = report.page.printableWidthMm();
    Band& band = report.pageHeader();
    band.heightMm = 27.0;
    Cabecalho cabecalho;
    // Starts with a null image; the returned pointer lets the caller supply the logo later.
    cabecalho.logo = &band.add<Image>(QRectF(0, 0, 45, 15), QImage(), ImageFit::Stretch, QStringLiteral("imgLogo"));
    addLabel(band, title, QRectF(50, 0, width - 50, 6), font(11, true), true);
    addLabel(band, CodigoRelatorio, QRectF(width - 30, 6.5, 30, 4), font(8, true), true);
    band.add<Rule>(Qt::Horizontal, QRectF(50, 11, width - 50, 0));

    // The filter block is 130 mm wide and anchored to the right edge: 18 mm of caption, a 1 mm gap
    // and 111 mm of text.
    const double captionLeft = width - 130;
    const double textLeft = captionLeft + 19;
    const QString captions[] = {QStringLiteral("Empresa:"), QStringLiteral("Período:"), QStringLiteral("Apuração:"),
                                QStringLiteral("Motorista:")};
    // The three arrays are matched by index, so a caption, its pointer and its name must keep the
    // same position.
    Label** texts[] = {&cabecalho.empresa, &cabecalho.periodo, &cabecalho.apuracao, &cabecalho.motorista};
    const QString names[] = {QStringLiteral("lblEmpresa"), QStringLiteral("lblPeriodo"), QStringLiteral("lblApuracao"),
                             QStringLiteral("lblMotorista")};
    for (int i = 0; i < 4; ++i) {
        // Rows start at 12, 15.5, 19 and 22.5 mm; the last ends at 26, just above the rule at 26.5
        // in a 27 mm band.
        const double top = 12 + i * 3.5;
        addLabel(band, captions[i], QRectF(captionLeft, top, 18, 3.5), font(7, false, true), true);
        Label& text = addLabel(band, QString(), QRectF(textLeft, top, width - textLeft, 3.5), font(7, false, true));
        text.name = names[i];
        *texts[i] = &text;
    }
    band.add<Rule>(Qt::Horizontal, QRectF(0, 26.5, width, 0));
    return cabecalho;
}

void buildPageFooter(Report& report)
{
    const double width = report.page.printableWidthMm();
    Band& band = report.pageFooter();
    band.heightMm = 6.0;
    band.add<Rule>(Qt::Horizontal, QRectF(0, 0.5, width, 0));
    addLabel(band, QStringLiteral("VELMORIA Software"), QRectF(0, 1.5, 40, 3.5), font(7));
    addLabel(band, QStringLiteral("Usuário:"), QRectF(45, 1.5, 12, 3.5), font(7));
    // Filled from the data, so the report's query has to return a USUARIO column.
    addField(band, QStringLiteral("USUARIO"), QRectF(57, 1.5, 40, 3.5), font(7));
    addLabel(band, QStringLiteral("Emissão:"), QRectF(100, 1.5, 13, 3.5), font(7));
    auto& printed = band.add<SystemVariable>(SystemVariableKind::PrintDateTime, QRectF(113, 1.5, 30, 3.5));
    printed.mask = QStringLiteral("dd/mm/yyyy h:nn");
    printed.font = font(7);
    // Placed from the right edge and right-aligned, so the page count stays at the margin whatever
    // the page width.
    auto& pages = band.add<SystemVariable>(SystemVariableKind::PageNOfM, QRectF(width - 40, 1.5, 40, 3.5),
                                           QStringLiteral("varPaginas"));
    pages.font = font(7);
    pages.alignment = Qt::AlignRight;
}

// Takes 88 mm across and 4 mm down from `top`, so the band must be at least top + 4 high. The id
// and both dates come from the query's current row.
void addSettlementLine(Band& band, double top)
{
    const FontSpec bold = font(8, true);
    addLabel(band, QStringLiteral("Apuração:"), QRectF(0, top, 16, 4), bold);
    addField(band, QStringLiteral("ID_APURACAO_GRATIFICACAO"), QRectF(16, top, 14, 4), bold);
    addLabel(band, QStringLiteral("-   Período:"), QRectF(31, top, 18, 4), bold);
    addField(band, QStringLiteral("DATA_INICIAL"), QRectF(49, top, 17, 4), bold, false, QStringLiteral("dd/mm/yyyy"));
    addLabel(band, QStringLiteral("à"), QRectF(66.5, top, 4, 4), bold);
    addField(band, QStringLiteral("DATA_FINAL"), QRectF(71, top, 17, 4), bold, false, QStringLiteral("dd/mm/yyyy"));
}

} // namespace layout
} // namespace quadrel::gratificacao
