// The collection's remittance and return files: the file on disk, its classification, and the
// hand-over to the bank's layout.
#include "boleto/arquivos/arquivo_texto.h"
#include "boleto/arquivos/linhas_arquivo.h"
#include "boleto/boleto_error.h"
#include "boleto/cobranca.h"
#include "boleto/despacho.h"

#include <QFileInfo>

namespace boleto {

bool TCobranca::GerarRemessa()
{
    if (Titulos.Count() == 0)
        throw BoletoError(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != TTipoMovimento::tmRemessa && TipoMovimento != TTipoMovimento::tmRemessaTeste)
        TipoMovimento = TTipoMovimento::tmRemessa;
    QStringList linhas;
    if (!gerarRemessa(*this, linhas))
        return false;
    arquivos::gravaLinhas(NomeArquivo, linhas);
    return true;
}

bool TCobranca::LerRetorno()
{
    if (!QFileInfo(NomeArquivo).isFile())
        throw BoletoError(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    const arquivos::LinhasArquivo linhas = arquivos::LinhasArquivo::doArquivo(NomeArquivo);
    if (linhas.size() < 3)
        return false;

    // The bank reads into a collection of its own; this one takes the result only when the
    // whole file was read, so a faulty file leaves the slips as they were.
    TCobranca lida;
    lida.NomeArquivo = NomeArquivo;
    lida.NumeroArquivo = NumeroArquivo;
    lida.DataArquivo = DataArquivo;
    const arquivos::Linha primeira = linhas.first();
    QString codigoBanco;
    switch (primeira.size()) {
    case 240:
        lida.LayoutArquivo = TLayoutArquivo::laCNAB240;
        if (primeira[142] != u'2')
            throw BoletoError(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigoBanco = primeira.left(3);
        break;
    case 400:
        lida.LayoutArquivo = TLayoutArquivo::laCNAB400;
        if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            throw BoletoError(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        codigoBanco = primeira.mid(76, 3);
        break;
    default:
        throw BoletoError(NomeArquivo
                          + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    lida.TipoMovimento = TTipoMovimento::tmRetorno;
    if (!lerRetorno(lida, codigoBanco, linhas))
        return false;
    NumeroArquivo = lida.NumeroArquivo;
    DataArquivo = lida.DataArquivo;
    LayoutArquivo = lida.LayoutArquivo;
    TipoMovimento = lida.TipoMovimento;
    Titulos = std::move(lida.Titulos);
    return true;
}

} // namespace boleto
