// The document/literal trip-monitoring binding against an independent SOAP server: Spyne, serving
// the rescheduling operation from classes written after the service's message types, started on
// 127.0.0.1 for these tests. The request is three levels deep with inherited elements; the answer
// carries elements inherited from two bases in another namespace. The server reports every value
// it received, so an argument that does not arrive exactly shows in the answer.
#include "local_server.h"
#include "loopback_transport.h"

#include "apisul_modules.h"
#include "apisul_types.h"
#include "platform/soap/errors.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform::soap;
namespace Mod = apisul::ApisulLog_Integracao_Modelo;

namespace {

class SpyneDocumentServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<interop::LocalServer>(
            QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("document_server.py"), QStringLiteral("{port}")},
            interop::scriptsDirectory());
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override { services::registerApisulLogProd(registry); }

    static inline std::unique_ptr<interop::LocalServer> server;
    Registry registry;
    interop::LoopbackTransport transport{server->url()};
};

std::unique_ptr<Mod::SMPPontoDocumentoSMPModeloIntegracao> document(const QString& text, quint8 type, const char* value)
{
    auto d = std::make_unique<Mod::SMPPontoDocumentoSMPModeloIntegracao>();
    d->setDocumento(text);
    d->setIdTipoDocumentoSMP(type);
    if (value)
        d->setValor(std::make_unique<XSDecimal>(QString::fromLatin1(value)));
    return d;
}

TEST_F(SpyneDocumentServer, AThreeLevelRequestWithInheritedElementsArrivesAndItsAnswerReadsExactly)
{
    // Level three: a document inside a document.
    auto inner = document(QStringLiteral("CT-e 35\r\n<anexo> & \"x\""), 2, "0.01");
    Mod::ArrayOfSMPPontoDocumentoSMPModeloIntegracao innerList;
    innerList.append(std::move(inner));
    auto outer = document(QStringLiteral(" NF-e 1 "), 1, "123456789012.34");
    outer->setListDocumentoSMP(std::move(innerList));
    Mod::ArrayOfSMPPontoDocumentoSMPModeloIntegracao documents;
    documents.append(std::move(outer));
    documents.append(document(QString(), 255, nullptr));

    // Level two: stops whose elements are all inherited but one.
    auto first = std::make_unique<Mod::SMPPontoReprogramacaoModeloIntegracao>();
    first->setApelido(QStringLiteral("Depósito São José"));
    first->setCidade(QStringLiteral("Florianópolis"));
    first->setDocumentos(std::move(documents));
    first->setIdSMPPonto((qint64(1) << 40) + 7);
    first->setIdTipoPontoSMP(3);
    first->setJanelaInicial(std::make_unique<XSDateTime>(QStringLiteral("2026-12-17T08:30:00")));
    first->setRaio(-1);
    first->setStatusPonto(2);
    auto second = std::make_unique<Mod::SMPPontoReprogramacaoModeloIntegracao>();
    second->setApelido(QStringLiteral("fim\r"));
    second->setStatusPonto(5);
    Mod::ArrayOfSMPPontoReprogramacaoModeloIntegracao pontos;
    pontos.append(std::move(first));
    pontos.append(std::move(second));

    // Level one.
    Mod::ReprogramaSMPModeloIntegracao reprogramacao;
    reprogramacao.setAnoSMP(32767); // the peer refuses a negative short of five digits (it counts the sign as a digit)
    reprogramacao.setNomeRota(QStringLiteral("Rota 101 – litoral"));
    reprogramacao.setNumeroSMP(2147483647);
    reprogramacao.setPontos(std::move(pontos));

    const apisul::ISMP service(registry, transport);
    const auto answer = service.ReprogramaSMP(42, &reprogramacao);
    EXPECT_EQ(transport.lastStatus(), 200);
    ASSERT_TRUE(answer);
    // Inherited from the first base.
    EXPECT_TRUE(answer->TransacaoOk());
    EXPECT_TRUE(answer->MensagensErro_Specified());
    EXPECT_EQ(answer->MensagensErro().size(), 0u);
    // Inherited from the second base.
    ASSERT_EQ(answer->MensagensAviso().size(), 1u);
    EXPECT_EQ(answer->MensagensAviso().at(0)->Mensagem(), QStringLiteral("[Rota 101 – litoral]"));
    ASSERT_EQ(answer->MensagensSucesso().size(), 2u);
    EXPECT_EQ(answer->MensagensSucesso().at(0)->Codigo(), 2);
    EXPECT_EQ(answer->MensagensSucesso().at(0)->Mensagem().toStdString(),
              "[Depósito São José] [Florianópolis] 1099511627783 3 2026-12-17T08:30:00 -1 "
              "([ NF-e 1 ]:1:123456789012.34([CT-e 35\r\n<anexo> & \"x\"]:2:0.01-) []:255:--)");
    EXPECT_EQ(answer->MensagensSucesso().at(1)->Codigo(), 5);
    EXPECT_EQ(answer->MensagensSucesso().at(1)->Mensagem().toStdString(), "[fim\r] - - - - - -");
    // Its own.
    EXPECT_EQ(answer->AnoSMP(), 32767);
    EXPECT_EQ(answer->NumeroSMP(), 2147483647);
    EXPECT_EQ(answer->IdSMP(), 9000000042LL);
}

} // namespace
