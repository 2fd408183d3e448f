// The code tables of the remittance and return layouts, every row written out: each code is
// data the bank acts on, so one row wrong sends or reads another instruction.
#include "boleto/arquivos/leitura_retorno.h"
#include "boleto/tests/arquivos_fixture.h"

using namespace boleto;
using namespace boleto::demo;
using namespace arquivos_teste;

namespace {

using E = TEspecieDocumento;
using O = TTipoOcorrencia;

// The remittance lines of the layout's demo collection whose slips are copies of its first slip,
// one for each value given, changed by `muda`.
template <class Valor, class Muda>
QStringList remessaPorValor(LayoutDemo layout, const std::vector<Valor>& valoresDados, Muda muda)
{
    // The demo collection supplies everything except the slips, so between two lines of a file
    // only the varied field can account for a different code.
    TCobranca cobranca = cobrancaRemessaDemo(layout);
    // Taken by value before the list is cleared; a reference into `Titulos` would be left pointing
    // at an element that no longer exists.
    const TTitulo modelo = cobranca.Titulos[0];
    cobranca.Titulos.Clear();
    // The order of the values is kept, so value k becomes slip k. The tests rely on this when they
    // work out a line number from the index of a table row.
    for (const Valor& v : valoresDados) {
        // Each pass starts again from the untouched model, so a change made for one value does not
        // carry over to the next slip.
        TTitulo t = modelo;
        muda(t, v);
        cobranca.Titulos.Add(t);
    }
    QStringList linhas;
    // EXPECT rather than ASSERT because the function returns a value, and a fatal assertion can
    // only return from a void one. After a failure the caller still gets whatever lines there are
    // and goes on to index them.
    EXPECT_TRUE(gerarRemessa(cobranca, linhas));
    return linhas;
}

// One row per document kind with its code in each family of layouts. The codes stay text because a
// leading zero is part of what the file carries.
struct Especie {
    E especie;
    const char* itau;    // CNAB 400 of 341 and 653, positions 148-149
    const char* caixa240; // CNAB 240 of 104, segment P positions 107-108
};

// The relation does not run backwards: several kinds share a code. Both edDuplicataMercantil and
// edDuplicataMercantialIndicacao go out as "01" in the first column, while the second keeps them
// apart as "02" and "03". Kinds without a code of their own go out as "99".
constexpr Especie kEspecies[] = {
    {E::edAluguel, "99", "99"},
    {E::edApoliceSeguro, "99", "20"},
    {E::edCheque, "99", "01"},
    {E::edContrato, "06", "99"},
    {E::edContribuicaoConfederativa, "99", "99"},
    {E::edCosseguros, "07", "99"},
    {E::edDividaAtivaEstado, "99", "99"},
    {E::edDividaAtivaMunicipio, "99", "99"},
    {E::edDividaAtivaUniao, "99", "99"},
    {E::edDuplicataMercantil, "01", "02"},
    {E::edDuplicataMercantialIndicacao, "01", "03"},
    {E::edDuplicataRural, "99", "06"},
    {E::edDuplicataServico, "08", "04"},
    {E::edDuplicataServicoIndicacao, "08", "05"},
    {E::edFatura, "99", "18"},
    {E::edLetraCambio, "09", "07"},
    {E::edMensalidadeEscolar, "04", "21"},
    {E::edNotaCreditoComercial, "99", "08"},
    {E::edNotaCreditoExportacao, "99", "09"},
    {E::edNotaCreditoIndustrial, "99", "10"},
    {E::edNotaCreditoRural, "99", "11"},
    {E::edNotaDebito, "13", "19"},
    {E::edNotaPromissoria, "02", "12"},
    {E::edNotaPromissoriaRural, "02", "13"},
    {E::edNotaSeguro, "03", "16"},
    {E::edOutros, "99", "99"},
    {E::edParcelaConsorcio, "99", "22"},
    {E::edRecibo, "05", "17"},
    {E::edTriplicataMercantil, "99", "14"},
    {E::edTriplicataServico, "99", "15"},
    {E::edWarrant, "99", "99"},
};

} // namespace

