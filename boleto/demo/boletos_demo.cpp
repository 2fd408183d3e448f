/*
 * Builds one slip per row of kDados and turns each into a barcode, its typeable line and a PNG.
 * titulosDemo() joins the row's numbers with a payee, payer, dates and amount that are the same on
 * all slips; escreveDemo() asks each slip for its barcode and draws it with imagemComMargem(). The
 * bank classes must be registered before a barcode is asked for: escreveDemo() does this itself,
 * while a direct caller of titulosDemo() has to see to it.
 */
#include "boleto/demo/boletos_demo.h"

#include "boleto/boleto_error.h"
#include "boleto/codigo_barras.h"
#include "boleto/registro_bancos.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QPainter>

namespace boleto::demo {
namespace {

// The numbers are text because leading zeros count: agency 0057 or bank 001 would lose digits as
// integers. An empty string leaves its field empty on the slip.
struct Dados {
    const char* banco;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
    const char* cedente;
    const char* digitoCedente;
    const char* convenio;
    const char* carteira;
    const char* nossoNumero;
};

// A new row is enough to add a slip, a PNG and a line of boletos.txt. The bank code has to be
// unique, since it names the PNG and a second row with it would write to the same file. Lengths
// differ by bank: nossoNumero runs from one digit for 756 to seventeen for 104.
constexpr Dados kDados[] = {
    {"707", "1234", "5", "", "", "1234567", "8", "7654321", "109", "12345678"},
    {"237", "1234", "5", "7654321", "0", "1234567", "8", "", "19", "123456"},
    {"001", "1234", "5", "", "", "98765", "1", "1234567", "18", "1234567000000001"},
    {"004", "1234", "5", "7654321", "8", "7654321", "0", "", "21", "1234567"},
    {"275", "1234", "", "7654321", "8", "", "", "", "1", "12345"},
    {"356", "1234", "", "7654321", "8", "", "", "", "20", "12345"},
    {"033", "1234", "", "", "", "7654321", "", "", "101", "1234567"},
    {"341", "0057", "", "12345", "7", "12345", "6", "", "109", "12345678"},
    {"453", "234", "", "1234567", "8", "", "", "", "CV", "1234567"},
    {"422", "1234", "", "7654321", "", "12345678", "9", "", "1", "12345678"},
    {"399", "1234", "", "12345", "67", "", "", "", "", "1234567890"},
    {"479", "1234", "", "", "", "123456789", "", "", "100", "12345678"},
    {"409", "1234", "5", "", "", "123456", "7", "", "20", "1234567890"},
    {"347", "1234", "", "", "", "7654321", "", "", "01", "12345"},
    {"653", "1234", "", "", "", "123456789", "0", "", "121", "12345678"},
    {"745", "1234", "", "", "", "", "", "123456789", "100", "12345678901"},
    {"748", "0101", "", "", "", "12345", "", "", "1", "21200001"},
    {"756", "4321", "", "", "", "1234", "5", "", "1", "7"},
    {"104", "1234", "", "", "", "123456", "7", "", "SR", "14000000000012345"},
    {"246", "1234", "5", "", "", "1234567", "8", "7654321", "109", "12345678"},
    {"212", "1234", "5", "", "", "1234567", "8", "7654321", "109", "12345678"},
    {"643", "1234", "5", "", "", "1234567", "8", "7654321", "109", "12345678"},
    {"224", "1234", "5", "", "", "1234567", "8", "7654321", "109", "12345678"},
    {"021", "1234", "", "1234567", "8", "12345678901", "2", "", "11", "12345678"},
    {"604", "1234", "5", "", "", "1234567", "8", "7654321", "109", "12345678"},
    {"329", "1234", "5", "7654321", "0", "1234567", "8", "", "19", "123456"},
    {"457", "1234", "5", "7654321", "0", "1234567", "8", "", "19", "123456"},
    {"094", "1234", "5", "", "", "123456789012", "3", "", "19", "1234567890"},
    {"274", "1234", "5", "7654321", "0", "1234567", "8", "", "19", "123456"},
};

} // namespace

std::vector<TTitulo> titulosDemo()
{
    std::vector<TTitulo> titulos;
    for (const Dados& d : kDados) {
        // A fresh slip for each row keeps one bank's fields from reaching the next.
        TTitulo titulo;
        TCedente& cedente = titulo.Cedente;
        cedente.Nome = QStringLiteral("Frigorífico Demonstração Ltda");
        cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
        TContaBancaria& conta = cedente.ContaBancaria;
        conta.Banco.setCodigo(QLatin1String(d.banco));
        conta.CodigoAgencia = QLatin1String(d.agencia);
        conta.DigitoAgencia = QLatin1String(d.digitoAgencia);
        conta.NumeroConta = QLatin1String(d.conta);
        conta.DigitoConta = QLatin1String(d.digitoConta);
        cedente.CodigoCedente = QLatin1String(d.cedente);
        cedente.DigitoCodigoCedente = QLatin1String(d.digitoCedente);
        cedente.CodigoConvenio = QLatin1String(d.convenio);
        titulo.Carteira = QLatin1String(d.carteira);
        titulo.NossoNumero = QLatin1String(d.nossoNumero);
        titulo.NumeroDocumento = QStringLiteral("NF-%1").arg(QLatin1String(d.banco));
        titulo.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
        titulo.DataDocumento = TDateTime::fromDate(2026, 2, 13);
        // Thirty days after the document date. Dates and amount are shared, so differences between
        // the barcodes come from the bank's rules and the row's numbers.
        titulo.DataVencimento = TDateTime::fromDate(2026, 3, 15);
        titulo.ValorDocumento = Currency::parse(QStringLiteral("1234.56"));
        titulo.Sacado->Nome = QStringLiteral("Açougue Exemplo ME");
        titulo.Sacado->NumeroCPFCGC = QStringLiteral("12345678909");
        titulo.Parcela = QStringLiteral("1");
        // Bank 453's agency and contract, bank 748's post, bank 653's company code.
        conta.TipoContrato = QStringLiteral("12");
        // Set on all slips, whatever the bank, so kDados needs no column for them.
        conta.NumeroContrato = QStringLiteral("1234567");
        conta.DigitoContrato = QStringLiteral("8");
        conta.PostoAgencia = QStringLiteral("02");
        cedente.CodigoEmpresaBanco = QStringLiteral("4321");
        titulos.push_back(titulo);
    }
    return titulos;
}

// Adds 20 pixels on each of the four sides: a symbol of 400 by 50 becomes an image of 440 by 90.
QImage imagemComMargem(const QString& codigoBarras)
{
    const QImage simbolo = TCobCodBar(codigoBarras).Imagem();
    constexpr int margem = 20;
    QImage imagem(simbolo.width() + 2 * margem, simbolo.height() + 2 * margem, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the background must be filled before the symbol
    // goes on top.
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.drawImage(margem, margem, simbolo);
    return imagem;
}

QStringList escreveDemo(const QString& pasta)
{
    registraClassesBancos();
    QDir().mkpath(pasta);
    const QDir dir(pasta);
    QStringList linhas;
    // The loop keeps the returned vector alive to its end, so the reference to each slip stays
    // valid.
    for (TTitulo& titulo : titulosDemo()) {
        const QString banco = titulo.Cedente->ContaBancaria->Banco.Codigo();
        // Computed once and used for both the text line and the picture, so the two agree.
        const TCobCodBar codigo = titulo.CodigoBarra();
        QString linha = codigo.LinhaDigitavel();
        // Takes out the points and spaces that group the digits for reading: 12345.67890 becomes
        // 1234567890.
        linha.remove(u'.').remove(u' ');
        linhas << banco + u'\t' + codigo.Codigo + u'\t' + linha;
        const QString png = dir.filePath(QStringLiteral("boleto-%1.png").arg(banco));
        platform::files::writeWholeFile(png, [&](platform::files::WholeFileWriter& arquivo) {
            // save() can fail in encoding or in writing; only a failure the writer has not
            // recorded itself is raised here.
            if (!imagemComMargem(codigo.Codigo).save(&arquivo, "PNG") && !arquivo.failed())
                throw BoletoError(QStringLiteral("Não foi possível gravar %1").arg(png));
        });
    }
    // Written after the last PNG, so an error on the way means this run writes no boletos.txt.
    // join() puts breaks only between lines; the added one ends the last.
    platform::files::writeWholeFile(dir.filePath(QStringLiteral("boletos.txt")), (linhas.join(u'\n') + u'\n').toUtf8());
    return linhas;
}

} // namespace boleto::demo
