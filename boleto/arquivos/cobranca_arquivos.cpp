// The collection's remittance and return files: the file on disk, its classification, and the
// hand-over to the bank's layout.
#include "boleto/arquivos/arquivo_texto.h"
#include "boleto/arquivos/campos_cnab.h"
#include "boleto/arquivos/leitura_retorno.h"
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
    const QFileInfo arquivo(NomeArquivo);
    if (!arquivo.exists())
        throw BoletoError(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    if (arquivo.size() > TamanhoMaximoRetorno)
        throw BoletoError(QStringLiteral("O arquivo %1 tem %2 bytes, mais que os %3 bytes que um arquivo de retorno "
                                         "pode ter (TamanhoMaximoRetorno)")
                              .arg(NomeArquivo)
                              .arg(arquivo.size())
                              .arg(TamanhoMaximoRetorno));
    // A pipe, a device or a folder under the name is refused as no regular file by the reader,
    // which checks what it opened.
    return arquivos::lerRetornoDasLinhas(*this, arquivos::LinhasArquivo::doArquivo(NomeArquivo));
}

namespace arquivos {

bool lerRetornoDasLinhas(TCobranca& cobranca, LinhasArquivo& linhas)
{
    linhas.dispensaFimSemRegistro();
    if (linhas.size() < 3)
        return false;

    // The bank reads into a collection of its own; this one takes the result only when the
    // whole file was read, so a faulty file leaves the slips as they were.
    const QString& nomeArquivo = cobranca.NomeArquivo;
    TCobranca lida;
    lida.NomeArquivo = nomeArquivo;
    lida.NumeroArquivo = cobranca.NumeroArquivo;
    lida.DataArquivo = cobranca.DataArquivo;
    // CNAB positions are the bytes of a record in its single-byte form: a first record of 240 or
    // 400 bytes sets the layout even where UTF-8 makes it fewer characters, and the records of
    // that many bytes are read by their bytes.
    const qsizetype bytes = linhas.bytesDaLinha(0);
    linhas.medeRegistrosDe(bytes == 240 || bytes == 400 ? bytes : linhas.first().size());
    const Linha primeira = linhas.first();
    QString codigoBanco;
    switch (primeira.size()) {
    case 240:
        lida.LayoutArquivo = TLayoutArquivo::laCNAB240;
        if (primeira[142] != u'2')
            recusaArquivo(lida, 1, QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigoBanco = primeira.left(3);
        break;
    case 400:
        lida.LayoutArquivo = TLayoutArquivo::laCNAB400;
        if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            recusaArquivo(lida, 1, QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        codigoBanco = primeira.mid(76, 3);
        break;
    default:
        recusaArquivo(lida, 1, QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    lida.TipoMovimento = TTipoMovimento::tmRetorno;
    if (!lerRetorno(lida, codigoBanco, linhas))
        return false;
    cobranca.NumeroArquivo = lida.NumeroArquivo;
    cobranca.DataArquivo = lida.DataArquivo;
    cobranca.LayoutArquivo = lida.LayoutArquivo;
    cobranca.TipoMovimento = lida.TipoMovimento;
    cobranca.Titulos = std::move(lida.Titulos);
    return true;
}

} // namespace arquivos

} // namespace boleto
