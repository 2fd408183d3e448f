#include "gratificacao_fixture.h"
#include "platform/format/tests/qstring_printer.h"
#include "platform/report/components.h"
#include "platform/report/output.h"
#include "platform/report/tests/pdf_probe.h"
#include "platform/report/text_measurer.h"
#include "platform/report/query_pipeline.h"
#include "reports/gratificacao/gratificacao_layouts.h"
#include "reports/gratificacao/gratificacao_sql.h"
#include "reports/gratificacao/gratificacao_textos.h"

#include <QTemporaryDir>

using namespace quadrel::gratificacao;
using platform::report::PageModel;

namespace {

class LayoutsTest : public GratificacaoFixture {
protected:
    template <class Layout>
    PageModel render(Layout& layout, const QStringList& sql, const Filtros& filtros = novembro(), const QString& pdfPath = {})
    {
        platform::db::Query query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(sql);
        bindFiltros(query, filtros);
        query.open();
        platform::report::QueryPipeline pipeline(query);
        layout.report.setPipeline(&pipeline);
        layout.report.setPrintDateTime(QDateTime(QDate(2026, 12, 1), QTime(9, 5)));
        const TextosCabecalho textos = textosCabecalho("( 00) < Todas >", "01/11/2026", "30/11/2026", 0, "0", 0, "0", "<Todos>");
        layout.cabecalho.preenche(textos.empresa, textos.periodo, textos.apuracao, textos.motorista);
        PageModel model = layout.report.render();
        if (!pdfPath.isEmpty()) // the printed file, from the same rows
            platform::report::writePdf(layout.report, pdfPath);
        layout.report.setPipeline(nullptr);
        return model;
    }

    static int count(const PageModel& model, const QString& text) { return int(model.findText(text).size()); }

