#pragma once

#include "platform/gridprint/grid_job.h"

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QString>

class QPainter;

namespace platform::gridprint {

// The monospaced face of one font set on a device. Each character is drawn with its origin
// on its own cell (the font set's pitch from the write's first cell), whatever advances,
// hinting or rounding the font engine would apply, at any resolution: a pre-printed form
// needs every character in its box.
class GridFace {
public:
    GridFace(int fontSet, const GridGeometry& geometry, double dotsPerInchX, double dotsPerInchY);

    int fontSet() const { return fontSet_; }
    // Device units from one character's origin to the next.
    double advance() const { return advance_; }
    // Draws the text with its first character's origin (on the baseline) at origin; a
    // control character takes its cell as a blank.
    void draw(QPainter& painter, const QPointF& origin, const QString& text) const;

private:
    int fontSet_;
    QFont font_;
    QRawFont raw_;
    double advance_;
    double natural_;  // the raw font's own advance
};

} // namespace platform::gridprint
