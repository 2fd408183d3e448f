/*
 * Checks how a slip becomes the 44-digit barcode, the typeable line and the drawn bars.
 * CodigoBarra turns a slip into a TCobCodBar, whose digits feed LinhaDigitavel, PadraoBarras and
 * Imagem. Results are held against fixed strings, against the verificador functions, where an
 * empty answer from confere means no fault, and against an external barcode reader. The bank
 * classes have to be registered before CodigoBarra is called, so tituloItau and the tests that
 * walk the demo slips do that first.
 */
#include "boleto/boleto_error.h"
#include "boleto/codigo_barras.h"
#include "boleto/cobranca.h"
#include "boleto/cobranca_rotinas.h"
#include "boleto/demo/boletos_demo.h"
#include "boleto/registro_bancos.h"
#include "verificador_publico.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "platform/format/tests/qstring_printer.h"

#include <gtest/gtest.h>
#include <limits>

using namespace boleto;

namespace {

// The amount comes as text so that four-decimal cases reach Currency without passing through a
// double. The fixed bank data give one constant free field, leaving only factor, amount and
// general digit to vary between tests.
TTitulo tituloItau(const char* valor, TDateTime vencimento)
{
    registraClassesBancos();
    TTitulo t;
    t.Cedente->ContaBancaria->Banco.setCodigo("341");
    t.Cedente->ContaBancaria->CodigoAgencia = "0057";
    t.Cedente->ContaBancaria->NumeroConta = "12345";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    t.ValorDocumento = Currency::parse(QString::fromLatin1(valor));
    t.DataVencimento = vencimento;
    return t;
}

} // namespace

// Positions count from 0: bank and currency 0-3, general digit 4, due-date factor 5-8, amount in
// cents 9-18, free field 19-43. The free field here reads 109, 12345678, check digit 0, agency
// 0057, account 12345, check digit 7, then 000.
TEST(CodigoBarra, LayoutOfTheFortyFourDigits)
{
    TTitulo t = tituloItau("123.45", TDateTime::fromDate(2025, 2, 22));
    const TCobCodBar codigo = t.CodigoBarra();
    EXPECT_EQ(codigo.Codigo.size(), 44);
    EXPECT_EQ(codigo.Codigo.left(4), "3419");
    EXPECT_EQ(codigo.Codigo.mid(5, 4), "1000");
    EXPECT_EQ(codigo.Codigo.mid(9, 10), "0000012345");
    EXPECT_EQ(codigo.Codigo.mid(19), "1091234567800057123457000");
    EXPECT_EQ(verificador::confere(codigo.Codigo, codigo.LinhaDigitavel()), "");
    EXPECT_EQ(tituloItau("0", TDateTime::fromDate(2025, 2, 21)).CodigoBarra().Codigo.mid(5, 14), "99990000000000");
}

// The amount field holds whole cents: half a cent or more in the fourth decimal place rounds up,
// less is dropped.
TEST(CodigoBarra, AmountsRoundToTheNearestCent)
{
    struct Caso { const char* valor; const char* campo; };
    // Worked in ten-thousandths: 123.4550 is 1234550, plus 50 is 1234600, which makes 12346 whole
    // cents; 123.4549 stops at 1234599 and gives 12345. The last case is the largest amount that
    // still rounds into ten digits.
    for (const Caso& c : {Caso{"123.4550", "0000012346"}, {"123.4549", "0000012345"}, {"123.4599", "0000012346"},
                          {"0.0050", "0000000001"}, {"0.0049", "0000000000"}, {"99999999.9949", "9999999999"}}) {
        TTitulo t = tituloItau(c.valor, TDateTime::fromDate(2025, 2, 22));
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), QString::fromLatin1(c.campo)) << c.valor;
    }
}

