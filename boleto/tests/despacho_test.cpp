// Every message of the bank dispatch. This program registers rule classes of its own next to
// the 29 banks, so it runs apart from the registry tests.
#include "boleto/boleto_error.h"
#include "boleto/codigo_barras.h"
#include "boleto/cobranca.h"
#include "boleto/despacho.h"
#include "boleto/registro_bancos.h"

#include "platform/format/tests/qstring_printer.h"

#include <gtest/gtest.h>

using namespace boleto;

namespace {

// Goes up and down with each RegraDeTeste, so zero after a call proves that the dispatch kept no
// rule object, even when the operation threw.
int instanciasVivas = 0;

// A rule class that offers operations by the registry's say, counts its live instances and
// fails inside the check digit.
class RegraDeTeste : public RegraBanco {
public:
    RegraDeTeste() { ++instanciasVivas; }
    ~RegraDeTeste() override { --instanciasVivas; }
    QString GetNomeBanco() const override { return "Banco de teste"; }
    QString GetCampoLivreCodigoBarra(const TTitulo&) const override { return QString(25, u'1'); }
    // Throws something other than BoletoError, so a test can tell the rule's own failure from a
    // message raised by the dispatch.
    QString CalcularDigitoNossoNumero(const TTitulo&) const override { throw std::logic_error("falha da regra"); }
    void FormatarBoleto(const TTitulo&, TextosBoleto& textos) const override { textos.Carteira = "T"; }
    bool GerarRemessa(TCobranca&, QStringList& remessa) const override { remessa << "linha"; return true; }
    bool LerRetorno(TCobranca&, const arquivos::LinhasArquivo&) const override { return true; }
};

// Registers the test banks once and gives the tests two helpers, one that builds a collection for
// a bank and one that turns a raised error into its text.
class Despacho : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The registry is shared by the whole program,
    // so the 29 banks and both test classes stay visible to each test here.
    static void SetUpTestSuite()
    {
        registraClassesBancos();
        auto cria = [] { return std::make_unique<RegraDeTeste>(); };
        // Both codes use the same rule class, which overrides all six operations. Bank 998
        // declares none of them and 996 declares all, so any difference in behaviour comes from
        // the declared set and not from the overrides.
        registroBancos().registra("TBanco998", cria, {});
        registroBancos().registra("TBanco996", cria,
                                  {Operacao::GetNomeBanco, Operacao::CalcularDigitoNossoNumero,
                                   Operacao::GetCampoLivreCodigoBarra, Operacao::FormatarBoleto,
                                   Operacao::GerarRemessa, Operacao::LerRetorno});
    }

    // Add stores a copy of the slip, so the local one may go out of scope. The bank of this first
    // slip is what gerarRemessa works with.
    static TCobranca cobrancaDoBanco(const char* codigo)
    {
        TCobranca cobranca;
        TTitulo titulo;
        titulo.Cedente->ContaBancaria->Banco.setCodigo(QString::fromLatin1(codigo));
        cobranca.Titulos.Add(titulo);
        return cobranca;
    }

    // Only BoletoError is caught; any other exception leaves the helper and fails the test. The
    // text returned when nothing was raised equals none of the expected messages.
    static QString mensagem(const std::function<void()>& acao)
    {
        try {
            acao();
        } catch (const BoletoError& erro) {
            return erro.message();
        }
        return "(nenhum erro)";
    }
};

} // namespace

TEST_F(Despacho, AMissingClassGivesEachPlacesFirstMessage)
{
    TBanco banco;
    // The code is padded before the lookup, so 41 appears as 041 in the message.
    banco.setCodigo("41");
    EXPECT_EQ(mensagem([&] { banco.Nome(); }), QString::fromUtf8("O banco 041 não está disponível"));
    TTitulo titulo;
    titulo.Cedente->ContaBancaria->Banco.setCodigo("997");
    EXPECT_EQ(mensagem([&] { titulo.CalcularDigitoNossoNumero(); }),
              QString::fromUtf8("Os boletos para o banco 997 não estão disponíveis"));
    EXPECT_EQ(mensagem([&] { titulo.CodigoBarra(); }),
              QString::fromUtf8("Os boletos para o banco 997 não estão disponíveis"));
    TCobranca cobranca = cobrancaDoBanco("997");
    QStringList linhas;
    EXPECT_EQ(mensagem([&] { gerarRemessa(cobranca, linhas); }),
              QString::fromUtf8("Processamento de arquivos remessa / retorno para o banco 997 não está disponível"));
    // The bank is taken from the second argument, not from the slips: the collection holds 997
    // while the message names 99X. Reading a return file also adds the line position, which
    // writing a remittance does not.
    EXPECT_EQ(mensagem([&] { lerRetorno(cobranca, "99X", {}); }),
              QString::fromUtf8("Processamento de arquivos remessa / retorno para o banco 99X não está disponível "
                                "(arquivo retorno, linha 1)"));
    // An empty code is fitted to 000, which no class serves.
    TTitulo semBanco;
    EXPECT_EQ(mensagem([&] { semBanco.CodigoBarra(); }),
              QString::fromUtf8("Os boletos para o banco 000 não estão disponíveis"));
    // Without a first slip there is no bank to read, and the code falls back to 000 instead of an
    // element being fetched from an empty list.
    TCobranca vazia;
    EXPECT_EQ(mensagem([&] { gerarRemessa(vazia, linhas); }),
              QString::fromUtf8("Processamento de arquivos remessa / retorno para o banco 000 não está disponível"));
    EXPECT_EQ(instanciasVivas, 0);
}

