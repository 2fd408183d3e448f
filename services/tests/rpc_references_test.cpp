// Multi-reference answers: the declarations each target is read under, what reading it costs
// against the response's budget, the limit on references followed, and the depth of the elements
// an RPC answer passes over (a header, the targets after the response, a fault's other elements).
#include "platform/soap/errors.h"
#include "platform/soap/rpc_envelope.h"
#include "services/WS_CEP/isdm_cep.h"
#include "services/WS_MDE/isdm.h"

#include <gtest/gtest.h>

#include <functional>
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
    void SetUp() override
    {
        services::cep::registerWS_CEP(registry);
        services::mde::registerWS_MDE(registry);
    }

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

// The structs of n items at the bottom of elements after the response: each level opens with the
// declarations that declare(level) gives, the outermost with an id; each struct stands in a place
// of its own declaring s, or (places false) all stand directly in the innermost level.
QByteArray structsBelow(int levels, const std::function<QByteArray(int)>& declare, int n, const QByteArray& street,
                        bool places)
{
    const auto [items, structs] = itemsAndStructs(n, "", street);
    QByteArray open, close;
    for (int level = 0; level < levels; ++level) {
        open += "<level" + QByteArray(level == 0 ? " id=\"top\"" : "") + declare(level) + ">";
        close += "</level>";
    }
    QByteArray inside = structs;
    if (places)
        inside.replace("<multiRef ", "<place xmlns:s=\"urn:s\"><multiRef ").replace("</multiRef>", "</multiRef></place>");
    return answer("", "", items, open + inside + close);
}

TEST_F(RpcReferences, LookingUpTheDeclarationsAroundTargetsCountsAgainstTheBudget)
{
    // What a target is charged: its text, 4 for each element's declarations looked at for each
    // prefix it may use and for the default namespace (up to the element that declares it, or up
    // to the outermost), and the declarations found; all of it against 8 times the answer.
    //
    // 40 levels of 250 prefixes each, and 1,000 places side by side below them, each declaring a
    // prefix and holding a struct that uses none: each struct looks for the default namespace
    // through 42 elements (168). Nothing is gathered for a place: charged for the 10,000
    // declarations in force at each (a unit and the prefix for each), the places would come to
    // about 23 times the budget.
    auto prefixes = [](int level) {
        QByteArray declared;
        for (int p = 0; p < 250; ++p)
            declared += " xmlns:p" + QByteArray::number(level) + "_" + QByteArray::number(p) + "=\"u\"";
        return declared;
    };
    // Read with the limit of declarations in force raised to hold them.
    EXPECT_EQ(outcome(structsBelow(40, prefixes, 1000, "R", true), ReadOptions{.maxDeclarationsInForce = 10004}),
              streetsRead("R", 1000));
    EXPECT_EQ(outcome(structsBelow(40, prefixes, 1000, "R", true)), "an element with more than 512 namespace declarations in force");
    // Ten structs of 1,059 characters whose streets hold 200 words before a ':', which may be
    // prefixes that nothing declares: each of them, and the default namespace, is looked for
    // through every level and the envelope, below levels that declare a prefix each. At 9 levels
    // the structs are charged 10 x (1,059 + 201 x 10 x 4) = 90,990 against 8 x 11,418 = 91,344; at
    // 10 levels, 10 x (1,059 + 201 x 11 x 4) = 99,030 against 8 x 11,446 = 91,568.
    QByteArray words;
    for (int w = 0; w < 200; ++w)
        words += "w" + QByteArray::number(w) + ":";
    auto onePrefix = [](int level) { return " xmlns:d" + QByteArray::number(level) + "=\"u\""; };
    EXPECT_EQ(outcome(structsBelow(1, onePrefix, 10, words, false)), streetsRead(words.toStdString(), 10));
    EXPECT_EQ(outcome(structsBelow(9, onePrefix, 10, words, false)), streetsRead(words.toStdString(), 10));
    EXPECT_EQ(outcome(structsBelow(10, onePrefix, 10, words, false)), "the references of the response lead too far");
}

