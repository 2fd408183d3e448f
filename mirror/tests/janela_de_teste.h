/*
 * Wraps a real window so a test can watch and disturb code that uses it while the real objects
 * still do the work. The window hands out one wrapper per query and one around the print
 * component, each built on first request and kept. Query calls append to a log shared by all the
 * query wrappers, in call order, and then go to the real query unless a configured failure throws
 * first. The wrappers hold references, so the real window and its objects must outlive this one.
 */
#pragma once

#include "mirror/espelho_nota_saida.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <stdexcept>

// A window for tests around a real one: it logs every use of a query, answers the print
// dialog as told and can hide a column of a query, as a host whose statement lacks it.
class ConsultaDeTeste final : public quadrel::espelho::ConsultaEspelho {
public:
    ConsultaDeTeste(QString nome, quadrel::espelho::ConsultaEspelho& real, QStringList& log)
        : nome_(std::move(nome)), real_(real), log_(log) {}

    void Close() override { note("Close"); real_.Close(); }
    void Open() override { note("Open"); real_.Open(); }
    bool Active() const override { note("Active"); return real_.Active(); }
    void First() override { note("First"); real_.First(); }
    void Next() override
    {
        note("Next");
        // Counts down only while armed. After falhaNoNext(2) the first call goes 2 to 1 and
        // advances, the second goes 1 to 0 and throws before the real query moves. At 0 the test
        // short-circuits, so later calls work again.
        if (falhaNoNext_ && --falhaNoNext_ == 0)
            throw std::runtime_error(nome_.toStdString() + ": falha no Next");
        real_.Next();
    }
    bool Eof() const override { note("Eof"); return real_.Eof(); }
    bool IsEmpty() const override { note("IsEmpty"); return real_.IsEmpty(); }
    void SqlClear() override { note("SqlClear"); real_.SqlClear(); }
    void SqlAdd(const char* linha) override { note("SqlAdd"); real_.SqlAdd(linha); }
    const char* SqlText() const override { note("SqlText"); return real_.SqlText(); }
    void ParamAsFloat(const char* nome, double valor) override { note("Param"); real_.ParamAsFloat(nome, valor); }
    void ParamAsString(const char* nome, const char* valor) override { note("Param"); real_.ParamAsString(nome, valor); }
    quadrel::espelho::ValorCampo FieldByName(const char* nome) const override
    {
        note("FieldByName");
        // Both sides are upper-cased, here and in esconde(), so a column hidden as "peso" is also
        // missing when asked for as "Peso". The lookup is already in the log when this throws.
        if (escondidas_.contains(QString::fromUtf8(nome).toUpper()))
            throw std::runtime_error(QStringLiteral("Field '%1' not found").arg(QString::fromUtf8(nome)).toStdString());
        return real_.FieldByName(nome);
    }

    void esconde(const QString& coluna) { escondidas_.insert(coluna.toUpper()); }
    // The n-th call of Next() from now on fails.
    void falhaNoNext(int vez) { falhaNoNext_ = vez; }

private:
    // Const methods can log too, because log_ is a reference to a list owned elsewhere. An entry
    // reads like "Q_Frete.Open"; both parameter setters log as "Param", without name or value.
    void note(const char* operacao) const { log_.append(nome_ + u'.' + QLatin1String(operacao)); }

    QString nome_;
    quadrel::espelho::ConsultaEspelho& real_;
    QStringList& log_;
    QSet<QString> escondidas_;
    // Zero means no failure is pending.
    int falhaNoNext_ = 0;
};

// The window's print component, with a new page that fails when told.
class ComponenteDeTeste final : public platform::gridprint::GridPrintComponent {
public:
    explicit ComponenteDeTeste(platform::gridprint::GridPrintComponent& real) : real_(real) {}

    bool falhaNaNovaPagina = false;

