#include "platform/report/pdf_document.h"

#include "platform/files/whole_file.h"
#include "platform/report/text_measurer.h"

#include <unordered_map>
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace platform::report {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

template <class T, void (*Destroy)(T*)>
struct CairoDeleter {
    void operator()(T* p) const { Destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter<cairo_surface_t, cairo_surface_destroy>>;
using ContextPtr = std::unique_ptr<cairo_t, CairoDeleter<cairo_t, cairo_destroy>>;
using ScaledFontPtr = std::unique_ptr<cairo_scaled_font_t, CairoDeleter<cairo_scaled_font_t, cairo_scaled_font_destroy>>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, CairoDeleter<cairo_font_face_t, cairo_font_face_destroy>>;
using OptionsPtr = std::unique_ptr<cairo_font_options_t, CairoDeleter<cairo_font_options_t, cairo_font_options_destroy>>;
using PatternPtr = std::unique_ptr<FcPattern, CairoDeleter<FcPattern, FcPatternDestroy>>;

// The font file fontconfig picks for a family, weight and slant: the one Qt picks for the layout.
FontFacePtr fontFaceFor(const FontSpec& font)
{
    PatternPtr pattern(FcPatternCreate());
    const QByteArray family = font.family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match)
        throw std::runtime_error("no font found for " + font.family.toStdString());
    FontFacePtr face(cairo_ft_font_face_create_for_pattern(match.get()));
    if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot load the font " + font.family.toStdString());
    return face;
}

// The PDF library hands its output to the file piece by piece; a piece that cannot be written
// stops it, and the file's own error says why.
cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length)
{
    auto* file = static_cast<files::WholeFileWriter*>(closure);
    return file->write(reinterpret_cast<const char*>(data), length) == qint64(length) ? CAIRO_STATUS_SUCCESS
                                                                                         : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

struct PdfDocument::Impl {
    QString path;
    PageSetup setup;
    std::unique_ptr<files::WholeFileWriter> file; // outlives the surface that writes into it
    SurfacePtr surface;
    ContextPtr cr;
    OptionsPtr fontOptions{cairo_font_options_create()};
    TextMeasurer measurer;
    // A font as drawn: its scaled cairo font and, per character, its glyph and advance.
    struct Font {
        FontSpec fontSpec;
        ScaledFontPtr scaled;
        std::vector<std::pair<unsigned long, double>> latin; // glyph index and advance in mm; advance < 0: not known yet
        std::unordered_map<char32_t, std::pair<unsigned long, double>> other;
        double ascentMm = 0.0;
    };
    std::vector<std::unique_ptr<Font>> fonts;
    Font* currentFont = nullptr;
    // Text items on one baseline in one font go out as one run of glyphs.
    std::vector<cairo_glyph_t> run;
    Font* runFont = nullptr;
    double runBaseline = 0.0;
    std::unordered_map<qint64, SurfacePtr> images;
    int pages = 0;

    // A failed write of the file raises the system's cause; anything else the PDF library's.
    [[noreturn]] void fail(cairo_status_t status)
    {
        if (file && file->failed())
            file->commit(); // raises the file's error and removes what was written
        throw std::runtime_error("Cannot write the PDF file " + path.toStdString() + ": " + cairo_status_to_string(status));
    }

    Font& fontFor(const FontSpec& fontSpec)
    {
        if (currentFont && currentFont->fontSpec == fontSpec)
            return *currentFont;
        for (auto& font : fonts)
            if (font->fontSpec == fontSpec)
                return *(currentFont = font.get());
        const FontFacePtr face = fontFaceFor(fontSpec); // the scaled font keeps its own reference
        cairo_matrix_t fontMatrix;
        cairo_matrix_init_scale(&fontMatrix, fontSpec.pointSize / kPointsPerMm, fontSpec.pointSize / kPointsPerMm);
        cairo_matrix_t ctm;
        cairo_get_matrix(cr.get(), &ctm);
        ScaledFontPtr scaled(cairo_scaled_font_create(face.get(), &fontMatrix, &ctm, fontOptions.get()));
        if (cairo_scaled_font_status(scaled.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot scale the font " + fontSpec.family.toStdString());
        auto font = std::make_unique<Font>();
        font->fontSpec = fontSpec;
        font->scaled = std::move(scaled);
        font->latin.assign(0x800, {0, -1.0});
        font->ascentMm = measurer.ascentMm(fontSpec);
        fonts.push_back(std::move(font));
        return *(currentFont = fonts.back().get());
    }

    // The glyph of a character and its advance in millimetres.
    std::pair<unsigned long, double> glyphOf(Font& font, char32_t code)
    {
        auto* known = code < font.latin.size() ? &font.latin[code] : nullptr;
        if (known && known->second >= 0)
            return *known;
        if (!known)
            if (const auto it = font.other.find(code); it != font.other.end())
                return it->second;
        FT_Face face = cairo_ft_scaled_font_lock_face(font.scaled.get());
        const unsigned long glyph = face ? FT_Get_Char_Index(face, code) : 0;
        cairo_ft_scaled_font_unlock_face(font.scaled.get());
        // The font's own advance, as cairo expects the next glyph: a run then needs no per-glyph
        // positioning in the file. It differs from the layout's by far less than a hundredth of a millimetre.
        cairo_glyph_t probe{glyph, 0, 0};
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font.scaled.get(), &probe, 1, &extents);
        const std::pair<unsigned long, double> found{glyph, extents.x_advance};
        if (known)
            *known = found;
        else
            font.other.emplace(code, found);
        return found;
    }

    void flushRun()
    {
        if (run.empty())
            return;
        cairo_set_scaled_font(cr.get(), runFont->scaled.get());
        cairo_show_glyphs(cr.get(), run.data(), static_cast<int>(run.size()));
        run.clear();
    }

    void draw(const TextItem& item)
    {
        Font& font = fontFor(item.font);
        double x = item.rect.left();
        if (item.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double width = measurer.widthMm(item.font, item.text);
            x = (item.alignment & Qt::AlignRight) ? item.rect.right() - width : item.rect.center().x() - width / 2;
        }
        const double baseline = item.rect.top() + font.ascentMm;
        if (runFont != &font || std::abs(baseline - runBaseline) > 1e-6) {
            flushRun();
            runFont = &font;
            runBaseline = baseline;
        }
        const QString& text = item.text;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t code = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            const auto [glyph, advance] = glyphOf(font, code);
            run.push_back(cairo_glyph_t{glyph, x, baseline});
            x += advance;
        }
    }

    void strokeWith(double weightPt)
    {
        cairo_set_line_width(cr.get(), weightPt / kPointsPerMm);
        cairo_stroke(cr.get());
    }

    void draw(const LineItem& item)
    {
        flushRun();
        cairo_move_to(cr.get(), item.from.x(), item.from.y());
        cairo_line_to(cr.get(), item.to.x(), item.to.y());
        strokeWith(item.weightPt);
    }

    void draw(const RectItem& item)
    {
        flushRun();
        const QRectF& r = item.rect;
        if (item.fill.isValid()) {
            cairo_set_source_rgba(cr.get(), item.fill.redF(), item.fill.greenF(), item.fill.blueF(), item.fill.alphaF());
            cairo_rectangle(cr.get(), r.left(), r.top(), r.width(), r.height());
            cairo_fill(cr.get());
            cairo_set_source_rgb(cr.get(), 0, 0, 0);
        }
        if (item.penWeightPt > 0) {
            cairo_rectangle(cr.get(), r.left(), r.top(), r.width(), r.height());
            strokeWith(item.penWeightPt);
        }
    }

    // One image surface per picture, written into the file once however many pages show it.
    cairo_surface_t* surfaceOf(const QImage& image)
    {
        const qint64 key = image.cacheKey();
        if (const auto it = images.find(key); it != images.end())
            return it->second.get();
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb.width(), argb.height()));
        cairo_surface_flush(surface.get());
        unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        for (int y = 0; y < argb.height(); ++y)
            std::memcpy(data + y * stride, argb.constScanLine(y), std::size_t(argb.width()) * 4);
        cairo_surface_mark_dirty(surface.get());
        auto* id = new QByteArray(QByteArray::number(key));
        cairo_surface_set_mime_data(surface.get(), CAIRO_MIME_TYPE_UNIQUE_ID,
                                    reinterpret_cast<const unsigned char*>(id->constData()), id->size(),
                                    [](void* p) { delete static_cast<QByteArray*>(p); }, id);
        return images.emplace(key, std::move(surface)).first->second.get();
    }

    // Bars on the grid of a 100-dots-per-inch device: crisp when the page is rasterised at 100,
    // 200, 300 ... dots per inch, and in proportion at any other resolution. cairo stores path
    // points in 1/256 of a point, which can put an edge a hair before its dot: each bar is drawn
    // 1/50 of a dot inside its edges, so a rasteriser never gives it a neighbouring dot.
    void draw(const BarsItem& item)
    {
        flushRun();
        constexpr double kDotsPerMm = 100.0 / 25.4;
        constexpr double kInsetMm = 0.02 / kDotsPerMm;
        for (const BarRun& run : barRuns(item, kDotsPerMm))
            cairo_rectangle(cr.get(), run.leftMm + kInsetMm, item.rect.top(), run.widthMm - 2 * kInsetMm, item.rect.height());
        cairo_fill(cr.get());
    }

    void draw(const ImageItem& item)
    {
        flushRun();
        if (item.image.isNull())
            return;
        QRectF target = item.rect;
        if (item.keepAspect)
            target = QRectF(target.topLeft(), QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio));
        cairo_save(cr.get());
        cairo_translate(cr.get(), target.left(), target.top());
        cairo_scale(cr.get(), target.width() / item.image.width(), target.height() / item.image.height());
        cairo_set_source_surface(cr.get(), surfaceOf(item.image), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
    }
};

