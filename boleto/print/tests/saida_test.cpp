// Printing, preview, PDF files, pictures and the scanned barcode of the four slip layouts.
#include "boleto/boleto_error.h"
#include "boleto/codigo_barras.h"
#include "boleto/print/demo_layouts.h"
#include "boleto/print/imagem_boleto.h"
#include "boleto/print/layout_boleto.h"
#include "boleto/print/pdf_boleto.h"
#include "boleto/print/preenchimento.h"
#include "boleto/print/saida_boleto.h"
#include "boleto/relogio.h"
#include "platform/format/conversion_error.h"
#include "platform/format/tests/qstring_printer.h"
#include "platform/files/file_calls.h"
#include "platform/report/output.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace boleto;
using namespace boleto::impressao;

constexpr TipoLayout kLayouts[] = {TipoLayout::TBoleto, TipoLayout::TBoleto021, TipoLayout::TBoleto104,
                                   TipoLayout::TBoletoSemRegistro};

struct SaidaGravada : SaidaBoleto {
    void imprimir(const platform::report::PageModel& paginas, const LayoutBoleto& layout) override
    {
        impressos << layout.titulo;
        ultimas = paginas.pageCount();
        tipo = layout.tipo();
        impressora = layout.impressora;
    }
    void visualizar(const platform::report::PageModel& paginas, const LayoutBoleto& layout) override
    {
        vistos << layout.titulo;
        ultimas = paginas.pageCount();
        tipo = layout.tipo();
    }
    QStringList impressos, vistos;
    int ultimas = 0;
    TipoLayout tipo = TipoLayout::TBoleto;
    QString impressora = QStringLiteral("?");
};

QString roda(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForStarted() || !processo.waitForFinished(120000))
        return QStringLiteral("<%1 did not run>").arg(programa);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// Each test works in a temporary folder of its own, which stands for the system's.
class PdfBoleto : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporaria_.isValid());
        anterior_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporaria_.path()));
    }
    void TearDown() override { qputenv("TMPDIR", anterior_); }
    QString pastaPrivada() const { return QDir(temporaria_.path()).filePath(QStringLiteral("quadrel-boletos-%1").arg(::getuid())); }

    QTemporaryDir temporaria_;
    QByteArray anterior_;
};

TEST(ImprimirEVisualizar, UsamOLayoutDoBancoEPassamOsErros)
{
    for (TipoLayout tipo : kLayouts) {
        TTitulo t = demo::tituloDemo(tipo);
        SaidaGravada saida;
        Imprimir(t, saida);
        Visualizar(t, saida);
        EXPECT_EQ(saida.tipo, tipo);
        ASSERT_EQ(saida.impressos.size(), 1);
        EXPECT_EQ(saida.vistos, saida.impressos);
        EXPECT_TRUE(saida.impressos.front().contains(t.NumeroDocumento));
        EXPECT_EQ(saida.ultimas, 1);
    }
    TTitulo semBanco = demo::tituloDemo(TipoLayout::TBoleto);
    semBanco.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("998"));
    SaidaGravada saida;
    EXPECT_THROW(Imprimir(semBanco, saida), BoletoError);
    EXPECT_THROW(Visualizar(semBanco, saida), BoletoError);
    EXPECT_TRUE(saida.impressos.isEmpty());
    EXPECT_TRUE(saida.vistos.isEmpty());
}

