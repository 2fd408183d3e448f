#pragma once

// Reads back a PDF made from grid jobs (through the report tests' PDF probe) and checks that
// every character of every write sits on its own cell: its line, and its column at its
// font's pitch counted from the write's first cell.
#include "platform/gridprint/grid_job.h"
#include "platform/report/tests/pdf_probe.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::gridprint::pdfcheck {

struct PdfCharacter {
    QChar character;
    double left;     // points from the page's left edge
    double middle;   // points from the page's top to the middle of its box
};

struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfCharacter> characters;
};

// Every page of the file with every character as often as it was drawn; a word's box is
// shared evenly by its characters, which holds for a monospaced font whose characters keep to
// their cells.
inline std::vector<PdfPage> readPdfCharacters(const QString& path)
{
    const report_test::PdfText text = report_test::pdfText(path, report_test::PdfReading::AsDrawn);
    std::vector<PdfPage> pages;
    for (const QSizeF& size : text.pages)
        pages.push_back({size.width(), size.height(), {}});
    for (const report_test::PdfWord& word : text.words) {
        const double middle = word.box.center().y();
        for (int i = 0; i < word.text.size(); ++i)
            pages[word.page].characters.push_back(
                {word.text.at(i), word.box.left() + word.box.width() * i / word.text.size(), middle});
    }
    return pages;
}

// Characters per inch of the font sets the forms print, as the forms define them: 16, 32, 64
// and 128 name 10, 12, 17 and 20 characters per inch, 8 (expanded) makes each character twice
// as wide, 1 (bold) changes no width, and the default font takes the page's pitch. Written out
// here rather than asked of the printer, whose own reading of them is what is checked. 0 for a
// set the table does not know.
inline double expectedCharactersPerInch(int font, int pagePitch)
{
    switch (font) {
    case 0:
    case 1: return pagePitch;
    case 8:
    case 9: return pagePitch / 2.0;
    case 16: return 10;
    case 32:
    case 33: return 12;
    case 64: return 17;
    case 128: return 20;
    default: return 0;
    }
}

