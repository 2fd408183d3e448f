// The mirrors' text routines, the multi-line printer and the session routines they use.
#include "mirror_fixture.h"

#include "mirror/rotinas.h"
#include "mirror/rotinas_sessao.h"
#include "mirror/texto_multilinha.h"
#include "platform/gridprint/grid_printer.h"

namespace {

using namespace quadrel::espelho;

// Widths here are minimums: a text that is too long comes back whole from both AlinhaDireita and
// PadLeft, so whoever prints it has to deal with the overflow.
TEST(TextRoutines, AlignTrimRepeatAndPad)
{
    EXPECT_EQ(AlinhaDireita("12", 7), "     12");
    EXPECT_EQ(AlinhaDireita("123456789", 5), "123456789");
    EXPECT_EQ(AlinhaDireita(" 12 ", 6), "  12");           // the pad counts the blanks it then trims
    // Three characters lack two blanks in 5, but the trailing blank is trimmed, so the result is 4
    // wide.
    EXPECT_EQ(AlinhaEsquerda("ab ", 5), "ab  ");
    EXPECT_EQ(TiraEspacos("  a b  "), "a b");
    EXPECT_EQ(TiraEspacos("\ta b\t"), "\ta b\t");          // only the space is a space
    EXPECT_EQ(TiraEspacosEsquerda("  a "), "a ");
    EXPECT_EQ(TiraEspacosDireita("  a "), "  a");
    EXPECT_EQ(Replica(u'*', 3), "***");
    EXPECT_EQ(Replica(u'*', 0), "");
    // A negative count gives an empty text, so a width less a length can be passed without a
    // check.
    EXPECT_EQ(Replica(u'*', -2), "");
    EXPECT_EQ(PadLeft("1.234,56", 10), "  1.234,56");
    EXPECT_EQ(PadLeft("123456789012", 10), "123456789012");
}

// Characters the table lacks pass unchanged, as Ü and ü do although Û and û become U and u. Quotes
// and several signs become one blank each, which keeps the length; Œ and œ become two letters, so
// a text holding them grows and positions taken before the call shift.
TEST(TextRoutines, RemoveAcentosReplacesByTheTable)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"Açãoé", "Acaoe"},
        {"Ü ü ð × « » ´ ·", "Ü ü ð × « » ´ ·"},
        {"\"aspas\" 'simples'", " aspas   simples "},
        {"£©±¼Þ÷þ\u201D\u2020\u2021", "          "},
        {"ÀÁÂÃÄÅÆ ¦ªàáâãäåæ", "AAAAAAA aaaaaaaaa"},
        {"ÇÐÈÉÊËÌÍÎÏ¡ÑÒÓÔÕÖØÙÚÛÝŸ", "CDEEEEIIIIINOOOOOOUUUYY"},
        {"¢çèéêëìíîïñ§°ºòóôõöøµùúû¥ýÿ", "cceeeeiiiinooooooooouuuuyyy"},
        {"ß²³ƒŠŽž", "b23fSZz"},
        {"Œuvre œil", "OEuvre oeil"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveAcentos(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// SubstituiTexto makes one pass from left to right, minds case and leaves the text alone when the
// searched text is empty.
TEST(TextRoutines, SubstituiTextoAndJuntaLinhas)
{
    EXPECT_EQ(SubstituiTexto("a\nb\nc", "\n", ""), "abc");
    EXPECT_EQ(SubstituiTexto("xax", "x", "xx"), "xxaxx");   // inserted text is not searched again
    EXPECT_EQ(SubstituiTexto("abc", "", "z"), "abc");
    // The match at the first character uses up two, and the single "a" left over no longer
    // matches.
    EXPECT_EQ(SubstituiTexto("aaa", "aa", "b"), "ba");
    EXPECT_EQ(SubstituiTexto("Abc", "a", "z"), "Abc");

    EXPECT_EQ(JuntaLinhas(""), "");
    // A CR LF pair is one break; the empty line between the two breaks still counts, hence two
    // blanks.
    EXPECT_EQ(JuntaLinhas("a\r\n\r\nb"), "a  b");
    // A lone CR or LF also breaks, the tab is trimmed here unlike in TiraEspacos, and the final
    // break adds no blank.
    EXPECT_EQ(JuntaLinhas("  um  \r dois\n\ttres \r\n"), "um dois tres");
    EXPECT_EQ(JuntaLinhas("a\n"), "a");
}

// Runs ImprimeTextoMultilinha on an open print job without a database, then reads back the writes
// of the last page.
class Multilinha : public ::testing::Test {
protected:
    // Stands in for the invoice query: open, not empty, and giving the same value for any field
    // name.
    struct SemCampos final : ConsultaEspelho {
        void Close() override {}
        void Open() override {}
        bool Active() const override { return true; }
        void First() override {}
        void Next() override {}
        bool Eof() const override { return true; }
        bool IsEmpty() const override { return false; }
        void SqlClear() override {}
        void SqlAdd(const char*) override {}
        const char* SqlText() const override { return ""; }
        void ParamAsFloat(const char*, double) override {}
        void ParamAsString(const char*, const char*) override {}
        ValorCampo FieldByName(const char*) const override { return {"1", 1, false}; }
    };

    Multilinha() { printer_.Abrir(); }
    // The line and body count are references, so each test can check how far the call moved them;
    // 42 is the last body line.
    std::vector<platform::gridprint::GridWrite> imprime(const QString& texto, int coluna, int& linha, int& corpo)
    {
        ImprimeTextoMultilinha(grade_, Linha(nf_), texto, coluna, linha, corpo, 42);
        grade_.conclui();
        return printer_.openJob()->pages.back().writes;
    }

    platform::gridprint::GridPrinter printer_;
    Grade grade_{printer_};
    SemCampos nf_;
};

// The first piece is cut after its carriage return, "A\r", and moves both counters by one; "B" has
// none and leaves them at 22 and 1.
TEST_F(Multilinha, PrintsOnePieceALineWithItsCarriageReturn)
{
    int linha = 21, corpo = 0;
    const auto writes = imprime("A\r\nB", 9, linha, corpo);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].text, "A\r");
    EXPECT_EQ(writes[0].line, 21);
    EXPECT_EQ(writes[0].column, 9);
    EXPECT_EQ(writes[1].text, "B");
    EXPECT_EQ(writes[1].line, 22);
    EXPECT_EQ(linha, 22);
    EXPECT_EQ(corpo, 1);
}