    // The texts of the line that holds `text` on a page (items at the same height).
    static QStringList lineWith(const PageModel& model, const QString& text, int occurrence = 0)
    {
        const auto hits = model.findText(text);
        if (int(hits.size()) <= occurrence)
            return {};
        const auto& hit = hits[occurrence];
        QStringList line;
        for (const auto& item : model.page(hit.pageIndex).items)
            if (const auto* t = std::get_if<platform::report::TextItem>(&item))
                if (std::abs(t->rect.top() - hit.item->rect.top()) < 0.5)
                    line << t->text;
        return line;
    }
};

TEST_F(LayoutsTest, HeaderTextsForAllAndForAChoice)
{
    const TextosCabecalho all = textosCabecalho("( 00) < Todas >", "01/11/2026", "30/11/2026", 0, "0", 0, "0", "<Todos>");
    EXPECT_EQ(all.apuracao, "0 - <Todas>");
    EXPECT_EQ(all.motorista, "0 - <Todos>");
    EXPECT_EQ(all.periodo, "01/11/2026 à 30/11/2026");
    const TextosCabecalho chosen = textosCabecalho("( 01) Frigorífico Cordalis Ltda", "01/11/2026", "30/11/2026", 10, "10",
                                                   502, "502", "Marcos Antônio Lima");
    EXPECT_EQ(chosen.apuracao, "10");
    EXPECT_EQ(chosen.motorista, "502 - Marcos Antônio Lima");
}

// One page per settlement and driver, each with its driver total; the report total once.
TEST_F(LayoutsTest, AnalyticPagesBreakOnSettlementAndDriver)
{
    LayoutAnalitico layout;
    const PageModel model = render(layout, sqlAnalitico());
    ASSERT_EQ(model.pageCount(), 7);
    EXPECT_TRUE(model.setup.isLandscape());
    const QString drivers[] = {"501 - João Batista Ferreira", "502 - Marcos Antônio Lima", "503 - Pedro Henrique Souza",
                               "501 - João Batista Ferreira", "505 - Luiz Fernando Alves", "504 - Carlos Eduardo Ramos",
                               "502 - Marcos Antônio Lima"};
    const QString totals[][2] = {{"20.500,00", "410,00"}, {"31.000,00", "620,00"}, {"11.000,00", "275,00"}, {"7.000,00", "140,00"},
                                 {"7.500,00", "150,00"},  {"6.200,00", "124,00"},  {"5.000,00", "100,00"}};
    for (int page = 0; page < 7; ++page) {
        const QStringList texts = model.pageTexts(page);
        EXPECT_TRUE(texts.contains(drivers[page])) << page;
        EXPECT_TRUE(texts.contains(TituloAnalitico)) << page;
        EXPECT_TRUE(texts.contains("TRA071")) << page;
        EXPECT_TRUE(texts.contains(QString("Página %1 de 7").arg(page + 1))) << page;
        EXPECT_TRUE(texts.contains("0 - <Todas>") && texts.contains("0 - <Todos>")) << page;
        EXPECT_EQ(texts.count("Total Motorista"), 1) << page;
        const QStringList total = lineWith(model, "Total Motorista", page);
        EXPECT_TRUE(total.contains(totals[page][0]) && total.contains(totals[page][1])) << page << total.join('|').toStdString();
    }
    EXPECT_EQ(count(model, "TOTAL"), 1);
    const QStringList summary = lineWith(model, "TOTAL");
    EXPECT_TRUE(summary.contains("88.200,00") && summary.contains("1.819,00")) << summary.join('|').toStdString();
    // The detail line of CT-e 45101: service, emission, trip and arrival dates, plate and freight.
    const QStringList trip = lineWith(model, "45101");
    for (const char* text : {"03/11/2026", "05/11/2026", "QAB1A23", "Campo Grande/MS", "12.000,00"})
        EXPECT_TRUE(trip.contains(text)) << text << trip.join('|').toStdString();
}

// Marcos has two lines in settlement 10 between João and Pedro: code and name on the
// first only, gratification on neither, a driver total with the sums. Luiz closes
// settlement 12 with two lines: his last line, at the settlement's edge, shows its value.
TEST_F(LayoutsTest, SyntheticVisibilityRules)
{
    LayoutSintetico layout;
    const PageModel model = render(layout, sqlSintetico());
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_FALSE(model.setup.isLandscape());

    EXPECT_EQ(count(model, "Marcos Antônio Lima"), 2); // settlement 10's first line and settlement 14
    EXPECT_EQ(count(model, "Total Motorista"), 2);     // Marcos in 10 and Luiz in 12
    const QStringList first = lineWith(model, "SEF5E67");
    EXPECT_TRUE(first.contains("Marcos Antônio Lima") && first.contains("502")) << first.join('|').toStdString();
    EXPECT_FALSE(first.contains("620,00")) << first.join('|').toStdString();
    const QStringList second = lineWith(model, "SEF6F78");
    EXPECT_EQ(second, (QStringList{"SEF6F78", "Carreta LS", "1", "15.000,00"})) << second.join('|').toStdString();
    const QStringList marcosTotal = lineWith(model, "Total Motorista", 0);
    EXPECT_EQ(marcosTotal, (QStringList{"502", "Total Motorista", "3", "31.000,00", "620,00"}));

    // One line per driver: code, name and gratification, no driver total.
    const QStringList pedro = lineWith(model, "Pedro Henrique Souza");
    EXPECT_EQ(pedro, (QStringList{"503", "Pedro Henrique Souza", "RCD3C45", "Bitrem", "1", "11.000,00", "275,00"}));

    const QStringList luizFirst = lineWith(model, "RCD4D56");
    EXPECT_EQ(luizFirst, (QStringList{"505", "Luiz Fernando Alves", "RCD4D56", "Truck", "1", "4.000,00"}));
    const QStringList luizLast = lineWith(model, "RCD7G89");
    EXPECT_EQ(luizLast, (QStringList{"RCD7G89", "Truck", "1", "3.500,00", "0,00"}));
    EXPECT_EQ(lineWith(model, "Total Motorista", 1), (QStringList{"505", "Total Motorista", "2", "7.500,00", "150,00"}));

    // The summary adds the settlement drivers' gross amounts, not the trips' freight.
    EXPECT_EQ(lineWith(model, "TOTAL"), (QStringList{"TOTAL", "11", "88.500,00", "1.819,00"}));
    for (const char* text : {"TRA071", "0 - <Todas>", "0 - <Todos>", "01/11/2026 à 30/11/2026", "Página 1 de 1",
                             "VELMORIA Software", "01/12/2026 9:05"})
        EXPECT_EQ(count(model, text), 1) << text;
    EXPECT_EQ(count(model, TituloSintetico), 1);
}

// A driver whose lines close one settlement and open the next shows code and name again.
TEST_F(LayoutsTest, SyntheticDriverOpeningTheNextSettlementIsNamed)
{
    clearGratificacao();
    addSettlementDriver(1, 1, 501, 1, 100, 10, {{1, 100}});
    addSettlementDriver(2, 2, 501, 1, 200, 20, {{2, 200}});
    LayoutSintetico layout;
    const PageModel model = render(layout, sqlSintetico());
    EXPECT_EQ(count(model, "João Batista Ferreira"), 2);
    EXPECT_EQ(count(model, "Total Motorista"), 0);
    EXPECT_EQ(count(model, "10,00"), 1);
    EXPECT_EQ(count(model, "20,00"), 1);
}

TEST_F(LayoutsTest, SettlementHeaderHasAGapOnlyAfterDetailLines)
{
    LayoutSintetico layout;
    const PageModel model = render(layout, sqlSintetico());
    std::vector<platform::report::TextHit> headers; // the page header's caption stands at the right
    for (const auto& hit : model.findText("Apuração:"))
        if (hit.item->rect.left() < 10)
            headers.push_back(hit);
    ASSERT_EQ(headers.size(), 4u); // settlements 10, 12, 13, 14
    const auto pageHeaderRule = 6.35 + 27.0;
    EXPECT_NEAR(headers[0].item->rect.top(), pageHeaderRule + 1, 0.01);
    // The second header: after the last line (4 mm) of settlement 10, the 2.54 mm gap.
    const auto pedro = model.findFirst("Pedro Henrique Souza");
    EXPECT_NEAR(headers[1].item->rect.top(), pedro->item->rect.top() + 4 + 2.54 + 1, 0.01);
}

// Every fixed caption of both layouts fits its box: none is clipped.
TEST_F(LayoutsTest, CaptionsFitTheirBoxes)
{
    LayoutAnalitico analitico;
    LayoutSintetico sintetico;
    platform::report::TextMeasurer measurer;
    for (platform::report::Report* report : {&analitico.report, &sintetico.report})
        for (const platform::report::Band* band : std::as_const(*report).bands())
            for (const auto& component : band->components()) {
                const auto* label = dynamic_cast<const platform::report::Label*>(component.get());
                if (!label || label->autoSize || label->wordWrap || label->caption.isEmpty())
                    continue;
                EXPECT_FALSE(measurer.visiblePart(label->font, label->caption, label->rect.width(), label->alignment).clipped)
                    << label->caption.toStdString();
            }
}

// The text boxes of a band that share a line never overlap: a value that fills its box, drawn
// smaller a space from its edges, then never runs into the value beside it.
TEST_F(LayoutsTest, TextBoxesOnOneLineDoNotOverlap)
{
    LayoutAnalitico analitico;
    LayoutSintetico sintetico;
    for (platform::report::Report* report : {&analitico.report, &sintetico.report})
        for (const platform::report::Band* band : std::as_const(*report).bands()) {
            std::vector<const platform::report::TextComponent*> texts;
            for (const auto& component : band->components())
                if (const auto* text = dynamic_cast<const platform::report::TextComponent*>(component.get()))
                    texts.push_back(text);
            for (std::size_t i = 0; i < texts.size(); ++i)
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    const QRectF a = texts[i]->rect;
                    const QRectF b = texts[j]->rect;
                    const bool sameLine = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > 0.01;
                    const bool overlap = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > 0.01;
                    EXPECT_FALSE(sameLine && overlap)
                        << texts[i]->name.toStdString() << " [" << a.left() << ", " << a.right() << "] and "
                        << texts[j]->name.toStdString() << " [" << b.left() << ", " << b.right() << "]";
                }
        }
}

