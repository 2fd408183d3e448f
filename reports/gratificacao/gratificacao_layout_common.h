#pragma once

#include "platform/report/components.h"
#include "reports/common/report_layout.h"
#include "reports/gratificacao/gratificacao_layouts.h"

// What both gratification layouts are built from.
namespace quadrel::gratificacao::layout {

using quadrel::layout::addField;
using quadrel::layout::addLabel;
using quadrel::layout::setupPage;

// Logo, title, report code, the four filter captions with their descriptions, rules.
Cabecalho buildPageHeader(platform::report::Report& report, const QString& title);

// Rule, product name, user, print date-time and page n of m.
void buildPageFooter(platform::report::Report& report);

// "Apuração: <id>  -   Período: <start> à <end>" on one line at `top`.
void addSettlementLine(platform::report::Band& band, double top);

// A sum in the money mask unless told otherwise.
inline platform::report::CalcField& addSum(platform::report::Band& band, const QString& field, QRectF rect,
                                           const platform::report::Group* reset, platform::report::FontSpec font,
                                           const QString& mask = MascaraValor)
{
    return quadrel::layout::addSum(band, field, rect, reset, font, mask);
}

inline constexpr double kDateColumnMm = 14.0;

} // namespace quadrel::gratificacao::layout