// Sends all the kinds in a single file per layout and compares line by line with `kEspecies`, so a
// failure names both the layout and the kind.
TEST(TabelasRemessa, SpeciesCodesOfEveryLayout)
{
    // The number is written out so that a row dropped from the table fails here instead of
    // silently going unchecked. It counts rows, not enumerators: a new kind needs both its row and
    // a higher number.
    ASSERT_EQ(std::size(kEspecies), 31u); // every kind of document
    std::vector<E> especies;
    // Built in table order, so `especies[k]`, `kEspecies[k]` and slip k all speak of the same
    // kind.
    for (const Especie& e : kEspecies)
        especies.push_back(e.especie);
    const auto comEspecie = [](TTitulo& t, E e) { t.EspecieDocumento = e; };
    // Itau400 and Indusval400 are held to the same column of the table; Caixa400 is held to one
    // fixed code.
    for (const LayoutDemo layout : {LayoutDemo::Itau400, LayoutDemo::Indusval400, LayoutDemo::Caixa400}) {
        const QStringList linhas = remessaPorValor(layout, especies, comEspecie);
        for (size_t k = 0; k < especies.size(); ++k)
            // Bank 104's CNAB 400 sends every slip as a trade bill.
            EXPECT_EQ(linhas.at(1 + qsizetype(k)).mid(147, 2),
                      QLatin1String(layout == LayoutDemo::Caixa400 ? "09" : kEspecies[k].itau))
                << int(layout) << " kind " << int(especies[k]);
    }
    const QStringList caixa240 = remessaPorValor(LayoutDemo::Caixa240, especies, comEspecie);
    for (size_t k = 0; k < especies.size(); ++k)
        EXPECT_EQ(caixa240.at(2 + 2 * qsizetype(k)).mid(106, 2), QLatin1String(kEspecies[k].caixa240))
            << "kind " << int(especies[k]);
}

// Who issues the slip, at positions 61-62 of segment P of bank 104's CNAB 240: every value of
// the type with its code.
TEST(TabelasRemessa, IssueCodesOfCnab240)
{
    using B = TEmissaoBoleto;
    struct Emissao {
        B emissao;
        const char* codigo;
    };
    // The two digits are checked together as one code, so a right first digit with a wrong second
    // one still fails.
    constexpr Emissao kEmissoes[] = {
        {B::ebBancoEmite, "11"},
        {B::ebClienteEmite, "22"},
        {B::ebBancoReemite, "41"},
        {B::ebBancoNaoReemite, "52"},
    };
    std::vector<B> emissoes;
    for (const Emissao& e : kEmissoes)
        emissoes.push_back(e.emissao);
    const QStringList linhas = remessaPorValor(LayoutDemo::Caixa240, emissoes, [](TTitulo& t, B e) { t.EmissaoBoleto = e; });
    for (size_t k = 0; k < emissoes.size(); ++k)
        EXPECT_EQ(linhas.at(2 + 2 * qsizetype(k)).mid(60, 2), QLatin1String(kEmissoes[k].codigo)) << "issue " << int(emissoes[k]);
}

