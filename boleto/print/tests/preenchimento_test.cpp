// The fill rules of the four slip layouts, checked on the layouts' named components.
#include "boleto/boleto_error.h"
#include "boleto/codigo_barras.h"
#include "boleto/demo/boletos_demo.h"
#include "boleto/print/layout_boleto.h"
#include "boleto/print/preenchimento.h"
#include "boleto/registro_bancos.h"
#include "boleto/relogio.h"
#include "platform/format/conversion_error.h"
#include "platform/format/tests/qstring_printer.h"
#include "platform/report/components.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace boleto;
using namespace boleto::impressao;

// The demo slip of `banco`, with a payee address, payer data and no optional parts.
TTitulo slip(const char* banco, const std::function<void(TTitulo&)>& prepara = {})
{
    // Called for each slip, so a test can run alone or in any order without relying on another to
    // have registered the banks.
    registraClassesBancos();
    for (TTitulo& t : demo::titulosDemo())
        if (t.Cedente->ContaBancaria->Banco.Codigo() == QLatin1String(banco)) {
            // Written in mixed case so that a test can see the fill turn it into capitals.
            t.LocalPagamento = QStringLiteral("Pagável em qualquer banco");
            // Makes the payer's number print with the "CPF: " prefix and mask.
            t.Sacado->TipoInscricao = TTipoInscricao::tiPessoaFisica;
            t.Sacado->Endereco->Rua = QStringLiteral("Rua A");
            t.Sacado->Endereco->Numero = QStringLiteral("10");
            // Bare digits, so the hyphen seen in 79800-010 comes from the fill.
            t.Sacado->Endereco->CEP = QStringLiteral("79800010");
            t.Sacado->Endereco->Cidade = QStringLiteral("Dourados");
            t.Sacado->Endereco->Estado = QStringLiteral("MS");
            // A set date keeps the clock out of the result; the fill turns to the clock when this
            // field is empty.
            t.DataProcessamento = TDateTime::fromDate(2026, 2, 14);
            // Runs last, so a test can override any value set above. The default, an empty
            // function, is skipped.
            if (prepara)
                prepara(t);
            return t;
        }
    // Records the failure without stopping the test, so a default slip still has to be returned.
    ADD_FAILURE() << "no demo slip of bank " << banco;
    return {};
}

// The slip filled into the layout its bank takes.
struct Preenchido {
    // escolheLayout reads the member t, not the parameter, which has been moved from by then. An
    // error of the fill leaves through this constructor, so the tests that expect one call
    // PreencherBoleto themselves.
    explicit Preenchido(TTitulo titulo) : t(std::move(titulo)), layout(criaLayout(escolheLayout(t))) { preenche(t, *layout); }
    QString operator()(const QString& nome) const { return layout->texto(nome); }
    QString operator()(const char* nome) const { return layout->texto(QLatin1String(nome)); }
    bool visivel(const char* nome) const { return layout->componente(QLatin1String(nome)).visible; }
    double fonte(const char* nome) const { return layout->rotulo(QLatin1String(nome)).font.pointSize; }
    // Must stay declared before layout, whose initializer reads it. It holds the slip after the
    // fill, so tests can also read what the fill wrote into it, such as ChaveASBACE.
    TTitulo t;
    std::unique_ptr<LayoutBoleto> layout;
};

// Endings that tell apart the copies of a field in the slip's parts, as in txtNomeCedente,
// txtNomeCedente2 and txtNomeCedente3. The delivery receipt is not among them: its names end in
// "Entrega".
const char* const kFaces[] = {"", "2", "3"};

TEST(EscolhaDoLayout, PorBancoERegistro)
{
    // Bank 399 leaves the general layout just when CobrancaRegistrada is 0; both 1 and 2 count as
    // registered. The 0 alone is not enough, since 237 keeps the general layout with it. "21"
    // shows that the code is recognised without its leading zero.
    struct Caso {
        const char* banco;
        int registrada;
        TipoLayout esperado;
    } casos[] = {{"399", 0, TipoLayout::TBoletoSemRegistro}, {"399", 1, TipoLayout::TBoleto}, {"399", 2, TipoLayout::TBoleto},
                 {"104", 0, TipoLayout::TBoleto104},         {"21", 1, TipoLayout::TBoleto021},  {"237", 0, TipoLayout::TBoleto},
                 {"341", 1, TipoLayout::TBoleto}};
    for (const Caso& c : casos) {
        // A bare slip will do: the choice is made before any fill, from the bank code and
        // CobrancaRegistrada set below.
        TTitulo t;
        t.Cedente->ContaBancaria->Banco.setCodigo(QLatin1String(c.banco));
        t.CobrancaRegistrada = c.registrada;
        EXPECT_EQ(escolheLayout(t), c.esperado) << c.banco << '/' << c.registrada;
    }
}

