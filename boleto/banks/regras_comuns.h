#pragma once

// What the bank rule classes share: the fitting of their fields, the check-digit forms they
// combine, and the answer of the file operations a bank does not support.
#include "boleto/cobranca.h"
#include "boleto/cobranca_rotinas.h"
#include "boleto/regra_banco.h"
#include "boleto/registro_bancos.h"

#include <QString>

namespace boleto::regras {

// A number fitted to n positions: padded on the left with `preenchimento`; a longer value may
// only lose leading zeros. Dropping any other character would put another number (another
// agency, account or slip) into the barcode, so it raises BoletoError naming the field.
QString ajusta(const QString& valor, int n, const char* campo, QChar preenchimento = u'0');
// A text fitted to n positions on the right with `preenchimento`: its first n characters.
QString ajustaDireita(const QString& valor, int n, QChar preenchimento);
// A free text fitted to n positions on the left with zeros, keeping its last n characters.
QString ajustaTexto(const QString& valor, int n);
// A number padded on the left to at least n positions and never cut.
QString ajustaMinimo(const QString& valor, int n, const char* campo);
// A number of at most `maximo` significant positions, shown with at least `minimo`.
QString ajustaEntre(const QString& valor, int minimo, int maximo, const char* campo);

inline QString mod10(const QString& s) { return Modulo10(s); }
inline QString mod11(const QString& s, int base) { return Modulo11(s, base, false); }
int resto11(const QString& s, int base);
// Remainder 1 gives "P", remainder 0 gives "0", any other r the digit 11 - r (weights up to 7).
QString digitoP(const QString& s);

// The agency code fitted to four positions, as most banks use it.
QString agencia4(const TTitulo& titulo);
QString nossoNumero(const TTitulo& titulo, int n);

// "DM", "NP", ... by the slip's kind of document, as banks 104 and 409 print them; empty for a
// kind these banks do not name.
QString siglaEspecie(TEspecieDocumento especie);

// How a bank answers the file operations it does not write or read.
enum class ArquivosBanco {
    Falso,                       // both answer false and touch nothing
    Indisponivel,                // both raise
    IndisponivelRemessaNoRetorno // both raise, the reader with the remittance text
};

// A rule class with the bank's code and name and the answer of its file operations.
class RegraComum : public RegraBanco {
public:
    RegraComum(const char* codigo, const char* nome, ArquivosBanco arquivos)
        : codigo_(codigo), nome_(nome), arquivos_(arquivos) {}

    QString GetNomeBanco() const override { return QString::fromUtf8(nome_); }
    bool GerarRemessa(TCobranca& cobranca, QStringList& remessa) const override;
    bool LerRetorno(TCobranca& cobranca, const arquivos::LinhasArquivo& retorno) const override;

protected:
    QString codigo() const { return QLatin1String(codigo_); }
    // The slip's own check digit by this bank's rule, for its free field and printed texts.
    QString digito(const TTitulo& titulo) const { return CalcularDigitoNossoNumero(titulo); }

private:
    const char* codigo_;
    const char* nome_;
    ArquivosBanco arquivos_;
};

// Registers a rule class under "TBanco" + its code with the six operations, plus `extras`.
template <class Regra>
void registra(RegistroBancos& registro, std::set<Operacao> extras = {})
{
    std::set<Operacao> operacoes{Operacao::GetNomeBanco, Operacao::GetCampoLivreCodigoBarra,
                                 Operacao::CalcularDigitoNossoNumero, Operacao::FormatarBoleto,
                                 Operacao::LerRetorno, Operacao::GerarRemessa};
    operacoes.insert(extras.begin(), extras.end());
    registro.registra(QStringLiteral("TBanco") + QLatin1String(Regra::kCodigo),
                      [] { return std::make_unique<Regra>(); }, std::move(operacoes));
}

} // namespace boleto::regras
