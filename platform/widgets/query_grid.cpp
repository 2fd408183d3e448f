/*
 * Copies the rows of a query into a cached model and shows them in a table view. setQuery stores
 * the pointer without taking ownership and calls refresh, which loads or clears the model and then
 * makes a cell of the first row current. The view's current index stands for both the current row
 * and the selected column, so a model reset loses both unless they are read beforehand. Edits go
 * to the cached rows and last until the next load.
 */
#include "platform/widgets/query_grid.h"

#include "platform/db/date_text.h"
#include "platform/db/query.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace platform::widgets {

void QueryRowsModel::load(platform::db::Query& query)
{
    beginResetModel();
    rows_.load(query);
    // Titles are held by column position, so they go with the old columns; the check column and
    // the row colour function stay.
    titles_.clear();
    endResetModel();
}

void QueryRowsModel::clear()
{
    beginResetModel();
    titles_.clear();
    rows_.clear();
    endResetModel();
}

QString QueryRowsModel::fieldName(int column) const
{
    return rows_.fieldName(column);
}

QVariant QueryRowsModel::value(int row, int column) const
{
    return rows_.value(row, column);
}

void QueryRowsModel::setValue(int row, int column, const QVariant& value)
{
    rows_.setValue(row, column, value);
    // The whole row is announced, not just the cell, since the row's colour function may depend on
    // the value just written.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void QueryRowsModel::setCheckColumn(int column)
{
    beginResetModel();
    checkColumn_ = column;
    endResetModel();
}

void QueryRowsModel::setRowForeground(std::function<QVariant(int row)> colour)
{
    beginResetModel();
    rowForeground_ = std::move(colour);
    endResetModel();
}

void QueryRowsModel::setTitle(int column, const QString& title)
{
    if (column < 0 || column >= rows_.fieldCount())
        return;
    // titles_ is empty until a first title is set, then has one entry per field; entries still
    // null fall back to the field name in headerData.
    if (titles_.size() < rows_.fieldCount())
        titles_.resize(rows_.fieldCount());
    titles_[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int QueryRowsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no child rows.
    return parent.isValid() ? 0 : rows_.recordCount();
}

int QueryRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.fieldCount();
}

QVariant QueryRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool checkCell = index.column() == checkColumn_;
    // Anything but the text "1" shows as unticked, a null value included.
    if (role == Qt::CheckStateRole && checkCell)
        return value(index.row(), index.column()).toString() == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ForegroundRole && rowForeground_)
        return rowForeground_(index.row());
    // The check column gives no text, so its cells show the box alone.
    if (role != Qt::DisplayRole || checkCell)
        return {};
    const QVariant cell = value(index.row(), index.column());
    if (cell.isNull())
        return QString();
    // Text that parses as a date is reformatted: midnight on 5 March 2024 shows as 05/03/2024, and
    // 13:00 that day as 05/03/2024 13:00:00. Other text and other types are shown as they are.
    if (cell.typeId() == QMetaType::QString)
        if (const auto date = platform::db::parseDateText(cell.toString()))
            return date->toQDateTime().toString(date->isMidnight() ? QStringLiteral("dd/MM/yyyy")
                                                                   : QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return cell;
}

bool QueryRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Ticks are the one edit taken from the view; the write goes through setValue, which also
    // announces the change.
    if (!index.isValid() || index.column() != checkColumn_ || role != Qt::CheckStateRole)
        return false;
    setValue(index.row(), index.column(),
             value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}

Qt::ItemFlags QueryRowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == checkColumn_)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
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
    // No cell editor opens, but a check box can still be toggled, as the item delegate sends the
    // click straight to the model's setData.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(true);
    verticalHeader()->setVisible(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &QueryGrid::titleClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
}

void QueryGrid::setValue(int row, int column, const QVariant& value)
{
    model_.setValue(row, column, value);
}

void QueryGrid::setCheckColumn(int column)
{
    // Row and column are read before the model resets, because the reset clears the current index
    // they come from.
    const int row = currentRow();
    const int selected = selectedColumn();
    model_.setCheckColumn(column);
    if (row >= 0)
        setCurrentIndex(model_.index(row, std::max(0, selected)));
}

void QueryGrid::setRowForeground(std::function<QVariant(int row)> colour)
{
    model_.setRowForeground(std::move(colour));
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
    // Read before the load for the same reason; -1, for no selection, becomes column 0.
    const int column = std::max(0, selectedColumn());
    if (query_)
        model_.load(*query_);
    else
        model_.clear();
    // Hidden columns are a setting of the view by position, so they are shown again for the new
    // set of columns; a caller that hides some must do so after each refresh.
    for (int c = 0; c < model_.columnCount(); ++c)
        setColumnHidden(c, false);
    // The former column is kept where it still exists: column 5 becomes 2 when the new query has
    // three columns.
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
    // Rows without a current index count as being on row 0, so a filled grid has a current row.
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
    // The selected column lives in the current index, which needs a row, so it cannot be set on an
    // empty grid.
    if (column < 0 || column >= model_.columnCount() || model_.rowCount() == 0)
        return;
    setCurrentIndex(model_.index(std::max(0, currentRow()), column));
}

void QueryGrid::keyPressEvent(QKeyEvent* event)
{
    // Emitted before the view handles the key, so a listener reached directly still sees the row
    // and column from before a cursor move.
    emit keyDown(event->key(), event->modifiers());
    QTableView::keyPressEvent(event);
}

} // namespace platform::widgets
