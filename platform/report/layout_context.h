#pragma once

#include "platform/report/row.h"
#include "platform/report/text_measurer.h"
#include "platform/report/value_format.h"

#include <QDateTime>

namespace platform::report {

// What a component sees while it lays itself out for one band print.
struct LayoutContext {
    const Row& row;
    int pageNumber = 0;
    int pageCount = 0; // 0 while the page count is not known yet (first of two passes)
    const QDateTime& printDateTime;
    const ValueFormatter& format;
    TextMeasurer& measurer;
};

} // namespace platform::report
