/*
 * Lays out the inconsistency report on an A4 page: title, company, period and headings in the page
 * header, one detail band for each row, and print date and page number in the footer. One column
 * table positions both the headings and the data, which keeps them aligned. No data is read here;
 * fields are bound by name to the pipeline the caller attaches, and two header labels stay empty
 * until just before printing.
 */
#include "runtime/inconsistency_report.h"

namespace quadrel {

namespace {
using platform::report::DataField;
using platform::report::font;
using platform::report::Label;
using platform::report::Memo;
using platform::report::Rule;
using platform::report::SystemVariable;
using platform::report::SystemVariableKind;

// Left edges and widths (mm) of the six columns, shared by the headings and the detail.
struct Column {
    const char* heading;
    const char* field;
    double left;
    double width;
    Qt::Alignment alignment;
};
// Each column starts 1 to 2 mm after the previous one ends: Empresa ends at 0.5 + 11 = 11.5 and
// Data starts at 13. The last ends at 108 + 89 = 197, just inside the 197.3 mm left of A4's 210 by
// two margins of 6.35, so widening one column means narrowing another.
constexpr Column kColumns[] = {
    {"Empresa", "CODIGO_EMPRESA", 0.5, 11.0, Qt::AlignRight},
    {"Data", "DATA", 13.0, 17.0, Qt::AlignLeft},
    {"Chave", "CHAVE", 31.0, 16.0, Qt::AlignRight},
    {"Espécie", "ESPECIE", 49.0, 37.0, Qt::AlignLeft},
    {"Documento", "DOCUMENTO", 87.0, 20.0, Qt::AlignLeft},
    {"Descrição", "DESCRICAO_ERRO", 108.0, 89.0, Qt::AlignLeft},
};
} // namespace

void MontaRelatorioInconsistencias(platform::report::Report& relatorio)
{
    relatorio.page = platform::report::PageSetup::a4Portrait(6.35);
    // Must follow the assignment above, which replaces the whole page setup.
    relatorio.page.marginBottomMm = 19.05;
    const double width = relatorio.page.printableWidthMm();

    auto& header = relatorio.pageHeader();
    header.heightMm = 29.0;
    auto& title = header.add<Label>(QStringLiteral("Relação Inconsistências Contabilização"), QRectF(0, 0, width, 7));
    title.font = font(14, true);
    title.alignment = Qt::AlignRight;
    header.add<Rule>(Qt::Horizontal, QRectF(0, 8, width, 0));
    const auto italic = font(9, false, true);
    header.add<Label>(QStringLiteral("Empresa:"), QRectF(0, 10, 16, 5)).font = italic;
    // Created empty but named, so that RelatorioBeforePrint can find it and fill in the company;
    // pplbPeriodo below works the same way.
    header.add<Label>(QString(), QRectF(17, 10, width - 17, 5), QStringLiteral("pplbEmpresa")).font = italic;
    header.add<Label>(QStringLiteral("Período:"), QRectF(0, 15, 16, 5)).font = italic;
    header.add<Label>(QString(), QRectF(17, 15, width - 17, 5), QStringLiteral("pplbPeriodo")).font = italic;
    header.add<Rule>(Qt::Horizontal, QRectF(0, 21, width, 0));
    for (const Column& column : kColumns) {
        // Headings run from 22 to 27 mm, so the rule at 27.5 clears them and still fits the band's
        // 29 mm.
        auto& heading = header.add<Label>(QString::fromUtf8(column.heading), QRectF(column.left, 22, column.width, 5));
        heading.font = font(8);
        heading.alignment = column.alignment;
    }
    header.add<Rule>(Qt::Horizontal, QRectF(0, 27.5, width, 0));

    auto& detail = relatorio.detail();
    // Exactly the 0.5 mm offset plus the 4 mm field height used below; change them together.
    detail.heightMm = 4.5;
    for (const Column& column : kColumns) {
        const QRectF rect(column.left, 0.5, column.width, 4);
        const QString field = QString::fromLatin1(column.field);
        // The description is printed in full and may need several lines, so it gets a memo that
        // wraps and stretches beyond the band's basic height. The continue skips the alignment,
        // which for this column reaches only the heading.
        if (field == QLatin1String("DESCRICAO_ERRO")) {
            auto& memo = detail.add<Memo>(rect, field);
            memo.font = font(8);
            memo.wordWrap = true;
            memo.stretch = true;
            continue;
        }
        // Only DATA carries a display mask; the other fields get an empty one.
        auto& data = detail.add<DataField>(field, rect, field == QLatin1String("DATA") ? QStringLiteral("dd/mm/yyyy") : QString());
        data.font = font(8);
        data.alignment = column.alignment;
    }

    auto& footer = relatorio.pageFooter();
    footer.heightMm = 8.0;
    footer.add<Rule>(Qt::Horizontal, QRectF(0, 1, width, 0));
    footer.add<Label>(QStringLiteral("Tolva - Sistemas Corporativos - RB"), QRectF(0, 2, 80, 4)).font = font(8);
    footer.add<Label>(QStringLiteral("Emissão:"), QRectF(110, 2, 14, 4)).font = font(8);
    auto& printed = footer.add<SystemVariable>(SystemVariableKind::PrintDateTime, QRectF(124, 2, 30, 4));
    printed.font = font(8);
    // The variable holds date and time; the mask leaves only the date.
    printed.mask = QStringLiteral("dd/mm/yyyy");
    footer.add<Label>(QStringLiteral("Pag.:"), QRectF(172, 2, 9, 4)).font = font(8);
    // Starts where the "Pag.:" label ends, 172 + 9 = 181, and takes the rest of the width so that
    // the number sits at the right margin.
    auto& page = footer.add<SystemVariable>(SystemVariableKind::PageNumber, QRectF(181, 2, width - 181, 4));
    page.font = font(8);
    page.alignment = Qt::AlignRight;
}

} // namespace quadrel
