#pragma once
// The parts of reading a SOAP 1.1 response that do not depend on the style: the envelope around
// the body, and a fault with its detail.
#include <QByteArray>
#include "platform/soap/xml_input.h"

namespace platform::soap {

// With the stream at the document element: checks the envelope, passes over a header (refused
// where it nests deeper than maxDepth levels) and leaves the stream on the first element of the body.
void enterSoapBody(XmlInput& reader, int maxDepth);
// With the stream on the body's content: raises SoapFault when it is a fault (code, text and the
// detail's content as XML text), else returns.
void raiseIfFault(XmlInput& reader, int maxDepth);
// After the body's one element: nothing but the ends of body and envelope may follow.
void leaveSoapBody(XmlInput& reader);

} // namespace platform::soap
