/*
 * Prints a grouped SQLite query as a paged PDF with direct cairo calls. The drawing function reads
 * the rows once, keeps the group and grand totals, and asks the writer for room before it places
 * each band; the writer breaks pages and repeats the open group's header. A shared cursor holds
 * the current band's top, and callers advance it after drawing. Rows of a group must arrive
 * together, since a changed key closes the group.
 */
#include "bare_cairo_report.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr double kPt = 72.0 / 25.4;
// Layout measures are in millimetres; the body ends where the page footer starts, at 297 - 6.35 -
// 8 = 282.65.
constexpr double kMargin = 6.35, kPageHeight = 297.0, kPageWidth = 210.0;
constexpr double kHeader = 12, kGroupHeader = 5, kDetail = 4, kGroupFooter = 5, kSummary = 6, kFooter = 8;
constexpr double kBodyBottom = kPageHeight - kMargin - kFooter;

// An amount as "-1.234,50": two decimals after a comma, thousands marked with dots.
const char* money(double value, char (&out)[48])
{
    char plain[40];
    std::snprintf(plain, sizeof plain, "%.2f", value);
    const char* digits = plain[0] == '-' ? plain + 1 : plain;
    const char* point = std::strchr(digits, '.');
    const int whole = int(point - digits);
    char* o = out;
    // A small negative that rounds to "-0.00" loses its sign.
    if (digits != plain && std::strcmp(digits, "0.00") != 0)
        *o++ = '-';
    // A dot goes in wherever a multiple of three whole digits remains: "1234.50" has four, so it
    // falls before the second, giving "1.234,50".
    for (int i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            *o++ = '.';
        *o++ = digits[i];
    }
    *o++ = ',';
    std::strcpy(o, point + 1);
    return out;
}

// "yyyy-mm-dd" as "dd/mm/yyyy".
const char* dayMonthYear(const unsigned char* iso, char (&out)[11])
{
    // Picks characters by position, so the input needs at least ten: "2024-03-05" becomes
    // "05/03/2024".
    const char reordered[11] = {char(iso[8]), char(iso[9]), '/', char(iso[5]), char(iso[6]), '/',
                                char(iso[0]), char(iso[1]), char(iso[2]), char(iso[3]), '\0'};
    std::memcpy(out, reordered, sizeof out);
    return out;
}

class Writer {
public:
    Writer(const char* path, int pageCount, const std::tm& printed)
        : surface_(cairo_pdf_surface_create(path, kPageWidth * kPt, kPageHeight * kPt)), cr_(cairo_create(surface_)),
          pageCount_(pageCount)
    {
        std::snprintf(printed_, sizeof printed_, "%02d/%02d/%04d %02d:%02d", printed.tm_mday, printed.tm_mon + 1,
                      printed.tm_year + 1900, printed.tm_hour, printed.tm_min);
        // Must come before the fonts are made, as font() takes the current matrix into each scaled
        // font.
        cairo_scale(cr_, kPt, kPt);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        regular = font(CAIRO_FONT_WEIGHT_NORMAL, 8, options);
        bold = font(CAIRO_FONT_WEIGHT_BOLD, 7, options);
        cairo_font_options_destroy(options);
    }
    ~Writer()
    {
        cairo_scaled_font_destroy(regular);
        cairo_scaled_font_destroy(bold);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // UTF-8 text at (x, y) mm from the band's corner, left- or right-aligned in a box `width` wide.
    void text(cairo_scaled_font_t* font, const char* utf8, double x, double y, double width = 0, bool right = false)
    {
        // Text of one font and line gathers into a single glyph run. The old run has to go out
        // before the font is replaced, because flush() draws with the stored one.
        if (font != lineFont_ || y + cursor != lineY_)
            flush();
        lineFont_ = font;
        lineY_ = y + cursor;
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(font, &extents);
        double left = kMargin + x;
        if (right) {
            cairo_text_extents_t te;
            cairo_scaled_font_text_extents(font, utf8, &te);
            // With x 150 and width 40 the right edge is 6.35 + 190 = 196.35 mm, so text 12 mm wide
            // starts at 184.35.
            left = kMargin + x + width - te.x_advance;
        }
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        // Cairo places glyphs by their baseline, so the ascent is added to the line's top. The
        // null glyph pointer makes cairo allocate the array, which is freed below once copied.
        cairo_scaled_font_text_to_glyphs(font, left, lineY_ + extents.ascent, utf8, -1, &glyphs, &count, nullptr,
                                         nullptr, nullptr);
        line_.insert(line_.end(), glyphs, glyphs + count);
        cairo_glyph_free(glyphs);
    }
    void rule(double y)
    {
        flush();
        cairo_move_to(cr_, kMargin, cursor + y);
        cairo_line_to(cr_, kMargin + 197, cursor + y);
        // The pen width is in scaled units, so 0.75 points is converted to millimetres.
        cairo_set_line_width(cr_, 0.75 / kPt);
        cairo_stroke(cr_);
    }
    void flush()
    {
        // Also covers the very first text, when no font is stored yet.
        if (line_.empty())
            return;
        cairo_set_scaled_font(cr_, lineFont_);
        cairo_show_glyphs(cr_, line_.data(), int(line_.size()));
        line_.clear();
    }

    // A non-null group repeats its header, leaving the cursor at 23.35 mm instead of 18.35.
    void beginPage(const long long* openGroup)
    {
        ++page;
        cursor = kMargin;
        text(regular, "Relatório de Desempenho", 0, 0, 197, true);
        rule(10);
        cursor += kHeader;
        if (openGroup)
            groupHeader(*openGroup);
    }
    void endPage()
    {
        // Jumps to the footer's place however full the body is; beginPage() resets the cursor.
        cursor = kPageHeight - kMargin - kFooter;
        text(regular, printed_, 0, 2);
        char pageOf[48];
        std::snprintf(pageOf, sizeof pageOf, "Página %d de %d", page, pageCount_);
        text(regular, pageOf, 150, 2, 47, true);
        // Glyphs still pending after the page is shown would land on the next one.
        flush();
        cairo_show_page(cr_);
    }
    // Moves to a new page unless `height` fits below the cursor.
    void room(double height, const long long* openGroup)
    {
        // The small allowance absorbs rounding from repeated additions, so a band that exactly
        // fills the body stays on the page.
        if (cursor + height > kBodyBottom + 1e-6) {
            endPage();
            beginPage(openGroup);
        }
    }
    // Checks no room itself: beginPage() calls it at the top of a page, and other callers must
    // call room() first.
    void groupHeader(long long group)
    {
        char number[24];
        std::snprintf(number, sizeof number, "%lld", group);
        text(bold, "Grupo:", 0, 0);
        text(bold, number, 16, 0);
        cursor += kGroupHeader;
    }

    cairo_scaled_font_t* regular = nullptr;
    cairo_scaled_font_t* bold = nullptr;
    int page = 0;
    double cursor = 0;

private:
    cairo_scaled_font_t* font(cairo_font_weight_t weight, double points, const cairo_font_options_t* options)
    {
        cairo_font_face_t* face = cairo_toy_font_face_create("Arial", CAIRO_FONT_SLANT_NORMAL, weight);
        cairo_matrix_t size, ctm;
        // Sizes are given in points but user space is millimetres, so 8 points becomes about 2.82.
        cairo_matrix_init_scale(&size, points / kPt, points / kPt);
        cairo_get_matrix(cr_, &ctm);
        cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &ctm, options);
        cairo_font_face_destroy(face);
        return scaled;
    }

