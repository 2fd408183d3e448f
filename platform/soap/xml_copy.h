#pragma once
// Copies one element and its content from a reader to a writer as it stands, by qualified names:
// no prefix is invented and no declaration repeated. A prefix that the element or its content
// uses but that was declared outside it is declared where it is first used, so the copy stands
// on its own.
#include "platform/soap/xml_input.h"
#include <QXmlStreamWriter>

namespace platform::soap {

// The reader stands on the element's start; it is left on the element's end. Returns false when
// the content nests deeper than maxDepth levels (the copy is then incomplete).
bool copyElement(XmlInput& reader, QXmlStreamWriter& writer, int maxDepth);

} // namespace platform::soap
