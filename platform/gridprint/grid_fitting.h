#pragma once

#include "platform/gridprint/grid_job.h"

#include <QChar>
#include <QString>
#include <vector>

namespace platform::gridprint {

// How a value sits on its line of a pre-printed form.
enum class ValueKind {
    Text,           // from its column onwards
    Figure,         // a number from its column onwards
    AlignedFigure,  // a number that ends where the last of its `width` characters from its column ends
};

// One value of a page: what a form puts at a 1-based cell, before it is fitted to its line.
struct GridValue {
    int line = 0;
    int column = 0;
    QString text;   // an aligned figure's text as the form pads it to its width
    int font = 0;
    ValueKind kind = ValueKind::Text;
    int width = 0;        // an aligned figure's characters
    QChar leader;         // a text's trailing run of this character is a leader, which gives way to a figure
    bool joinsPrevious = false;  // printed in one write with the value given before it (a text on its line)
};

// The writes that put a page's values on the grid so that no character lands on another, in
// the order the values were given. On each line, from left to right:
// - A text keeps to its space, which ends where the next value's cells begin; it may run on
//   into blank cells of the next value up to one blank before its first character. A text
//   longer than that is cut where the next value's cells begin and one blank before the next
//   value's first character, so that the two never read as one. The last text of a line is
//   cut at the page's edge.
// - A figure keeps to its cells: an aligned figure ends where its column's figures end, a
//   figure that is not aligned keeps one blank before the next value and does not pass the
//   page's edge. A figure wider than that grows to the left into cells that are blank on its
//   line, keeping one blank before it. An aligned figure for which the blank cells on its left
//   are not enough starts at the first of them it may take and runs on to the right into
//   blank cells, keeping one blank after it. Only where neither side can hold it do its cells
//   show "#" instead, so that no digit is lost or taken for part of another value.
// - A text's leader is cut again, to leave one blank before the figure that grew into it.
// Widths are counted at each value's font, in cells of the page's default pitch. A value
// whose line or column lies outside the page is passed on as it is, for the component to refuse.
std::vector<GridWrite> fitPage(const std::vector<GridValue>& values, const GridGeometry& geometry);

} // namespace platform::gridprint
