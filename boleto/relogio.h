#pragma once

#include "platform/format/datetime.h"

#include <functional>

namespace boleto {

// The clock the bank rules read the current year from (bank 237 with its correspondent 422).
// Tests put a fixed clock in its place and restore the system clock when they end.
using Relogio = std::function<platform::fmt::DateTime()>;
platform::fmt::DateTime agora();
void defineRelogio(Relogio relogio); // an empty function restores the system clock

class RelogioFixo {
public:
    explicit RelogioFixo(platform::fmt::DateTime instante);
    ~RelogioFixo();
    RelogioFixo(const RelogioFixo&) = delete;
    RelogioFixo& operator=(const RelogioFixo&) = delete;
};

} // namespace boleto
