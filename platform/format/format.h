#pragma once

// Dates, number masks, text conversions and name=value string lists of the library.
#include "platform/format/conversion_error.h"
#include "platform/format/date_conversion.h"
#include "platform/format/date_format.h"
#include "platform/format/datetime.h"
#include "platform/format/format_settings.h"
#include "platform/format/number_conversion.h"
#include "platform/format/number_format.h"
#include "platform/format/string_list.h"
