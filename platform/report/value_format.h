#pragma once

#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace platform::report {

// Turns a field value and its display mask into the text printed. A report form may plug in
// its own through Report::setValueFormatter; formatValue is the default.
using ValueFormatter = std::function<QString(const QVariant& value, const QString& mask)>;

// Numbers through the library's number masks ("#,0.00;-#,0.00"), dates through its date masks
// ("dd/mm/yyyy h:nn"; the short date format when there is no mask, with the time when it is not
// midnight), both under the library's format settings; anything else as its text; null as "".
QString formatValue(const QVariant& value, const QString& mask);

// formatValue for a whole report: a report prints the same few masks row after row, so each
// number and date mask is read once and kept. Gives the same text as formatValue.
class MaskKeepingFormatter {
public:
    QString operator()(const QVariant& value, const QString& mask);

private:
    std::vector<fmt::NumberMask> numberMasks_;
    std::vector<fmt::DateMask> dateMasks_;
};

} // namespace platform::report
