#pragma once

#include <QString>

class QObject;
class QToolButton;
class QWidget;

namespace platform::db {
class Query;
}

// The controls the report forms build their filters from.
namespace quadrel {

class TNumEdit;

// A query of the form on the library's database, "Data_Base".
platform::db::Query* newReportQuery(QObject* owner, const QString& name);
// A right-aligned code edit without decimals, starting at 0 (which means all or none).
TNumEdit* newCodeEdit(QWidget* parent, const QString& name, bool thousandsSeparator);
// The "..." button beside a code edit that opens its search; it takes no focus.
QToolButton* newSearchButton(QWidget* parent, const QString& name);

} // namespace quadrel
