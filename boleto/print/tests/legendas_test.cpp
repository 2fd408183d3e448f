// The fixed captions of the four slip layouts, read back from the PDF file: each prints whole,
// where its box is, without crossing a rule of the grid.
#include "boleto/print/demo_layouts.h"
#include "boleto/print/layout_boleto.h"
#include "boleto/print/pdf_boleto.h"
#include "boleto/print/preenchimento.h"
#include "platform/report/band.h"
#include "platform/report/components.h"
#include "platform/report/tests/pdf_probe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

namespace {

using namespace boleto;
using namespace boleto::impressao;
using report_test::kPointsPerMm;
using report_test::PdfWord;

// Captions every layout prints, in one band or more.
const QStringList kComuns{
    QStringLiteral("Comprovante de Entrega"),
    QStringLiteral("Agência/Código Beneficiário"),
    QStringLiteral("N. do Documento"),
    QStringLiteral("Espécie Moeda"),
    QStringLiteral("Valor do Documento"),
    QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"),
    QStringLiteral("(  ) Mudou-se"),
    QStringLiteral("(  ) Recusado"),
    QStringLiteral("(  ) Desconhecido"),
    QStringLiteral("(  ) Ausente"),
    QStringLiteral("(  ) Não Procurado"),
    QStringLiteral("(  ) Endereço insuficiente"),
    QStringLiteral("(  ) Não existe n. indicado"),
    QStringLiteral("(  ) Falecido"),
    QStringLiteral("(  ) Outros(anotar no verso)"),
    QStringLiteral("Recebi(emos) o bloqueto"),
    QStringLiteral("Data"),
    QStringLiteral("Assinatura"),
    QStringLiteral("Entregador"),
    QStringLiteral("Data Processamento"),
    QStringLiteral("Ficha de Registro"),
    QStringLiteral("Vencimento"),
    QStringLiteral("Número do Documento"),
    QStringLiteral("Espécie Doc."),
    QStringLiteral("Aceite"),
    QStringLiteral("Data do Processamento"),
    QStringLiteral("Nosso Número"),
    QStringLiteral("Uso do Banco"),
    QStringLiteral("Carteira"),
    QStringLiteral("(=) Valor do Documento"),
    QStringLiteral("(+) Outros Acréscimos"),
    QStringLiteral("(=) Valor Cobrado"),
    QStringLiteral("Código de Baixa"),
    QStringLiteral("Sacador / Avalista"),
    QStringLiteral("Autenticação mecânica"),
    QStringLiteral("Autenticação mecânica - Ficha de Compensação"),
};

// The cheque note under the payer's receipt of every layout but the Caixa one.
const QStringList kCheque{
    QStringLiteral("Recebimento através do cheque núm. do banco"),
    QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"),
};

// Captions shared by TBoleto, TBoleto021 and TBoleto104. TBoletoSemRegistro does not take this
// list: it names "Beneficiário" and "Pagador" in its own and expects "Data de Emissão" and
// "CPF/CNPJ do Sacado".
const QStringList kVocabularioNovo{
    QStringLiteral("Beneficiário"),
    QStringLiteral("Pagador"),
    QStringLiteral("Data do Documento"),
    QStringLiteral("CPF/CNPJ do Pagador"),
};

// Added for TBoleto and TBoleto021. "banco pagador." ends the note begun in kCheque; it stands
// here because TBoletoSemRegistro ends the same note with "banco sacado.". Captions are compared
// letter by letter, so the spelling without an accent is a caption of its own beside the accented
// one in kComuns.
const QStringList kGeral{
    QStringLiteral("Recibo Pagador"),
    QStringLiteral("Agência/Código Beneficiario"),
    QStringLiteral("CIP"),
    QStringLiteral("Espécie"),
    QStringLiteral("Quantidade"),
    QStringLiteral("Valor"),
    QStringLiteral("(-) Desconto/Abatimento"),
    QStringLiteral("(-) Outras Deduções"),
    QStringLiteral("(+) Mora/Multa"),
    QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"),
    QStringLiteral("banco pagador."),
};

// The captions of each layout as its demo slip fills them.
QStringList legendas(TipoLayout tipo)
{
    // The texts depend on the demo slip as well as on the layout: the fill writes the "Local de
    // Pagamento" caption by bank, so another demo bank means another text here.
    switch (tipo) {
    case TipoLayout::TBoleto:
        return kComuns + kVocabularioNovo + kGeral + kCheque
            + QStringList{QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)")};
    case TipoLayout::TBoleto021:
        // Both forms of the caption are expected, as they sit in different labels of this layout.
        return kComuns + kVocabularioNovo + kGeral + kCheque
            + QStringList{QStringLiteral("Local de Pagamento"),
                          QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)")};
    case TipoLayout::TBoleto104:
        // Takes neither kGeral nor kCheque, so the captions it shares with kGeral are listed
        // again.
        return kComuns + kVocabularioNovo
            + QStringList{QStringLiteral("Recibo do Pagador"),
                          QStringLiteral("Local de Pagamento"),
                          QStringLiteral("Agência/Código Beneficiario"),
                          QStringLiteral("Quantidade Moeda"),
                          QStringLiteral("xValor"),
                          QStringLiteral("(-) Desconto"),
                          QStringLiteral("(-) Outras Deduções/Abatimentos"),
                          QStringLiteral("(+) Mora/Multa/Juros"),
                          QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)")};
    case TipoLayout::TBoletoSemRegistro:
        return kComuns + kCheque
            + QStringList{QStringLiteral("Beneficiário"),
                          QStringLiteral("Pagador"),
                          QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"),
                          QStringLiteral("Recibo do Sacado"),
                          QStringLiteral("Parcela"),
                          QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"),
                          QStringLiteral("Cedente"),
                          QStringLiteral("Sacado"),
                          QStringLiteral("Agência/Código Cedente"),
                          QStringLiteral("Para Uso do Banco"),
                          QStringLiteral("Data de Emissão"),
                          QStringLiteral("Espécie"),
                          QStringLiteral("Quantidade"),
                          QStringLiteral("Valor"),
                          QStringLiteral("(-) Desconto/Abatimento"),
                          QStringLiteral("(-) Outras Deduções"),
                          QStringLiteral("(+) Mora/Multa"),
                          QStringLiteral("CPF/CNPJ do Sacado"),
                          QStringLiteral("banco sacado."),
                          QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)")};
    }
    // Reached by a value without a case above. The empty list then leaves the first check of the
    // test with nothing to compare, so a new layout needs its own case.
    return {};
}

// A caption of the layout: a label that is not a data field, shown in a printed band.
struct Legenda {
    // Caption with its runs of blanks reduced to one, which lets procura split it at single
    // blanks.
    QString texto;
    // Counted from 0, like PdfWord::page, with which it is compared.
    int pagina = 0;
    QRectF caixa; // points from the page's top-left corner
};

// The slip of the layout with every part printed and a sacador/avalista, filled and written.
struct Impresso {
    // The slip and the layout are set up in member order; the body then fills, lays out, writes
    // the PDF and reads its words back. The order matters, since each step works on the result of
    // the one before.
    explicit Impresso(TipoLayout tipo) : titulo(demo::tituloDemo(tipo)), layout(criaLayout(tipo))
    {
        // Both optional parts are switched on so that all four bands print and their captions can
        // be looked for.
        titulo.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
        titulo.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
        // Without a guarantor's name the fill empties the "Sacador / Avalista" caption, and the
        // test would miss it.
        titulo.SacadoAvalista->Nome = QStringLiteral("Garantidora");
        titulo.SacadoAvalista->NumeroCPFCGC = QStringLiteral("12345678000195");
        preenche(titulo, *layout);
        // The same page model goes to the PDF and, through verticais, gives the rules the words
        // are checked against.
        paginas = layout->prepara();
        caminho = pasta.filePath(nomeLayout(tipo) + QStringLiteral(".pdf"));
        GerarArquivoPDF(paginas, caminho);
        palavras = report_test::pdfWords(caminho);
    }

