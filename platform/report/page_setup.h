/*
 * Holds a page's paper size and margins and derives the printable area from them; orientation is
 * not stored but follows from the sizes, so landscape paper has its width and height swapped.
 */
#pragma once

namespace platform::report {

// Paper and margins of a report, all in millimetres.
struct PageSetup {
    double widthMm = 210.0;
    double heightMm = 297.0;
    double marginTopMm = 6.35;
    double marginLeftMm = 6.35;
    double marginRightMm = 6.35;
    double marginBottomMm = 6.35;

    static PageSetup a4Portrait(double marginMm = 6.35) { return {210.0, 297.0, marginMm, marginMm, marginMm, marginMm}; }
    static PageSetup a4Landscape(double marginMm = 6.35) { return {297.0, 210.0, marginMm, marginMm, marginMm, marginMm}; }

    // Square paper counts as portrait.
    bool isLandscape() const { return widthMm > heightMm; }
    double printableWidthMm() const { return widthMm - marginLeftMm - marginRightMm; }
    double printableHeightMm() const { return heightMm - marginTopMm - marginBottomMm; }
};

} // namespace platform::report
