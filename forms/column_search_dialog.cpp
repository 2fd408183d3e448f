/*
 * Lets the user narrow and order a pick-list by rewriting the SQL text of its query. openWrapped
 * installs the caller's statement, offerSearch then fills the column list from the opened query,
 * and runSearch and the title click edit the current lines and reopen it. Since both start from
 * the query's present text, a search and an ordering can coexist. searchValue_ holds the typed
 * value between building the statement and binding it.
 */
#include "forms/column_search_dialog.h"

#include "forms/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/widgets/query_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace quadrel {

ColumnSearchDialog::ColumnSearchDialog(const QStringList& operators, QWidget* owner)
    : PickListDialog(owner)
{
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(false);
    ComboBox2->addItems(operators);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    QHBoxLayout* bar = searchBarLayout();
    bar->addWidget(ComboBox1);
    bar->addWidget(ComboBox2);
    bar->addWidget(Word_Search, 1);
    bar->addWidget(RadioMaiuscula);
    bar->addWidget(RadioMinuscula);
    bar->addWidget(RadioIdentico);

    platform::ui::connectGuarded(DBGrid1, &platform::widgets::QueryGrid::titleClicked, this,
                                 [this](int column) { DBGrid1TitleClick(column); });
}

search::Predicate ColumnSearchDialog::Predicado(const QString& operador, const QString& valor) const
{
    return search::predicate(operador, valor);
}

QStringList ColumnSearchDialog::statement() const
{
    return Query->sql();
}

search::CaseMode ColumnSearchDialog::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return search::CaseMode::Lower;
    if (RadioIdentico->isChecked())
        return search::CaseMode::Identical;
    // Upper is also the answer when no radio button is checked.
    return search::CaseMode::Upper;
}

void ColumnSearchDialog::openWrapped(const QString& sql, const QString& orderField, const ParamValues& params)
{
    Query->close();
    Query->setSql(search::wrapStatement(sql, orderField));
    callerParams = params;
    // A value left from an earlier search must not carry over to the new statement.
    searchValue_.clear();
    openQuery();
}

void ColumnSearchDialog::offerSearch(int defaultField, int defaultOperator, const QString& hidden)
{
    ComboBox1->clear();
    // The names come from the query, so it has to be open with its final columns by now.
    const QStringList names = Query->fieldNames();
    ComboBox1->addItems(names);
    int hiddenAt = -1;
    if (!hidden.isEmpty())
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).toUpper() == hidden)
                hiddenAt = i;
    // The preselection counts in the full list, so it comes before the removal. With columns A, B,
    // C, field 3 and B hidden, C is selected and stays so; removing B first would leave index 2
    // outside the list.
    ComboBox1->setCurrentIndex(defaultField - 1);
    if (hiddenAt >= 0)
        ComboBox1->removeItem(hiddenAt);
    ComboBox2->setCurrentIndex(defaultOperator - 1);
}

void ColumnSearchDialog::bindSearchParams()
{
    // A statement that has not been searched yet lacks this parameter, so there is nothing to
    // bind.
    if (Query->sql().join(QLatin1Char('\n')).contains(QLatin1Char(':') + search::SearchValueParam))
        Query->paramByName(search::SearchValueParam).setAsString(searchValue_);
}

void ColumnSearchDialog::runSearch()
{
    WaitCursor hourglass;
    QStringList lines = Query->sql();
    // applySearch edits `lines` in place and returns the value to bind; it is stored before
    // openQuery so that bindSearchParams can supply it.
    searchValue_ = search::applySearch(lines, ComboBox1->currentText(), caseMode(), ComboBox2->currentText(),
                                       Word_Search->text());
    // Descendants add their conditions here, while the text is still a local copy and before the
    // query takes it.
    searchBuilt(lines);
    Query->close();
    Query->setSql(lines);
    openQuery();
}

void ColumnSearchDialog::DBGrid1TitleClick(int column)
{
    WaitCursor hourglass;
    QStringList lines = Query->sql();
    // searchValue_ is left alone, because a search already in the statement still needs its value
    // on reopening.
    search::applyOrdering(lines, DBGrid1->fieldName(column));
    Query->close();
    Query->setSql(lines);
    openQuery();
}

} // namespace quadrel
