#pragma once

#include "platform/report/page_model.h"

class QPainter;

namespace platform::report {

// The one drawing path of every device: draws a rendered page at `pixelsPerMm`, with the
// paper's top-left corner at the painter's origin. The painter's device decides font sizes,
// so fonts are scaled by `fontScale` (the zoom relative to the device's own resolution).
void drawPage(QPainter& painter, const RenderedPage& page, double pixelsPerMm, double fontScale);

// For the screen: a page of the model at `scale` (1.0 = natural size on the painter's device).
void paintPage(QPainter& painter, const PageModel& model, int pageIndex, double scale);

} // namespace platform::report
