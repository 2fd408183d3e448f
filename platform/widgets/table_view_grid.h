#pragma once

#include "platform/widgets/query_grid.h"

namespace platform::widgets {

// The other kind of grid: a table view in the style of the grid and editor component suite,
// beside the plain data grid (QueryGrid). The forms leave Enter to it where they step a data
// grid's column, and its built-in texts come from the grid and editor localizer
// (platform::ui::widgetText), under the suite's own resource names, as a translation file
// for it carries them.
class TableViewGrid : public QueryGrid {
    Q_OBJECT
public:
    explicit TableViewGrid(QWidget* parent = nullptr);

    // Built-in text shown across an empty grid.
    static inline const QString kNoDataKey = QStringLiteral("scxGridNoDataInfoText");
    static inline const QString kNoDataText = QStringLiteral("<No data to display>");
    QString noDataText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform::widgets
