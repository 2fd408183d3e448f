/*
 * Exports a small query and a one-row report through TF_Print_Form5 and its dialog, then reads the
 * resulting files back with outside tools to check cells, sheets and PDF text. The ExportTest
 * fixture supplies the data, a temporary folder, scripted answers to message boxes and a recorder
 * of opened documents. Answers must be queued before the export that asks for them, in the order
 * the questions appear. Other tests make writing fail on purpose and check that an earlier file
 * survives, and a plain table test covers the PDF path rule.
 */
#include "forms/document_opener.h"
#include "forms/export_path.h"
#include "forms/print_form5.h"
#include "forms/relatorio_exportar.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/files/file_calls.h"
#include "platform/format/tests/qstring_printer.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "tests/scoped_time_zone.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <cerrno>
#include <tuple>
#include <csignal>
#include <sys/resource.h>

using namespace quadrel;
using platform::ui::mrNo;
using platform::ui::mrYes;
using quadrel::testing::createForm;

namespace {

// Cell ref -> "n:<value>:<style>" for numbers, "s:<text>" for strings, read from the
// first worksheet of a workbook.
QMap<QString, QString> readCells(const QString& path)
{
    // The script reads the xlsx as the zip of XML parts it is, so the check does not go through
    // the library that wrote it. Text may be stored as an index into the shared strings or inline,
    // and both come out as "s:". A cell without a value prints nothing, and a missing style counts
    // as 0. The sheet names are added under the key "SHEETS".
    const char* script = R"(
import sys, zipfile, re, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
for c in sheet.iter('{%s}c' % ns['m']):
    v = c.find('m:v', ns)
    if c.get('t') == 's':
        print(c.get('r') + '\ts:' + shared[int(v.text)])
    elif c.get('t') == 'inlineStr':
        print(c.get('r') + '\ts:' + ''.join(t.text or '' for t in c.iter('{%s}t' % ns['m'])))
    elif v is not None:
        print(c.get('r') + '\tn:' + v.text + ':' + (c.get('s') or '0'))
names = ET.fromstring(z.read('xl/workbook.xml')).find('m:sheets', ns)
print('SHEETS\t' + ','.join(s.get('name') for s in names))
)";
    QProcess python;
    python.start("python3", {"-c", script, path});
    python.waitForFinished(20000);
    QMap<QString, QString> cells;
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        // Cuts at the first tab only, so a tab inside a cell's text stays in the value.
        // "B2\tn:1234.5:0" becomes key "B2" and value "n:1234.5:0".
        const qsizetype tab = line.indexOf('\t');
        cells.insert(line.left(tab), line.mid(tab + 1));
    }
    return cells;
}

// The final "-" makes pdftotext write to standard output instead of a file beside the PDF. If the
// tool cannot run, the result is empty and a search for expected text fails.
QString pdfText(const QString& path)
{
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    text.waitForFinished(20000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two rows cover the cases a cell can take: integer, positive and negative fraction,
        // date alone, date with time, accented text, a quote (doubled for SQL) and a null. DATA is
        // a text column, so the typed export has to recognise dates from their stored text.
        db.exec("create table vendas(CODIGO integer, VALOR real, DATA text, NOME text, OBS text);"
                "insert into vendas values (7, 1234.5, '2024-03-05', 'Açougue Norte', null),"
                "(8, -2.25, '2024-12-31 08:30:00', 'O''Brien', 'x');");
        query.setDatabaseName("Data_Base");
        query.setSql(QStringList{"select CODIGO, VALOR, DATA, NOME, OBS from vendas order by CODIGO"});
        query.open();
        // The report takes its row from memory and not from the query, so "Linha exportada" in a
        // PDF shows that the report itself was rendered.
        pipeline = std::make_unique<platform::report::MemoryPipeline>(QStringList{"NOME"});
        pipeline->addRow({QStringLiteral("Linha exportada")});
        report.pageHeader().heightMm = 10;
        report.pageHeader().add<platform::report::Label>("Exportação", QRectF(0, 0, 100, 6));
        report.detail().heightMm = 5;
        report.detail().add<platform::report::DataField>("NOME", QRectF(0, 0, 80, 5));
        report.setPipeline(pipeline.get());
    }

    // The order of these members matters because they are destroyed in reverse: the report goes
    // before the pipeline it points to, and the query before the database it reads.
    quadrel::testing::HostDatabase db;
    platform::db::Query query;
    std::unique_ptr<platform::report::MemoryPipeline> pipeline;
    platform::report::Report report;
    QTemporaryDir folder;
    platform::ui::ScopedMessageScript messages;
    ScopedDocumentRecorder opened;
};

