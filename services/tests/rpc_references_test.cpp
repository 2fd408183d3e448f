// Multi-reference answers: the declarations each target is read under, what its re-reading costs
// against the response's budget, the limit on references followed, and the depth of the elements
// an RPC answer passes over (a header, the targets after the response, a fault's other elements).
#include "platform/soap/errors.h"
#include "platform/soap/rpc_envelope.h"
#include "services/WS_CEP/isdm_cep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::soap;

namespace {

class NoTransport : public Transport {
public:
    QByteArray send(const QByteArray&, const QString&, const QString&) override { return {}; }
};

const QByteArray kEnvelopeOpen = "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                 "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"";

QByteArray address(const QByteArray& street)
{
    return "<cod_munic>4205407</cod_munic><cep>88000-000</cep><endereco>" + street
        + "</endereco><uf>SC</uf><nome_munic>Joinville</nome_munic><bairro>Centro</bairro>";
}

// An answer of ConsultaCep: the envelope's and the body's extra attributes, the array's items and
// what follows the response in the body.
QByteArray answer(const QByteArray& envelopeAttributes, const QByteArray& bodyAttributes, const QByteArray& items,
                  const QByteArray& after)
{
    return kEnvelopeOpen + envelopeAttributes + "><SOAP-ENV:Body" + bodyAttributes + ">"
        + "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return xsi:type=\"SOAP-ENC:Array\">" + items
        + "</return></NS1:ConsultaCepResponse>" + after + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

class RpcReferences : public ::testing::Test {
protected:
    void SetUp() override { services::cep::registerWS_CEP(registry); }

    // "read" and the streets read, or the refusal without its place.
    std::string outcome(const QByteArray& envelope, const ReadOptions& options = {})
    {
        const RpcClient client(registry, transport, options);
        try {
            const RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), envelope);
            std::string streets = "read";
            for (const auto& item : std::get<RpcStructs>(response.result))
                streets += " " + static_cast<const services::cep::CepStruct&>(*item).endereco.toStdString();
            return streets;
        } catch (const SoapFault& f) {
            return std::string("fault ") + f.what();
        } catch (const XmlReadError& e) {
            const std::string what = e.what();
            return what.substr(0, what.rfind(" (line"));
        }
    }

    Registry registry;
    NoTransport transport;
};

// An answer of n items, each referring to a struct of its own after the response; each struct
// carries the attributes given.
QByteArray structsApart(const QByteArray& envelopeAttributes, int n, const QByteArray& targetAttributes)
{
    QByteArray items, after;
    for (int i = 0; i < n; ++i) {
        items += "<item href=\"#m" + QByteArray::number(i) + "\"/>";
        after += "<multiRef id=\"m" + QByteArray::number(i) + "\"" + targetAttributes + ">" + address("R" + QByteArray::number(i))
            + "</multiRef>";
    }
    return answer(envelopeAttributes, "", items, after);
}

TEST_F(RpcReferences, TargetsAreReadUnderTheDeclarationsInScopeWhereTheyStand)
{
    const QByteArray one = "<item href=\"#m0\"/>";
    const QByteArray typed = "<multiRef id=\"m0\" xsi:type=\"NS2:CepStruct\">" + address("Rua A") + "</multiRef>";
    const std::string wrongType = "element multiRef names type {urn:elsewhere}CepStruct, which is not {urn:ActionWebService}CepStruct "
                                  "nor a type derived from it";
    const struct {
        const char* what;
        QByteArray envelope;
        std::string expected;
    } cases[] = {
        {"a prefix declared again nearer the target: the nearer declaration holds",
         answer(" xmlns:NS2=\"urn:elsewhere\"", " xmlns:NS2=\"urn:ActionWebService\"", one, typed), "read Rua A"},
        {"the same the other way round",
         answer(" xmlns:NS2=\"urn:ActionWebService\"", " xmlns:NS2=\"urn:elsewhere\"", one, typed), wrongType},
        {"a prefix declared again on the target itself",
         answer(" xmlns:NS2=\"urn:elsewhere\"", "", one,
                "<multiRef id=\"m0\" xmlns:NS2=\"urn:ActionWebService\" xsi:type=\"NS2:CepStruct\">" + address("Rua B") + "</multiRef>"),
         "read Rua B"},
        {"a prefix declared twice on one element around the target: the last holds",
         answer("", " xmlns:NS2=\"urn:elsewhere\" xmlns:NS2=\"urn:ActionWebService\"", one, typed), "read Rua A"},
        {"a default namespace around the target holds for its names",
         answer("", " xmlns=\"urn:U_SDM-ISDMCep\"", one, "<multiRef id=\"m0\">" + address("Rua C") + "</multiRef>"),
         "unknown element {urn:U_SDM-ISDMCep}cod_munic in CepStruct"},
        {"a default namespace undeclared nearer the target",
         answer(" xmlns=\"urn:ActionWebService\"", " xmlns=\"\"", one,
                "<multiRef id=\"m0\" xsi:type=\"CepStruct\">" + address("Rua C") + "</multiRef>"),
         "element multiRef names type {}CepStruct, which is not {urn:ActionWebService}CepStruct nor a type derived from it"},
        {"a type's prefix spelled with a character reference",
         answer("", " xmlns:NS2=\"urn:ActionWebService\"", one,
                "<multiRef id=\"m0\" xsi:type=\"&#78;S2:CepStruct\">" + address("Rua D") + "</multiRef>"),
         "read Rua D"},
        {"a type's colon spelled with a character reference",
         answer("", " xmlns:NS2=\"urn:ActionWebService\"", one,
                "<multiRef id=\"m0\" xsi:type=\"NS2&#58;CepStruct\">" + address("Rua E") + "</multiRef>"),
         "read Rua E"},
        {"a prefix used only in an attribute's name",
         answer(" xmlns:o=\"urn:other\"", "", one,
                "<multiRef id=\"m0\" o:note=\"x\">" + address("Rua F") + "</multiRef>"),
         "read Rua F"},
        {"a prefix used only in a field's name",
         answer(" xmlns:o=\"urn:other\"", "", one,
                "<multiRef id=\"m0\">" + address("Rua G").replace("<uf>SC</uf>", "<uf o:note=\"x\">SC</uf>") + "</multiRef>"),
         "read Rua G"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.envelope), c.expected) << c.what;
}

