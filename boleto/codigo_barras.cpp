/*
 * Builds a slip's barcode number and derives from it the typeable line and the bar picture.
 * montaCodigoBarra checks the date, amount and free field, joins them and inserts the general
 * check digit; the other methods work only from the resulting Codigo. The typeable line regroups
 * its digits and adds modulo 10 digits, while the picture is drawn from the element pattern.
 */
#include "boleto/codigo_barras.h"

#include "boleto/boleto_error.h"
#include "boleto/cobranca.h"
#include "boleto/cobranca_rotinas.h"
#include "boleto/despacho.h"

#include <QPainter>

namespace boleto {
namespace {

// Each digit has two wide elements and three narrow ones, so every pair takes 4*3 + 6 = 18 pixels
// and 44 digits make a picture 4 + 22*18 + 5 = 405 pixels wide.
constexpr const char* kPadraoDigito[10] = {"00110", "10001", "01001", "11000", "00101",
                                           "10100", "01100", "00011", "10010", "01010"};
// The largest amount ten digits of cents can hold, 99,999,999.99.
constexpr qint64 kMaiorValorEmCentavos = 9999999999LL;
constexpr int kAltura = 50;

// Modulo11 gives "0" for remainders 0 and 1; both become "1", so the general check digit is never
// zero.
QString digitoGeral(const QString& semDigito)
{
    const QString digito = Modulo11(semDigito, 9, false);
    return digito == QLatin1String("0") ? QStringLiteral("1") : digito;
}

// The check digit is appended before the dot is placed: "001900000" has the digit 9 and becomes
// "00190.00009".
QString campoComDigito(const QString& digitos, int primeiros)
{
    const QString campo = digitos + Modulo10(digitos);
    return campo.left(primeiros) + u'.' + campo.mid(primeiros);
}

} // namespace

QString TCobCodBar::LinhaDigitavel() const
{
    // The free field starts at position 19 and is split 5, 10 and 10 over the first three groups.
    // The general check digit at position 4, then the factor and amount from position 5, follow
    // without digits of their own.
    const QString grupo1 = Codigo.left(4) + Codigo.mid(19, 5);
    return campoComDigito(grupo1, 5) + u' ' + campoComDigito(Codigo.mid(24, 10), 5) + u' '
        + campoComDigito(Codigo.mid(34, 10), 5) + u' ' + Codigo.mid(4, 1) + u' ' + Codigo.mid(5, 14);
}

QString TCobCodBar::PadraoBarras() const
{
    // Must come before the table lookup, which uses each character as an index.
    for (QChar c : Codigo)
        if (c < u'0' || c > u'9')
            return QStringLiteral("Erro");
    const QString digitos = Codigo.size() % 2 ? QStringLiteral("0") + Codigo : Codigo;
    QString padrao = QStringLiteral("0000");
    padrao.reserve(4 + digitos.size() * 5 + 3);
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2) {
        const char* barras = kPadraoDigito[digitos[i].unicode() - u'0'];
        const char* espacos = kPadraoDigito[digitos[i + 1].unicode() - u'0'];
        for (int e = 0; e < 5; ++e) {
            padrao += QLatin1Char(barras[e]);
            padrao += QLatin1Char(espacos[e]);
        }
    }
    padrao += QLatin1String("100");
    return padrao;
}

QImage TCobCodBar::Imagem() const
{
    const QString padrao = PadraoBarras();
    if (padrao == QLatin1String("Erro")) {
        QImage imagem(40, kAltura, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        pintor.setPen(Qt::black);
        pintor.drawText(QRect(0, 0, imagem.width(), imagem.height()), Qt::AlignLeft | Qt::AlignTop, padrao);
        return imagem;
    }
    int largura = 0;
    for (QChar elemento : padrao)
        largura += elemento == u'1' ? 3 : 1;
    QImage imagem(largura, kAltura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    int x = 0;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const int passo = padrao[i] == u'1' ? 3 : 1;
        // The start has four elements and each pair ten, so bars stay at even indexes through to
        // the stop.
        if (i % 2 == 0) // bars at the odd positions counted from 1
            for (int coluna = x; coluna < x + passo; ++coluna)
                for (int y = 0; y < kAltura; ++y)
                    imagem.setPixel(coluna, y, qRgb(0, 0, 0));
        x += passo;
    }
    return imagem;
}

TCobCodBar montaCodigoBarra(TTitulo& titulo)
{
    const QString codigoConta = titulo.Cedente->ContaBancaria->Banco.Codigo();
    // The barcode carries the code codigoDasRegras returns, while the ChaveASBACE test below uses
    // the account's own code.
    const QString banco = codigoDasRegras(codigoConta);

    const QString fator = FatorVencimento(titulo.DataVencimento);
    if (fator.startsWith(u'-'))
        throw BoletoError(QStringLiteral("A data de vencimento %1 é anterior a 07/10/1997 e não cabe no código de barras")
                              .arg(titulo.DataVencimento.date().toString(QStringLiteral("dd/MM/yyyy"))));

    const qint64 centavos = titulo.ValorDocumento.roundedCents();
    if (centavos < 0 || centavos > kMaiorValorEmCentavos)
        throw BoletoError(QStringLiteral("O valor do documento %1 não cabe no código de barras")
                              .arg(titulo.ValorDocumento.toString()));

    const QString campoLivre = campoLivreCodigoBarra(titulo);
    // LinhaDigitavel cuts at fixed positions, so another length would break its groups.
    if (campoLivre.size() != 25)
        throw BoletoError(QStringLiteral("O campo livre do banco %1 tem %2 posições em vez de 25: %3")
                              .arg(banco).arg(campoLivre.size()).arg(campoLivre));
    titulo.ChaveASBACE = codigoConta == QLatin1String("021") ? campoLivre : QString();

    // A slip without a due date has factor "0", padded here to "0000"; 150.00 becomes
    // "0000015000". The check digit is computed over this text before being inserted after the
    // bank and currency.
    const QString semDigito = banco + u'9' + FormatarCampo(fator, 4, false, u'0')
        + QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0')) + campoLivre;
    return TCobCodBar(semDigito.left(4) + digitoGeral(semDigito) + semDigito.mid(4));
}

} // namespace boleto
