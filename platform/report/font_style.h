#pragma once

#include <QFont>
#include <QString>

namespace platform::report {

// The font of a text component; sizes in points.
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;

    QFont toQFont(double scale = 1.0) const
    {
        QFont font(family);
        font.setPointSizeF(pointSize * scale);
        font.setBold(bold);
        font.setItalic(italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        // Glyphs advance by their own widths, with no kerning or ligatures: the layout, the
        // preview, the printer and the PDF writer then agree on every text's width.
        font.setKerning(false);
        font.setStyleStrategy(QFont::PreferNoShaping);
        return font;
    }

    bool operator==(const FontSpec&) const = default;
};

inline FontSpec font(double pointSize, bool bold = false, bool italic = false)
{
    return FontSpec{QStringLiteral("Arial"), pointSize, bold, italic};
}

} // namespace platform::report
