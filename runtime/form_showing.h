#pragma once

#include "platform/format/datetime.h"

#include <functional>

namespace platform::ui { class Form; }

namespace quadrel {

using LocalClock = std::function<platform::fmt::DateTime()>;

// Largest distance, in days, between the server's clock and the local one that
// still lets a form be shown modally (three hours).
inline constexpr float kToleranciaRelogio = 0.125f;

// Shows a form created by an entry point the way the host asked for. Modal: refuses
// the form when the two clocks are more than three hours apart, and frees the form
// in every case before returning. Non-modal: shows it and returns at once.
void ExibeFormulario(platform::ui::Form* Form, bool Modal, const LocalClock& localClock = &platform::fmt::DateTime::now);

// Whether the two clocks are too far apart for a modal show.
bool RelogiosDivergem(platform::fmt::DateTime servidor, platform::fmt::DateTime local);

} // namespace quadrel
