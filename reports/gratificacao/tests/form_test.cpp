/*
 * Drives the report form as a user would, by typing, leaving fields, clicking and pressing F3, and
 * compares the outcome with the rows of the test database. Messages are recorded by a script
 * object, and modal windows are handled by callbacks set up before the action that opens them. The
 * cases cover the period check, the code lookups, both searches, the preview and the PDF output. A
 * last test leaves the form aside and checks how the demonstration run treats different kinds of
 * file at its target path.
 */
#include "gratificacao_fixture.h"
#include "forms/num_edit.h"
#include "forms/pesquisa_global5.h"
#include "forms/preview.h"
#include "forms/tests/forms_test_support.h"
#include "platform/files/tests/pipe_test_support.h"
#include "platform/format/tests/qstring_printer.h"
#include "platform/report/components.h"
#include "platform/ui/messages.h"
#include "platform/widgets/query_grid.h"
#include "platform/widgets/report_viewer.h"
#include "platform/widgets/date_edit.h"
#include "reports/gratificacao/gratificacao_demo.h"
#include "reports/gratificacao/gratificacao_layouts.h"
#include "reports/gratificacao/rfaturamento_bruto_gratificacao_motorista.h"
#include "tests/scoped_time_zone.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

#include <sys/stat.h>

using namespace quadrel;
using quadrel::testing::createForm;
using quadrel::testing::whenModal;

namespace {

// These repeat the form's texts word for word, so a change of wording there must be made here too.
const QString kPeriodoVazio = "ATENÇÃO: É necessário informar o início e o fim do período!";
const QString kPeriodoInvertido = "ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!";
const QString kSemDados = "Para o período informado não há dados para a Impressão do Relatório!";

// Gives each test a shown form, a search form and a message recorder. The form has to be the
// active window, because the lookups start from focus changes.
class FormTest : public GratificacaoFixture {
protected:
    FormTest()
    {
        // The form's search handlers use this global without testing it, so it must exist before a
        // search button or F3 is used.
        F_PesquisaGlobal5 = platform::ui::Form::create<TF_PesquisaGlobal5>();
        form = createForm<TF_RFaturamentoBrutoGratificacaoMotorista>();
        EXPECT_TRUE(quadrel::testing::showActive(*form));
    }
    ~FormTest() override
    {
        // The report form goes first, while the search form it uses still exists. The global is
        // then reset so that no dangling pointer reaches the next test.
        form.reset();
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    }

    // Sets text, not dates, so that a test can enter something that is no date, such as
    // 31/02/2026.
    void period(const QString& inicio, const QString& fim)
    {
        form->edtDataInicial->setText(inicio);
        form->edtDataFinal->setText(fim);
    }
    // Types a code into an edit and leaves it, as the user does.
    void typeCode(TNumEdit* edit, double value)
    {
        // Handles events left by the previous step before the focus moves. The lookup starts when
        // the focus goes on to the company list, and the last call lets its effects settle before
        // the caller checks them.
        QApplication::processEvents();
        edit->setFocus();
        edit->setValue(value);
        form->cmbEmpresa->setFocus();
        QApplication::processEvents();
    }
    // Message texts in the order they were raised, so last() is the newest.
    QStringList texts() const
    {
        QStringList out;
        for (const auto& request : messages.requests())
            out << request.text;
        return out;
    }

