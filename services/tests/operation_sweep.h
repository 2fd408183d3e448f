#pragma once
// Calls through a recording transport: what the typed proxies and the generic client send, and a
// sweep step that calls one declared operation and reads a canned answer back.
#include "platform/soap/envelope.h"
#include "platform/soap/registry.h"
#include "platform/soap/transport.h"

#include <vector>

namespace services::testing {

// Records every request and answers with the envelope it holds (an empty response by default).
struct RecordingTransport : platform::soap::Transport {
    struct Sent {
        QByteArray envelope;
        QString action;
        QString encoding;
    };
    std::vector<Sent> sent;
    QByteArray answer;
    QByteArray send(const QByteArray& envelope, const QString& soapAction, const QString& encoding) override;
};

// The value passed for a parameter of the given kind: empty, zero, the first enumeration value, or
// no object.
platform::soap::Argument defaultArgument(const platform::soap::ParamDescriptor& param);

// Calls the operation with default arguments and checks, with test expectations, that the request
// names the operation in the interface's namespace with its parameters in order, that the action
// follows the interface's template, and that a canned answer holding a filled result reads back into
// an equal object of the result type.
void sweepOperation(const platform::soap::Registry& registry, const platform::soap::InterfaceDescriptor& iface,
                    const platform::soap::OperationDescriptor& op, RecordingTransport& transport);

} // namespace services::testing
