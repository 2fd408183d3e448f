#include "runtime/inconsistency_form.h"
#include "runtime/tests/runtime_fixture.h"

#include "platform/report/report.h"
#include "platform/report/tests/pdf_probe.h"
#include "platform/ui/application.h"

#include "platform/widgets/query_grid.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

using namespace quadrel;

namespace {

class InconsistencyList : public RuntimeFixture {
protected:
    InconsistencyList()
    {
        setServerClock("2026-12-17 09:30:00");
        for (int i = 1; i <= 90; ++i)
            exec(QStringLiteral("insert into tolva_fis.inconsistencia_contabilizacao "
                                "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                                "values (1, '2026-12-%1', %2, 'NF', '%3', 'Conta contábil ausente na linha %2.')")
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(1000 + i)
                     .arg(i, 6, 10, QLatin1Char('0')));
        exec(QStringLiteral("insert into tolva_fis.inconsistencia_contabilizacao "
                            "(codigo_empresa, data, chave, especie, documento, descricao_erro) values "
                            "(1, '2026-12-01', 999, 'CTE', '000999', '%1')")
                 .arg(longDescription()));
        form_ = platform::ui::Form::create<TF_ProcessarContabilizacaoInconsistencia>();
    }
    ~InconsistencyList() override { delete form_; }

    static QString longDescription()
    {
        QStringList words;
        for (int i = 0; i < 60; ++i)
            words << QStringLiteral("palavra%1").arg(i);
        return words.join(' ') + QStringLiteral(" FIM-DA-DESCRICAO");
    }

    TF_ProcessarContabilizacaoInconsistencia* form_ = nullptr;
};

TEST_F(InconsistencyList, HeaderTextsComeFromTheSession)
{
    EXPECT_EQ(form_->sEmpresaContabil, "FRIGORíFICO CORDALIS LTDA");
    EXPECT_EQ(form_->sPeriodoContabil, "17/12/2026 a 17/12/2026");
    EXPECT_EQ(form_->cxGrid1->rowCount(), 91);
    EXPECT_EQ(form_->footerTotal->text(), "Total:91");
}

TEST_F(InconsistencyList, PrintedListStretchesTheDescriptionAndNumbersThePages)
{
    const auto pages = form_->Relatorio->render();
    ASSERT_GE(pages.pageCount(), 2);
    EXPECT_EQ(pages.findText("Relação Inconsistências Contabilização").size(), size_t(pages.pageCount()));
    ASSERT_TRUE(pages.findFirst("FRIGORíFICO CORDALIS LTDA"));
    const auto first = pages.findFirst("palavra0", false);
    const auto last = pages.findFirst("FIM-DA-DESCRICAO", false);
    ASSERT_TRUE(first && last);
    EXPECT_GT(last->item->rect.top(), first->item->rect.top()) << "the description runs over several lines";
}

TEST_F(InconsistencyList, PrintsToAPdfWhoseTextHoldsEveryRow)
{
    const QString pdf = temp_.filePath("inconsistencias.pdf");
    form_->Relatorio->setPrintDateTime(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    form_->choosePrinter = [&](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    form_->B_Imprime->click();

    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const QStringList pagesText = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pagesText.size(), 2);

    EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização"));
    for (const char* heading : {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    EXPECT_TRUE(text.contains("Período:") && text.contains("17/12/2026 a 17/12/2026"));
    for (int i = 1; i <= 90; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')))) << "row " << i;
    EXPECT_TRUE(text.contains("palavra0") && text.contains("FIM-DA-DESCRICAO"));
    for (int page = 0; page < pagesText.size(); ++page)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Pag\\.:\\s+%1\\b").arg(page + 1)).match(pagesText[page]).hasMatch())
            << "page " << page + 1;

    // The file is the preview's pages: the same count, each with its texts, in fonts it carries.
    const auto preview = form_->Relatorio->render();
    ASSERT_EQ(pagesText.size(), preview.pageCount());
    for (int page = 0; page < preview.pageCount(); ++page)
        for (const QString& item : preview.pageTexts(page))
            EXPECT_TRUE(pagesText[page].simplified().contains(item.simplified())) << item.toStdString() << " page " << page + 1;
    const auto fonts = report_test::pdfFonts(pdf);
    ASSERT_FALSE(fonts.empty());
    for (const auto& font : fonts)
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
}

TEST_F(InconsistencyList, CancellingThePrinterChoicePrintsNothing)
{
    const QString pdf = temp_.filePath("cancelado.pdf");
    bool asked = false;
    form_->choosePrinter = [&](QPrinter& printer, int) {
        asked = true;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    };
    form_->B_Imprime->click();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
