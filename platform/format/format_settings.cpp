/*
 * Builds the shared settings on the first call and hands out a mutable reference.
 */
#include "platform/format/format_settings.h"

namespace platform::fmt {

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

} // namespace platform::fmt