// A long dispatcher name stops at its column: in the page model and in the PDF's text layer,
// no word runs into its neighbour, and the reader copies what is printed.
TEST_F(LayoutsTest, AnalyticPdfTextStaysInsideItsColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("analitico.pdf");
    LayoutAnalitico layout;
    const PageModel model = render(layout, sqlAnalitico(), novembro(), path);

    const QString longName = QStringLiteral("Fazenda Boa Esperança Agropecuária");
    EXPECT_TRUE(model.findText(longName).empty());
    const auto clipped = model.findText(QStringLiteral("Fazenda Boa Esperança Agrop"), false);
    ASSERT_EQ(clipped.size(), 9u);
    const double destinoLeft = 6.35 + 162;
    for (const auto& hit : clipped)
        EXPECT_LT(hit.item->rect.right(), destinoLeft) << hit.item->text.toStdString();

    const auto words = report_test::pdfWords(path);
    ASSERT_FALSE(words.empty());
    int agropec = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_NE(words[i].text, QStringLiteral("Agropecuária"));
        if (words[i].text.startsWith(QStringLiteral("Agrop"))) {
            ++agropec;
            EXPECT_LT(words[i].box.right(), destinoLeft * report_test::kPointsPerMm);
        }
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const auto& a = words[i];
            const auto& b = words[j];
            if (a.page != b.page || std::abs(a.box.top() - b.box.top()) > 0.5)
                continue;
            const double overlap = std::min(a.box.right(), b.box.right()) - std::max(a.box.left(), b.box.left());
            EXPECT_LT(overlap, 0.1) << a.text.toStdString() << " runs into " << b.text.toStdString() << " on page " << a.page + 1;
        }
    }
    EXPECT_EQ(agropec, 9);
}