    // Where each band prints: bands follow one another from the top margin, and one that does not
    // fit under the others starts the next page.
    std::vector<Legenda> legendasImpressas() const
    {
        const auto& pagina = paginas.setup;
        std::vector<Legenda> saida;
        int numero = 0;
        // Top of the next band in millimetres from the top of the page.
        double topo = pagina.marginTopMm;
        // Has to be the printing order, since each band's position is the sum of the heights
        // before it.
        for (Banda b : {Banda::Entrega, Banda::Recibo, Banda::Registro, Banda::Compensacao}) {
            const platform::report::Band& banda = layout->banda(b);
            // A hidden band takes no height, so the next one moves up into its place.
            if (!banda.visible)
                continue;
            // The 0.01 mm lets a band that ends exactly at the page's height stay on the page in
            // spite of rounding in the sum.
            if (topo + banda.heightMm > pagina.heightMm + 0.01) {
                ++numero;
                topo = pagina.marginTopMm;
            }
            for (const auto& componente : banda.components()) {
                const auto* rotulo = dynamic_cast<const platform::report::Label*>(componente.get());
                // Leaves out what is no caption: components that are not labels (the cast gives
                // null), hidden or blank labels, and the data fields, known by a name that starts
                // with "txt".
                if (!rotulo || !rotulo->visible || rotulo->caption.trimmed().isEmpty() || rotulo->name.startsWith(QLatin1String("txt")))
                    continue;
                // A label's rectangle counts from its band's corner; the left margin and the
                // band's top turn it into a place on the page.
                const QRectF mm = rotulo->rect.translated(pagina.marginLeftMm, topo);
                saida.push_back({rotulo->caption.simplified(), numero,
                                 QRectF(mm.topLeft() * kPointsPerMm, mm.size() * kPointsPerMm)});
            }
            topo += banda.heightMm;
        }
        return saida;
    }