TEST_F(PdfBoleto, NomeDoArquivoPastaPrivadaEPaginasA4ComTexto)
{
    const RelogioFixo relogio(TDateTime::fromDate(2026, 12, 14, 19, 49, 42));
    TTitulo t = demo::tituloDemo(TipoLayout::TBoleto);
    t.NossoNumero = QStringLiteral("123");
    t.NumeroDocumento = QStringLiteral("NF9");
    t.Instrucoes.clear();
    t.GeraObsevacaoPadraoVariaveis = 0;
    QStringList instrucoes{QStringLiteral("de antes")};
    SaidaGravada saida;
    const QString caminho = GerarPDF(t, QStringLiteral("visualizar"), QStringLiteral("A"), instrucoes, saida);
    EXPECT_EQ(caminho, QDir(pastaPrivada()).filePath(QStringLiteral("Tit123NF914122026194942.pdf")));
    EXPECT_TRUE(instrucoes.isEmpty());
    EXPECT_TRUE(saida.impressos.isEmpty());
    EXPECT_TRUE(saida.vistos.isEmpty());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(pastaPrivada()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const QString pdfinfo = roda(QStringLiteral("pdfinfo"), {caminho});
    EXPECT_TRUE(pdfinfo.contains(QRegularExpression(QStringLiteral("Page size:\\s+595\\.\\d* x 841\\.\\d*|Page size:\\s+595 x 842"))))
        << pdfinfo.toStdString();
    const QString texto = roda(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(t.CodigoBarra().LinhaDigitavel())) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDA"))) << texto.toStdString();

    // A second slip in the same second gets a file of its own.
    const QString segundo = GerarPDF(t, QString(), QStringLiteral("A"), instrucoes, saida);
    EXPECT_EQ(segundo, QDir(pastaPrivada()).filePath(QStringLiteral("Tit123NF914122026194942-2.pdf")));
    EXPECT_TRUE(QFile::exists(caminho));
    EXPECT_TRUE(QFile::exists(segundo));
}

// A PDF cut short by a full disk, or whose last write fails, is an error naming the cause, and no
// file is left behind: never the path of a file no reader can open.
TEST_F(PdfBoleto, UmPdfQueNaoPodeSerGravadoInteiroEErroENaoDeixaArquivo)
{
    using platform::files::ScopedFileFaults;
    const RelogioFixo relogio(TDateTime::fromDate(2026, 12, 14, 19, 49, 42));
    TTitulo t = demo::tituloDemo(TipoLayout::TBoleto);
    t.NossoNumero = QStringLiteral("123");
    t.NumeroDocumento = QStringLiteral("NF9");
    const QString esperado = QDir(pastaPrivada()).filePath(QStringLiteral("Tit123NF914122026194942.pdf"));
    QStringList instrucoes;
    SaidaGravada saida;
    for (const bool ultimaEscrita : {false, true}) {
        ScopedFileFaults falhas;
        if (ultimaEscrita)
            falhas.failCall(ScopedFileFaults::Call::Write, 1, ENOSPC); // the file goes out in one last write
        else
            falhas.diskFullAfter(12 * 1024);
        try {
            const QString caminho = GerarPDF(t, QStringLiteral("visualizar"), QStringLiteral("A"), instrucoes, saida);
            ADD_FAILURE() << "reported as written: " << caminho.toStdString();
        } catch (const std::exception& erro) {
            EXPECT_EQ(QString::fromUtf8(erro.what()), "Cannot write the file " + esperado + ": No space left on device");
        }
        EXPECT_TRUE(QDir(pastaPrivada()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(saida.vistos.isEmpty());
    }
}

TEST_F(PdfBoleto, OperacaoPeloPrimeiroCaractereEInstrucoesDevolvidas)
{
    TTitulo t = demo::tituloDemo(TipoLayout::TBoleto104);
    QStringList instrucoes;
    SaidaGravada imprime;
    GerarPDF(t, QStringLiteral("Imprimir"), QStringLiteral("a"), instrucoes, imprime);
    EXPECT_EQ(imprime.impressos.size(), 1);
    EXPECT_TRUE(imprime.vistos.isEmpty());
    // The print goes to the layout's own printer, not to a PDF printer chosen for the file.
    EXPECT_EQ(imprime.impressora, QString());
    EXPECT_EQ(instrucoes, QStringList({QStringLiteral("Cobrar juros de R$ 0,41 por dia de atraso para pagamento a partir de 16/03/2026"),
                                       QStringLiteral("Não receber após 30 dias do vencimento.")}));
    SaidaGravada visualiza;
    GerarPDF(t, QStringLiteral("V"), QStringLiteral("A"), instrucoes, visualiza);
    EXPECT_EQ(visualiza.vistos.size(), 1);
    EXPECT_TRUE(visualiza.impressos.isEmpty());
}

TEST_F(PdfBoleto, TextosDoBoletoNaoLevamOArquivoParaForaDaPasta)
{
    TTitulo t = demo::tituloDemo(TipoLayout::TBoleto);
    t.NumeroDocumento = QStringLiteral("../../etc/x y\\z");
    const QString nome = NomeArquivoPDF(t);
    EXPECT_FALSE(nome.contains(u'/'));
    EXPECT_FALSE(nome.contains(u'\\'));
    EXPECT_FALSE(nome.contains(QStringLiteral("..")));
    EXPECT_TRUE(nome.startsWith(QStringLiteral("Tit") + t.NossoNumero + QStringLiteral("______etc_x_y_z")));
    QStringList instrucoes;
    SaidaGravada saida;
    const QString caminho = GerarPDF(t, QString(), QStringLiteral("A"), instrucoes, saida);
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), pastaPrivada());
}

// A long document number is cut by the bytes a file name may take (255 here), not by its
// characters: two-byte "é" and three-byte "あ" fill the same bytes as fewer characters. The
// name keeps room for the "-2" ... "-1000" of a second file, and both files are written.
TEST_F(PdfBoleto, NomeLongoCortadoPelosBytesQueOSistemaDeArquivosAceita)
{
    ASSERT_EQ(::pathconf(QFile::encodeName(temporaria_.path()).constData(), _PC_NAME_MAX), 255)
        << "the expected names below are those of a file system of 255-byte names";
    const RelogioFixo relogio(TDateTime::fromDate(2026, 12, 14, 19, 49, 42));
    struct Caso {
        QString numero;
        QString cortado; // what the name keeps of it: 255 - "Tit123" - 14 digits - ".pdf" - 5 for "-1000" = 226 bytes
    } casos[] = {{QString(300, u'é'), QString(113, u'é')},
                 {QString(300, QChar(0x3042)), QString(75, QChar(0x3042))},
                 {QString(300, u'a'), QString(226, u'a')},
                 {QStringLiteral("a") + QString(300, u'é'), QStringLiteral("a") + QString(112, u'é')}};
    for (const Caso& c : casos) {
        TTitulo t = demo::tituloDemo(TipoLayout::TBoleto);
        t.NossoNumero = QStringLiteral("123");
        t.NumeroDocumento = c.numero;
        const QString esperado = QStringLiteral("Tit123") + c.cortado + QStringLiteral("14122026194942.pdf");
        EXPECT_EQ(NomeArquivoPDF(t), esperado);

        QStringList instrucoes;
        SaidaGravada saida;
        const QString primeiro = GerarPDF(t, QString(), QStringLiteral("A"), instrucoes, saida);
        const QString segundo = GerarPDF(t, QString(), QStringLiteral("A"), instrucoes, saida);
        EXPECT_EQ(primeiro, QDir(pastaPrivada()).filePath(esperado));
        EXPECT_EQ(QFileInfo(segundo).fileName(), QStringLiteral("Tit123") + c.cortado + QStringLiteral("14122026194942-2.pdf"));
        EXPECT_GT(QFileInfo(primeiro).size(), 0);
        EXPECT_GT(QFileInfo(segundo).size(), 0);
        EXPECT_LE(QFile::encodeName(QFileInfo(segundo).fileName()).size(), 255);
    }
}

TEST_F(PdfBoleto, PastaDeOutrosOuAbertaERecusada)
{
    ASSERT_TRUE(QDir().mkdir(pastaPrivada()));
    QFile::setPermissions(pastaPrivada(), QFileDevice::Permissions(0x7777));
    EXPECT_THROW(pastaTemporariaPrivada(), BoletoError);
    ASSERT_TRUE(QDir(pastaPrivada()).removeRecursively());

    const QString alvo = QDir(temporaria_.path()).filePath(QStringLiteral("alvo"));
    ASSERT_TRUE(QDir().mkdir(alvo));
    ASSERT_TRUE(QFile::link(alvo, pastaPrivada()));
    TTitulo t = demo::tituloDemo(TipoLayout::TBoleto);
    QStringList instrucoes;
    SaidaGravada saida;
    EXPECT_THROW(GerarPDF(t, QString(), QStringLiteral("A"), instrucoes, saida), BoletoError);
    EXPECT_TRUE(QDir(alvo).isEmpty());
}

// The 44 digits of a picture's interleaved 2 of 5 barcode, as a scanner reads them.
QString leCodigo(const QString& imagem)
{
    return roda(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                                            QStringLiteral("-Si25.enable"), imagem})
        .trimmed();
}