PdfDocument::PdfDocument(const QString& path, const PageSetup& setup) : d_(std::make_unique<Impl>())
{
    d_->path = path;
    d_->setup = setup;
    d_->file = std::make_unique<files::WholeFileWriter>(path);
    d_->surface.reset(cairo_pdf_surface_create_for_stream(&writeToFile, d_->file.get(), setup.widthMm * kPointsPerMm,
                                                          setup.heightMm * kPointsPerMm));
    if (cairo_surface_status(d_->surface.get()) != CAIRO_STATUS_SUCCESS)
        d_->fail(cairo_surface_status(d_->surface.get()));
    cairo_pdf_surface_set_metadata(d_->surface.get(), CAIRO_PDF_METADATA_CREATOR, "Quadrel");
    d_->cr.reset(cairo_create(d_->surface.get()));
    cairo_scale(d_->cr.get(), kPointsPerMm, kPointsPerMm); // the page model's millimetres
    cairo_set_line_cap(d_->cr.get(), CAIRO_LINE_CAP_BUTT);
    cairo_set_source_rgb(d_->cr.get(), 0, 0, 0);
    // Unhinted advances, as the layout measured them.
    cairo_font_options_set_hint_style(d_->fontOptions.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(d_->fontOptions.get(), CAIRO_HINT_METRICS_OFF);
}

PdfDocument::~PdfDocument()
{
    // An unfinished document (an error while rendering) is dropped: the earlier file stays.
    // Errors are not thrown from here.
    d_->cr.reset();
    d_->surface.reset();
    d_->file.reset();
}

void PdfDocument::addPage(const RenderedPage& page)
{
    for (const auto& item : page.items)
        std::visit([this](const auto& it) { d_->draw(it); }, item);
    d_->flushRun();
    cairo_show_page(d_->cr.get());
    ++d_->pages;
    if (d_->file->failed() || cairo_status(d_->cr.get()) != CAIRO_STATUS_SUCCESS)
        d_->fail(cairo_status(d_->cr.get()));
}

void PdfDocument::finish()
{
    if (d_->pages == 0)
        cairo_show_page(d_->cr.get());
    d_->cr.reset();
    d_->fonts.clear();
    d_->currentFont = d_->runFont = nullptr;
    cairo_surface_finish(d_->surface.get());
    // The library's status may still read success when its last write failed: the file is asked too.
    const cairo_status_t status = cairo_surface_status(d_->surface.get());
    d_->surface.reset();
    if (d_->file->failed() || status != CAIRO_STATUS_SUCCESS)
        d_->fail(status);
    d_->file->commit();
}

int PdfDocument::pageCount() const { return d_->pages; }

} // namespace platform::report