TEST_F(ExportTest, WorkbookHoldsTypedCellsUnderTheFieldNames)
{
    auto form = createForm<TF_Print_Form5>();
    const QString path = folder.filePath("vendas.xlsx");
    messages.answer(mrYes); // open it afterwards
    form->exportar_excel2(query, path);

    const auto cells = readCells(path);
    // The report's sheet comes first, followed by one empty sheet on the form's first export. The
    // count grows with each export of the same form, so the second one below ends in Sheet3.
    EXPECT_EQ(cells.value("SHEETS"), "Relatório,Sheet2");
    EXPECT_EQ(cells.value("A1"), "s:CODIGO");
    EXPECT_EQ(cells.value("E1"), "s:OBS");
    EXPECT_EQ(cells.value("A2"), "n:7:0");           // integer
    EXPECT_EQ(cells.value("B2"), "n:1234.5:0");      // floating point
    // Day numbers count from 30/12/1899: 1 January 2024 is 45292, and 5 March is 64 days later,
    // 45356. The colon after it means no time fraction was added.
    EXPECT_TRUE(cells.value("C2").startsWith("n:45356:")) << cells.value("C2").toStdString(); // 05/03/2024
    EXPECT_FALSE(cells.value("C2").endsWith(":0"));  // with a date format
    // 31 December 2024 is 45657, and 08:30 is 8.5 / 24 = 0.3541666 of a day. Only the leading
    // digits are compared because the fraction never ends.
    EXPECT_TRUE(cells.value("C3").startsWith("n:45657.354166")) << cells.value("C3").toStdString();
    EXPECT_EQ(cells.value("D2"), "s:Açougue Norte"); // text
    EXPECT_FALSE(cells.contains("E2"));              // null: an empty cell
    EXPECT_EQ(cells.value("B3"), "n:-2.25:0");
    EXPECT_EQ(cells.value("D3"), "s:O'Brien");

    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests()[0].text, "Exportação concluída! \nDeseja visualizar a planilha?");
    EXPECT_EQ(opened.opened(), QStringList{path});

    // The same form's next export rewrites the report's sheet and has one more empty sheet.
    const QString again = folder.filePath("vendas-2.xlsx");
    messages.answer(mrNo);
    form->exportar_excel2(query, again);
    const auto secondCells = readCells(again);
    EXPECT_EQ(secondCells.value("SHEETS"), "Relatório,Sheet2,Sheet3");
    EXPECT_EQ(secondCells.value("D3"), "s:O'Brien");
}