// The inscription codes of payee and payer: two positions in CNAB 400, one in CNAB 240, where a
// payer of another kind is "9" and a payee of another kind "3".
TEST(TabelasRemessa, InscriptionCodesOfPayeeAndPayer)
{
    using T = TTipoInscricao;
    // The order matters: `dois`, `sacado240` and `cedente240` below are all indexed by the place
    // of the kind in this list.
    const std::vector<T> tipos{T::tiPessoaFisica, T::tiPessoaJuridica, T::tiOutro};
    // Payee and payer get the same kind, so one file checks both fields. The slips must not end up
    // sharing one payee or payer object, or the last kind set would show on every line.
    const auto comTipo = [](TTitulo& t, T tipo) {
        t.Cedente->TipoInscricao = tipo;
        t.Sacado->TipoInscricao = tipo;
    };
    // In CNAB 400 payee and payer use the same codes, also for the other kind, so one array serves
    // both comparisons.
    const char* const dois[] = {"01", "02", "03"};
    for (const LayoutDemo layout : {LayoutDemo::Itau400, LayoutDemo::Caixa400}) {
        const QStringList linhas = remessaPorValor(layout, tipos, comTipo);
        for (qsizetype k = 0; k < 3; ++k) {
            // Positions 2-3 of the detail line.
            EXPECT_EQ(linhas.at(1 + k).mid(1, 2), QLatin1String(dois[k])) << int(layout) << " payee " << k;
            // Positions 219-220 of the same line.
            EXPECT_EQ(linhas.at(1 + k).mid(218, 2), QLatin1String(dois[k])) << int(layout) << " payer " << k;
        }
    }
    // The two arrays differ only in the last entry, the other kind. Swapping them would still pass
    // for persons and companies, so that entry is what tells the two tables apart.
    const char* const sacado240[] = {"1", "2", "9"};
    const char* const cedente240[] = {"1", "2", "3"};
    const QStringList linhas = remessaPorValor(LayoutDemo::Caixa240, tipos, comTipo);
    for (qsizetype k = 0; k < 3; ++k)
        EXPECT_EQ(linhas.at(3 + 2 * k).mid(17, 1), QLatin1String(sacado240[k])) << "segment Q payer " << k;
    // The headers take the payee of the first slip.
    for (qsizetype k = 0; k < 3; ++k) {
        // A file has a single pair of headers, so the three-slip file above can show only the kind
        // of its first slip. Each payee kind therefore gets a file of its own with one slip.
        const QStringList so = remessaPorValor(LayoutDemo::Caixa240, std::vector<T>{tipos[size_t(k)]}, comTipo);
        EXPECT_EQ(so.at(0).mid(17, 1), QLatin1String(cedente240[k])) << "file header payee " << k;
        EXPECT_EQ(so.at(1).mid(17, 1), QLatin1String(cedente240[k])) << "batch header payee " << k;
    }
}

namespace {

// A code as it stands in the return line and the occurrence it must be read as. The length of the
// text also decides how many positions are overwritten, so it must equal the width of the field.
struct CodigoLido {
    const char* codigo;
    O ocorrencia;
};

// The occurrences read from the layout's demo return whose details carry the codes given at
// positions `de` on, one a slip.
std::vector<O> ocorrenciasLidas(LayoutDemo layout, int de, const std::vector<CodigoLido>& codigos)
{
    registraClassesBancos();
    // The demo return is asked for one slip per code, so that each code has a detail line to be
    // written into.
    QStringList linhas = retornoDemo(layout, static_cast<int>(codigos.size()));
    for (size_t k = 0; k < codigos.size(); ++k) {
        const qsizetype linha = layout == LayoutDemo::Caixa240 ? 2 + 2 * qsizetype(k) : 1 + qsizetype(k);
        // `de` counts from 1 like the layouts, `replace` from 0. Replacing as many characters as
        // the code has keeps the line width and leaves the later fields in place: "021" with `de`
        // 80 overwrites indexes 79 to 81.
        linhas[linha].replace(de - 1, qsizetype(strlen(codigos[k].codigo)), QLatin1String(codigos[k].codigo));
    }
    TCobranca c;
    c.NomeArquivo = QStringLiteral("retorno.ret");
    // A failed reading is recorded but does not stop here; the caller's size check catches slips
    // that were not read.
    EXPECT_TRUE(arquivos::lerRetornoDasLinhas(c, arquivos::LinhasArquivo(linhas)));
    std::vector<O> lidas;
    // Slips are collected in the order of the collection, which must follow the order of the lines
    // for code k to meet its own result.
    for (int k = 0; k < c.Titulos.Count(); ++k)
        lidas.push_back(c.Titulos[k].TipoOcorrencia);
    return lidas;
}

// Kept void so that it can use ASSERT. A fatal failure leaves only this helper, so a test that
// calls it for two layouts still runs the second.
void confereOcorrencias(LayoutDemo layout, int de, const std::vector<CodigoLido>& codigos)
{
    const std::vector<O> lidas = ocorrenciasLidas(layout, de, codigos);
    // Must come before the loop, which indexes `lidas` by the position of the code.
    ASSERT_EQ(lidas.size(), codigos.size());
    // The occurrences are compared as int so that a failure prints their numbers next to the code.
    for (size_t k = 0; k < codigos.size(); ++k)
        EXPECT_EQ(int(lidas[k]), int(codigos[k].ocorrencia)) << "code " << codigos[k].codigo;
}

} // namespace

