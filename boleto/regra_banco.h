#pragma once

#include "boleto/arquivos/linhas_arquivo.h"

#include <QString>
#include <QStringList>

namespace boleto {

class TTitulo;
class TCobranca;

// The operations a bank rule class offers, looked up by name.
enum class Operacao {
    GetNomeBanco,
    DataJuliano,
    GetCampoLivreCodigoBarra,
    CalcularDigitoNossoNumero,
    FormatarBoleto,
    LerRetorno,
    GerarRemessa
};
// The operation of that name, or false when there is none of that name.
bool operacaoPorNome(const QString& nome, Operacao& operacao);
QString nomeDaOperacao(Operacao operacao);

// The five texts a printed slip shows for its bank; FormatarBoleto sets some or all of them and
// leaves the others as the caller gave them.
struct TextosBoleto {
    QString AgenciaCodigoCedente;
    QString NossoNumero;
    QString Carteira;
    QString EspecieDocumento;
    QString UsoBanco;
};

// The rules of one bank. A rule keeps no state and changes nothing on the slip it reads.
class RegraBanco {
public:
    virtual ~RegraBanco() = default;

    virtual QString GetNomeBanco() const = 0;
    // The 25 digits of positions 20 to 44 of the barcode.
    virtual QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const = 0;
    virtual QString CalcularDigitoNossoNumero(const TTitulo& titulo) const = 0;
    virtual void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const = 0;
    // Appends the remittance file's lines; true when there is a file to save.
    virtual bool GerarRemessa(TCobranca& cobranca, QStringList& remessa) const = 0;
    // Turns the return file's lines into slips of the collection.
    virtual bool LerRetorno(TCobranca& cobranca, const arquivos::LinhasArquivo& retorno) const = 0;
};

} // namespace boleto