// A date goes to the workbook as the day and time it is, also in a zone that skips its midnight
// (Brazil's summer time until 2019, Cuba's) or the whole day (Samoa at the end of 2011): the
// typed export and the text-typed one write the same day number and time fraction.
TEST_F(ExportTest, ADateKeepsItsDayAndTimeInAZoneThatSkipsThem)
{
    // The typed export reads the stored form (columns A and B), the text-typed one the form the
    // user types (columns C and D).
    db.exec("create table dias(DIA text, MOMENTO text, DIA_TEXTO text, MOMENTO_TEXTO text);"
            "insert into dias values ('2018-11-04', '2018-11-04 00:30:00', '04/11/2018', '04/11/2018 00:30:00'),"
            "('2017-10-15', '2017-10-15 00:00:00', '15/10/2017', '15/10/2017 00:00:00'),"
            "('2026-03-08', '2026-03-08 00:45:00', '08/03/2026', '08/03/2026 00:45:00'),"
            "('2011-12-30', '2011-12-30 12:00:00', '30/12/2011', '30/12/2011 12:00:00');");
    // Opened once, before the time zone changes, so the same rows serve the three zones. The order
    // by rowid keeps them in step with the expected lists, which are matched by position.
    platform::db::Query dias;
    dias.setDatabaseName("Data_Base");
    dias.setSql(QStringList{"select DIA, MOMENTO, DIA_TEXTO, MOMENTO_TEXTO from dias order by rowid"});
    dias.open();
    // Days since 30/12/1899 and the time as a fraction of the day.
    const QStringList days{"n:43408:", "n:43023:", "n:46089:", "n:40907:"};
    // 00:30 is 30 / 1440 = 0.0208333 of a day, 00:45 is 0.03125 and noon is 0.5. Where an entry
    // ends in a colon the number must stop there, so midnight may not gain an hour.
    const QStringList moments{"n:43408.020833", "n:43023:", "n:46089.03125", "n:40907.5:"};
    auto form = createForm<TF_Print_Form5>();
    for (const char* zoneName : {"America/Sao_Paulo", "America/Havana", "Pacific/Apia"}) {
        SCOPED_TRACE(zoneName);
        const quadrel::testing::ScopedTimeZone zone(zoneName);
        // Takes the part after the slash, "Sao_Paulo" from "America/Sao_Paulo", since a slash in
        // the file name would be read as a folder. Separate names per zone also avoid the
        // overwrite question, so one queued answer is enough.
        const QString city = QString::fromLatin1(zoneName).section(u'/', 1);
        const QString typed = folder.filePath(QStringLiteral("tipado-%1.xlsx").arg(city));
        messages.answer(mrNo);
        form->exportar_excel2(dias, typed);
        const QString asText = folder.filePath(QStringLiteral("texto-%1.xlsx").arg(city));
        form->exportar_excel(dias, asText, 0);
        // Pairs each workbook with the columns its typing can read as dates: A and B hold the
        // stored form for the typed export, C and D the typed-in form for the export by text.
        for (const auto& [path, dayColumn, momentColumn] :
             {std::tuple{typed, 'A', 'B'}, std::tuple{asText, 'C', 'D'}}) {
            const auto cells = readCells(path);
            for (int row = 0; row < days.size(); ++row) {
                // Row 1 holds the headings, so the record at index 0 is in row 2: the first day is
                // read from A2 or C2.
                const QString day = cells.value(QStringLiteral("%1%2").arg(QChar(dayColumn)).arg(row + 2));
                const QString moment = cells.value(QStringLiteral("%1%2").arg(QChar(momentColumn)).arg(row + 2));
                EXPECT_TRUE(day.startsWith(days.at(row))) << path.toStdString() << " " << day.toStdString();
                EXPECT_TRUE(moment.startsWith(moments.at(row))) << path.toStdString() << " " << moment.toStdString();
            }
        }
    }
}

