// The RPC/encoded data-module bindings against an independent SOAP server: PHP's SOAP extension,
// serving service descriptions of the same services, started on 127.0.0.1 for these tests. Every
// argument must arrive exactly (the server answers with what it received) and every answer must
// read exactly: in-out and out parameters, nil, an array of structs, a fault with its detail and
// an answer that sends a repeated struct once and refers to it after.
#include "local_server.h"
#include "loopback_transport.h"

#include "platform/soap/errors.h"
#include "platform/soap/rpc_envelope.h"
#include "services/WS_CEP/isdm_cep.h"
#include "services/WS_MDE/isdm.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>

using namespace platform::soap;
using services::cep::CepStruct;

namespace {

// One server process serves all the tests of the suite, while the registry and the transport are
// new for each test, so lastStatus and lastResponse tell of that test's own calls.
class PhpRpcServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // LocalServer puts the chosen port in place of the marker. The -S option runs PHP's
        // built-in web server, with the script answering the requests.
        server = std::make_unique<interop::LocalServer>(
            QStringLiteral("php"), QStringList{QStringLiteral("-S"), QStringLiteral("127.0.0.1:{port}"), QStringLiteral("rpc_server.php")},
            interop::scriptsDirectory());
    }
    // Stops the process at the end of the suite instead of leaving it to the destruction of static
    // objects.
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override
    {
        // Both services are registered because the invoice test calls the second one through the
        // same registry.
        services::cep::registerWS_CEP(registry);
        services::mde::registerWS_MDE(registry);
    }

    // Bound to the CEP interface and the fixture's transport; the invoice test builds its own
    // client for the other service.
    RpcResponse call(const QString& operation, const std::vector<Argument>& arguments)
    {
        return RpcClient(registry, transport).call(services::cep::isdmCep(), operation, arguments);
    }

    static inline std::unique_ptr<interop::LocalServer> server;
    Registry registry;
    // Built for each test after SetUpTestSuite has run, so the server exists when its address is
    // read.
    interop::LoopbackTransport transport{server->url()};
};

// Text that a careless writer or reader damages: markup characters, quotes, a carriage return
// before a line feed, a tab, leading and trailing spaces, Latin-1 and non-Latin-1 letters.
const QString kTricky = QStringLiteral(" select * from \"notas\" where a < 1 & b > 'c'\r\n\tand d = 'ação €' ");

TEST_F(PhpRpcServer, InOutAndOutParametersAndNilTravelExactly)
{
    // The last two arguments are the largest 32-bit integer and an empty value, which should come
    // back as a number and as nil.
    const RpcResponse response = call(QStringLiteral("AS_GetRecords"),
                                      {QStringLiteral("dspNotas"), qint32(21), qint32(-1), kTricky,
                                       AnyValue::fromInt(2147483647), AnyValue()});
    EXPECT_EQ(transport.lastStatus(), 200);
    // The server joins the first four arguments with bars, so a lost, changed or swapped one
    // alters this text.
    EXPECT_EQ(std::get<AnyValue>(response.result), AnyValue(QStringLiteral("string"), QStringLiteral("dspNotas|21|-1|") + kTricky));
    EXPECT_EQ(std::get<AnyValue>(*response.output(u"Params")), AnyValue(QStringLiteral("int"), QStringLiteral("2147483647")));
    // Nil reads as monostate, not as an AnyValue without content.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*response.output(u"OwnerData")));
    // std::get throws if the output is held as another type, so this checks the type as well as
    // the number.
    EXPECT_EQ(std::get<qint64>(*response.output(u"RecsOut")), 42);

    // An operation without a result reads its in-out parameters back.
    const RpcResponse executed = call(QStringLiteral("AS_Execute"), {QStringLiteral("dspNotas"), kTricky,
                                                                      AnyValue::fromString(QStringLiteral("p\r")), AnyValue::fromInt(-5)});
    EXPECT_TRUE(std::holds_alternative<std::monostate>(executed.result));
    // Params comes back with the first two arguments joined by a slash, and OwnerData with the
    // third one. XML readers turn a bare carriage return into a line feed, so the one in the third
    // survives only if it is written as a character reference.
    EXPECT_EQ(std::get<AnyValue>(*executed.output(u"Params")), AnyValue::fromString(QStringLiteral("dspNotas/") + kTricky));
    EXPECT_EQ(std::get<AnyValue>(*executed.output(u"OwnerData")), AnyValue::fromString(QStringLiteral("p\r")));
}