TEST(CodigoBarra, AGeneralDigitOfZeroIsWrittenAsOne)
{
    // Amount 0.01 gives the 43 digits the remainder 0 (digit 11), 0.05 the remainder 1 (digit 10).
    const std::pair<const char*, const char*> casos[] = {
        {"0.01", "34191131300000000011091234567800057123457000"},
        {"0.05", "34191131300000000051091234567800057123457000"},
    };
    for (const auto& [valor, codigo] : casos) {
        TTitulo t = tituloItau(valor, TDateTime::fromDate(2026, 1, 1));
        EXPECT_EQ(t.CodigoBarra().Codigo, codigo) << valor;
        EXPECT_EQ(verificador::confere(codigo, TCobCodBar(codigo).LinhaDigitavel()), "");
    }
}

TEST(CodigoBarra, EveryDemoSlipPassesThePublicRule)
{
    registraClassesBancos();
    // The count keeps the test from passing on an empty or shortened demo list, where the loop
    // would check too little.
    int conferidos = 0;
    for (TTitulo& titulo : demo::titulosDemo()) {
        const QString banco = titulo.Cedente->ContaBancaria->Banco.Codigo();
        const TCobCodBar codigo = titulo.CodigoBarra();
        EXPECT_EQ(verificador::confere(codigo.Codigo, codigo.LinhaDigitavel()), "") << banco.toStdString();
        EXPECT_EQ(codigo.Codigo.left(3), banco);
        EXPECT_EQ(verificador::vencimento(codigo.Codigo, QDate(2026, 1, 1)), titulo.DataVencimento.date());
        EXPECT_EQ(codigo.Codigo.mid(9, 10), "0000123456");
        ++conferidos;
    }
    EXPECT_EQ(conferidos, 29);
}

TEST(CodigoBarra, DueDatesAcrossTheFactorsCycles)
{
    // Factors run from 1000 to 9999 and then start again, so one factor recurs every 9000 days:
    // 2025-02-21 has 9999 and the next day 1000. The digits alone do not tell the cycle, which is
    // why vencimento is given a reference date. The 14:00 time must not shift the day.
    for (const QDate& dia : {QDate(2000, 7, 3), QDate(2025, 2, 21), QDate(2025, 2, 22), QDate(2049, 11, 11),
                             QDate(2049, 11, 12), QDate(2049, 11, 13), QDate(2060, 1, 1)}) {
        TTitulo t = tituloItau("10", TDateTime::fromQDateTime(QDateTime(dia, QTime(14, 0))));
        const TCobCodBar codigo = t.CodigoBarra();
        EXPECT_EQ(verificador::confere(codigo.Codigo, codigo.LinhaDigitavel()), "");
        EXPECT_EQ(verificador::vencimento(codigo.Codigo, dia), dia) << dia.toString().toStdString();
        EXPECT_GE(codigo.Codigo.mid(5, 4).toInt(), 1000);
    }
}

TEST(CodigoBarra, ASlipWithoutDueDateCarriesTheFactorZero)
{
    TTitulo t = tituloItau("10", TDateTime());
    const TCobCodBar codigo = t.CodigoBarra();
    EXPECT_EQ(codigo.Codigo.mid(5, 4), "0000");
    EXPECT_EQ(verificador::confere(codigo.Codigo, codigo.LinhaDigitavel()), "");
    EXPECT_FALSE(verificador::vencimento(codigo.Codigo, QDate(2026, 1, 1)).isValid());
}

TEST(CodigoBarra, AmountsAndDatesThatDoNotFitAreRefused)
{
    // The amount field has no sign and ten digits, so 99999999.99 is the last that fits and
    // 100000000.00 would need eleven. Factors count days from 1997-10-07, so the day before has
    // none.
    TTitulo negativo = tituloItau("-1", TDateTime::fromDate(2026, 1, 1));
    EXPECT_THROW(negativo.CodigoBarra(), BoletoError);
    TTitulo grande = tituloItau("100000000.00", TDateTime::fromDate(2026, 1, 1));
    EXPECT_THROW(grande.CodigoBarra(), BoletoError);
    EXPECT_EQ(tituloItau("99999999.99", TDateTime::fromDate(2026, 1, 1)).CodigoBarra().Codigo.mid(9, 10), "9999999999");
    TTitulo antigo = tituloItau("1", TDateTime::fromDate(1997, 10, 6));
    EXPECT_THROW(antigo.CodigoBarra(), BoletoError);
}