TEST_F(ExportTest, WorkbookNeverOverwritesWithoutAsking)
{
    auto form = createForm<TF_Print_Form5>();
    const QString path = folder.filePath("existing.xlsx");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    // Answering No must end the export at once: one question, the file's bytes untouched and
    // nothing opened.
    messages.answer(mrNo);
    form->exportar_excel2(query, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
    ASSERT_EQ(messages.requests().size(), 1) << "no further message after No";
    EXPECT_TRUE(messages.requests()[0].text.startsWith("O Arquivo informado já existe."));
    EXPECT_TRUE(opened.opened().isEmpty());

    // Two questions follow this time: Yes to overwriting, then No to opening the finished
    // workbook.
    messages.answer(mrYes).answer(mrNo);
    form->exportar_excel2(query, path);
    EXPECT_EQ(readCells(path).value("A1"), "s:CODIGO");
}

TEST_F(ExportTest, AFailureIsReportedAsWhatItIs)
{
    auto form = createForm<TF_Print_Form5>();
    // The folder does not exist, so the writer fails. The message must carry the actual reason
    // after its fixed heading, which the length check at the end confirms without depending on the
    // wording.
    form->exportar_excel2(query, folder.filePath("missing/dir/vendas.xlsx"));
    ASSERT_EQ(messages.requests().size(), 1);
    const QString text = messages.requests()[0].text;
    EXPECT_TRUE(text.startsWith("Erro ao Gerar Arquivo!"));
    EXPECT_FALSE(text.contains("Office")) << text.toStdString();
    EXPECT_GT(text.size(), QString("Erro ao Gerar Arquivo!").size() + 2);
}

TEST_F(ExportTest, OpeningFailureShowsTheWarningOnly)
{
    // Built with false, this recorder makes opening fail. The export itself succeeds, so the
    // question about viewing comes first and the warning second, with no export error between
    // them.
    ScopedDocumentRecorder cannotOpen(false);
    auto form = createForm<TF_Print_Form5>();
    messages.answer(mrYes);
    form->exportar_excel2(query, folder.filePath("a.xlsx"));
    ASSERT_EQ(messages.requests().size(), 2);
    EXPECT_EQ(messages.requests()[1].caption, ".:: Advertência ::.");
    EXPECT_TRUE(messages.requests()[1].text.startsWith("Não foi possível iniciar o Microsoft Excel ou o OpenOffice."));
}

TEST_F(ExportTest, TextTypedWorkbookWidensColumnsAndSkipsAnEmptyQuery)
{
    auto form = createForm<TF_Print_Form5>();
    const QString path = folder.filePath("texto.xlsx");
    // The last argument limits the export to the first fields: with 2, CODIGO and VALOR are
    // written and column C stays absent. An argument of 0 means all fields.
    form->exportar_excel(query, path, 2);
    auto cells = readCells(path);
    EXPECT_EQ(cells.value("A1"), "s:CODIGO");
    EXPECT_EQ(cells.value("B2"), "n:1234.5:0");
    EXPECT_FALSE(cells.contains("C1")) << "only the first two columns";
    EXPECT_EQ(messages.requests().last().text, "Relatório exportado com sucesso");

    platform::db::Query empty;
    empty.setDatabaseName("Data_Base");
    empty.setSql(QStringList{"select CODIGO from vendas where CODIGO < 0"});
    empty.open();
    const QString emptyPath = folder.filePath("vazio.xlsx");
    // An empty query gets no heading row in this export, so even A1 must be missing.
    form->exportar_excel(empty, emptyPath, 0);
    cells = readCells(emptyPath);
    EXPECT_FALSE(cells.contains("A1"));
}

TEST_F(ExportTest, PdfCarriesTheReportAndAsksBeforeOverwriting)
{
    auto form = createForm<TF_Print_Form5>();
    const QString path = folder.filePath("relatorio.pdf");
    form->exportar_pdf(report, path);
    EXPECT_TRUE(pdfText(path).contains("Linha exportada"));
    EXPECT_EQ(messages.requests().last().text, "Relatório exportado com sucesso");

    messages.answer(mrNo);
    const qint64 size = QFileInfo(path).size();
    const QDateTime written = QFileInfo(path).lastModified();
    form->exportar_pdf(report, path);
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
    EXPECT_EQ(messages.requests().size(), 2);
}

// An export over an earlier file that cannot be written whole leaves that file as it was, with
// nothing beside it, and says why.
TEST_F(ExportTest, AnExportThatCannotBeWrittenWholeKeepsTheEarlierFile)
{
    using platform::files::ScopedFileFaults;
    auto form = createForm<TF_Print_Form5>();
    const QString path = folder.filePath("existing.out");
    const auto keepMe = [&] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("keep me");
    };
    // Returns a marker when the file cannot be opened, so a removed file shows up differently from
    // one that was emptied.
    const auto content = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QString cause = "Cannot write the file " + path + ": No space left on device";

    // Written once for both loops below. An export that damaged the file would therefore be
    // noticed at its own step and also leave the following steps failing.
    keepMe();
    // The disk full while the workbook is written, or only at its last step.
    for (const bool fullAtOnce : {true, false}) {
        SCOPED_TRACE(fullAtOnce ? "full at once" : "the sync fails");
        {
            // The faults end with this block, before the file is read back. The sync case lets the
            // data be written and fails at the last step, when replacing the old file too early
            // would already have lost it.
            ScopedFileFaults faults;
            if (fullAtOnce)
                faults.diskFullAfter(0);
            else
                faults.failCall(ScopedFileFaults::Call::Sync, 1, ENOSPC);
            messages.answer(mrYes); // overwrite
            form->exportar_excel2(query, path);
        }
        EXPECT_EQ(messages.requests().last().text, "Erro ao Gerar Arquivo!\n" + cause);
        EXPECT_EQ(content(), "keep me");
    }

    // Unlike exportar_excel2, which shows the failure in a message, these two let the exception
    // reach the caller, so the cause is compared with what() and not with a message box.
    const std::pair<const char*, std::function<void()>> raising[] = {
        {"workbook of texts", [&] { form->exportar_excel(query, path, 2); }},
        {"PDF", [&] { form->exportar_pdf(report, path); }},
    };
    for (const auto& [what, exportIt] : raising) {
        SCOPED_TRACE(what);
        ScopedFileFaults faults;
        faults.diskFullAfter(100).failCall(ScopedFileFaults::Call::Sync, 1, ENOSPC);
        messages.answer(mrYes);
        try {
            exportIt();
            ADD_FAILURE() << "reported as exported";
        } catch (const std::exception& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), cause);
        }
        EXPECT_EQ(content(), "keep me");
    }
    // Hidden files are listed as well, so a temporary file left by one of the failed exports would
    // be found here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.out"});
}

