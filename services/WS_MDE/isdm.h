#pragma once
// The received-invoice service of the remote data module, RPC/encoded: interface ISDM in
// "urn:U_SDM-ISDM" with the seven data-packet operations, then "XmlArmazenado" and
// "ConsultaNotasDestinadas", whose result is an encoded array of NFeStruct ("urn:U_SDM").
#include "platform/soap/descriptor.h"
#include "platform/soap/invokable_registry.h"
#include "platform/soap/registry.h"
#include "platform/soap/remotable.h"

namespace services::mde {

// One invoice addressed to a CNPJ. Every element is required and always written; dates are text as
// the service sends them.
class NFeStruct : public platform::soap::Remotable {
public:
    static const platform::soap::TypeDescriptor& staticDescriptor();
    const platform::soap::TypeDescriptor& descriptor() const override { return staticDescriptor(); }

    QString chave, situacao, serie, dtautorizacao, dtemissao, dtcancelamento, docdestinatario, nomedestinatario, cnpj;
    qint32 nnf = 0;
    qint32 codnf = 0;
    QString xmldestinatario;
    qint32 eventos = 0;
    QString email;
};

const platform::soap::ArrayDescriptor& nfeStructArray();
const platform::soap::InterfaceDescriptor& isdm();

// Module WS_MDE: the interface and its action, then the struct and its array, once per load.
void registerWS_MDE(platform::soap::Registry& registry);
void finalizeWS_MDE(platform::soap::Registry& registry);

} // namespace services::mde