// Namespace declarations in force at any element of an answer: at most 512 unless the caller sets
// another limit, counted over the element and its ancestors, a prefix declared again counted
// again; in place and through a reference alike.
TEST_F(RpcReferences, DeclarationsInForceAreLimitedWhereverTheyStand)
{
    auto declared = [](const char* prefix, int count) {
        QByteArray out;
        for (int d = 0; d < count; ++d)
            out += " xmlns:" + QByteArray(prefix) + QByteArray::number(d) + "=\"urn:d\"";
        return out;
    };
    // 128 on each of the envelope (three of its own), the body, the response (NS1 one of them) and
    // the item of an ordinary struct in place, which declares those given besides.
    auto inPlace = [&](int onItem) {
        return answer(declared("e", 125), declared("b", 128), "<item" + declared("i", onItem) + ">" + address("Rua A") + "</item>",
                      "", declared("r", 127));
    };
    // 129 on the envelope and 128 on the body; a struct after the response declaring 255 (its id
    // the 256th attribute), whose street declares those given.
    auto throughReference = [&](const QByteArray& onStreet) {
        QByteArray envelope = answer(declared("e", 126), declared("b", 128), "<item href=\"#m0\"/>",
                                     "<multiRef id=\"m0\"" + declared("m", 255) + ">" + address("Rua B") + "</multiRef>");
        return envelope.replace("<endereco>", "<endereco" + onStreet + ">");
    };
    const struct {
        const char* what;
        QByteArray envelope;
        std::string expected;
        ReadOptions options = {};
    } cases[] = {
        {"512 in place", inPlace(128), "read Rua A"},
        {"513 in place", inPlace(129), "an element with more than 512 namespace declarations in force"},
        {"512 through a reference", throughReference(""), "read Rua B"},
        {"513 through a reference", throughReference(" xmlns:s=\"urn:d\""),
         "an element with more than 512 namespace declarations in force"},
        {"513 through a reference, a prefix of the envelope declared again", throughReference(" xmlns:e0=\"urn:d\""),
         "an element with more than 512 namespace declarations in force"},
        // The limit is the caller's to set: raised, and lowered.
        {"513 in place, the limit raised to 513", inPlace(129), "read Rua A", ReadOptions{.maxDeclarationsInForce = 513}},
        {"384 in place, the limit lowered to 383", inPlace(0), "an element with more than 383 namespace declarations in force",
         ReadOptions{.maxDeclarationsInForce = 383}},
        // 555 of them declared in the target itself: its own reading is held to the limit set too.
        {"812 through a reference, the limit raised to 812", throughReference(declared("s", 300)), "read Rua B",
         ReadOptions{.maxAttributes = 301, .maxDeclarationsInForce = 812}},
        {"813 through a reference, the limit raised to 812", throughReference(declared("s", 301)),
         "an element with more than 812 namespace declarations in force",
         ReadOptions{.maxAttributes = 301, .maxDeclarationsInForce = 812}},
        {"512 through a reference, the limit lowered to 511", throughReference(""),
         "an element with more than 511 namespace declarations in force", ReadOptions{.maxDeclarationsInForce = 511}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.envelope, c.options), c.expected) << c.what;
}

