#pragma once

// The demo of the remittance and return files: a remittance file of each of the four layouts
// from demo slips, a return file of each layout read from the sample data, and the text report
// of one of them.
#include "boleto/cobranca.h"

#include <QString>
#include <QStringList>

namespace boleto::demo {

enum class LayoutDemo { Itau400, Indusval400, Caixa240, Caixa400 };

// Two slips of the layout's bank, with payer, address, amounts and dates filled, in a
// collection whose file is numbered 7 and dated 16/03/2026.
TCobranca cobrancaRemessaDemo(LayoutDemo layout);

// A record of `tamanho` blanks in which fields are put at 1-based positions.
class RegistroPosicional {
public:
    explicit RegistroPosicional(int tamanho) : linha_(tamanho, u' ') {}
    RegistroPosicional& poe(int de, const QString& valor)
    {
        linha_.replace(de - 1, valor.size(), valor);
        return *this;
    }
    const QString& linha() const { return linha_; }

private:
    QString linha_;
};

// A return file of the layout with `titulos` slips: header, details (or segments T and U),
// trailers. Slip k pays 100,00 + k cents; its nosso número is 1000 + k.
QStringList retornoDemo(LayoutDemo layout, int titulos);

// The sample return files the demo reads, by layout.
QString arquivoRetornoAmostra(LayoutDemo layout);

// Writes remessa-<layout>.rem for each layout into `pasta`, reads each sample return file, and
// writes the report of the bank-341 return into relatorio-retorno-341.txt; returns a summary.
QStringList escreveDemoArquivos(const QString& pasta, const QString& pastaAmostras);

} // namespace boleto::demo
