#pragma once

#include "platform/report/components.h"
#include "reports/gratificacao/gratificacao_layouts.h"

// What both gratification layouts are built from.
namespace quadrel::gratificacao::layout {

// A4 with 6.35 mm margins, two passes for "page n of m".
void setupPage(platform::report::Report& report, bool landscape);

// Logo, title, report code, the four filter captions with their descriptions, rules.
Cabecalho buildPageHeader(platform::report::Report& report, const QString& title);

// Rule, product name, user, print date-time and page n of m.
void buildPageFooter(platform::report::Report& report);

// "Apuração: <id>  -   Período: <start> à <end>" on one line at `top`.
void addSettlementLine(platform::report::Band& band, double top);

// A text of the given font; right-aligned when asked.
platform::report::Label& addLabel(platform::report::Band& band, const QString& text, QRectF rect,
                                  platform::report::FontSpec font, bool right = false);
platform::report::DataField& addField(platform::report::Band& band, const QString& field, QRectF rect,
                                      platform::report::FontSpec font, bool right = false, const QString& mask = {});
platform::report::CalcField& addSum(platform::report::Band& band, const QString& field, QRectF rect,
                                    const platform::report::Group* reset, platform::report::FontSpec font,
                                    const QString& mask = MascaraValor);

inline constexpr double kDateColumnMm = 14.0;

} // namespace quadrel::gratificacao::layout
