/*
 * Words the refusals of slip values that a field cannot carry, and reduces a CEP to its digits.
 * The messages name only the field and the value; doTitulo catches CampoRecusado and adds the
 * slip, so these errors need to be raised inside it to identify one.
 */
#include "boleto/campo_recusado.h"

#include "boleto/cobranca_rotinas.h"

namespace boleto {

CampoNaoCabe::CampoNaoCabe(const char* campo, const QString& valor, int n, Tipo tipo)
    : CampoRecusado((tipo == Tipo::SemSinal ? QStringLiteral("%1 (%2) não cabe nas %3 posições sem sinal do arquivo remessa")
                                            : QStringLiteral("%1 (%2) não cabe nas %3 posições do arquivo remessa"))
                        .arg(QString::fromUtf8(campo), valor)
                        .arg(n))
{
}

CampoNaoNumerico::CampoNaoNumerico(const char* campo, const QString& valor, QChar caractere)
    : CampoRecusado(QStringLiteral("%1 (%2) tem o caractere \"%3\", e o campo do arquivo remessa só leva dígitos")
                        .arg(QString::fromUtf8(campo), valor, QString(caractere)))
{
}

QString DigitosCEP(const QString& cep, const char* campo)
{
    const QString aparado = Aparar(cep);
    QString digitos;
    digitos.reserve(aparado.size());
    for (const QChar c : aparado) {
        // Compared with the plain range 0 to 9, so digits of other scripts are refused as well.
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            digitos += c;
        else if (c != u'-' && c != u'.' && c != u' ')
            throw CampoRecusado(QStringLiteral("%1 (%2) tem o caractere \"%3\", e um CEP leva 8 dígitos")
                                    .arg(QString::fromUtf8(campo), aparado, QString(c)));
    }
    // Digits are counted, not characters: "15.015-100" has 10 characters but 8 digits and passes.
    // No digits at all is accepted and returns empty.
    if (!digitos.isEmpty() && digitos.size() != 8)
        throw CampoRecusado(QStringLiteral("%1 (%2) tem %3 dígitos, e um CEP tem 8")
                                .arg(QString::fromUtf8(campo), aparado)
                                .arg(digitos.size()));
    return digitos;
}

} // namespace boleto
