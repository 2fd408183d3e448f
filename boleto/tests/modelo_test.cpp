// The slip model: initial values, the bank code's normalisation, copies and ownership. These
// tests also run under AddressSanitizer and LeakSanitizer.
#include "boleto/boleto_error.h"
#include "boleto/codigo_barras.h"
#include "boleto/cobranca.h"
#include "boleto/registro_bancos.h"

#include "platform/format/tests/qstring_printer.h"

#include <gtest/gtest.h>

using namespace boleto;

namespace {

// Fills the slip, its payee, the correspondent bank data and the other parties with recognisable
// values, so that a property left out of a copy shows up as a mismatch. The guarantor gets bank
// 341 while the payee has 237, so parties swapped by a copy would show too.
TTitulo tituloCompleto()
{
    TTitulo t;
    t.NossoNumero = "123456";
    t.Carteira = "19";
    t.DataVencimento = TDateTime::fromDate(2026, 3, 15);
    t.ValorDocumento = Currency::parse("99.90");
    t.DataJuliana = "0435";
    t.ChaveASBACE = "chave";
    t.Instrucoes = QStringList{"Não receber após o vencimento", "Multa de 2%"};
    t.Cedente->IdentificacaoEmpresa = "EMP";
    t.Cedente->CodigoEmpresaBanco = "4321";
    t.Cedente->CodigoCedente = "7654321";
    TContaBancaria& conta = t.Cedente->ContaBancaria;
    conta.Banco.setCodigo("237");
    conta.CodigoAgencia = "1234";
    conta.NumeroConta = "7654321";
    conta.BancoCorrespondente = "229";
    conta.CodigoAgenciaCorrespondente = "12";
    conta.DigitoAgenciaCorrespondente = "3";
    conta.NumeroContaCorrespondente = "55";
    conta.DigitoContaCorrespondente = "6";
    conta.CIP = "130";
    conta.BoletoResponsabilidade = "S";
    conta.ImprimirDigitoBoleto = 1;
    conta.NossoNumeroRegraPadrao = 1;
    t.Sacado->Endereco->Cidade = "Vitória";
    t.SacadoAvalista->ContaBancaria->Banco.setCodigo("341");
    return t;
}

} // namespace

