/*
 * Fits slip values to fixed widths, derives remainders and the P digit from them, and answers file
 * operations for banks without file support. The number helpers all go through ajusta, which
 * refuses to lose a significant character, while the text helpers go straight to FormatarCampo and
 * may cut. RegraComum picks its answer from the ArquivosBanco value given at construction.
 */
#include "boleto/banks/regras_comuns.h"

#include "boleto/arquivos/campos_cnab.h"
#include "boleto/boleto_error.h"

namespace boleto::regras {

QString ajusta(const QString& valor, int n, const char* campo, QChar preenchimento)
{
    // Blanks count in this first test but not in the next, so a short number with blanks around it
    // passes. The loop looks at the characters beyond the last n: "0012345" in 5 positions checks
    // the two zeros and passes, while "1234567" stops at its "1" and raises.
    if (valor.size() > n) {
        const QString aparado = Aparar(valor);
        for (qsizetype i = 0; i + n < aparado.size(); ++i)
            if (aparado[i] != u'0')
                throw BoletoError(QStringLiteral("%1 \"%2\" não cabe em %3 posições")
                                      .arg(QLatin1String(campo), aparado).arg(n));
    }
    return FormatarCampo(valor, n, false, preenchimento);
}

QString ajustaDireita(const QString& valor, int n, QChar preenchimento)
{
    return FormatarCampo(valor, n, true, preenchimento);
}

QString ajustaTexto(const QString& valor, int n)
{
    // No length check here: a long text is cut where ajusta would raise.
    return FormatarCampo(valor, n, false, u'0');
}

QString ajustaMinimo(const QString& valor, int n, const char* campo)
{
    // The width grows to the trimmed length, so ajusta finds nothing to drop and does not raise:
    // nine digits with a minimum of 7 are fitted to 9.
    return ajusta(valor, std::max<int>(n, static_cast<int>(Aparar(valor).size())), campo);
}

QString ajustaEntre(const QString& valor, int minimo, int maximo, const char* campo)
{
    // Fitting to the maximum first raises for a number that is too long. Zeros are then dropped
    // only down to the minimum: "00123" between 4 and 6 becomes "000123", then "0123".
    QString numero = ajusta(valor, maximo, campo);
    qsizetype zeros = 0;
    while (numero.size() - zeros > minimo && numero[zeros] == u'0')
        ++zeros;
    return numero.mid(zeros);
}

int resto11(const QString& s, int base)
{
    // The last argument asks Modulo11 for the remainder itself, where mod11 passes false to get
    // the digit.
    return Modulo11(s, base, true).toInt();
}

QString digitoP(const QString& s)
{
    // 11 - r must stay a single character: remainder 3 gives 8, but 1 would give 10 and 0 would
    // give 11, hence the two special cases.
    const int r = resto11(s, 7);
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(r == 0 ? 0 : 11 - r);
}

QString agencia4(const TTitulo& titulo)
{
    return ajusta(titulo.Cedente->ContaBancaria->CodigoAgencia, 4, "CodigoAgencia");
}

QString nossoNumero(const TTitulo& titulo, int n)
{
    return ajusta(titulo.NossoNumero, n, "NossoNumero");
}

QString siglaEspecie(TEspecieDocumento especie)
{
    using E = TEspecieDocumento;
    switch (especie) {
    case E::edApoliceSeguro: return QStringLiteral("AP");
    case E::edCheque: return QStringLiteral("CH");
    case E::edDuplicataMercantil: return QStringLiteral("DM");
    case E::edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case E::edDuplicataRural: return QStringLiteral("DR");
    case E::edDuplicataServico: return QStringLiteral("DS");
    case E::edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case E::edFatura: return QStringLiteral("FAT");
    case E::edLetraCambio: return QStringLiteral("LC");
    case E::edMensalidadeEscolar: return QStringLiteral("ME");
    case E::edNotaCreditoComercial: return QStringLiteral("NCC");
    case E::edNotaCreditoExportacao: return QStringLiteral("NCE");
    case E::edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case E::edNotaCreditoRural: return QStringLiteral("NCR");
    case E::edNotaDebito: return QStringLiteral("ND");
    case E::edNotaPromissoria: return QStringLiteral("NP");
    case E::edNotaPromissoriaRural: return QStringLiteral("NPR");
    case E::edNotaSeguro: return QStringLiteral("NS");
    case E::edParcelaConsorcio: return QStringLiteral("PC");
    case E::edRecibo: return QStringLiteral("RC");
    case E::edTriplicataMercantil: return QStringLiteral("TM");
    case E::edTriplicataServico: return QStringLiteral("TS");
    default: return {};
    }
}

bool RegraComum::GerarRemessa(TCobranca&, QStringList&) const
{
    // Both other values raise the same text here; they differ only in LerRetorno.
    if (arquivos_ == ArquivosBanco::Falso)
        return false;
    throw BoletoError(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                          .arg(codigo(), GetNomeBanco()));
}

// The bank is named by the return file's first line, which is where the file is refused.
bool RegraComum::LerRetorno(TCobranca& cobranca, const arquivos::LinhasArquivo&) const
{
    switch (arquivos_) {
    case ArquivosBanco::Falso:
        return false;
    case ArquivosBanco::IndisponivelRemessaNoRetorno:
        // recusaRetorno raises, so neither a break nor a return follows it, here or at the end.
        arquivos::recusaRetorno(cobranca, 1,
                                QStringLiteral("Processamento de arquivo remessa não está disponível para o banco %1 - %2")
                                    .arg(codigo(), GetNomeBanco()));
    case ArquivosBanco::Indisponivel:
        break;
    }
    arquivos::recusaRetorno(cobranca, 1, QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                                             .arg(codigo(), GetNomeBanco()));
}

} // namespace boleto::regras
