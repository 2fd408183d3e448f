#pragma once

// The record layouts of the banks that exchange files: CNAB 400 of banks 341 and 653 (one
// layout, two codes), and CNAB 240 and CNAB 400 of bank 104. The banks' rule classes call them;
// TCobranca reaches them through the rule classes.
#include "boleto/arquivos/linhas_arquivo.h"
#include "boleto/cobranca.h"

#include <QString>
#include <QStringList>

namespace boleto::arquivos {

// The bank a layout is written for: its code and its name as its messages show it.
struct BancoArquivo {
    QString codigo;
    QString nome;
};

bool gerarRemessaCnab400Itau(const TCobranca& cobranca, QStringList& remessa, const BancoArquivo& banco);
bool lerRetornoCnab400Itau(TCobranca& cobranca, const LinhasArquivo& retorno, const BancoArquivo& banco);

bool gerarRemessaCnab240Caixa(const TCobranca& cobranca, QStringList& remessa);
bool lerRetornoCnab240Caixa(TCobranca& cobranca, const LinhasArquivo& retorno);

bool gerarRemessaCnab400Caixa(const TCobranca& cobranca, QStringList& remessa);
bool lerRetornoCnab400Caixa(TCobranca& cobranca, const LinhasArquivo& retorno);

// Bank 104's choice of layout: by the collection's LayoutArquivo for a remittance, by the
// length of the first line for a return.
bool gerarRemessaCaixa(TCobranca& cobranca, QStringList& remessa);
bool lerRetornoCaixa(TCobranca& cobranca, const LinhasArquivo& retorno);

} // namespace boleto::arquivos