// These values apply whenever a caller leaves a property unset, so changing one changes the slips
// of callers that never mention it.
TEST(Modelo, NewSlipStartsWithItsDefaults)
{
    const TTitulo t;
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edRecibo);
    EXPECT_EQ(t.AceiteDocumento, TAceiteDocumento::adNao);
    EXPECT_EQ(t.EmissaoBoleto, TEmissaoBoleto::ebClienteEmite);
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, TImprimeComprovanteEntrega::aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, TImprimeFichaRegistro::tNao);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.LocalPagamento, QString::fromUtf8("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    // Day 0 is the value of a due date that was not set.
    EXPECT_EQ(t.DataVencimento.days(), 0.0);
    EXPECT_EQ(t.ValorDocumento, Currency());
    EXPECT_EQ(t.Cedente->TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_FALSE(t.Cedente->Cedente7posicoes);
    EXPECT_TRUE(t.Instrucoes.isEmpty());
    const TCobranca c;
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST(Modelo, BankCodeIsFittedToThreeDigits)
{
    struct Caso { const char* escrito; const char* guardado; const char* digito; };
    // Leading zeros are dropped and the rest is padded to three, so 37 becomes 037 and 000000341
    // becomes 341; nothing but zeros counts as no code. The digit is modulo 11 with weights 2, 3,
    // 4 from the right: 237 gives 14 + 9 + 8 = 31, remainder 9, digit 2. For 104 the sum is 12,
    // remainder 1, and the resulting 10 is written as 0.
    for (const Caso& c : {Caso{"237", "237", "2"}, {"37", "037", "0"}, {"000", "", ""}, {"0", "", ""}, {"", "", ""},
                          {"1", "001", "9"}, {"0341", "341", "7"}, {"000000341", "341", "7"}, {"104", "104", "0"}}) {
        TBanco banco;
        // Starts from another code, so an empty result proves that the old code and its digit were
        // cleared and not merely never set.
        banco.setCodigo("999");
        banco.setCodigo(QString::fromLatin1(c.escrito));
        EXPECT_EQ(banco.Codigo(), QString::fromLatin1(c.guardado)) << c.escrito;
        EXPECT_EQ(banco.Digito(), QString::fromLatin1(c.digito)) << c.escrito;
    }
}

// A code with more significant digits is another bank's, not this one's last three digits.
TEST(Modelo, BankCodeOfMoreThanThreeDigitsIsRefused)
{
    struct Caso { const char* escrito; const char* mensagem; };
    // 01234 still has four digits once its leading zero is gone. The message quotes the code as
    // written, zero included, but without the surrounding spaces.
    for (const Caso& c : {Caso{"1341", "O código de banco 1341 não cabe em três dígitos"},
                          Caso{"01234", "O código de banco 01234 não cabe em três dígitos"},
                          Caso{" 2370 ", "O código de banco 2370 não cabe em três dígitos"}}) {
        TBanco banco;
        banco.setCodigo("999");
        try {
            banco.setCodigo(QString::fromLatin1(c.escrito));
            ADD_FAILURE() << c.escrito << " was taken as " << banco.Codigo().toStdString();
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
        // A refused code must leave the earlier one in place, so the bank never ends up half
        // changed.
        EXPECT_EQ(banco.Codigo(), "999") << c.escrito;
    }
}

// A state or postal code longer than its field is held whole: cut, "15015-100" would be the
// postal code 1501510 with a hyphen. The files refuse what they cannot carry.
TEST(Modelo, EstadoAndCepKeepTheWholeText)
{
    TEndereco e;
    e.Estado = "ESP";
    e.CEP = "15015-100";
    EXPECT_EQ(e.Estado, "ESP");
    EXPECT_EQ(e.CEP, "15015-100");
}

// A copy carries everything the bank rules and the layouts read, so it makes the same barcode.
TEST(Modelo, AddCopiesEverySlipPropertyIntoTheList)
{
    registraClassesBancos();
    TTitulo original = tituloCompleto();
    TTituloList lista;
    // Add answers the index of the new entry, 0 in an empty list, and stores a copy, so the
    // caller's slip has a different address.
    ASSERT_EQ(lista.Add(original), 0);
    TTitulo& copia = lista[0];
    ASSERT_NE(&copia, &original);
    EXPECT_EQ(copia.DataJuliana, "0435");
    EXPECT_EQ(copia.ChaveASBACE, "chave");
    EXPECT_EQ(copia.Cedente->IdentificacaoEmpresa, "EMP");
    EXPECT_EQ(copia.Cedente->CodigoEmpresaBanco, "4321");
    const TContaBancaria& conta = copia.Cedente->ContaBancaria;
    EXPECT_EQ(conta.BancoCorrespondente, "229");
    EXPECT_EQ(conta.CodigoAgenciaCorrespondente, "12");
    EXPECT_EQ(conta.DigitoAgenciaCorrespondente, "3");
    EXPECT_EQ(conta.NumeroContaCorrespondente, "55");
    EXPECT_EQ(conta.DigitoContaCorrespondente, "6");
    EXPECT_EQ(conta.CIP, "130");
    EXPECT_EQ(conta.BoletoResponsabilidade, "S");
    EXPECT_EQ(conta.ImprimirDigitoBoleto, 1);
    EXPECT_EQ(conta.NossoNumeroRegraPadrao, 1);
    EXPECT_EQ(copia.Instrucoes, original.Instrucoes);
    EXPECT_EQ(copia.Sacado->Endereco->Cidade, QString::fromUtf8("Vitória"));
    EXPECT_EQ(copia.SacadoAvalista->ContaBancaria->Banco.Codigo(), "341");
    // Bank 237 builds its free field from agency, wallet, slip number and account, so equal
    // barcodes check those properties together through the real rule.
    EXPECT_EQ(copia.CodigoBarra().Codigo, original.CodigoBarra().Codigo);

    // Changes made to the original after Add must not reach the list, neither in the slip's own
    // fields nor in the nested bank account.
    original.NossoNumero = "999";
    original.Cedente->ContaBancaria->Banco.setCodigo("001");
    EXPECT_EQ(copia.NossoNumero, "123456");
    EXPECT_EQ(copia.Cedente->ContaBancaria->Banco.Codigo(), "237");
}

// Copying a slip is cheap because its parties are shared, and a party is duplicated only when one
// side writes to it. This test guards the rule that such a write never shows in the other slip.
TEST(Modelo, PartiesAreSharedUntilACopyChangesItsOwn)
{
    TTitulo original;
    original.Cedente->Nome = "Frigorifico";
    original.Cedente->ContaBancaria->NumeroConta = "111";
    original.Sacado->Endereco->Rua = "Rua Um";
    TTitulo copia = original;
    // Asks whether both slips still hold the same stored value, not just equal text; it has to
    // come before the first write, which separates them.
    EXPECT_TRUE(copia.Cedente.mesmoValor(original.Cedente));

    // The write goes through two shared levels, the payee and its account, and both must be
    // separated from the original before the number changes.
    copia.Cedente->ContaBancaria->NumeroConta = "222";
    copia.Sacado->Endereco->Rua = "Rua Dois";
    // Taking a writable reference must already separate the guarantor, since the later assignment
    // through it can no longer be noticed by the slip.
    TPessoa& avalista = copia.SacadoAvalista;
    avalista.Nome = "Avalista";
    EXPECT_EQ(original.Cedente->ContaBancaria->NumeroConta, "111");
    EXPECT_EQ(original.Sacado->Endereco->Rua, "Rua Um");
    EXPECT_TRUE(original.SacadoAvalista->Nome.isEmpty());
    // The name was never written in the copy; it is still there because separating a party takes
    // over its whole value.
    EXPECT_EQ(copia.Cedente->Nome, "Frigorifico");
    EXPECT_EQ(copia.Cedente->ContaBancaria->NumeroConta, "222");
    EXPECT_EQ(copia.SacadoAvalista->Nome, "Avalista");

    // The empty value every new slip starts from is never written through.
    const TTitulo novo;
    EXPECT_TRUE(novo.SacadoAvalista->Nome.isEmpty());
    EXPECT_TRUE(novo.Sacado->Endereco->Rua.isEmpty());
    EXPECT_TRUE(novo.Cedente->ContaBancaria->NumeroConta.isEmpty());
}

TEST(Modelo, AssignOfAPersonCopiesOnlyThePersonIntoAPayee)
{
    TCedente cedente;
    cedente.CodigoCedente = "123";
    TPessoa pessoa;
    pessoa.Nome = "Fulano";
    pessoa.ContaBancaria->Banco.setCodigo("104");
    // The qualified call runs the base version on a payee, so the fields of TPessoa are replaced
    // while CodigoCedente, which belongs to TCedente alone, survives.
    cedente.TPessoa::Assign(pessoa);
    EXPECT_EQ(cedente.Nome, "Fulano");
    EXPECT_EQ(cedente.ContaBancaria->Banco.Codigo(), "104");
    EXPECT_EQ(cedente.CodigoCedente, "123");
}

// Unlike Add, Insert and SetItem take over the object they are given, so pointers obtained before
// the call still refer to the slip inside the list.
TEST(TituloList, InsertAndSetItemTakeTheSlipItself)
{
    TTituloList lista;
    lista.Add(TTitulo());
    auto proprio = std::make_unique<TTitulo>();
    TTitulo* endereco = proprio.get();
    TTitulo& inserido = lista.Insert(0, std::move(proprio));
    EXPECT_EQ(&inserido, endereco);
    endereco->NossoNumero = "42";
    EXPECT_EQ(lista[0].NossoNumero, "42");
    EXPECT_EQ(lista.IndexOf(endereco), 0);

    // Created while the old slip is still alive, so the two cannot share an address and the
    // searches below are unambiguous.
    auto substituto = std::make_unique<TTitulo>();
    TTitulo* novo = substituto.get();
    lista.SetItem(0, std::move(substituto));
    // The replaced slip has left the list; endereco and inserido may be compared as addresses from
    // here on, but no longer dereferenced.
    EXPECT_EQ(lista.IndexOf(endereco), -1);
    EXPECT_EQ(lista.IndexOf(novo), 0);

    // Remove answers the index the slip had. A slip that is not in the list gives -1 and stays
    // with its owner, as fora does.
    EXPECT_EQ(lista.Remove(novo), 0);
    EXPECT_EQ(lista.Count(), 1);
    TTitulo fora;
    EXPECT_EQ(lista.Remove(&fora), -1);
    EXPECT_EQ(lista.IndexOf(nullptr), -1);
}

TEST(TituloList, BadIndexesRaiseInsteadOfTouchingMemory)
{
    TTituloList lista;
    lista.Add(TTitulo());
    // With one slip only index 0 can be read or replaced, while Insert also accepts 1, the
    // position after the end. Index 2 would leave a gap, and a null slip would break every later
    // access.
    EXPECT_THROW(lista.GetItem(1), BoletoError);
    EXPECT_THROW(lista.GetItem(-1), BoletoError);
    EXPECT_THROW(lista.SetItem(1, std::make_unique<TTitulo>()), BoletoError);
    EXPECT_THROW(lista.Insert(2, std::make_unique<TTitulo>()), BoletoError);
    EXPECT_THROW(lista.Insert(0, nullptr), BoletoError);
    EXPECT_EQ(lista.Count(), 1);
}

namespace {
// Adds nothing; only its type differs, which is all that FindInstanceOf looks at.
class TTituloEspecial : public TTitulo {};
}

TEST(TituloList, FindInstanceOfExactOrDescendant)
{
    TTituloList lista;
    lista.Add(TTitulo());
    // Insert keeps the object itself and with it the derived type, which a copy into a plain
    // TTitulo would lose.
    lista.Insert(1, std::make_unique<TTituloEspecial>());
    // The flag asks for the exact type, and the number is the index where the search starts. From
    // 1 an exact search for TTitulo misses the derived slip, while the wider one finds it.
    // Starting at Count() answers -1 instead of raising.
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(true, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(true, 1), -1);
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(false, 1), 1);
    EXPECT_EQ(lista.FindInstanceOf<TTituloEspecial>(true, 0), 1);
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(false, lista.Count()), -1);
}

// Uses each way a slip can leave the list: replaced, removed, cleared and destroyed together with
// its owner. Every pass adds one copy at the end and one slip at the front, hence 100.
TEST(Cobranca, ClearingAndDestroyingFreeEverySlip)
{
    auto cobranca = std::make_unique<TCobranca>();
    for (int i = 0; i < 50; ++i) {
        cobranca->Titulos.Add(tituloCompleto());
        cobranca->Titulos.Insert(0, std::make_unique<TTitulo>(tituloCompleto()));
    }
    EXPECT_EQ(cobranca->Titulos.Count(), 100);
    cobranca->Titulos.SetItem(5, std::make_unique<TTitulo>());
    cobranca->Titulos.Remove(&cobranca->Titulos[7]);
    cobranca->Titulos.Clear();
    EXPECT_EQ(cobranca->Titulos.Count(), 0);
    cobranca->Titulos.Add(tituloCompleto());
    cobranca.reset(); // the sanitizer build reports any slip left behind
}