TEST_F(Despacho, AMissingOperationGivesEachPlacesSecondMessage)
{
    TBanco banco;
    banco.setCodigo("998");
    EXPECT_EQ(mensagem([&] { banco.Nome(); }), QString::fromUtf8("O nome do banco 998 não está disponível"));
    TTitulo titulo;
    titulo.Cedente->ContaBancaria->Banco.setCodigo("998");
    EXPECT_EQ(mensagem([&] { titulo.CalcularDigitoNossoNumero(); }),
              QString::fromUtf8("O cálculo do dígito do nosso número para o banco 998 não está disponível"));
    // The same call gave the "boletos" message for 997. Here the class is found and only the
    // operation is missing, so the text names the barcode.
    EXPECT_EQ(mensagem([&] { titulo.CodigoBarra(); }),
              QString::fromUtf8("A geração de código de barras para títulos do banco 998 não está disponível"));
    TCobranca cobranca = cobrancaDoBanco("998");
    QStringList linhas;
    EXPECT_EQ(mensagem([&] { gerarRemessa(cobranca, linhas); }),
              QString::fromUtf8("A geração de arquivo remessa para o banco 998 não está disponível"));
    EXPECT_EQ(mensagem([&] { lerRetorno(cobranca, "998", {}); }),
              QString::fromUtf8("O processamento de arquivo retorno do banco 998 não está disponível (arquivo retorno, linha 1)"));
    // A refused remittance must leave the caller's list as it was, or a partial file could be
    // written from it.
    EXPECT_TRUE(linhas.isEmpty());
    // The layouts' texts are left alone, without an error.
    TextosBoleto textos;
    textos.Carteira = "antes";
    EXPECT_FALSE(formatarBoleto(titulo, textos));
    EXPECT_EQ(textos.Carteira, "antes");
    EXPECT_EQ(instanciasVivas, 0);
}

TEST_F(Despacho, AnOperationsOwnFailureReachesTheCallerAndTheRuleIsFreed)
{
    TTitulo titulo;
    titulo.Cedente->ContaBancaria->Banco.setCodigo("996");
    // The exception arrives with its own type, not wrapped in a BoletoError, and unwinding has to
    // destroy the rule on the way, which the count on the next line confirms.
    EXPECT_THROW(titulo.CalcularDigitoNossoNumero(), std::logic_error);
    EXPECT_EQ(instanciasVivas, 0);
    TextosBoleto textos;
    EXPECT_TRUE(formatarBoleto(titulo, textos));
    EXPECT_EQ(textos.Carteira, "T");
    TCobranca cobranca = cobrancaDoBanco("996");
    QStringList linhas;
    EXPECT_TRUE(gerarRemessa(cobranca, linhas));
    // Exactly the one line the rule appended: the dispatch adds nothing of its own.
    EXPECT_EQ(linhas, QStringList{"linha"});
    EXPECT_EQ(instanciasVivas, 0);
}

TEST_F(Despacho, OnlyTheFirstSlipsBankWritesTheRemittance)
{
    TCobranca cobranca = cobrancaDoBanco("996");
    TTitulo outro;
    // No class serves 997, so a lookup of the second slip's bank would raise. Success shows that
    // only the first slip is consulted.
    outro.Cedente->ContaBancaria->Banco.setCodigo("997");
    cobranca.Titulos.Add(outro);
    QStringList linhas;
    EXPECT_TRUE(gerarRemessa(cobranca, linhas));
}

TEST_F(Despacho, UnsupportedFileOperationsRaiseOrAnswerFalse)
{
    // Filled beforehand so that both clearing and appending would show in the later comparisons.
    QStringList linhas{"dada"};
    TCobranca bradesco = cobrancaDoBanco("237");
    // Bank 237 declines by answering false, without an exception. Callers therefore have to check
    // the result as well as catch BoletoError, which banks 033, 347 and 604 raise.
    EXPECT_FALSE(gerarRemessa(bradesco, linhas));
    EXPECT_FALSE(lerRetorno(bradesco, "237", linhas));
    EXPECT_EQ(linhas, QStringList{"dada"});

    TCobranca santander = cobrancaDoBanco("033");
    EXPECT_EQ(mensagem([&] { gerarRemessa(santander, linhas); }),
              QString::fromUtf8("Geração de arquivo remessa não está disponível para o banco 033 - Santander"));
    EXPECT_EQ(mensagem([&] { lerRetorno(santander, "033", linhas); }),
              QString::fromUtf8("Processamento de arquivo retorno não está disponível para o banco 033 - Santander "
                                "(arquivo retorno, linha 1)"));
    TCobranca sudameris = cobrancaDoBanco("347");
    EXPECT_EQ(mensagem([&] { lerRetorno(sudameris, "347", linhas); }),
              QString::fromUtf8("Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS "
                                "(arquivo retorno, linha 1)"));
    // The collection still belongs to 347, yet the message names 604, since the code passed in
    // selects the rule.
    EXPECT_EQ(mensagem([&] { lerRetorno(sudameris, "604", linhas); }),
              QString::fromUtf8("Processamento de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO "
                                "BRASIL (arquivo retorno, linha 1)"));
    EXPECT_EQ(linhas, QStringList{"dada"});
}
