// libFuzzer target of the RPC/encoded response reader: the input is read as the response of every
// operation of the three RPC interfaces. Reading must either succeed or raise a SoapError; a
// crash, a sanitizer report or an abort is a finding.
#include "platform/soap/errors.h"
#include "platform/soap/rpc_envelope.h"
#include "services/U_AverbacaoSeguroATM/atm_web_svr.h"
#include "services/WS_CEP/isdm_cep.h"
#include "services/WS_MDE/isdm.h"

#include <cstdint>

namespace {

using namespace platform::soap;

class NoTransport : public Transport {
public:
    QByteArray send(const QByteArray&, const QString&, const QString&) override { return {}; }
};

Registry& fuzzRegistry()
{
    static Registry registry;
    static const bool ready = [] {
        services::cep::registerWS_CEP(registry);
        services::atm::registerU_AverbacaoSeguroATM(registry);
        services::mde::registerWS_MDE(registry);
        return true;
    }();
    (void)ready;
    return registry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static NoTransport transport;
    const RpcClient client(fuzzRegistry(), transport);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const InterfaceDescriptor* interface :
         {&services::atm::atmWebSvrPortType(), &services::mde::isdm(), &services::cep::isdmCep()}) {
        for (const OperationDescriptor& op : interface->operations) {
            try {
                RpcResponse response = client.readResponse(*interface, op.name, input);
                (void)response;
            } catch (const SoapError&) {
            }
        }
    }
    return 0;
}