    // The vertical rules of the page, in points.
    std::vector<QLineF> verticais(int pagina) const
    {
        std::vector<QLineF> saida;
        for (const auto& item : paginas.page(pagina).items)
            if (const auto* linha = std::get_if<platform::report::LineItem>(&item))
                if (std::abs(linha->from.x() - linha->to.x()) < 1e-6)
                    saida.emplace_back(linha->from * kPointsPerMm, linha->to * kPointsPerMm);
        return saida;
    }

    // Declared first, so it is destroyed last: the directory and the PDF in it last as long as the
    // other members.
    QTemporaryDir pasta;
    TTitulo titulo;
    std::unique_ptr<LayoutBoleto> layout;
    platform::report::PageModel paginas;
    QString caminho;
    std::vector<PdfWord> palavras;
};

// The words of `legenda`, one after the other on one line of the page, among the words whose
// middle lies in its box; the box they cover, or an empty one.
QRectF procura(const std::vector<PdfWord>& palavras, const Legenda& legenda)
{
    std::vector<const PdfWord*> naCaixa;
    for (const PdfWord& p : palavras)
        if (p.page == legenda.pagina && legenda.caixa.adjusted(-1, -2, 1, 2).contains(p.box.center()))
            naCaixa.push_back(&p);
    // Puts the words in reading order: by line, then from left to right. Bottoms within half a
    // point count as the same line.
    std::sort(naCaixa.begin(), naCaixa.end(), [](const PdfWord* a, const PdfWord* b) {
        if (std::abs(a->box.bottom() - b->box.bottom()) > 0.5)
            return a->box.bottom() < b->box.bottom();
        return a->box.left() < b->box.left();
    });
    // "(  ) Mudou-se" arrives here as "( ) Mudou-se" and gives three words: "(", ")" and
    // "Mudou-se".
    const QStringList esperadas = legenda.texto.split(u' ');
    // Tries each run of consecutive words as long as the caption: with 2 words expected and 3 in
    // the box, it starts at 0 and at 1. The sum on the left avoids an unsigned subtraction, so a
    // box with too few words just skips the loop.
    for (std::size_t inicio = 0; inicio + esperadas.size() <= naCaixa.size(); ++inicio) {
        QRectF coberta;
        bool achou = true;
        for (qsizetype i = 0; i < esperadas.size() && achou; ++i) {
            const PdfWord& p = *naCaixa[inicio + i];
            // Words must match whole, so a cut one fails, and each must share the line of the
            // run's first word, so a caption broken over two lines is not found.
            achou = p.text == esperadas[i] && std::abs(p.box.bottom() - naCaixa[inicio]->box.bottom()) <= 0.5;
            coberta = coberta.isNull() ? p.box : coberta.united(p.box);
        }
        if (achou)
            return coberta;
    }
    // A null rectangle, which the test reads as "not printed whole".
    return {};
}

// The layouts the test goes through. One that is added here also needs its captions in legendas.
constexpr TipoLayout kLayouts[] = {TipoLayout::TBoleto, TipoLayout::TBoleto021, TipoLayout::TBoleto104,
                                   TipoLayout::TBoletoSemRegistro};

// Checks both ways: each expected caption must be a label of the layout, and each caption label of
// the layout must be found in the PDF, including those missing from the expected lists.
TEST(LegendasImpressas, CadaLegendaDosQuatroLayoutsSaiInteiraNaSuaCaixaSemCruzarAsLinhas)
{
    for (TipoLayout tipo : kLayouts) {
        SCOPED_TRACE(nomeLayout(tipo).toStdString());
        const Impresso impresso(tipo);
        // Stops here when the PDF gives no words; going on would report each caption as missing
        // and hide the cause.
        ASSERT_FALSE(impresso.palavras.empty());
        const std::vector<Legenda> impressas = impresso.legendasImpressas();

        // The layout carries the captions its slip is printed with.
        QStringList doLayout;
        for (const Legenda& l : impressas)
            doLayout << l.texto;
        // The expected text is reduced to single blanks like the layout's own, or "(  ) Ausente"
        // with its two blanks would never match.
        for (const QString& esperada : legendas(tipo))
            EXPECT_TRUE(doLayout.contains(esperada.simplified())) << esperada.toStdString() << " is not a caption of the layout";

        // Each prints whole in its box, between the rules of its cell.
        for (const Legenda& legenda : impressas) {
            const QRectF coberta = procura(impresso.palavras, legenda);
            EXPECT_FALSE(coberta.isNull()) << '"' << legenda.texto.toStdString() << "\" is not printed whole on page "
                                            << legenda.pagina + 1;
            // Without a covered box there are no edges to compare, and the failure is already
            // reported.
            if (coberta.isNull())
                continue;
            // Half a point, about 0.18 mm, is allowed at each side for the measuring of the
            // letters.
            EXPECT_GE(coberta.left(), legenda.caixa.left() - 0.5) << legenda.texto.toStdString();
            EXPECT_LE(coberta.right(), legenda.caixa.right() + 0.5) << legenda.texto.toStdString();
            for (const QLineF& regra : impresso.verticais(legenda.pagina)) {
                // The rule must lie strictly between the caption's left and right edges and share
                // some height with it; one that just touches an edge does not count. min and max
                // are needed because a line may be drawn upwards or downwards.
                const bool cruza = regra.x1() > coberta.left() && regra.x1() < coberta.right()
                                   && std::min(regra.y1(), regra.y2()) < coberta.bottom() && std::max(regra.y1(), regra.y2()) > coberta.top();
                EXPECT_FALSE(cruza) << '"' << legenda.texto.toStdString() << "\" crosses the rule at x " << regra.x1() / kPointsPerMm << " mm";
            }
        }
    }
}

} // namespace
