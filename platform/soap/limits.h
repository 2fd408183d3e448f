#pragma once
// Limits that keep a hostile or broken message from exhausting time, memory or the stack. The
// writer refuses what the reader would refuse, so whatever is written can be read back.
#include <QtGlobal>

namespace platform::soap {

// Nested message objects below the document element (or below a parameter or result element).
inline constexpr int kDefaultMaxDepth = 64;
// Size of one document or response envelope.
inline constexpr qsizetype kDefaultMaxInputBytes = qsizetype(32) * 1024 * 1024;
// Attributes, namespace declarations included, on one element.
inline constexpr int kDefaultMaxAttributes = 256;
// Namespace declarations in force at any one element: those on it and on each of its ancestors,
// counted one by one (a prefix declared again below counts again). The stream reader looks up the
// namespace of every name among them; ordinary answers have 20 to 120.
inline constexpr int kDefaultMaxDeclarationsInForce = 512;

// References followed while reading one response (SOAP 1.1 multi-reference values).
inline constexpr int kDefaultMaxReferences = 1024;

} // namespace platform::soap
