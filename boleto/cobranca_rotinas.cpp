/*
 * Turns text into the fixed-width fields, masked numbers and check digits that barcodes and bank
 * files are built from. Characters are judged one at a time, by a digit reader that raises on
 * anything else and by a cleaner that turns unsupported signs into blanks. The check-digit
 * functions share the digit reader, and the modulo 11 ones also share one weighted sum, differing
 * only in how they map its remainder. No state is kept between calls, so they can be used in any
 * order.
 */
#include "boleto/cobranca_rotinas.h"

#include "boleto/boleto_error.h"
#include "platform/format/conversion_error.h"

#include <QDate>
#include <cmath>

namespace boleto {
namespace {

int digitoOuErro(QChar c)
{
    // The code unit is compared directly, so decimal digits of other scripts raise too.
    const char16_t u = c.unicode();
    if (u < u'0' || u > u'9')
        throw platform::fmt::ConversionError(
            textoDeMensagem(QStringLiteral("'%1' is not a valid integer value").arg(c)).toStdString());
    return u - u'0';
}

bool permitido(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    static constexpr char16_t sinais[] = u" \"@`~'!#$%^&*()_-+=|/\\{}[]:;,.<>";
    // The array ends with a terminating zero; skipping it keeps a NUL in the text from counting as
    // allowed.
    for (char16_t s : sinais)
        if (s != 0 && s == c)
            return true;
    return false;
}

// Expects a capital, since caractereDeCampo upper-cases first: "ç" arrives as 0xC7 and becomes
// "C". Codes outside the listed ranges become a blank.
QChar semAcento(char16_t c)
{
    if (c >= 0xC0 && c <= 0xC4) return u'A';
    if (c == 0xC7) return u'C';
    if (c >= 0xC8 && c <= 0xCB) return u'E';
    if (c >= 0xCC && c <= 0xCF) return u'I';
    if (c == 0xD1) return u'N';
    if (c >= 0xD2 && c <= 0xD6) return u'O';
    if (c >= 0xD9 && c <= 0xDC) return u'U';
    return u' ';
}

// Returns the remainder, 0 to 10, which each caller maps to its own digit. For "123" with base 9
// the sum is 3*2 + 2*3 + 1*4 = 16, so the result is 5.
int somaModulo11(const QString& numero, int base)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += digitoOuErro(numero[i]) * peso;
        peso = peso >= base ? 2 : peso + 1;
    }
    return soma % 11;
}

// 07/10/1997, the day the due-date factor counts from, as a day count since 30/12/1899.
constexpr qint64 kBase1997 = 35710;

} // namespace

int ValorDigito(QChar caractere)
{
    return digitoOuErro(caractere);
}

QString Aparar(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Everything up to the blank counts as trimmable, control characters included; a text of
    // blanks alone ends up empty.
    while (inicio < fim && texto[inicio].unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

namespace {

// One character of a field: upper-cased, an accented capital made plain, any other sign outside
// the allowed set a blank.
QChar caractereDeCampo(QChar c)
{
    char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return QChar(char16_t(u - (u'a' - u'A')));
    if (u < 0x80)
        return permitido(u) ? c : QChar(u' ');
    // Upper-casing can turn a non-ASCII letter into an ASCII one (dotless "ı" gives "I"), hence
    // the second test before accents are removed.
    u = c.toUpper().unicode();
    return permitido(u) ? QChar(u) : semAcento(u);
}

} // namespace

QString FormatarCampo(const QString& texto, int tamanho, bool alinharEsquerda, QChar preenchimento)
{
    const char16_t p = preenchimento.unicode();
    if (!((p >= u'0' && p <= u'9') || (p >= u'A' && p <= u'Z') || (p >= u'a' && p <= u'z')))
        preenchimento = u' ';
    preenchimento = caractereDeCampo(preenchimento);
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= u' ')
        --fim;
    const qsizetype largura = std::max(tamanho, 0);
    // Right-aligned to width 4, "123456" uses 4 characters from position 2 and gives "3456"; "12"
    // to width 5 filled with "0" starts at 3 and gives "00012". A negative width counts as 0 and
    // gives an empty text.
    const qsizetype usados = std::min(fim - inicio, largura);
    // Left-aligned keeps the first characters, right-aligned the last.
    const qsizetype origem = alinharEsquerda ? inicio : fim - usados;
    const qsizetype destino = alinharEsquerda ? 0 : largura - usados;
    QString resultado(largura, preenchimento);
    QChar* saida = resultado.data();
    for (qsizetype i = 0; i < usados; ++i)
        saida[destino + i] = caractereDeCampo(texto[origem + i]);
    return resultado;
}

QString FormatarMascara(const QString& mascara, const QString& texto)
{
    QString corpo = mascara;
    const qsizetype separador = corpo.indexOf(u';');
    if (separador >= 0)
        corpo.truncate(separador);
    bool daDireita = false;
    if (corpo.startsWith(u'!')) {
        daDireita = true;
        corpo.remove(0, 1);
    }
    struct Item { bool posicao; QChar literal; };
    QList<Item> itens;
    // The mask is parsed first because its number of positions decides how the text is cut or
    // padded. "#####\-##" has 7 positions, so "15015100" fills them with "1501510", and the
    // leftover "0" is appended to give "15015-100".
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        if (corpo[i] == u'\\' && i + 1 < corpo.size())
            itens.append(Item{false, corpo[++i]});
        else if (corpo[i] == u'#' || corpo[i] == u'0' || corpo[i] == u'9')
            itens.append(Item{true, QChar()});
        else
            itens.append(Item{false, corpo[i]});
    }
    qsizetype posicoes = 0;
    for (const Item& item : itens)
        posicoes += item.posicao ? 1 : 0;
    QString ajustado = texto;
    QString sobra; // what the mask has no position for: dropped on the left, kept at the end
    if (ajustado.size() > posicoes) {
        if (!daDireita)
            sobra = ajustado.mid(posicoes);
        ajustado = daDireita ? ajustado.right(posicoes) : ajustado.left(posicoes);
    } else if (daDireita)
        ajustado = QString(posicoes - ajustado.size(), u' ') + ajustado;
    else
        ajustado += QString(posicoes - ajustado.size(), u' ');
    QString resultado;
    qsizetype proximo = 0;
    // The text now has exactly one character per position, so the index cannot run past its end.
    for (const Item& item : itens)
        resultado += item.posicao ? ajustado[proximo++] : item.literal;
    return resultado + sobra;
}