// The workbook library's own writes meet a real limit on the file size: the earlier file stays.
TEST_F(ExportTest, AWorkbookCutShortByTheFileSizeLimitKeepsTheEarlierFile)
{
    auto form = createForm<TF_Print_Form5>();
    const QString path = folder.filePath("existing.xlsx");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write fails with EFBIG instead, which gives the "File too large" text
    // expected below.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Lowers only the soft limit, to 600 bytes, which the workbook exceeds. The hard limit stays
    // as it was, so an ordinary process may raise the soft one again. The limit covers the whole
    // process and is restored before the checks run.
    small.rlim_cur = 600;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    messages.answer(mrYes);
    form->exportar_excel2(query, path);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_EQ(messages.requests().last().text, "Erro ao Gerar Arquivo!\nCannot write the file " + path + ": File too large");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.xlsx"});
}

// An existing pdf ending is kept in either case, xls and xlsx are replaced, and other endings
// count as part of the name: "rel.2024" becomes "rel.2024.pdf". Surrounding spaces are dropped,
// and a dot in a folder name, as in "/tmp/a.b/c", is not taken for an extension.
TEST(ExportPath, PdfNameNeverDoublesAnExtension)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/x", "/tmp/x.pdf"},           {"/tmp/x.pdf", "/tmp/x.pdf"},
        {"/tmp/x.PDF", "/tmp/x.PDF"},       {"/tmp/x.xlsx", "/tmp/x.pdf"},
        {"/tmp/x.xls", "/tmp/x.pdf"},       {" /tmp/a.b/c ", "/tmp/a.b/c.pdf"},
        {"/tmp/rel.2024", "/tmp/rel.2024.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pdfPathFor(c.typed), QString(c.expected)) << c.typed;
}

TEST_F(ExportTest, DialogRefusesAnEmptyPathAndWritesTheChosenFormat)
{
    auto form = createForm<TF_Print_Form5>();
    // Registered before the export because exportar_relatorio blocks in the dialog's modal loop;
    // the steps run inside that loop, while F_RelatorioExportar points to the open dialog.
    quadrel::testing::whenModal([&] {
        TF_RelatorioExportar& dialog = *F_RelatorioExportar;
        EXPECT_EQ(dialog.cxComboFormaExportar->currentText(), "Excel");
        dialog.caminho->setText("  ");
        dialog.B_Localiza->click();
        EXPECT_EQ(messages.requests().size(), 1);
        EXPECT_EQ(messages.requests()[0].text,
                  "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
        EXPECT_TRUE(dialog.caminho->hasFocus());
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

        // Stands in for the file chooser, which would open a modal window of its own; the button
        // must copy the returned path into the edit.
        dialog.SaveDialog1 = [&](QWidget*) { return folder.filePath("saida.xlsx"); };
        dialog.b_arquivo->click();
        EXPECT_EQ(dialog.caminho->text(), folder.filePath("saida.xlsx"));
        messages.answer(mrNo); // do not open the workbook
        dialog.B_Localiza->click();
        EXPECT_TRUE(QFileInfo::exists(folder.filePath("saida.xlsx")));

        // The path still ends in .xlsx when the format changes to PDF, so the export has to swap
        // the ending and write saida.pdf.
        dialog.cxComboFormaExportar->setCurrentIndex(1);
        dialog.B_Localiza->click();
        EXPECT_TRUE(QFileInfo::exists(folder.filePath("saida.pdf")));
        EXPECT_FALSE(QFileInfo::exists(folder.filePath("saida.xlsx.pdf")));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open after an export";
        // Closes the dialog, which ends the modal loop and lets exportar_relatorio return to the
        // test.
        quadrel::testing::pressKey(dialog, Qt::Key_Escape);
    });
    form->exportar_relatorio(query, report, 0);
    EXPECT_EQ(F_RelatorioExportar, nullptr);
    // Carries out deletions queued with deleteLater, so F_Print_Form5 is checked after they have
    // run. The form created above is still held by this test at that point.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(F_Print_Form5, nullptr);
}

} // namespace