TEST_F(RpcReferences, AQNameReadsAlikeInATargetAndInPlace)
{
    // The text of an xs:QName is the element's text as XML reads it: comments and processing
    // instructions are no part of it, a CDATA section's content is. Its prefix is declared on the
    // body, around both the result and the target.
    auto read = [&](const QByteArray& result, const QByteArray& after) {
        const QByteArray envelope = kEnvelopeOpen + "><SOAP-ENV:Body xmlns:p=\"urn:p\">"
            + "<NS1:AS_GetProviderNamesResponse xmlns:NS1=\"urn:U_SDM-ISDM\">" + result
            + "</NS1:AS_GetProviderNamesResponse>" + after + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
        try {
            const RpcClient client(registry, transport);
            const RpcResponse response = client.readResponse(services::mde::isdm(), QStringLiteral("AS_GetProviderNames"), envelope);
            const AnyValue& value = std::get<AnyValue>(response.result);
            return "{" + value.namespaceUri().toStdString() + "}" + value.text().toStdString();
        } catch (const XmlReadError& e) {
            const std::string what = e.what();
            return what.substr(0, what.rfind(" (line"));
        }
    };
    const struct {
        QByteArray text;
        std::string expected;
    } cases[] = {
        {"p:x", "{urn:p}p:x"},
        {"p<!-- c -->:x", "{urn:p}p:x"},
        {"p<?pi c?>:x", "{urn:p}p:x"},
        {"<![CDATA[p]]>:x", "{urn:p}p:x"},
        {"p<![CDATA[:x]]>", "{urn:p}p:x"},
        {"<!-- q: -->p:x", "{urn:p}p:x"},
        {"q<!-- -->:x", "element return: xs:QName \"q:x\" names a prefix that is not declared"},
    };
    for (const auto& c : cases) {
        const QByteArray typed = " xsi:type=\"xsd:QName\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
        EXPECT_EQ(read("<return" + typed + ">" + c.text + "</return>", ""), c.expected) << c.text.toStdString() << " in place";
        EXPECT_EQ(read("<return href=\"#q\"/>", "<return id=\"q\"" + typed + ">" + c.text + "</return>"), c.expected)
            << c.text.toStdString() << " in a target";
    }
}

TEST_F(RpcReferences, IdsAndReferencesCollapseTheirWhiteSpace)
{
    // id is an xs:ID and href an xs:anyURI: XML white space around either is no part of it. No
    // other space is XML white space.
    const QByteArray one = "<item href=\"#m0\"/>";
    auto target = [](const QByteArray& id) { return "<multiRef id=\"" + id + "\">" + address("Rua A") + "</multiRef>"; };
    const struct {
        const char* what;
        QByteArray envelope;
        std::string expected;
    } cases[] = {
        {"spaces around the id", answer("", "", one, target(" m0 ")), "read Rua A"},
        {"a tab, CR and LF around the id", answer("", "", one, target("\t&#13;\nm0\n")), "read Rua A"},
        {"spaces around the reference", answer("", "", "<item href=\" #m0 \"/>", target("m0")), "read Rua A"},
        {"a line break around the reference", answer("", "", "<item href=\"&#10;#m0&#9;\"/>", target("m0")), "read Rua A"},
        {"a reference in a target with spaces around it",
         answer("", "", "<item href=\"#a\"/>", "<multiRef id=\"a\" href=\" #m0 \"/>" + target("m0")), "read Rua A"},
        {"a space inside the reference", answer("", "", "<item href=\"# m0\"/>", target("m0")), "reference # m0 has no target"},
        {"a no-break space around the id", answer("", "", one, target("m0\xC2\xA0")), "reference #m0 has no target"},
        {"two ids the same but for their spaces", answer("", "", one, target("m0") + target(" m0")),
         "id m0 is carried by more than one element"},
        {"an id of spaces after the response", answer("", "", "<item>" + address("Rua B") + "</item>", target(" ")),
         "unexpected element after the response"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.envelope), c.expected) << c.what;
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
    // Where the target stands after such an element, the index of targets stops at the first
    // element deeper than any answer holds (134 levels, the envelope at 1: a value below an
    // accessor of the response), and the reference is refused there.
    auto targetAfter = [&](const QByteArray& content) {
        return kEnvelopeOpen + "><SOAP-ENV:Body>" + response + "<multiRef id=\"x\">" + content + "</multiRef>" + target
            + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    EXPECT_EQ(outcome(targetAfter(nested(130))), "read Rua H");
    EXPECT_EQ(outcome(targetAfter(nested(131))), "element after the response nested deeper than 130 levels");
    EXPECT_EQ(outcome(targetAfter(nested(132))), "element nested deeper than 134 levels in the response");
}

} // namespace
