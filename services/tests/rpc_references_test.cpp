// Multi-reference answers: the declarations each target is read under, what reading it costs
// against the response's budget, the limit on references followed, and the depth of the elements
// an RPC answer passes over (a header, the targets after the response, a fault's other elements).
#include "platform/soap/errors.h"
#include "platform/soap/rpc_envelope.h"
#include "services/WS_CEP/isdm_cep.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// An answer of ConsultaCep: the envelope's, the body's and the response's extra attributes, the
// array's items and what follows the response in the body.
QByteArray answer(const QByteArray& envelopeAttributes, const QByteArray& bodyAttributes, const QByteArray& items,
                  const QByteArray& after, const QByteArray& responseAttributes = {})
{
    return kEnvelopeOpen + envelopeAttributes + "><SOAP-ENV:Body" + bodyAttributes + ">"
        + "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"" + responseAttributes
        + "><return xsi:type=\"SOAP-ENC:Array\">" + items + "</return></NS1:ConsultaCepResponse>" + after
        + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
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

// The items of an answer and the structs after its response: n items, each referring to a struct
// of its own, which carries the attributes given and the street street + its number.
std::pair<QByteArray, QByteArray> itemsAndStructs(int n, const QByteArray& targetAttributes, const QByteArray& street)
{
    QByteArray items, after;
    for (int i = 0; i < n; ++i) {
        items += "<item href=\"#m" + QByteArray::number(i) + "\"/>";
        after += "<multiRef id=\"m" + QByteArray::number(i) + "\"" + targetAttributes + ">"
            + address(street + QByteArray::number(i)) + "</multiRef>";
    }
    return {items, after};
}

QByteArray structsApart(const QByteArray& envelopeAttributes, int n, const QByteArray& targetAttributes,
                        const QByteArray& street = "R")
{
    const auto [items, after] = itemsAndStructs(n, targetAttributes, street);
    return answer(envelopeAttributes, "", items, after);
}

// "read" and the streets name + 0 to name + (n - 1).
std::string streetsRead(const std::string& name, int n)
{
    std::string read = "read";
    for (int i = 0; i < n; ++i)
        read += " " + name + std::to_string(i);
    return read;
}

// Twenty namespace declarations of a WCF host, as one puts them on the envelope.
QByteArray twentyDeclarations()
{
    QByteArray declared;
    for (int n = 1; n <= 20; ++n) {
        const QByteArray number = (n < 10 ? "0" : "") + QByteArray::number(n);
        declared += " xmlns:ns" + QByteArray::number(n) + "=\"http://schemas.datacontract.org/2004/07/Empresa.Servicos.Integracao.Modelo"
            + number + "\"";
    }
    return declared;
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
        {"a type's prefix spelled with a hexadecimal character reference",
         answer("", " xmlns:NS2=\"urn:ActionWebService\"", one,
                "<multiRef id=\"m0\" xsi:type=\"&#x4E;&#x53;2:CepStruct\">" + address("Rua D") + "</multiRef>"),
         "read Rua D"},
        {"a namespace holding &amp; used by the target",
         answer(" xmlns:NS2=\"urn:a&amp;b\"", "", one, typed),
         "element multiRef names type {urn:a&b}CepStruct, which is not {urn:ActionWebService}CepStruct nor a type derived "
         "from it"},
        {"a long namespace holding &amp; used by the target",
         answer(" xmlns:NS2=\"urn:" + QByteArray(80, 'n') + "&amp;&lt;&quot;b\"", "", one, typed),
         "element multiRef names type {urn:" + std::string(80, 'n') + "&<\"b}CepStruct, which is not "
         "{urn:ActionWebService}CepStruct nor a type derived from it"},
        {"a long default namespace around the target holds for its names",
         answer("", "", one,
                "<around id=\"a\" xmlns=\"urn:" + QByteArray(80, 'n') + "\"><multiRef id=\"m0\">" + address("Rua C")
                    + "</multiRef></around>"),
         "unknown element {urn:" + std::string(80, 'n') + "}cod_munic in CepStruct"},
        {"a long default namespace around the target undeclared on it",
         answer("", "", one,
                "<around id=\"a\" xmlns=\"urn:" + QByteArray(80, 'n') + "\"><multiRef id=\"m0\" xmlns=\"\">"
                    + address("Rua C") + "</multiRef></around>"),
         "read Rua C"},
        {"a prefix used only in a field's name",
         answer(" xmlns:o=\"urn:other\"", "", one,
                "<multiRef id=\"m0\">" + address("Rua G").replace("<uf>SC</uf>", "<uf o:note=\"x\">SC</uf>") + "</multiRef>"),
         "read Rua G"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.envelope), c.expected) << c.what;
}

