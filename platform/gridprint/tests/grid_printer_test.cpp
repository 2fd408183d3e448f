/*
 * Tests the print component from its calls down to the finished PDF. The first group closes jobs
 * into a recording and reads back the grid, the log and the stored writes. The PDF groups deliver
 * jobs to files, then read them with pdftotext or the helpers of the test headers to check text,
 * page ranges, character positions and what happens when writing fails. The last group runs
 * fitPage on lists of values and compares the column and text of each resulting write.
 */
#include "platform/files/file_calls.h"
#include "platform/gridprint/grid_fitting.h"
#include "platform/gridprint/grid_printer.h"
#include "platform/gridprint/qt_grid_output.h"
#include "platform/gridprint/recording_output.h"
#include "platform/gridprint/tests/pdf_grid_check.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

using namespace platform::gridprint;

namespace {

// A printer wired to a recording that the test can still read. The output is declared first
// because members are built in that order and the printer's initializer uses it.
struct Recorded {
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
    GridPrinter printer{output};

    // Both indexes count from 0, and at() throws on a missing job or page instead of reading past
    // the end.
    QStringList page(int job = 0, int page = 0) const
    {
        const GridJob& j = output->jobs().at(job);
        return textGrid(j.pages.at(page), j.geometry);
    }
};

TEST(GridPrinter, WritesTextAtOneBasedCellsOnEachPage)
{
    Recorded r;
    r.printer.Abrir();
    r.printer.Imp(1, 1, "AB");
    r.printer.ImpF(3, 5, "título", fonte::Expandido | fonte::Negrito);
    r.printer.Novapagina();
    // The last line and the column before the last, so the grid row must end in "Z" and one blank.
    r.printer.Imp(72, 169, "Z");
    r.printer.Fechar();

    ASSERT_EQ(r.output->jobs().size(), 1u);
    const GridJob& job = r.output->jobs()[0];
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(r.page().at(0).left(3), "AB ");
    // Cell (3, 5) is row 2, index 4 of the grid. The count is six characters, although the
    // accented letter takes two bytes in the UTF-8 source.
    EXPECT_EQ(r.page().at(2).mid(4, 6), QString::fromUtf8("título"));
    EXPECT_EQ(job.pages[0].writes[1].font, fonte::Expandido | fonte::Negrito);
    EXPECT_EQ(r.page(0, 1).at(71).right(2), "Z ");
    EXPECT_FALSE(r.printer.Aberto());
}

TEST(GridPrinter, CutsPastTheLastColumnAndBlanksControlCharacters)
{
    Recorded r;
    r.printer.setTamanhoQteColunas(10);
    r.printer.Abrir();
    r.printer.Imp(1, 8, "ABCDEF");      // only ABC fits
    r.printer.Imp(2, 1, "A\r\nB\tC");   // each control character takes a blank cell
    r.printer.Fechar();

    // Columns 8, 9 and 10 take A, B and C; the other three letters have no cell.
    EXPECT_EQ(r.page().at(0), "       ABC");
    // A, two blanks for CR and LF, B, a blank for the tab and C take six cells; the row is filled
    // to its 10 columns.
    EXPECT_EQ(r.page().at(1), "A  B C    ");
    // The job keeps what was written, for the log.
    EXPECT_EQ(r.output->jobs()[0].pages[0].writes[0].text, "ABCDEF");
    // The log shows CR and LF by their letters and the tab by its code, so a write stays on one
    // log line.
    EXPECT_TRUE(r.output->log().contains("|A\\r\\nB\\x09C|"));
}

TEST(GridPrinter, ALaterWriteReplacesCharactersButItsBlanksDoNotErase)
{
    Recorded r;
    r.printer.Abrir();
    r.printer.Imp(1, 1, "123456");
    r.printer.Imp(1, 3, "a c");
    r.printer.Fechar();
    // The letter a replaces the 3, the blank leaves the 4 and c replaces the 5.
    EXPECT_EQ(r.page().at(0).left(6), "12a4c6");
}

TEST(GridPrinter, RefusesOperationsOutsideAJobAndCellsOutsideThePage)
{
    Recorded r;
    const struct {
        const char* expected;
        std::function<void(GridPrinter&)> operation;
    } cases[] = {
        {"IMP: o trabalho de impressão não foi aberto", [](GridPrinter& p) { p.Imp(1, 1, "x"); }},
        {"IMPF: o trabalho de impressão não foi aberto", [](GridPrinter& p) { p.ImpF(1, 1, "x", 8); }},
        {"NOVA PÁGINA: o trabalho de impressão não foi aberto", [](GridPrinter& p) { p.Novapagina(); }},
        {"FECHAR: o trabalho de impressão não foi aberto", [](GridPrinter& p) { p.Fechar(); }},
        {"IMP: linha 73 fora da página (1 a 72)", [](GridPrinter& p) { p.Abrir(); p.Imp(73, 1, "x"); }},
        {"IMP: linha 0 fora da página (1 a 72)", [](GridPrinter& p) { p.Abrir(); p.Imp(0, 1, "x"); }},
        {"IMP: coluna 171 fora da página (1 a 170)", [](GridPrinter& p) { p.Abrir(); p.Imp(1, 171, "x"); }},
        {"IMPF: fonte 256 desconhecida", [](GridPrinter& p) { p.Abrir(); p.ImpF(1, 1, "x", 256); }},
        {"ABRIR: o trabalho de impressão já está aberto", [](GridPrinter& p) { p.Abrir(); p.Abrir(); }},
        {"TamanhoQteLinhas: o trabalho de impressão já está aberto", [](GridPrinter& p) { p.Abrir(); p.setTamanhoQteLinhas(100); }},
        {"TamanhoQteLPP: 7 linhas por polegada (use 6 ou 8)", [](GridPrinter& p) { p.setTamanhoQteLPP(7); }},
        {"FonteTamanhoPadrao: tamanho de fonte desconhecido \"S15cpp\"", [](GridPrinter& p) { p.setFonteTamanhoPadrao("S15cpp"); }},
    };
    for (const auto& c : cases) {
        // A new component for each case, because several cases leave their job open and the next
        // Abrir would be refused. It has no output, since none of the cases delivers a job.
        GridPrinter printer;
        try {
            c.operation(printer);
            // Reached only when the operation did not throw; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no error for: " << c.expected;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(c.expected));
        }
    }
}

TEST(GridPrinter, GeometryIsTakenWhenTheJobOpensAndStaysOnTheComponent)
{
    Recorded r;
    EXPECT_EQ(r.printer.TamanhoQteLinhas(), 72);
    EXPECT_EQ(r.printer.TamanhoQteColunas(), 170);
    EXPECT_EQ(r.printer.TamanhoQteLPP(), 6);
    EXPECT_STREQ(r.printer.FonteTamanhoPadrao(), "S20cpp");
    r.printer.setTamanhoQteLinhas(100);
    r.printer.setTamanhoQteColunas(165);
    r.printer.setTamanhoQteLPP(8);
    r.printer.Abrir();
    r.printer.Imp(100, 165, "X");
    r.printer.Fechar();
    // The last number is the default pitch, which the test leaves alone and which must still come
    // through as 20.
    EXPECT_EQ(r.output->jobs()[0].geometry, (GridGeometry{100, 165, 8, 20}));
    EXPECT_EQ(r.printer.TamanhoQteLinhas(), 100);
}

TEST(GridPrinter, DiscardedPagesAreNotDelivered)
{
    Recorded r;
    r.printer.Abrir();
    r.printer.Imp(1, 1, "first");
    r.printer.Novapagina();
    r.printer.Imp(1, 1, "half");
    EXPECT_EQ(r.printer.PaginaAtual(), 2);
    // Page 2 goes and page 1 becomes the current one, with its text kept.
    r.printer.DescartaPaginasDesde(2);
    r.printer.Fechar();
    ASSERT_EQ(r.output->jobs()[0].pages.size(), 1u);
    EXPECT_TRUE(r.output->jobs()[0].hasOutput());

    r.printer.Abrir();
    r.printer.Imp(1, 1, "only");
    // Dropping from page 1 leaves an open job without pages: the next write throws, yet Fechar
    // still works and delivers the empty job.
    r.printer.DescartaPaginasDesde(1);
    EXPECT_THROW(r.printer.Imp(1, 1, "x"), std::runtime_error);
    r.printer.Fechar();
    EXPECT_FALSE(r.output->jobs()[1].hasOutput());
}

TEST(GridPrinter, CountsTheCharactersOfAFontSetThatFitInARunOfCells)
{
    // The expected count is cells × font pitch / default pitch, rounded down. 46 cells at 17 on a
    // pitch of 20 give 39.1, so 39; at a default pitch of 10, 43 cells give 73.1, so 73. Expanded
    // characters take two cells, so 23 cells hold 11. Ten cells at 12 give exactly 6, where a
    // rounding error would lose a character. Zero or negative runs hold nothing.
    const struct {
        int cells, font, defaultPitch, fit;
    } cases[] = {
        {110, 0, 20, 110},
        {43, fonte::Comprimido17, 20, 36},   // 43 twentieths of an inch hold 36.55 seventeenths
        {46, fonte::Comprimido17, 20, 39},
        {43, fonte::Comprimido17, 10, 73},
        {23, fonte::Expandido, 20, 11},
        {10, fonte::Expandido, 20, 5},
        {10, fonte::Comprimido12 | fonte::Negrito, 20, 6},
        {20, fonte::Comprimido20, 20, 20},
        {0, 0, 20, 0},
        {-3, 0, 20, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charactersInCells(c.cells, c.font, c.defaultPitch), c.fit) << c.cells << " cells, font " << c.font << ", " << c.defaultPitch << " cpi";
    EXPECT_EQ(pitchOfName("S17cpp"), 17);
    EXPECT_EQ(pitchOfName("S15cpp"), 0);
}

TEST(GridPrinter, PreviewModeTravelsWithTheClosedJob)
{
    Recorded r;
    // Fechar stamps the mode on the job, which here has one page and no writes.
    r.printer.setPreview(true);
    EXPECT_TRUE(r.printer.Preview());
    r.printer.Abrir();
    r.printer.Fechar();
    EXPECT_TRUE(r.output->jobs()[0].preview);
}

TEST(GridPrinterPdf, HoldsTheTextOfEachPageOnItsOwnPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("grade.pdf");
    GridPrinter printer(std::make_shared<PdfOutput>(path));
    printer.Abrir();
    printer.Imp(1, 1, "PRIMEIRA PAGINA");
    printer.ImpF(10, 40, "EXPANDIDO", fonte::Expandido);
    // Columns 160 to 170 are 11 cells, which hold "CORTADO-NA-"; the rest must be missing from the
    // PDF.
    printer.Imp(20, 160, "CORTADO-NA-MARGEM");
    printer.Novapagina();
    // The last line of the page, to show that its baseline still falls on the paper.
    printer.Imp(72, 1, "SEGUNDA PAGINA");
    printer.Fechar();

    // Asks pdftotext for a single page, with the same number as first and last, and reads it from
    // standard output. The tool has to be installed, or waitForFinished returns false and the
    // check fails.
    auto pageText = [&](int page) {
        QProcess process;
        process.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", path, "-"});
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString first = pageText(1);
    EXPECT_TRUE(first.contains("PRIMEIRA PAGINA")) << first.toStdString();
    EXPECT_TRUE(first.contains("EXPANDIDO"));
    EXPECT_TRUE(first.contains("CORTADO-NA-")) << first.toStdString();
    EXPECT_FALSE(first.contains("MARGEM"));
    EXPECT_FALSE(first.contains("SEGUNDA"));
    EXPECT_TRUE(pageText(2).contains("SEGUNDA PAGINA"));
}

// A closed job that cannot reach the disk whole raises the system's cause and leaves the PDF
// file of the job before it as it was: from the PDF output, and from a printer that prints to a
// file (the print dialog's "print to file").
TEST(GridPrinterPdf, AJobThatCannotBeWrittenWholeLeavesTheEarlierFile)
{
    using platform::files::ScopedFileFaults;
    QTemporaryDir dir;
    const QString path = dir.filePath("grade.pdf");
    // A PDF format together with a file name sends PrinterOutput down its whole-file path instead
    // of painting on the printer.
    QPrinter toFile(QPrinter::HighResolution);
    toFile.setOutputFormat(QPrinter::PdfFormat);
    toFile.setOutputFileName(path);
    // Both outputs write to the same path, and each must first replace the file successfully
    // before its faults are tried.
    const std::pair<const char*, std::shared_ptr<GridOutput>> outputs[] = {
        {"PDF output", std::make_shared<PdfOutput>(path)},
        {"printer to a file", std::make_shared<PrinterOutput>(toFile, nullptr)},
    };
    for (const auto& [what, output] : outputs) {
        SCOPED_TRACE(what);
        GridPrinter printer(output);
        // Runs a complete job of one text. Abrir is accepted again after a failed delivery because
        // Fechar empties the component before it calls the output.
        const auto job = [&printer](const char* text) {
            printer.Abrir();
            printer.Imp(1, 1, text);
            printer.Fechar();
        };
        job("PRIMEIRA NOTA");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The bytes of the good file, against which it is compared after each failed job.
        const QByteArray earlier = file.readAll();
        file.close();
        ASSERT_TRUE(earlier.startsWith("%PDF"));

        // Two moments of failure: while the data is being written, and at the final write. The
        // cause is the system's own text for the error, which must appear at the end of the
        // exception's message.
        const struct {
            bool lastWriteOnly;
            const char* cause;
        } faults[] = {{false, "No space left on device"}, {true, "File too large"}};
        for (const auto& fault : faults) {
            // Made anew for each fault, so the two do not add up.
            ScopedFileFaults faulty;
            if (fault.lastWriteOnly)
                faulty.failCall(ScopedFileFaults::Call::Write, 1, EFBIG); // everything goes out in one last write
            else
                faulty.diskFullAfter(500);
            try {
                job("SEGUNDA NOTA");
                // A job that returns normally here would have claimed a file that was not written.
                ADD_FAILURE() << "reported as written";
            } catch (const std::exception& error) {
                EXPECT_EQ(std::string(error.what()), "Cannot write the file " + path.toStdString() + ": " + fault.cause);
            }
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), earlier);
            file.close();
            // Hidden files are listed too, so a temporary file left behind by the failed job would
            // show up.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"grade.pdf"});
        }
    }
}

} // namespace