QString FatorVencimento(platform::fmt::DateTime data)
{
    const double dias = std::trunc(data.days());
    // Well beyond any calendar, and still far inside the range of a 64-bit day count.
    constexpr double kMaisDias = 1e12;
    // Written as a negated comparison so that NaN is refused as well, before the cast to an
    // integer.
    if (!(std::fabs(dias) <= kMaisDias))
        throw BoletoError(QStringLiteral("A data de vencimento não é uma data válida (%1)").arg(data.days()));
    if (dias == 0)
        return QStringLiteral("0");
    const qint64 desdeBase = static_cast<qint64>(dias) - kBase1997;
    if (desdeBase < 1000)
        return QString::number(desdeBase);
    // Day 9999 stays 9999, while day 10000 gives 9000 % 9000 + 1000 = 1000.
    return QString::number((desdeBase - 1000) % 9000 + 1000);
}

QString Modulo10(const QString& numero)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const int produto = digitoOuErro(numero[i]) * peso;
        // A product has at most two digits, so 7 * 2 = 14 adds 1 + 4. For "27" the sum is 5 + 2 =
        // 7 and the check digit 3.
        soma += produto / 10 + produto % 10;
        peso = 3 - peso;
    }
    const int resultado = 10 - soma % 10;
    return QString::number(resultado == 10 ? 0 : resultado);
}

QString Modulo11(const QString& numero, int base, bool resto)
{
    const int r = somaModulo11(numero, base);
    if (resto)
        return QString::number(r);
    // 11 - r would be 11 or 10 for remainders 0 and 1, which do not fit one digit.
    return QString::number(r <= 1 ? 0 : 11 - r);
}

QString Modulo11Base9(const QString& numero)
{
    return Modulo11(numero, 9, false);
}

QString Modulo11Alternativo(const QString& numero, int base, bool resto)
{
    const int r = somaModulo11(numero, base);
    if (resto)
        return QString::number(r);
    // An empty text also has remainder 0, so it gives "1" here but "0" in Modulo11.
    if (r == 0)
        return QStringLiteral("1");
    return QString::number(r == 1 ? 0 : 11 - r);
}

QString Modulo10Pesos(const QString& numero)
{
    static constexpr int ciclo[] = {1, 9, 7, 3};
    int soma = 0;
    // The loop starts at the second digit, as the first has weight 0: "0012" gives 0*1 + 1*9 + 2*7
    // = 23, so "3".
    for (qsizetype i = 1; i < numero.size(); ++i)
        soma += digitoOuErro(numero[i]) * ciclo[(i - 1) % 4];
    if (!numero.isEmpty())
        digitoOuErro(numero[0]); // weighs nothing, but must still be a digit
    return QString::number(soma % 10);
}

QString RemoverZerosEsquerda(const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // Other characters before the first match are dropped along with the zeros: "00A12" gives
        // "12".
        if (c == u'-' || (c >= u'1' && c <= u'9'))
            return texto.mid(i);
    }
    return {};
}

} // namespace boleto