    void Abrir() override { real_.Abrir(); }
    void Imp(int linha, int coluna, const char* texto) override { real_.Imp(linha, coluna, texto); }
    void ImpF(int linha, int coluna, const char* texto, int fonte) override { real_.ImpF(linha, coluna, texto, fonte); }
    void Novapagina() override
    {
        // Unlike the countdown in Next(), this flag stays set: each new page fails until the test
        // clears it, and the real component is not called meanwhile.
        if (falhaNaNovaPagina)
            throw std::runtime_error("NOVA PÁGINA: falha de teste");
        real_.Novapagina();
    }
    void Fechar() override { real_.Fechar(); }
    bool Aberto() const override { return real_.Aberto(); }
    bool Preview() const override { return real_.Preview(); }
    int TamanhoQteLinhas() const override { return real_.TamanhoQteLinhas(); }
    void setTamanhoQteLinhas(int linhas) override { real_.setTamanhoQteLinhas(linhas); }
    int TamanhoQteColunas() const override { return real_.TamanhoQteColunas(); }
    void setTamanhoQteColunas(int colunas) override { real_.setTamanhoQteColunas(colunas); }
    int TamanhoQteLPP() const override { return real_.TamanhoQteLPP(); }
    void setTamanhoQteLPP(int linhasPorPolegada) override { real_.setTamanhoQteLPP(linhasPorPolegada); }
    const char* FonteTamanhoPadrao() const override { return real_.FonteTamanhoPadrao(); }
    void setFonteTamanhoPadrao(const char* tamanho) override { real_.setFonteTamanhoPadrao(tamanho); }
    int PaginaAtual() const override { return real_.PaginaAtual(); }
    void DescartaPaginasDesde(int pagina) override { real_.DescartaPaginasDesde(pagina); }

private:
    platform::gridprint::GridPrintComponent& real_;
};

class JanelaDeTeste final : public quadrel::espelho::TF_Espelho_Nota_Saida {
public:
    explicit JanelaDeTeste(quadrel::espelho::TF_Espelho_Nota_Saida& real) : real_(real) {}

    bool respostaDoDialogo = true;
    int dialogos = 0;
    QStringList log;

    bool PrintDialog1Execute() override
    {
        // Counted before answering, so a refused dialog counts as well.
        ++dialogos;
        return respostaDoDialogo;
    }
    platform::gridprint::GridPrintComponent& RDprint() override
    {
        // Built once and reused, so a flag set through componente() is still in force when the
        // code under test calls RDprint().
        if (!componente_)
            componente_ = std::make_unique<ComponenteDeTeste>(real_.RDprint());
        return *componente_;
    }
    // The cast holds because RDprint() above returns nothing but this wrapper, creating it if
    // needed.
    ComponenteDeTeste& componente() { return static_cast<ComponenteDeTeste&>(RDprint()); }

// The method name, turned into a string, serves as both map key and log prefix, so log entries
// match the accessor names exactly.
#define QUADREL_CONSULTA(nome) \
    quadrel::espelho::ConsultaEspelho& nome() override { return envolve(QStringLiteral(#nome), real_.nome()); }
    QUADREL_CONSULTA(Q_Imprime_Nota)
    QUADREL_CONSULTA(Q_Item_Nota)
    QUADREL_CONSULTA(Q_Item_Nota_MetodoC)
    QUADREL_CONSULTA(Q_Item_Nota_Servico)
    QUADREL_CONSULTA(Q_Observacao)
    QUADREL_CONSULTA(Q_ObservacaoMarchant)
    QUADREL_CONSULTA(Q_Observacao_MetodoC)
    QUADREL_CONSULTA(Q_VerificaMarchant)
    QUADREL_CONSULTA(Q_VerificaDistribuicao)
    QUADREL_CONSULTA(Q_Parametros)
    QUADREL_CONSULTA(Q_Frete)
    QUADREL_CONSULTA(Q_Resumo)
    QUADREL_CONSULTA(Q_PesoNota)
    QUADREL_CONSULTA(Q_PesquisaEmpresa)
    QUADREL_CONSULTA(Q_Nota_Farinha)
    QUADREL_CONSULTA(DadosFrete)
#undef QUADREL_CONSULTA

    const char* TextoBase() const override { return real_.TextoBase(); }
    double NumeroNota() const override { return real_.NumeroNota(); }

private:
    ConsultaDeTeste& envolve(const QString& nome, quadrel::espelho::ConsultaEspelho& real)
    {
        // A new key yields a null pointer, which is filled below. Later calls return the same
        // wrapper, keeping its hidden columns and countdown, and ignore the real argument: the
        // query from the first call stays in use.
        auto& slot = consultas_[nome];
        if (!slot)
            slot = std::make_unique<ConsultaDeTeste>(nome, real, log);
        return *slot;
    }

    quadrel::espelho::TF_Espelho_Nota_Saida& real_;
    std::map<QString, std::unique_ptr<ConsultaDeTeste>> consultas_;
    std::unique_ptr<ComponenteDeTeste> componente_;
};
