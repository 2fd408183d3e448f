#pragma once

#include "platform/db/cached_dataset.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QVariant>
#include <functional>

namespace platform::db {
class Query;
}

namespace platform::widgets {

// The rows of an open query, read once into cached rows when the grid is refreshed.
// One column may be a check-box column: it shows "1" as ticked, and a tick the user
// sets is written to the cached rows as "1" or "0".
class QueryRowsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads every row of `query` from the first on; a closed query gives no rows.
    void load(platform::db::Query& query);
    void clear();

    QString fieldName(int column) const;
    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant& value);

    // The check-box column, or -1 for none.
    void setCheckColumn(int column);
    int checkColumn() const { return checkColumn_; }
    // The text colour of a row; an invalid QVariant keeps the grid's own.
    void setRowForeground(std::function<QVariant(int row)> colour);
    // The column's title; the field name until one is set. Loading rows clears the titles.
    void setTitle(int column, const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    platform::db::CachedDataset rows_;
    int checkColumn_ = -1;
    std::function<QVariant(int)> rowForeground_;
    QStringList titles_;
};

// A read-only data grid over a query: bold, clickable column titles, one current
// row and one selected column. The grid shows the rows the query had when
// refresh() was last called; dates are shown as "dd/mm/yyyy" (with the time when they
// have one).
class QueryGrid : public QTableView {
    Q_OBJECT
public:
    explicit QueryGrid(QWidget* parent = nullptr);

    void setQuery(platform::db::Query* query);
    platform::db::Query* query() const;

    // Reloads the rows of the query (none when it is closed) and goes to the first row.
    void refresh();

    int rowCount() const;
    int columnCount() const;
    QString fieldName(int column) const;
    QVariant value(int row, int column) const;
    // Sets a column's title (the field name by default) until the next refresh.
    void setColumnTitle(int column, const QString& title);
    QString columnTitle(int column) const;
    // The text a cell shows.
    QString displayText(int row, int column) const;

    int currentRow() const;     // -1 when the grid is empty
    void setCurrentRow(int row);
    QVariant currentValue(int column) const; // invalid QVariant when there is no current row
    // Writes a cell of the cached rows (never the database).
    void setValue(int row, int column, const QVariant& value);

    // The check-box column ("1" ticked, "0" not), or -1 for none; kept across refreshes.
    void setCheckColumn(int column);
    void setRowForeground(std::function<QVariant(int row)> colour);

    int selectedColumn() const;
    void setSelectedColumn(int column);

signals:
    void titleClicked(int column);
    void rowDoubleClicked();
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    platform::db::Query* query_ = nullptr;
    QueryRowsModel model_;
};

// A column of a data grid, as a title click reports it.
struct GridColumn {
    QueryGrid* grid = nullptr;
    int index = -1;
    QString fieldName() const { return grid ? grid->fieldName(index) : QString(); }
};

} // namespace platform::widgets