    platform::ui::ScopedMessageScript messages;
    quadrel::testing::FormPtr<TF_RFaturamentoBrutoGratificacaoMotorista> form;
};

// The list has to be filled by the time the form is shown, and the period starts without a value,
// so a run or a search would first meet the period check.
TEST_F(FormTest, OpensWithTheCurrentCompanyAndEmptyFilters)
{
    EXPECT_EQ(form->windowTitle(), "Relatório de Faturamento Bruto para Gratificação");
    EXPECT_EQ(form->cmbEmpresa->count(), 4);
    EXPECT_EQ(form->codigoEmpresa(), 1);
    EXPECT_EQ(form->textoEmpresa(), "( 01) Frigorífico Cordalis Ltda");
    EXPECT_FALSE(form->edtDataInicial->value().has_value());
    EXPECT_EQ(form->lblApuracao->text(), "<Todas>");
    EXPECT_EQ(form->lblMotorista->text(), "<Todos>");
    EXPECT_EQ(form->tipoRelatorio(), 0);
}

// The period is checked before the report and before either search; nothing else runs.
TEST_F(FormTest, PeriodValidation)
{
    struct Case {
        const char* inicio;
        const char* fim;
        QString message;
    };
    // Five periods with four buttons make twenty runs. 31/02/2026 expects the missing-date message
    // because the edit yields no value for it, while 02/11 to 01/11 has two real dates in the
    // wrong order.
    const Case cases[] = {
        {"", "", kPeriodoVazio},
        {"01/11/2026", "", kPeriodoVazio},
        {"", "30/11/2026", kPeriodoVazio},
        {"31/02/2026", "30/11/2026", kPeriodoVazio},
        {"02/11/2026", "01/11/2026", kPeriodoInvertido},
    };
    for (const Case& c : cases) {
        for (QToolButton* button : {form->B_Visualiza, form->B_Imprime, form->BtnApuracao, form->btnMotorista}) {
            period(c.inicio, c.fim);
            // Puts the focus elsewhere, so finding it on the start date later proves that the
            // handler moved it.
            form->cmbEmpresa->setFocus();
            // Exactly one more message must follow. A second one, such as the no-data text, would
            // mean the handler went on after the failed check.
            const auto before = messages.requests().size();
            button->click();
            ASSERT_EQ(messages.requests().size(), before + 1) << c.inicio << "-" << c.fim << " " << button->objectName().toStdString();
            EXPECT_EQ(messages.requests().back().text, c.message) << button->objectName().toStdString();
            EXPECT_EQ(messages.requests().back().icon, platform::ui::MessageIcon::Information);
            EXPECT_EQ(form->focusWidget(), form->edtDataInicial) << button->objectName().toStdString();
            EXPECT_EQ(F_Preview, nullptr);
        }
    }
    // Equal dates pass the check: here they reach the empty-result message.
    period("01/11/2026", "01/11/2026");
    form->B_Visualiza->click();
    EXPECT_EQ(messages.requests().back().text, kSemDados);
}

// Covers both modes, since each has its own query. The handler ends by abort() here, and the form
// must still report that no button is held as clicked.
TEST_F(FormTest, EmptyResultShowsTheMessageAndNoPreview)
{
    period("01/01/2025", "31/12/2025");
    for (int mode : {0, 1}) {
        form->setTipoRelatorio(mode);
        form->B_Visualiza->click();
        EXPECT_EQ(texts().last(), kSemDados);
        EXPECT_EQ(messages.requests().back().icon, platform::ui::MessageIcon::Information);
    }
    EXPECT_EQ(messages.requests().size(), 2);
    EXPECT_FALSE(form->botaoClicado());
}

TEST_F(FormTest, ChoosingASettlementResetsTheDriver)
{
    period("01/11/2026", "30/11/2026");
    // No settlement is chosen yet, so the driver is looked up by code alone and the name appears.
    typeCode(form->edtMotorista, 502);
    EXPECT_EQ(form->lblMotorista->text(), "Marcos Antônio Lima");
    // Settlement 12 runs from 1 to 15 November, inside the period typed above, so it is accepted,
    // and its success is what clears driver 502.
    typeCode(form->EdtApuracao, 12);
    EXPECT_EQ(form->lblApuracao->text(), "01/11/2026 à 15/11/2026");
    EXPECT_EQ(form->edtMotorista->Value(), 0);
    EXPECT_EQ(form->lblMotorista->text(), "<Todos>");
    EXPECT_TRUE(messages.requests().isEmpty());
}

// The typed code stays, the label falls back to all and the focus returns to the edit.
TEST_F(FormTest, LookupMessages)
{
    period("01/11/2026", "30/11/2026");
    typeCode(form->edtMotorista, 999);
    EXPECT_EQ(texts().last(), "Motorista inválido ou não cadastrado.");
    EXPECT_EQ(messages.requests().back().icon, platform::ui::MessageIcon::Warning);
    EXPECT_EQ(form->edtMotorista->Value(), 999);
    EXPECT_EQ(form->lblMotorista->text(), "<Todos>");
    // The failed lookup asks for the focus while the edit is being left, so pending events are
    // handled before checking where it ended up.
    QApplication::processEvents();
    EXPECT_EQ(form->focusWidget(), form->edtMotorista);

    // Zero replaces the refused code first, so that leaving the edit again raises no further
    // message.
    typeCode(form->edtMotorista, 0);
    typeCode(form->EdtApuracao, 12);
    typeCode(form->edtMotorista, 503); // Pedro has no row in settlement 12
    EXPECT_EQ(texts().last(),
              "Motorista inválido ou não foi feito a Apuração de Gratificação para o Perído Informado.");
    typeCode(form->edtMotorista, 0);

    // Settlement 11 ends after 30/11/2026. Falling partly within the period is not enough for the
    // lookup to accept it.
    typeCode(form->EdtApuracao, 11); // runs into December
    EXPECT_EQ(texts().last(), "Apuração inválida ou não localizada no Perído Informado.");
    EXPECT_EQ(form->lblApuracao->text(), "<Todas>");
    EXPECT_EQ(form->EdtApuracao->Value(), 11);

    // The settlement lookup takes the company code literally, so 0 does not widen it here:
    // settlement 10, which is listed for company 1, is not found.
    form->setCodigoEmpresa(0); // all companies: no settlement is found
    typeCode(form->EdtApuracao, 10);
    EXPECT_EQ(texts().last(), "Apuração inválida ou não localizada no Perído Informado.");
}

// F3 in a code edit opens its search; the list follows the company and the period.
TEST_F(FormTest, F3OpensTheSearch)
{
    period("01/11/2026", "30/11/2026");
    struct Case {
        TNumEdit* edit;
        double empresa;
        int rows;
    };
    // The driver search treats company 0 as all companies and gains a row, from 4 to 5, while the
    // settlement search matches the code itself and drops from 2 rows to none.
    const Case cases[] = {
        {form->edtMotorista, 1, 4}, // João, Marcos, Pedro, Luiz
        {form->edtMotorista, 0, 5}, // and Carlos of Ravessa
        {form->EdtApuracao, 1, 2},  // settlements 10 and 12
        {form->EdtApuracao, 0, 0},  // company 0 lists nothing
    };
    for (const Case& c : cases) {
        form->setCodigoEmpresa(c.empresa);
        c.edit->setFocus();
        // These starting values cannot pass the checks below, so a search that never opened is
        // noticed.
        QWidget* opened = nullptr;
        int rows = -1;
        // Must be set up before the key press, which does not return until the modal search
        // closes. Rejecting the search leaves the edit at 0 for the next case.
        whenModal([&] {
            opened = QApplication::activeModalWidget();
            rows = F_PesquisaGlobal5->DBGrid1->rowCount();
            F_PesquisaGlobal5->reject();
        });
        QTest::keyClick(c.edit, Qt::Key_F3);
        EXPECT_EQ(opened, F_PesquisaGlobal5) << c.edit->objectName().toStdString();
        EXPECT_EQ(rows, c.rows) << c.edit->objectName().toStdString() << " " << c.empresa;
    }
}

// A period starting on a day whose midnight the local zone skips finds that day's settlement:
// the dates are bound as the days they are, not moved by the zone to the first hour the day has
// (or, where the zone skips the whole day, to no day at all).
TEST_F(FormTest, F3FindsTheSettlementsOfADayWhoseMidnightTheZoneSkips)
{
    struct Case {
        const char* zone;
        const char* day;      // as typed
        const char* stored;   // the settlement's first and last day
    };
    const Case cases[] = {
        {"America/Sao_Paulo", "04/11/2018", "2018-11-04 00:00:00"}, // summer time from midnight
        {"America/Sao_Paulo", "15/10/2017", "2017-10-15 00:00:00"},
        {"America/Havana", "08/03/2026", "2026-03-08 00:00:00"},
        {"Pacific/Apia", "30/12/2011", "2011-12-30 00:00:00"},      // the whole day skipped
        {"UTC", "05/11/2026", "2026-11-05 00:00:00"},               // a zone without summer time
    };
    // Raised before use, so the cases get settlements 91 to 95. Each case has its own day, so the
    // rows added by earlier cases stay out of its list.
    int apuracao = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone + std::string(" ") + c.day);
        // Lasts for one pass of the loop, so both the typed dates and the searches are handled in
        // the zone under test.
        const quadrel::testing::ScopedTimeZone zone(c.zone);
        ++apuracao;
        // The second placeholder appears twice, making the settlement begin and end on the same
        // day.
        exec(QStringLiteral("insert into tolva_fis.apuracao_gratificacao values (%1, 1, '%2', '%2', null)")
                 .arg(apuracao)
                 .arg(QLatin1String(c.stored)));
        // Ties driver 502 to the new settlement, so the driver search has a row to find on that
        // day. The first value is ten times the settlement code, 910 for 91, which keeps it
        // distinct in each case.
        exec(QStringLiteral("insert into tolva_fis.apuracao_gratificacaomotorista values (%1, %2, 502, 1, 100, 10)")
                 .arg(apuracao * 10)
                 .arg(apuracao));
        period(QLatin1String(c.day), QLatin1String(c.day));
        form->setCodigoEmpresa(1);
        // The settlement search is rejected and its edit stays at 0, so the driver search that
        // follows is limited by period and company, not by a settlement.
        for (TNumEdit* edit : {form->EdtApuracao, form->edtMotorista}) {
            edit->setFocus();
            QStringList listed;
            whenModal([&] {
                for (int row = 0; row < F_PesquisaGlobal5->DBGrid1->rowCount(); ++row)
                    listed << F_PesquisaGlobal5->DBGrid1->value(row, 0).toString();
                F_PesquisaGlobal5->reject();
            });
            QTest::keyClick(edit, Qt::Key_F3);
            // Compares the whole list, so a row from another day fails the test just as a missing
            // one does.
            EXPECT_EQ(listed, QStringList{edit == form->EdtApuracao ? QString::number(apuracao) : QStringLiteral("502")})
                << edit->objectName().toStdString();
        }
    }
}

