#pragma once

#include "platform/report/font_style.h"
#include "platform/report/layout_context.h"
#include "platform/report/page_model.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <functional>
#include <vector>

namespace platform::report {

class Group;

// A printable element of a band. `rect` is in millimetres from the band's top-left corner.
class Component {
public:
    Component(QString name, QRectF rectMm) : name(std::move(name)), rect(rectMm) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    QString name;
    QRectF rect;
    bool visible = true;

    // Adds the component's items, relative to the band, for the current row.
    virtual void layout(LayoutContext& context, double bandHeightMm, std::vector<PageItem>& out) const = 0;
    // Height the component needs for the current row (grows for stretching text).
    virtual double stretchedHeightMm(LayoutContext&) const { return rect.height(); }
    virtual bool stretches() const { return false; }
    virtual bool needsPageCount() const { return false; }
};

// Base of everything that prints a text.
class TextComponent : public Component {
public:
    using Component::Component;

    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft; // left, right or centre
    bool autoSize = false;                   // width follows the text (single line only)
    bool wordWrap = false;                   // breaks into lines inside the width
    // Neither: one line fitted to the box by the rule of fitToBox (text_fit.h).
    bool stretch = false;                    // height grows with the lines (memos)

    virtual QString text(const LayoutContext& context) const = 0;

    void layout(LayoutContext& context, double bandHeightMm, std::vector<PageItem>& out) const override;
    double stretchedHeightMm(LayoutContext& context) const override;
    bool stretches() const override { return stretch && wordWrap; }
};

class Label : public TextComponent {
public:
    Label(QString caption, QRectF rectMm, QString name = {});
    QString caption;
    void setText(const QString& text) { caption = text; }
    QString text(const LayoutContext&) const override { return caption; }
};

// A pipeline field shown through a display mask.
class DataField : public TextComponent {
public:
    DataField(QString field, QRectF rectMm, QString mask = {}, QString name = {});
    QString field;
    QString mask;
    QString text(const LayoutContext& context) const override;
};

// Text over as many lines as it needs; the band grows with it. Either a fixed text or a field.
class Memo : public TextComponent {
public:
    explicit Memo(QRectF rectMm, QString field = {}, QString name = {});
    QString lines; // the text when no field is bound
    QString field;
    QString text(const LayoutContext& context) const override;
};

enum class SystemVariableKind { PrintDateTime, PageNumber, PageCount, PageNOfM };

class SystemVariable : public TextComponent {
public:
    SystemVariable(SystemVariableKind kind, QRectF rectMm, QString name = {});
    SystemVariableKind kind;
    QString mask = QStringLiteral("dd/mm/yyyy hh:nn"); // for the print date-time
    QString pageNOfMText = QStringLiteral("Página %1 de %2");
    QString text(const LayoutContext& context) const override;
    bool needsPageCount() const override
    {
        return kind == SystemVariableKind::PageCount || kind == SystemVariableKind::PageNOfM;
    }
};

enum class CalcKind { Sum, Count };

// A running sum or count over the rows of a group (reset when the group starts) or of the report.
class CalcField : public TextComponent {
public:
    CalcField(CalcKind kind, QString field, QRectF rectMm, QString mask = {}, QString name = {});
    CalcKind kind;
    QString field;
    std::function<QVariant(const Row&)> expression; // used instead of `field` when set
    const Group* resetGroup = nullptr;               // nullptr: the whole report
    QString mask;

    void reset();
    void accumulate(const Row& row);
    QVariant result() const;
    QString text(const LayoutContext& context) const override;

private:
    double sum_ = 0.0;
    long long count_ = 0;
};

// A horizontal line along the top of its rect or a vertical one along its left side.
class Rule : public Component {
public:
    Rule(Qt::Orientation orientation, QRectF rectMm, double weightPt = 0.75, QString name = {});
    Qt::Orientation orientation;
    double weightPt;
    bool followBandHeight = false; // a vertical rule reaching the band's bottom however tall it grows
    void layout(LayoutContext& context, double bandHeightMm, std::vector<PageItem>& out) const override;
};

// A rectangle, optionally filled (shaded backgrounds).
class Shape : public Component {
public:
    Shape(QRectF rectMm, QColor fill = {}, double penWeightPt = 0.75, QString name = {});
    QColor fill;
    double penWeightPt;
    bool followBandHeight = false;
    void layout(LayoutContext& context, double bandHeightMm, std::vector<PageItem>& out) const override;
};

enum class ImageFit { Stretch, KeepAspect };

class Image : public Component {
public:
    Image(QRectF rectMm, QImage image = {}, ImageFit fit = ImageFit::Stretch, QString name = {});
    QImage image;
    ImageFit fit;
    int tag = 0; // free for the report's code (the "logo already loaded" mark)
    void layout(LayoutContext& context, double bandHeightMm, std::vector<PageItem>& out) const override;
};

} // namespace platform::report