// One message per character of the job's page that the PDF page does not hold on its cell,
// per character of the PDF page that no write of the job puts there, per character that a
// write puts where another write already put one (at most `limit` messages in all), and one
// when the page's size is not the grid's. `pagePitch` is the characters per inch the page's
// default font must have (10, 12, 17 or 20).
inline QStringList misplacedCharacters(const GridJob& job, int pageIndex, const PdfPage& pdf, int pagePitch, int limit = 20)
{
    constexpr double Tolerance = 0.05;  // points
    const GridGeometry& g = job.geometry;
    const double cell = 72.0 / pagePitch;
    const double lineHeight = 72.0 / g.linesPerInch;
    QStringList problems;
    if (std::abs(pdf.width - g.columns * cell) > 0.5 || std::abs(pdf.height - g.lines * lineHeight) > 0.5)
        problems << QStringLiteral("page %1 is %2 x %3 points, not %4 x %5")
                        .arg(pageIndex + 1).arg(pdf.width).arg(pdf.height).arg(g.columns * cell).arg(g.lines * lineHeight);
    std::vector<std::vector<PdfCharacter>> byLine(g.lines + 2);
    for (const PdfCharacter& p : pdf.characters)
        byLine[std::clamp(int(std::ceil(p.middle / lineHeight)), 0, g.lines + 1)].push_back(p);
    std::vector<std::vector<PdfCharacter>> written(g.lines + 2); // what the job puts on each line, and where
    struct Extent {
        double left;
        double right;
        int write;    // its place among the page's writes
        int column;   // of the write
        QChar character;
    };
    std::vector<std::vector<Extent>> inked(g.lines + 2); // the width each written character covers
    int writeIndex = -1;
    for (const GridWrite& write : job.pages.at(pageIndex).writes) {
        ++writeIndex;
        const double cpi = expectedCharactersPerInch(write.font, pagePitch);
        if (cpi <= 0) {
            problems << QStringLiteral("page %1 line %2 column %3: font set %4 has no expected pitch")
                            .arg(pageIndex + 1).arg(write.line).arg(write.column).arg(write.font);
            continue;
        }
        const double advance = 72.0 / cpi;
        const double first = (write.column - 1) * cell;
        for (int i = 0; i < write.text.size(); ++i) {
            const QChar c = write.text.at(i);
            const double left = first + i * advance;
            if (left + advance > g.columns * cell + 1e-6)
                break;  // cut at the page's edge
            if (c.isSpace() || c.unicode() < 32 || c.unicode() == 127 || c.isSurrogate())
                continue;
            if (write.line >= 0 && write.line < int(written.size())) {
                written[write.line].push_back({c, left, 0});
                inked[write.line].push_back({left, left + advance, writeIndex, write.column, c});
            }
            bool found = false;
            const auto& line = byLine[write.line];
            for (const PdfCharacter& p : line)
                if (p.character == c && std::abs(p.left - left) <= Tolerance) {
                    found = true;
                    break;
                }
            if (!found && problems.size() < limit) {
                QString near;
                for (const PdfCharacter& p : line)
                    if (p.character == c && std::abs(p.left - left) < 20 * cell)
                        near += QStringLiteral(" %1").arg(p.left, 0, 'f', 2);
                problems << QStringLiteral("page %1 line %2 column %3 font %4: '%5' (character %6 of \"%7\") not at %8 pt;%9")
                                .arg(pageIndex + 1).arg(write.line).arg(write.column).arg(write.font).arg(c).arg(i + 1)
                                .arg(write.text.left(40)).arg(left, 0, 'f', 2)
                                .arg(near.isEmpty() ? QStringLiteral(" none on the line") : QStringLiteral(" found at") + near);
            }
        }
    }
    // No character is written over another: on paper the two would print one over the other,
    // however a grid of cells keeps only the later one.
    for (std::size_t l = 0; l < inked.size(); ++l) {
        std::vector<Extent>& line = inked[l];
        std::sort(line.begin(), line.end(), [](const Extent& a, const Extent& b) {
            return a.left != b.left ? a.left < b.left : a.write < b.write;
        });
        for (std::size_t i = 1; i < line.size(); ++i)
            for (std::size_t j = i; j-- > 0;) {
                if (line[j].right <= line[i].left + Tolerance)
                    continue;
                if (problems.size() < limit)
                    problems << QStringLiteral("page %1 line %2: '%3' at %4 pt (write %5 at column %6) is written over "
                                               "'%7' at %8 pt (write %9 at column %10)")
                                    .arg(pageIndex + 1).arg(l).arg(line[i].character).arg(line[i].left, 0, 'f', 2)
                                    .arg(line[i].write + 1).arg(line[i].column).arg(line[j].character)
                                    .arg(line[j].left, 0, 'f', 2).arg(line[j].write + 1).arg(line[j].column);
            }
    }
    // Nothing else is on the page: each character the job wrote is drawn once, so every drawn
    // character takes one written character of its place, and none is left for a second drawing,
    // one past the last column or one where no write put it.
    for (std::size_t l = 0; l < byLine.size(); ++l) {
        std::vector<bool> taken(written[l].size(), false);
        for (const PdfCharacter& p : byLine[l]) {
            bool drawnBefore = false;
            bool matched = false;
            for (std::size_t w = 0; w < written[l].size() && !matched; ++w) {
                if (written[l][w].character != p.character || std::abs(written[l][w].left - p.left) > Tolerance)
                    continue;
                if (taken[w])
                    drawnBefore = true;
                else
                    matched = taken[w] = true;
            }
            if (!matched && problems.size() < limit)
                problems << QStringLiteral("page %1 line %2: '%3' at %4 pt, %5")
                                .arg(pageIndex + 1).arg(l).arg(p.character).arg(p.left, 0, 'f', 2)
                                .arg(drawnBefore ? QStringLiteral("drawn more often than the job wrote it")
                                                 : QStringLiteral("where the job wrote none"));
        }
    }
    return problems;
}

} // namespace platform::gridprint::pdfcheck