TEST_F(RpcReferences, TheDeclarationsRepeatedAroundTargetsCountAgainstTheBudget)
{
    // A declaration of 64 kB on the envelope and 40 targets: repeated around each target it would
    // make up 40 times its length, five times the budget.
    const QByteArray large = " xmlns:big=\"urn:" + QByteArray(64 * 1024, 'x') + "\"";
    // Unused by the targets, it is not repeated.
    EXPECT_EQ(outcome(structsApart(large, 40, "")).substr(0, 18), "read R0 R1 R2 R3 R");
    // Used by each, it is, and counts.
    EXPECT_EQ(outcome(structsApart(large, 40, " big:note=\"x\"")), "the references of the response lead too far");
    // A few targets that use it are read under it.
    EXPECT_EQ(outcome(structsApart(large, 3, " big:note=\"x\"")), "read R0 R1 R2");
}

TEST_F(RpcReferences, ATargetReferredToManyTimesIsReadOnce)
{
    // Twenty items refer to one struct that makes up most of the answer: read once for each item,
    // the struct alone would come to more than twice the budget.
    QByteArray items;
    for (int i = 0; i < 20; ++i)
        items += "<item href=\"#big\"/>";
    const QByteArray street(8000, 'a');
    const std::string read = outcome(answer("", "", items, "<multiRef id=\"big\">" + address(street) + "</multiRef>"));
    std::string expected = "read";
    for (int i = 0; i < 20; ++i)
        expected += " " + street.toStdString();
    EXPECT_TRUE(read == expected) << read.substr(0, 60);
}

TEST_F(RpcReferences, AtMost1024ReferencesAreFollowed)
{
    // One item whose reference leads through a chain to the struct: n references in all.
    auto chain = [](int n) {
        QByteArray after;
        for (int i = 0; i + 1 < n; ++i)
            after += "<multiRef id=\"c" + QByteArray::number(i) + "\" href=\"#c" + QByteArray::number(i + 1) + "\"/>";
        after += "<multiRef id=\"c" + QByteArray::number(n - 1) + "\">" + address("Fim") + "</multiRef>";
        return answer("", "", "<item href=\"#c0\"/>", after);
    };
    EXPECT_EQ(outcome(chain(1024)), "read Fim");
    EXPECT_EQ(outcome(chain(1025)), "more than 1024 references in the response");
}

TEST_F(RpcReferences, ElementsPassedOverAreBoundedInDepth)
{
    auto nested = [](int levels) {
        QByteArray open, close;
        for (int i = 0; i < levels; ++i) {
            open += "<h>";
            close += "</h>";
        }
        return open + close;
    };
    const QByteArray response = "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return xsi:type=\"SOAP-ENC:Array\">"
                                "<item href=\"#m0\"/></return></NS1:ConsultaCepResponse>";
    const QByteArray target = "<multiRef id=\"m0\">" + address("Rua H") + "</multiRef>";
    auto withHeader = [&](const QByteArray& header) {
        return kEnvelopeOpen + "><SOAP-ENV:Header>" + header + "</SOAP-ENV:Header><SOAP-ENV:Body>" + response + target
            + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    auto withAfter = [&](const QByteArray& content) {
        return kEnvelopeOpen + "><SOAP-ENV:Body>" + response + target + "<multiRef id=\"x\">" + content
            + "</multiRef></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    auto fault = [&](const QByteArray& content) {
        return kEnvelopeOpen + "><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>falhou</faultstring>"
            + "<extra>" + content + "</extra></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    // The header's elements are as many levels below it as the limit allows, and no more.
    EXPECT_EQ(outcome(withHeader(nested(64))), "read Rua H");
    EXPECT_EQ(outcome(withHeader(nested(65))), "SOAP header nested deeper than 64 levels");
    ReadOptions shallow;
    shallow.maxDepth = 3;
    EXPECT_EQ(outcome(withHeader(nested(3)), shallow), "read Rua H");
    EXPECT_EQ(outcome(withHeader(nested(4)), shallow), "SOAP header nested deeper than 3 levels");
    // A fault's elements other than its detail, likewise.
    EXPECT_EQ(outcome(fault(nested(64))), "fault SOAP fault SOAP-ENV:Server: falhou");
    EXPECT_EQ(outcome(fault(nested(65))), "fault element nested deeper than 64 levels");
    // An element after the response may nest as deep as a struct read through a reference: two
    // levels for each level a struct nests, and two more.
    EXPECT_EQ(outcome(withAfter(nested(130))), "read Rua H");
    EXPECT_EQ(outcome(withAfter(nested(131))), "element after the response nested deeper than 130 levels");
}

} // namespace
