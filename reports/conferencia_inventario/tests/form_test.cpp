// The inventory-count form driven as a user would, and its layout read from the page model.
#include "conferencia_fixture.h"
#include "forms/num_edit.h"
#include "forms/pesquisa_global5.h"
#include "forms/pesquisa_global5_report.h"
#include "forms/preview.h"
#include "forms/tests/forms_test_support.h"
#include "platform/report/components.h"
#include "platform/report/tests/pdf_probe.h"
#include "platform/ui/messages.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/query_grid.h"
#include "platform/widgets/report_viewer.h"
#include "reports/conferencia_inventario/rconferencia_inventario.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <sqlite3.h>

using namespace quadrel;
using quadrel::testing::createForm;
using quadrel::testing::whenModal;

namespace {

class FormTest : public ConferenciaFixture {
protected:
    FormTest()
    {
        session_.setSessionUser("TOLVA");
        F_PesquisaGlobal5 = platform::ui::Form::create<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5Report = platform::ui::Form::create<TF_PesquisaGlobal5Report>();
        form = createForm<TF_RConferenciaInventario>();
        EXPECT_TRUE(quadrel::testing::showActive(*form));
        exec("insert into tolva_ven.temp_inventario (codigo_produto, quantidade, peso, data) values ('ANTIGO', 1, 1, '2026-12-01')");
    }
    ~FormTest() override
    {
        form.reset();
        freeGlobal(F_PesquisaGlobal5Report);
        freeGlobal(F_PesquisaGlobal5);
    }

    // Types a code into an edit and leaves it, as the user does.
    void typeCode(TNumEdit* edit, double value)
    {
        QApplication::processEvents();
        edit->setFocus();
        edit->setValue(value);
        form->DBLookupComboBox1->setFocus();
        QApplication::processEvents();
    }
    // The demo filters: store-room 1, every family and group, 15/12/2026, the demo file.
    void filtrosDemo()
    {
        typeCode(form->NEdt_Almoxarifado, 1);
        typeCode(form->NEdtFamilia, 0);
        form->AdrockDateTimeEdit1->setText("15/12/2026");
        form->EdtArquivoInventario->setText(sample_.countedStockDemoFile());
    }
    // Runs the preview and returns the preview's pages. The preview is taken and closed as soon
    // as it is the modal window (the import's progress may be one before it); a run that shows
    // no preview returns at once with no pages.
    platform::report::PageModel preview()
    {
        platform::report::PageModel pages;
        bool shown = false;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget())) {
                shown = true;
                EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the preview waits under the wait cursor";
                pages = preview->ppViewer1->pages();
                preview->close();
            }
        });
        closer.start();
        form->B_Visualiza->click();
        EXPECT_TRUE(shown) << "no preview";
        return pages;
    }

    // Counted lines of the demo products; the first run of events during an import comes after
    // the first line.
    static QStringList linhasContadas(int quantas)
    {
        QStringList linhas;
        for (int i = 0; i < quantas; ++i)
            linhas << linha(QString::number(1001 + i % 5), QString::number(i % 7), "0000000010000");
        return linhas;
    }

    platform::ui::ScopedMessageScript messages;
    quadrel::testing::FormPtr<TF_RConferenciaInventario> form;
};

TEST_F(FormTest, OpensOnTheCurrentCompanyAndToday)
{
    EXPECT_EQ(form->windowTitle(), "Relatório de Conferência de Inventário");
    EXPECT_EQ(form->DBLookupComboBox1->count(), 3);
    EXPECT_EQ(form->codigoEmpresa(), 1);
    EXPECT_EQ(form->DBLookupComboBox1->currentText(), "( 01) Frigorífico Cordalis Ltda");
    EXPECT_EQ(form->AdrockDateTimeEdit1->value()->date(), QDate::currentDate());
    EXPECT_EQ(form->Lbl_Almoxarifado->text(), "<Nenhum>");
    EXPECT_EQ(form->Lbl_Familia->text(), "<Todos>");
    EXPECT_EQ(form->Lbl_Grupo->text(), "<Todos>");
}

