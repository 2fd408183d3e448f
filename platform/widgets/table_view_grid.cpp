/*
 * Centres the column titles and, while there are no rows, paints a notice whose text is looked up
 * at each paint.
 */
#include "platform/widgets/table_view_grid.h"

#include "platform/ui/localizer.h"

#include <QHeaderView>
#include <QPainter>

namespace platform::widgets {

TableViewGrid::TableViewGrid(QWidget* parent)
    : QueryGrid(parent)
{
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

QString TableViewGrid::noDataText() const
{
    return platform::ui::widgetText(kNoDataKey, kNoDataText);
}

void TableViewGrid::paintEvent(QPaintEvent* event)
{
    QueryGrid::paintEvent(event);
    if (rowCount() > 0)
        return;
    // An item view draws on its viewport, so the painter opens there, after the base class has
    // drawn.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, noDataText());
}

} // namespace platform::widgets
