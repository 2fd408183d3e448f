/*
 * Checks UTF-8 in one forward pass without decoding it: the lead byte sets a sequence's length and
 * its second byte's range, which rules out bad values early.
 */
#include "platform/files/utf8_text.h"

namespace platform::files {

qsizetype firstInvalidUtf8Byte(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype at = 0; at < size;) {
        const unsigned char lead = data[at];
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // shorter forms are overlong
            else if (lead == 0xED)
                high = 0x9F; // beyond are the surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // beyond is past U+10FFFF
        } else {
            // Continuation bytes (80 to BF), C0 and C1 (always overlong) and F5 to FF start no
            // sequence.
            return at;
        }
        // The length is tested first, so no byte past the end is read. The lead's offset is
        // returned, not the faulty byte's: 41 E2 82 41 gives 1.
        if (at + length > size || data[at + 1] < low || data[at + 1] > high)
            return at;
        for (int next = 2; next < length; ++next)
            if (data[at + next] < 0x80 || data[at + next] > 0xBF)
                return at;
        at += length;
    }
    return -1;
}

} // namespace platform::files
