/*
 * Translates bank operations to and from their names through one table, and keeps the rule classes
 * in a hash for lookup beside a list that remembers registration order.
 */
#include "boleto/registro_bancos.h"

namespace boleto {

namespace {
struct NomeOperacao {
    Operacao operacao;
    const char* nome;
};
// An operation without a row here converts to an empty name and cannot be found by name.
constexpr NomeOperacao kOperacoes[] = {
    {Operacao::GetNomeBanco, "GetNomeBanco"},
    {Operacao::DataJuliano, "DataJuliano"},
    {Operacao::GetCampoLivreCodigoBarra, "GetCampoLivreCodigoBarra"},
    {Operacao::CalcularDigitoNossoNumero, "CalcularDigitoNossoNumero"},
    {Operacao::FormatarBoleto, "FormatarBoleto"},
    {Operacao::LerRetorno, "LerRetorno"},
    {Operacao::GerarRemessa, "GerarRemessa"},
};
} // namespace

// The match is case-sensitive, and on false the caller's operacao keeps its value.
bool operacaoPorNome(const QString& nome, Operacao& operacao)
{
    for (const NomeOperacao& o : kOperacoes) {
        if (nome == QLatin1String(o.nome)) {
            operacao = o.operacao;
            return true;
        }
    }
    return false;
}

QString nomeDaOperacao(Operacao operacao)
{
    for (const NomeOperacao& o : kOperacoes)
        if (o.operacao == operacao)
            return QLatin1String(o.nome);
    return {};
}

void RegistroBancos::registra(const QString& nome, Fabrica cria, std::set<Operacao> operacoes)
{
    // Returning before either container changes keeps classes_ and ordem_ holding the same names.
    if (classes_.contains(nome))
        return;
    classes_.insert(nome, Classe{nome, std::move(cria), std::move(operacoes)});
    ordem_.append(nome);
}

const RegistroBancos::Classe* RegistroBancos::procura(const QString& nome) const
{
    // The result points into the hash, so a later registra may invalidate it.
    const auto it = classes_.constFind(nome);
    return it == classes_.constEnd() ? nullptr : &it.value();
}

RegistroBancos& registroBancos()
{
    // Built on the first call, so registrations made during static initialization find it ready.
    static RegistroBancos registro;
    return registro;
}

} // namespace boleto
