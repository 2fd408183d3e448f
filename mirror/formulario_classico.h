#pragma once

#include "mirror/espelho_nota_saida.h"

#include <optional>
#include <vector>

// The pre-printed form shared by the Cordalis, Pradomar and Tesqui layouts: the same steps
// on cells of their own, with the few differences each firm's form has.
namespace quadrel::espelho {

enum class Valor {
    Campo,       // the field's text
    Codigo,      // the field's text, a code that identifies something: whole or marked, never cut
    Dinheiro,    // fmt("###,###,##0.00", field)
    Peso,        // fmt("###.00", field)
    Numero,      // fmt("000000", field as an integer)
    Documento,   // the customer's document, a code as above
    Frete,       // "0,00" or the freight, by the freight rule
    Zero,        // "0,00"
    Volumes,     // the field as text, only when it is not 0
};

struct Celula {
    int linha;
    int coluna;
    int fonte;
    Valor valor;
    const char* campo;
};

struct ColunasItem {
    int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, total, aliquota;
};

struct FormularioClassico {
    std::vector<Celula> cabecalho;
    int primeiraLinhaItens;
    ColunasItem item;
    bool linhasDeNota;              // text rows apart from product rows
    bool pesoPelaUnidadeFaturada;   // the weight column shows the quantity when billed by unit
    int colunaObservacao;           // where the invoice's own text pieces start
    bool clausulaFrete;             // a blank line under short bodies, and the freight clause
    int ultimaLinhaCorpo;
    std::vector<Celula> totais;
    int linhaResumo;                // caption of the ICMS summary and first line of the fiscal prices
    int linhaPedido, linhaRomaneio, linhaVencimento, linhaRepresentante, linhaMotorista;
};

const FormularioClassico& formularioCordalis();
const FormularioClassico& formularioPradomar();
const FormularioClassico& formularioTesqui();

// Writes the current invoice of the window's invoice query on the form.
void escreveNotaClassica(TF_Espelho_Nota_Saida& janela, const FormularioClassico& formulario);

} // namespace quadrel::espelho