TEST(CodigoBarra, AmountsAtTheEndsOfTheRangeAreRefusedWithTheAmount)
{
    // Adding half a cent to the largest 64-bit value, or negating the smallest, would overflow, so
    // the range has to be tested without either. The message must still show the amount rounded to
    // cents: .5807 and .5808 both become .58.
    const std::pair<std::int64_t, const char*> casos[] = {
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.58"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.58"},
    };
    for (const auto& [unidades, texto] : casos) {
        TTitulo t = tituloItau("1", TDateTime::fromDate(2026, 1, 1));
        t.ValorDocumento = Currency::fromUnits(unidades);
        try {
            t.CodigoBarra();
            ADD_FAILURE() << texto;
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O valor do documento %1 não cabe no código de barras").arg(texto));
        }
    }
}

TEST(CodigoBarra, ADueDateThatIsNoNumberIsRefused)
{
    // NaN compares false with both ends of a range, so a check that only asks "too early or too
    // late" would let it through to the conversion into a day number.
    for (const double dias : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()}) {
        TTitulo t = tituloItau("1", TDateTime(dias));
        EXPECT_THROW(t.CodigoBarra(), BoletoError) << dias;
    }
}

TEST(CodigoBarra, TheBank229IsIssuedAs237)
{
    registraClassesBancos();
    for (TTitulo& t : demo::titulosDemo()) {
        if (t.Cedente->ContaBancaria->Banco.Codigo() != "237")
            continue;
        const QString como237 = t.CodigoBarra().Codigo;
        // Only the bank code changes between the two calls, so equal barcodes show that even the
        // leading three digits are written as 237.
        t.Cedente->ContaBancaria->Banco.setCodigo("229");
        EXPECT_EQ(t.CodigoBarra().Codigo, como237);
    }
    // The check digit and the free field are 237's; remainder 10 over "19" + "00000123456" gives 1.
    TTitulo t;
    TContaBancaria& conta = t.Cedente->ContaBancaria;
    conta.Banco.setCodigo("229");
    conta.CodigoAgencia = "1234";
    conta.NumeroConta = "7654321";
    t.Carteira = "19";
    t.NossoNumero = "123456";
    t.DataVencimento = TDateTime::fromDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromCents(1000);
    // With weights 2 to 7 repeating from the right, the sum is 142; 142 mod 11 is 10, and 11 - 10
    // gives 1.
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "1");
    EXPECT_EQ(t.DigitoNossoNumero(), "1");
    EXPECT_EQ(t.CodigoBarra().Codigo, "23796138600000010001234190000012345676543210");
}

TEST(TCobCodBar, TypeableLineGroups)
{
    // The free field is split 5, 10 and 10, and the first group is led by 3419. Each of these
    // three groups ends in its own modulo 10 digit: 341910912 sums to 37, so 3 follows. Then come
    // the general digit 2 and the factor with the amount, 10000000012345.
    const TCobCodBar codigo("34192100000000123451091234567800057123457000");
    EXPECT_EQ(codigo.LinhaDigitavel(), "34191.09123 34567.800056 71234.570001 2 10000000012345");
    EXPECT_EQ(verificador::confere(codigo.Codigo, codigo.LinhaDigitavel()), "");
}

