/*
 * Turns the recorded jobs into comparable text, in the order they were delivered, leaving the form
 * of pages and writes to jobText and jobLog.
 */
#include "platform/gridprint/recording_output.h"

namespace platform::gridprint {

QString RecordingOutput::text() const
{
    QString text;
    for (const GridJob& job : jobs_)
        text += jobText(job);
    return text;
}

QString RecordingOutput::log() const
{
    QString log;
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        const GridGeometry& g = jobs_[i].geometry;
        // Jobs are numbered from 1, as in "job 1: 72 lines, 170 columns, 6 lpi, 20 cpi"; ",
        // preview" follows only for a job closed in preview mode.
        log += QStringLiteral("job %1: %2 lines, %3 columns, %4 lpi, %5 cpi%6\n")
                   .arg(i + 1)
                   .arg(g.lines)
                   .arg(g.columns)
                   .arg(g.linesPerInch)
                   .arg(g.defaultPitch)
                   .arg(jobs_[i].preview ? QStringLiteral(", preview") : QString());
        log += jobLog(jobs_[i]);
    }
    return log;
}

} // namespace platform::gridprint
