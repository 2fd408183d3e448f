#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::gridprint {

// Page geometry of a job: cells of a page, lines per inch and the default pitch.
struct GridGeometry {
    int lines = 72;
    int columns = 170;
    int linesPerInch = 6;
    int defaultPitch = 20;  // characters per inch of the default font

    friend bool operator==(const GridGeometry&, const GridGeometry&) = default;
};

// One write: a text at a 1-based cell, in the default font (font 0) or a font set.
struct GridWrite {
    int line = 0;
    int column = 0;
    QString text;
    int font = 0;
};

struct GridPage {
    std::vector<GridWrite> writes;  // in the order they were made
};

// A closed (or open) print job: its geometry and its pages.
struct GridJob {
    GridGeometry geometry;
    std::vector<GridPage> pages;
    bool preview = false;

    bool hasOutput() const;
};

// The page as a grid of characters: one string of `columns` characters a line, each
// write placed cell by cell from its first cell. What lies past the last column is cut;
// a control character (CR, LF, tab...) takes its cell as a blank; a later write replaces
// earlier characters, except that a blank of it leaves what is under it.
QStringList textGrid(const GridPage& page, const GridGeometry& geometry);

// The whole job as readable text: a header per page and its grid, trailing blanks removed.
QString jobText(const GridJob& job);

// The job's writes, one a line: "page line column font |text|", control characters escaped.
QString jobLog(const GridJob& job);

// Pitch in characters per inch of a font set (0: the default font); an expanded font
// doubles the width of each character.
double characterWidthInches(int font, int defaultPitch);
// How many characters of a font set fit in a run of cells of the default pitch.
int charactersInCells(int cells, int font, int defaultPitch);
// The pitch a default-font name stands for ("S10cpp", "S12cpp", "S17cpp" or "S20cpp"); 0 for
// any other name.
int pitchOfName(const QByteArray& name);

} // namespace platform::gridprint
