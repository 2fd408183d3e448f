/*
 * Carries the selected invoices from the host's window to its print component, and holds the query
 * steps the layouts call for each one. The flow stands on one row of Q_Imprime_Nota at a time, and
 * the steps bound to an invoice read that current row, so they need the query open. Items come
 * before freight, because the freight step takes its type from the row the item query was left on.
 * The fiscal-price and driver look-ups run on queries of their own on Data_Base, apart from the
 * host's.
 */
#include "mirror/fluxo_impressao.h"

#include "platform/db/query.h"
#include "platform/format/number_format.h"
#include "runtime/session_routines.h"

#include <memory>
#include <stdexcept>

namespace quadrel::espelho {

QString fmt(const char* mascara, double valor)
{
    return platform::fmt::formatFloat(QString::fromLatin1(mascara), valor);
}

QString dinheiro(double valor)
{
    return fmt("###,###,##0.00", valor);
}

QString quantia(double valor)
{
    return fmt("#,###,##0.00", valor);
}

namespace {

// The caller owns the query and gets it unopened, so parameters can still be bound; it is freed at
// the end of the caller's scope, once the value has been read out.
std::unique_ptr<platform::db::Query> consulta(const QStringList& linhas)
{
    auto query = std::make_unique<platform::db::Query>();
    query->setDatabaseName(QStringLiteral("Data_Base"));
    query->setSql(linhas);
    return query;
}

// The invoice's number as its mirror prints it.
QString numeroDaNota(const Linha& nf)
{
    return fmt("000000", nf.numero("NOTA_SAIDA"));
}

void copiaTexto(ConsultaEspelho& origem, ConsultaEspelho& destino)
{
    // Copied before any other call, because a text returned by a query lasts only until the next
    // call on it. Splitting at LF and adding the pieces one by one rebuilds the same statement.
    const QByteArray texto(origem.SqlText());
    destino.SqlClear();
    for (const QByteArray& linha : texto.split('\n'))
        destino.SqlAdd(linha.constData());
}

} // namespace

void imprimeNotasSelecionadas(TF_Espelho_Nota_Saida& janela, std::optional<Geometria> geometria,
                              const std::function<void()>& escreveNota)
{
    auto& rdprint = janela.RDprint();
    // Cancelling leaves before the job is opened, so there is nothing to discard or close.
    if (!rdprint.Preview() && !janela.PrintDialog1Execute())
        return;
    if (geometria) {
        rdprint.setTamanhoQteLinhas(geometria->linhas);
        rdprint.setTamanhoQteColunas(geometria->colunas);
        rdprint.setTamanhoQteLPP(geometria->linhasPorPolegada);
        rdprint.setFonteTamanhoPadrao(geometria->fonte);
    }
    rdprint.Abrir();
    // Covers a failure before the first invoice, such as the query not opening: the pages from
    // this one on are dropped.
    int inicioDaNota = rdprint.PaginaAtual();
    try {
        auto& notas = janela.Q_Imprime_Nota();
        notas.Close();
        notas.SqlClear();
        const QByteArray base(janela.TextoBase());
        for (const QByteArray& linha : base.split('\n'))
            notas.SqlAdd(linha.constData());
        // Continues the host's statement with AND, so that text must end inside a WHERE clause.
        // With no number stored under CHAVE 1 the query is empty and the job closes without an
        // invoice.
        notas.SqlAdd(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TOLVA.CLAUSULA_IN WHERE CHAVE = 1)");
        notas.SqlAdd(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");
        notas.Open();
        notas.First();
        while (!notas.Eof()) {
            // If an invoice starts on page 3 and fails on page 4, pages 3 and 4 are dropped and
            // pages 1 and 2 still print.
            inicioDaNota = rdprint.PaginaAtual();
            try {
                escreveNota();
            } catch (const std::logic_error& erro) {
                // Only logic errors get the number here. The line guards below throw
                // std::runtime_error with the number already in the message, and that type passes
                // this handler by.
                throw std::logic_error(QStringLiteral("Nota %1: %2")
                                           .arg(numeroDaNota(Linha(notas)), QString::fromUtf8(erro.what()))
                                           .toStdString());
            }
            // The invoice is whole: a failure from here on drops nothing of it.
            inicioDaNota = rdprint.PaginaAtual() + 1;
            notas.Next();
            // A page is started only when another invoice follows, so the job does not end on an
            // empty one.
            if (!notas.Eof())
                rdprint.Novapagina();
        }
        notas.Close();
    } catch (...) {
        // A half-written invoice is not printed; the ones before it are.
        if (rdprint.Aberto()) {
            // Dropping has to come before Fechar, which ends the job with the pages still in it.
            rdprint.DescartaPaginasDesde(inicioDaNota);
            rdprint.Fechar();
        }
        throw;
    }
    rdprint.Fechar();
}

void abreItens(TF_Espelho_Nota_Saida& janela)
{
    Linha nf(janela.Q_Imprime_Nota());
    auto& itens = janela.Q_Item_Nota();
    itens.Close();
    // Q_Item_Nota borrows its statement from one of two other queries: origin A takes
    // Q_Item_Nota_MetodoC, anything else, null included, takes Q_Item_Nota_Servico. The parameter
    // is bound after the copy because it belongs to the new statement.
    copiaTexto(nf.texto("ORIGEM") == QLatin1String("A") ? janela.Q_Item_Nota_MetodoC() : janela.Q_Item_Nota_Servico(), itens);
    itens.ParamAsFloat("sequencial_nota_saida", nf.numero("sequencial_nota_saida"));
    itens.Open();
    itens.First();
}

void abreObservacoes(TF_Espelho_Nota_Saida& janela)
{
    auto& observacao = janela.Q_Observacao();
    observacao.Close();
    observacao.SqlClear();
    // The checks are the host's; one it left closed is opened as it stands.
    auto& marchant = janela.Q_VerificaMarchant();
    auto& distribuicao = janela.Q_VerificaDistribuicao();
    if (!marchant.Active())
        marchant.Open();
    if (!distribuicao.Active())
        distribuicao.Open();
    // One count above zero is enough: 0 and 2 choose Q_ObservacaoMarchant, 0 and 0 choose
    // Q_Observacao_MetodoC. A null count reads as 0.
    const bool porMarchant = Linha(marchant).numero("quantidade") > 0 || Linha(distribuicao).numero("Quantidade") > 0;
    copiaTexto(porMarchant ? janela.Q_ObservacaoMarchant() : janela.Q_Observacao_MetodoC(), observacao);
    observacao.ParamAsFloat("sequencial_nota_saida", Linha(janela.Q_Imprime_Nota()).numero("sequencial_nota_saida"));
    observacao.Open();
}

void abreParametros(TF_Espelho_Nota_Saida& janela)
{
    auto& parametros = janela.Q_Parametros();
    parametros.Close();
    parametros.ParamAsFloat("CODIGO_EMPRESA", quadrel::EmpresaCorrente().toDouble());
    parametros.Open();
}

void abreFrete(TF_Espelho_Nota_Saida& janela)
{
    auto& frete = janela.Q_Frete();
    frete.Close();
    frete.ParamAsFloat("sequencial_nota_saida", Linha(janela.Q_Imprime_Nota()).numero("sequencial_nota_saida"));
    // Needs the item query open and already run to its end, where its last row stays current. The
    // text belongs to that query and is handed over at once, before another call on it could end
    // its validity.
    frete.ParamAsString("TIPO_FRETE", janela.Q_Item_Nota().FieldByName("tipo_frete").texto);
    frete.Open();
}

// With tipo_pessoa J, 12345678901234 becomes 12.345.678/9012-34; with any other type, 12345678901
// becomes 123.456.789-01. The digits are cut by position and the length is not checked, so the
// stored value must be bare digits.
QString documentoCliente(const Linha& nf)
{
    const QString d = nf.texto("CGC_CLIENTE");
    if (nf.texto("tipo_pessoa") == QLatin1String("J"))
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

double tabelaPauta()
{
    auto query = consulta({QStringLiteral("SELECT /*PRG#7780*/ C.tabela_pauta  "), QStringLiteral("  FROM tolva.config_tolva C")});
    query->open();
    // Without a configuration row the result is 0, and precoPauta then searches table 0 like any
    // other.
    return query->isEmpty() ? 0.0 : query->fieldByName(QStringLiteral("tabela_pauta")).asFloat();
}

std::optional<double> precoPauta(double sequencialProduto, double tabela)
{
    auto query = consulta({QStringLiteral(" SELECT /*PRG#4492*/ I.preco "),
                           QStringLiteral("   FROM tolva_ven.item_preco I "),
                           QStringLiteral("  WHERE I.sequencial_produto      = :sequencial_produto "),
                           QStringLiteral("    AND I.sequencial_tabela_preco = :sequencial_tabela_preco "),
                           QStringLiteral("    AND I.preco                   > 0 ")});
    query->paramByName(QStringLiteral("sequencial_produto")).setAsFloat(sequencialProduto);
    query->paramByName(QStringLiteral("sequencial_tabela_preco")).setAsFloat(tabela);
    query->open();
    // The statement leaves out prices of zero or less, so an empty result covers both a product
    // absent from the table and one without a positive price.
    if (query->isEmpty())
        return std::nullopt;
    return query->fieldByName(QStringLiteral("PRECO")).asFloat();
}

// The join drops a delivery list whose driver is null or has no FUNCIONARIO row, so these give no
// value, just as an unknown list does.
std::optional<QString> nomeMotorista(double sequencialRomaneio)
{
    auto query = consulta({QStringLiteral(" SELECT /*PRG#7780*/ R.SEQUENCIAL_ROMANEIO, "),
                           QStringLiteral("        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA "),
                           QStringLiteral("   FROM TOLVA_VEN.ROMANEIO R, "),
                           QStringLiteral("        TOLVA_RH.FUNCIONARIO F"),
                           QStringLiteral("  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO "),
                           QStringLiteral("    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ")});
    query->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(sequencialRomaneio);
    query->open();
    if (query->isEmpty())
        return std::nullopt;
    return query->fieldByName(QStringLiteral("NOME_MOTORISTA")).asString();
}

namespace {

// Refuses the invoice when `linha` passes `ultima`, with `mensagem`: "%1" the invoice's number,
// "%2" the line, "%3" the last line free.
void confereLinha(const Linha& nf, int linha, int ultima, const QString& mensagem)
{
    // The last line itself may be used: with 42 as the last, 42 passes and 43 throws.
    if (linha > ultima)
        throw std::runtime_error(mensagem.arg(numeroDaNota(nf)).arg(linha).arg(ultima).toStdString());
}

} // namespace

// To be called before the line is written, so that a refused line does not reach the form.
void confereLinhaDoCorpo(const Linha& nf, int linha, int ultimaLinha)
{
    confereLinha(nf, linha, ultimaLinha,
                 QStringLiteral("Nota %1: os itens e observações não cabem no corpo do formulário "
                                "(linha %2, a última do corpo é %3)."));
}

void confereLinhaDoResumo(const Linha& nf, int linha, int ultimaLinhaLivre)
{
    confereLinha(nf, linha, ultimaLinhaLivre,
                 QStringLiteral("Nota %1: o resumo do ICMS não cabe no formulário (linha %2, a última livre é %3)."));
}

} // namespace quadrel::espelho
