#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace platform::report {

// Turns a field value and its display mask into the text printed. A report form may plug in
// its own through Report::setValueFormatter; formatValue is the default.
using ValueFormatter = std::function<QString(const QVariant& value, const QString& mask)>;

// Numbers through the library's number masks ("#,0.00;-#,0.00"), dates through its date masks
// ("dd/mm/yyyy h:nn"; the short date format when there is no mask, with the time when it is not
// midnight), both under the library's format settings; anything else as its text; null as "".
QString formatValue(const QVariant& value, const QString& mask);

} // namespace platform::report