// The demo slip of each layout and the 44 digits of its barcode.
struct CodigoDoLayout {
    TipoLayout tipo;
    const char* codigo;
};
const CodigoDoLayout kCodigos[] = {{TipoLayout::TBoleto, "23792138600001234561234190000012345676543210"},
                                   {TipoLayout::TBoleto021, "02197138600001234561234567800012345678402103"},
                                   {TipoLayout::TBoleto104, "10493138600001234561234567000100040000123450"},
                                   {TipoLayout::TBoletoSemRegistro, "39999138600001234560000000000000123456700002"}};

// The page as a scanner sees it, at 100, 150 and 300 dots per inch: drawn by the report engine,
// and rasterised from the PDF file; each layout's barcode reads back as the slip's 44 digits.
TEST(CodigoDeBarrasImpresso, ZbarimgLeOs44DigitosDeCadaLayoutA100150E300Dpi)
{
    QTemporaryDir pasta;
    for (const CodigoDoLayout& caso : kCodigos) {
        const QString nome = nomeLayout(caso.tipo);
        TTitulo t = demo::tituloDemo(caso.tipo);
        auto layout = criaLayout(caso.tipo);
        preenche(t, *layout);
        const platform::report::PageModel paginas = layout->prepara();
        const int pagina = layout->posicaoCompensacao().pagina;
        const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
        GerarArquivoPDF(paginas, pdf);
        for (int dpi : {100, 150, 300}) {
            const QString desenhada = pasta.filePath(QStringLiteral("%1-%2.png").arg(nome).arg(dpi));
            ASSERT_TRUE(platform::report::renderPageImage(paginas, pagina, dpi).save(desenhada, "PNG"));
            EXPECT_EQ(leCodigo(desenhada), QLatin1String(caso.codigo)) << nome.toStdString() << " drawn at " << dpi << " dpi";

            const QString base = pasta.filePath(QStringLiteral("%1-pdf-%2").arg(nome).arg(dpi));
            roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-f"),
                                              QString::number(pagina + 1), QStringLiteral("-l"), QString::number(pagina + 1),
                                              QStringLiteral("-singlefile"), pdf, base});
            EXPECT_EQ(leCodigo(base + QStringLiteral(".png")), QLatin1String(caso.codigo))
                << nome.toStdString() << " from the PDF at " << dpi << " dpi";
        }
    }
}