TEST(TCobCodBar, BarPatternAndImage)
{
    const QString codigo = "34192100000000123451091234567800057123457000";
    const TCobCodBar barras(codigo);
    const QString padrao = barras.PadraoBarras();
    // Four start elements, 22 digit pairs of 10 elements each and three stop elements make 227; 1
    // marks a wide element and 0 a narrow one.
    EXPECT_EQ(padrao.size(), 227);
    EXPECT_TRUE(padrao.startsWith("0000"));
    EXPECT_TRUE(padrao.endsWith("100"));
    // "34": bars of 3 (11000) interleaved with spaces of 4 (00101).
    EXPECT_EQ(padrao.mid(4, 10), "1010010001");
    const QImage imagem = barras.Imagem();
    // A wide element takes three pixels. Each pair has six narrow and four wide elements, 18
    // pixels, so the width is 4 + 22 * 18 + 5 = 405.
    EXPECT_EQ(imagem.width(), 405);
    EXPECT_EQ(imagem.height(), 50);
    // Start code: bar, space, bar, space, one pixel each; the first pair's first bar is wide.
    const QRgb preto = qRgb(0, 0, 0);
    EXPECT_EQ(imagem.pixel(0, 0), preto);
    EXPECT_NE(imagem.pixel(1, 49), preto);
    EXPECT_EQ(imagem.pixel(2, 25), preto);
    EXPECT_NE(imagem.pixel(3, 25), preto);
    EXPECT_EQ(imagem.pixel(4, 25), preto);
    EXPECT_EQ(imagem.pixel(6, 25), preto);

    // Digits are drawn in pairs, so an odd count gets a leading zero. Empty text leaves just start
    // and stop, 4 + 5 = 9 pixels; a non-digit gives the word Erro as pattern but still an image.
    EXPECT_EQ(TCobCodBar(codigo.left(43)).PadraoBarras(), TCobCodBar("0" + codigo.left(43)).PadraoBarras());
    const TCobCodBar vazio{QString()};
    EXPECT_EQ(vazio.PadraoBarras(), "0000100");
    EXPECT_EQ(vazio.Imagem().width(), 9);
    const TCobCodBar errado("3419x");
    EXPECT_EQ(errado.PadraoBarras(), "Erro");
    EXPECT_FALSE(errado.Imagem().isNull());
    EXPECT_THROW(TCobCodBar(QString(44, u'x')).LinhaDigitavel(), std::runtime_error);
}

// The drawn symbol read back by an independent barcode reader.
TEST(TCobCodBar, DrawnSymbolDecodesWithZbarimg)
{
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg (Debian package zbar-tools) is not installed";
    registraClassesBancos();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    std::vector<TTitulo> titulos = demo::titulosDemo();
    for (size_t i = 0; i < titulos.size(); ++i) {
        const QString codigo = titulos[i].CodigoBarra().Codigo;
        const QString png = pasta.filePath(QStringLiteral("slip-%1.png").arg(i));
        // A reader needs a blank margin beside the bars, and Imagem puts its first bar at pixel 0,
        // so the demo's image with a margin is used.
        ASSERT_TRUE(demo::imagemComMargem(codigo).save(png));
        QProcess leitor;
        leitor.start(zbarimg, {"--quiet", "--raw", "-Sdisable", "-Si25.enable", png});
        ASSERT_TRUE(leitor.waitForFinished(60000));
        EXPECT_EQ(QString::fromLatin1(leitor.readAllStandardOutput()).trimmed(), codigo);
    }
}

TEST(Demo, WritesOneLineAndOneImageABank)
{
    QTemporaryDir pasta;
    const QStringList linhas = demo::escreveDemo(pasta.path());
    ASSERT_EQ(linhas.size(), 29);
    for (const QString& linha : linhas) {
        const QStringList campos = linha.split(u'\t');
        ASSERT_EQ(campos.size(), 3);
        EXPECT_EQ(campos[1].size(), 44);
        // The 44 digits plus the three group check digits make 47, here without dots and spaces.
        EXPECT_EQ(campos[2].size(), 47);
        EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath("boleto-" + campos[0] + ".png")));
    }
}
