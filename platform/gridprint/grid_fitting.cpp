#include "platform/gridprint/grid_fitting.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

namespace platform::gridprint {

namespace {

constexpr double Eps = 1e-6;
constexpr int MostPadding = 64;  // leading blanks tried to put a grown figure on a whole cell

bool blank(QChar c)
{
    return c == u' ' || c.unicode() < 32 || c.unicode() == 127;
}

// The first character that is not blank and the end of the last one.
std::pair<qsizetype, qsizetype> inkedRange(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    return {first, last};
}

QString withoutBlanksAround(const QString& text)
{
    const auto [first, last] = inkedRange(text);
    return text.mid(first, last - first);
}

struct Interval {
    double start;
    double end;
};

// A value on its way to the grid; positions are in cells of the default pitch from the
// line's start (0 is the left edge of column 1).
struct Placed {
    const GridValue* value = nullptr;
    double origin = 0;   // the value's first cell
    double advance = 1;  // cells a character of its font takes
    int column = 0;      // of the write
    QString text;        // of the write
    bool written = true;
    std::optional<Interval> ink;
    double claim = 0;  // where the value's characters start, before figures grow
    double solidEnd = 0;  // a text's last character that is not its leader

    bool figure() const { return value->kind != ValueKind::Text; }
    bool wideAlignedFigure() const
    {
        return value->kind == ValueKind::AlignedFigure && withoutBlanksAround(value->text).size() > value->width;
    }
    double alignedEnd() const { return origin + value->width * advance; }

    void setText(int newColumn, const QString& newText)
    {
        column = newColumn;
        text = newText;
        const double first = newColumn - 1;
        const auto [i0, i1] = inkedRange(text);
        ink.reset();
        if (i0 < i1)
            ink = Interval{first + i0 * advance, first + i1 * advance};
        solidEnd = ink ? ink->end : first;
        if (ink && !value->leader.isNull()) {
            qsizetype core = i1;
            while (core > i0 && (text.at(core - 1) == value->leader || blank(text.at(core - 1))))
                --core;
            solidEnd = first + core * advance;
        }
    }
    // The text's first characters that end by `limit`.
    void cutAt(double limit)
    {
        const int fit = std::max(0, int((limit - origin) / advance + Eps));
        if (fit < text.size())
            setText(column, text.left(fit));
    }
};

class LineFitter {
public:
    LineFitter(std::vector<Placed*> line, double pageEnd)
        : line_(std::move(line))
        , pageEnd_(pageEnd)
    {
    }

    void fit()
    {
        std::sort(line_.begin(), line_.end(), [](const Placed* a, const Placed* b) { return a->origin < b->origin; });
        line_.erase(std::remove_if(line_.begin(), line_.end(), [](const Placed* p) { return !p->ink; }), line_.end());
        for (std::size_t i = 1; i < line_.size(); ++i)
            if (std::abs(line_[i]->origin - line_[i - 1]->origin) < Eps)
                throw std::logic_error(QStringLiteral("two values at line %1, column %2")
                                           .arg(line_[i]->value->line)
                                           .arg(line_[i]->value->column)
                                           .toStdString());
        for (Placed* p : line_)
            p->claim = p->wideAlignedFigure() ? p->origin : p->ink->start;
        for (std::size_t i = 0; i < line_.size(); ++i)
            if (!line_[i]->figure())
                cutText(*line_[i], next(i));
        for (std::size_t i = 0; i < line_.size(); ++i) {
            if (line_[i]->value->kind == ValueKind::AlignedFigure)
                placeAligned(*line_[i]);
            else if (line_[i]->value->kind == ValueKind::Figure)
                placeFigure(*line_[i], next(i));
        }
        for (std::size_t i = 0; i < line_.size(); ++i) {
            Placed* following = next(i);
            if (!line_[i]->value->leader.isNull() && line_[i]->ink && following && following->figure() && following->ink)
                line_[i]->cutAt(std::min(line_[i]->ink->end, following->ink->start - 1));
        }
    }

private:
    Placed* next(std::size_t i) const { return i + 1 < line_.size() ? line_[i + 1] : nullptr; }

    void cutText(Placed& text, const Placed* following)
    {
        double limit = pageEnd_;
        if (following) {
            // Up to the next value's cells, or into them as far as a blank before its first character.
            const double reach = std::max(following->origin, following->claim - 1);
            if (text.ink->end > reach + Eps)
                limit = std::min({limit, following->origin, following->claim - 1});
        }
        if (text.ink->end > limit + Eps)
            text.cutAt(limit);
        text.written = text.ink.has_value();
    }

    // Nothing on the line but blanks from `start` to `end`.
    bool blankBetween(double start, double end, const Placed& self) const
    {
        for (const Placed* p : line_) {
            if (p == &self || !p->ink || !p->written)
                continue;
            const double solidEnd = p->figure() ? p->ink->end : p->solidEnd;
            if (p->ink->start < end - Eps && solidEnd > start + Eps)
                return false;
        }
        return true;
    }

