#include "bare_cairo_report.h"

#include "platform/report/value_format.h"

#include <QFile>
#include <cairo-pdf.h>
#include <cairo.h>
#include <vector>

using platform::report::formatValue;

namespace {

constexpr double kPt = 72.0 / 25.4;
constexpr double kMargin = 6.35, kPageHeight = 297.0, kPageWidth = 210.0;
constexpr double kHeader = 12, kGroupHeader = 5, kDetail = 4, kGroupFooter = 5, kSummary = 6, kFooter = 8;
constexpr double kBodyBottom = kPageHeight - kMargin - kFooter;
const QString kMoney = QStringLiteral("#,0.00;-#,0.00");

class Writer {
public:
    Writer(const QString& path, int pageCount, QString printed)
        : surface_(cairo_pdf_surface_create(QFile::encodeName(path).constData(), kPageWidth * kPt, kPageHeight * kPt)),
          cr_(cairo_create(surface_)), pageCount_(pageCount), printed_(std::move(printed))
    {
        cairo_scale(cr_, kPt, kPt);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        regular_ = font(CAIRO_FONT_WEIGHT_NORMAL, 8, options);
        bold_ = font(CAIRO_FONT_WEIGHT_BOLD, 7, options);
        cairo_font_options_destroy(options);
    }
    ~Writer()
    {
        cairo_scaled_font_destroy(regular_);
        cairo_scaled_font_destroy(bold_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    // Text at (x, y) mm from the band's corner, left- or right-aligned in a box `width` wide.
    void text(cairo_scaled_font_t* font, const QString& value, double x, double y, double width = 0, bool right = false)
    {
        if (font != lineFont_ || y + cursor_ != lineY_)
            flush();
        lineFont_ = font;
        lineY_ = y + cursor_;
        const QByteArray utf8 = value.toUtf8();
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(font, &extents);
        double left = kMargin + x;
        if (right) {
            cairo_text_extents_t te;
            cairo_scaled_font_text_extents(font, utf8.constData(), &te);
            left = kMargin + x + width - te.x_advance;
        }
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        cairo_scaled_font_text_to_glyphs(font, left, lineY_ + extents.ascent, utf8.constData(), int(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr);
        line_.insert(line_.end(), glyphs, glyphs + count);
        cairo_glyph_free(glyphs);
    }
    void rule(double y)
    {
        flush();
        cairo_move_to(cr_, kMargin, cursor_ + y);
        cairo_line_to(cr_, kMargin + 197, cursor_ + y);
        cairo_set_line_width(cr_, 0.75 / kPt);
        cairo_stroke(cr_);
    }
    void flush()
    {
        if (line_.empty())
            return;
        cairo_set_scaled_font(cr_, lineFont_);
        cairo_show_glyphs(cr_, line_.data(), int(line_.size()));
        line_.clear();
    }

    void beginPage(bool groupOpen, const QVariant& group)
    {
        ++page_;
        cursor_ = kMargin;
        text(regular_, QStringLiteral("Relatório de Desempenho"), 0, 0, 197, true);
        rule(10);
        cursor_ += kHeader;
        if (groupOpen)
            groupHeader(group);
    }
    void endPage()
    {
        cursor_ = kPageHeight - kMargin - kFooter;
        text(regular_, printed_, 0, 2);
        text(regular_, QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount_), 150, 2, 47, true);
        flush();
        cairo_show_page(cr_);
    }
    // Moves to a new page unless `height` fits below the cursor.
    void room(double height, bool groupOpen, const QVariant& group)
    {
        if (cursor_ + height > kBodyBottom + 1e-6) {
            endPage();
            beginPage(groupOpen, group);
        }
    }
    void groupHeader(const QVariant& group)
    {
        text(bold_, QStringLiteral("Grupo:"), 0, 0);
        text(bold_, formatValue(group, {}), 16, 0);
        cursor_ += kGroupHeader;
    }

    cairo_surface_t* surface_;
    cairo_t* cr_;
    cairo_scaled_font_t* regular_ = nullptr;
    cairo_scaled_font_t* bold_ = nullptr;
    int pageCount_;
    QString printed_;
    int page_ = 0;
    double cursor_ = 0;
    std::vector<cairo_glyph_t> line_;
    cairo_scaled_font_t* lineFont_ = nullptr;
    double lineY_ = 0;

private:
    cairo_scaled_font_t* font(cairo_font_weight_t weight, double points, const cairo_font_options_t* options)
    {
        cairo_font_face_t* face = cairo_toy_font_face_create("Arial", CAIRO_FONT_SLANT_NORMAL, weight);
        cairo_matrix_t size, ctm;
        cairo_matrix_init_scale(&size, points / kPt, points / kPt);
        cairo_get_matrix(cr_, &ctm);
        cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &ctm, options);
        cairo_font_face_destroy(face);
        return scaled;
    }
};

} // namespace

int drawBareCairoReport(platform::report::Pipeline& rows, const QString& path, int pageCount, const QDateTime& printed)
{
    Writer w(path, pageCount, formatValue(printed, QStringLiteral("dd/mm/yyyy hh:nn")));
    rows.first();
    QVariant group;
    bool open = false;
    double groupSum = 0, total = 0;
    w.beginPage(false, group);
    auto groupFooter = [&] {
        w.room(kGroupFooter, true, group);
        w.text(w.bold_, QStringLiteral("Total Grupo"), 0, 0);
        w.text(w.regular_, formatValue(groupSum, kMoney), 150, 0, 40, true);
        w.cursor_ += kGroupFooter;
    };
    for (; !rows.eof(); rows.next()) {
        const QVariant rowGroup = rows.value(0);
        if (!open || rowGroup != group) {
            if (open)
                groupFooter();
            group = rowGroup;
            w.room(kGroupHeader, false, group);
            w.groupHeader(group);
            open = true;
            groupSum = 0;
        }
        const double value = rows.value(4).toDouble();
        groupSum += value;
        total += value;
        w.room(kDetail, true, group);
        w.text(w.regular_, formatValue(rows.value(1), {}), 0, 0, 15, true);
        w.text(w.regular_, formatValue(rows.value(2), {}), 20, 0);
        w.text(w.regular_, formatValue(rows.value(3), QStringLiteral("dd/mm/yyyy")), 105, 0);
        w.text(w.regular_, formatValue(value, kMoney), 150, 0, 40, true);
        w.cursor_ += kDetail;
    }
    if (open)
        groupFooter();
    w.room(kSummary, false, group);
    w.text(w.regular_, formatValue(total, kMoney), 150, 0);
    w.cursor_ += kSummary;
    w.endPage();
    w.flush();
    return w.page_;
}