// Amounts of nine and more digits, and negative ones, print whole in their columns, in the
// preview and in the PDF a reader copies from: never cut into a smaller amount.
TEST_F(LayoutsTest, LargeAndNegativeAmountsPrintWholeInTheirColumns)
{
    exec("UPDATE tolva_fis.apuracao_gratificacao_viagens SET faturamento_buto = 113972653.49 WHERE id_apuracao_gratificacao_viagem = 1");
    exec("UPDATE tolva_fis.apuracao_gratificacao_viagens SET faturamento_buto = -1220219348.72 WHERE id_apuracao_gratificacao_viagem = 2");
    exec("UPDATE tolva_fis.apuracao_gratificacaomotorista SET valor_gratificacao = -987654321.5 WHERE id_apuracao_gratificamotorista = 1001");
    QTemporaryDir dir;
    const QString path = dir.filePath("analitico.pdf");
    LayoutAnalitico layout;
    const PageModel model = render(layout, sqlAnalitico(), novembro(), path);

    const double margin = 6.35;
    const struct {
        const char* text;
        double left, width; // the column, from the report's left margin
        double points;      // the column's font size
        bool smaller;       // too wide for the column, less a space, at that size
    } amounts[] = {
        {"113.972.653,49", 247, 18, 6, false},        // the trips of João in settlement 10
        {"-1.220.219.348,72", 247, 18, 6, false},
        {"-1.106.246.695,23", 247, 18, 7, true},      // his driver total
        {"-987.654.321,50", 266, 18.3, 7, true},      // his gratification, in the driver total
        {"-1.106.178.995,23", 245, 20, 7, true},      // the report's totals
        {"-987.652.912,50", 266, 18.3, 7, true},
    };
    const auto words = report_test::pdfWords(path);
    for (const auto& amount : amounts) {
        const QString text = QString::fromUtf8(amount.text);
        const auto hit = model.findFirst(text);
        ASSERT_TRUE(hit.has_value()) << amount.text;
        EXPECT_EQ(hit->item->font.pointSize < amount.points, amount.smaller) << amount.text;
        // A figure drawn smaller keeps a space of the column's font (0.2778 of its size) from the
        // column's left edge, and ends on its right edge, where the full-size figures end.
        const double inset = amount.smaller ? amount.points * 0.2778 * 25.4 / 72 : 0;
        EXPECT_NEAR(hit->item->rect.left(), margin + amount.left + inset, 0.01) << amount.text;
        EXPECT_NEAR(hit->item->rect.right(), margin + amount.left + amount.width, 0.01) << amount.text;
        EXPECT_TRUE(hit->item->alignment & Qt::AlignRight) << amount.text;
        int inPdf = 0;
        for (const auto& word : words)
            if (word.text == text) {
                ++inPdf;
                EXPECT_GE(word.box.left(), (margin + amount.left + inset) * report_test::kPointsPerMm - 0.5) << amount.text;
                EXPECT_LE(word.box.right(), (margin + amount.left + amount.width) * report_test::kPointsPerMm + 0.5)
                    << amount.text;
            }
        EXPECT_GE(inPdf, 1) << amount.text << " is not whole in the PDF";
    }
    // No amount of the page was cut into a shorter one.
    for (const char* cut : {"13.972.653,49", "1.220.219.348,72", ".220.219.348,72", "20.219.348,72"})
        EXPECT_TRUE(model.findText(QString::fromUtf8(cut)).empty()) << cut;
}

