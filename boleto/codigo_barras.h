#pragma once

#include <QImage>
#include <QString>

namespace boleto {

class TTitulo;

// One slip barcode: 44 digits (bank, currency "9", general check digit, due-date factor, amount
// in cents, the bank's 25-digit free field), its typeable line and its interleaved 2 of 5 symbol.
class TCobCodBar {
public:
    TCobCodBar() = default;
    explicit TCobCodBar(QString codigo) : Codigo(std::move(codigo)) {}

    QString Codigo;

    // "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE": the 47 digits in five groups.
    QString LinhaDigitavel() const;
    // "0" narrow and "1" wide elements: start "0000", the digits interleaved in pairs (a leading
    // 0 when their number is odd), stop "100"; "Erro" when Codigo holds a non-digit.
    QString PadraoBarras() const;
    // The symbol, 50 pixels high, one pixel per narrow and three per wide element, bars black
    // and spaces white; an image with the text "Erro" when Codigo holds a non-digit.
    QImage Imagem() const;
};

// The slip's barcode by its payee bank's rules. Sets the slip's ChaveASBACE to the free field
// for bank 021 and empties it for any other bank. Raises BoletoError when the bank has no rules,
// the due date lies before 07/10/1997, the amount is negative or does not fit ten digits, or the
// bank's free field is not 25 characters long.
TCobCodBar montaCodigoBarra(TTitulo& titulo);

} // namespace boleto
