#pragma once

#include "platform/gridprint/grid_job.h"

namespace platform::gridprint {

// Where a closed job goes: a recording, a PDF file, a printer or the preview window.
class GridOutput {
public:
    virtual ~GridOutput() = default;
    virtual void deliver(const GridJob& job) = 0;
};

} // namespace platform::gridprint
