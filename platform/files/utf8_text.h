#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace platform::files {

// The offset of the first byte of `bytes` that is not part of well-formed UTF-8, or -1 when all
// are. Overlong forms, surrogates, values beyond U+10FFFF and a sequence cut short are not UTF-8.
qsizetype firstInvalidUtf8Byte(QByteArrayView bytes);

} // namespace platform::files
