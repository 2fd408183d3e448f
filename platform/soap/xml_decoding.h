#pragma once
// The text of an XML input as the stream reader decodes it, so that a place in the one is the
// same character offset in the other.
#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <optional>

namespace platform::soap {

// By the input's byte order mark (which is not kept), else by the encoding its declaration
// names, else as UTF-8.
QString decodeXmlDocument(const QByteArray& bytes);

// The encoding the stream reader reads the input in, as decodeXmlDocument finds it, when that is
// UTF-8 (and the input is valid UTF-8) or ISO-8859-1; none for any other.
std::optional<QStringConverter::Encoding> asciiCompatibleEncoding(const QByteArray& bytes);

} // namespace platform::soap
