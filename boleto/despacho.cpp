/*
 * Routes slip and file operations to the rule class of a bank. despacha() does the common work: it
 * finds the class in the registry, creates the rule, checks that the operation is offered and
 * calls it, raising an error for whatever is missing. The public functions differ in where the
 * code comes from, whether 229 becomes 237 and which messages they use. formatarBoleto() does its
 * own lookup, because an absent rule is no error there.
 */
#include "boleto/despacho.h"

#include "boleto/arquivos/campos_cnab.h"

#include "boleto/boleto_error.h"
#include "boleto/cobranca.h"
#include "boleto/cobranca_rotinas.h"
#include "boleto/registro_bancos.h"

namespace boleto {
namespace {

// UTF-8 texts in which %1 takes the bank code: semClasse when the registry has no class for it,
// semOperacao when the class lacks the operation.
struct Mensagens {
    const char* semClasse;
    const char* semOperacao;
};

const Mensagens kNome{"O banco %1 não está disponível", "O nome do banco %1 não está disponível"};
const Mensagens kDigito{"Os boletos para o banco %1 não estão disponíveis",
                        "O cálculo do dígito do nosso número para o banco %1 não está disponível"};
const Mensagens kCodigoBarra{"Os boletos para o banco %1 não estão disponíveis",
                             "A geração de código de barras para títulos do banco %1 não está disponível"};
const Mensagens kRemessa{"Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
                         "A geração de arquivo remessa para o banco %1 não está disponível"};
const Mensagens kRetorno{"Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
                         "O processamento de arquivo retorno do banco %1 não está disponível"};

[[noreturn]] void recusa(const QString& mensagem)
{
    throw BoletoError(mensagem);
}

// The rule instance lives only for the call and is freed also when the operation raises. A
// missing class or operation raises its message through `falha`.
template <class Chamada, class Falha = decltype(&recusa)>
auto despacha(const QString& codigo, Operacao operacao, const Mensagens& mensagens, Chamada&& chamada,
              Falha falha = &recusa)
{
    const RegistroBancos::Classe* classe = registroBancos().procura(QStringLiteral("TBanco") + codigo);
    if (!classe)
        falha(QString::fromUtf8(mensagens.semClasse).arg(codigo));
    const std::unique_ptr<RegraBanco> regra = classe->cria();
    if (!classe->operacoes.contains(operacao))
        falha(QString::fromUtf8(mensagens.semOperacao).arg(codigo));
    // The result is returned by value, so it outlives regra.
    return chamada(*regra);
}

QString codigoDaConta(const TTitulo& titulo)
{
    return codigoDasRegras(titulo.Cedente->ContaBancaria->Banco.Codigo());
}

} // namespace

QString codigoDasRegras(const QString& codigoBanco)
{
    const QString codigo = FormatarCampo(codigoBanco, 3, false, u'0');
    // The comparison comes after the fitting, so it sees a code of three digits.
    return codigo == QLatin1String("229") ? QStringLiteral("237") : codigo;
}

QString nomeDoBanco(const QString& codigoBanco)
{
    // Skips codigoDasRegras(), so 229 is looked up as itself and not as 237.
    return despacha(FormatarCampo(codigoBanco, 3, false, u'0'), Operacao::GetNomeBanco, kNome,
                    [](const RegraBanco& regra) { return regra.GetNomeBanco(); });
}

QString digitoNossoNumero(const TTitulo& titulo)
{
    return despacha(codigoDaConta(titulo), Operacao::CalcularDigitoNossoNumero, kDigito,
                    [&](const RegraBanco& regra) { return regra.CalcularDigitoNossoNumero(titulo); });
}

QString campoLivreCodigoBarra(const TTitulo& titulo)
{
    return despacha(codigoDaConta(titulo), Operacao::GetCampoLivreCodigoBarra, kCodigoBarra,
                    [&](const RegraBanco& regra) { return regra.GetCampoLivreCodigoBarra(titulo); });
}

// The first slip alone picks the bank, and 229 is not turned into 237. An empty collection asks
// for 000, and if no class has that code the error names it.
bool gerarRemessa(TCobranca& cobranca, QStringList& remessa)
{
    const QString codigo = cobranca.Titulos.Count() > 0
        ? FormatarCampo(cobranca.Titulos[0].Cedente->ContaBancaria->Banco.Codigo(), 3, false, u'0')
        : QStringLiteral("000");
    return despacha(codigo, Operacao::GerarRemessa, kRemessa,
                    [&](const RegraBanco& regra) { return regra.GerarRemessa(cobranca, remessa); });
}

bool lerRetorno(TCobranca& cobranca, const QString& codigoArquivo, const arquivos::LinhasArquivo& retorno)
{
    // The code comes from the file's first line: a code no rules serve refuses the file there.
    return despacha(
        codigoArquivo, Operacao::LerRetorno, kRetorno,
        [&](const RegraBanco& regra) { return regra.LerRetorno(cobranca, retorno); },
        [&](const QString& mensagem) { arquivos::recusaRetorno(cobranca, 1, mensagem); });
}

bool formatarBoleto(const TTitulo& titulo, TextosBoleto& textos)
{
    const QString codigo = codigoDaConta(titulo);
    const RegistroBancos::Classe* classe = registroBancos().procura(QStringLiteral("TBanco") + codigo);
    // Both tests come before the rule is created, so textos is untouched when false is returned.
    if (!classe || !classe->operacoes.contains(Operacao::FormatarBoleto))
        return false;
    // The temporary rule lives to the end of this statement, long enough for the call.
    classe->cria()->FormatarBoleto(titulo, textos);
    return true;
}

} // namespace boleto
