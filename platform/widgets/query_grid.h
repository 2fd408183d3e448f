#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <QVariant>
#include <vector>

namespace platform::db {
class Query;
}

namespace platform::widgets {

// The rows of an open query, read once when the grid is refreshed.
class QueryRowsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads every row of `query` from the first on; a closed query gives no rows.
    void load(platform::db::Query& query);
    void clear();

    QString fieldName(int column) const;
    QVariant value(int row, int column) const;
    // The column's title; the field name until one is set. Loading rows clears the titles.
    void setTitle(int column, const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList fieldNames_;
    QStringList titles_;
    std::vector<std::vector<QVariant>> rows_;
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
