#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform::files {

// The text of bytes in Windows-1252, the code page that Windows wrote Western European text in:
// Latin-1, except for 0x80-0x9F, which hold the euro sign, typographic quotes, dashes and a few
// letters. The five bytes that code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand
// for the control characters of the same number, as Windows reads them.
QString fromWindows1252(QByteArrayView bytes);

} // namespace platform::files
