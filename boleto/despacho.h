#pragma once

// The places of the package that reach a bank's rules by its code. Each looks the class
// "TBanco" + code up in the registry, creates it, looks the operation up by name and calls it;
// a missing class or operation raises the place's own message naming the code.
#include "boleto/regra_banco.h"

#include <QString>
#include <QStringList>

namespace boleto {

class TTitulo;
class TCobranca;

// The code whose rules serve an account's bank: fitted to three digits; 229 is issued
// through 237 and takes its check digit, its barcode and its printed texts.
QString codigoDasRegras(const QString& codigoBanco);

// The name of the bank under its own code fitted to three digits (229 has none of its own).
QString nomeDoBanco(const QString& codigoBanco);
QString digitoNossoNumero(const TTitulo& titulo);
QString campoLivreCodigoBarra(const TTitulo& titulo);
// The remittance lines of the collection by the bank of its first slip's payee account.
bool gerarRemessa(TCobranca& cobranca, QStringList& remessa);
// The return file's lines by the bank whose code the file carries, taken as it stands.
bool lerRetorno(TCobranca& cobranca, const QString& codigoArquivo, const arquivos::LinhasArquivo& retorno);
// The printed texts of the slip; false, with the texts left as given, when no class or
// operation serves the bank.
bool formatarBoleto(const TTitulo& titulo, TextosBoleto& textos);

} // namespace boleto
