/* The host's invoice-mirror window as the invoice-mirror layouts see it.
   Declared once here and included by the host, which implements it, and by the plug-in
   library, which drives it. Only plain types cross: the host's queries and its print
   component are reached through these interfaces, never through a platform object of
   either side. Texts are UTF-8; a returned text stays valid until the next call on the
   same object. Failures are thrown as std::runtime_error and reach the caller. */
#pragma once

#include "platform/gridprint/grid_print_component.h"

namespace quadrel::espelho {

// One field of the current row. A null field reads as the empty text and the number 0;
// a date reads as its day count since 30/12/1899 and its text "dd/mm/yyyy".
struct ValorCampo {
    const char* texto;
    double numero;
    bool nulo;
};

// One of the window's queries. After the last row the last row stays current, so a field
// read past the end gives the last row's value.
class ConsultaEspelho {
public:
    virtual void Close() = 0;
    virtual void Open() = 0;
    virtual bool Active() const = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual bool IsEmpty() const = 0;

    // The statement: cleared, extended line by line, read as one text (lines joined by LF).
    virtual void SqlClear() = 0;
    virtual void SqlAdd(const char* linha) = 0;
    virtual const char* SqlText() const = 0;

    // Parameters by name, without the colon.
    virtual void ParamAsFloat(const char* nome, double valor) = 0;
    virtual void ParamAsString(const char* nome, const char* valor) = 0;

    // Throws when the query is closed or has no such column.
    virtual ValorCampo FieldByName(const char* nome) const = 0;

protected:
    ~ConsultaEspelho() = default;
};

class TF_Espelho_Nota_Saida {
public:
    // Runs the print dialog; false when the user cancels.
    virtual bool PrintDialog1Execute() = 0;
    virtual platform::gridprint::GridPrintComponent& RDprint() = 0;

    virtual ConsultaEspelho& Q_Imprime_Nota() = 0;
    virtual ConsultaEspelho& Q_Item_Nota() = 0;
    virtual ConsultaEspelho& Q_Item_Nota_MetodoC() = 0;
    virtual ConsultaEspelho& Q_Item_Nota_Servico() = 0;
    virtual ConsultaEspelho& Q_Observacao() = 0;
    virtual ConsultaEspelho& Q_ObservacaoMarchant() = 0;
    virtual ConsultaEspelho& Q_Observacao_MetodoC() = 0;
    virtual ConsultaEspelho& Q_VerificaMarchant() = 0;
    virtual ConsultaEspelho& Q_VerificaDistribuicao() = 0;
    virtual ConsultaEspelho& Q_Parametros() = 0;
    virtual ConsultaEspelho& Q_Frete() = 0;
    virtual ConsultaEspelho& Q_Resumo() = 0;
    virtual ConsultaEspelho& Q_PesoNota() = 0;
    virtual ConsultaEspelho& Q_PesquisaEmpresa() = 0;
    virtual ConsultaEspelho& Q_Nota_Farinha() = 0;

    // The invoice statement without the selection clause.
    virtual const char* TextoBase() const = 0;
    // The number printed with six digits on the Lumbrid continuation pages.
    virtual double NumeroNota() const = 0;
    // The dataset whose current tipo_frete decides the ICMS-responsibility line (Ravessa).
    virtual ConsultaEspelho& DadosFrete() = 0;

protected:
    ~TF_Espelho_Nota_Saida() = default;
};

} // namespace quadrel::espelho

/* The invoice-mirror entry points of the second library take a reference to the host's
   variable that holds its window. */
using QuadrelEspelhoEntry = void (*)(quadrel::espelho::TF_Espelho_Nota_Saida*& janela);