TEST_F(PhpRpcServer, AnArrayOfStructsReadsEveryElement)
{
    const RpcResponse response = call(QStringLiteral("ConsultaCep"), {QStringLiteral("hash-valido"), QStringLiteral("88015-100"), kTricky});
    const auto& items = std::get<RpcStructs>(response.result);
    // The size must hold before the items are indexed below.
    ASSERT_EQ(items.size(), 2u);
    const auto& first = static_cast<const CepStruct&>(*items[0]);
    EXPECT_EQ(first.cod_munic, u"4205407");
    EXPECT_EQ(first.cep, u"88015-100");
    EXPECT_EQ(first.endereco, kTricky);
    EXPECT_EQ(first.uf, u"SC");
    EXPECT_EQ(first.nome_munic, u"Florianópolis");
    EXPECT_EQ(first.bairro, u"Centro");
    const auto& second = static_cast<const CepStruct&>(*items[1]);
    // The second struct carries no values. isEmpty accepts a null string as well as an empty one,
    // so the test does not tell these apart.
    for (const QString* field : {&second.cod_munic, &second.cep, &second.endereco, &second.uf, &second.nome_munic, &second.bairro})
        EXPECT_TRUE(field->isEmpty());
}

TEST_F(PhpRpcServer, AFaultKeepsItsCodeTextAndDetail)
{
    try {
        // This hash makes the server answer with a fault instead of a result.
        call(QStringLiteral("ConsultaCep"), {QStringLiteral("hash-velho"), QStringLiteral("88015-100"), QString()});
        FAIL() << "no fault raised";
    } catch (const SoapFault& fault) {
        // The transport returns the body whatever the status, so the exception comes from reading
        // the fault, not from the 500 itself.
        EXPECT_EQ(transport.lastStatus(), 500);
        EXPECT_EQ(fault.code(), "SOAP-ENV:Server");
        EXPECT_EQ(fault.text(), "Hash de autenticação inválido");
        // The detail is searched, not compared whole, so what surrounds the message does not
        // matter.
        EXPECT_NE(fault.detail().find("hash hash-velho expirado"), std::string::npos) << fault.detail();
    }
}

TEST_F(PhpRpcServer, ARepeatedStructSentOnceIsReadAtEveryReference)
{
    const RpcResponse response = call(QStringLiteral("ConsultaEndereco"),
                                      {QStringLiteral("hash-valido"), kTricky, QStringLiteral("Trindade"), QStringLiteral("São José"),
                                       QStringLiteral("SC"), qint32(3), QStringLiteral("info\r")});
    // The server sent the struct once, with an id, and referred to it from the other items.
    const QString answer = QString::fromUtf8(transport.lastResponse());
    // The raw answer is checked first: two references and one definition make the three items. Had
    // the server written the struct out three times, the checks below would pass without resolving
    // a reference. The pattern stays inside one start tag, because it cannot cross a closing
    // bracket.
    EXPECT_EQ(answer.count(QRegularExpression(QStringLiteral("<item [^>]*href=\"#ref1\""))), 2) << answer.toStdString();
    EXPECT_EQ(answer.count(QRegularExpression(QStringLiteral("<item [^>]*id=\"ref1\""))), 1) << answer.toStdString();
    const auto& items = std::get<RpcStructs>(response.result);
    ASSERT_EQ(items.size(), 3u);
    // Each item is compared in full, so a reference that yields an empty or partly read struct
    // fails here.
    for (const auto& item : items) {
        const auto& address = static_cast<const CepStruct&>(*item);
        EXPECT_EQ(address.cod_munic, u"hash-valido");
        EXPECT_EQ(address.cep, u"info\r");
        EXPECT_EQ(address.endereco, kTricky);
        EXPECT_EQ(address.uf, u"SC");
        EXPECT_EQ(address.nome_munic, u"São José");
        EXPECT_EQ(address.bairro, u"Trindade");
    }
}