    // Room for a figure that starts at `start` and grows to `origin`: blank cells, and one
    // blank before it unless it starts at the line's first cell.
    bool roomToGrow(double start, const Placed& figure) const
    {
        return start > -Eps && blankBetween(std::max(0.0, start - 1), figure.origin, figure);
    }

    // Room for a figure that runs on from its cells to `end`: blank cells, and one blank after
    // it unless it ends at the page's edge.
    bool roomToRunOn(double end, const Placed& figure) const
    {
        return end <= pageEnd_ + Eps && blankBetween(figure.origin, std::min(pageEnd_, end + 1), figure);
    }

    void markOverflow(Placed& figure, int characters)
    {
        if (characters > 0)
            figure.setText(figure.value->column, QString(characters, u'#'));
        else
            figure.written = false;
    }

    void placeAligned(Placed& figure)
    {
        if (!figure.wideAlignedFigure())
            return;
        const QString digits = withoutBlanksAround(figure.value->text);
        const double end = figure.alignedEnd();
        const double wide = digits.size() * figure.advance;
        const double start = end - wide;
        if (roomToGrow(start, figure))
            for (int pad = 0; pad < MostPadding; ++pad) {
                const double first = end - (digits.size() + pad) * figure.advance;
                if (first < -Eps)
                    break;
                if (std::abs(first - std::round(first)) < Eps) {
                    figure.setText(int(std::round(first)) + 1, QString(pad, u' ') + digits);
                    return;
                }
            }
        // The blank cells on its left are not enough: it starts at the first of them it may
        // take and runs on into blank cells on its right.
        for (int first = std::max(0, int(std::ceil(start - Eps))); first <= int(std::lround(figure.origin)); ++first) {
            if (first < figure.origin - Eps && !roomToGrow(first, figure))
                continue;
            if (roomToRunOn(first + wide, figure))
                figure.setText(first + 1, digits);
            else
                markOverflow(figure, figure.value->width);
            return;
        }
        markOverflow(figure, figure.value->width);
    }

    void placeFigure(Placed& figure, const Placed* following)
    {
        const double limit = following ? std::min(pageEnd_, following->claim - 1) : pageEnd_;
        const QString digits = withoutBlanksAround(figure.text);
        if (figure.origin + digits.size() * figure.advance <= limit + Eps)
            return;
        const double first = std::floor(limit - digits.size() * figure.advance + Eps);
        if (roomToGrow(first, figure)) {
            figure.setText(int(first) + 1, digits);
            return;
        }
        markOverflow(figure, int((limit - figure.origin) / figure.advance + Eps));
    }

    std::vector<Placed*> line_;
    double pageEnd_;
};

QString overlay(const QString& under, int offset, const QString& over)
{
    QString result = under.leftJustified(std::max<qsizetype>(under.size(), offset + over.size()), u' ');
    for (qsizetype i = 0; i < over.size(); ++i)
        if (!blank(over.at(i)) || offset + i >= under.size())
            result[offset + i] = over.at(i);
    return result;
}

} // namespace

std::vector<GridWrite> fitPage(const std::vector<GridValue>& values, const GridGeometry& geometry)
{
    const double cell = characterWidthInches(0, geometry.defaultPitch);
    std::vector<Placed> placed;
    placed.reserve(values.size());
    QHash<int, std::vector<Placed*>> lines;
    for (const GridValue& v : values) {
        Placed p;
        p.value = &v;
        p.origin = v.column - 1;
        p.advance = characterWidthInches(v.font, geometry.defaultPitch) / cell;
        p.setText(v.column, v.text);
        placed.push_back(std::move(p));
    }
    for (Placed& p : placed)
        if (p.value->line >= 1 && p.value->line <= geometry.lines && p.value->column >= 1 && p.value->column <= geometry.columns)
            lines[p.value->line].push_back(&p);
    for (auto it = lines.begin(); it != lines.end(); ++it)
        LineFitter(it.value(), geometry.columns).fit();

    std::vector<GridWrite> writes;
    bool previousWritten = false;
    for (const Placed& p : placed) {
        if (p.value->joinsPrevious && previousWritten && writes.back().line == p.value->line) {
            GridWrite& previous = writes.back();
            const double advance = characterWidthInches(p.value->font, geometry.defaultPitch) / cell;
            if (p.written)
                previous.text = overlay(previous.text, int(std::lround((p.column - previous.column) / advance)), p.text);
            continue;
        }
        previousWritten = p.written;
        if (p.written)
            writes.push_back({p.value->line, p.column, p.text, p.value->font});
    }
    return writes;
}

} // namespace platform::gridprint
