#pragma once
// The text of an XML input as the stream reader decodes it, so that a place in the one is the
// same character offset in the other.
#include <QByteArray>
#include <QString>

namespace platform::soap {

// By the input's byte order mark (which is not kept), else by the encoding its declaration
// names, else as UTF-8.
QString decodeXmlDocument(const QByteArray& bytes);

} // namespace platform::soap
