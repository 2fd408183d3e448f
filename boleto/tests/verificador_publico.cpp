/*
 * Checks a barcode and its typeable line by recomputing their check digits and rebuilding one from
 * the other, and turns the due-date factor back into a date. confere stops at the first
 * disagreement and returns its description, going from format to check digits to the comparison of
 * both texts. The digit helpers do no checking themselves and rely on the patterns having matched
 * first.
 */
#include "verificador_publico.h"

#include <QRegularExpression>

namespace verificador {
namespace {

int dv11(const QString& digitos)
{
    int soma = 0;
    int peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos[i].toLatin1() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    // Remainders 0 and 1 give 11 and 10, both written as 1, so the result is a single digit from 1
    // to 9.
    return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}

int dv10(const QString& digitos)
{
    int soma = 0;
    bool dobra = true;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        int p = (digitos[i].toLatin1() - '0') * (dobra ? 2 : 1);
        // Subtracting 9 adds the two digits of a product: 7 * 2 = 14 gives 5, the same as 1 + 4.
        soma += p > 9 ? p - 9 : p;
        dobra = !dobra;
    }
    return (10 - soma % 10) % 10;
}

} // namespace

QString confere(const QString& codigo, const QString& linha)
{
    // The fixed positions read below depend on this length, so it has to be checked first.
    if (!QRegularExpression(QStringLiteral("^\\d{44}$")).match(codigo).hasMatch())
        return QStringLiteral("barcode is not 44 digits: ") + codigo;
    if (codigo[3] != u'9')
        return QStringLiteral("currency is not 9");
    const int geral = codigo[4].toLatin1() - '0';
    // The digit at position 4 is left out of its own calculation.
    if (dv11(codigo.left(4) + codigo.mid(5)) != geral)
        return QStringLiteral("general check digit %1 is wrong").arg(geral);

    const QRegularExpression formato(QStringLiteral("^(\\d{5})\\.(\\d{5}) (\\d{5})\\.(\\d{6}) (\\d{5})\\.(\\d{6}) (\\d) (\\d{14})$"));
    const auto m = formato.match(linha);
    if (!m.hasMatch())
        return QStringLiteral("typeable line is not in five groups: ") + linha;
    const QString c1 = m.captured(1) + m.captured(2);
    const QString c2 = m.captured(3) + m.captured(4);
    const QString c3 = m.captured(5) + m.captured(6);
    for (const QString& campo : {c1, c2, c3})
        if (dv10(campo.left(campo.size() - 1)) != campo.back().toLatin1() - '0')
            return QStringLiteral("field check digit of %1 is wrong").arg(campo);
    // The line holds the barcode's digits rearranged.
    const QString remontado = c1.left(4) + m.captured(7) + m.captured(8) + c1.mid(4, 5) + c2.left(10) + c3.left(10);
    if (remontado != codigo)
        return QStringLiteral("typeable line %1 does not hold barcode %2").arg(linha, codigo);
    return {};
}

QDate vencimento(const QString& codigo, const QDate& referencia)
{
    const int fator = codigo.mid(5, 4).toInt();
    const QDate base(1997, 10, 7);
    if (fator == 0)
        return {};
    if (fator < 1000)
        return base.addDays(fator);
    // Among the dates of that factor, the one nearest the reference.
    QDate melhor = base.addDays(fator);
    // Factor 1386 fits 24/07/2001 and, 9000 days later, 15/03/2026; a reference in 2026 picks the
    // second. On a tie the earlier date stays.
    for (QDate d = melhor; d.year() < referencia.year() + 30; d = d.addDays(9000))
        if (std::abs(d.daysTo(referencia)) < std::abs(melhor.daysTo(referencia)))
            melhor = d;
    return melhor;
}

} // namespace verificador
