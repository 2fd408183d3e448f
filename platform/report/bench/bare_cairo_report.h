#pragma once

#include "platform/report/pipeline.h"

#include <QDateTime>
#include <QString>

// The benchmark's report written by hand straight onto cairo's PDF surface, with no engine:
// the same rows, texts, positions, fonts and page breaks, as the shortest program that prints
// them would draw them. Given the page count, as such a program would know it by counting.
// Returns the number of pages drawn.
int drawBareCairoReport(platform::report::Pipeline& rows, const QString& path, int pageCount, const QDateTime& printed);
