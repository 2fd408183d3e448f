#pragma once

// The barcode box of the compensation form.
#include "platform/report/components.h"

namespace boleto::impressao {

// The barcode picture the fill sets (full-height columns, bars dark, one column per module) is
// printed as bars stretched into the box: every device, the PDF file included, draws each
// module on whole dots of its own with sharp edges, where a stretched picture of one pixel per
// module is smoothed into grey and no longer scans at 100 dots per inch.
// A picture that is not made of full-height columns (the "Erro" picture) prints as a picture.
class ImagemBarras : public platform::report::Image {
public:
    using Image::Image;
    void layout(platform::report::LayoutContext& context, double bandHeightMm,
                std::vector<platform::report::PageItem>& out) const override;
};

} // namespace boleto::impressao
