#pragma once

#include "platform/report/components.h"
#include "platform/report/report.h"

// Building blocks of the report forms' layouts.
namespace quadrel::layout {

// A4 with 6.35 mm margins, two passes for "page n of m".
void setupPage(platform::report::Report& report, bool landscape);

// A text of the given font; right-aligned when asked.
platform::report::Label& addLabel(platform::report::Band& band, const QString& text, QRectF rect,
                                  platform::report::FontSpec font, bool right = false);
platform::report::DataField& addField(platform::report::Band& band, const QString& field, QRectF rect,
                                      platform::report::FontSpec font, bool right = false, const QString& mask = {});
// The sum of a field, reset by `reset` (nullptr: over the whole report), right-aligned.
platform::report::CalcField& addSum(platform::report::Band& band, const QString& field, QRectF rect,
                                    const platform::report::Group* reset, platform::report::FontSpec font,
                                    const QString& mask);

} // namespace quadrel::layout
