#pragma once

#include "platform/gridprint/grid_output.h"

#include <vector>

namespace platform::gridprint {

// Keeps every closed job, for tests and golden files.
class RecordingOutput final : public GridOutput {
public:
    void deliver(const GridJob& job) override { jobs_.push_back(job); }

    const std::vector<GridJob>& jobs() const { return jobs_; }
    void clear() { jobs_.clear(); }
    // Text grids and logs of every job kept, one after the other.
    QString text() const;
    QString log() const;

private:
    std::vector<GridJob> jobs_;
};

} // namespace platform::gridprint