// Besides the known codes, the rows take in the neighbours of each gap, such as "013", "019" and
// "034", which must fall to toRetornoOutrasOcorrencias. "999" beside "099" shows that all three
// digits count: read by its last two alone, it would come out as a refused registration.
TEST(TabelasRetorno, OccurrenceCodesOfBank104Cnab400)
{
    confereOcorrencias(LayoutDemo::Caixa400, 80,
                       {{"001", O::toRetornoRegistroConfirmado},
                        {"002", O::toRetornoBaixado},
                        {"003", O::toRetornoAbatimentoConcedido},
                        {"004", O::toRetornoAbatimentoCancelado},
                        {"005", O::toRetornoVencimentoAlterado},
                        {"006", O::toRetornoDadosAlterados},
                        {"007", O::toRetornoDadosAlterados},
                        {"008", O::toRetornoDadosAlterados},
                        {"009", O::toRetornoDadosAlterados},
                        {"010", O::toRetornoDadosAlterados},
                        {"011", O::toRetornoDadosAlterados},
                        {"012", O::toRetornoDadosAlterados},
                        {"020", O::toRetornoTituloEmSer},
                        {"021", O::toRetornoLiquidado},
                        {"022", O::toRetornoLiquidado},
                        {"023", O::toRetornoBaixado},
                        {"024", O::toRetornoBaixado},
                        {"025", O::toRetornoProtestado},
                        {"026", O::toRetornoEncaminhadoACartorio},
                        {"027", O::toRetornoProtestoSustado},
                        {"028", O::toRetornoProtestoOuSustacaoEstornado},
                        {"029", O::toRetornoProtestoOuSustacaoEstornado},
                        {"030", O::toRetornoDadosAlterados},
                        {"031", O::toRetornoDebitoTarifas},
                        {"032", O::toRetornoDebitoTarifas},
                        {"033", O::toRetornoBaixaOuLiquidacaoEstornada},
                        {"099", O::toRetornoRegistroRecusado},
                        {"000", O::toRetornoOutrasOcorrencias},
                        {"013", O::toRetornoOutrasOcorrencias},
                        {"014", O::toRetornoOutrasOcorrencias},
                        {"015", O::toRetornoOutrasOcorrencias},
                        {"016", O::toRetornoOutrasOcorrencias},
                        {"017", O::toRetornoOutrasOcorrencias},
                        {"018", O::toRetornoOutrasOcorrencias},
                        {"019", O::toRetornoOutrasOcorrencias},
                        {"034", O::toRetornoOutrasOcorrencias},
                        {"035", O::toRetornoOutrasOcorrencias},
                        {"098", O::toRetornoOutrasOcorrencias},
                        {"100", O::toRetornoOutrasOcorrencias},
                        {"999", O::toRetornoOutrasOcorrencias}});
}