    cairo_surface_t* surface_;
    cairo_t* cr_;
    // Printed as the caller gave it; the pages actually begun are counted in `page`.
    int pageCount_;
    char printed_[64];
    std::vector<cairo_glyph_t> line_;
    cairo_scaled_font_t* lineFont_ = nullptr;
    double lineY_ = 0;
};

} // namespace

int drawBareCairoReport(sqlite3* db, const char* statement, const char* pdfPath, int pageCount, const std::tm& printed)
{
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, statement, -1, &rows, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    Writer w(pdfPath, pageCount, printed);
    long long group = 0;
    bool open = false;
    double groupSum = 0, total = 0;
    // These buffers can be reused for each row because text() turns its string into glyphs before
    // returning.
    char amount[48], day[11], code[24];
    // Started before any row is read, so an empty result still yields one page with a zero total.
    w.beginPage(nullptr);
    auto groupFooter = [&] {
        // Runs while `group` still holds the finished key, so a total pushed to a new page appears
        // under its own group's header.
        w.room(kGroupFooter, &group);
        w.text(w.bold, "Total Grupo", 0, 0);
        w.text(w.regular, money(groupSum, amount), 150, 0, 40, true);
        w.cursor += kGroupFooter;
    };
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const long long rowGroup = sqlite3_column_int64(rows, 0);
        if (!open || rowGroup != group) {
            if (open)
                groupFooter();
            group = rowGroup;
            // No group is passed, otherwise a page break here would print the new header twice.
            w.room(kGroupHeader, nullptr);
            w.groupHeader(group);
            open = true;
            groupSum = 0;
        }
        const double value = sqlite3_column_double(rows, 4);
        groupSum += value;
        total += value;
        w.room(kDetail, &group);
        std::snprintf(code, sizeof code, "%lld", sqlite3_column_int64(rows, 1));
        w.text(w.regular, code, 0, 0, 15, true);
        w.text(w.regular, reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)), 20, 0);
        w.text(w.regular, dayMonthYear(sqlite3_column_text(rows, 3), day), 105, 0);
        w.text(w.regular, money(value, amount), 150, 0, 40, true);
        w.cursor += kDetail;
    }
    sqlite3_finalize(rows);
    if (open)
        groupFooter();
    w.room(kSummary, nullptr);
    w.text(w.regular, money(total, amount), 150, 0);
    w.cursor += kSummary;
    w.endPage();
    w.flush();
    return w.page;
}