// Each check stops the run before the file is touched: the work table keeps its rows.
TEST_F(FormTest, MissingFiltersStopTheRunWithAnErrorMessage)
{
    struct Case {
        double almoxarifado;
        const char* data;
        bool arquivo;
        const char* mensagem;
    };
    const Case cases[] = {
        {0, "15/12/2026", true, "Almoxarifado não Informado! Por favor, verifique! "},
        {1, "", true, "Data Base não Informada! Por favor, verifique! "},
        {1, "15/12/2026", false, "É necessário informar o caminho do Arquivo de Inventário! "},
    };
    for (const Case& c : cases)
        for (QToolButton* button : {form->B_Visualiza, form->B_Imprime}) {
            typeCode(form->NEdt_Almoxarifado, c.almoxarifado);
            form->AdrockDateTimeEdit1->setText(c.data);
            form->EdtArquivoInventario->setText(c.arquivo ? sample_.countedStockDemoFile() : QString());
            const auto before = messages.requests().size();
            button->click();
            ASSERT_EQ(messages.requests().size(), before + 1) << c.mensagem;
            EXPECT_EQ(messages.requests().back().text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(messages.requests().back().icon, platform::ui::MessageIcon::Error);
            EXPECT_EQ(tabelaTrabalho(), QStringList{"ANTIGO 1 1 01/12/2026 00:00"});
            EXPECT_EQ(F_Preview, nullptr);
        }
}

TEST_F(FormTest, CodesShowTheirNamesAndFamilyZeroDisablesTheGroup)
{
    typeCode(form->NEdt_Almoxarifado, 2);
    EXPECT_EQ(form->Lbl_Almoxarifado->text(), "Expedição");
    typeCode(form->NEdt_Almoxarifado, 99);
    EXPECT_EQ(form->Lbl_Almoxarifado->text(), "") << "an unknown code shows no name";
    typeCode(form->NEdt_Almoxarifado, 0);
    EXPECT_EQ(form->Lbl_Almoxarifado->text(), "<Nenhum>");

    typeCode(form->NEdtFamilia, 1);
    EXPECT_EQ(form->Lbl_Familia->text(), "Bovinos");
    EXPECT_TRUE(form->NEdtGrupo->isEnabled());
    EXPECT_EQ(form->Lbl_Grupo->text(), "");
    typeCode(form->NEdtGrupo, 11);
    EXPECT_EQ(form->Lbl_Grupo->text(), "Cortes Traseiros");
    typeCode(form->NEdtGrupo, 20); // a group of another family
    EXPECT_EQ(form->Lbl_Grupo->text(), "");
    typeCode(form->NEdtGrupo, 0);
    EXPECT_EQ(form->Lbl_Grupo->text(), "< todos >");

    typeCode(form->NEdtGrupo, 11);
    typeCode(form->NEdtFamilia, 0);
    EXPECT_EQ(form->Lbl_Familia->text(), "< Todos >");
    EXPECT_EQ(form->Lbl_Grupo->text(), "< Todos >");
    EXPECT_FALSE(form->NEdtGrupo->isEnabled());
    EXPECT_FALSE(form->B_Grupo->isEnabled());
    EXPECT_EQ(form->NEdtGrupo->Value(), 11) << "the group stays in the disabled edit";
    QApplication::processEvents();
    EXPECT_EQ(form->focusWidget(), form->AdrockDateTimeEdit1);
}

TEST_F(FormTest, TheStoreRoomSearchOfACompanyWithOneActiveRoomReturnsAtOnce)
{
    form->setCodigoEmpresa(2);
    form->B_Almoxarifado->click();
    EXPECT_EQ(form->NEdt_Almoxarifado->Value(), 4);
    EXPECT_EQ(form->Lbl_Almoxarifado->text(), "Câmara Pradomar");

    form->setCodigoEmpresa(1);
    int linhas = -1;
    whenModal([&] {
        linhas = F_PesquisaGlobal5Report->DBGrid1->rowCount(); // the inactive depot is not listed
        F_PesquisaGlobal5Report->DBGrid1->setCurrentRow(1);
        F_PesquisaGlobal5Report->B_OK->click();
    });
    QTest::keyClick(form->NEdt_Almoxarifado, Qt::Key_F3);
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(form->NEdt_Almoxarifado->Value(), 2);
    EXPECT_EQ(form->Lbl_Almoxarifado->text(), "Expedição");

    whenModal([&] { F_PesquisaGlobal5Report->B_Cancela->click(); });
    form->B_Almoxarifado->click();
    EXPECT_EQ(form->NEdt_Almoxarifado->Value(), 2) << "a cancelled search keeps the code";
}

TEST_F(FormTest, ThePreviewImportsTheFileAndShowsTheComparison)
{
    filtrosDemo();
    const platform::report::PageModel pages = preview();
    ASSERT_EQ(pages.pageCount(), 1);
    const QStringList texts = pages.pageTexts(0);
    for (const char* expected : {"Relatório de Conferência de Inventário", "1-Frigorífico Cordalis Ltda",
                                 "1-Câmara Fria Principal", "< Todos >", "15/12/2026", "Saldo Estoque", "Arquivo",
                                 "Diferença", "Família:", "Bovinos", "Cortes Dianteiros", "Acém Resfriado",
                                 "Total Família", "TOTAL", "Usuário: TOLVA", "VELMORIA - Sistemas Corporativos"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(tabelaTrabalho().size(), 7) << "the file replaced the earlier rows";
    EXPECT_FALSE(form->Q_Relatorio->active());
    EXPECT_EQ(form->device, "Screen");
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_EQ(form->ppReport1->ppImage1->tag, 1);

    // A second run imports the file again: the table holds it once.
    preview();
    EXPECT_EQ(tabelaTrabalho().size(), 7);
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(FormTest, TheLayoutPutsEachFigureUnderItsColumn)
{
    filtrosDemo();
    const platform::report::PageModel pages = preview();
    auto hit = [&](const QString& text) {
        const auto found = pages.findFirst(text);
        EXPECT_TRUE(found.has_value()) << text;
        return found ? *found->item : platform::report::TextItem{};
    };
    // The Acém line: recorded 11 / 1.230,000, counted 12 / 1.250,500, difference -1 / -20,500.
    const auto codigo = hit("1001");
    const auto descricao = hit("Acém Resfriado");
    EXPECT_EQ(codigo.alignment & Qt::AlignRight, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(codigo.rect.top(), descricao.rect.top());
    const QStringList titulos = {"Saldo Estoque", "Arquivo", "Diferença"};
    double anterior = descricao.rect.right();
    for (const char* numero : {"11", "1.230,000", "12", "1.250,500", "-1", "-20,500"}) {
        const auto item = hit(numero);
        EXPECT_DOUBLE_EQ(item.rect.top(), descricao.rect.top()) << numero;
        EXPECT_GT(item.rect.left(), anterior - 0.01) << numero;
        EXPECT_EQ(item.alignment & Qt::AlignRight, Qt::AlignRight) << numero;
        EXPECT_EQ(item.font.pointSize, 7) << numero;
        anterior = item.rect.right();
    }
    // The family and grand totals are bold; the differences are the sums of the lines.
    const auto totalBovinos = hit("610,450");
    EXPECT_TRUE(totalBovinos.font.bold);
    EXPECT_TRUE(hit("439,225").font.bold);
    EXPECT_TRUE(hit("Relatório de Conferência de Inventário").font.bold);
    EXPECT_EQ(hit("Relatório de Conferência de Inventário").font.pointSize, 12);
    EXPECT_TRUE(hit("Empresa: ").font.italic);
}

// Weights of nine and more digits, and negative differences, print whole under their columns,
// in the preview and in the PDF: never cut into another figure.
TEST_F(FormTest, LargeAndNegativeFiguresPrintWholeUnderTheirColumns)
{
    filtrosDemo();
    // The demo count, with 1001 counted at 220.220.578,723 kg against its recorded 1.230 kg.
    form->EdtArquivoInventario->setText(arquivo("grande.txt", {linha("1001", "12", peso(220220578.723)),
                                                               linha("1002", "8", peso(640.25)),
                                                               linha("1005", "4", peso(410.8)),
                                                               linha("1003", "0", peso(0)),
                                                               linha("3001", "200", peso(48.6)),
                                                               linha("2002", "5", peso(150)),
                                                               linha("2001", "30", peso(905.125))}));
    const double left = 6.35 + 86; // the margin and the first figure column
    const double kEspaco = 7 * 0.2778 * 25.4 / 72;
    const struct {
        const char* text;
        int column; // 0-5: recorded, counted and difference, quantity and weight
        bool bold;
    } figures[] = {
        {"220.220.578,723", 3, false},   // 1001 counted
        {"-220.219.348,723", 5, false},  // its difference
        {"220.221.629,773", 3, true},    // Bovinos counted
        {"-220.218.717,773", 5, true},   // Bovinos difference
        {"220.222.733,498", 3, true},    // the report's totals
        {"-220.218.888,998", 5, true},
    };
    const platform::report::PageModel pages = preview();
    for (const auto& figure : figures) {
        const auto hit = pages.findFirst(QString::fromUtf8(figure.text));
        ASSERT_TRUE(hit.has_value()) << figure.text;
        // Drawn smaller, a space of 7 points (0.2778 of the size) from the column's left edge and
        // ending on its right edge, where the full-size figures of the column end.
        EXPECT_LT(hit->item->font.pointSize, 7) << figure.text;
        EXPECT_NEAR(hit->item->rect.left(), left + figure.column * 18.5 + kEspaco, 0.01) << figure.text;
        EXPECT_NEAR(hit->item->rect.right(), left + (figure.column + 1) * 18.5, 0.01) << figure.text;
        EXPECT_EQ(hit->item->alignment & Qt::AlignRight, Qt::AlignRight) << figure.text;
        EXPECT_EQ(hit->item->font.bold, figure.bold) << figure.text;
    }

    form->arquivoImpressao = QDir(temp_.path()).filePath("conferencia.pdf");
    form->B_Imprime->click();
    const auto words = report_test::pdfWords(form->arquivoImpressao);
    for (const auto& figure : figures) {
        int whole = 0;
        for (const auto& word : words)
            if (word.text == QString::fromUtf8(figure.text)) {
                ++whole;
                EXPECT_GE(word.box.left(), (left + figure.column * 18.5 + kEspaco) * report_test::kPointsPerMm - 0.5) << figure.text;
                EXPECT_LE(word.box.right(), (left + (figure.column + 1) * 18.5) * report_test::kPointsPerMm + 0.5)
                    << figure.text;
            }
        EXPECT_GE(whole, 1) << figure.text << " is not whole in the PDF";
    }
    for (const auto& word : words)
        EXPECT_FALSE(word.text == "20.220.578,723" || word.text == "20.219.348,723" || word.text == "0.219.348,723")
            << word.text.toStdString() << " is a cut figure";
}

// A line of large figures in every column: each is drawn whole, smaller where it must be, and a
// reader of the PDF copies every figure as a word of its own, never two run together.
TEST_F(FormTest, NeighbouringLargeFiguresStaySeparateWordsInThePdf)
{
    filtrosDemo();
    exec("UPDATE tolva_mat.saldo_estoque SET quantidade_atual2 = 123456789012, quantidade_atual = 123456789012.5 "
         "WHERE codigo_material = 1001 AND data_saldo = '2026-12-10 00:00:00'");
    form->EdtArquivoInventario->setText(arquivo("vizinhos.txt", {linha("1001", "888888", peso(123456789.5))}));
    form->arquivoImpressao = QDir(temp_.path()).filePath("conferencia.pdf");
    form->B_Imprime->click();
    const auto words = report_test::pdfWords(form->arquivoImpressao);
    EXPECT_EQ(report_test::pdfLineWith(words, QStringLiteral("Acém")),
              (QStringList{"1001", "Acém", "Resfriado", "123.456.789.012", "123.456.789.012,500", "888.888", "123.456.789,500",
                           "123.455.900.124", "123.333.332.223,000"}));
}

TEST_F(FormTest, PrintingWritesThePdfAndLeavesTheQueryOpen)
{
    filtrosDemo();
    form->arquivoImpressao = QDir(temp_.path()).filePath("conferencia.pdf");
    form->B_Imprime->click();
    EXPECT_GT(QFileInfo(form->arquivoImpressao).size(), 0);
    EXPECT_EQ(form->device, "Printer");
    EXPECT_TRUE(form->Q_Relatorio->active());
    EXPECT_TRUE(messages.requests().isEmpty());
}

// The file chooser picks the counted-stock file to read: choosing one that exists asks nothing.
TEST_F(FormTest, ChoosingAnExistingFileAsksNoQuestion)
{
    const QString existente = arquivo("contagem.txt", {linha("1001", "1", peso(1))});
    QString pergunta;
    whenModal([&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        // A question box would come up inside accept(); this answers it, and says what it asked.
        QTimer responde;
        responde.setSingleShot(true);
        QObject::connect(&responde, &QTimer::timeout, [&] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                pergunta = caixa->text();
                caixa->button(QMessageBox::Yes)->click();
            }
        });
        responde.start(0);
        // The user types the file's path and presses Save.
        auto* nome = dialogo->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nome, nullptr);
        nome->setText(existente);
        static_cast<QDialog*>(dialogo)->accept();
        responde.stop();
        if (dialogo->isVisible()) {
            ADD_FAILURE() << "the file dialog did not take the file";
            dialogo->reject();
        }
    });
    form->b_diretorioDIME->click();
    EXPECT_EQ(pergunta, QString());
    EXPECT_EQ(QFileInfo(form->EdtArquivoInventario->text()), QFileInfo(existente));
}

// While a file is imported the windows go on handling their events, and the progress of the
// import is there to be shown; the report follows once the whole file is in.
TEST_F(FormTest, TheImportKeepsTheWindowsAnsweringAndShowsItsProgress)
{
    filtrosDemo();
    form->EdtArquivoInventario->setText(arquivo("longa.txt", linhasContadas(50)));
    form->progressoApos = std::chrono::milliseconds(0); // the progress shows from the first line on
    int linhasDuranteImportacao = -1;
    QString texto;
    QTimer durante;
    durante.setSingleShot(true);
    QObject::connect(&durante, &QTimer::timeout, [&] {
        linhasDuranteImportacao = tabelaTrabalho().size();
        if (auto* progresso = form->findChild<QDialog*>("ProgressDialog"); progresso && progresso->isVisible())
            if (auto* rotulo = progresso->findChild<QLabel*>())
                texto = rotulo->text();
    });
    durante.start(0);
    const platform::report::PageModel pages = preview();
    EXPECT_GT(linhasDuranteImportacao, 0) << "the events waited for the whole import";
    EXPECT_LT(linhasDuranteImportacao, 50) << "the events waited for the whole import";
    EXPECT_EQ(texto, "Importando o arquivo de inventário...");
    EXPECT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(tabelaTrabalho().size(), 50);
    EXPECT_EQ(form->findChild<QDialog*>("ProgressDialog"), nullptr) << "the progress is gone with the import";
}

// Watches the work that follows the import: whether the import's dialog was seen, whether the
// windows were served once it left the screen, and what the screen showed when the report's
// query started.
class DepoisDaImportacao : public QObject {
public:
    explicit DepoisDaImportacao(sqlite3* db) : db_(db)
    {
        QApplication::instance()->installEventFilter(this);
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &DepoisDaImportacao::consulta, this);
    }
    ~DepoisDaImportacao() override { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }

    bool dialogoVisto = false;
    bool servidoDepoisDoDialogo = false;
    // At the start of the report's query:
    bool consultou = false;
    bool dialogoNaTela = false;
    bool janelasServidas = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto->objectName() == QLatin1String("ProgressDialog")) {
            if (evento->type() == QEvent::Show)
                dialogoVisto = true;
            else if (evento->type() == QEvent::Hide)
                QTimer::singleShot(0, this, [this] { servidoDepoisDoDialogo = true; });
        }
        return false;
    }

