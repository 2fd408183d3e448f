/*
 * Lays out the printed inventory-count report: page header and footer, a family group holding
 * product groups, one detail line per product and a closing total. The constructor sets up the
 * page first, because the bands are placed from its printable width, then builds the bands from
 * the outside in. Figures are bound by field name to the columns of sqlRelatorio, so an alias
 * renamed there must be renamed here. Elements whose content is not in the query are kept as
 * pointers in the layout, to be filled in later.
 */
#include "reports/conferencia_inventario/layout_conferencia.h"

#include "reports/common/report_layout.h"

namespace quadrel::conferencia {

using namespace platform::report;
using namespace quadrel::layout;

namespace {

// Positions and widths are in millimetres. The code column ends at 20, leaving a gap of 2 before
// the product, and six figure columns of 18.5 starting at 86 end at 197, which the printable width
// has to hold.
constexpr double kCodigoWidth = 20;
constexpr double kProdutoLeft = 22;
constexpr double kNumerosLeft = 86;
constexpr double kNumeroWidth = 18.5;

// The six figure columns: quantity and weight of the recorded, the counted and the difference.
double coluna(int index)
{
    // Index runs from 0 to 5: column 2, the counted quantity, starts at 86 + 2 * 18.5 = 123.
    return kNumerosLeft + index * kNumeroWidth;
}


void buildPageHeader(LayoutConferencia& layout, double width)
{
    Band& band = layout.report.pageHeader();
    band.heightMm = 38;
    // Starts as an empty picture; the pointer lets the image be set once the layout exists.
    layout.ppImage1 = &band.add<Image>(QRectF(0, 0, 45, 15), QImage(), ImageFit::Stretch, QStringLiteral("ppImage1"));
    addLabel(band, Titulo, QRectF(50, 2, width - 50, 6), font(12, true), true);
    band.add<Rule>(Qt::Horizontal, QRectF(50, 10, width - 50, 0));

    const FontSpec italic = font(7, false, true);
    addLabel(band, QStringLiteral("Empresa: "), QRectF(50, 11, 20, 3.5), italic, true);
    addField(band, QStringLiteral("RAZAO_SOCIAL"), QRectF(70, 11, 80, 3.5), italic);
    addLabel(band, QStringLiteral("Almoxarifado: "), QRectF(50, 14.5, 20, 3.5), italic, true);
    addField(band, QStringLiteral("NOME_ALMOXARIFADO"), QRectF(70, 14.5, 80, 3.5), italic);
    addLabel(band, QStringLiteral("Família: "), QRectF(50, 18, 20, 3.5), italic, true);
    // Unlike the company and store-room above, which are read from the data, the family and group
    // in the header are plain labels that start empty.
    layout.ppLabel2 = &addLabel(band, QString(), QRectF(70, 18, 80, 3.5), italic);
    layout.ppLabel2->name = QStringLiteral("ppLabel2");
    addLabel(band, QStringLiteral("Grupo: "), QRectF(50, 21.5, 20, 3.5), italic, true);
    layout.ppLabel4 = &addLabel(band, QString(), QRectF(70, 21.5, 80, 3.5), italic);
    layout.ppLabel4->name = QStringLiteral("ppLabel4");
    addLabel(band, QStringLiteral("Data Base: "), QRectF(width - 40, 21.5, 20, 3.5), italic, true);
    layout.ppLabel9 = &addLabel(band, QString(), QRectF(width - 20, 21.5, 20, 3.5), italic, true);
    layout.ppLabel9->name = QStringLiteral("ppLabel9");

    const FontSpec titulo = font(7, true);
    band.add<Rule>(Qt::Horizontal, QRectF(0, 26, width, 0));
    const QString grupos[] = {QStringLiteral("Saldo Estoque"), QStringLiteral("Arquivo"), QStringLiteral("Diferença")};
    // Each heading spans a quantity and weight pair. For i = 1 it starts at 123 and is 37 wide,
    // while its rule runs from 125 to 160, so the rules of neighbouring pairs do not touch.
    for (int i = 0; i < 3; ++i) {
        addLabel(band, grupos[i], QRectF(coluna(2 * i), 26.5, 2 * kNumeroWidth, 3.5), titulo, true);
        band.add<Rule>(Qt::Horizontal, QRectF(coluna(2 * i) + 2, 30.5, 2 * kNumeroWidth - 2, 0));
    }
    addLabel(band, QStringLiteral("Código"), QRectF(0, 32, kCodigoWidth, 3.5), titulo, true);
    addLabel(band, QStringLiteral("Produto"), QRectF(kProdutoLeft, 32, 60, 3.5), titulo);
    // Even columns are quantities and odd ones weights. The field lists of the detail and total
    // lines follow the same order, and their masks are picked by the same test.
    for (int i = 0; i < 6; ++i)
        addLabel(band, i % 2 == 0 ? QStringLiteral("Quantidade") : QStringLiteral("Peso"),
                 QRectF(coluna(i), 32, kNumeroWidth, 3.5), titulo, true);
    band.add<Rule>(Qt::Horizontal, QRectF(0, 36.5, width, 0));
}

void buildPageFooter(LayoutConferencia& layout, double width)
{
    Band& band = layout.report.pageFooter();
    band.heightMm = 6;
    const FontSpec plain = font(7);
    band.add<Rule>(Qt::Horizontal, QRectF(0, 0.5, width, 0));
    addLabel(band, QStringLiteral("VELMORIA - Sistemas Corporativos"), QRectF(0, 1.5, 50, 3.5), plain);
    layout.ppNomeUsuario = &addLabel(band, QStringLiteral("Usuário: "), QRectF(55, 1.5, 45, 3.5), plain);
    layout.ppNomeUsuario->name = QStringLiteral("ppNomeUsuario");
    addLabel(band, QStringLiteral("Emissão"), QRectF(105, 1.5, 12, 3.5), plain);
    auto& emissao = band.add<SystemVariable>(SystemVariableKind::PrintDateTime, QRectF(118, 1.5, 30, 3.5));
    // In this mask mm is the month and nn the minutes.
    emissao.mask = QStringLiteral("dd/mm/yyyy hh:nn");
    emissao.font = plain;
    addLabel(band, QStringLiteral("Pagina"), QRectF(width - 25, 1.5, 12, 3.5), plain, true);
    auto& pagina = band.add<SystemVariable>(SystemVariableKind::PageNumber, QRectF(width - 12, 1.5, 12, 3.5),
                                            QStringLiteral("ppPagina"));
    pagina.font = plain;
    pagina.alignment = Qt::AlignRight;
}

// The four sums and the two difference fields of a total line.
void addTotais(Band& band, double top, const Group* reset, const QString& sufixoDiferenca)
{
    const FontSpec bold = font(7, true);
    const QString campos[] = {QStringLiteral("QUANTIDADE_ESTOQUE"), QStringLiteral("PESO_ESTOQUE"),
                              QStringLiteral("QUANTIDADE_ARQUIVO"), QStringLiteral("PESO_ARQUIVO")};
    // These sums are added up while printing and start again with the group given as reset; a null
    // reset lets them run over the whole report.
    for (int i = 0; i < 4; ++i)
        addSum(band, campos[i], QRectF(coluna(i), top, kNumeroWidth, 3.5), reset, bold,
               i % 2 == 0 ? MascaraQuantidade : MascaraPeso);
    // The differences are not summed here: the query already repeats the finished total on every
    // row it covers, so printing one row's value is enough. Summing a total of -2 over three rows
    // would print -6. The suffix completes the column name, as in DIFERENCA_QUANTIDADE_FAMILIA,
    // and must be FAMILIA or TOTAL.
    addField(band, QStringLiteral("DIFERENCA_QUANTIDADE_") + sufixoDiferenca, QRectF(coluna(4), top, kNumeroWidth, 3.5),
             bold, true, MascaraQuantidade);
    addField(band, QStringLiteral("DIFERENCA_PESO_") + sufixoDiferenca, QRectF(coluna(5), top, kNumeroWidth, 3.5), bold,
             true, MascaraPeso);
}

} // namespace

LayoutConferencia::LayoutConferencia()
{
    setupPage(report, false);
    const double width = report.page.printableWidthMm();
    buildPageHeader(*this, width);
    buildPageFooter(*this, width);
    const FontSpec bold = font(7, true);

    // The family is added before the product group, in the order the query sorts by; rows sorted
    // otherwise would break one family into several headers and totals.
    grupoFamilia = &report.addGroup(QStringLiteral("FAMILIA"));
    Band& familia = grupoFamilia->header;
    familia.heightMm = 5;
    addLabel(familia, QStringLiteral("Família:"), QRectF(0, 1, kCodigoWidth, 3.5), bold);
    addField(familia, QStringLiteral("FAMILIA"), QRectF(kProdutoLeft, 1, 80, 3.5), bold);
    Band& totalFamilia = grupoFamilia->footer;
    totalFamilia.heightMm = 5;
    addLabel(totalFamilia, QStringLiteral("Total Família"), QRectF(kProdutoLeft, 0.5, 40, 3.5), bold);
    addTotais(totalFamilia, 0.5, grupoFamilia, QStringLiteral("FAMILIA"));

    grupoGrupo = &report.addGroup(QStringLiteral("GRUPO"));
    Band& grupo = grupoGrupo->header;
    grupo.heightMm = 4.5;
    addLabel(grupo, QStringLiteral("Grupo:"), QRectF(4, 0.5, kCodigoWidth - 4, 3.5), bold);
    addField(grupo, QStringLiteral("GRUPO"), QRectF(kProdutoLeft, 0.5, 80, 3.5), bold);
    // A product group closes with a rule only, since totals are given by family and for the
    // report.
    Band& fimGrupo = grupoGrupo->footer;
    fimGrupo.heightMm = 1;
    fimGrupo.add<Rule>(Qt::Horizontal, QRectF(0, 0.5, width, 0));

    Band& detail = report.detail();
    detail.heightMm = 3.8;
    const FontSpec plain = font(7);
    addField(detail, QStringLiteral("CODIGO_PRODUTO"), QRectF(0, 0, kCodigoWidth, 3.5), plain, true);
    // The description gets 86 - 22 - 1 = 63, which stops it 1 short of the first figure.
    addField(detail, QStringLiteral("DESCRICAO_PRODUTO"), QRectF(kProdutoLeft, 0, kNumerosLeft - kProdutoLeft - 1, 3.5), plain);
    const QString campos[] = {QStringLiteral("QUANTIDADE_ESTOQUE"), QStringLiteral("PESO_ESTOQUE"),
                              QStringLiteral("QUANTIDADE_ARQUIVO"), QStringLiteral("PESO_ARQUIVO"),
                              QStringLiteral("DIFERENCA_QUANTIDADE"), QStringLiteral("DIFERENCA_PESO")};
    for (int i = 0; i < 6; ++i)
        addField(detail, campos[i], QRectF(coluna(i), 0, kNumeroWidth, 3.5), plain, true,
                 i % 2 == 0 ? MascaraQuantidade : MascaraPeso);

    Band& summary = report.summary();
    summary.heightMm = 6;
    summary.add<Rule>(Qt::Horizontal, QRectF(0, 0.5, width, 0));
    addLabel(summary, QStringLiteral("TOTAL"), QRectF(kProdutoLeft, 1.2, 40, 3.5), bold);
    // With no reset group the sums cover the whole report, and the TOTAL suffix picks the
    // differences taken over all rows.
    addTotais(summary, 1.2, nullptr, QStringLiteral("TOTAL"));
    summary.add<Rule>(Qt::Horizontal, QRectF(0, 5.2, width, 0));
}

} // namespace quadrel::conferencia