TEST_F(PhpRpcServer, InvoiceStructsWithIntegersAndAnUnsignedByteResultReadExactly)
{
    // The same server process answers for the other service under this path. The fixture's own
    // transport takes no part in this test.
    interop::LoopbackTransport mde(server->url(QStringLiteral("/mde")));
    const RpcClient client(registry, mde);
    const RpcResponse notes = client.call(services::mde::isdm(), QStringLiteral("ConsultaNotasDestinadas"),
                                          {QStringLiteral("grupo 1"), QStringLiteral("12.345.678/0001-90"),
                                           QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), qint32(2), kTricky});
    const auto& items = std::get<RpcStructs>(notes.result);
    ASSERT_EQ(items.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto& note = static_cast<const services::mde::NFeStruct&>(*items[std::size_t(i)]);
        EXPECT_EQ(note.chave, u"grupo 1");
        EXPECT_EQ(note.situacao, kTricky);
        EXPECT_EQ(note.serie, u"2026-01-01");
        EXPECT_EQ(note.dtautorizacao, u"2026-12-31");
        EXPECT_TRUE(note.dtemissao.isEmpty() && note.dtcancelamento.isEmpty() && note.docdestinatario.isEmpty());
        EXPECT_EQ(note.nomedestinatario, u"João");
        EXPECT_EQ(note.cnpj, u"12.345.678/0001-90");
        EXPECT_EQ(note.nnf, 2);
        // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an
        // int before its sign is applied.
        EXPECT_EQ(note.codnf, -2147483647 - 1);
        // Markup carried as text: the entity must still be there after reading, so unescaping
        // twice would show.
        EXPECT_EQ(note.xmldestinatario, u"<nfe versao=\"4.00\">&amp;</nfe>");
        // The only checked field that differs between the two notes, which proves that they were
        // read apart and in order.
        EXPECT_EQ(note.eventos, i);
        EXPECT_EQ(note.email, u"a@b.com.br");
    }
    const RpcResponse stored = client.call(services::mde::isdm(), QStringLiteral("XmlArmazenado"), {QStringLiteral("g"), QStringLiteral("255")});
    // The argument goes out as text and the answer comes back as a number. 255 is the largest
    // unsigned byte and would read as -1 if taken as signed.
    EXPECT_EQ(std::get<qint64>(stored.result), 255);
}

// Needs no server, since the checks run in the constructor and nothing is connected.
TEST(LoopbackTransport, PlainHttpIsAllowedForTheLoopbackAddressOnly)
{
    EXPECT_THROW(interop::LoopbackTransport(QUrl(QStringLiteral("http://localhost:8080/"))), SoapError);
    EXPECT_THROW(interop::LoopbackTransport(QUrl(QStringLiteral("http://10.0.0.1:8080/"))), SoapError);
    // The platform's own checks still apply to the loopback address.
    EXPECT_THROW(interop::LoopbackTransport(QUrl(QStringLiteral("http://user:pw@127.0.0.1:8080/"))), SoapError);
    // A query is refused, as user information is above. The last line uses the same scheme, host
    // and port without them and must pass, so the refusals come from those added parts.
    EXPECT_THROW(interop::LoopbackTransport(QUrl(QStringLiteral("http://127.0.0.1:8080/?hash=1"))), SoapError);
    EXPECT_NO_THROW(interop::LoopbackTransport(QUrl(QStringLiteral("http://127.0.0.1:8080/"))));
}

} // namespace