// Follows a choice through the whole path: the search returns the code, the click handler writes
// it to the edit, and the exit handler it calls fills in the name.
TEST_F(FormTest, SearchWritesTheChosenDriver)
{
    period("01/11/2026", "30/11/2026");
    whenModal([&] {
        F_PesquisaGlobal5->Word_Search->setText("pedro");
        QTest::keyClick(F_PesquisaGlobal5->Word_Search, Qt::Key_Return); // one row: accepted at once
    });
    form->btnMotorista->click();
    EXPECT_EQ(form->edtMotorista->Value(), 503);
    EXPECT_EQ(form->lblMotorista->text(), "Pedro Henrique Souza");
}

// The preview shows the chosen layout; the logo is loaded on the first run only.
TEST_F(FormTest, PreviewRunsTheChosenLayoutAndLoadsTheLogoOnce)
{
    period("01/11/2026", "30/11/2026");
    form->setCodigoEmpresa(0);
    int pages = -1;
    QStringList firstPage;
    // Reads the pages while the preview is still open, because the window is gone once the click
    // returns. It is shared by the three runs and set up again before each one.
    auto closePreview = [&] {
        auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        pages = preview->ppViewer1->pageCount();
        firstPage = preview->ppViewer1->pages().pageTexts(0);
        preview->close();
    };
    whenModal(closePreview);
    form->B_Visualiza->click();
    EXPECT_EQ(pages, 7);
    EXPECT_TRUE(firstPage.contains("( 00) < Todas >"));
    EXPECT_TRUE(firstPage.contains("0 - <Todas>"));
    EXPECT_EQ(form->deviceAnalitico, "Screen");
    EXPECT_EQ(F_Preview, nullptr);
    // The handler closes the query after the preview returns, so no result set stays open between
    // runs.
    EXPECT_FALSE(form->qryRelatorio->active());
    // The logo belongs to a layout that lives as long as the form, so its tag and image carry over
    // from one run to the next.
    auto* logo = form->ppRelatorio->cabecalho.logo;
    EXPECT_EQ(logo->tag, 1);
    EXPECT_FALSE(logo->image.isNull());

    logo->image = QImage(); // a second run in the same form does not load it again
    // Narrowing the report to one driver cuts it from 7 pages to 2, which shows that the filter
    // reached the query and not just the header.
    typeCode(form->edtMotorista, 502);
    form->setTipoRelatorio(0);
    whenModal(closePreview);
    form->B_Visualiza->click();
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(firstPage.contains("502 - Marcos Antônio Lima"));
    EXPECT_TRUE(logo->image.isNull());

    // The synthetic layout has a logo of its own, so it is loaded on this first synthetic run
    // although the analytic one was loaded before.
    form->setTipoRelatorio(1);
    whenModal(closePreview);
    form->B_Visualiza->click();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(firstPage.contains(gratificacao::TituloSintetico));
    EXPECT_EQ(form->ppRelarorioSintetico->cabecalho.logo->tag, 1);
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(FormTest, PrintingToAFileWritesThePdf)
{
    period("01/11/2026", "30/11/2026");
    // With a path set, the print button writes the file without asking for a printer, so no modal
    // callback is needed here.
    form->arquivoImpressao = temp_.filePath("gratificacao.pdf");
    form->setTipoRelatorio(1);
    form->B_Imprime->click();
    EXPECT_EQ(form->deviceSintetico, "Printer");
    QFile pdf(form->arquivoImpressao);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so this proves that a document was written and not
    // just an empty file.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(messages.requests().isEmpty());
}

// The demonstration run prints through the report's whole-file writer and leaves to it whatever
// stands at the PDF path: an earlier PDF file is replaced, while a pipe, or a link to one, is no
// file the writer replaces and stays as it was; the run says whether it wrote the file.
TEST_F(GratificacaoFixture, TheDemonstrationRunLeavesWhatIsNoFileAndSaysWhetherItWrote)
{
    // This test uses the base fixture, which brings no form, so it records messages with its own
    // script.
    platform::ui::ScopedMessageScript messages;
    const QDir folder(temp_.path());
    const QString earlier = folder.filePath("anterior.pdf");
    QFile file(earlier);
    // Gives the file contents that are not a PDF, so the signature check below can tell a replaced
    // file from one left alone.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the earlier file");
    file.close();
    const QString pipe = folder.filePath("fila.pdf");
    ASSERT_TRUE(platform::files::testing::makePipe(pipe));
    const QString linkToPipe = folder.filePath("atalho.pdf");
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    // Uses lstat, which does not follow links. With stat, the link to the pipe would be reported
    // as a pipe, and a link replaced by something else could go unnoticed.
    const auto kind = [](const QString& path) {
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return QStringLiteral("missing");
        return S_ISFIFO(info.st_mode) ? QStringLiteral("pipe")
               : S_ISLNK(info.st_mode) ? QStringLiteral("link")
               : S_ISREG(info.st_mode) ? QStringLiteral("file")
                                       : QStringLiteral("other");
    };
    struct Case {
        QString path;
        bool written;
        QString kindAfter;
    };
    const Case cases[] = {
        {folder.filePath("novo.pdf"), true, "file"},
        {earlier, true, "file"},
        {pipe, false, "pipe"},
        {linkToPipe, false, "link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Messages pile up over the cases, so each one compares with the count before its own run:
        // no new message when the file was written, exactly one when it was not.
        const auto shown = messages.requests().size();
        const QString answer = gratificacao::demonstraRelatorio("sintetico:" + c.path);
        EXPECT_EQ(kind(c.path), c.kindAfter);
        if (c.written) {
            // The size in the answer must match what is on disk once the run has returned, so the
            // file has to be complete by then.
            EXPECT_EQ(answer, QStringLiteral("written: %1 (%2 bytes)").arg(c.path).arg(QFileInfo(c.path).size()));
            QFile pdf(c.path);
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            EXPECT_EQ(pdf.read(5), "%PDF-");
            EXPECT_EQ(messages.requests().size(), shown);
        } else {
            EXPECT_EQ(answer, "not written: " + c.path);
            ASSERT_EQ(messages.requests().size(), shown + 1);
            EXPECT_TRUE(messages.requests().back().text.contains("it is not a regular file")) << messages.requests().back().text.toStdString();
        }
    }
    // The last case went through the link, whose own kind was checked in the loop; this confirms
    // that the pipe behind it was not replaced either.
    EXPECT_EQ(kind(pipe), "pipe");
}

} // namespace