namespace {

TEST(GridPrinterOnPaper, PrintsThePageRangeChosenOnThePrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("impressora.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The range is honoured only with this mode set; the numbers in setFromTo alone would leave
    // the whole job to be printed.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    GridPrinter component(std::make_shared<PrinterOutput>(printer, nullptr));
    component.Abrir();
    component.Imp(1, 1, "PAGINA UM");
    component.Novapagina();
    component.Imp(1, 1, "PAGINA DOIS");
    component.Fechar();

    // The whole file is read, with no page limits, so page one would be found wherever it had been
    // put.
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains("PAGINA DOIS")) << text.toStdString();
    EXPECT_FALSE(text.contains("PAGINA UM"));
}

// What a printer receives for a range that starts past the first page: the chosen pages and
// nothing before them, not even a blank sheet.
TEST(GridPrinterOnPaper, ARangeFromTheSecondPageStartsWithThatPage)
{
    // The job is recorded first and then painted directly with paintJob, once for each range.
    auto recording = std::make_shared<RecordingOutput>();
    GridPrinter component(recording);
    component.Abrir();
    for (const char* text : {"PAGINA UM", "PAGINA DOIS", "PAGINA TRES"}) {
        // Abrir already made page 1, so a new page is needed only before the later texts. The
        // string_view compares characters, where two plain pointers would compare addresses.
        if (std::string_view(text) != "PAGINA UM")
            component.Novapagina();
        component.Imp(1, 1, text);
    }
    component.Fechar();
    const GridJob& job = recording->jobs().at(0);

    QTemporaryDir dir;
    // An end of 0 means up to the last page, so {2, 0} covers pages 2 and 3 of the three.
    const struct {
        int from, to;
        QStringList pages;
    } ranges[] = {{2, 0, {"PAGINA DOIS", "PAGINA TRES"}}, {3, 3, {"PAGINA TRES"}}, {1, 2, {"PAGINA UM", "PAGINA DOIS"}}};
    for (const auto& range : ranges) {
        const QString path = dir.filePath(QStringLiteral("pagina-%1-%2.pdf").arg(range.from).arg(range.to));
        {
            // The inner block destroys the writer before the file is read, so the PDF is complete
            // and closed by then.
            QPdfWriter paper(path);
            // paintJob does not set a page size, so the caller has to do it before painting
            // starts.
            paper.setPageLayout(QPageLayout(pageSizeOf(job.geometry), QPageLayout::Portrait, QMarginsF()));
            paintJob(job, paper, range.from, range.to);
        }
        const report_test::PdfText text = report_test::pdfText(path);
        // One entry for each page of the PDF, filled with its words joined by blanks. A blank
        // sheet in front would stay as an empty first entry and break the comparison.
        QStringList pages(int(text.pages.size()));
        for (const auto& word : text.words)
            pages[word.page] += (pages[word.page].isEmpty() ? "" : " ") + word.text;
        EXPECT_EQ(pages, range.pages) << range.from << "-" << range.to;
    }
}

} // namespace

