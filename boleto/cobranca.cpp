/*
 * Holds the behaviour of the bank, person, slip and slip list types. A bank code is normalised
 * when set, and its digit and name are derived from it on request; a slip hands its check digit
 * and barcode to the dispatch functions. The list owns its slips through unique_ptr, so a slip
 * keeps its address while others are added or removed.
 */
#include "boleto/cobranca.h"

#include "boleto/boleto_error.h"
#include "boleto/codigo_barras.h"
#include "boleto/cobranca_rotinas.h"
#include "boleto/despacho.h"

namespace boleto {

void TBanco::setCodigo(const QString& codigo)
{
    // Leading zeros may go ("0341" is 341); a code with more digits names another bank.
    const QString aparado = Aparar(codigo);
    qsizetype zeros = 0;
    while (zeros < aparado.size() && aparado[zeros] == u'0')
        ++zeros;
    // "0341" has one leading zero, and 4 - 1 = 3 fits; "1341" leaves 4 and raises before the
    // stored code changes.
    if (aparado.size() - zeros > 3)
        throw BoletoError(QStringLiteral("O código de banco %1 não cabe em três dígitos").arg(aparado));
    const QString ajustado = FormatarCampo(codigo, 3, false, u'0');
    // A code of zeros is stored as empty, which Digito answers with an empty text instead of a
    // calculation.
    codigo_ = ajustado == QLatin1String("000") ? QString() : ajustado;
}

QString TBanco::Digito() const
{
    return codigo_.isEmpty() ? QString() : Modulo11(codigo_, 9, false);
}

QString TBanco::Nome() const
{
    return nomeDoBanco(codigo_);
}

void TPessoa::Assign(const TPessoa& outra)
{
    TPessoa::operator=(outra);
}

TTitulo::TTitulo() : LocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")) {}

QString TTitulo::CalcularDigitoNossoNumero() const
{
    return digitoNossoNumero(*this);
}

TCobCodBar TTitulo::CodigoBarra()
{
    return montaCodigoBarra(*this);
}

void TTituloList::verificaIndice(int indice, int limite) const
{
    // The limit itself is allowed. Insert passes Count() so that it can append, while GetItem and
    // SetItem pass Count() - 1, which refuses any index on an empty list.
    if (indice < 0 || indice > limite)
        throw BoletoError(QStringLiteral("Índice da lista de títulos fora dos limites (%1)").arg(indice));
}

int TTituloList::Add(const TTitulo& titulo)
{
    // The list keeps its own copy, so later changes to the caller's slip do not reach it.
    itens_.push_back(std::make_unique<TTitulo>(titulo));
    return Count() - 1;
}

TTitulo& TTituloList::Insert(int indice, std::unique_ptr<TTitulo> titulo)
{
    verificaIndice(indice, Count());
    if (!titulo)
        throw BoletoError(QStringLiteral("Não há título para inserir na lista"));
    return **itens_.insert(itens_.begin() + indice, std::move(titulo));
}

TTitulo& TTituloList::GetItem(int indice) const
{
    verificaIndice(indice, Count() - 1);
    return *itens_[static_cast<size_t>(indice)];
}

TTitulo& TTituloList::SetItem(int indice, std::unique_ptr<TTitulo> titulo)
{
    verificaIndice(indice, Count() - 1);
    if (!titulo)
        throw BoletoError(QStringLiteral("Não há título para pôr na lista"));
    // The slip held here before is destroyed, so references to it are no longer valid.
    itens_[static_cast<size_t>(indice)] = std::move(titulo);
    return *itens_[static_cast<size_t>(indice)];
}

int TTituloList::IndexOf(const TTitulo* titulo) const
{
    // Slips are matched by address, not content: an equal copy is not found.
    for (int i = 0; i < Count(); ++i)
        if (itens_[static_cast<size_t>(i)].get() == titulo)
            return i;
    return -1;
}

int TTituloList::Remove(const TTitulo* titulo)
{
    const int indice = IndexOf(titulo);
    // Erasing destroys the slip, so the caller's pointer must not be used afterwards, and the
    // slips behind it move down one index. The value returned is the old index, or -1 when nothing
    // was removed.
    if (indice >= 0)
        itens_.erase(itens_.begin() + indice);
    return indice;
}

} // namespace boleto