// The numbers 00 to 57 all appear, plus 99, so a code moved to another group or lost from one
// shows up. Codes without a meaning of their own must be read as toRetornoOutrasOcorrencias rather
// than as a nearby one.
TEST(TabelasRetorno, OccurrenceCodesOfBanks341And653)
{
    // Rows are grouped by result, not by number: "45" stands with "34" and "46" with "35" because
    // each pair gives the same occurrence.
    const std::vector<CodigoLido> codigos{
        {"02", O::toRetornoRegistroConfirmado},
        {"03", O::toRetornoRegistroRecusado},
        {"06", O::toRetornoLiquidado},
        {"08", O::toRetornoLiquidado},
        {"09", O::toRetornoBaixado},
        {"11", O::toRetornoTituloEmSer},
        {"12", O::toRetornoAbatimentoConcedido},
        {"13", O::toRetornoAbatimentoCancelado},
        {"14", O::toRetornoVencimentoAlterado},
        {"16", O::toRetornoComandoRecusado},
        {"17", O::toRetornoComandoRecusado},
        {"19", O::toRetornoRecebimentoInstrucaoProtestar},
        {"20", O::toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", O::toRetornoEncaminhadoACartorio},
        {"32", O::toRetornoProtestado},
        {"34", O::toRetornoDespesasProtesto},
        {"45", O::toRetornoDespesasProtesto},
        {"35", O::toRetornoDespesasSustacaoProtesto},
        {"46", O::toRetornoDespesasSustacaoProtesto},
        {"26", O::toRetornoDebitoTarifas},
        {"27", O::toRetornoDebitoTarifas},
        {"28", O::toRetornoDebitoTarifas},
        {"29", O::toRetornoDebitoTarifas},
        {"30", O::toRetornoDebitoTarifas},
        {"33", O::toRetornoDebitoTarifas},
        {"36", O::toRetornoDebitoTarifas},
        {"37", O::toRetornoDebitoTarifas},
        {"38", O::toRetornoDebitoTarifas},
        {"39", O::toRetornoDebitoTarifas},
        {"40", O::toRetornoDebitoTarifas},
        {"41", O::toRetornoDebitoTarifas},
        {"42", O::toRetornoDebitoTarifas},
        {"43", O::toRetornoDebitoTarifas},
        {"44", O::toRetornoDebitoTarifas},
        {"48", O::toRetornoDebitoTarifas},
        {"51", O::toRetornoDebitoTarifas},
        {"52", O::toRetornoDebitoTarifas},
        {"53", O::toRetornoDebitoTarifas},
        {"54", O::toRetornoDebitoTarifas},
        {"55", O::toRetornoDebitoTarifas},
        {"56", O::toRetornoDebitoTarifas},
        {"00", O::toRetornoOutrasOcorrencias},
        {"01", O::toRetornoOutrasOcorrencias},
        {"04", O::toRetornoOutrasOcorrencias},
        {"05", O::toRetornoOutrasOcorrencias},
        {"07", O::toRetornoOutrasOcorrencias},
        {"10", O::toRetornoOutrasOcorrencias},
        {"15", O::toRetornoOutrasOcorrencias},
        {"18", O::toRetornoOutrasOcorrencias},
        {"21", O::toRetornoOutrasOcorrencias},
        {"22", O::toRetornoOutrasOcorrencias},
        {"24", O::toRetornoOutrasOcorrencias},
        {"25", O::toRetornoOutrasOcorrencias},
        {"31", O::toRetornoOutrasOcorrencias},
        {"47", O::toRetornoOutrasOcorrencias},
        {"49", O::toRetornoOutrasOcorrencias},
        {"50", O::toRetornoOutrasOcorrencias},
        {"57", O::toRetornoOutrasOcorrencias},
        {"99", O::toRetornoOutrasOcorrencias}};
    // One table is run against both layouts, with the code at positions 109-110. A code changed
    // for only one of the banks would need a table of its own.
    confereOcorrencias(LayoutDemo::Itau400, 109, codigos);
    confereOcorrencias(LayoutDemo::Indusval400, 109, codigos);
}

// This table cannot be merged with the one above, since the same number means something else here.
// "08" is a payment there but an other occurrence here, "26" is a fee debit there and a refused
// command here, and "12" is here only the receipt of the rebate instruction, not the rebate
// granted.
TEST(TabelasRetorno, OccurrenceCodesOfBank104Cnab240)
{
    confereOcorrencias(LayoutDemo::Caixa240, 16,
                       {{"02", O::toRetornoRegistroConfirmado},
                        {"03", O::toRetornoRegistroRecusado},
                        {"30", O::toRetornoRegistroRecusado},
                        {"06", O::toRetornoLiquidado},
                        {"17", O::toRetornoLiquidado},
                        {"09", O::toRetornoBaixado},
                        {"12", O::toRetornoRecebimentoInstrucaoConcederAbatimento},
                        {"13", O::toRetornoRecebimentoInstrucaoCancelarAbatimento},
                        {"14", O::toRetornoRecebimentoInstrucaoAlterarVencimento},
                        {"19", O::toRetornoRecebimentoInstrucaoProtestar},
                        {"20", O::toRetornoRecebimentoInstrucaoSustarProtesto},
                        {"23", O::toRetornoEncaminhadoACartorio},
                        {"24", O::toRetornoRetiradoDeCartorio},
                        {"25", O::toRetornoProtestado},
                        {"26", O::toRetornoComandoRecusado},
                        {"27", O::toRetornoRecebimentoInstrucaoAlterarDados},
                        {"28", O::toRetornoDebitoTarifas},
                        {"36", O::toRetornoRecebimentoInstrucaoConcederDesconto},
                        {"37", O::toRetornoRecebimentoInstrucaoCancelarDesconto},
                        {"43", O::toRetornoProtestoOuSustacaoEstornado},
                        {"44", O::toRetornoBaixaOuLiquidacaoEstornada},
                        {"45", O::toRetornoDadosAlterados},
                        {"00", O::toRetornoOutrasOcorrencias},
                        {"01", O::toRetornoOutrasOcorrencias},
                        {"04", O::toRetornoOutrasOcorrencias},
                        {"05", O::toRetornoOutrasOcorrencias},
                        {"07", O::toRetornoOutrasOcorrencias},
                        {"08", O::toRetornoOutrasOcorrencias},
                        {"10", O::toRetornoOutrasOcorrencias},
                        {"11", O::toRetornoOutrasOcorrencias},
                        {"15", O::toRetornoOutrasOcorrencias},
                        {"16", O::toRetornoOutrasOcorrencias},
                        {"18", O::toRetornoOutrasOcorrencias},
                        {"21", O::toRetornoOutrasOcorrencias},
                        {"22", O::toRetornoOutrasOcorrencias},
                        {"29", O::toRetornoOutrasOcorrencias},
                        {"31", O::toRetornoOutrasOcorrencias},
                        {"35", O::toRetornoOutrasOcorrencias},
                        {"38", O::toRetornoOutrasOcorrencias},
                        {"42", O::toRetornoOutrasOcorrencias},
                        {"46", O::toRetornoOutrasOcorrencias},
                        {"99", O::toRetornoOutrasOcorrencias}});
}

// The document kind a 341 or 653 return carries at positions 174-175.
TEST(TabelasRetorno, SpeciesCodesOfBanks341And653)
{
    // The return direction of the species table: one code gives one kind, so where several kinds
    // are sent with the same code only one can come back. "01" is read as edDuplicataMercantil and
    // "02" as edNotaPromissoria, never as their variants.
    struct Caso {
        const char* codigo;
        E especie;
    };
    // The rows from "00" on are codes without a kind of their own. They must give edOutros, and so
    // must a blank field, without the reading failing.
    const Caso casos[] = {{"01", E::edDuplicataMercantil}, {"02", E::edNotaPromissoria}, {"03", E::edNotaSeguro},
                          {"04", E::edMensalidadeEscolar},  {"05", E::edRecibo},          {"06", E::edContrato},
                          {"07", E::edCosseguros},          {"08", E::edDuplicataServico}, {"09", E::edLetraCambio},
                          {"13", E::edNotaDebito},          {"00", E::edOutros},           {"10", E::edOutros},
                          {"11", E::edOutros},              {"12", E::edOutros},           {"14", E::edOutros},
                          {"99", E::edOutros},              {"  ", E::edOutros}};
    registraClassesBancos();
    QStringList linhas = retornoDemo(LayoutDemo::Itau400, int(std::size(casos)));
    for (size_t k = 0; k < std::size(casos); ++k)
        linhas[1 + qsizetype(k)].replace(173, 2, QLatin1String(casos[k].codigo));
    TCobranca c;
    EXPECT_TRUE(arquivos::lerRetornoDasLinhas(c, arquivos::LinhasArquivo(linhas)));
    // Fatal, because the loop below indexes the slips by case.
    ASSERT_EQ(c.Titulos.Count(), int(std::size(casos)));
    for (size_t k = 0; k < std::size(casos); ++k)
        EXPECT_EQ(int(c.Titulos[int(k)].EspecieDocumento), int(casos[k].especie)) << "code \"" << casos[k].codigo << "\"";
}

// The amount credited in the report: the face amount less costs, rebate, discount and other
// expenses, plus interest and other credits. Each term alone, with its sign.
TEST(TabelasRelatorio, EachTermOfTheCreditWithItsSign)
{
    // The field to set and the credit the report must then print, in the report's own format with
    // a decimal comma.
    struct Caso {
        const char* termo;
        // Each lambda in the table has its own type; std::function gives the rows a common one.
        std::function<void(TTitulo&)> muda;
        const char* credito;
    };
    // The face amount is 100 and each case uses a different value, so the result shows which term
    // was applied and with which sign. A discount of 3 must give 97,00; added instead of deducted
    // it would give 103,00. The first row shows that fields left alone add nothing, and the last
    // that an IOF of 6 leaves the credit at 100,00.
    const Caso casos[] = {
        {"none", [](TTitulo&) {}, "100,00"},
        {"collection costs", [](TTitulo& t) { t.ValorDespesaCobranca = Currency::parse("1"); }, "99,00"},
        {"rebate", [](TTitulo& t) { t.ValorAbatimento = Currency::parse("2"); }, "98,00"},
        {"discount", [](TTitulo& t) { t.ValorDesconto = Currency::parse("3"); }, "97,00"},
        {"interest", [](TTitulo& t) { t.ValorMoraJuros = Currency::parse("4"); }, "104,00"},
        {"other credits", [](TTitulo& t) { t.ValorOutrosCreditos = Currency::parse("5"); }, "105,00"},
        {"other expenses", [](TTitulo& t) { t.ValorOutrasDespesas = Currency::parse("7"); }, "93,00"},
        {"IOF is no term", [](TTitulo& t) { t.ValorIOF = Currency::parse("6"); }, "100,00"},
    };
    for (const Caso& c : casos) {
        // A new collection and a new slip for each case, so that the terms do not add up from one
        // case to the next.
        TCobranca cobranca;
        TTitulo t;
        t.ValorDocumento = Currency::parse("100");
        t.DataCredito = TDateTime::fromDate(2026, 3, 16);
        c.muda(t);
        cobranca.Titulos.Add(t);
        const QStringList r = cobranca.GerarRelatorio();
        // Keeps only the report lines containing the label, wherever they stand, so the test does
        // not depend on the rest of the report.
        const QStringList linha = r.filter(QStringLiteral("Valor do crédito : "));
        // One slip must give exactly one such line. The check is fatal because `linha[0]` is read
        // next, and it ends the whole test, leaving the remaining cases unrun.
        ASSERT_EQ(linha.size(), 1) << c.termo;
        // The whole line is compared, so text after the amount or another number of decimals would
        // also fail.
        EXPECT_EQ(linha[0], QStringLiteral("Valor do crédito : ") + QLatin1String(c.credito)) << c.termo;
    }
}