TEST(PreencherBoleto, CodigoDoBancoComSeuProprioDigito)
{
    // Gives a function that sets the correspondent bank on a slip. It keeps the pointer, not a
    // copy of the text, which is enough for the literals used here.
    auto correspondente = [](const char* codigo) { return [codigo](TTitulo& t) { t.Cedente->ContaBancaria->BancoCorrespondente = QLatin1String(codigo); }; };
    // The two rows of 237 set a correspondent and still expect 237-2: the printed code and digit
    // belong to the slip's own bank. The digit is text and may be a letter, as in 748-X.
    struct Caso {
        const char* banco;
        std::function<void(TTitulo&)> prepara;
        const char* codigo;
    } casos[] = {{"237", correspondente("229"), "237-2"}, {"237", correspondente("707"), "237-2"},
                 {"748", {}, "748-X"},                    {"329", {}, "329-8"},
                 {"094", {}, "094-9"},                    {"341", {}, "341-7"}};
    for (const Caso& c : casos) {
        Preenchido p(slip(c.banco, [&](TTitulo& t) {
            // Both optional parts are switched on so that all four bands carry the code; a part
            // that is not printed may stay unfilled, as the delivery receipt does in
            // PartesOpcionaisEOndeComecaACompensacao.
            t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
            t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
            if (c.prepara)
                c.prepara(t);
        }));
        // The empty ending is the payer's receipt, so the names run from txtCodigoBancoEntrega
        // through txtCodigoBanco to txtCodigoBanco3.
        for (const char* banda : {"Entrega", "", "2", "3"})
            EXPECT_EQ(p(QStringLiteral("txtCodigoBanco") + QLatin1String(banda)), QLatin1String(c.codigo)) << c.banco << banda;
    }
}

