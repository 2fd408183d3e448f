// The printing surface of the slip model: each operation chooses the slip's layout, fills it
// and sends it to the printer, the preview, a PDF file or a picture.
#include "boleto/cobranca.h"
#include "boleto/print/imagem_boleto.h"
#include "boleto/print/pdf_boleto.h"
#include "boleto/print/saida_boleto.h"

namespace boleto {

void TTitulo::Imprimir() { impressao::Imprimir(*this, impressao::saidaPadrao()); }

void TTitulo::Visualizar() { impressao::Visualizar(*this, impressao::saidaPadrao()); }

QString TTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao)
{
    return impressao::GerarPDF(*this, Operacao, OrigemGeracao, MensagemInstrucao, impressao::saidaPadrao());
}

QImage TTitulo::ImagemBoleto() { return impressao::ImagemBoleto(*this); }

QImage TTitulo::ImagemFichaCompensacao() { return impressao::ImagemFichaCompensacao(*this); }

QString TTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const
{
    return impressao::ModuloHsbc(Valor1, Valor2, Valor3);
}

} // namespace boleto
