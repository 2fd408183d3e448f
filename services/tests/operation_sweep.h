#pragma once
// Calls through a recording transport: the transport itself, the envelopes of requests and
// answers, a default argument per parameter kind, and a sweep that calls every operation of the interfaces a catalog declares.
#include "services/binding_catalog.h"

#include "platform/soap/envelope.h"
#include "platform/soap/registry.h"
#include "platform/soap/transport.h"

#include <string>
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
    QByteArray send(const QByteArray& envelope, const QString& soapAction, const QString& encoding) override
    {
        sent.push_back({envelope, soapAction, encoding});
        return answer;
    }
};

// The body of a request envelope: what stands between <soap:Body> and </soap:Body>.
std::string bodyOf(const QByteArray& envelope);

// A response envelope of the operation in the default service namespace holding the result's XML.
QByteArray response(const QString& operation, const QString& result);

// The zero value of a parameter's kind: empty text, zero, no object, no array, the first value.
platform::soap::Argument defaultArgument(const platform::soap::ParamDescriptor& param);

// Every operation of every interface of the catalog (of one module, when named), against the wire
// form written out for each interface: the request names the operation in the interface's
// namespace with its sent parameters in declaration order, qualified as written out, with the
// action and the encoding written out; and a hand-written answer reads back: the result element of
// a document-style operation, under the name and namespace written out, as the result's message
// type, its items or its text; a nil result of an RPC-style one as nothing. Reports through gtest;
// returns the number of operations called.
int sweepOperations(const platform::soap::Registry& registry, const BindingCatalog& catalog, const QString& module = {});

} // namespace services::testing
