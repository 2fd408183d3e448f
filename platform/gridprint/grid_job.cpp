/*
 * Renders a grid job as plain text and does the pitch arithmetic for its fonts. jobText shows each
 * page as textGrid composes it, with overlapping writes merged, while jobLog lists the writes one
 * by one with their position and font.
 */
#include "platform/gridprint/grid_job.h"

#include "platform/gridprint/grid_print_component.h"

namespace platform::gridprint {

// Pages alone do not count, but a write does even if its text is blank.
bool GridJob::hasOutput() const
{
    for (const GridPage& page : pages)
        if (!page.writes.empty())
            return true;
    return false;
}

// Gives each UTF-16 unit one cell whatever the write's font, so wide or condensed text is not
// shown at its printed width. What falls outside the page is dropped.
QStringList textGrid(const GridPage& page, const GridGeometry& geometry)
{
    QStringList grid;
    for (int i = 0; i < geometry.lines; ++i)
        grid.append(QString(geometry.columns, u' '));
    for (const GridWrite& write : page.writes) {
        if (write.line < 1 || write.line > geometry.lines)
            continue;
        QString& row = grid[write.line - 1];
        for (int i = 0; i < write.text.size(); ++i) {
            const int cell = write.column - 1 + i;
            if (cell < 0 || cell >= geometry.columns)
                continue;
            const QChar c = write.text.at(i);
            // Blanks leave what is beneath them: "AB" followed by " C" at the same column reads
            // "AC". Where two visible characters meet, the later write wins.
            if (c == u' ' || c.unicode() < 32 || c.unicode() == 127)
                continue;
            row[cell] = c;
        }
    }
    return grid;
}

QString jobText(const GridJob& job)
{
    QString text;
    for (std::size_t p = 0; p < job.pages.size(); ++p) {
        text += QStringLiteral("=== página %1 de %2 (%3 linhas x %4 colunas, %5 lpp) ===\n")
                    .arg(p + 1)
                    .arg(job.pages.size())
                    .arg(job.geometry.lines)
                    .arg(job.geometry.columns)
                    .arg(job.geometry.linesPerInch);
        const QStringList grid = textGrid(job.pages[p], job.geometry);
        for (const QString& row : grid) {
            QString line = row;
            while (line.endsWith(u' '))
                line.chop(1);
            text += line + u'\n';
        }
    }
    return text;
}

namespace {
// Keeps each write on a single log line. The backslash is doubled so that a typed \n differs from
// a real line feed; character 27 becomes \x1b.
QString escaped(const QString& text)
{
    QString result;
    for (const QChar c : text) {
        if (c == u'\r')
            result += QStringLiteral("\\r");
        else if (c == u'\n')
            result += QStringLiteral("\\n");
        else if (c == u'\\')
            result += QStringLiteral("\\\\");
        else if (c.unicode() < 32)
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}
} // namespace

// Unlike the grid, this keeps writes that lie outside the page and shows which came first.
QString jobLog(const GridJob& job)
{
    QString log;
    for (std::size_t p = 0; p < job.pages.size(); ++p) {
        log += QStringLiteral("page %1\n").arg(p + 1);
        for (const GridWrite& write : job.pages[p].writes)
            log += QStringLiteral("%1 %2 %3 |%4|\n").arg(write.line, 3).arg(write.column, 3).arg(write.font, 3).arg(escaped(write.text));
    }
    return log;
}

// If several pitch flags are set, the narrowest wins, by the order of the tests. Double width then
// applies to whichever pitch was chosen: 17 gives 2/17 inch.
double characterWidthInches(int font, int defaultPitch)
{
    double pitch = defaultPitch;
    if (font & fonte::Comprimido20)
        pitch = 20;
    else if (font & fonte::Comprimido17)
        pitch = 17;
    else if (font & fonte::Comprimido12)
        pitch = 12;
    else if (font & fonte::Cpp10)
        pitch = 10;
    double width = 1.0 / pitch;
    if (font & fonte::Expandido)
        width *= 2;
    return width;
}

int charactersInCells(int cells, int font, int defaultPitch)
{
    if (cells <= 0)
        return 0;
    const double cellWidth = characterWidthInches(0, defaultPitch);
    // Part of a character does not count: 5 cells at pitch 10 hold 2 double-width characters, not
    // 2.5. The small addition keeps a quotient that rounding left just under a whole number from
    // losing one.
    return int(cells * cellWidth / characterWidthInches(font, defaultPitch) + 1e-6);
}

// Names must match exactly, case included. Check for the 0 of an unknown name before using the
// result as a default pitch, since the width is computed by dividing by it.
int pitchOfName(const QByteArray& name)
{
    static const struct { const char* name; int pitch; } pitches[] = {
        {"S10cpp", 10}, {"S12cpp", 12}, {"S17cpp", 17}, {"S20cpp", 20}};
    for (const auto& known : pitches)
        if (name == known.name)
            return known.pitch;
    return 0;
}

} // namespace platform::gridprint
