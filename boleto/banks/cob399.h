#pragma once

#include "platform/format/datetime.h"

namespace boleto::regras {

// HSBC's Julian date of a day as a number DDDY: the day of the year and the year's last digit
// (12/02/2025 gives 435).
int DataJuliano(platform::fmt::DateTime data);

} // namespace boleto::regras
