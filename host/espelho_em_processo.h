#pragma once

#include "host/host_session.h"
#include "mirror/espelho_nota_saida.h"
#include "platform/db/database.h"

namespace host {

// The invoice-mirror layouts linked into the stand-in host itself, reached by the names of
// the second library's exports, on a library database attached to the host's session as
// DBSync leaves it. The host calls them exactly as it calls the library's exports.
class EspelhosEmProcesso {
public:
    explicit EspelhosEmProcesso(HostSession& session);
    QuadrelEspelhoEntry entrada(const char* exportacao) const;

private:
    platform::db::Database database_{QStringLiteral("Data_Base")};
};

} // namespace host