TEST_F(Multilinha, ATextWithoutCarriageReturnIsOneLineLineFeedsIncluded)
{
    int linha = 30, corpo = 0;
    const auto writes = imprime(QString::fromUtf8("não\nsim"), 22, linha, corpo);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].text, "nao\nsim");
    EXPECT_EQ(writes[0].column, 22);
    EXPECT_EQ(linha, 30);
    EXPECT_EQ(corpo, 0);
}

TEST_F(Multilinha, StopsAtTheLastLineOfTheBody)
{
    int linha = 42, corpo = 0;
    EXPECT_THROW(imprime("A\r\nB", 9, linha, corpo), std::runtime_error);
}

using SessionRoutines = MirrorFixture;

TEST_F(SessionRoutines, ConfigurationValueAndLineOfBusiness)
{
    EXPECT_EQ(ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString(), "METODO_C");
    EXPECT_EQ(RamoAtividadeEmpresa(6), "SOAP");
    EXPECT_EQ(RamoAtividadeEmpresa(99), "");
    // With the row gone the value is null, not an error; only an unknown column throws.
    exec(QStringLiteral("DELETE FROM tolva.config_tolva"));
    EXPECT_TRUE(ValorConfiguracao(QStringLiteral("calculo_faturamento")).isNull());
    EXPECT_THROW(ValorConfiguracao(QStringLiteral("coluna_inexistente")), std::exception);
}

} // namespace