private:
    static int consulta(unsigned, void* contexto, void* comando, void*)
    {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(comando));
        auto* self = static_cast<DepoisDaImportacao*>(contexto);
        if (!sql || self->consultou || !QByteArray(sql).contains("PRG# 9178*/ X.*"))
            return 0;
        self->consultou = true;
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (janela->objectName() == QLatin1String("ProgressDialog") && janela->isVisible())
                self->dialogoNaTela = true;
        self->janelasServidas = self->servidoDepoisDoDialogo;
        if (const QCursor* sobreposto = QApplication::overrideCursor())
            self->cursor = sobreposto->shape();
        return 0;
    }

    sqlite3* db_;
};

// After the last line of a long import the dialog leaves the screen and the windows are served
// before the report's query runs, under the wait cursor; the preview then shows with the
// normal cursor.
TEST_F(FormTest, TheQueryAfterTheImportRunsUnderTheWaitCursorWithTheDialogGone)
{
    filtrosDemo();
    form->EdtArquivoInventario->setText(arquivo("longa.txt", linhasContadas(20)));
    form->progressoApos = std::chrono::milliseconds(0);
    DepoisDaImportacao depois(db());
    const platform::report::PageModel pages = preview();
    EXPECT_EQ(pages.pageCount(), 1);
    EXPECT_TRUE(depois.dialogoVisto);
    ASSERT_TRUE(depois.consultou) << "the report's query was not seen";
    EXPECT_FALSE(depois.dialogoNaTela);
    EXPECT_TRUE(depois.janelasServidas) << "the query started with the dialog's picture still on the screen";
    EXPECT_EQ(depois.cursor, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Cancel stops the import after the line being read: the lines before it stay committed, and
// no report runs and no message comes.
TEST_F(FormTest, CancellingTheImportStopsItWithNoReport)
{
    filtrosDemo();
    form->EdtArquivoInventario->setText(arquivo("longa.txt", linhasContadas(50)));
    // A preview that comes all the same is a failure, not a wait for someone to close it.
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the report ran after Cancel";
            preview->close();
        }
    });
    vigia.start();
    QTimer cancela;
    cancela.setSingleShot(true);
    QObject::connect(&cancela, &QTimer::timeout, [&] {
        auto* progresso = form->findChild<QDialog*>("ProgressDialog");
        if (!progresso) {
            ADD_FAILURE() << "no progress while the file is imported";
            if (QWidget* aberto = QApplication::activeModalWidget())
                aberto->close();
            return;
        }
        progresso->findChild<QPushButton*>()->click();
    });
    cancela.start(0);
    form->B_Visualiza->click();
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_TRUE(messages.requests().isEmpty());
    EXPECT_EQ(tabelaConfirmada(), QStringList{"1001 0 1 15/12/2026 08:30"});
}

TEST_F(FormTest, ABadFileShowsWhereAndRunsNoReport)
{
    filtrosDemo();
    form->EdtArquivoInventario->setText(arquivo("curta.txt", {linha("1001", "1", peso(1)), QStringLiteral("1002")}));
    form->B_Visualiza->click();
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests().front().text.contains("curta.txt"));
    EXPECT_TRUE(messages.requests().front().text.contains("Linha: 2"));
    EXPECT_EQ(messages.requests().front().icon, platform::ui::MessageIcon::Error);
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_EQ(tabelaTrabalho(), QStringList{"1001 1 1 15/12/2026 08:30"});
}

} // namespace
