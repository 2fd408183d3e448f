/*
 * Creates the queries, code edits and search buttons of the report forms with uniform settings.
 * Each function names its object and hands it to the given owner or parent, so callers keep plain
 * pointers.
 */
#include "forms/report_controls.h"

#include "forms/num_edit.h"
#include "platform/db/query.h"

#include <QToolButton>

namespace quadrel {

platform::db::Query* newReportQuery(QObject* owner, const QString& name)
{
    auto* query = new platform::db::Query(owner);
    query->setObjectName(name);
    query->setDatabaseName(QStringLiteral("Data_Base"));
    return query;
}

TNumEdit* newCodeEdit(QWidget* parent, const QString& name, bool thousandsSeparator)
{
    auto* edit = new TNumEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setDecimals(0);
    edit->setShowSeparator(thousandsSeparator);
    edit->setValue(0);
    return edit;
}

QToolButton* newSearchButton(QWidget* parent, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    // Without focus, a click leaves the cursor in the code edit, and Tab skips the button.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace quadrel
