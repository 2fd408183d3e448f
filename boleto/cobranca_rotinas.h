#pragma once

#include "platform/format/datetime.h"

#include <QString>

namespace boleto {

// The text and check-digit routines every bank rule and file layout of the package combines.
// They work on texts of digits; a character that is not a decimal digit where a digit is read
// raises platform::fmt::ConversionError.

// The value of a decimal digit; any other character raises platform::fmt::ConversionError.
int ValorDigito(QChar caractere);

// The text upper-cased, trimmed, with accented capitals made plain and any other sign outside
// the allowed set made a blank, fitted to exactly `tamanho` characters: left-aligned keeps the
// first characters and pads on the right, right-aligned keeps the last and pads on the left.
// A fill character that is not an ASCII letter or digit pads with blanks.
QString FormatarCampo(const QString& texto, int tamanho, bool alinharEsquerda, QChar preenchimento);

// The text under an edit mask: "#", "0" and "9" take one character of the text, "\" makes the next mask
// character a literal, a leading "!" fills the positions from the right, and ";0; " after the
// mask says the text holds no literals and blanks fill what the text does not. Characters the
// mask has no position for are kept after it (the postal-code mask "#####\-##" shows all 8
// digits), except under "!", where the leftmost ones are dropped.
QString FormatarMascara(const QString& mascara, const QString& texto);

// The due-date factor of the barcode as decimal text, not padded: days since 07/10/1997, which
// from 03/07/2000 (factor 1000) run in cycles of 9000 days from 1000 to 9999, so 22/02/2025 is
// 1000 again. A zero date (no due date) gives "0". A date before 07/10/1997 gives a negative number.
QString FatorVencimento(platform::fmt::DateTime data);

// Weights 2, 1, 2, ... from the rightmost digit, the digits of the products added; 10 - sum mod
// 10, where 10 becomes 0.
QString Modulo10(const QString& numero);

// Weights 2, 3, ... base, then 2 again, from the rightmost digit; r = sum mod 11. With `resto` the
// result is r ("0" to "10"); otherwise 11 - r, where remainders 0 and 1 give "0".
QString Modulo11(const QString& numero, int base = 9, bool resto = false);
QString Modulo11Base9(const QString& numero);

// As Modulo11, but without `resto` remainder 0 gives "1" and remainder 1 gives "0".
QString Modulo11Alternativo(const QString& numero, int base = 9, bool resto = false);

// Each digit from the left times the digit at the same place of "019731973197319731973" (the
// pattern 1973 goes on past 21 digits), the sum mod 10, without complement.
QString Modulo10Pesos(const QString& numero);

// The text from its first "-" or digit 1 to 9 on; empty when it has none.
QString RemoverZerosEsquerda(const QString& texto);

// Leading and trailing blanks and control characters removed.
QString Aparar(const QString& texto);

// The masks the package formats documents and postal codes with.
inline const QString MascaraCPF = QStringLiteral("!###\\.###\\.###\\.###\\-##;0; ");
inline const QString MascaraCNPJ = QStringLiteral("!##\\.###\\.###\\/####\\-##;0; ");
inline const QString MascaraCEP = QStringLiteral("#####\\-##;0; ");
// The same on the printed slip.
inline const QString MascaraCPFBoleto = QStringLiteral("!000\\.000\\.000\\-00;0; ");
inline const QString MascaraCNPJBoleto = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
inline const QString MascaraCEPBoleto = QStringLiteral("00000-000;0; ");

} // namespace boleto
