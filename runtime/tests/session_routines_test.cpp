/*
 * Checks the routines that read session data: company name and logo, current company, server clock
 * and session parameters. Each test prepares rows through the host session and then calls the
 * routine, which has to see them through the data module's database. Missing data is expected to
 * give a plain default rather than an error.
 */
#include "runtime/session_routines.h"
#include "runtime/tests/runtime_fixture.h"

using namespace quadrel;

namespace {

class SessionRoutines : public RuntimeFixture {};

TEST_F(SessionRoutines, NomeDaEmpresa)
{
    exec("insert into tolva_fis.empresa (codigo_empresa, razao_social) values (7, 'Açougue São João ltda')");
    // The last letter of the alphabet, and the characters on either side of the small letters.
    exec("insert into tolva_fis.empresa (codigo_empresa, razao_social) values (8, 'Frigorífico Vaz & Luz {zona `sul`}')");
    struct Case {
        double code;
        QString expected;
    };
    // Zero and negative codes mean all companies, and an unknown code gives an empty name. Only a
    // to z are raised: "São" becomes "SãO", while the backtick and braces, which border that
    // range, stay as they are.
    const Case cases[] = {
        {0, "<Todas>"},
        {-5, "<Todas>"},
        {999, ""},
        {1, "FRIGORíFICO CORDALIS LTDA"},
        {7, "AçOUGUE SãO JOãO LTDA"},
        {8, "FRIGORíFICO VAZ & LUZ {ZONA `SUL`}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NomeDaEmpresa(c.code), c.expected) << c.code;
}

TEST_F(SessionRoutines, LogoDaEmpresaOnlyForABitmap)
{
    session_.setCurrentCompany(1);
    const auto logo = LogoDaEmpresa();
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(240, 80));

    session_.setCurrentCompany(3);
    EXPECT_FALSE(LogoDaEmpresa().has_value()) << "company without a logo";

    exec("update tolva_fis.empresa set logotipo = x'89504e470d0a1a0a' where codigo_empresa = 3");
    EXPECT_FALSE(LogoDaEmpresa().has_value()) << "not a bitmap";

    // Comes last because the earlier steps need the table.
    exec("drop table tolva_fis.empresa");
    EXPECT_FALSE(LogoDaEmpresa().has_value()) << "database error";
}

TEST_F(SessionRoutines, EmpresaCorrente)
{
    session_.setCurrentCompany(2);
    EXPECT_EQ(EmpresaCorrente(), QVariant(2));
    // QVariant compares numbers across types, so equality alone would also accept a double 2.
    EXPECT_EQ(EmpresaCorrente().typeId(), QMetaType::Int);
    exec("delete from tolva.pkg_tolva_estado");
    EXPECT_EQ(EmpresaCorrente(), QVariant(0)) << "no current company";
}

TEST_F(SessionRoutines, DataServidorReadsTheServerClock)
{
    setServerClock("2026-12-17 10:00:00");
    EXPECT_EQ(DataServidor().toQDateTime(), QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
}

TEST_F(SessionRoutines, ParametrosDaSessaoFormsLinesAndDeletesOnlyItsRows)
{
    // Written in reverse, so "A=1" coming first shows that the result does not follow insertion
    // order. The *BDE* prefix is stripped, and of the three rows only the one without it remains.
    session_.writeSessionRow("*BDE*B", "2", 2);
    session_.writeSessionRow("*BDE*A", "1", 1);
    session_.writeSessionRow("alheio", "x", 3);
    QString lines;
    ParametrosDaSessao(lines);
    EXPECT_EQ(lines, "A=1\r\nB=2\r\n");
    EXPECT_EQ(session_.countSessionRows(), 1);
}

} // namespace