// The compensation form prints its barcode as bars: 405 modules, the start "1010" and the stop
// "11101" of an interleaved 2 of 5 symbol, across the barcode box. A picture that is not a row
// of bars (the "Erro" picture) prints as a picture.
TEST(CodigoDeBarrasImpresso, BarrasNaPaginaEFiguraQueNaoEBarras)
{
    auto itens = [](const platform::report::PageModel& paginas) {
        std::vector<const platform::report::BarsItem*> barras;
        int figuras = 0;
        for (const auto& item : paginas.page(0).items) {
            if (const auto* b = std::get_if<platform::report::BarsItem>(&item))
                barras.push_back(b);
            if (std::holds_alternative<platform::report::ImageItem>(item))
                ++figuras;
        }
        return std::pair{barras, figuras};
    };
    TTitulo t = demo::tituloDemo(TipoLayout::TBoleto104);
    auto layout = criaLayout(TipoLayout::TBoleto104);
    preenche(t, *layout);
    const platform::report::PageModel paginas = layout->prepara();
    const auto [barras, figuras] = itens(paginas);
    ASSERT_EQ(barras.size(), 1u);
    const std::vector<bool>& modulos = barras.front()->modules;
    ASSERT_EQ(modulos.size(), 405u);
    EXPECT_EQ(std::vector<bool>(modulos.begin(), modulos.begin() + 4), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(std::vector<bool>(modulos.end() - 5, modulos.end()), (std::vector<bool>{true, true, true, false, true}));
    // The Caixa layout's box: x 21, y 316 of the compensation form, 413 × 50 design pixels.
    EXPECT_NEAR(barras.front()->rect.left(), 10 + mm(21), 1e-6);
    EXPECT_NEAR(barras.front()->rect.width(), mm(413), 1e-6);
    EXPECT_NEAR(barras.front()->rect.height(), mm(50), 1e-6);

    layout->imagem(QStringLiteral("imgCodigoBarras3")).image = TCobCodBar(QStringLiteral("12X")).Imagem();
    const platform::report::PageModel comErro = layout->prepara();
    const auto [semBarras, figurasComErro] = itens(comErro);
    EXPECT_TRUE(semBarras.empty());
    EXPECT_EQ(figurasComErro, figuras + 1);
}

// The demo's pictures of the four layouts (page 1 at 100 dots per inch) scan as they are.
TEST(CodigoDeBarrasImpresso, ImagensDosLayoutsDeDemonstracaoSaoLidas)
{
    QTemporaryDir pasta;
    const QStringList pdfs = demo::escreveLayoutsDemo(pasta.path());
    ASSERT_EQ(pdfs.size(), 4);
    for (const CodigoDoLayout& caso : kCodigos) {
        const QString png = pasta.filePath(QStringLiteral("boleto-") + nomeLayout(caso.tipo) + QStringLiteral(".png"));
        EXPECT_EQ(QImage(png).dotsPerMeterX(), 3937);
        EXPECT_EQ(leCodigo(png), QLatin1String(caso.codigo)) << png.toStdString();
    }
}

TEST(ImagensDoBoleto, PaginaMonocromaticaEFichaDeCompensacao)
{
    TTitulo t = demo::tituloDemo(TipoLayout::TBoleto104);
    t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    const QImage pagina = ImagemBoleto(t);
    EXPECT_EQ(pagina.format(), QImage::Format_Mono);
    EXPECT_EQ(pagina.width(), 1587); // A4 at twice 96 pixels per inch
    EXPECT_EQ(pagina.height(), 2245);

    // With the registration form, the compensation form starts 19 + 367 + 339 design pixels
    // down; the cut starts 5 above it and runs to the foot of the page.
    const QImage ficha = ImagemFichaCompensacao(t);
    EXPECT_EQ(ficha.format(), QImage::Format_Mono);
    EXPECT_EQ(ficha.width(), 2 * 727);
    EXPECT_EQ(ficha.height(), 2245 - 2 * (725 - 5));

    // Scaled up on a white margin, the cut-out still reads as the slip's barcode.
    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("ficha.png"));
    QImage comMargem(ficha.width() * 2 + 200, ficha.height() * 2 + 200, QImage::Format_RGB32);
    comMargem.fill(Qt::white);
    {
        QPainter pintor(&comMargem);
        pintor.drawImage(100, 100, ficha.convertToFormat(QImage::Format_RGB32).scaled(ficha.width() * 2, ficha.height() * 2));
    }
    ASSERT_TRUE(comMargem.save(png, "PNG"));
    const QString lido = roda(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    EXPECT_EQ(lido.trimmed(), t.CodigoBarra().Codigo);

    // As they are, the page and the cut-out scan too.
    const QString codigo = QStringLiteral("10493138600001234561234567000100040000123450");
    const QString paginaPng = pasta.filePath(QStringLiteral("pagina.png"));
    const QString fichaPng = pasta.filePath(QStringLiteral("ficha-sem-margem.png"));
    ASSERT_TRUE(pagina.save(paginaPng, "PNG"));
    ASSERT_TRUE(ficha.save(fichaPng, "PNG"));
    EXPECT_EQ(leCodigo(paginaPng), codigo);
    EXPECT_EQ(leCodigo(fichaPng), codigo);
}

TEST(ModuloHsbc, SomaDeTresTextos)
{
    EXPECT_EQ(ModuloHsbc(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")), QStringLiteral("6"));
    EXPECT_EQ(ModuloHsbc(QStringLiteral("0,5"), QStringLiteral("0,25"), QStringLiteral("0")), QStringLiteral("0,75"));
    TTitulo t;
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("-1,5"), QStringLiteral("1"), QStringLiteral("0,5")), QStringLiteral("0"));
    EXPECT_THROW(ModuloHsbc(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("3")), platform::fmt::ConversionError);
}

} // namespace
