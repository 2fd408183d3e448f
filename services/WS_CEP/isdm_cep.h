#pragma once
// The postal-code service of the remote data module, RPC/encoded: interface ISDMCep in
// "urn:U_SDM-ISDMCep" with the seven data-packet operations, then "ConsultaCep" and
// "ConsultaEndereco", whose result is an encoded array of CepStruct ("urn:ActionWebService").
// pHashAut, the caller's authentication hash, is a call parameter only.
#include "platform/soap/descriptor.h"
#include "platform/soap/invokable_registry.h"
#include "platform/soap/registry.h"
#include "platform/soap/remotable.h"

namespace services::cep {

// One address. Every element is required and always written.
class CepStruct : public platform::soap::Remotable {
public:
    static const platform::soap::TypeDescriptor& staticDescriptor();
    const platform::soap::TypeDescriptor& descriptor() const override { return staticDescriptor(); }

    QString cod_munic, cep, endereco, uf, nome_munic, bairro;
};

const platform::soap::ArrayDescriptor& cepStructArray();
const platform::soap::InterfaceDescriptor& isdmCep();

// Module WS_CEP: the interface and its action, then the struct and its array, once per load.
void registerWS_CEP(platform::soap::Registry& registry);
void finalizeWS_CEP(platform::soap::Registry& registry);

} // namespace services::cep
