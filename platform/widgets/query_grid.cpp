#include "platform/widgets/query_grid.h"

#include "platform/db/date_text.h"
#include "platform/db/query.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace platform::widgets {

void QueryRowsModel::load(platform::db::Query& query)
{
    beginResetModel();
    fieldNames_.clear();
    titles_.clear();
    rows_.clear();
    if (query.active()) {
        fieldNames_ = query.fieldNames();
        const int columns = query.fieldCount();
        for (query.first(); !query.eof(); query.next()) {
            std::vector<QVariant> row;
            row.reserve(columns);
            for (int column = 0; column < columns; ++column)
                row.push_back(query.field(column).value());
            rows_.push_back(std::move(row));
        }
        query.first();
    }
    endResetModel();
}

void QueryRowsModel::clear()
{
    beginResetModel();
    fieldNames_.clear();
    titles_.clear();
    rows_.clear();
    endResetModel();
}

QString QueryRowsModel::fieldName(int column) const
{
    return column >= 0 && column < fieldNames_.size() ? fieldNames_.at(column) : QString();
}

QVariant QueryRowsModel::value(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= int(rows_[row].size()))
        return {};
    return rows_[row][column];
}

void QueryRowsModel::setTitle(int column, const QString& title)
{
    if (column < 0 || column >= fieldNames_.size())
        return;
    if (titles_.size() < fieldNames_.size())
        titles_.resize(fieldNames_.size());
    titles_[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int QueryRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int QueryRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fieldNames_.size());
}

QVariant QueryRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const QVariant cell = value(index.row(), index.column());
    if (cell.isNull())
        return QString();
    if (cell.typeId() == QMetaType::QString)
        if (const auto date = platform::db::parseDateText(cell.toString()))
            return date->time() == QTime(0, 0) ? date->toString(QStringLiteral("dd/MM/yyyy"))
                                               : date->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return cell;
}

QVariant QueryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section < titles_.size() && !titles_.at(section).isNull() ? titles_.at(section) : fieldName(section);
    if (orientation == Qt::Horizontal && role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QueryGrid::QueryGrid(QWidget* parent)
    : QTableView(parent)
{
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(true);
    verticalHeader()->setVisible(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &QueryGrid::titleClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
}

void QueryGrid::setQuery(platform::db::Query* query)
{
    query_ = query;
    refresh();
}

platform::db::Query* QueryGrid::query() const
{
    return query_;
}

void QueryGrid::refresh()
{
    const int column = std::max(0, selectedColumn());
    if (query_)
        model_.load(*query_);
    else
        model_.clear();
    for (int c = 0; c < model_.columnCount(); ++c)
        setColumnHidden(c, false);
    if (model_.rowCount() > 0)
        setCurrentIndex(model_.index(0, std::min(column, model_.columnCount() - 1)));
}

int QueryGrid::rowCount() const
{
    return model_.rowCount();
}

int QueryGrid::columnCount() const
{
    return model_.columnCount();
}

QString QueryGrid::fieldName(int column) const
{
    return model_.fieldName(column);
}

QVariant QueryGrid::value(int row, int column) const
{
    return model_.value(row, column);
}

void QueryGrid::setColumnTitle(int column, const QString& title)
{
    model_.setTitle(column, title);
}

QString QueryGrid::columnTitle(int column) const
{
    return model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString QueryGrid::displayText(int row, int column) const
{
    return model_.data(model_.index(row, column), Qt::DisplayRole).toString();
}

int QueryGrid::currentRow() const
{
    if (model_.rowCount() == 0)
        return -1;
    return currentIndex().isValid() ? currentIndex().row() : 0;
}

void QueryGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= model_.rowCount())
        return;
    setCurrentIndex(model_.index(row, std::max(0, selectedColumn())));
}

QVariant QueryGrid::currentValue(int column) const
{
    const int row = currentRow();
    return row < 0 ? QVariant() : model_.value(row, column);
}

int QueryGrid::selectedColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void QueryGrid::setSelectedColumn(int column)
{
    if (column < 0 || column >= model_.columnCount() || model_.rowCount() == 0)
        return;
    setCurrentIndex(model_.index(std::max(0, currentRow()), column));
}

void QueryGrid::keyPressEvent(QKeyEvent* event)
{
    emit keyDown(event->key(), event->modifiers());
    QTableView::keyPressEvent(event);
}

} // namespace platform::widgets