// Two trips beside a gross amount of twelve digits, which has to be drawn smaller: a reader of
// the PDF copies the count and the amount as two words, on the driver's line and in the total.
TEST_F(LayoutsTest, SyntheticCountAndAmountStaySeparateWordsInThePdf)
{
    clearGratificacao();
    addSettlementDriver(1, 1, 501, 1, 100, 10, {{1, 100}, {2, 200}});
    exec("UPDATE tolva_fis.apuracao_gratificacaomotorista SET faturamento_bruto = 888888888911.11, valor_gratificacao = 123456789.01");
    exec("UPDATE tolva_fis.apuracao_gratificacao_viagens SET faturamento_buto = 444444444455.55 WHERE id_apuracao_gratificacao_viagem = 1");
    exec("UPDATE tolva_fis.apuracao_gratificacao_viagens SET faturamento_buto = 444444444455.56 WHERE id_apuracao_gratificacao_viagem = 2");
    QTemporaryDir dir;
    const QString path = dir.filePath("sintetico.pdf");
    LayoutSintetico layout;
    const PageModel model = render(layout, sqlSintetico(), novembro(), path);
    const auto amount = model.findText("888.888.888.911,11");
    ASSERT_EQ(amount.size(), 2u); // the driver's line and the report's total
    for (const auto& hit : amount)
        EXPECT_LT(hit.item->font.pointSize, 7);

    const auto words = report_test::pdfWords(path);
    EXPECT_EQ(report_test::pdfLineWith(words, "TOTAL"), (QStringList{"TOTAL", "2", "888.888.888.911,11", "123.456.789,01"}));
    EXPECT_EQ(report_test::pdfLineWith(words, "João").mid(0, 4), (QStringList{"501", "João", "Batista", "Ferreira"}));
    EXPECT_EQ(report_test::pdfLineWith(words, "João").mid(4).mid(-3 + report_test::pdfLineWith(words, "João").mid(4).size()),
              (QStringList{"2", "888.888.888.911,11", "123.456.789,01"}));
}

// The printed file and the preview hold the same pages: every text of a preview page is on the same
// PDF page, in fonts the file carries.
TEST_F(LayoutsTest, PdfMatchesThePreviewPageForPage)
{
    QTemporaryDir dir;
    LayoutAnalitico analitico;
    LayoutSintetico sintetico;
    const std::pair<PageModel, QString> outputs[] = {
        {render(analitico, sqlAnalitico(), novembro(), dir.filePath("a.pdf")), dir.filePath("a.pdf")},
        {render(sintetico, sqlSintetico(), novembro(), dir.filePath("s.pdf")), dir.filePath("s.pdf")},
    };
    auto words = [](const QString& text) { return text.simplified(); };
    for (const auto& [model, path] : outputs) {
        const QStringList pages = report_test::pdfPageTexts(path);
        ASSERT_EQ(pages.size(), model.pageCount()) << path.toStdString();
        for (int page = 0; page < model.pageCount(); ++page) {
            const QString pdfText = words(pages[page]);
            for (const QString& text : model.pageTexts(page))
                EXPECT_TRUE(pdfText.contains(words(text))) << text.toStdString() << " missing on page " << page + 1;
        }
        const auto fonts = report_test::pdfFonts(path);
        ASSERT_FALSE(fonts.empty());
        for (const auto& font : fonts)
            EXPECT_TRUE(font.embedded) << font.name.toStdString();
    }
}

} // namespace
