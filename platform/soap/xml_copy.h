#pragma once
// Copies XML from a reader to a writer as it stands, by qualified names: no prefix is invented and
// no declaration repeated. A prefix that the copy uses but that was declared outside it is declared
// where it is first used, so the copy stands on its own. Comments and processing instructions are
// left out.
#include "platform/soap/xml_input.h"
#include <QXmlStreamWriter>

namespace platform::soap {

// One element and its content. The reader stands on the element's start; it is left on the
// element's end. Returns false when the content nests deeper than maxDepth levels (the element
// itself counts as one) or the input is malformed; the copy is then incomplete.
bool copyElement(XmlInput& reader, QXmlStreamWriter& writer, int maxDepth);

// The content of an element (its text and elements), not the element: the reader stands on the
// element's start and is left on its end. Returns false when the content nests deeper than
// maxDepth levels (a child element counts as one) or the input is malformed.
bool copyContent(XmlInput& reader, QXmlStreamWriter& writer, int maxDepth);

} // namespace platform::soap
