#include "runtime/form_showing.h"

#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "runtime/session_routines.h"

#include <memory>

namespace quadrel {

bool RelogiosDivergem(platform::fmt::DateTime servidor, platform::fmt::DateTime local)
{
    const double tolerance = kToleranciaRelogio;
    return servidor.days() - tolerance > local.days() || servidor.days() + tolerance < local.days();
}

void ExibeFormulario(platform::ui::Form* Form, bool Modal, const LocalClock& localClock)
{
    if (!Modal) {
        // Both clocks are read before the flag is looked at: a failing server
        // read stops a non-modal show too.
        DataServidor();
        localClock();
        Form->show();
        return;
    }

    // A modal show owns the form from here on, also when reading the clock fails.
    std::unique_ptr<platform::ui::Form> owned(Form);
    const platform::fmt::DateTime servidor = DataServidor();
    const platform::fmt::DateTime local = localClock();
    if (RelogiosDivergem(servidor, local)) {
        platform::ui::messageBox(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                                 QString(), platform::ui::MessageIcon::Warning, platform::ui::MessageButtons::Ok);
        return;
    }
    owned->showModal();
}

} // namespace quadrel