TEST_F(RpcReferences, AnswersReadWhateverIsDeclaredAroundTheirTargets)
{
    const QByteArray praca = "Pra&#231;a ";
    // A default namespace of 1.5 kB on the body, which the response undeclares.
    const QByteArray longDefault = " xmlns=\"urn:" + QByteArray(1536, 'b') + "\"";
    auto underLongDefault = [&](int n, const QByteArray& targetAttributes) {
        const auto [items, after] = itemsAndStructs(n, targetAttributes, praca);
        return answer("", longDefault, items, after, " xmlns=\"\"");
    };
    // A declaration of 64 kB on the envelope.
    const QByteArray large = " xmlns:big=\"urn:" + QByteArray(64 * 1024, 'x') + "\"";
    const struct {
        const char* what;
        QByteArray envelope;
        std::string expected;
    } cases[] = {
        {"twenty declarations on the envelope, 100 targets holding a character reference",
         structsApart(twentyDeclarations(), 100, "", praca), streetsRead("Praça ", 100)},
        {"the same with 1,000 targets", structsApart(twentyDeclarations(), 1000, "", praca), streetsRead("Praça ", 1000)},
        {"the same with a literal character", structsApart(twentyDeclarations(), 1000, "", "Praça "),
         streetsRead("Praça ", 1000)},
        {"twenty declarations, 1,000 targets that use one of them",
         structsApart(twentyDeclarations(), 1000, " ns7:note=\"x\"", praca), streetsRead("Praça ", 1000)},
        {"a long default namespace on the body, 1,000 targets that undeclare it",
         underLongDefault(1000, " xmlns=\"\""), streetsRead("Praça ", 1000)},
        {"the same where the targets do not undeclare it: their fields are in it",
         underLongDefault(1000, ""), "unknown element {urn:" + std::string(1536, 'b') + "}cod_munic in CepStruct"},
        {"a large declaration that no target uses", structsApart(large, 40, ""), streetsRead("R", 40)},
        {"a large declaration that every target uses", structsApart(large, 1000, " big:note=\"x\""), streetsRead("R", 1000)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(outcome(c.envelope) == c.expected) << c.what << ": " << outcome(c.envelope).substr(0, 120);
}

TEST_F(RpcReferences, GatheringTheDeclarationsAroundTargetsCountsAgainstTheBudget)
{
    // Elements after the response nested levels deep, each declaring 200 prefixes and holding a
    // struct that an item refers to: the declarations in force at each struct are gathered once
    // for it, which at 100 levels comes to about twice the budget.
    auto nested = [](int levels) {
        QByteArray declarations;
        for (int p = 0; p < 200; ++p)
            declarations += " xmlns:p" + QByteArray::number(p) + "=\"u\"";
        QByteArray items, open, close;
        for (int i = 0; i < levels; ++i) {
            items += "<item href=\"#m" + QByteArray::number(i) + "\"/>";
            open += "<level id=\"l" + QByteArray::number(i) + "\"" + declarations + "><multiRef id=\"m" + QByteArray::number(i)
                + "\">" + address("R" + QByteArray::number(i)) + "</multiRef>";
            close += "</level>";
        }
        return answer("", "", items, open + close);
    };
    EXPECT_EQ(outcome(nested(30)), streetsRead("R", 30));
    EXPECT_EQ(outcome(nested(100)), "the references of the response lead too far");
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
    // Its detail, which is kept: its elements are as many levels below it as the limit allows.
    auto detail = [&](const QByteArray& content) {
        return kEnvelopeOpen + "><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>falhou</faultstring>"
            + "<detail>" + content + "</detail></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    const RpcClient client(registry, transport);
    try {
        client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), detail(nested(64)));
        ADD_FAILURE() << "a fault read as an answer";
    } catch (const SoapFault& f) {
        std::string expected;
        for (int i = 0; i < 63; ++i)
            expected += "<h>";
        expected += "<h/>";
        for (int i = 0; i < 63; ++i)
            expected += "</h>";
        EXPECT_EQ(f.detail(), expected);
    }
    EXPECT_EQ(outcome(detail(nested(65))), "fault detail nested deeper than 64 levels");
    EXPECT_EQ(outcome(detail(nested(3)), shallow), "fault SOAP fault SOAP-ENV:Server: falhou");
    EXPECT_EQ(outcome(detail(nested(4)), shallow), "fault detail nested deeper than 3 levels");
    // An element after the response may nest as deep as a struct read through a reference: two
    // levels for each level a struct nests, and two more.
    EXPECT_EQ(outcome(withAfter(nested(130))), "read Rua H");
    EXPECT_EQ(outcome(withAfter(nested(131))), "element after the response nested deeper than 130 levels");
}

} // namespace