namespace {

// A page of the kinds of text a form carries: whole lines in the default font, texts of every
// font set, blanks inside a text, accents and a text cut at the last column.
void writeSamplePage(GridPrintComponent& component)
{
    // Each turn adds ten characters: a digit, eight letters and a blank. Seventeen turns fill the
    // 170 columns exactly, with a digit at columns 1, 11, 21 and so on, so a drift in position
    // adds up along the line.
    const QString ruler = [] {
        QString r;
        for (int i = 0; r.size() < 170; ++i)
            r += QStringLiteral("%1ABCDEFGH ").arg(i % 10);
        return r.left(170);
    }();
    component.Imp(1, 1, ruler.toUtf8().constData());
    component.Imp(2, 85, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    component.Imp(3, 5, "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00");
    component.ImpF(4, 5, "Frigorífico Cordalis Ltda", fonte::Expandido);
    component.ImpF(5, 5, "VENDA DE PRODUCAO DO ESTABELECIMENTO 1234", fonte::Comprimido17);
    component.ImpF(6, 103, "ABC-1234 XYZ 987", fonte::Comprimido12);
    component.ImpF(7, 2, "OBSERVACAO EM VINTE CARACTERES POR POLEGADA, LONGA DE UMA PONTA A OUTRA", fonte::Comprimido20);
    component.ImpF(8, 8, "A TRANSPORTAR...........................................", fonte::Comprimido12 | fonte::Negrito);
    component.ImpF(9, 20, "DEZ CARACTERES POR POLEGADA", fonte::Cpp10);
    // Columns 150 to 170 leave 21 cells for a text of 32 characters, so the cut falls inside the
    // word "última", just after a two-byte letter.
    component.Imp(10, 150, "texto que passa da última coluna");
    component.Imp(12, 1, ruler.toUtf8().constData());
}

TEST(GridPrinterPdf, EveryCharacterLandsOnItsCellAtEveryPitchResolutionAndLineSpacing)
{
    QTemporaryDir dir;
    int cases = 0;
    // The name sets the pitch on the component; the number beside it is the same pitch as the
    // position check needs it.
    const std::pair<const char*, int> pitches[] = {{"S10cpp", 10}, {"S12cpp", 12}, {"S17cpp", 17}, {"S20cpp", 20}};
    // Four pitches, two line spacings and three resolutions make 24 files, each under its own
    // number.
    for (const auto& [pitch, charactersPerInch] : pitches)
        for (int linesPerInch : {6, 8})
            for (int resolution : {0, 300, 1200}) {  // 0: the PDF file output; others: a printer
                const QString where = QStringLiteral("%1, %2 lpi, %3 dpi").arg(pitch).arg(linesPerInch).arg(resolution);
                const QString path = dir.filePath(QStringLiteral("grade-%1.pdf").arg(++cases));
                // PrinterOutput keeps only a reference to the printer. Declared before the output,
                // the printer is destroyed after it.
                std::unique_ptr<QPrinter> paper;
                std::shared_ptr<GridOutput> output;
                if (resolution == 0) {
                    output = std::make_shared<PdfOutput>(path);
                } else {
                    paper = std::make_unique<QPrinter>(QPrinter::HighResolution);
                    paper->setOutputFormat(QPrinter::PdfFormat);
                    paper->setOutputFileName(path);
                    paper->setResolution(resolution);
                    output = std::make_shared<PrinterOutput>(*paper, nullptr);
                }
                // The component closes into a recording, and the recorded job is then delivered by
                // hand. The file and the position check thus work from the same job.
                auto recording = std::make_shared<RecordingOutput>();
                GridPrinter component(recording);
                // The settings come before Abrir, which copies them into the job and after which
                // the setters refuse.
                component.setTamanhoQteLPP(linesPerInch);
                component.setFonteTamanhoPadrao(pitch);
                component.Abrir();
                writeSamplePage(component);
                component.Novapagina();
                // The second page has text on its last line only, where an error in line height
                // adds up to the most.
                component.Imp(72, 1, "ULTIMA LINHA DA SEGUNDA PAGINA");
                component.Fechar();
                const GridJob& job = recording->jobs().at(0);
                output->deliver(job);

                const auto pages = pdfcheck::readPdfCharacters(path);
                // Asserted, not just expected, because the loop below indexes two pages.
                ASSERT_EQ(pages.size(), 2u) << where.toStdString();
                for (int p = 0; p < 2; ++p) {
                    // Each misplaced character comes back as a line of text, so an empty list
                    // means that the page matches the job.
                    const QStringList misplaced = pdfcheck::misplacedCharacters(job, p, pages[p], charactersPerInch);
                    EXPECT_TRUE(misplaced.isEmpty()) << where.toStdString() << ":\n" << misplaced.join(u'\n').toStdString();
                }
            }
}

// The check reads the page as paper does: a character printed where another one already is
// counts, however the grid of cells would keep only the later one. A dot leader in 12
// characters per inch from column 8 runs to 361 points; an amount at column 66 starts at 234.
TEST(GridPrinterPdf, TheCheckCountsACharacterWrittenOverAnother)
{
    QTemporaryDir dir;
    // With 43 dots the leader runs under the amount. With 21 the text has 34 characters of 6
    // points from 25.2, ends at 229.2 and stops short of the amount's cell at 234, so no overlap
    // may be reported.
    for (const int dots : {43, 21}) {
        auto recording = std::make_shared<RecordingOutput>();
        GridPrinter component(recording);
        component.setTamanhoQteLPP(8);
        component.setFonteTamanhoPadrao("S20cpp");
        component.Abrir();
        component.ImpF(52, 8, (QStringLiteral("A TRANSPORTAR") + QString(dots, u'.')).toUtf8().constData(), fonte::Comprimido12);
        // The leading blank takes the first 6 points, so the digit 7 is drawn at 240 and not at
        // 234.
        component.ImpF(52, 66, " 7.205,00", fonte::Comprimido12);
        component.Imp(53, 1, "ABC");
        component.Imp(53, 4, "DEF"); // the next cell: nothing is written twice
        component.Fechar();
        const GridJob& job = recording->jobs().at(0);
        const QString path = dir.filePath(QStringLiteral("sobre-%1.pdf").arg(dots));
        PdfOutput(path).deliver(job);
        const auto pages = pdfcheck::readPdfCharacters(path);
        ASSERT_EQ(pages.size(), 1u);
        const QStringList problems = pdfcheck::misplacedCharacters(job, 0, pages[0], 20, 100);
        if (dots == 21) {
            EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
            continue;
        }
        // The eight characters of the amount each meet two dots: 16 pairs, each counted once.
        ASSERT_EQ(problems.size(), 16) << problems.join(u'\n').toStdString();
        // The dots stand 6 points apart from 25.2, so one falls at 235.2 and reaches to 241.2,
        // over the start of the 7 at 240. The next, at 241.2, gives the second pair.
        EXPECT_EQ(problems.at(0), QStringLiteral("page 1 line 52: '7' at 240.00 pt (write 2 at column 66) is written over "
                                                 "'.' at 235.20 pt (write 1 at column 8)"));
    }
}

} // namespace

namespace {

GridValue texto(int column, const QString& text, int font = 0)
{
    GridValue v;
    v.line = 1;
    v.column = column;
    v.text = text;
    v.font = font;
    return v;
}

GridValue figura(int column, const QString& text, int font = 0)
{
    GridValue v = texto(column, text, font);
    v.kind = ValueKind::Figure;
    return v;
}

// The width counts characters of the value's own font, as the cases below show: three characters
// at 12 per inch from column 16 end at cell 20, not 18.
GridValue alinhada(int column, int width, const QString& text, int font = 0)
{
    GridValue v = texto(column, text, font);
    v.kind = ValueKind::AlignedFigure;
    v.width = width;
    return v;
}

// What a case compares of a write: column and text. The line is checked apart and the font not at
// all.
struct Escrita {
    int column;
    QString text;
    friend bool operator==(const Escrita&, const Escrita&) = default;
    // Found by the test library when a comparison fails. The bars make blanks at either end of a
    // text visible.
    friend void PrintTo(const Escrita& e, std::ostream* os) { *os << e.column << " |" << e.text.toStdString() << "|"; }
};

} // namespace

// One line of a page of 40 columns at 20 characters an inch; 12 characters an inch take 5/3 of a
// cell each, an expanded character two.
TEST(GridFitting, EachValueKeepsToItsSpaceOnItsLine)
{
    // Twenty-two characters of 5/3 cell reach into cell 37, so the dots run under a figure at
    // column 16. Before a figure grown to column 6 only "AB." remains, five whole cells.
    GridValue guia = texto(1, QStringLiteral("AB") + QString(20, u'.'), fonte::Comprimido12);
    guia.leader = u'.';
    GridValue legenda = texto(1, QStringLiteral("R$      "));
    // Ten characters for the five cells 9 to 13. The figure has to end at cell 13 and so starts at
    // cell 4, inside the caption's blanks; caption and figure come out as a single write of 13
    // characters.
    GridValue aposLegenda = alinhada(9, 5, QStringLiteral("123.456,78"));
    aposLegenda.joinsPrevious = true;
    // Eight characters in cells 10 to 16 start at 9 to end at 16. After a text ending at cell 8,
    // cell 9 must stay blank, so the figure runs to 17 instead: allowed with the next value at 19,
    // but not at 18, where # fills its seven cells. At 12 per inch, "1.234,00" gets a blank in
    // front: nine characters take 15 whole cells, 6 to 20. An expanded figure of six characters
    // takes 12 cells and moves from 30 to 29 to end at 40.
    const struct {
        const char* caso;
        std::vector<GridValue> valores;
        std::vector<Escrita> escritas;
    } casos[] = {
        {"an aligned figure that fits is written as the form pads it",
         {alinhada(10, 7, QStringLiteral("  12,50"))}, {{10, QStringLiteral("  12,50")}}},
        {"a wider aligned figure ends where its column ends, grown to the left",
         {alinhada(10, 7, QStringLiteral("1234,567"))}, {{9, QStringLiteral("1234,567")}}},
        {"it grows up to a blank after the value before it",
         {texto(1, QStringLiteral("ABCDEF")), alinhada(10, 7, QStringLiteral("1234,567"))},
         {{1, QStringLiteral("ABCDEF")}, {9, QStringLiteral("1234,567")}}},
        {"where the blank cells on neither side can hold it, its cells show #",
         {texto(1, QStringLiteral("ABCDEFGH")), alinhada(10, 7, QStringLiteral("1234,567")), texto(18, QStringLiteral("X"))},
         {{1, QStringLiteral("ABCDEFGH")}, {10, QStringLiteral("#######")}, {18, QStringLiteral("X")}}},
        {"with no blank cells on its left it runs on into blank cells on its right",
         {texto(1, QStringLiteral("ABCDEFGH")), alinhada(10, 7, QStringLiteral("1234,567")), texto(19, QStringLiteral("X"))},
         {{1, QStringLiteral("ABCDEFGH")}, {10, QStringLiteral("1234,567")}, {19, QStringLiteral("X")}}},
        {"it takes the blank cells it may on its left, then runs on to the right",
         {texto(1, QStringLiteral("ABCDEFG")), alinhada(10, 3, QStringLiteral("123456")), texto(16, QStringLiteral("X"))},
         {{1, QStringLiteral("ABCDEFG")}, {9, QStringLiteral("123456")}, {16, QStringLiteral("X")}}},
        {"from the line's first cell it runs on to the right",
         {alinhada(1, 5, QStringLiteral("110070")), texto(11, QStringLiteral("PICANHA"))},
         {{1, QStringLiteral("110070")}, {11, QStringLiteral("PICANHA")}}},
        {"it runs on only up to a blank before the next value",
         {alinhada(1, 5, QStringLiteral("110070")), texto(7, QStringLiteral("PICANHA"))},
         {{1, QStringLiteral("#####")}, {7, QStringLiteral("PICANHA")}}},
        {"it runs on up to the page's edge",
         {texto(1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ12345")), alinhada(33, 5, QStringLiteral("1.234,56"))},
         {{1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ12345")}, {33, QStringLiteral("1.234,56")}}},
        {"a text is cut a blank before the next text",
         {texto(1, QStringLiteral("NNNNNNNNNN")), texto(6, QStringLiteral("DOC"))},
         {{1, QStringLiteral("NNNN")}, {6, QStringLiteral("DOC")}}},
        {"a text that ends where the next text begins is left whole",
         {texto(1, QStringLiteral("NNNNN")), texto(6, QStringLiteral("DOC"))},
         {{1, QStringLiteral("NNNNN")}, {6, QStringLiteral("DOC")}}},
        {"a text that ends where a figure's cells begin is left whole, and the figure shows #",
         {texto(1, QStringLiteral("UND")), alinhada(4, 5, QStringLiteral("123456")), texto(10, QStringLiteral("X"))},
         {{1, QStringLiteral("UND")}, {4, QStringLiteral("#####")}, {10, QStringLiteral("X")}}},
        {"a text cut before a figure leaves a blank before its first digit",
         {texto(1, QStringLiteral("Valor ICMS Frete:")), alinhada(17, 9, QStringLiteral("10.800,00"))},
         {{1, QStringLiteral("Valor ICMS Fret")}, {17, QStringLiteral("10.800,00")}}},
        {"a text runs on into the blank cells of a figure",
         {texto(1, QStringLiteral("Valor ICMS Frete:")), alinhada(17, 9, QStringLiteral("    14,40"))},
         {{1, QStringLiteral("Valor ICMS Frete:")}, {17, QStringLiteral("    14,40")}}},
        {"a figure keeps a blank before the next value, grown to the left",
         {figura(5, QStringLiteral("123456")), texto(10, QStringLiteral("X"))},
         {{3, QStringLiteral("123456")}, {10, QStringLiteral("X")}}},
        {"a figure with no blank cells to grow into shows #",
         {texto(1, QStringLiteral("ABCD")), figura(5, QStringLiteral("123456")), texto(10, QStringLiteral("X"))},
         {{1, QStringLiteral("ABCD")}, {5, QStringLiteral("####")}, {10, QStringLiteral("X")}}},
        {"the last text of a line is cut at the page's edge",
         {texto(31, QStringLiteral("ABCDEFGHIJKLMNO"))}, {{31, QStringLiteral("ABCDEFGHIJ")}}},
        {"a figure at the page's edge grows to the left",
         {figura(38, QStringLiteral("12345"))}, {{36, QStringLiteral("12345")}}},
        {"an expanded figure counts two cells a character",
         {figura(30, QStringLiteral("123456"), fonte::Expandido)}, {{29, QStringLiteral("123456")}}},
        {"a leader gives way to the figure that grows into it, on whole cells",
         {guia, alinhada(16, 3, QStringLiteral("1.234,00"), fonte::Comprimido12)},
         {{1, QStringLiteral("AB.")}, {6, QStringLiteral(" 1.234,00")}}},
        {"a leader is cut at the figure's column when the figure fits",
         {guia, alinhada(16, 3, QStringLiteral("1,0"), fonte::Comprimido12)},
         {{1, QStringLiteral("AB......")}, {16, QStringLiteral("1,0")}}},
        {"a caption and its figure stay one write",
         {legenda, aposLegenda}, {{1, QStringLiteral("R$ 123.456,78")}}},
        {"writes keep the order the values were given",
         {alinhada(20, 5, QStringLiteral("1.234,56")), texto(1, QStringLiteral("ABCDEFGHIJKLM"))},
         {{17, QStringLiteral("1.234,56")}, {1, QStringLiteral("ABCDEFGHIJKLM")}}},
        {"a long text holds its cells up to a figure, which then has no room to grow",
         {texto(1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")), alinhada(20, 5, QStringLiteral("1.234,56")),
          texto(28, QStringLiteral("X"))},
         {{1, QStringLiteral("ABCDEFGHIJKLMNOPQR")}, {20, QStringLiteral("#####")}, {28, QStringLiteral("X")}}},
        {"nor past the page's edge",
         {texto(1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456")), alinhada(34, 5, QStringLiteral("1.234,56"))},
         {{1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456")}, {34, QStringLiteral("#####")}}},
    };
    // Three lines of 40 columns, 6 lines per inch, pitch 20. The narrow page lets short texts
    // reach its edge: a figure of eight characters from column 33 just fits, from 34 it does not.
    const GridGeometry geometria{3, 40, 6, 20};
    for (const auto& caso : casos) {
        std::vector<Escrita> escritas;
        // The writes are gathered in the order fitPage returns them, so the comparison also covers
        // their order, which is that of the values and not of the columns.
        for (const GridWrite& w : fitPage(caso.valores, geometria)) {
            EXPECT_EQ(w.line, 1) << caso.caso;
            escritas.push_back({w.column, w.text});
        }
        EXPECT_EQ(escritas, caso.escritas) << caso.caso;
    }
}

TEST(GridFitting, ValuesOnOtherLinesOrOffThePageAreLeftAlone)
{
    GridValue outraLinha = texto(1, QString(30, u'A'));
    outraLinha.line = 2;
    // Column 41 is one past the last of the 40, so the value has no cell on the page.
    GridValue foraDaPagina = texto(41, QStringLiteral("FORA"));
    GridValue linhaDemais = texto(1, QString(60, u'B'));
    linhaDemais.line = 4;
    const auto escritas = fitPage({texto(10, QStringLiteral("X")), outraLinha, foraDaPagina, linhaDemais}, {3, 40, 6, 20});
    // The values off the page are still returned as writes, in their given places, and not
    // dropped.
    ASSERT_EQ(escritas.size(), 4u);
    EXPECT_EQ(escritas[1].text, QString(30, u'A'));
    EXPECT_EQ(escritas[2].column, 41);
    EXPECT_EQ(escritas[2].text, QStringLiteral("FORA"));
    EXPECT_EQ(escritas[3].text, QString(60, u'B'));
}

TEST(GridFitting, TwoValuesAtOneCellAreAMistakeOfTheForm)
{
    // The two kinds differ, a text and a figure, but the shared starting cell is enough. It is a
    // logic_error, unlike the runtime_error the component throws for a refused operation.
    EXPECT_THROW(fitPage({texto(5, QStringLiteral("A")), figura(5, QStringLiteral("1"))}, {3, 40, 6, 20}), std::logic_error);
}