TEST(PreencherBoleto, LogoNomeDoBancoELocalDePagamento)
{
    {
        Preenchido p(slip("748"));
        // A bank with a logo shows the image and leaves the name's text empty. Visibility and
        // picture are checked apart, because a visible image without a picture would print
        // nothing.
        EXPECT_TRUE(p.visivel("imgNomeBancoSicredi3"));
        EXPECT_FALSE(p.layout->imagem(QStringLiteral("imgNomeBancoSicredi3")).image.isNull());
        EXPECT_FALSE(p.visivel("imgNomeBancoItau3"));
        EXPECT_EQ(p("txtNomeBanco3"), QString());
        EXPECT_EQ(p("lblLocalPagamento3"), QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência )"));
        EXPECT_EQ(p("txtLocalPagamento"), QStringLiteral("PAGÁVEL EM QUALQUER BANCO"));
    }
    {
        // Here the image and the bank's name both appear, unlike the banks above and below, whose
        // logo replaces the text.
        Preenchido p(slip("399"));
        EXPECT_TRUE(p.visivel("imgNomeBanco03"));
        EXPECT_FALSE(p("txtNomeBanco3").isEmpty());
        EXPECT_EQ(p("lblLocalPagamento"), QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
        EXPECT_EQ(p("txtEspecieMoeda3"), QStringLiteral("REAL"));
        EXPECT_EQ(p("txtEspecieDocumento3"), QStringLiteral("PD"));
        // Repeats the Nosso Número in this layout; the slip without registration leaves the field
        // empty.
        EXPECT_EQ(p("txtCodigoBaixa3"), p("txtNossoNumero3"));
    }
    {
        // Every printed part shows the logo, the registration form included.
        Preenchido p(slip("033", [](TTitulo& t) {
            t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
            t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
        }));
        // The images of the registration form would prove nothing if that part did not print, so
        // the block stops here in that case.
        ASSERT_TRUE(p.layout->QRFichaRegistro().visible);
        for (const char* imagem : {"imgNomeBancoEntregaSantander", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}) {
            EXPECT_TRUE(p.visivel(imagem)) << imagem;
            EXPECT_FALSE(p.layout->imagem(QLatin1String(imagem)).image.isNull()) << imagem;
        }
        // The images of the different banks are separate components, so the other bank's must be
        // hidden in each part.
        for (const char* outra : {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"})
            EXPECT_FALSE(p.visivel(outra)) << outra;
        EXPECT_EQ(p("txtNomeBanco"), QString());
        EXPECT_EQ(p("txtNomeBanco2"), QString());
        // The size is set even though the text is empty. It depends on the bank: 15 here, 8 for
        // 004 and 10 for 001.
        EXPECT_EQ(p.fonte("txtNomeBanco"), 15);
        EXPECT_EQ(p.fonte("txtNomeBanco2"), 15);
        EXPECT_EQ(p("txtCarteira3"), QStringLiteral("RCR"));
    }
    {
        Preenchido p(slip("004"));
        EXPECT_EQ(p.fonte("txtNomeBanco3"), 8);
        // Without a logo of its own in the layout the bank is named in text, and the same text
        // goes into the payment caption checked next.
        EXPECT_EQ(p("txtNomeBanco3"), p.t.Cedente->ContaBancaria->Banco.Nome());
        EXPECT_EQ(p("lblLocalPagamento3"),
                  QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + p("txtNomeBanco3") + u')');
    }
    {
        Preenchido p(slip("001"));
        EXPECT_EQ(p.fonte("txtNomeBanco3"), 10);
        // For this bank the caption stays bare, with no advice on where to pay, and the place of
        // payment itself prints in size 7.
        EXPECT_EQ(p("lblLocalPagamento3"), QStringLiteral("Local de Pagamento"));
        EXPECT_EQ(p.fonte("txtLocalPagamento3"), 7);
    }
    {
        Preenchido p(slip("341"));
        // A sentence of the bank's own takes the place of the general one.
        EXPECT_EQ(p("lblLocalPagamento"), QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"));
        EXPECT_TRUE(p.visivel("imgNomeBancoItau"));
    }
}

TEST(PreencherBoleto, ItauSemRegistroEsvaziaCarteiraEValores)
{
    // The amounts are set to something other than zero, so the empty fields below can come from
    // the missing registration and not from a zero value.
    Preenchido p(slip("341", [](TTitulo& t) {
        t.CobrancaRegistrada = 0;
        t.ValorCobrado = Currency::parse(QStringLiteral("10"));
        t.DescontoAbatimento = Currency::parse(QStringLiteral("2"));
    }));
    // The captions of the deductions and additions are emptied too, not just the values.
    for (const char* nome : {"txtCarteira3", "txtValorDescontoAbatimento3", "txtValorCobrado3", "txtValorMoraMultaB3",
                             "lblOutrasDeducoes3", "lblOutrosAcrescimos3"})
        EXPECT_EQ(p(nome), QString()) << nome;

    // The same bank with the demo slip's own registration, to show that the fields above are
    // emptied by CobrancaRegistrada and not by the bank.
    Preenchido registrado(slip("341", [](TTitulo& t) {
        t.ValorCobrado = Currency::parse(QStringLiteral("10"));
        // One cent is the smallest amount above zero; it must print as 0,01 and not be taken for
        // an empty value.
        t.DescontoAbatimento = Currency::fromCents(1);
    }));
    EXPECT_EQ(registrado("txtValorCobrado3"), QStringLiteral("10,00"));
    EXPECT_EQ(registrado("txtValorDescontoAbatimento3"), QStringLiteral("0,01"));
    // No such amount is set here, and the field stays blank instead of showing 0,00.
    EXPECT_EQ(registrado("txtValorMoraMultaB3"), QString());
    EXPECT_EQ(registrado("lblOutrasDeducoes3"), QStringLiteral("(-) Outras Deduções"));
}

TEST(PreencherBoleto, CorrespondentesDoBanco237)
{
    // Correspondent 707 adds its name to the payee's after " / ", in the delivery receipt as well
    // as in the compensation part, and leaves the payment caption bare.
    Preenchido daycoval(slip("237", [](TTitulo& t) {
        t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("707");
        t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    }));
    EXPECT_EQ(daycoval("txtNomeCedenteEntrega"), QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDA / BANCO DAYCOVAL S.A"));
    EXPECT_EQ(daycoval("txtNomeCedente3"), QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDA / BANCO DAYCOVAL S.A"));
    EXPECT_EQ(daycoval("lblLocalPagamento3"), QStringLiteral("Local de Pagamento"));

    // Correspondent 637 adds the payee's CNPJ instead, six blanks after the name. The delivery
    // receipt keeps the name alone.
    Preenchido comCnpj(slip("237", [](TTitulo& t) {
        t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("637");
        t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    }));
    EXPECT_EQ(comCnpj("txtNomeCedente"), QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDA      CNPJ: 12345678000195"));
    EXPECT_EQ(comCnpj("txtNomeCedenteEntrega"), QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDA"));

    // The fiduciary lines close the instructions even without the standard lines.
    Preenchido fiduciario(slip("237", [](TTitulo& t) {
        t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("320");
        // Differs from the payee's usual demo name, which shows that the fiduciary lines are built
        // from RazaoSocial.
        t.Cedente->RazaoSocial = QStringLiteral("Frigo SA");
        t.Cedente->Endereco->Rua = QStringLiteral("Rua B");
        t.Cedente->Endereco->Numero = QStringLiteral("5");
        t.Cedente->Endereco->CEP = QStringLiteral("79800000");
        t.Cedente->Endereco->Bairro = QStringLiteral("Centro");
        t.Cedente->Endereco->Cidade = QStringLiteral("Dourados");
        t.Cedente->Endereco->Estado = QStringLiteral("MS");
        t.Instrucoes << QStringLiteral("Própria");
    }));
    // The slip's own line comes first, then the notice, then the name with the CNPJ, then the
    // address. The CEP appears here as it was typed, 79800000, while the payer's address prints it
    // with a hyphen.
    EXPECT_EQ(fiduciario("txtInstrucoes3"), QStringLiteral("Própria\nTitulo cedido fiduciariamente, não pagar diretamente a Frigo SA\n"
                                                           "Frigo SA CNPJ: 12345678000195\nRua B, 5 - 79800000 Centro Dourados MS"));
}

TEST(PreencherBoleto, InstrucoesPadraoEProprias)
{
    // The standard lines are asked for, but this slip has no protest date, discount, allowance or
    // interest to state. Each line is left out when its value is missing, so just the slip's own
    // remains.
    Preenchido zeros(slip("237", [](TTitulo& t) {
        t.GeraObsevacaoPadraoVariaveis = 1;
        t.Instrucoes << QStringLiteral("Só esta");
    }));
    EXPECT_EQ(zeros("txtInstrucoes"), QStringLiteral("Só esta"));

    // Gives a value to each of the four standard lines and adds one line of the slip's own. It is
    // used for two banks, so that the order of the lines is the one difference between them.
    auto todas = [](TTitulo& t) {
        t.GeraObsevacaoPadraoVariaveis = 1;
        t.DataProtesto = TDateTime::fromDate(2026, 4, 1);
        t.ValorAbatimento = Currency::parse(QStringLiteral("5"));
        // Above a thousand, to show the point between the thousands: 1234.5 prints as 1.234,50.
        t.ValorDesconto = Currency::parse(QStringLiteral("1234.5"));
        t.DataDesconto = TDateTime::fromDate(2026, 3, 10);
        t.ValorMoraJuros = Currency::parse(QStringLiteral("0.41"));
        t.Instrucoes << QStringLiteral("Própria");
    };
    // The order is fixed: protest, allowance, discount, interest. The discount uses its own date,
    // 10/03/2026; the allowance has none set here and takes 15/03/2026 from the demo slip.
    const QStringList esperadas{QStringLiteral("Protestar em 01/04/2026"),
                                QStringLiteral("Conceder abatimento de R$ 5,00 para pagamento até 15/03/2026"),
                                QStringLiteral("Conceder desconto de R$ 1.234,50 para pagamento até 10/03/2026"),
                                QStringLiteral("Cobrar juros de R$ 0,41 por dia de atraso")};
    Preenchido geral(slip("237", todas));
    EXPECT_EQ(geral("txtInstrucoes"), (esperadas + QStringList{QStringLiteral("Própria")}).join(u'\n'));
    // Bank 329 puts the slip's own lines first.
    Preenchido qi(slip("329", todas));
    EXPECT_EQ(qi("txtInstrucoes"), (QStringList{QStringLiteral("Própria")} + esperadas).join(u'\n'));
}

TEST(PreencherBoleto, NossoNumeroComOuSemDigitoEErros)
{
    Preenchido sem(slip("237"));
    EXPECT_EQ(sem("txtNossoNumero3"), QStringLiteral("19/00000123456-1")); // the bank's own text
    // With ImprimirDigitoBoleto at 0 the number goes out without the hyphen and the digit after
    // it.
    Preenchido com(slip("356", [](TTitulo& t) { t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 0; }));
    EXPECT_FALSE(com("txtNossoNumero3").contains(u'-'));

    // Blank and zero are refused alike, however many zeros are written.
    for (const char* invalido : {"", "0", "000"}) {
        TTitulo t = slip("237", [&](TTitulo& s) { s.NossoNumero = QLatin1String(invalido); });
        auto layout = criaLayout(TipoLayout::TBoleto);
        // Caught by hand because the text matters as well as the type: it must quote the number
        // just as the slip has it, so "000" is not shortened to "0". ADD_FAILURE covers the case
        // where nothing is thrown.
        try {
            PreencherBoleto(t, *layout);
            ADD_FAILURE() << "no error for " << invalido;
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nosso Número em branco ou Inválido (") + QLatin1String(invalido) + QStringLiteral(")!"));
        }
    }
    // A number with a letter fails in the conversion, so the error is a ConversionError that
    // passes through the fill and not the BoletoError of a blank number.
    TTitulo letras = slip("237", [](TTitulo& s) { s.NossoNumero = QStringLiteral("12A"); });
    auto layout = criaLayout(TipoLayout::TBoleto);
    EXPECT_THROW(PreencherBoleto(letras, *layout), platform::fmt::ConversionError);

    // The slip is valid except for a bank code that has no class registered, so the error can come
    // just from that.
    TTitulo semClasse = slip("237", [](TTitulo& s) { s.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("998")); });
    try {
        PreencherBoleto(semClasse, *layout);
        ADD_FAILURE() << "no error for a bank without rules";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O banco 998 não está disponível"));
    }
}

TEST(PreencherBoleto, PagadorAvalistaEDataDeProcessamento)
{
    // The guarantor is a person here and a company in the next slip, to see both masks.
    Preenchido p(slip("237", [](TTitulo& t) {
        t.SacadoAvalista->Nome = QStringLiteral("Avalista da Silva");
        t.SacadoAvalista->TipoInscricao = TTipoInscricao::tiPessoaFisica;
        t.SacadoAvalista->NumeroCPFCGC = QStringLiteral("12345678909");
        t.Sacado->Endereco->Complemento = QStringLiteral("fundos");
        t.Sacado->Endereco->Bairro = QStringLiteral("Centro");
    }));
    EXPECT_EQ(p("txtSacadoCPFCGC3"), QStringLiteral("CPF: 123.456.789-09"));
    // Street and number are joined by a comma and the complement follows after three blanks.
    // Whatever case they were typed in, the parts print in capitals.
    EXPECT_EQ(p("txtSacadoRuaNumeroComplemento3"), QStringLiteral("RUA A, 10   FUNDOS"));
    // CEP, district, city and state are joined by four blanks. The blanks stay when a part is
    // missing, as the cases below show.
    EXPECT_EQ(p("txtSacadoCEPBairroCidadeEstado3"), QStringLiteral("79800-010    CENTRO    DOURADOS    MS"));
    EXPECT_EQ(p("txtSacadoAvalistaNome3"), QStringLiteral("AVALISTA DA SILVA"));
    EXPECT_EQ(p("txtSacadoAvalistaCPFCGC"), QStringLiteral("CPF: 123.456.789-09"));
    EXPECT_EQ(p("txtDataProcessamento3"), QStringLiteral("14/02/2026"));

    Preenchido empresa(slip("237", [](TTitulo& t) {
        t.SacadoAvalista->Nome = QStringLiteral("Garantidora");
        t.SacadoAvalista->TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        t.SacadoAvalista->NumeroCPFCGC = QStringLiteral("12345678000195");
        // For any other kind of registration the number prints as written, with neither prefix nor
        // mask.
        t.Sacado->TipoInscricao = TTipoInscricao::tiOutro;
        t.Sacado->NumeroCPFCGC = QStringLiteral("X-1");
    }));
    EXPECT_EQ(empresa("txtSacadoAvalistaCPFCGC3"), QStringLiteral("CNPJ: 12.345.678/0001-95"));
    EXPECT_EQ(empresa("txtSacadoCPFCGC"), QStringLiteral("X-1"));

    // A postal code written with its hyphen or dots shows its eight digits under the mask, the
    // digits the remittance sends.
    for (const char* cep : {"79800-010", "79.800-010", " 79800 010 ", "\t79800-010\r\n"}) {
        Preenchido escrito(slip("237", [&](TTitulo& t) { t.Sacado->Endereco->CEP = QLatin1String(cep); }));
        // The slip has no district, so its two separators meet: four and four blanks make the
        // eight before the city.
        EXPECT_EQ(escrito("txtSacadoCEPBairroCidadeEstado"), QStringLiteral("79800-010        DOURADOS    MS")) << cep;
    }
    // No CEP prints nothing in its place, in both bands that show the payer, and the slip of
    // bank 104 alike.
    for (const char* banco : {"237", "104"})
        for (const char* cep : {"", "     -   "}) {
            // A CEP made of blanks and a hyphen has no digits and counts as missing, not as one
            // with too few. What remains is the two separators, eight blanks, then city and state.
            Preenchido semCep(slip(banco, [&](TTitulo& t) { t.Sacado->Endereco->CEP = QLatin1String(cep); }));
            for (const char* face : {"", "3"})
                EXPECT_EQ(semCep(QStringLiteral("txtSacadoCEPBairroCidadeEstado") + QLatin1String(face)),
                          QStringLiteral("        DOURADOS    MS"))
                    << banco << " \"" << cep << "\" " << face;
        }
    // A CEP the remittance refuses is refused here too, naming the slip and the field: "1501510"
    // would print as 15015-10, another CEP than the payer's.
    struct Recusado {
        // The value as typed and the end of the message it must cause, which goes in at %4.
        const char* cep;
        const char* motivo;
    };
    // The third value has the letter O where a zero belongs. Its message names that character
    // instead of counting seven digits, so the check of the characters decides before the count.
    for (const Recusado& r : {Recusado{"1501510", "tem 7 dígitos, e um CEP tem 8"},
                              Recusado{"150151000", "tem 9 dígitos, e um CEP tem 8"},
                              Recusado{"79800-O10", "tem o caractere \"O\", e um CEP leva 8 dígitos"}}) {
        // The slip is built outside the try, so an error in preparing it is not mistaken for a
        // refusal by the fill. fromUtf8 is used, here and for the reason, as the accents of the
        // source text would be garbled if read as Latin-1.
        TTitulo t = slip("237", [&](TTitulo& t) { t.Sacado->Endereco->CEP = QString::fromUtf8(r.cep); });
        auto layout = criaLayout(escolheLayout(t));
        try {
            PreencherBoleto(t, *layout);
            ADD_FAILURE() << "no error for the CEP " << r.cep;
        } catch (const BoletoError& e) {
            // The four values go in through one call of arg, so a percent sign inside one of them
            // is not taken for a place to fill. The CEP is quoted as typed.
            EXPECT_EQ(e.message(), QStringLiteral("Título com Nosso número %1 / Seu número %2: CEP do sacado (%3) %4")
                                       .arg(t.NossoNumero, t.SeuNumero, QString::fromUtf8(r.cep), QString::fromUtf8(r.motivo)));
        }
    }

    // Holds the clock still for the slip below. The empty DataProcessamento is filled from it, and
    // the time of day, 19:49:42, does not reach the printed text.
    const RelogioFixo relogio(TDateTime::fromDate(2026, 12, 14, 19, 49, 42));
    Preenchido semData(slip("237", [](TTitulo& t) { t.DataProcessamento = TDateTime(); }));
    EXPECT_EQ(semData("txtDataProcessamento"), QStringLiteral("14/12/2026"));
    // Without a guarantor the caption goes as well as the name, so no empty heading is printed.
    EXPECT_EQ(semData("lblSacadoAvalista3"), QString());
    EXPECT_EQ(semData("txtSacadoAvalistaNome3"), QString());
}

TEST(PreencherBoleto, LinhaDigitavelDoReciboEEnderecoDoBeneficiario)
{
    // The option is text, not a number: "1" asks for the digitable line on the payer's receipt.
    Preenchido com(slip("237", [](TTitulo& t) {
        t.Cedente->LinhaDigitavelRecibPagador = QStringLiteral("1");
        t.Cedente->EnderecoCedente = QStringLiteral("Rua do Frigorífico, 1");
    }));
    // Taken from the slip after the fill, so it reflects whatever the fill left in its fields.
    const QString linha = com.t.CodigoBarra().LinhaDigitavel();
    EXPECT_EQ(com("txtLinhaDigitavel"), linha);
    EXPECT_TRUE(com.visivel("txtLinhaDigitavel"));
    // The receipt has two headings and shows one: lblReciboPagador when the digitable line prints,
    // lblReciboSacado when it does not.
    EXPECT_FALSE(com.visivel("lblReciboSacado"));
    EXPECT_EQ(com("lblReciboPagador"), QStringLiteral("Recibo Pagador"));
    EXPECT_EQ(com("txtLinhaDigitavel3"), linha);
    EXPECT_FALSE(com.layout->imagem(QStringLiteral("imgCodigoBarras3")).image.isNull());
    EXPECT_TRUE(com.visivel("txtEnderecoCedente3"));
    EXPECT_EQ(com("txtEnderecoCedente3"), QStringLiteral("Rua do Frigorífico, 1"));
    // Showing the address goes with another place for the payee's name: 48, 63 in the compensation
    // part here, against 8, 71 on the receipt of the slip without an address. The figures are the
    // arguments of mm(), which gives the unit of the label's rectangle.
    EXPECT_NEAR(com.layout->rotulo(QStringLiteral("txtNomeCedente3")).rect.left(), mm(48), 1e-9);
    EXPECT_NEAR(com.layout->rotulo(QStringLiteral("txtNomeCedente3")).rect.top(), mm(63), 1e-9);

    Preenchido sem(slip("237"));
    EXPECT_EQ(sem("txtLinhaDigitavel"), QString());
    EXPECT_FALSE(sem.visivel("txtLinhaDigitavel"));
    EXPECT_TRUE(sem.visivel("lblReciboSacado"));
    EXPECT_FALSE(sem.visivel("lblReciboPagador"));
    EXPECT_FALSE(sem.visivel("txtEnderecoCedente"));
    EXPECT_NEAR(sem.layout->rotulo(QStringLiteral("txtNomeCedente")).rect.left(), mm(8), 1e-9);
    EXPECT_NEAR(sem.layout->rotulo(QStringLiteral("txtNomeCedente")).rect.top(), mm(71), 1e-9);
}

TEST(PreencherBoleto, PartesOpcionaisEOndeComecaACompensacao)
{
    // The demo slip as slip() leaves it prints two parts, the payer's receipt and the compensation
    // part.
    Preenchido so(slip("237"));
    EXPECT_FALSE(so.layout->QRBandComprovanteEntrega().visible);
    EXPECT_FALSE(so.layout->QRFichaRegistro().visible);
    EXPECT_EQ(so("txtNomeCedenteEntrega"), QString()); // not filled
    // Measured in 96ths of an inch: the 5 mm top margin is 5 * 96 / 25.4 = 18.90, and with the
    // receipt's 367 the compensation part starts at 385.90.
    EXPECT_NEAR(so.layout->posicaoCompensacao().topo, 5 * 96 / 25.4 + 367, 0.01);

    Preenchido registro(slip("237", [](TTitulo& t) { t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim; }));
    // Pages count from 0. The registration form adds 339, so the part starts at 724.90 and still
    // fits on the first page.
    EXPECT_EQ(registro.layout->posicaoCompensacao().pagina, 0);
    EXPECT_NEAR(registro.layout->posicaoCompensacao().topo, 5 * 96 / 25.4 + 367 + 339, 0.01);
    // The blank at the start and the two after the number belong to the text. The layout without
    // registration writes its title without the blank at the start.
    EXPECT_EQ(registro.layout->titulo, QStringLiteral(" Cobrança - NF-237  ") + registro.t.Cedente->ContaBancaria->Banco.Nome()
                                           + QStringLiteral(" - Sacado: Açougue Exemplo ME"));

    Preenchido todas(slip("237", [](TTitulo& t) {
        t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
        t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    }));
    // With the delivery receipt as well, the four parts no longer fit on one page, and the
    // compensation part moves whole to the second, index 1.
    EXPECT_EQ(todas.layout->posicaoCompensacao().pagina, 1);
    EXPECT_EQ(todas.layout->prepara().pageCount(), 2);
}

TEST(PreencherBoleto021, ChaveAsbaceDoProprioBoletoEEndereco)
{
    // An old key is put in on purpose: the fill must replace it with the one it works out for this
    // slip, not print what it finds.
    Preenchido p(slip("021", [](TTitulo& t) {
        t.ChaveASBACE = QStringLiteral("antiga");
        t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
        t.Cedente->EnderecoCedente = QStringLiteral("Av. Central, 100");
        t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("707");
    }));
    // Stops on an empty key, because the labels below would then match with the prefix alone.
    ASSERT_FALSE(p.t.ChaveASBACE.isEmpty());
    EXPECT_NE(p.t.ChaveASBACE, QStringLiteral("antiga"));
    // These names end in 1, 2 and 3; the first has no bare form as the other fields do, so kFaces
    // does not serve here.
    for (const char* nome : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
        EXPECT_EQ(p(nome), QStringLiteral("CHAVE ASBACE: ") + p.t.ChaveASBACE) << nome;
    EXPECT_TRUE(p.visivel("txtEnderecoCedente"));
    EXPECT_TRUE(p.visivel("txtEnderecoCedente2"));
    // The address is set and shows in the other two parts, but the compensation part of this
    // layout keeps it hidden.
    EXPECT_FALSE(p.visivel("txtEnderecoCedente3"));
    EXPECT_EQ(p("txtCodigoBanco3"), QStringLiteral("021-") + p.t.Cedente->ContaBancaria->Banco.Digito());
    // This layout has no label for the bank's name there, so procura gives null; the logo checked
    // next identifies the bank.
    EXPECT_EQ(p.layout->procura(QStringLiteral("txtNomeBanco3")), nullptr);
    EXPECT_TRUE(p.visivel("imgNomeBancoBanestes3"));
    // The correspondent is named on the registration form but not in the compensation part, where
    // the general layout does name it.
    EXPECT_EQ(p("txtNomeCedente2"), QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDA / BANCO DAYCOVAL S.A"));
    EXPECT_EQ(p("txtNomeCedente3"), QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDA"));
    EXPECT_EQ(p("lblLocalPagamento3"), QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"));
    EXPECT_EQ(p.fonte("txtLocalPagamento3"), 8);
}

TEST(PreencherBoleto104, LinhaDigitavelSempreNoReciboELogoDaCaixa)
{
    // Asks for no digitable line on the receipt; this layout prints it all the same, in
    // txtLinhaDigitavel4, which the general layout's option does not govern.
    Preenchido p(slip("104", [](TTitulo& t) {
        t.Cedente->LinhaDigitavelRecibPagador = QStringLiteral("0");
        // With "S" the caption of the instructions names the Sacador/Avalista as responsible; the
        // demo slip of this layout names the Beneficiário.
        t.Cedente->ContaBancaria->BoletoResponsabilidade = QStringLiteral("S");
        t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    }));
    const QString linha = p.t.CodigoBarra().LinhaDigitavel();
    EXPECT_EQ(p("txtLinhaDigitavel4"), linha);
    EXPECT_EQ(p("txtLinhaDigitavel3"), linha);
    EXPECT_EQ(p.layout->procura(QStringLiteral("lblReciboPagador")), nullptr);
    EXPECT_TRUE(p.visivel("imgNomeBanco3"));
    EXPECT_EQ(p("txtNomeBanco3"), QString());
    EXPECT_EQ(p.fonte("txtNomeBanco3"), 15);
    EXPECT_EQ(p("lblLocalPagamento3"), QStringLiteral("Local de Pagamento"));
    EXPECT_EQ(p("txtCodigoBanco"), QStringLiteral("104-0"));
    EXPECT_EQ(p("lblInstrucoes"), QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    // Ends in a full stop that the receipt's caption does not have; the two labels are written
    // separately and compared exactly.
    EXPECT_EQ(p("lblInstrucoes2"), QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)"));
    EXPECT_EQ(p.layout->procura(QStringLiteral("txtCIP3")), nullptr);
}

TEST(PreencherBoletoSemRegistro, NossoNumeroSemDigitoENomeComCnpj)
{
    Preenchido p(slip("399", [](TTitulo& t) {
        // Together with bank 399 this selects TBoletoSemRegistro, which the assertion below
        // confirms before any field of that layout is read.
        t.CobrancaRegistrada = 0;
        // Asks for the check digit, which this layout does not add: the number prints exactly as
        // the slip holds it.
        t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1;
        t.Parcela = QStringLiteral("2/5");
        t.Cedente->Endereco->Rua = QStringLiteral("Rua C, 7");
        // Holds a CEP and state on purpose: this layout fills txtCedenteCEPEstado from the
        // complement, not from the CEP and state fields of the address.
        t.Cedente->Endereco->Complemento = QStringLiteral("79800-000 MS");
        t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
        t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    }));
    ASSERT_EQ(p.layout->tipo(), TipoLayout::TBoletoSemRegistro);
    EXPECT_EQ(p("txtNossoNumero3"), p.t.NossoNumero);
    for (const char* face : kFaces)
        EXPECT_EQ(p(QStringLiteral("txtNomeCedente") + QLatin1String(face)), QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDACNPJ: 12345678000195"));
    // The delivery receipt prints the payee's name alone, without the CNPJ that the other three
    // parts carry.
    EXPECT_EQ(p("txtNomeCedenteEntrega"), QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDA"));
    EXPECT_EQ(p("txtParcela3"), QStringLiteral("2/5"));
    EXPECT_EQ(p("txtAceite3"), QString());
    // slip() sets a processing date, so the field is empty because of the layout and not for want
    // of a value. Aceite and Código de Baixa are blank in the same way.
    EXPECT_EQ(p("txtDataProcessamento"), QString());
    EXPECT_EQ(p("txtCodigoBaixa3"), QString());
    EXPECT_EQ(p("txtEspecieMoeda3"), QStringLiteral("REAL"));
    EXPECT_EQ(p("txtCodigoBanco3"), QStringLiteral("399-") + p.t.Cedente->ContaBancaria->Banco.Digito());
    // The street prints just as typed, in its own case, unlike the payer's address, which is
    // turned into capitals.
    EXPECT_EQ(p("txtCedenteRuaNumeroComplementoBairro"), QStringLiteral("Rua C, 7"));
    EXPECT_EQ(p("txtCedenteCEPEstado"), QStringLiteral("79800-000 MS"));
    EXPECT_TRUE(p.visivel("imgNomeBanco03"));
    EXPECT_FALSE(p.visivel("imgNomeBancoReal3"));
    EXPECT_FALSE(p("txtNomeBanco3").isEmpty());
    EXPECT_TRUE(p.layout->titulo.startsWith(QStringLiteral("Cobrança - NF-399 - ")));
}

} // namespace
